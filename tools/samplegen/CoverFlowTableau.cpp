/*
 * Paints the atlas in one pass and saves it as PNG. image clears the picture to transparent, draws
 * the strip and then calls drawArrow for both directions in both states. The cell rectangles come
 * from the class, so places are decided there and looks here.
 */
#include "CoverFlowTableau.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// A rounded button with a chevron pointing left or right; the pressed one is lighter
// with a bright edge.
void drawArrow(QPainter &painter, const QRect &cell, bool pointsLeft, bool pressed)
{
    // Half of the 1.5 pixel pen lies outside the box, so the inset keeps the border within its
    // cell.
    const QRectF box = QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(pressed ? QColor(255, 255, 255, 230) : QColor(255, 255, 255, 120), 1.5));
    painter.setBrush(pressed ? QColor(110, 150, 200, 235) : QColor(40, 48, 60, 200));
    painter.drawRoundedRect(box, 6, 6);

    const double midY = box.center().y();
    // `near` is the x of the tip, `far` that of the open ends. In the left cell, 26 pixels wide,
    // the box runs from 1.5 to 24.5, so they are 7.25 and 18.75.
    const double near = pointsLeft ? box.left() + box.width() * 0.25 : box.right() - box.width() * 0.25;
    const double far = pointsLeft ? box.right() - box.width() * 0.25 : box.left() + box.width() * 0.25;
    const QPolygonF chevron({QPointF(far, midY - 14), QPointF(near, midY), QPointF(far, midY + 14)});
    painter.setPen(QPen(QColor(255, 255, 255, pressed ? 255 : 220), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(chevron);
}

} // namespace

QImage CoverFlowTableau::image()
{
    QImage atlas(size(), QImage::Format_RGBA8888);
    atlas.fill(Qt::transparent);
    QPainter painter(&atlas);
    painter.setRenderHint(QPainter::Antialiasing);

    // The strip: a dark glass band, lighter at its top edge.
    const QRectF strip = QRectF(stripCell()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient glass(strip.topLeft(), strip.bottomLeft());
    glass.setColorAt(0.0, QColor(255, 255, 255, 110));
    // The strip is 114 pixels high, so the bright edge fades within about 9 pixels.
    glass.setColorAt(0.08, QColor(70, 80, 95, 150));
    glass.setColorAt(1.0, QColor(20, 24, 30, 170));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    painter.setBrush(glass);
    painter.drawRoundedRect(strip, 18, 18);

    drawArrow(painter, leftArrowCell(), true, false);
    drawArrow(painter, leftArrowPressedCell(), true, true);
    drawArrow(painter, rightArrowCell(), false, false);
    drawArrow(painter, rightArrowPressedCell(), false, true);
    painter.end();
    return atlas;
}

bool CoverFlowTableau::write(const QString &path, QString *error)
{
    if (!image().save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
