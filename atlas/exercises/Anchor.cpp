#include "Anchor.h"

#include "AnchorArrow.h"

Anchor::Anchor(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
    , ItemData(this)
{
}

Anchor::~Anchor() = default;

void Anchor::setArrow(std::unique_ptr<AnchorArrow> arrow)
{
    m_arrow = std::move(arrow);
}
