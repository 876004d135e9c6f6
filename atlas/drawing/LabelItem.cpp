/*
 * Shows a picture stretched into the item's content rectangle, with a caption that is rendered
 * once into its own pixmap and then only copied when painting. Whatever replaces the picture
 * (constructor, setPixmap, fromXml) goes on to fitToPixmap, which resets the rectangle to the
 * picture's size. The caption takes its own way: setText renders it through getPixmapFrom and
 * applyEffect, and drawContent puts it over the picture. The `editable` flag decides how a press
 * is handled, as a drawing item's or as a button's.
 */
#include "LabelItem.h"

#include "StyleServices.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>

LabelItem::LabelItem(const QString &, const QPixmap &pixmap, QGraphicsScene *scene, bool fadeIn)
    : MyAbstractContent(scene, false, false, nullptr)
    , m_pixmap(pixmap)
{
    fitToPixmap();
    if (fadeIn) {
        // The label owns its fade: a label taken away before the fade ends takes it along.
        auto *fade = new QPropertyAnimation(this, "opacity", this);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(500);
        fade->setEasingCurve(QEasingCurve::OutQuad);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Centres the rectangle on the item's origin: a 64 x 32 picture gives (-32, -16, 64, 32). An
// earlier scaling of the rectangle is lost.
void LabelItem::fitToPixmap()
{
    const float w = float(m_pixmap.width());
    const float h = float(m_pixmap.height());
    resizeContents(QRectF(-0.5f * w, -0.5f * h, w, h), false, false);
}

void LabelItem::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    fitToPixmap();
    update();
}

void LabelItem::setText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
    // Rendered at the scale in force now; a later change of the scale shows in the caption only
    // after the next setText.
    m_caption = getPixmapFrom(text, QColor(233, 233, 233, 255));
    update();
}

QPixmap LabelItem::getPixmapFrom(const QString &text, const QColor &colour) const
{
    const double s = StyleServices::currentScale();
    const QPen pen(Qt::black, 1);
    const QFont font(QStringLiteral("Verdana"), 14);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(), Qt::TextSingleLine, text);
    // Rounds to the nearest whole pixel. With bounds of 80.4 x 17.6 and a scale of 1.5 the text
    // counts as 80 x 18 and the box becomes 110 x 33.
    const int width = int(std::floor(bounds.width() + 0.5));
    const int height = int(std::floor(bounds.height() + 0.5));
    const QSize box(int(width + 20 * s), int(height + 10 * s));
    return applyEffect(QString(), text, font, box, pen, QBrush(colour, Qt::SolidPattern));
}

QPixmap LabelItem::applyEffect(const QString &, const QString &text, const QFont &font, const QSize &size,
                               const QPen &pen, const QBrush &brush)
{
    const double s = StyleServices::currentScale();
    QFont fitted = font;
    // Takes off one point per pass until the text fits both ways. A font that has come down to 9
    // pt is used even if it is still too large, which keeps the loop finite; a font sized in
    // pixels reports -1 points and leaves at the first pass.
    for (;;) {
        const QFontMetrics metrics(fitted);
        const bool tooLarge = metrics.horizontalAdvance(text) > size.width() || metrics.height() > size.height();
        if (!tooLarge || fitted.pointSize() < 10)
            break;
        fitted.setPointSize(fitted.pointSize() - 1);
    }
    QPixmap pixmap(size);
    QColor fill = brush.color();
    // The box gets this fixed alpha in place of the brush's own, so the map shows through a
    // little. The text is drawn with the pen, not with the brush.
    fill.setAlpha(200);
    pixmap.fill(fill);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(fitted);
    painter.setPen(pen);
    painter.setBrush(brush);
    // The margins only shift the starting corner; the default option aligns the text to the left
    // and top of this rectangle.
    painter.drawText(QRectF(10 * s, 5 * s, size.width(), size.height()), text, QTextOption());
    painter.end();
    return pixmap;
}

void LabelItem::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    // Rounds the edges, not the width, so the picture ends on the pixel nearest to its true edge:
    // x 10.4 with width 20.3 runs from 10 to 31, while a rounded width would stop at 30.
    const auto snap = [](qreal v) { return int(std::floor(v + 0.5)); };
    const int left = snap(rect.x());
    const int top = snap(rect.y());
    const int right = snap(rect.x() + rect.width());
    const int bottom = snap(rect.y() + rect.height());
    painter->drawPixmap(QRect(left, top, right - left, bottom - top), m_pixmap);
    if (m_caption.isNull())
        return;
    // The caption starts at the item's origin and keeps its own size when the picture is scaled.
    // With buttons below it moves up by its height and a gap: 30 high at scale 1 gives -38.
    int y = 0;
    if (buttonsBelow)
        y = int(-m_caption.height() - 8 * StyleServices::currentScale());
    painter->drawPixmap(QPoint(0, y), m_caption);
}

void LabelItem::toXml(QDomElement parent, const TSizes *sizes)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("object"));
    parent.appendChild(element);
    // Without the "image" element fromXml leaves the item's present picture alone. A null picture
    // still writes the element, but empty, and that loads as a null picture.
    if (writesImage) {
        QDomElement image = document.createElement(QStringLiteral("image"));
        element.appendChild(image);
        if (!m_pixmap.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            m_pixmap.save(&buffer, "PNG");
            image.appendChild(document.createCDATASection(QString::fromLatin1(png.toBase64())));
        }
    }
    AbstractContent::toXml(element, sizes);
    // The common part names the element after the base; the document reads it by kind.
    element.setTagName(QStringLiteral("object"));
}

bool LabelItem::fromXml(QDomElement element, const TSizes *sizes)
{
    const QDomElement image = element.firstChildElement(QStringLiteral("image"));
    if (!image.isNull()) {
        QPixmap picture;
        picture.loadFromData(QByteArray::fromBase64(image.text().toLatin1()), "PNG");
        m_pixmap = picture;
        // Comes before the common part is read, so that anything the common part sets about the
        // geometry is not overwritten by the picture's size.
        fitToPixmap();
    }
    AbstractContent::fromXml(element, sizes);
    return true;
}

void LabelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (editable)
        MyAbstractContent::mousePressEvent(event);
    else
        QGraphicsItem::mousePressEvent(event);
    // Accepting makes the label the mouse grabber, which brings it the matching release; the
    // default handler ignores a press on an item that is neither selectable nor movable.
    if (event->button() == Qt::LeftButton && !editable) {
        event->accept();
        emit mousePressed();
    }
}

void LabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Sent for editable labels too, and before the base class handles the release, so a slot runs
    // while the move is not yet reported.
    if (event->button() == Qt::LeftButton)
        emit mouseReleased();
    MyAbstractContent::mouseReleaseEvent(event);
}

void LabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    MyAbstractContent::mouseDoubleClickEvent(event);
}
