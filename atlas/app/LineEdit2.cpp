/*
 * Builds a QLineEdit whose context menu is switched off at construction.
 */
#include "LineEdit2.h"

LineEdit2::LineEdit2(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}
