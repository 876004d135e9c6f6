#pragma once

#include <QGraphicsRectItem>
#include <QObject>

// The navigator's view rectangle: the part of the map that the map view shows, drawn
// over the preview picture. The user drags it to move the map; everything around it in
// the navigator panel is dimmed.
class LocatorItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit LocatorItem(const QRectF &rect, QGraphicsItem *parent = nullptr);

    // Whether the rectangle marks the active map view (red) or the other one (white).
    // Not QGraphicsItem's own activation, which concerns focus.
    bool isActiveRect() const { return m_active; }
    void setActiveRect(bool active) { m_active = active; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // The rectangle was dragged with the left button; `oldPos` is where it stood before.
    void signalItemMoved(QPointF oldPos);
    void signalItemReleased();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The size of the area to dim: the navigator panel around the navigator, else the
    // navigator's own window.
    QSize dimmedAreaSize() const;

    bool m_active = false;
};
