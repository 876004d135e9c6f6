/*
 * Integrates the ring's angle in small steps. Drag and StartBounce set a speed that Step applies
 * on each call and lets decay; arrows add a fixed angle instead. Once the speed has died down,
 * repeated steps snap the ring to a multiple of 20 degrees, after which nothing moves.
 */
#include "WheelMotion.h"

#include <cmath>

bool WheelMotion::Drag(int dx, int fileCount)
{
    if (mBounce || fileCount < 2)
        return false;
    // A dx of 30 gives speed 2 and turns the ring by 2 degrees at once; the following steps carry
    // on from that speed.
    mSpeed = float(dx) / kDragDivisor;
    mAngle -= mSpeed;
    mDirection = dx > 0;
    return true;
}

void WheelMotion::PressArrow(int arrowDirection, int frontSlot)
{
    mArrowDirection = arrowDirection;
    mArrowStartSlot = frontSlot;
    mPreviousHeld = arrowDirection > 0;
    mNextHeld = arrowDirection < 0;
}

void WheelMotion::ReleaseArrows()
{
    mNextHeld = false;
    mPreviousHeld = false;
}

WheelMotion::SStep WheelMotion::Step(int frontSlot, bool leftButtonHeld)
{
    SStep step;
    const float before = mAngle;
    mAngle -= mSpeed;
    if (mArrowDirection != 0) {
        // The turn lasts while the slot that was in front at the press is still there; free
        // running resumes one step later.
        if (frontSlot == mArrowStartSlot)
            mAngle += float(mArrowDirection) * mArrowSpeed;
        else
            mArrowDirection = 0;
    } else if (leftButtonHeld) {
        mSpeed *= kHeldDecay;
    } else {
        step.freeRun = true;
        FreeRun();
    }
    if (mAngle > 360.0f)
        mAngle -= 360.0f;
    if (mAngle < 0.0f)
        mAngle += 360.0f;
    step.moved = mAngle != before;

    // Applied after the wrap, so the angle can lie slightly outside the range until the next step.
    if (mNextHeld && !mBounce) {
        mAngle -= mArrowSpeed;
        mDirection = true;
        step.moved = true;
    }
    if (mPreviousHeld && !mBounce) {
        mAngle += mArrowSpeed;
        mDirection = false;
        step.moved = true;
    }
    return step;
}

void WheelMotion::FreeRun()
{
    mSpeed = float(double(mSpeed) * kFreeDecay);
    if (std::fabs(mSpeed) < kRestSpeed) {
        mSpeed = 0.0f;
        Snap();
    }
}

// Tenths of a degree past the last multiple of 20: less than 0.6 degrees is cut off, up to
// 10 degrees walks down, beyond that walks up to the next multiple.
void WheelMotion::Snap()
{
    // At 47.3 degrees m is 73, so the angle walks down to 40; at 53 it is 130 and walks up to 60.
    // The cut-off is wider than one snap step, so the walk cannot jump over it.
    const int m = int(std::fabs(mAngle) * 10.0f) % 200;
    if (m < 6)
        mAngle = float(int(mAngle));
    else if (m <= 100)
        mAngle -= kSnapStep;
    else
        mAngle += kSnapStep;
}

void WheelMotion::StartBounce()
{
    // A positive speed lowers the angle, so after a turn towards higher indices the speed must be
    // negative to go back.
    mSpeed = mDirection ? -kBounceSpeed : kBounceSpeed;
    mBounce = true;
}

void WheelMotion::Reset()
{
    mSpeed = 0.0f;
    mAngle = 0.0f;
}
