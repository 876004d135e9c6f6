// Game controllers and joysticks steer the globe through SDL, polled from the tick on the GUI
// thread; the same code offers the replays and showcase maps and the replay files. SDL is
// loaded by the first joystick set-up (CSdlLibrary); without it there is no joystick.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CGameControllerState.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_MapsXml.h"
#include "GlobalErrorLog.h"
#include "GlobalTrace.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <SDL.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {
// WasInit answers with the bits of the parts already running, so a caller must compare against the
// whole mask: one of the two alone does not count as started.
constexpr Uint32 kSdlSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
constexpr double kMaxTilt = 80.0;
// Moving ticks of the game controller, and plain-joystick steps, between two restarts of
// the segment countdown.
constexpr int kControllerRefreshTicks = 50;
// The step test compares before it counts up, so from zero the restart falls on the 51st moving
// step. The game controller uses the same mTickCounter but counts first and restarts on its 50th
// tick.
constexpr int kJoystickRefreshSteps = 50;
constexpr int kRefreshCountdown = 10;
constexpr int kSelectMessageTicks = 600;
constexpr int kReplayMessageTicks = 200;
const char *const kReplayFilter = "*.g3dreplay";

CGameControllerState &State()
{
    return CGameControllerState::Instance();
}

// SDL once the joysticks were set up with it; null before and where it is missing.
const CSdlLibrary *Sdl()
{
    const CGameControllerState &state = State();
    return state.mSdl && state.mSdl->Loaded() ? state.mSdl.get() : nullptr;
}

// SDL with the joystick subsystem running, or null.
const CSdlLibrary *SdlWithJoysticks()
{
    const CSdlLibrary *sdl = Sdl();
    return sdl && sdl->WasInit(SDL_INIT_JOYSTICK) != 0 ? sdl : nullptr;
}
} // namespace

// Returns the number of devices, or 0 where SDL is missing or fails to start. It can run again at
// any time: from the first tick, from Ctrl+J and from device-added events. Loading the library is
// tried once, since mSdl stays set even after a failure, and so the error is logged once.
int CQGL_VelmoraRavave::JoystickInit()
{
    CGameControllerState &state = State();
    // Cleared first, so that an early return leaves no count behind for handles still in
    // mJoysticks.
    state.mJoystickCount = 0;
    if (!state.mSdl) {
        state.mSdl = std::make_unique<CSdlLibrary>(state.mSdlFileName);
        if (!state.mSdl->Loaded())
            GlobalError("No joysticks: SDL not loaded: " + state.mSdl->Error());
    }
    const CSdlLibrary *sdl = Sdl();
    if (!sdl)
        return 0;
    // SDL would otherwise take SIGINT and SIGTERM where no handler is set yet and turn them
    // into quit events, which the tick drops: the program's own handlers end it cleanly.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game-controller subsystem brings SDL's mapping database for this SDL version.
    if (sdl->WasInit(kSdlSubsystems) != kSdlSubsystems && sdl->Init(kSdlSubsystems) != 0)
        return 0;
    // SDL reports an error here as a negative number. It is stored and returned as it is, which is
    // why the readers test for a count above zero.
    const int count = sdl->NumJoysticks();
    if (count > 0) {
        sdl->JoystickEventState(SDL_ENABLE);
        // Opened again on every call; handles already open stay open (SDL counts them).
        state.mJoysticks.assign(size_t(count), SJoystickDevice());
        for (int i = 0; i < count; ++i) {
            SJoystickDevice &device = state.mJoysticks[size_t(i)];
            device.mHandle = sdl->JoystickOpen(i);
            // A device that could not be opened has a null handle, for which SDL answers -1 axes
            // and buttons. The clamp turns that into empty lists instead of a huge size.
            device.mAxes.assign(size_t(std::max(0, sdl->JoystickNumAxes(device.mHandle))), 0);
            device.mButtons.assign(size_t(std::max(0, sdl->JoystickNumButtons(device.mHandle))), 0);
        }
        // The first device alone can become the game controller; it then has a controller handle
        // besides its joystick handle.
        if (sdl->IsGameController(0))
            state.mController = sdl->GameControllerOpen(0);
    }
    state.mJoystickCount = count;
    return count;
}

// One tick of the controller: start SDL if due, drain the events, then move the globe. The events
// come before the move so that a stick change already counts in the same tick.
void CQGL_VelmoraRavave::GameControllerNavigation()
{
    // SDL starts on the first tick after the first globe frame: its device scan and mapping
    // database are nothing the user waits for. Ctrl+J starts it at any time.
    if (mRunModeEntered && !mJoystickStartTried) {
        // Set before the attempt, so a failed start is not repeated on each tick.
        mJoystickStartTried = true;
        const CSdlLibrary *sdl = Sdl();
        if (!sdl || sdl->WasInit(kSdlSubsystems) != kSdlSubsystems)
            JoystickInit();
    }
    JoystickTestInit();
    JoystickMove();
}

void CQGL_VelmoraRavave::JoystickTestInit()
{
    const CSdlLibrary *sdl = SdlWithJoysticks();
    if (!sdl)
        return;
    CGameControllerState &state = State();
    SDL_Event event;
    // The queue is emptied in one go. Several axis events in a tick do no harm, because each one
    // reads the present state of the axes and overwrites the speeds.
    while (sdl->PollEvent(&event)) {
        switch (event.type) {
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            GameControllerEvent();
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_CONTROLLERDEVICEADDED:
            GlobalDebug("SDL_CONTROLLERDEVICEADDED", 0);
            JoystickInit();
            break;
        // The event's device is not looked at: count, list and controller are dropped together, so
        // no reader meets a count without handles. A later device-added event or Ctrl+J fills them
        // again.
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMOVED:
            GlobalDebug("SDL_CONTROLLERDEVICEREMOVED", 0);
            // Forgotten, not closed: SDL keeps a removed device's handle until it is closed.
            state.mJoystickCount = 0;
            state.mJoysticks.clear();
            state.mController = nullptr;
            break;
        default:
            break;
        }
    }
}

// Turns the present stick positions into speeds, which JoystickMove applies on the following
// ticks. The six axes are read together, whichever one the event was about, since the speeds are
// worked out from the whole set.
void CQGL_VelmoraRavave::GameControllerEvent()
{
    CGameControllerState &state = State();
    const CSdlLibrary *sdl = Sdl();
    if (!sdl || state.mJoystickCount <= 0 || !state.mController || !mG3DEngine)
        return;
    int axes[6];
    for (int axis = 0; axis < 6; ++axis)
        axes[axis] = sdl->GameControllerGetAxis(state.mController, SDL_GameControllerAxis(axis));
    state.mMoved = CGameControllerState::SpeedsFromAxes(axes, mG3DEngine->mAbstandErde, &state.mSpeeds);
}

// Runs on each tick with the speeds last stored, because a stick held still sends no new events
// and the globe must keep moving.
void CQGL_VelmoraRavave::JoystickMove()
{
    CGameControllerState &state = State();
    if (!state.mController || !mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const SGameControllerSpeeds &speeds = state.mSpeeds;
    if (speeds.mZoom != 0)
        engine.MultAbstandErde(CGameControllerState::ZoomFactor(speeds.mZoom));
    engine.DrehRavave(speeds.mLongitude, speeds.mLatitude, speeds.mViewAxis, false);
    // The tilt stays within 0 to kMaxTilt: at 78 a speed of 5 gives 80, and at 1 a speed of -3
    // gives 0.
    engine.mTilt = std::clamp(engine.mTilt + speeds.mTilt, 0.0, kMaxTilt);
    // At rest there is no redraw and no update of the controls, and the tick counter stands still.
    if (!state.mMoved)
        return;
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
    if (mGuiInterface) {
        mGuiInterface->SetStrings();
        mGuiInterface->SetZoomSlider();
        mGuiInterface->SetRavaveRingRotation(float(-engine.mRotation));
        mGuiInterface->SetKippSlider(float(engine.mTilt));
    }
    if (++state.mTickCounter >= kControllerRefreshTicks) {
        engine.SetReload(kRefreshCountdown);
        state.mTickCounter = 0;
    }
}

// --- The plain joystick -------------------------------------------------------------------

int CQGL_VelmoraRavave::JoystickGetAxis(int joystick, int axis)
{
    const CGameControllerState &state = State();
    // Both limits are needed: the count can be 0 or negative while old handles are still listed.
    // Bad joystick or axis numbers read as 0, the same as a centred stick, so callers may ask for
    // an axis the device lacks.
    if (joystick < 0 || joystick >= std::min(state.mJoystickCount, int(state.mJoysticks.size())))
        return 0;
    const SJoystickDevice &device = state.mJoysticks[size_t(joystick)];
    const CSdlLibrary *sdl = Sdl();
    if (!sdl || !device.mHandle || axis < 0 || axis >= int(device.mAxes.size()))
        return 0;
    return CGameControllerState::JoystickAxis(sdl->JoystickGetAxis(device.mHandle, axis));
}

bool CQGL_VelmoraRavave::HasJoystick()
{
    const CGameControllerState &state = State();
    const CSdlLibrary *sdl = Sdl();
    // SDL gives a negative instance ID for a handle that is not valid, so a stored pointer alone
    // is not enough.
    return sdl && state.mJoystickCount > 0 && !state.mJoysticks.empty() && state.mJoysticks[0].mHandle
           && sdl->JoystickInstanceID(state.mJoysticks[0].mHandle) >= 0;
}

int CQGL_VelmoraRavave::JoystickMovedAxisCount()
{
    const CGameControllerState &state = State();
    if (state.mJoysticks.empty())
        return 0;
    int moved = 0;
    for (int axis = 0; axis < int(state.mJoysticks[0].mAxes.size()); ++axis)
        moved += JoystickGetAxis(0, axis) != 0 ? 1 : 0;
    return moved;
}

// Unlike the game controller, this path reads the first joystick directly and needs no events.
// Axes 0 and 1 turn the globe, 2 zooms, 3 tilts and 4 turns about the view axis.
void CQGL_VelmoraRavave::JoystickNavigation()
{
    const CSdlLibrary *sdl = SdlWithJoysticks();
    if (!mG3DEngine || !sdl)
        return;
    // Refreshes SDL's device state; without it the reads below could return old positions.
    sdl->JoystickUpdate();
    if (!HasJoystick())
        return;
    CGameControllerState &state = State();
    SJoystickDevice &device = state.mJoysticks[0];
    for (int axis = 0; axis < int(device.mAxes.size()); ++axis)
        device.mAxes[size_t(axis)] = JoystickGetAxis(0, axis);
    CG3D_Engine &engine = *mG3DEngine;
    // Taken before the zoom, so both turns use the distance at the start of the step.
    const double distance = engine.mAbstandErde;
    engine.DrehRavave(CGameControllerState::LongitudeTurn(JoystickGetAxis(0, 0), distance),
                      CGameControllerState::LatitudeTurn(JoystickGetAxis(0, 1), distance),
                      CGameControllerState::ViewAxisTurn(JoystickGetAxis(0, 4)), false);
    engine.mTilt = std::clamp(engine.mTilt + CGameControllerState::TiltChange(JoystickGetAxis(0, 3)), 0.0, kMaxTilt);
    if (const int zoom = JoystickGetAxis(0, 2))
        engine.MultAbstandErde(CGameControllerState::ZoomFactor(zoom));
    if (JoystickMovedAxisCount() > 0) {
        engine.SetFlag(EG3D_FLAG_REDRAW, true);
        engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
        if (state.mTickCounter++ == kJoystickRefreshSteps) {
            engine.SetReload(kRefreshCountdown);
            state.mTickCounter = 0;
        }
    }
}

// --- Replays and showcase maps ----------------------------------------------------------------

void CQGL_VelmoraRavave::JoystickMapSelect()
{
    // Leaves replay state 0, neither recording (1) nor playing (2), even when the selection turns
    // out to be invalid.
    mReplayState = 0;
    if (!mG3DEngine)
        return;
    const std::vector<std::string> &replays = mG3DEngine->mReplayFiles;
    const int index = State().mSelection;
    // The selection runs through the replays first and then the showcase maps. With 3 replays,
    // index 2 gives -1 and means the last replay, while index 4 gives 1 and means the second map.
    const int map = index - int(replays.size());
    if (index < 0 || map >= int(ShowcaseMaps().size()))
        return;
    if (map < 0)
        ShowMessage(QStringLiteral("Replay:") + QString::fromStdString(replays[size_t(index)]), kSelectMessageTicks);
    else
        ShowMessage(QString::fromUtf8(ShowcaseMaps()[size_t(map)].mMessage), kSelectMessageTicks);
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

// Starts what JoystickMapSelect only announces, with the same split of the index. An index outside
// both lists returns before SlotKartenAus, so nothing is changed.
void CQGL_VelmoraRavave::JoystickConfirmMapSelect()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const int index = State().mSelection;
    const int map = index - int(engine.mReplayFiles.size());
    if (index < 0 || map >= int(ShowcaseMaps().size()))
        return;
    SlotKartenAus();
    if (map < 0) {
        engine.ReplayFile(index);
        mReplayState = 2;
        engine.ReplayRewind();
    } else if (mMapsXml) {
        mMapsXml->GetSeglist(mGlobeServerHost.c_str(), ShowcaseMaps()[size_t(map)].mFile, true);
    }
}

namespace {
// Stops a playing replay, or plays the one the engine steps to.
template <class Step>
void StepReplay(CQGL_VelmoraRavave &widget, CG3D_Engine &engine, Step step)
{
    // While a replay plays, either step key just stops it; the next press moves on to another
    // file.
    if (widget.mReplayState == 2) {
        widget.mReplayState = 0;
        widget.ShowMessage(QStringLiteral("Replay stopped"), kReplayMessageTicks);
        return;
    }
    std::string name;
    // The step is a member function of the engine that fills in the name and returns false when it
    // finds no file. In that case the replay state stays as it was.
    if ((engine.*step)(&name)) {
        widget.ShowMessage(QString::fromStdString(name), kReplayMessageTicks);
        widget.mReplayState = 2;
        engine.ReplayRewind();
    } else {
        widget.ShowMessage(QStringLiteral("No replay files found"), kReplayMessageTicks);
    }
}
} // namespace

void CQGL_VelmoraRavave::PrevReplay()
{
    if (mG3DEngine)
        StepReplay(*this, *mG3DEngine, &CG3D_Engine::ReplayPrevFile);
}

void CQGL_VelmoraRavave::NextReplay()
{
    if (mG3DEngine)
        StepReplay(*this, *mG3DEngine, &CG3D_Engine::ReplayNextFile);
}

void CQGL_VelmoraRavave::StopReplayRecording()
{
    if (mReplayState != 1 || !mG3DEngine)
        return;
    // Recording ends and the state is reset before the file dialog opens, so a further call finds
    // nothing to stop.
    mG3DEngine->StopRecord();
    mReplayState = 0;
    const QString name = mFileDialogs.SaveFileName(this, QStringLiteral("Replay speichern"), QDir::homePath(),
                                                   QLatin1String(kReplayFilter));
    // An empty name means the dialog was cancelled, and the recording is then not written. The
    // encoded name is a temporary that lives until the call returns.
    if (!name.isEmpty())
        mG3DEngine->ReplaySave(QFile::encodeName(name).constData());
    DebugString.clear();
}

bool CQGL_VelmoraRavave::LoadReplayRecording()
{
    if (!mG3DEngine)
        return false;
    const QString name = mFileDialogs.OpenFileName(this, QStringLiteral("Replay laden"), QDir::homePath(),
                                                   QLatin1String(kReplayFilter));
    // A cancelled dialog gives false just like a failed load, and ReplayLoad is then not called.
    // The replay state is not set here, so loading by itself does not mark a replay as playing.
    return !name.isEmpty() && mG3DEngine->ReplayLoad(QFile::encodeName(name).constData());
}
