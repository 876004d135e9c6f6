#pragma once

#include "VLStandardUI.h"

#include <QDialog>
#include <QSizeF>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Asks for the width and height of a picture that is about to be inserted, keeping its
// aspect ratio unless the user unticks it.
class ResizeImageDialog : public QDialog, public VLStandardUI
{
    Q_OBJECT

public:
    // Prefilled with the given size; the fields take 0 to 4000 pixels. The kept ratio is
    // that of the given size.
    ResizeImageDialog(QWidget *parent, double width, double height);

    // Runs the dialog modally over `parent`: the entered size when it is confirmed, the
    // given size when it is cancelled, both cut to whole numbers.
    static QSizeF getNewSize(QWidget *parent, double width, double height);

    void initUi() override;
    void retranslateUi();

public slots:
    // A size of 0 cannot be confirmed; with the ratio kept the other field follows once.
    void widthChanged(double width);
    void heightChanged(double height);

private:
    void updateOk();

    double m_ratio;
    bool m_widthGuard = false;
    bool m_heightGuard = false;
    QLabel *m_widthLabel;
    QLabel *m_heightLabel;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QCheckBox *m_keepRatio;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
