#pragma once

#include <QMetaType>

// The kind of window a text field belongs to, handed on with its keyboard request. Kind 2
// marks a field that empties itself on the first click instead of asking for the keyboard.
enum EHrzDialog {
    EHRZDIALOG_MENU = 0,
    EHRZDIALOG_TOOLS = 1,
    EHRZDIALOG_CLEAR_ON_CLICK = 2
};

Q_DECLARE_METATYPE(EHrzDialog)
