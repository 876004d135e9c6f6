#pragma once

#include <QPlainTextEdit>

// The text field of the text tool: it empties itself on focus when it still shows the
// placeholder of a new text item, and reports every mouse press.
class PlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PlainTextEdit(QWidget *parent = nullptr);
    PlainTextEdit(const QString &text, QWidget *parent = nullptr);

signals:
    // (this edit, true) on every mouse press, before the press is handled.
    void signalFocus(QWidget *widget, bool focus);
    // For the owners of the edit, which emit it themselves.
    void signalItemTextChange(QString oldText, QString newText, bool undoable);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
