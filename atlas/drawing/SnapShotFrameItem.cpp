#include "SnapShotFrameItem.h"

#include "ApplicationServices.h"
#include "ClickItem2.h"

#include <QPainter>

namespace {
qreal scale()
{
    return ApplicationServices::currentScale();
}
} // namespace

SnapShotFrameItem::SnapShotFrameItem(const QSizeF &size, PaintItemManager *manager, QGraphicsItem *parent,
                                     QGraphicsScene *)
    : QGraphicsObject(parent)
    , m_rect(QPointF(0, 0), size)
    , m_manager(manager)
    , m_close(new ClickItem2(CloseId, this))
    , m_confirm(new ClickItem2(ConfirmId, this))
{
    for (ClickItem2 *button : { m_close, m_confirm })
        connect(button, &ClickItem2::signalClicked, this, &SnapShotFrameItem::signalClicked);
    placeButtons();
    retranslateUi();
}

QRectF SnapShotFrameItem::boundingRect() const
{
    const qreal s = scale();
    return m_rect.adjusted(-3 * s, -4 * s, 3 * s, 4 * s);
}

ClickItem2 *SnapShotFrameItem::button(int id) const
{
    return id == CloseId ? m_close : id == ConfirmId ? m_confirm : nullptr;
}

void SnapShotFrameItem::retranslateUi()
{
    m_close->setToolTip(tr("Schliessen"));
    m_confirm->setToolTip(tr("Auswahlrahmen setzen"));
}

void SnapShotFrameItem::setPixmaps(QPixmap *label, QPixmap *confirm, QPixmap *close, QList<QPixmap> *corners)
{
    m_label = label;
    m_corners = corners;
    m_close->pixmap = close ? *close : QPixmap();
    m_confirm->pixmap = confirm ? *confirm : QPixmap();
    placeButtons();
    update();
}

void SnapShotFrameItem::placeButtons()
{
    const qreal s = scale();
    const qreal y = m_rect.bottom() + 8 * s;
    m_close->setPos(m_rect.left(), y);
    m_confirm->setPos(m_rect.left() + m_close->pixmap.width() + 5 * s, y);
    m_close->setZValue(zValue() + 0.1);
    m_confirm->setZValue(zValue() + 0.1);
}

void SnapShotFrameItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal s = scale();
    const qreal x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    painter->save();
    painter->setPen(QPen(Qt::white, s));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setBrush(QColor(32, 150, 196));
    painter->drawRect(QRectF(x, y - 4 * s, w, 3 * s));
    painter->drawRect(QRectF(x - 3 * s, y, 3 * s, h));
    painter->drawRect(QRectF(x, y + h + s, w, 3 * s));
    painter->drawRect(QRectF(x + w, y, 3 * s, h));
    if (m_corners && m_corners->size() == 4) {
        // Top-left, top-right, bottom-left, bottom-right, each inside its corner.
        const QList<QPixmap> &c = *m_corners;
        painter->drawPixmap(m_rect.topLeft(), c.at(0));
        painter->drawPixmap(QPointF(x + w - c.at(1).width(), y), c.at(1));
        painter->drawPixmap(QPointF(x, y + h - c.at(2).height()), c.at(2));
        painter->drawPixmap(QPointF(x + w - c.at(3).width(), y + h - c.at(3).height()), c.at(3));
    }
    painter->restore();
}
