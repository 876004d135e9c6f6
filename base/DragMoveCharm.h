#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>

// The drag state of one widget moved by DragMoveCharm.
struct DragMoveData
{
    bool moving = false;
    QPoint lastGlobalPos;
};

// Lets the user move a widget, in practice a frameless window, by dragging it with the
// left mouse button. Presses and releases pass on to the widget; moves during a drag
// are consumed.
class DragMoveCharm : public QObject
{
    Q_OBJECT

public:
    explicit DragMoveCharm(QObject *parent = nullptr);
    ~DragMoveCharm() override;

    // A second activation of the same widget changes nothing.
    void activateOn(QWidget *widget);
    void deactivateFrom(QWidget *widget);
    bool isActiveOn(QWidget *widget) const { return m_dragMoveData.contains(widget); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private slots:
    void slotWidgetDestroyed(QObject *widget);

private:
    QHash<QWidget *, DragMoveData *> m_dragMoveData;
};
