#pragma once

#include "GraphicsItemTypes.h"

#include <QColor>
#include <QGraphicsObject>
#include <QMap>

class ClickItem;

// A row of ClickItem buttons keyed by id, laid out left to right in ascending id order
// with 5 pixels between them, with an optional filled background.
class ClickItemGroup : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::ClickItemGroup };

    explicit ClickItemGroup(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A new button right of the one with the highest id; the caller gives it its pictures.
    ClickItem *addItem(int id, int flag);
    ClickItem *item(int id) const { return m_items.value(id, nullptr); }
    bool isItemVisible(int id) const;
    void setItemVisible(int id, bool visible);
    void setDrawBackground(bool on, const QColor &color);

signals:
    void signalClicked(int id);

private:
    static constexpr int kSpacing = 5;

    QMap<int, ClickItem *> m_items;
    bool m_drawBackground = false;
    QColor m_backgroundColor = Qt::white;
};
