#pragma once

// What the symbol dialogs' buttons ask of the selected symbol while pressed; 5 to 8 turn
// the globe and belong to the main widget.
enum EModifyMode {
    EMODIFY_ROTATE_LEFT = 1,
    EMODIFY_ROTATE_RIGHT = 2,
    EMODIFY_BIGGER = 3,
    EMODIFY_SMALLER = 4,
    EMODIFY_TURN_LEFT = 5,
    EMODIFY_TURN_RIGHT = 6,
    EMODIFY_TURN_UP = 7,
    EMODIFY_TURN_DOWN = 8
};
