#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsObject>
#include <QPixmap>

// A plain picture button: it reports its id on every left-button release that reaches it.
// Owners assign `pixmap` directly; that needs no repaint of its own.
class ClickItem2 : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::ClickItem2 };

    explicit ClickItem2(int id, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPixmap pixmap;
    int id;

signals:
    void signalClicked(int id);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
