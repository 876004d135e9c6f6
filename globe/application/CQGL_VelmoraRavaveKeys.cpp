// The main widget's keyboard shortcuts. A key goes to the in-view text field first; what
// that does not take is looked up in the shortcut table, where a key either needs Ctrl, does
// not look at it, or (2, 4 and F2) does one thing with Ctrl and another without.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQtTabDialog.h"
#include "RavaveViewFlags.h"

#include <QClipboard>
#include <QGuiApplication>

#include <locale>
#include <sstream>

// The tile picking's switch to save its next picking picture (OsmTileGlobals.h, whose other
// declarations clash with the program's own).
bool GlobalSaveScreen();
void SetGlobalSaveScreen(bool on);

namespace {
constexpr int kKeyMessageTicks = 200;
} // namespace

int &CQGL_VelmoraRavave::GlobalTestParam()
{
    static int value = 0;
    return value;
}

bool &CQGL_VelmoraRavave::FullScreenByF1()
{
    static bool on = false;
    return on;
}

bool &CQGL_VelmoraRavave::FullScreenByF11()
{
    static bool on = false;
    return on;
}

void CQGL_VelmoraRavave::SlotKeyPress(int key)
{
    mModifiers = QGuiApplication::keyboardModifiers();
    KeyPress(key);
}

void CQGL_VelmoraRavave::KeyPress(int key)
{
    // While the end question is up, Escape answers it with "stay" and nothing else happens.
    if (mAppMode == EAPPMODE_ENDDIALOG && key == Qt::Key_Escape) {
        FinishEndDialog();
        updateGL();
        return;
    }
    const bool taken = mGuiInterface && mGuiInterface->TextfieldChar(key, mModifiers & Qt::ShiftModifier);
    if (!taken && mG3DEngine) {
        if (!(mModifiers & Qt::ControlModifier) || !ControlKey(key))
            PlainKey(key);
    }
    updateGL();
}

bool CQGL_VelmoraRavave::ControlKey(int key)
{
    CG3D_Engine &engine = *mG3DEngine;
    switch (key) {
    case Qt::Key_2:
    case Qt::Key_F2:
        CG3D_TownEngine::SwitchTownScale();
        return true;
    case Qt::Key_4:
    case Qt::Key_F4:
        mAutoRotateMode = mAutoRotateMode == 0 ? 2 : 0;
        return true;
    case Qt::Key_5:
    case Qt::Key_F5:
        mAutoRotateMode = mAutoRotateMode == 0 ? 1 : 0;
        return true;
    case Qt::Key_6:
    case Qt::Key_F6:
        mAutoRotateMode = mAutoRotateMode == 3 ? 0 : 3;
        return true;
    case Qt::Key_C:
        mStereoSwap = !mStereoSwap;
        ShowMessage(mStereoSwap ? QStringLiteral("StereoSwap on") : QStringLiteral("StereoSwap off"),
                    kKeyMessageTicks);
        return true;
    case Qt::Key_J:
        JoystickInit();
        return true;
    case Qt::Key_O:
        mTownsShown = !mTownsShown;
        return true;
    case Qt::Key_P:
        engine.SwitchOsmPolygonMode();
        return true;
    case Qt::Key_F1:
        CG3D_TownEngine::SwitchTownScale();
        if (!FullScreenByF1()) {
            mAutoRotateMode = 3;
            showFullScreen();
        } else {
            mAutoRotateMode = 0;
            showMaximized();
        }
        FullScreenByF1() = !FullScreenByF1();
        return true;
    case Qt::Key_F8:
        // The copy of the view to the clipboard joins this key with the screen capture.
        GlobalShowTileInfo2() = !GlobalShowTileInfo2();
        return true;
    case Qt::Key_F11:
        if (!FullScreenByF11())
            showFullScreen();
        else
            showMaximized();
        FullScreenByF11() = !FullScreenByF11();
        return true;
    default:
        return false;
    }
}

void CQGL_VelmoraRavave::PlainKey(int key)
{
    CG3D_Engine &engine = *mG3DEngine;
    switch (key) {
    case Qt::Key_Plus:
        ++GlobalTestParam();
        break;
    case Qt::Key_Minus:
        --GlobalTestParam();
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        ProfileKey(key - Qt::Key_1);
        break;
    case Qt::Key_E:
        if (!mGuiInterface)
            break;
        if (mGuiInterface->GetToolMode() == TOOLMODE_SCHNEIDEN) {
            mGuiInterface->SetToolMode(TOOLMODE_CURSOR);
        } else {
            engine.UnselectPoly();
            mGuiInterface->SetToolMode(TOOLMODE_SCHNEIDEN);
        }
        break;
    case Qt::Key_V:
        if (engine.mRotationMode == 1) {
            engine.mRotationMode = 0;
            ShowMessage(QStringLiteral("Rotation: Objekt"), kKeyMessageTicks);
        } else {
            engine.mRotationMode = 1;
            ShowMessage(QStringLiteral("Rotation: Betrachter"), kKeyMessageTicks);
        }
        break;
    case Qt::Key_Escape:
        mMovieRecording = false;
        if (mFlyPathRunning || engine.GetFlypathMode() == EFLYPATHMODE_PAUSE)
            SlotCancelFlugModus();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (mGuiInterface && mGuiInterface->GetToolMode() == TOOLMODE_TEXT)
            engine.DeleteLastUserString();
        else
            engine.DeleteSelectedLine();
        break;
    case Qt::Key_F2:
        if (engine.GetFlag(EG3D_FLAG_CROSS))
            engine.ClrFlag(EG3D_FLAG_CROSS);
        else
            engine.SetFlag(EG3D_FLAG_CROSS, true);
        break;
    case Qt::Key_F3: {
        // The view centre as "latitude longitude", six significant digits each.
        engine.GetFrontSegment(nullptr);
        std::ostringstream centre;
        centre.imbue(std::locale::classic());
        centre << engine.mFrontLati << ' ' << engine.mFrontLong;
        QGuiApplication::clipboard()->setText(QString::fromStdString(centre.str()));
        break;
    }
    case Qt::Key_F10:
        SetGlobalSaveScreen(true);
        break;
    default:
        break;
    }
}

void CQGL_VelmoraRavave::ProfileKey(int button)
{
    if (mTabDialog && mTabDialog->SetProfileButton(button))
        SlotSetProfileScale(float(button + 1));
}
