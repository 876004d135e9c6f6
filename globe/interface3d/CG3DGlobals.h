#pragma once

// The toolkit's global settings, made by the control overlay and handed over at start.
struct CG3DGlobals {
    int mWindowWidth = 0;
    int mWindowHeight = 0;
    int mTooltippTime = 100; // ticks
    int mLanguage = 0;
    float mRolloverColor[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    float mTooltippFrameColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mTooltippBoxColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float mTooltippFontColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The globals the toolkit works with (set by the command interface); null before.
extern CG3DGlobals *gGlobals;
