#pragma once

#include <QDialog>
#include <QSizeF>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Asks for the width and height of a picture that is about to be inserted.
class ResizeImageDialog : public QDialog
{
    Q_OBJECT

public:
    // Prefilled with the given size; the fields take 0 to 4000 pixels.
    ResizeImageDialog(QWidget *parent, double width, double height);

    // Runs the dialog modally over `parent`: the entered size when it is confirmed, the
    // given size when it is cancelled, both cut to whole numbers.
    static QSizeF getNewSize(QWidget *parent, double width, double height);

    void retranslateUi();

public slots:
    // A size of 0 cannot be confirmed.
    void widthChanged(double width);
    void heightChanged(double height);

private:
    void updateOk();

    QLabel *m_widthLabel;
    QLabel *m_heightLabel;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
