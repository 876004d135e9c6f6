#include "Anchor.h"

#include "MoveZoomScene.h"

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

void Anchor::mapMoved(MoveZoomScene &scene)
{
    if (!droppedNodeText().isEmpty())
        return;
    scene.posItem(this);
    if (AnchorArrow *arrow = getArrow()) {
        if (arrow->graphicsItem())
            arrow->graphicsItem()->setPos(pos() - arrow->offset());
    }
}

void Anchor::mapZoomed(MoveZoomScene &scene, float zoom)
{
    (void)zoom;
    mapMoved(scene);
}
