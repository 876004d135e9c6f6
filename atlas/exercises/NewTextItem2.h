#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsSimpleTextItem>
#include <QObject>

// A plain text line of the place-finding game (question, place name, praise, distance)
// whose opacity property animations can fade.
class NewTextItem2 : public QObject, public QGraphicsSimpleTextItem
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    enum { Type = GraphicsItemType::NewTextItem2 };

    NewTextItem2(const QString &text, QGraphicsItem *parent = nullptr, QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }
    void SetText(const QString &text) { setText(text); }
    // Only the point size is taken; family and style stay.
    void SetFont(const QFont &font);
    // The text stays in the simple text item's black.
    void SetPen(const QPen &) {}
    double opacity() const { return QGraphicsSimpleTextItem::opacity(); }
    void setOpacity(double opacity) { QGraphicsSimpleTextItem::setOpacity(opacity); }

signals:
    void mousePressed();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
