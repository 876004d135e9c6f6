/*
 * Lets the stock tool button paint itself first, then lays a stripe over it whose width follows
 * the current scale.
 */
#include "MenuButton.h"

#include "ApplicationServices.h"
#include "SCol.h"

#include <QPainter>

MenuButton::MenuButton(QWidget *parent) : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("font: %1pt \"Verdana\";").arg(12));
}

void MenuButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    const double s = ApplicationServices::currentScale();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // hideLine has no effect on a checked button. At scale 1.5 the two widths are 12 and 1.
    if (isChecked())
        painter.fillRect(QRectF(0, 0, int(8 * s), height()), SCol::c(200));
    else if (!hideLine)
        painter.fillRect(QRectF(0, 0, int(s), height()), SCol::c(190));
}
