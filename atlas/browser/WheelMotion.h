#pragma once

// How the cover-flow ring turns, one step per paint: the angle in degrees, the angular
// speed that a drag gives and friction takes away, the arrow buttons, the bounce back from
// a placeholder, and the snap that always brings a frame exactly to the front.
//
// The angle falls as the ring turns towards higher list indices (a drag to the left, the
// right arrow); `direction` remembers whether the last turn went that way.
class WheelMotion
{
public:
    static constexpr float kDragDivisor = 15.0f;
    static constexpr float kHeldDecay = 0.8f;
    static constexpr double kFreeDecay = 0.98;
    static constexpr float kRestSpeed = 0.1f;
    static constexpr float kSnapStep = 0.2f;
    static constexpr float kBounceSpeed = 0.2f;

    // What one step did: whether anything moved (the view needs painting again), and
    // whether it was a free run (no button and no arrow turn), in which the mouse's last
    // position is forgotten.
    struct SStep {
        bool moved = false;
        bool freeRun = false;
    };

    // A drag by dx device pixels (previous x minus new x); ignored while bouncing and for
    // fewer than two files. True when it turned the ring.
    bool Drag(int dx, int fileCount);
    // A press on the left (+1) or right (-1) arrow while `frontSlot` is in front.
    void PressArrow(int arrowDirection, int frontSlot);
    // The button is up: the arrows are no longer held, but a turn an arrow started goes
    // on until the next frame reaches the front.
    void ReleaseArrows();
    // One paint's motion: speed, arrow turn or friction and snap, wrap into [0, 360], then
    // a held arrow. `frontSlot` is the front slot of the previous paint.
    SStep Step(int frontSlot, bool leftButtonHeld);
    // The front frame shows a placeholder: turn back the way the ring came.
    void StartBounce();
    void EndBounce() { mBounce = false; }
    // A jump: the ring stops where it is.
    void Stop() { mSpeed = 0.0f; }
    // An emptied list: angle and speed back to 0.
    void Reset();

    float mAngle = 0.0f;
    float mSpeed = 0.0f;
    bool mDirection = false;
    // +1 after a press on the left arrow, -1 on the right arrow, 0 otherwise.
    int mArrowDirection = 0;
    int mArrowStartSlot = 0;
    bool mNextHeld = false;
    bool mPreviousHeld = false;
    float mArrowSpeed = 0.4f;
    bool mBounce = false;

private:
    void FreeRun();
    void Snap();
};
