/*
 * Draws a single line of text centred in a filled box and saves and reloads it as XML. The box
 * size comes from the text: setText measures it in the current font and resizes the content, while
 * drawContent just fills the rectangle it is handed. Loading goes through setText too, so the font
 * has to be in place before the text.
 */
#include "GraphicsSimpleTextItem.h"

#include "SCol.h"
#include "StyleServices.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QPainter>

GraphicsSimpleTextItem::GraphicsSimpleTextItem(QGraphicsItem *parent, QGraphicsScene *scene)
    : AbstractContent(scene, false, false, parent)
{
}

void GraphicsSimpleTextItem::setText(const QString &text)
{
    m_text = text;
    const double s = StyleServices::currentScale();
    const QRectF bounds = QFontMetricsF(m_font).boundingRect(text);
    const float width = float(bounds.width() + 8 * s);
    const float height = float(bounds.height() + 4 * s);
    // The rectangle is centred on the item's origin. At scale 1.5 a text measuring 60 by 14 gets a
    // box of 72 by 20 starting at (-36, -10).
    resizeContents(QRectF(-width / 2, -height / 2, width, height), false, false);
    update();
}

void GraphicsSimpleTextItem::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setPen(SCol::c(100));
    painter->setBrush(highlight ? QBrush(Qt::red) : QBrush(SCol::c(150)));
    painter->drawRect(rect);
    // The frame is already drawn, so this changes the text colour only; on a highlighted box the
    // text keeps the frame's colour.
    if (!highlight)
        painter->setPen(SCol::c(120));
    painter->setFont(m_font);
    painter->drawText(rect, Qt::AlignCenter, m_text);
}

void GraphicsSimpleTextItem::toXml(QDomElement parent, const TSizes *sizes)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("simpletext"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("type"), Type);
    QDomElement mark = document.createElement(QStringLiteral("highlight"));
    mark.setAttribute(QStringLiteral("id"), highlight ? 1 : 0);
    element.appendChild(mark);
    QDomElement font = document.createElement(QStringLiteral("default-font"));
    font.setAttribute(QStringLiteral("font-family"), m_font.family());
    font.setAttribute(QStringLiteral("font-size"), m_font.pointSize());
    element.appendChild(font);
    QDomElement text = document.createElement(QStringLiteral("html-text"));
    text.appendChild(document.createTextNode(m_text));
    element.appendChild(text);
    pixmapMargin = 1.0;
    AbstractContent::toXml(element, sizes);
    // The common part names the element after the base; the path reads its labels by kind.
    element.setTagName(QStringLiteral("simpletext"));
}

bool GraphicsSimpleTextItem::fromXml(QDomElement element, const TSizes *sizes)
{
    const QDomElement mark = element.firstChildElement(QStringLiteral("highlight"));
    // Without the element the flag stays as it was; a value that is not a number reads as 0, so
    // not highlighted.
    if (!mark.isNull())
        highlight = mark.attribute(QStringLiteral("id")).toInt(nullptr, 10) != 0;
    const QDomElement font = element.firstChildElement(QStringLiteral("default-font"));
    if (!font.isNull()) {
        // The size is written but not read: labels come back at 12 points.
        m_font = QFont(font.attribute(QStringLiteral("font-family")), 12);
    }
    // Has to follow the font, since setText measures with m_font and the box would otherwise fit
    // the previous one.
    setText(element.firstChildElement(QStringLiteral("html-text")).text());
    return AbstractContent::fromXml(element, sizes);
}
