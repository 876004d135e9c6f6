#include "AnchorPointW.h"

#include "MoveZoomScene.h"

#include <QGraphicsLineItem>

AnchorPointW::AnchorPointW(QGraphicsItem *parent)
    : QGraphicsEllipseItem(-4, -4, 8, 8, parent)
    , ItemData(this)
{
}

void AnchorPointW::addArrow(QGraphicsLineItem *arrow)
{
    if (arrow && !m_arrows.contains(arrow))
        m_arrows.append(arrow);
}

void AnchorPointW::updateAnchor()
{
    for (QGraphicsLineItem *arrow : qAsConst(m_arrows)) {
        QLineF line = arrow->line();
        line.setP2(arrow->mapFromScene(scenePos()));
        arrow->setLine(line);
    }
}

void AnchorPointW::mapMoved(MoveZoomScene &scene)
{
    scene.posItem(this);
    updateAnchor();
}

void AnchorPointW::mapZoomed(MoveZoomScene &scene, float zoom)
{
    (void)zoom;
    scene.posItem(this);
}
