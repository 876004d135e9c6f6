#pragma once

#include "Ui_Interface.h"

class QWidget;

// The standard frame of the small dialogs, their second base beside QDialog: a thin frame
// in colour 110 around a body in colour 100, with the title bar at the top. The dialog
// builds the frame on itself (`setupMyUi`), puts its content into `mainwidget`, and calls
// `initUi` first in its own styling.
class VLStandardUI : public Ui::VLInterfaceUI
{
public:
    virtual ~VLStandardUI() = default;

    // The title bar's own styling, then the two frame areas; "widget_2" and "mainwidget"
    // are left to the dialog.
    virtual void initUi();
    // The title bar's tool tips; the widget is not used.
    virtual void retranslateUi(QWidget *unused);
};
