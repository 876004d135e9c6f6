/*
 * Resizes the scene from the origin; an unchanged size is first set at (-1, -1), because
 * setSceneRect emits sceneRectChanged only for a different rectangle.
 */
#include "ItemScene.h"

#include <QSize>

#include <cmath>

namespace {

// The tolerance is relative, so zero equals only zero.
bool nearlyEqual(qreal a, qreal b)
{
    return std::abs(a - b) * 1000000000000.0 <= qMin(std::abs(a), std::abs(b));
}

} // namespace

ItemScene::ItemScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void ItemScene::slotResizeView(QSize size)
{
    const QRectF now = sceneRect();
    if (nearlyEqual(now.width(), size.width()) && nearlyEqual(now.height(), size.height()))
        setSceneRect(-1, -1, size.width(), size.height());
    setSceneRect(0, 0, size.width(), size.height());
}
