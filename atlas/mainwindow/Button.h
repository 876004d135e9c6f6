#pragma once

#include <QPixmap>
#include <QToolButton>

// The program's own tool button, painted as a picture centred in the button. Forms and
// panels set its look after construction by writing the public members directly.
class Button : public QToolButton
{
public:
    explicit Button(QWidget *parent = nullptr);

    // The main picture; once set, the button is a picture button.
    QPixmap pixmap;
    // Shown instead of `pixmap` while the button is checked or held down.
    QPixmap checkedPixmap;

    // A picture button is as large as its picture.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
