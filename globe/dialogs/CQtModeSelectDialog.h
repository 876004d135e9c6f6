#pragma once

#include "CQtStandardDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The choice between the desktop and the whiteboard surface at start-up, optionally
// remembered in the per-user variables ("MODE_WB": 0 desktop, 1 whiteboard; "SAVE_WB":
// 1 remembered). The buttons call the main widget's SlotModeDesktop() and
// SlotModeWhiteboard(), which store the choice through SaveSettings and close the dialog.
class CQtModeSelectDialog : public CQtStandardDialog
{
    Q_OBJECT

public:
    static constexpr int kAsk = 2;

    explicit CQtModeSelectDialog(QWidget *parent);

    void Init();
    void SaveSettings(int mode);
    // The remembered surface, or kAsk when none is remembered (a missing variable reads 0).
    static int GetwhiteboardSavemode();
    static void SaveMode(int remember, int mode);
    // German captions are the form's own; English ones are set here, since Qt's catalogue of
    // the globe program is German only.
    void SetLanguage(ELanguage language) override;

    QPushButton *pushButtonDesktop = nullptr;
    QPushButton *pushButtonWhiteboard = nullptr;
    QCheckBox *checkBoxSaveSettings = nullptr;
    QLabel *WindowTitle = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();
};
