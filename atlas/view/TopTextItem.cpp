#include "TopTextItem.h"

#include "SCol.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {
constexpr unsigned kDefaultBackground = 250;
// How far the painted box reaches left and right of the text.
constexpr qreal kBoxSide = 10;
}

TopTextItem::TopTextItem(QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsSimpleTextItem(parent)
    , m_bkgColor(SCol::c(kDefaultBackground))
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    // The first family is the title face of the product's designs; DejaVu Sans stands in
    // where it is not installed. The size stays unscaled, like every overlay font.
    QFont font(QStringLiteral("Lucida Sans Unicode"));
    font.setFamilies({ QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans") });
    font.setPointSize(15);
    setFont(font);
}

QRectF TopTextItem::boundingRect() const
{
    return QGraphicsSimpleTextItem::boundingRect();
}

void TopTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRectF text = boundingRect();
    painter->setBrush(QBrush(m_bkgColor, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRectF(text.x() - kBoxSide, text.y() - 2, text.width() + 2 * kBoxSide, text.height() + 4));

    // A title is selectable for the drawing tools but never shows a selection frame.
    QStyleOptionGraphicsItem unselected(*option);
    unselected.state &= ~QStyle::State_Selected;
    QGraphicsSimpleTextItem::paint(painter, &unselected, widget);
}

void TopTextItem::setFreeSpan(qreal left, qreal right)
{
    m_freeLeft = left;
    m_freeRight = right;
}

void TopTextItem::clearFreeSpan()
{
    setFreeSpan(-std::numeric_limits<qreal>::max(), std::numeric_limits<qreal>::max());
}

void TopTextItem::centreIn(const QRectF &rect)
{
    const QRectF own = boundingRect();
    qreal x = rect.x() + rect.width() / 2 - (own.x() + own.width() / 2);
    const qreal box = x + own.x() - kBoxSide;
    const qreal boxWidth = own.width() + 2 * kBoxSide;
    if (box < m_freeLeft || box + boxWidth > m_freeRight) {
        const qreal freeLeft = std::max(rect.x(), m_freeLeft);
        const qreal freeRight = std::min(rect.x() + rect.width(), m_freeRight);
        x = freeLeft + std::max<qreal>(0, (freeRight - freeLeft - boxWidth) / 2) + kBoxSide - own.x();
    }
    setX(x);
}

void TopTextItem::slotSceneRectChanged(const QRectF &rect)
{
    if (m_wideScreen)
        centreIn(rect);
}

void TopTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit signalMousePressed();
}
