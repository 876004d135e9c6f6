/*
 * Hooks two QLineEdit events, doing its own step first and then passing the event on.
 */
#include "LineEdit.h"

#include "TextPlaceholder.h"

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

LineEdit::LineEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    emit signalFocus(this, true);
    QLineEdit::mousePressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    // Both checks must hold, so other text survives a change of focus.
    if (TextPlaceholder::qualifies(this, QStringLiteral("lineEdit")) && TextPlaceholder::isPlaceholder(text()))
        clear();
    QLineEdit::focusInEvent(event);
}
