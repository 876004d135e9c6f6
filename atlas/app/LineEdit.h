#pragma once

#include <QLineEdit>

// A line edit that empties itself on focus when it still shows the placeholder of a new
// text item, and reports every mouse press.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Without a text the edit has no context menu.
    explicit LineEdit(QWidget *parent = nullptr);
    LineEdit(const QString &text, QWidget *parent = nullptr);

signals:
    // (this edit, true) on every mouse press, before the press is handled.
    void signalFocus(QWidget *widget, bool focus);
    // For the owners of the edit, which emit it themselves.
    void signalItemTextChange(QString oldText, QString newText, bool undoable);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
