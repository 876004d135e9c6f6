/*
 * Draws a small framed window around a map symbol, which can be folded down to its title bar. The
 * symbol is a child item whose transform holds the zoom: the bounding rectangle is computed from
 * it, and frame, title and fold button are laid out from that rectangle. Whatever changes the
 * transform or the folded state must therefore announce the geometry change first.
 */
#include "MesswerkzeugItem2.h"

#include "ApplicationServices.h"
#include "SCol.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

double displayScale()
{
    return ApplicationServices::currentScale();
}

constexpr double kTitleBarHeight = 25;
constexpr double kFrame = 4;

} // namespace

MesswerkzeugItem2::MesswerkzeugItem2(const QPixmap &symbol, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_symbol(symbol)
    , m_symbolItem(new QGraphicsPixmapItem(symbol, this))
{
    const double s = displayScale();
    m_symbolItem->setTransformationMode(Qt::SmoothTransformation);
    // Leaves 2 s of frame on the left and, above, 2 s of frame plus the title bar of 25 s.
    m_symbolItem->setPos(2 * s, 27 * s);
}

MesswerkzeugItem2::~MesswerkzeugItem2() = default;

void MesswerkzeugItem2::setMyTransform(float zoom)
{
    const QTransform scaled = QTransform::fromScale(zoom, zoom);
    if (scaled == m_symbolItem->transform())
        return;
    // The window's size follows the symbol's.
    prepareGeometryChange();
    m_symbolItem->setTransform(scaled);
}

void MesswerkzeugItem2::setFoldPictures(const QPixmap &close, const QPixmap &open)
{
    m_foldClosePicture = close;
    m_foldOpenPicture = open;
    update();
}

bool MesswerkzeugItem2::isFolded() const
{
    return m_folded;
}

void MesswerkzeugItem2::setFolded(bool folded)
{
    if (folded == isFolded())
        return;
    // Announced first, so that the scene repaints the area the taller window covered.
    prepareGeometryChange();
    m_folded = folded;
    m_symbolItem->setVisible(!folded);
}

QRectF MesswerkzeugItem2::boundingRect() const
{
    const double s = displayScale();
    // A hidden symbol still gives the width, so folding changes only the height. A symbol of 100
    // by 60 at zoom 1.5 and s = 1 makes a window of 154 by 119, folded 154 by 29.
    const QRectF symbol = m_symbolItem->transform().mapRect(m_symbolItem->boundingRect());
    const double height = isFolded() ? kTitleBarHeight * s + kFrame * s
                                     : symbol.height() + kTitleBarHeight * s + kFrame * s;
    return QRectF(0, 0, symbol.width() + kFrame * s, height);
}

QRectF MesswerkzeugItem2::foldButtonRect() const
{
    const double s = displayScale();
    const double width = boundingRect().width();
    // The closing picture sets the size in both states. Without pictures the rectangle is empty
    // and contains no point, so a press does not fold the window.
    const QSizeF picture = m_foldClosePicture.size();
    return QRectF(width - picture.width() - 5 * s - 4 * s, 5 * s + 4 * s, picture.width(), picture.height());
}

QFont MesswerkzeugItem2::titleFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(kTitlePointSize);
    return font;
}

QString MesswerkzeugItem2::shownTitle() const
{
    const double s = displayScale();
    const QString title = QCoreApplication::translate("QObject", "Symbol-Messwerkzeug");
    // The 30 s taken off are the 12 s indent of the text and 18 s on the side of the fold button.
    return QFontMetricsF(titleFont()).elidedText(title, Qt::ElideRight, boundingRect().width() - 30 * s);
}

void MesswerkzeugItem2::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double s = displayScale();
    const QRectF box = boundingRect();
    const double w = box.width();
    const double h = box.height();
    painter->save();
    painter->setPen(Qt::NoPen);

    // Two nested frames, each s wide, follow the current height, so the same code serves the
    // folded window. The title bar starts at 2 s and leaves the upper edges uncovered.
    for (const QRectF &edge : { QRectF(0, 0, s, h), QRectF(w - s, 0, s, h), QRectF(0, 0, w, s), QRectF(0, h - s, w, s) })
        painter->fillRect(edge, Qt::black);
    for (const QRectF &edge : { QRectF(s, s, s, h - 2 * s), QRectF(w - 2 * s, s, s, h - 2 * s),
                                QRectF(s, s, w - 2 * s, s), QRectF(s, h - 2 * s, w - 2 * s, s) })
        painter->fillRect(edge, Qt::white);

    QLinearGradient gradient(QPointF(0, 0), QPointF(w - 4 * s, kTitleBarHeight * s));
    gradient.setColorAt(0, SCol::c(140));
    gradient.setColorAt(1, SCol::c(141));
    painter->fillRect(QRectF(2 * s, 2 * s, w - 4 * s, kTitleBarHeight * s), gradient);

    painter->setFont(titleFont());
    painter->setPen(Qt::white);
    painter->drawText(QPointF(int(12 * s), int(17 * s)), shownTitle());

    const QPixmap &fold = isFolded() ? m_foldOpenPicture : m_foldClosePicture;
    if (!fold.isNull())
        painter->drawPixmap(int(w - fold.width() - 5 * s - 4 * s), int(5 * s + 4 * s), fold);
    painter->restore();
}

void MesswerkzeugItem2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (foldButtonRect().contains(mapFromScene(event->scenePos())))
        setFolded(!isFolded());
    // A press anywhere, the button included, also starts dragging the window.
    QGraphicsObject::mousePressEvent(event);
}
