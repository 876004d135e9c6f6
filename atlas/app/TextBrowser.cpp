/*
 * Passes mouse events on to QTextBrowser, signalling double clicks and link hovering before the
 * base class handles them.
 */
#include "TextBrowser.h"

#include <QMouseEvent>

TextBrowser::TextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
}

void TextBrowser::mousePressEvent(QMouseEvent *event)
{
    QTextBrowser::mousePressEvent(event);
}

void TextBrowser::mouseReleaseEvent(QMouseEvent *event)
{
    QTextBrowser::mouseReleaseEvent(event);
}

void TextBrowser::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit signalEdit(EditCommand);
    QTextBrowser::mouseDoubleClickEvent(event);
}

void TextBrowser::mouseMoveEvent(QMouseEvent *event)
{
    // anchorAt gives an empty string away from links, so plain text reports false.
    emit signalHoverMoveLink(!anchorAt(event->pos()).isEmpty());
    QTextBrowser::mouseMoveEvent(event);
}
