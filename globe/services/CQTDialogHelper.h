#pragma once

class QWidget;

// The text and window colours every dialog of the globe program sets on its widgets.
class CQTDialogHelper
{
public:
    // Window-text colour (int(r * 255), int(g * 255), int(b * 255)), opaque, in every
    // colour group. The list forms take a null-terminated array.
    static void SetWidgetColor(QWidget *widget, float r, float g, float b);
    static void SetWidgetsColor(QWidget **widgets, float r, float g, float b);
    static void SetWhiteColor(QWidget *widget);
    static void SetWhiteColor(QWidget **widgets);
    // The program's blue, RGB (8, 118, 178), as the dialog's window colour.
    static void SetBackgroundColor(QWidget *dialog);
};
