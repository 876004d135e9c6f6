#pragma once

// The kind of object the pointer holds.
enum EG3D_HoldObject {
    EG3D_HOLD_NONE = 0,
    EG3D_HOLD_USERTEXT = 1,
    EG3D_HOLD_SYMBOL = 2,
    EG3D_HOLD_LINE = 3
};
