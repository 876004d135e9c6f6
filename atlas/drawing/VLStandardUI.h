#pragma once

#include "DragMoveCharm.h"
#include "Ui_Interface.h"

class QDialog;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

// The standard frame of the small dialogs, their second base beside QDialog: a thin frame
// in colour 110 around a body in colour 100, with the title bar at the top. The dialog
// builds the frame on itself (`setupFrame`), puts its content into `mainwidget`
// (`finishFrame`), and calls `initUi` first in its own styling.
class VLStandardUI : public Ui::VLInterfaceUI
{
public:
    virtual ~VLStandardUI() = default;

    // The title bar's own styling, then the two frame areas; "widget_2" and "mainwidget"
    // are left to the dialog.
    virtual void initUi();
    // The title bar's tool tips; the widget is not used.
    virtual void retranslateUi(QWidget *unused);

protected:
    // The frame on `dialog` with its title shown, moved by dragging it anywhere.
    void setupFrame(QDialog *dialog);
    // A row of a stretch, OK and Cancel, which accept and reject the dialog.
    static QHBoxLayout *buttonRow(QDialog *dialog, QPushButton *ok, QPushButton *cancel);
    // The body into the frame; the dialog becomes modal, frameless and as small as it can be.
    void finishFrame(QDialog *dialog, QLayout *body);

    DragMoveCharm dragMoveCharm;
};
