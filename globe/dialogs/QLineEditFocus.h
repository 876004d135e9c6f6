#pragma once

#include "EHrzDialog.h"

#include <QLineEdit>

class QPushButton;

// A text field for touch screens: a left click asks for the on-screen keyboard, handing on
// the field, the button that confirms it and the kind of its window; a field of kind 2
// empties itself on its first click instead.
class QLineEditFocus : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditFocus(QWidget *parent = nullptr) : QLineEdit(parent) {}

    EHrzDialog mDialogType = EHRZDIALOG_MENU;
    bool mCleared = false;
    QPushButton *mPartnerButton = nullptr; // not owned

signals:
    void SignalActivateKeyboard(QLineEdit *LineEdit, QPushButton *pb, EHrzDialog DialogType);

protected:
    void focusInEvent(QFocusEvent *event) override { QLineEdit::focusInEvent(event); }
    void mousePressEvent(QMouseEvent *event) override;
};
