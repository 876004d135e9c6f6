#pragma once

#include <QToolButton>

// A tool button of the standard look with a stripe on its left edge: a wide one in colour
// 200 while it is checked, a thin line in colour 190 otherwise. The panels use it for their
// page and tab buttons.
class MenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuButton(QWidget *parent = nullptr);

    // Leaves out the thin line of an unchecked button.
    bool hideLine = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};
