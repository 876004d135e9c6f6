#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

class QLabel;
class QWidget;

// A small frameless box with one line of text, shown while the program waits for an answer.
class CQtWaitMessageDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtWaitMessageDialog(QWidget *parent);

    void Init();
    // The interface texts it shows are UTF-8; null gives an empty line.
    void SetText(const char *text);
    void InitStyleSheets() {}

    QWidget *headline = nullptr;
    QLabel *WindowTitle = nullptr;
    QLabel *labelMessage = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
};
