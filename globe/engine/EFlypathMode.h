#pragma once

// What the fly-path dialog is doing; the main widget sets it, the engine keeps it.
enum EFlypathMode {
    EFLYPATHMODE_NONE = 0,  // no fly path active (also when the dialog closes)
    EFLYPATHMODE_FLY = 1,   // playing
    EFLYPATHMODE_STOP = 2,  // cancelled
    EFLYPATHMODE_PAUSE = 3  // paused
};
