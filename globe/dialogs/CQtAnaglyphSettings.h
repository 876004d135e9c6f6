#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSlider;

// The choices of an anaglyph stereo view: off or a colour pair, swapped half-images, eye
// distance. The program builds it with its dialogs but never shows it or reads it.
class CQtAnaglyphSettings : public QWidget
{
    Q_OBJECT

public:
    explicit CQtAnaglyphSettings(QWidget *parent);

    // Group ids 0, 1, 3, 4, 2 in form order; the slider at 50 of 0 to 100.
    void Init();

    QLabel *label_2 = nullptr;
    QRadioButton *anaglyphAus_rb = nullptr;
    QRadioButton *rotCyan_rb = nullptr;
    QRadioButton *gruenMagenta_rb = nullptr;
    QRadioButton *rotBlau_rb = nullptr;
    QRadioButton *rotGruen_rb = nullptr;
    QCheckBox *rechtsLinks_tauschen_bt = nullptr;
    QSlider *augenAbstand_sld = nullptr;
    QLabel *label = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QWidget *mParent = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
};
