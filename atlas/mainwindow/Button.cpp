/*
 * Without a main picture both size and painting fall back to QToolButton, so `checkedPixmap` alone
 * changes nothing.
 */
#include "Button.h"

#include <QPainter>

Button::Button(QWidget *parent)
    : QToolButton(parent)
{
}

QSize Button::sizeHint() const
{
    if (pixmap.isNull())
        return QToolButton::sizeHint();
    return pixmap.size();
}

void Button::paintEvent(QPaintEvent *event)
{
    if (pixmap.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    const bool highlighted = isChecked() || isDown();
    const QPixmap &picture = (highlighted && !checkedPixmap.isNull()) ? checkedPixmap : pixmap;
    QPainter painter(this);
    // A picture larger than the button gets negative offsets and is cropped around its centre.
    painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
}
