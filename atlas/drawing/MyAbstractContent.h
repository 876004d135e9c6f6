#pragma once

#include "AbstractContent.h"

// A drawing item the user moves with the mouse once it is selected: a press on an
// unselected item goes on to the scene (the drawing controller selects), a drag of more
// than 5 pixels is reported once at the release, and selection changes ask the tools
// panel to show or hide the item's settings.
class MyAbstractContent : public AbstractContent
{
    Q_OBJECT

public:
    explicit MyAbstractContent(QGraphicsScene *scene = nullptr, bool fadeIn = false, bool rotateOnly = false,
                               QGraphicsItem *parent = nullptr);

    QPointF pressScenePos;
    bool moved = false;
    // The next selection change asks for no settings (set by the path tools).
    bool skipConfigRequest = false;
    // Hovering the selected, movable item shows the size-all cursor.
    bool hoverCursor = true;

signals:
    void signalRequestConfig(const QString &name, bool set);
    void signalItemMoved(const QString &name);

protected:
    void selectionChanged(bool selected) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    bool showsMoveCursor() const;
};
