/*
 * Matches a tool button's icon size to its picture, so that a large picture is not shrunk to the
 * default icon size.
 */
#include "Iconbutton.h"

Iconbutton::Iconbutton(QWidget *parent) : QToolButton(parent)
{
}

void Iconbutton::setPixmap(const QPixmap &pixmap)
{
    setIconSize(pixmap.size());
    setIcon(QIcon(pixmap));
}
