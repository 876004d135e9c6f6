#pragma once

#include "SHRZ_Context.h"

#include <QGLWidget>
#include <QString>

class QApplication;

// Stereo modes of the main widget: off, red/cyan, 120 Hz quad-buffered.
enum EStereoMode { ESTEREO_OFF = 0, ESTEREO_ANAGLYPH = 1, ESTEREO_120HZ = 6 };

// The globe program's one main window: the OpenGL widget that owns the engine, the
// in-view controls, the server clients and the dialogs, and all application state.
class CQGL_VelmoraRavave : public QGLWidget, public SHRZ_Context
{
    Q_OBJECT
public:
    explicit CQGL_VelmoraRavave(QWidget *parent = nullptr);

    void SetApplication(QApplication *application) { mApplication = application; }
    QApplication *Application() const { return mApplication; }

    // Reads the six options (exact, case-sensitive) and the primary-school marker file
    // into the start option bits.
    void ParseArgs(int argc, char **argv);
    // Shows the window of the full-screen stereo start.
    void ArgsActions();
    bool RedMode() const { return mStartOptions & ESTART_REDMODE; }
    // A hand-off file is waiting: GlobalArg1 is set and is no option.
    bool TestFileParameter() const;
    // Opens a hand-off file.
    bool LoadHrzMapfile(const char *path);
    QString LastHrzMapfile() const { return mHrzMapfile; }

    // The 120 Hz stereo mode on or off.
    void SwitchStereoMode120Hz();
    // The red/cyan stereo mode of the option "-ana".
    void SwitchStereoAnaglyph();
    int StereoMode() const { return mStereoMode; }
    float EyeDistance() const { return mEyeDistance; }
    bool OverlayVisible() const { return mOverlayVisible; }

    // The on-screen message and the ticks it stays.
    QString MessageText() const { return mMessageText; }
    int MessageCountdown() const { return mMessageCountdown; }
    void ShowMessage(const QString &text, int ticks);

private:
    void enterStereoMode(int mode);

    QApplication *mApplication = nullptr;
    int mStereoMode = ESTEREO_OFF;
    float mEyeDistance = 20.0f;
    bool mOverlayVisible = true;
    QString mMessageText;
    int mMessageCountdown = 0;
    QString mHrzMapfile;
};
