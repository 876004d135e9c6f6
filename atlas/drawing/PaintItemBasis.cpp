#include "PaintItemBasis.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace {

// Kinds of drawings that the drawings switch shows and hides: path items with their
// children, labels and flags, simple texts and notes with their parts.
bool isDrawingKind(int type)
{
    const int n = type - QGraphicsItem::UserType;
    return n == 8 || n == 16 || n == 19 || n == 30;
}

} // namespace

PaintItemBasis::PaintItemBasis(QObject *parent) : PaintItem(parent)
{
}

PaintItemBasis::~PaintItemBasis()
{
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (!item->scene())
            delete item;
    }
}

void PaintItemBasis::setScene(QGraphicsScene *scene)
{
    if (scene == m_scene)
        return;
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (m_scene)
            m_scene->removeItem(item);
        if (scene)
            scene->addItem(item);
    }
    m_scene = scene;
}

void PaintItemBasis::addPaintItem(QGraphicsItem *item)
{
    if (!item || m_items.contains(item))
        return;
    m_items.append(item);
    if (m_scene && item->scene() != m_scene)
        m_scene->addItem(item);
    const bool text = isTextItem(item);
    if (isSwitched(item, text))
        item->setVisible(isItemsVisible(text));
    emit signalAddItemForSkin(text, true);
}

void PaintItemBasis::deletePaintItem(QGraphicsItem *item)
{
    if (!m_items.removeOne(item))
        return;
    const bool text = isTextItem(item);
    if (item->scene())
        item->scene()->removeItem(item);
    delete item;
    emit signalDeleteItemForSkin(text, true);
}

bool PaintItemBasis::hasPaintItem() const
{
    for (const QGraphicsItem *item : m_items) {
        if (!isTextItem(item))
            return true;
    }
    return false;
}

bool PaintItemBasis::hasTextItem() const
{
    for (const QGraphicsItem *item : m_items) {
        if (isTextItem(item))
            return true;
    }
    return false;
}

void PaintItemBasis::setItemsVisible(bool visible, bool textItems)
{
    if (m_items.isEmpty())
        return;
    (textItems ? m_textVisible : m_paintVisible) = visible;
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (isSwitched(item, textItems))
            item->setVisible(visible);
    }
}

bool PaintItemBasis::isTextItem(const QGraphicsItem *item)
{
    return item && item->type() == TextItemType;
}

bool PaintItemBasis::isSwitched(const QGraphicsItem *item, bool textItems) const
{
    return textItems ? isTextItem(item) : isDrawingKind(item->type());
}

void PaintItemBasis::setPaintMode(int mode)
{
    if (mode < 0)
        return;
    emit signalChangePaintMode(mode);
    PaintItem::setPaintMode(mode, false);
}
