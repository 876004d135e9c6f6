#pragma once

#include <QLineEdit>

// The title line of a note: presses and moves pass on to the note, so that it is dragged
// by its title; it never keeps a visible selection and reports double clicks.
class HeaderLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit HeaderLineEdit(QWidget *parent = nullptr);

signals:
    void signalDoubleClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
