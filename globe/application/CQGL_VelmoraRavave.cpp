#include "CQGL_VelmoraRavave.h"

#include "CQtTabDialog.h"
#include "CQtWerkzeugeDialog.h"

#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "GlobalIdentity.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_NaviRavave.h"
#include "CDialogRegistry.h"
#include "CQT_LoadThread.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RunViewRules.h"
#include "TraceHooks.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>

namespace {
// The panel height when a stereo mode ends.
constexpr float kStartPanelHeight = 55.0f;
constexpr int kStereoMessageTicks = 200;
} // namespace

CQGL_VelmoraRavave::CQGL_VelmoraRavave(QWidget *parent)
    : CQGL_Basic(parent)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    const RunViewRules::SWindowSize minimum = RunViewRules::MinimumWindowSize(available.width(), available.height());
    setMinimumSize(minimum.width, minimum.height);
    connect(this, &CQGL_VelmoraRavave::SignalShowMessageBox, this, &CQGL_VelmoraRavave::SlotShowMessageBox);
}

// The engine's meshes, textures and display lists belong to this widget's context.
CQGL_VelmoraRavave::~CQGL_VelmoraRavave()
{
    // The worker ends before anything it could report to.
    mLoadThread.reset();
    if (mG3DEngine || mNaviRavave || mGuiInterface)
        makeCurrent();
    // The night globe's pictures and shader live in this widget's context, which goes now,
    // and so do the in-view interface's pictures and fonts.
    DeleteNightGlobe();
    mTextSprites.Clear();
    mNaviRavave.reset();
    mGuiInterface.reset();
    // The tile queue goes with the engine's tile layer, before the tile client (a child).
    mG3DEngine.reset();
    // The tools dialog keeps the engine's symbol catalogue for the run, which ends here.
    CQtWerkzeugeDialog::ResetRunState();
    // The registered dialogs are this widget's children and go with it.
    CDialogRegistry::Instance().Clear();
    // The tools dialog kept the engine's symbol catalogue, which is gone now.
    CQtWerkzeugeDialog::ResetRunState();
}

void CQGL_VelmoraRavave::SlotShowMessageBox(const char *text)
{
    GlobalShowError(text);
}

void CQGL_VelmoraRavave::ParseArgs(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "-stereo") == 0) {
            mStartOptions |= ESTART_STEREO;
        } else if (std::strcmp(arg, "-ana") == 0) {
            mStartOptions |= ESTART_ANAGLYPH;
        } else if (std::strcmp(arg, "-fullscreen") == 0) {
            mStartOptions |= ESTART_FULLSCREEN;
        } else if (std::strcmp(arg, "-whiteboard") == 0) {
            mStartOptions |= ESTART_WHITEBOARD;
            GlobalWhiteboardFlag = true;
            mSmartGuiMode = 1;
        } else if (std::strcmp(arg, "-grundschule") == 0) {
            mStartOptions |= ESTART_GRUNDSCHULE;
            GlobalGrundschule = true;
        } else if (std::strcmp(arg, "-ext") == 0) {
            mStartOptions |= ESTART_REDMODE;
        }
    }
    // The marker starts primary-school mode; GlobalGrundschule follows when that mode starts.
    if (QFileInfo::exists(QStringLiteral("daten/grundschulmodus.txt")))
        mStartOptions |= ESTART_GRUNDSCHULE;
}

void CQGL_VelmoraRavave::ArgsActions()
{
    if (mStartOptions & ESTART_FULLSCREEN)
        showFullScreen();
    else
        showMaximized();
    if (mStartOptions & ESTART_ANAGLYPH)
        SwitchStereoAnaglyph();
    else
        SwitchStereoMode120Hz();
}

bool CQGL_VelmoraRavave::TestFileParameter() const
{
    return GlobalArg1 && GlobalArg1[0] != '-';
}

void CQGL_VelmoraRavave::SwitchStereoMode120Hz()
{
    if (mStereoMode == ESTEREO_120HZ) {
        mStereoMode = ESTEREO_OFF;
        mOverlayVisible = true;
        GlobalSetPanelHeight(kStartPanelHeight);
        SetArrowCursor();
        return; // towns stay off
    }
    enterStereoMode(ESTEREO_120HZ);
}

void CQGL_VelmoraRavave::SwitchStereoAnaglyph()
{
    enterStereoMode(ESTEREO_ANAGLYPH);
    mRedCyan = true;
}

void CQGL_VelmoraRavave::enterStereoMode(int mode)
{
    mStereoMode = mode;
    mOverlayVisible = false;
    GlobalSetPanelHeight(0.0f);
    setCursor(Qt::BlankCursor);
    mTownsShown = false;
    ShowMessage(QStringLiteral("Stereo Mode"), kStereoMessageTicks);
}

void CQGL_VelmoraRavave::ShowMessage(const QString &text, int ticks)
{
    mMessageText = text;
    mMessageCountdown = ticks;
}

const char *CQGL_VelmoraRavave::AppModeName(int mode)
{
    switch (mode) {
    case EAPPMODE_STARTSCREEN: return "EAPPMODE_STARTSCREEN";
    case EAPPMODE_RUN: return "EAPPMODE_RUN";
    case EAPPMODE_ENDDIALOG: return "EAPPMODE_ENDDIALOG";
    case EAPPMODE_EDITIONCHOICE: return "EAPPMODE_EDITIONCHOICE";
    case EAPPMODE_MODESELECT: return "EAPPMODE_MODESELECT";
    default: return "EAPPMODE_UNKNOWN";
    }
}

void CQGL_VelmoraRavave::ShowAppMode() const
{
    GlobalDebug((std::string("mAppMode=") + AppModeName(mAppMode)).c_str(), 0);
}
