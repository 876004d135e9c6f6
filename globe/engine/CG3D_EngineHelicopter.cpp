// Helicopter mode: the mouse buttons fly the camera forward and back, mouse movement steers.
#include "CG3D_Engine.h"

#include "G3D_FlyStatics.h"

#include <cmath>

// Kept between calls, so the camera glides on without a button; the left button drives it below
// zero.
float gHelicopterSpeed = 0.0f;
int gHelicopterBrakeHold = 0;

double CG3D_Engine::HelicopterDivisor(int level)
{
    // Level 13 is 8196000, not twice level 12: the flight feel was tuned with it.
    static const double kDivisors[16] = {2000,    4000,    8000,    16000,   32000,   64000,   128000,  192000,
                                         256000,  512000,  1024000, 2048000, 4096000, 8196000, 16384000, 32768000};
    if (level < 0)
        level = 0;
    if (level > 15)
        level = 15;
    return kDivisors[level];
}

void CG3D_Engine::HelicopterMove(bool leftButton, bool rightButton)
{
    // At level 0 a call changes the speed by 10 / 2000 = 0.005, at level 4 by 10 / 32000.
    const double d = HelicopterDivisor(mLevel);
    if (leftButton) {
        gHelicopterSpeed -= static_cast<float>(10.0 / d);
    } else if (rightButton) {
        if (gHelicopterSpeed < 0.0f) {
            // Braking is twice as strong as accelerating and stops at exactly 0. The next 30 calls
            // with the right button only count down, so braking does not slip straight into flying
            // backwards.
            gHelicopterSpeed = std::min(0.0f, static_cast<float>(gHelicopterSpeed + 20.0 / d));
            gHelicopterBrakeHold = 30;
        } else if (gHelicopterBrakeHold > 0) {
            --gHelicopterBrakeHold;
        } else {
            gHelicopterSpeed += static_cast<float>(10.0 / d);
        }
    }
    mCamera.RotateX(gHelicopterSpeed);
    if (mReloadCount == 0)
        mReloadCount = 100;
}

void CG3D_Engine::HelicopterMouse(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (dy != 0) {
        // A movement of 20 pixels down lowers the tilt by 2 degrees.
        const float change = static_cast<float>(-dy / 10.0 * M_PI / 180.0);
        mTilt += change * 180.0 / M_PI;
    }
    mCamera.RotateZ(-dx / 7.5);
    mSegmentsValid = false;
}
