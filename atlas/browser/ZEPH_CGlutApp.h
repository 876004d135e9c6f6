#pragma once

// A small frame for an OpenGL view driven from outside, one paint at a time: the
// viewport, a perspective projection for the 3D content and a 2D projection in window
// pixels for what lies over it, and the state of the mouse. The owner forwards the mouse,
// sets the viewport and calls Draw with its OpenGL context current.
class ZEPH_CGlutApp
{
public:
    virtual ~ZEPH_CGlutApp() = default;

    // Stores the viewport, switches to the perspective view, clears the colour and depth
    // buffers to transparent black and culls back faces.
    virtual void SetViewport(int x, int y, int width, int height);
    virtual void Draw() = 0;
    virtual void LeftMouseButtonDown(int x, int y);
    virtual void LeftMouseButtonUp();
    virtual void RightMouseButtonDown();
    virtual void RightMouseButtonUp();
    // Records the motion since the last position (dx = last x - x, dy = y - last y); the
    // first motion after a button change only sets the position.
    virtual void MouseMotionLeft(int x, int y);
    virtual void MouseMotionRight(int x, int y);
    virtual void Keyboard(char key);
    virtual void InitApp() = 0;
    virtual bool NeedsRedraw();
    // Clears to transparent black and starts the perspective view.
    virtual void SetUpDrawing();
    // Perspective of 45 degrees, near 1, far 1000, depth test on; nothing for a viewport
    // of width 0.
    virtual void StartModelView();
    // Window pixels with the origin at the viewport's lower left, depth test, lighting,
    // blending and texturing off; nothing for a viewport of width 0.
    virtual void StartProjectionView();

    int mViewport[4] = {0, 0, 0, 0};
    float mAspect = 0.0f;
    // The centre of the 3D content.
    float mCenter[3] = {0.0f, 0.0f, 0.0f};
    // x is -1 when there is no last position.
    int mLastMouse[2] = {0, 0};
    int mLastMotion[2] = {0, 0};
    // Multiplies the centre's depth and the ring's radius.
    float mDepthFactor = 1.0f;
    bool mLeftButtonHeld = false;
    bool mRightButtonHeld = false;

protected:
    void RecordMotion(int x, int y);
};
