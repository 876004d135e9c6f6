// The 16 ms tick of the main widget: everything that moves on the globe advances here, in
// a fixed order, and the widget repaints when something changed.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "COsmApi.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CSegment.h"
#include "GlobalFlypathMutex.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <QByteArray>

#include <algorithm>

namespace {
constexpr int kTownRequestsPerTick = 8;
constexpr int kMaxPendingTownSegments = 8;
constexpr int kTownSource = 9;
constexpr int kAutoRotateRefreshSteps = 30;
constexpr double kZoomOutFactor = 1.05;
constexpr double kZoomInFactor = 0.95;
constexpr double kMaxDistanceKm = 12800.0;

// The zoom animation is one for the whole program.
struct SZoomAnimation {
    int mPhase = 0;
    bool mToggle = false;
    double mRemembered = 0.0;
};
SZoomAnimation &ZoomAnimation()
{
    static SZoomAnimation zoom;
    return zoom;
}

int &AutoRotateCounter()
{
    static int counter = 0;
    return counter;
}
} // namespace

int CQGL_VelmoraRavave::ZoomPhase()
{
    return ZoomAnimation().mPhase;
}

void CQGL_VelmoraRavave::SlotTimer50hz()
{
    if (!mG3DEngine)
        return;
    ShowWindowsAfterFrame();
    switch (mAppMode) {
    case EAPPMODE_STARTSCREEN:
        Timer50hzRun();
        if (StartScreenNeedsFrame())
            updateGL();
        break;
    case EAPPMODE_ENDDIALOG:
        Timer50hzRun();
        updateGL();
        break;
    case EAPPMODE_RUN:
    case EAPPMODE_EDITIONCHOICE:
        Timer50hzRun();
        break;
    default: // the interface choice is open: the globe stands still
        break;
    }
}

void CQGL_VelmoraRavave::RepaintFromTick()
{
    // The start screen sets the redraw flag on every frame so that the engine's flags are
    // tested meanwhile; its repaints follow its own rule (StartScreenNeedsFrame).
    if (mAppMode != EAPPMODE_STARTSCREEN)
        updateGL();
}

void CQGL_VelmoraRavave::Timer50hzRun()
{
    CG3D_Engine &engine = *mG3DEngine;
    const auto redraw = [&engine] { engine.SetFlag(EG3D_FLAG_REDRAW, true); };

    if (mRedrawCount > 0) {
        --mRedrawCount;
        redraw();
    }
    if (mAutoRotateMode != 0 || mNightView)
        redraw();
    if (mSingleClickCount > 0 && --mSingleClickCount == 0)
        SingleClickAction();
    if (mReplayState == 2) {
        redraw();
        int index = 0;
        if (engine.GetRecord(&index))
            engine.GetLevelParams();
        else
            engine.ReplayRewind();
        if (engine.mReloadCount == 0)
            engine.mReloadCount = 30;
    }
    if (mGuiInterface && mGuiInterface->TimerAction())
        redraw();
    SlotZoomInOut(1);
    GameControllerNavigation();
    if (mMessageCountdown > 0 && --mMessageCountdown == 0)
        redraw();
    engine.TestFadePolys();
    if (mFlyPathRunning && GlobalFlypathMutex().tryLock()) {
        if (!engine.FlyPath()) {
            mFlyPathRunning = false;
            // The path is flown: its dialog comes back for the next flight.
            ShowFlypathDialog(false);
            engine.StopFlypath();
        }
        // The panel's position texts and its compass ring follow the flight.
        if (mGuiInterface) {
            mGuiInterface->SetStrings();
            mGuiInterface->SetRavaveRingRotation(float(-engine.mRotation));
        }
        redraw();
        GlobalFlypathMutex().unlock();
    }
    if (GlobalGetInitStage() == EINITSTAGE_INITIALISED) {
        const int flight = engine.RunFly();
        if (flight > 0 && mGuiInterface)
            mGuiInterface->SetZoomSlider();
        if (flight == 2)
            engine.SetFlag(EG3D_FLAG_TILESOURCE, true);
    }
    if (TimerEvent())
        redraw();
    if (mHoldAction.ButtonHoldAction())
        ModifyObject();
    if (mGuiInterface && mGuiInterface->RunButtonFader())
        redraw();
    TimerAutoRotate();
    GetNextOsmSegment();

    if (engine.GetFlag(EG3D_FLAG_REDRAW)) {
        engine.TestFlags();
        RepaintFromTick();
        engine.ClrFlag(EG3D_FLAG_REDRAW);
    } else if (engine.GetFlag(EG3D_FLAG_TILT)) {
        if (mGuiInterface)
            mGuiInterface->KippSlider();
        RepaintFromTick();
        engine.ClrFlag(EG3D_FLAG_TILT);
    }
    if (engine.mReloadCount > 0 && --engine.mReloadCount == 0) {
        // The empty tile queue's periodic look at a still view: tiles and town segments that
        // arrive for it ask for their own frames, so this reload draws none (it drew a pair
        // of frames every 400 ticks of an idle program).
        const bool stillLook = TileQueue() && TileQueue()->TakeStillLook() && !engine.GetFlag(EG3D_FLAG_REDRAW);
        if (engine.GetFlag(EG3D_FLAG_TILELAYER))
            GetNewOsmSegmentList();
        else
            engine.SetOsmLevelForView();
        engine.GetLevelParams();
        engine.ResetMouseWheel();
        engine.GetVisibleSegments3();
        engine.CalcVisibleStrings();
        CalcMapInsideStrings();
        // The panel's position and height follow the settled view.
        if (mGuiInterface)
            mGuiInterface->SetStrings();
        if (stillLook) {
            engine.ClrFlag(EG3D_FLAG_REDRAW);
        } else if (mAppMode != EAPPMODE_STARTSCREEN) {
            // This frame shows the reloaded view, so the redraw the reload asked for is done
            // (left set, it drew the same frame again at the next tick).
            engine.TestFlags();
            RepaintFromTick();
            engine.ClrFlag(EG3D_FLAG_REDRAW);
        }
    }
    if (mAppMode == EAPPMODE_RUN && mNetwork && mNetwork->mVersionInfoLoaded) {
        for (int i = 0; i < kTownRequestsPerTick; ++i) {
            if (mNetworkOsm->ReceiveSegListSize() < kMaxPendingTownSegments && mTownsShown)
                LoadTownSegments(1);
        }
    }
}

void CQGL_VelmoraRavave::SingleClickAction()
{
    CallSymbolLink();
    mHoldObject = 0;
}

bool CQGL_VelmoraRavave::TimerAutoRotate()
{
    CG3D_Engine &engine = *mG3DEngine;
    switch (mAutoRotateMode) {
    case 3:
        engine.DrehRavave(0.1, 0.0, 0.0, true);
        break;
    case 2:
        engine.DrehRavave(0.0, -engine.mAbstandErde * 0.0005 * 0.0625 * 3.0 * 0.5, 0.0, false);
        break;
    case 1:
        engine.DrehRavave(0.0, 0.0, 0.1, false);
        break;
    default:
        return false;
    }
    if (AutoRotateCounter()++ == kAutoRotateRefreshSteps) {
        engine.mReloadCount = 1;
        AutoRotateCounter() = 0;
    }
    return true;
}

bool CQGL_VelmoraRavave::TimerEvent()
{
    std::vector<SEvent> due;
    if (!mEvents.CheckEvents(&due))
        return false;
    for (const SEvent &event : due) {
        switch (event.mType) {
        case EEVENT_SIMULATE_CLICK:
            if (mGuiInterface && event.mName)
                mGuiInterface->InterfaceSimulateClick(event.mName);
            break;
        case EEVENT_LOAD_MAP_PIPE:
            SlotLoadKartePipe(static_cast<const SAtlasKarte *>(event.mData));
            break;
        default:
            break;
        }
    }
    return true;
}

void CQGL_VelmoraRavave::LoadTownSegments(int count)
{
    for (int i = 0; i < count; ++i) {
        CSegment segment;
        if (!mG3DEngine->GetFirstLoadSeg(&segment, kTownSource))
            return;
        mNetworkOsm->RequestTownSegment(&segment, ELanguage(mLanguage));
    }
}

void CQGL_VelmoraRavave::SlotNetSegment(QByteArray *data, CSegment &segment)
{
    if (!data) {
        GlobalDebug("***** qb=NULL!", 0);
        return;
    }
    if (data->size() > 0 && mG3DEngine) {
        makeCurrent(); // the town labels build their textures in this widget's context
        mG3DEngine->ProcessCacheData(data->constData(), data->size(), &segment);
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
        mG3DEngine->ProcessDataFinished();
    } else if (mG3DEngine) {
        mG3DEngine->TownSegmentFailed(segment);
    }
    delete data;
}

void CQGL_VelmoraRavave::SlotNetSegmentFailed(const CSegment &segment)
{
    if (mG3DEngine)
        mG3DEngine->TownSegmentFailed(segment);
}

void CQGL_VelmoraRavave::SlotZoomInOut(int type)
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    COsmApi::SetPerspMinMax(GetOsmLevel());
    SZoomAnimation &zoom = ZoomAnimation();
    switch (type) {
    case 2:
        zoom.mPhase = 0;
        zoom.mToggle = false;
        break;
    case 0:
        if (zoom.mPhase != 0)
            break;
        if (!zoom.mToggle) {
            zoom.mPhase = 1;
            zoom.mRemembered = engine.mAbstandErde;
        } else {
            zoom.mPhase = 2;
        }
        zoom.mToggle = !zoom.mToggle;
        break;
    case 1:
        if (zoom.mPhase == 1) {
            engine.MultAbstandErde(kZoomOutFactor);
            if (engine.mAbstandErde >= kMaxDistanceKm) {
                engine.SetAbstandErde(kMaxDistanceKm);
                zoom.mPhase = 0;
            }
            engine.SetFlag(EG3D_FLAG_REDRAW, true);
        } else if (zoom.mPhase == 2) {
            if (engine.MultAbstandErde(kZoomInFactor)) {
                zoom.mPhase = 0;
            } else if (zoom.mRemembered >= engine.mAbstandErde) {
                engine.SetAbstandErde(zoom.mRemembered);
                zoom.mPhase = 0;
            }
            engine.SetFlag(EG3D_FLAG_REDRAW, true);
        }
        break;
    default:
        break;
    }
}

void CQGL_VelmoraRavave::SlotLoadKartePipe(const SAtlasKarte *karte)
{
    if (!karte)
        return;
    if (mAppMode != EAPPMODE_RUN) {
        mEvents.AddEvent(EEVENT_LOAD_MAP_PIPE, 1, nullptr, karte);
        return;
    }
    // Only two editions have a single map to ask for; the map-XML client asks for it once
    // it exists.
    if (karte->mAtlas == 570210)
        mSingleMapIsbn = "978-9-99-570210-4";
    else if (karte->mAtlas == 570280)
        mSingleMapIsbn = "978-9-99-570280-6";
}

void CQGL_VelmoraRavave::SlotJaNeinButton(bool yes)
{
    if (mAppMode != EAPPMODE_ENDDIALOG)
        return;
    if (!yes) {
        FinishEndDialog();
        return;
    }
    // The close in the end dialog saves the settings, marks the run as ended cleanly and ends.
    close();
}
