#include "SnapShotItem.h"

#include "ApplicationServices.h"
#include "SCol.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

SnapShotItem::SnapShotItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setObjectName(QStringLiteral("snapshotitem"));
    setFlags(ItemIsMovable | ItemIsSelectable);
}

int SnapShotItem::frameWidth()
{
    return int(2 * ApplicationServices::currentScale());
}

int SnapShotItem::headerHeight()
{
    return int(25 * ApplicationServices::currentScale());
}

void SnapShotItem::setImage(const QImage &image)
{
    prepareGeometryChange();
    m_image = image;
    update();
}

QSizeF SnapShotItem::imageSize() const
{
    return QSizeF(m_image.width() / m_retinaScale, m_image.height() / m_retinaScale);
}

QRectF SnapShotItem::rect() const
{
    const QSizeF size = imageSize();
    return QRectF(0, 0, int(size.width() + 2 * frameWidth()), int(size.height() + 2 * frameWidth() + headerHeight()));
}

QRectF SnapShotItem::imageRect() const
{
    const QRectF whole = rect();
    const int f = frameWidth();
    return QRectF(f, f + headerHeight(), whole.width() - 2 * f, whole.height() - 2 * f - headerHeight());
}

void SnapShotItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal s = ApplicationServices::currentScale();
    const QRectF whole = rect();
    const int f = frameWidth();
    const int hh = headerHeight();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(whole, Qt::black);
    painter->fillRect(QRectF(s, s, whole.width() - 2 * s, whole.height() - 2 * s), Qt::white);
    QLinearGradient header(QPointF(0, 0), QPointF(whole.width() - 2 * f, hh));
    header.setColorAt(0, SCol::c(140));
    header.setColorAt(1, SCol::c(141));
    painter->fillRect(QRectF(f, f, whole.width() - 2 * f, hh), header);
    const QRectF area = imageRect();
    painter->fillRect(area, Qt::black);
    painter->drawImage(QRect(QPoint(qRound(area.left()), qRound(area.top())),
                             QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1)),
                       m_image);
    painter->restore();
}
