/*
 * Tells a click from a long press by the time between press and release. The press notes the first
 * selected item if it is a path or symbol, lets the base class work, then restores the selection
 * and stamps the time; the release compares the clock with that stamp. The noted pointer can
 * outlive its item, so it is followed only after isStillSelected has found it in the current
 * selection.
 */
#include "PaintSkinScene.h"

#include "GraphicsItemTypes.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>

namespace {

qint64 monotonicMilliseconds()
{
    // One timer serves all scenes and starts at the first call; only differences between readings
    // matter.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

bool isPathOrSymbol(const QGraphicsItem *item)
{
    return item->type() == GraphicsItemType::GraphicsPathItem || item->type() == GraphicsItemType::LabelItem;
}

} // namespace

PaintSkinScene::PaintSkinScene(const QString &name, QWidget *parent)
    : MoveZoomScene(name, parent)
    , m_clock(monotonicMilliseconds)
{
    m_clickTime = m_clock();
}

void PaintSkinScene::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    // A stamp from the old clock can't be compared with readings of the new one, so it is taken
    // again.
    m_clickTime = m_clock();
}

bool PaintSkinScene::isStillSelected(const QGraphicsItem *item) const
{
    // Compared by address only: the item may have been deleted since the press.
    return item && selectedItems().contains(const_cast<QGraphicsItem *>(item));
}

QGraphicsItem *PaintSkinScene::pressedItem() const
{
    return isStillSelected(m_pressedItem) ? m_pressedItem : nullptr;
}

void PaintSkinScene::keyPressEvent(QKeyEvent *event)
{
    MoveZoomScene::keyPressEvent(event);
}

void PaintSkinScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressedItem = nullptr;
    const QList<QGraphicsItem *> selected = selectedItems();
    if (!selected.isEmpty() && isPathOrSymbol(selected.first()) && selected.first()->isSelected())
        m_pressedItem = selected.first();
    MoveZoomScene::mousePressEvent(event);
    if (event->isAccepted())
        return;
    // The standard scene handling clears the selection on a press that no item took; the
    // click timing and the drawing tools decide about it here instead.
    if (!selected.isEmpty()) {
        // Handling the press may have removed items, so only those still in the scene are touched.
        const QList<QGraphicsItem *> present = items();
        for (QGraphicsItem *item : selected) {
            if (present.contains(item))
                item->setSelected(true);
        }
    }
    if (m_pressedItem)
        m_clickTime = m_clock();
}

void PaintSkinScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    MoveZoomScene::mouseMoveEvent(event);
}

void PaintSkinScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    MoveZoomScene::mouseReleaseEvent(event);
    if (event->isAccepted() || !isStillSelected(m_pressedItem))
        return;
    // Pressed at 1000, a release at 1399 deselects and one at 1400 keeps the selection.
    if (m_clock() - m_clickTime <= ClickLimit)
        m_pressedItem->setSelected(false);
}

void PaintSkinScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseDoubleClickEvent(event);
}

void PaintSkinScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    MoveZoomScene::wheelEvent(event);
}
