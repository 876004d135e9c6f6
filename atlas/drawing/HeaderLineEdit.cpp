/*
 * Ignores mouse presses and moves so that they reach the parent widget, and drops the selection
 * after each event handled here.
 */
#include "HeaderLineEdit.h"

#include <QMouseEvent>

HeaderLineEdit::HeaderLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void HeaderLineEdit::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    deselect();
}

void HeaderLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
    deselect();
}

void HeaderLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit signalDoubleClick();
    // The base class selects the word under the cursor, so deselect has to come after it.
    QLineEdit::mouseDoubleClickEvent(event);
    deselect();
}

void HeaderLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    deselect();
}
