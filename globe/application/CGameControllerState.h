#pragma once

#include "CSdlLibrary.h"

#include <SDL_gamecontroller.h>

#include <memory>
#include <string>
#include <vector>

// What a game controller or joystick asks of the view on every tick. The speeds change only
// with controller events, so a stick held still keeps the globe moving evenly.
struct SGameControllerSpeeds {
    double mLongitude = 0.0; // turns handed to DrehRavave per tick
    double mLatitude = 0.0;
    double mViewAxis = 0.0;
    double mTilt = 0.0;      // degrees per tick
    int mZoom = 0;           // left trigger minus right trigger, raw units
};

// One opened joystick: SDL's handle and a value per axis and per button.
struct SJoystickDevice {
    SDL_Joystick *mHandle = nullptr;
    std::vector<int> mAxes;
    std::vector<int> mButtons;
};

// SDL's input devices are one for the whole process, so their state is too: the opened
// joysticks, the game controller of device 0, the speeds the tick applies, and the replay
// and showcase-map selection; and SDL itself. Tests start from a clean one with Reset.
class CGameControllerState
{
public:
    static CGameControllerState &Instance();
    // Forgets the devices (without closing them), the speeds and the selection; the next
    // joystick set-up looks SDL up again.
    void Reset();

    // A game-controller axis inside this band reads 0; the plain joystick's band includes
    // the bound itself.
    static constexpr int kDeadZone = 8000;
    static int ControllerAxis(int value) { return value < kDeadZone && value > -kDeadZone ? 0 : value; }
    static int JoystickAxis(int value) { return value <= kDeadZone && value >= -kDeadZone ? 0 : value; }
    // sign(v) |v|^1.6: fine steering near the centre, fast at the stops.
    static double AxisCurve(int value);

    // Speeds for the six controller axes (left x, left y, right x, right y, left trigger,
    // right trigger; raw values, the dead zone applied here) at a camera distance in km.
    // True when any axis lies outside the dead zone.
    static bool SpeedsFromAxes(const int axes[6], double distanceKm, SGameControllerSpeeds *speeds);
    // The longitude and latitude turns of stick values at a distance: farther out, the globe
    // turns faster.
    static double LongitudeTurn(int value, double distanceKm);
    static double LatitudeTurn(int value, double distanceKm);
    static double ViewAxisTurn(int value);
    static double TiltChange(int value);
    // The factor one tick's zoom value multiplies the distance by.
    static double ZoomFactor(int zoom);

    // SDL, loaded by the first joystick set-up and kept; not Loaded() where SDL is missing.
    std::unique_ptr<const CSdlLibrary> mSdl;
    // The file SDL is loaded from (tests name one that does not exist).
    std::string mSdlFileName = CSdlLibrary::kFileName;
    int mJoystickCount = 0;
    std::vector<SJoystickDevice> mJoysticks;
    SDL_GameController *mController = nullptr;
    SGameControllerSpeeds mSpeeds;
    bool mMoved = false;
    // Counts moving ticks; the segment countdown restarts every so many.
    int mTickCounter = 0;
    // Index into the replays, then the showcase maps.
    int mSelection = 0;
};

// One of the showcase maps offered after the replays: its map file and the message naming it.
struct SShowcaseMap {
    const char *mFile;
    const char *mMessage;
};
const std::vector<SShowcaseMap> &ShowcaseMaps();
