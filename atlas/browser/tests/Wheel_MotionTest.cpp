// How the cover-flow ring turns paint by paint: drags, friction, the snap to a frame in
// front, the arrows and the bounce off a placeholder.
#include "WheelMotion.h"
#include "WheelSlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Runs paints as the wheel does: the motion step with the previous paint's front slot,
// then the front slot of the new angle. Answers the number of paints.
int PaintUntil(WheelMotion &motion, const std::function<bool()> &done, bool leftHeld = false, int limit = 2000)
{
    const WheelSlots ring;
    int front = ring.FrontSlot(motion.mAngle);
    for (int paints = 1; paints <= limit; ++paints) {
        // The slot comes from the angle before this step, so the motion learns of a new front
        // frame one paint late. Working it out after the step would change when an arrow turn
        // ends.
        motion.Step(front, leftHeld);
        front = ring.FrontSlot(motion.mAngle);
        if (done())
            return paints;
    }
    // The limit ran out. Callers that ignore the answer notice it through the checks that follow.
    return -1;
}

TEST(WheelMotion, DragTurnsAtOnceAndSetsTheSpeed)
{
    // The speed is the mouse distance divided by 15, so 30 gives 2 and -45 gives -3. A positive
    // speed lowers the angle, here from 100 to 98, and goes with direction true.
    const struct {
        int dx;
        float speed;
        bool direction;
    } cases[] = {{30, 2.0f, true}, {-45, -3.0f, false}, {15, 1.0f, true}};
    for (const auto &c : cases) {
        WheelMotion motion;
        motion.mAngle = 100.0f;
        EXPECT_TRUE(motion.Drag(c.dx, 40));
        EXPECT_FLOAT_EQ(motion.mSpeed, c.speed) << c.dx;
        EXPECT_FLOAT_EQ(motion.mAngle, 100.0f - c.speed) << c.dx;
        EXPECT_EQ(motion.mDirection, c.direction) << c.dx;
    }
}

TEST(WheelMotion, DragIsIgnoredWithFewerThanTwoFilesOrWhileBouncing)
{
    for (int files : {0, 1}) {
        WheelMotion motion;
        EXPECT_FALSE(motion.Drag(30, files));
        EXPECT_EQ(motion.mAngle, 0.0f);
        EXPECT_EQ(motion.mSpeed, 0.0f);
    }
    WheelMotion motion;
    motion.StartBounce();
    // Whatever speed the bounce has set must survive the drag. The angle is still 0 afterwards
    // because starting a bounce only sets the speed and a step does the turning.
    const float speed = motion.mSpeed;
    EXPECT_FALSE(motion.Drag(30, 40));
    EXPECT_EQ(motion.mSpeed, speed);
    EXPECT_EQ(motion.mAngle, 0.0f);
}

TEST(WheelMotion, SpeedDecaysByTheHeldOrTheFreeFactor)
{
    WheelMotion held;
    held.mAngle = 100.0f;
    held.mSpeed = 1.0f;
    // The ring turns by the speed it had before the decay: 100 - 1 = 99, and only then 1 * 0.8.
    // While held it does not snap either, or the angle would not be exactly 99.
    held.Step(0, true);
    EXPECT_FLOAT_EQ(held.mSpeed, 0.8f);
    EXPECT_FLOAT_EQ(held.mAngle, 99.0f);

    WheelMotion free;
    free.mAngle = 100.0f;
    free.mSpeed = 1.0f;
    const WheelMotion::SStep step = free.Step(0, false);
    EXPECT_TRUE(step.freeRun);
    EXPECT_TRUE(step.moved);
    EXPECT_FLOAT_EQ(free.mSpeed, 0.98f);
}

TEST(WheelMotion, FreeRunFromSpeedOneStopsAfter114Paints)
{
    WheelMotion motion;
    motion.mAngle = 200.0f;
    motion.mSpeed = 1.0f;
    // 0.98 to the power of 113 is about 0.102 and to the power of 114 just under 0.1, so the speed
    // is cut to zero once it falls below a tenth. Changing the factor or that limit changes this
    // count.
    EXPECT_EQ(PaintUntil(motion, [&] { return motion.mSpeed == 0.0f; }), 114);
}

TEST(WheelMotion, SnapBringsTheNearestFrameExactlyToTheFront)
{
    // Frames stand 20 degrees apart. Past the middle, 30.1 goes up to 40, while exactly in the
    // middle, 190 goes down to 180. From 359.5 the way leads over the full turn and ends at 0, not
    // 360.
    const struct {
        float start;
        float rest;
    } cases[] = {{20.5f, 20.0f}, {20.6f, 20.0f}, {21.0f, 20.0f}, {30.1f, 40.0f}, {39.0f, 40.0f},
                 {40.0f, 40.0f}, {359.5f, 0.0f}, {0.3f, 0.0f}, {190.0f, 180.0f}};
    for (const auto &c : cases) {
        WheelMotion motion;
        motion.mAngle = c.start;
        // The farthest frame is 10 degrees away, 50 steps of 0.2, so the remaining steps also show
        // that the ring stays put once it has arrived.
        for (int i = 0; i < 200; ++i)
            motion.Step(0, false);
        // Compared exactly: the snap has to set the frame's own angle, since adding up steps of
        // 0.2 would leave a rounding error.
        EXPECT_EQ(motion.mAngle, c.rest) << "from " << c.start;
    }
}

TEST(WheelMotion, SnapWalksInStepsOfAFifthDegree)
{
    WheelMotion motion;
    motion.mAngle = 20.6f;
    motion.Step(0, false);
    EXPECT_NEAR(motion.mAngle, 20.4f, 1e-4);
    // The last stretch is closed in one go: from 20.4 the ring lands on 20.0 and not on 20.2.
    motion.Step(0, false);
    EXPECT_EQ(motion.mAngle, 20.0f);

    motion.mAngle = 30.1f;
    motion.Step(0, false);
    EXPECT_NEAR(motion.mAngle, 30.3f, 1e-4);
}

TEST(WheelMotion, AngleWrapsIntoOneTurn)
{
    // The step subtracts the speed: 1 - 2 = -1 becomes 359, and 359 + 2 = 361 becomes 1. Exactly
    // 360 is kept, so code that reads the angle must accept both 0 and 360.
    const struct {
        float angle, speed, result;
    } cases[] = {{1.0f, 2.0f, 359.0f}, {359.0f, -2.0f, 1.0f}, {358.0f, -2.0f, 360.0f}, {0.0f, 0.5f, 359.5f}};
    for (const auto &c : cases) {
        WheelMotion motion;
        motion.mAngle = c.angle;
        motion.mSpeed = c.speed;
        // Held, so that no snap is added to the turn being measured.
        motion.Step(0, true);
        EXPECT_NEAR(motion.mAngle, c.result, 1e-4) << c.angle << " - " << c.speed;
    }
}

TEST(WheelMotion, HeldArrowTurnsFastUntilTheNextFrameThenSteadily)
{
    // Two turns of 0.4 add up to 0.8 per paint: the one started by the press and the one from the
    // arrow being held. Arrow +1 raises the angle, which is direction false as in a drag.
    const struct {
        int arrow;
        float perPaint;
        bool direction;
    } cases[] = {{+1, 0.8f, false}, {-1, -0.8f, true}};
    for (const auto &c : cases) {
        WheelMotion motion;
        motion.mAngle = 200.0f;
        motion.PressArrow(c.arrow, WheelSlots().FrontSlot(200.0f));
        motion.Step(WheelSlots().FrontSlot(200.0f), true);
        EXPECT_NEAR(motion.mAngle, 200.0f + c.perPaint, 1e-4);
        EXPECT_EQ(motion.mDirection, c.direction);
        // Past the next frame the arrow turn ends and only the held arrow turns.
        PaintUntil(motion, [&] { return motion.mArrowDirection == 0; }, true);
        const float before = motion.mAngle;
        motion.Step(WheelSlots().FrontSlot(motion.mAngle), true);
        EXPECT_NEAR(motion.mAngle - before, c.perPaint / 2.0f, 1e-4);
    }
}

TEST(WheelMotion, ShortArrowPressTurnsExactlyOneFrame)
{
    for (int arrow : {+1, -1}) {
        WheelMotion motion;
        motion.mAngle = 200.0f;
        const int start = WheelSlots().FrontSlot(200.0f);
        motion.PressArrow(arrow, start);
        // Released before the first paint. The turn started by the press must go on without the
        // held arrow, hence 0.4 per paint and not 0.8.
        motion.ReleaseArrows();
        motion.Step(start, false);
        EXPECT_NEAR(motion.mAngle, 200.0f + 0.4f * float(arrow), 1e-4);
        // All three must hold: the arrow turn is over, the speed is used up and the snap has
        // finished. The exact comparison with zero works because the snap sets whole multiples of
        // 20.
        PaintUntil(motion, [&] {
            return motion.mArrowDirection == 0 && motion.mSpeed == 0.0f && std::fmod(motion.mAngle, 20.0f) == 0.0f;
        });
        EXPECT_FLOAT_EQ(motion.mAngle, 200.0f + 20.0f * float(arrow)) << arrow;
    }
}

TEST(WheelMotion, BounceTurnsBackTheWayTheRingCameAndBlocksHeldArrows)
{
    // Direction true means that the angle was falling, so the bounce takes a negative speed, which
    // raises it: 100 + 0.2 = 100.2.
    const struct {
        bool direction;
        float speed;
    } cases[] = {{true, -0.2f}, {false, 0.2f}};
    for (const auto &c : cases) {
        WheelMotion motion;
        motion.mAngle = 100.0f;
        motion.mDirection = c.direction;
        motion.StartBounce();
        EXPECT_TRUE(motion.mBounce);
        EXPECT_FLOAT_EQ(motion.mSpeed, c.speed);
        // Set without PressArrow(), so only the held arrow could add to the bounce; its 0.4 per
        // paint would be plain to see.
        motion.mNextHeld = true;
        motion.Step(WheelSlots().FrontSlot(100.0f), true);
        // Only the bounce speed moved the ring; the held arrow did not.
        EXPECT_NEAR(motion.mAngle, 100.0f - c.speed, 1e-4);
    }
}

TEST(WheelMotion, RestDoesNotMove)
{
    WheelMotion motion;
    motion.mAngle = 60.0f;
    // 60 degrees is three frames round, which puts slot 18 - 3 = 15 in front, exactly in place.
    EXPECT_FALSE(motion.Step(15, false).moved);
    EXPECT_EQ(motion.mAngle, 60.0f);
}

} // namespace
