#pragma once

#include <QBrush>
#include <QColor>
#include <QPixmap>

class QWidget;

// Gives a widget a background from a pixmap, a brush or a colour, for all colour groups.
class CustomizeWidget
{
public:
    static void setPixmap(QWidget *widget, const QPixmap &pixmap);
    static void setPixmap(QWidget *widget, const QBrush &brush);
    static void setPixmap(QWidget *widget, const QColor &colour);
};
