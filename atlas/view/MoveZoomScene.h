#pragma once

#include "ViewScene2.h"

#include <QGesture>

class QGraphicsItem;
class QTimer;

// The map scene that carries the user's items over the map. While the map pans and zooms
// it keeps the items locked to the map on their map positions, resizes drawn items so
// that they keep their size on the map and lets note arrows and exercise leader lines
// follow. Rebuilding drawn outlines is costly, so it waits for the end of a gesture, or
// for 700 ms after the last wheel step.
class MoveZoomScene : public ViewScene2
{
    Q_OBJECT
public:
    static constexpr int kItemTimerInterval = 700;

    MoveZoomScene(const QString &name, QWidget *parent);
    ~MoveZoomScene() override;

    // Lets every item follow the map after a pan (moveItems), a zoom (scaleItems) or both;
    // each kind of item knows how (ItemData::mapMoved, mapZoomed).
    void setItemsPosition();
    void moveItems();
    void scaleItems();
    // Places an item locked to the map where its map position now is on screen.
    void posItem(QGraphicsItem *item);
    // Sizes one item for the zoom, and lets one item follow a pan.
    void resizeItem(float zoom, QGraphicsItem *item);
    void checkAnchorItem(QGraphicsItem *item);

    // Id 0 is the item timer; other ids do nothing.
    void stopMZTimer(int id);
    void startMZTimer(int id);
    bool activeMZTimer(int id) const;
    QTimer *itemTimer() const { return m_itemTimer; }

    // A zoom driven from outside the scene (the zoom panel). The map scene's own steps
    // stay callable beside them.
    using ViewScene2::move;
    using ViewScene2::pressed;
    void pressed();
    void move(float zoom);
    void released();

    void pinchTriggered(QPinchGesture *gesture);
    void panTriggered(QPanGesture *) {}
    void swipeTriggered(QSwipeGesture *) {}
    // A derived scene answers true when it used the pinch itself; the map then stays.
    virtual bool pinchTriggeredForItem(QPinchGesture *) { return false; }

signals:
    void signalSceneMoved();

public slots:
    void slotSceneRectChanged(const QRectF &rect);
    void slotItemTransformed();
    void slotGesture(Qt::GestureType type, QGesture *gesture);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    QTimer *m_itemTimer;
};
