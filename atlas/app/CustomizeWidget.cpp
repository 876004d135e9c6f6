/*
 * Replaces the palette brush of the widget's current background role; the pixmap and colour
 * overloads wrap their argument in a brush and end there.
 */
#include "CustomizeWidget.h"

#include <QPalette>
#include <QWidget>

void CustomizeWidget::setPixmap(QWidget *widget, const QPixmap &pixmap)
{
    setPixmap(widget, QBrush(pixmap));
}

void CustomizeWidget::setPixmap(QWidget *widget, const QBrush &brush)
{
    QPalette palette = widget->palette();
    palette.setBrush(widget->backgroundRole(), brush);
    widget->setPalette(palette);
}

void CustomizeWidget::setPixmap(QWidget *widget, const QColor &colour)
{
    setPixmap(widget, QBrush(colour));
}
