/*
 * Keeps a row of buttons in a map sorted by id and passes their click signals on as its own. The
 * buttons are child items that paint themselves, so the group paints only the background.
 * Positions are computed when a button is added and again when visibility is set; a picture that
 * arrives later does not move its neighbours.
 */
#include "ClickItemGroup.h"

#include "ClickItem.h"

#include <QPainter>

ClickItemGroup::ClickItemGroup(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

ClickItem *ClickItemGroup::addItem(int id, int flag)
{
    QMap<QString, int> map;
    map.insert(QString::number(id), id);
    auto *button = new ClickItem(map, this, flag);
    connect(button, &ClickItem::signalClicked, this, &ClickItemGroup::signalClicked);
    if (!m_items.isEmpty()) {
        // The last map entry has the highest id. After a 24 pixel wide button at 0 the new one
        // goes to 29; a button still without pictures counts as 5 wide, so set them first.
        const ClickItem *last = m_items.last();
        button->setPos(last->pos().x() + last->boundingRect().width() + kSpacing, 0);
    }
    prepareGeometryChange();
    m_items.insert(id, button);
    return button;
}

bool ClickItemGroup::isItemVisible(int id) const
{
    const ClickItem *button = item(id);
    // An unknown id counts as visible.
    return !button || button->isVisible();
}

void ClickItemGroup::setItemVisible(int id, bool visible)
{
    prepareGeometryChange();
    if (ClickItem *button = item(id))
        button->setVisible(visible);
    qreal x = 0;
    for (ClickItem *button : qAsConst(m_items)) {
        if (!button->isVisible())
            continue;
        button->setPos(x, 0);
        x = button->pos().x() + button->boundingRect().width() + kSpacing;
    }
}

void ClickItemGroup::setDrawBackground(bool on, const QColor &color)
{
    m_drawBackground = on;
    m_backgroundColor = color;
    update();
}

QRectF ClickItemGroup::boundingRect() const
{
    if (m_items.isEmpty())
        return QRectF();
    int width = 0;
    int visible = 0;
    for (const ClickItem *button : m_items) {
        if (!button->isVisible())
            continue;
        width = int(width + button->boundingRect().width());
        ++visible;
    }
    // Every button hidden: nothing to cover.
    if (visible == 0)
        return QRectF();
    // Gaps lie only between visible buttons: two of 24 pixels give 48 + 5 = 53. The height is that
    // of the lowest id's button, even if hidden.
    return QRectF(0, 0, width + kSpacing * (visible - 1), m_items.first()->boundingRect().height());
}

void ClickItemGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_drawBackground)
        return;
    const QRectF b = boundingRect();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    painter->drawRect(QRectF(b.x() - 5, b.y() - 5, b.width() + 10, b.height() + 10));
}
