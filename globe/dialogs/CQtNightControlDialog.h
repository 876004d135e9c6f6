#pragma once

#include "CQtStandardDialog.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// The small window of the night globe: the season slider (the sun's declination), rotation,
// two preset views, the time-zone map, the towns and the end of night mode. It forwards each
// action to the main widget, which owns the night globe; it keeps no state beyond its controls.
class CQtNightControlDialog : public CQtStandardDialog
{
    Q_OBJECT

public:
    explicit CQtNightControlDialog(QWidget *parent);

    // Frameless tool window, the controls wired to the main widget, "Ansicht 1" selected and
    // the towns shown.
    void Init();
    // Languages 0 and 1 take the interface texts; any other keeps the German captions.
    void SetLanguage(ELanguage language) override;
    // Off while the time-zone map covers the towns.
    void EnableOrteButton(bool enable);
    static void InitStyleSheets() {}

    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QSlider *horizontalSliderTime = nullptr;
    QCheckBox *checkBoxRotation = nullptr;
    QRadioButton *radioButtonAnsicht1 = nullptr;
    QRadioButton *radioButtonAnsicht2 = nullptr;
    QCheckBox *checkBoxZeitzonen = nullptr;
    QCheckBox *checkBoxShowTowns = nullptr;
    QPushButton *pushButtonBeenden = nullptr;

signals:
    // 0 the first preset view, 1 the second.
    void SignalChangeNightView(int view);
    void SignalEndNightMode();

public slots:
    void SlotChangeNightView1() { emit SignalChangeNightView(0); }
    void SlotChangeNightView2() { emit SignalChangeNightView(1); }
    // Rotation stops, night mode ends and the window goes.
    void SlotClose();

protected:
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();
    // Captions with an interface text of their own, by object name.
    struct SCaption {
        QWidget *widget;
        const char *german;
        int text;
    };
    std::vector<SCaption> mCaptions;
};
