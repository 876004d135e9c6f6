#pragma once

#include "GlobalIdentity.h"

#include <cstdint>

// Start option bits of SHRZ_Context::mStartOptions, set from the command line.
enum EStartOption : uint8_t {
    ESTART_FULLSCREEN = 1,
    ESTART_STEREO = 2,
    ESTART_ANAGLYPH = 4,
    ESTART_WHITEBOARD = 8,
    ESTART_REDMODE = 16,
    ESTART_GRUNDSCHULE = 32
};

// Application modes of the main widget.
enum EAppMode {
    EAPPMODE_STARTSCREEN = 1,
    EAPPMODE_RUN = 2,
    EAPPMODE_ENDDIALOG = 3,
    EAPPMODE_EDITIONCHOICE = 5,
    EAPPMODE_MODESELECT = 6
};

// The main widget's context, which the control overlay and the main menu read.
struct SHRZ_Context {
    uint8_t mStartOptions = 0;
    bool mRedCyan = false;     // the red/cyan stereo mode is on
    bool mTownsShown = true;   // town labels are drawn and loaded
    bool mNightView = false;   // the night globe replaces the normal view
    int mUserAtlascode = STANDARD_USER_ATLASCODE;
    int mLanguage = 1;         // 0 German, 1 English
    int mSmartGuiMode = 0;     // 1 = whiteboard interface
    int mSceneStorage = 0;     // not 0: the user's own scenes are kept on this computer
    int mAppMode = EAPPMODE_STARTSCREEN;
};
