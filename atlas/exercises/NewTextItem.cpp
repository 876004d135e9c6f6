/*
 * Shows a single text centred on the item's origin, and can also draw a text with an effect into a
 * given box. Each setter stores its value and has the content rectangle measured again, and
 * drawContent() centres the text in the rectangle it receives. The effect drawing works from its
 * arguments, not from the item's own text, font or pen. It first shrinks the font to the box, then
 * draws any shadow, and the text last.
 */
#include "NewTextItem.h"

#include "StyleServices.h"

#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

NewTextItem::NewTextItem(const QString &text, QGraphicsItem *parent, QGraphicsScene *scene)
    : AbstractContent(scene, false, false, parent)
    , m_font(QStringLiteral("Verdana"), 47)
    , m_text(text)
    , m_pen(Qt::white)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    setFlag(ItemClipsChildrenToShape, true);
    // Comes last, since it measures the font and text set above.
    UpdateContent();
}

void NewTextItem::SetText(const QString &text)
{
    m_text = text;
    UpdateContent();
}

void NewTextItem::SetFont(const QFont &font)
{
    m_font = font;
    UpdateContent();
}

void NewTextItem::SetPen(const QPen &pen)
{
    m_pen = pen;
    UpdateContent();
}

void NewTextItem::UpdateContent()
{
    const QFontMetrics metrics(m_font);
    const qreal w = metrics.horizontalAdvance(m_text);
    const qreal h = metrics.height();
    // The rectangle lies evenly around the origin, so the item's position is the centre of the
    // text. A text of 200 by 60 gives (-100, -30, 200, 60).
    resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
}

void NewTextItem::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    painter->setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    painter->setPen(m_pen);
    painter->setFont(m_font);
    painter->drawText(rect, Qt::AlignCenter, m_text);
    painter->setRenderHint(QPainter::TextAntialiasing, false);
}

int NewTextItem::fittingPointSize(const QString &text, QFont font, const QSize &box)
{
    for (;;) {
        const QFontMetrics metrics(font);
        const bool fits = metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
        // Below 10 points the size is returned even if the text does not fit, so shrinking stops
        // at 9. The font needs a size in points: one set in pixels reports -1 and ends the loop at
        // once.
        if (fits || font.pointSize() < 10)
            return font.pointSize();
        font.setPointSize(font.pointSize() - 1);
    }
}

void NewTextItem::applyEffect(QPainter *painter, const QString &effect, const QString &text, const QFont &font,
                              const QSize &box, const QPen &pen, const QBrush &brush)
{
    const double s = StyleServices::currentScale();
    QFont fitted = font;
    fitted.setPointSize(fittingPointSize(text, font, box));
    painter->setFont(fitted);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    const QFontMetrics metrics(fitted);
    // A box of 200 and a text of 120 give 40. A text still too wide gives a negative start and
    // sticks out on both sides alike.
    const int cx = int((box.width() - metrics.horizontalAdvance(text)) / 2.0);
    // Lifted by the descent, so that letters reaching below the line end at the box's lower edge.
    const qreal baseline = box.height() - metrics.descent();
    const QPen outline(Qt::black, double(0.3f) * s);
    // Draws with the pen set at that moment and puts the caller's brush back for the text itself.
    // It has to run before the text, which would otherwise be covered.
    const auto shadow = [&](const QPointF &at, const QColor &colour) {
        QPainterPath path;
        path.addText(at, fitted, text);
        painter->setBrush(colour);
        painter->drawPath(path);
        painter->setBrush(brush);
    };

    QPointF origin(cx, baseline);
    // An unknown effect name matches no branch and draws the text once with the caller's pen and
    // brush.
    if (effect == QLatin1String("Plain")) {
        painter->setPen(Qt::NoPen);
    } else if (effect == QLatin1String("Outline")) {
        painter->setPen(outline);
    } else if (effect == QLatin1String("Shadow")) {
        shadow(QPointF(cx + 3 * s, baseline + 3 * s), QColor(128, 128, 128));
    } else if (effect == QLatin1String("Outline_Shadow")) {
        painter->setPen(outline);
        shadow(QPointF(cx + s, baseline - 2 * s), Qt::black);
        // The text rises by 3 and its shadow by 2, so at scale 1 the shadow lies one unit right of
        // and below the text.
        origin = QPointF(cx, baseline - 3 * s);
    }
    // As a path, the letters are filled by the brush and their contours stroked by the pen, which
    // the outline effects rely on.
    QPainterPath path;
    path.addText(origin, fitted, text);
    painter->drawPath(path);
}

void NewTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    emit mousePressed();
}
