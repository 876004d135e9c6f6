#pragma once

// What one step of a held button does to the picked user text or symbol (1 to 4) or to
// the globe (5 to 8).
enum EModifyMode {
    EMODIFY_NONE = 0,
    EMODIFY_ROTATE_LEFT = 1,
    EMODIFY_ROTATE_RIGHT = 2,
    EMODIFY_ENLARGE = 3,
    EMODIFY_SHRINK = 4,
    EMODIFY_MOVE_LEFT = 5,
    EMODIFY_MOVE_RIGHT = 6,
    EMODIFY_MOVE_UP = 7,
    EMODIFY_MOVE_DOWN = 8
};
