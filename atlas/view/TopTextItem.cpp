#include "TopTextItem.h"

#include "SCol.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
constexpr unsigned kDefaultBackground = 250;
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
    painter->drawRect(QRectF(text.x() - 10, text.y() - 2, text.width() + 20, text.height() + 4));

    // A title is selectable for the drawing tools but never shows a selection frame.
    QStyleOptionGraphicsItem unselected(*option);
    unselected.state &= ~QStyle::State_Selected;
    QGraphicsSimpleTextItem::paint(painter, &unselected, widget);
}

void TopTextItem::slotSceneRectChanged(const QRectF &rect)
{
    if (!m_wideScreen)
        return;
    const QRectF own = boundingRect();
    setX(rect.x() + rect.width() / 2 - (own.x() + own.width() / 2));
}

void TopTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit signalMousePressed();
}
