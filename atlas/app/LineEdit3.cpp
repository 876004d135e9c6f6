/*
 * Filters focus events by their reason and passes just those from mouse or Tab on to QLineEdit.
 */
#include "LineEdit3.h"

#include <QFocusEvent>

LineEdit3::LineEdit3(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void LineEdit3::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::TabFocusReason) {
        clearFocus();
        return;
    }
    QLineEdit::focusInEvent(event);
}
