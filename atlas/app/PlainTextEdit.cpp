/*
 * Puts a signal and a placeholder check ahead of the base class's own mouse and focus handling,
 * which still runs in both cases.
 */
#include "PlainTextEdit.h"

#include "TextPlaceholder.h"

PlainTextEdit::PlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

PlainTextEdit::PlainTextEdit(const QString &text, QWidget *parent)
    : QPlainTextEdit(text, parent)
{
}

void PlainTextEdit::mousePressEvent(QMouseEvent *event)
{
    emit signalFocus(this, true);
    QPlainTextEdit::mousePressEvent(event);
}

void PlainTextEdit::focusInEvent(QFocusEvent *event)
{
    // Text other than the placeholder survives focus.
    if (TextPlaceholder::qualifies(this, QStringLiteral("plainTextEdit"))
        && TextPlaceholder::isPlaceholder(toPlainText()))
        clear();
    QPlainTextEdit::focusInEvent(event);
}
