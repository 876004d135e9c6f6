// How stick and trigger positions become the speeds the tick applies: the dead zones, the
// curve, and the turn, tilt and zoom per tick.
#include "CGameControllerState.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GameControllerAxes, DeadZones)
{
    // The game controller counts 8000 already, the plain joystick only above it.
    const struct {
        int value;
        int controller;
        int joystick;
    } cases[] = {
        {0, 0, 0},           {7999, 0, 0},         {-7999, 0, 0},          {8000, 8000, 0},
        {-8000, -8000, 0},   {8001, 8001, 8001},   {32767, 32767, 32767}, {-32768, -32768, -32768},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CGameControllerState::ControllerAxis(c.value), c.controller) << c.value;
        EXPECT_EQ(CGameControllerState::JoystickAxis(c.value), c.joystick) << c.value;
    }
}

TEST(GameControllerAxes, CurveKeepsTheSignAndGrowsFasterThanTheStick)
{
    EXPECT_DOUBLE_EQ(CGameControllerState::AxisCurve(0), 0.0);
    EXPECT_NEAR(CGameControllerState::AxisCurve(32767), 16.78e6, 0.01e6);
    EXPECT_DOUBLE_EQ(CGameControllerState::AxisCurve(-10000), -CGameControllerState::AxisCurve(10000));
    // Twice the deflection, 2^1.6 times the speed.
    EXPECT_NEAR(CGameControllerState::AxisCurve(20000) / CGameControllerState::AxisCurve(10000), std::pow(2.0, 1.6),
                1e-9);
}

TEST(GameControllerAxes, SpeedsPerTickFromTheSixAxes)
{
    const double full = CGameControllerState::AxisCurve(32767);
    const struct {
        const char *what;
        int axes[6];
        double distance;
        double longitude, latitude, viewAxis, tilt;
        int zoom;
        bool moved;
    } cases[] = {
        {"at rest", {0, 0, 0, 0, 0, 0}, 12800, 0, 0, 0, 0, 0, false},
        {"inside the dead zone", {7999, -7999, 7999, -7999, 7999, 7999}, 12800, 0, 0, 0, 0, 0, false},
        // A full left stick to the right at the whole globe's distance turns about -3.36.
        {"left stick right", {32767, 0, 0, 0, 0, 0}, 12800, -full / 5000000, 0, 0, 0, 0, true},
        {"left stick right, half the distance", {32767, 0, 0, 0, 0, 0}, 6400, -full / 10000000, 0, 0, 0, 0, true},
        {"left stick down", {0, 32767, 0, 0, 0, 0}, 12800, 0, full / 12500000, 0, 0, 0, true},
        {"left stick up, close", {0, -32768, 0, 0, 0, 0}, 128, 0,
         CGameControllerState::AxisCurve(-32768) / 12500000 / 100, 0, 0, 0, true},
        {"right stick right", {0, 0, 32767, 0, 0, 0}, 12800, 0, 0, -full / 25000000, 0, 0, true},
        {"right stick down", {0, 0, 0, 32767, 0, 0}, 12800, 0, 0, 0, full / 25000000, 0, true},
        {"left trigger", {0, 0, 0, 0, 32767, 0}, 12800, 0, 0, 0, 0, 32767, true},
        {"right trigger", {0, 0, 0, 0, 0, 32767}, 12800, 0, 0, 0, 0, -32767, true},
        {"both triggers cancel", {0, 0, 0, 0, 32767, 32767}, 12800, 0, 0, 0, 0, 0, true},
        {"trigger just inside", {0, 0, 0, 0, 7999, 0}, 12800, 0, 0, 0, 0, 0, false},
        {"trigger at the bound", {0, 0, 0, 0, 8000, 0}, 12800, 0, 0, 0, 0, 8000, true},
    };
    for (const auto &c : cases) {
        SGameControllerSpeeds speeds;
        speeds.mZoom = 99; // every speed is written
        EXPECT_EQ(CGameControllerState::SpeedsFromAxes(c.axes, c.distance, &speeds), c.moved) << c.what;
        EXPECT_NEAR(speeds.mLongitude, c.longitude, 1e-12) << c.what;
        EXPECT_NEAR(speeds.mLatitude, c.latitude, 1e-12) << c.what;
        EXPECT_NEAR(speeds.mViewAxis, c.viewAxis, 1e-12) << c.what;
        EXPECT_NEAR(speeds.mTilt, c.tilt, 1e-12) << c.what;
        EXPECT_EQ(speeds.mZoom, c.zoom) << c.what;
    }
    SGameControllerSpeeds speeds;
    const int right[6] = {32767, 0, 0, 0, 0, 0};
    CGameControllerState::SpeedsFromAxes(right, 12800, &speeds);
    EXPECT_NEAR(speeds.mLongitude, -3.36, 0.005);
}

TEST(GameControllerAxes, ZoomFactorPerTick)
{
    // A full left trigger moves out by about 1.3 percent a tick, a full right one in.
    EXPECT_NEAR(CGameControllerState::ZoomFactor(32767), 1.0131, 0.0001);
    EXPECT_NEAR(CGameControllerState::ZoomFactor(-32767), 0.9869, 0.0001);
    EXPECT_DOUBLE_EQ(CGameControllerState::ZoomFactor(0), 1.0);
}
