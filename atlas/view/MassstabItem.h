#pragma once

#include "ClickItem2.h"

#include <QGraphicsLineItem>
#include <QPointer>

// The bar of a map view's scale bar. Screenshots keep the bar but leave out its
// information button, which they switch off through setPaintInfo while they render.
class MassstabItem : public QGraphicsLineItem
{
public:
    enum { Type = QGraphicsItem::UserType + 23 };

    using QGraphicsLineItem::QGraphicsLineItem;

    int type() const override { return Type; }

    // The information button beside the bar (not owned).
    void setInfoItem(ClickItem2 *button) { m_infoItem = button; }
    ClickItem2 *infoItem() const { return m_infoItem; }
    // Shows or hides the information button and remembers it; nothing without a button.
    void setPaintInfo(bool on)
    {
        if (!m_infoItem)
            return;
        m_infoItem->setVisible(on);
        m_paintInfo = on;
    }
    bool isPaintInfo() const { return m_paintInfo; }

private:
    QPointer<ClickItem2> m_infoItem;
    bool m_paintInfo = true;
};
