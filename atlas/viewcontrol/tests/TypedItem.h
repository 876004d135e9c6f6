#pragma once

#include <QBrush>
#include <QPen>
#include <QGraphicsRectItem>

// A flat item that reports one of the scene item types pictures leave out.
class TypedItem : public QGraphicsRectItem
{
public:
    TypedItem(int type, const QRectF &rect)
        : QGraphicsRectItem(rect)
        , m_type(type)
    {
        setBrush(Qt::magenta);
        setPen(Qt::NoPen);
    }
    int type() const override { return m_type; }

private:
    int m_type;
};
