#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsLineItem>

class ClickItem2;

// The bar of the scale bar: a line from (0, 0) to (length, 0), painted half black, half
// white with a black frame on a plain panel that also lies under the labels. Its bounding
// rectangle covers the panel, so that moving or shortening the bar leaves no traces.
class MassstabItem : public QGraphicsLineItem
{
public:
    enum { Type = GraphicsItemType::MassstabItem };

    explicit MassstabItem(QGraphicsItem *parent = nullptr);
    ~MassstabItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

    void setInfoItem(ClickItem2 *item) { m_infoItem = item; }
    ClickItem2 *infoItem() const { return m_infoItem; }
    // Shows or hides the information button (a snapshot of the view leaves it out);
    // nothing while there is no button.
    void setPaintInfo(bool on);
    bool paintInfo() const { return m_paintInfo; }

    // The panel behind bar and labels, in item coordinates.
    QRectF panelRect() const;

private:
    ClickItem2 *m_infoItem = nullptr;
    bool m_paintInfo = true;
};
