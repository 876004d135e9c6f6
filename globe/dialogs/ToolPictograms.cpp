/*
 * Draws the tool buttons' icons with QPainter instead of loading pictures. Each public function
 * takes a transparent Canvas, builds a path in logical pixels and hands it to Stroke, which gives
 * the icons their common look. Modes without a picture yield a null QIcon.
 */
#include "ToolPictograms.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

const QColor kInk(Qt::white);
const QColor kRim(0, 40, 80);

// A transparent picture of `size` logical pixels at the screen's pixel ratio.
QPixmap Canvas(const QSize &size)
{
    // At ratio 2 a 26 by 16 picture gets 52 by 32 real pixels, while the drawing code keeps using
    // 26 by 16 coordinates.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Strokes `path` `width` wide in white over a dark rim; a closed path is filled half-white.
void Stroke(QPainter &p, const QPainterPath &path, qreal width, bool filled = false)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The rim pen is 2 wider than the white one, so 1 pixel of dark shows on each side. The order
    // matters: rim, then fill, then white line on top.
    p.setPen(QPen(kRim, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    if (filled)
        p.fillPath(path, QColor(255, 255, 255, 150));
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// An arc around the centre with an arrow head at its end, turning left or right.
QPainterPath TurnArrow(const QRectF &box, bool left)
{
    QPainterPath arc;
    // Qt counts angles counterclockwise from three o'clock. The left arrow runs from 300 to 550
    // degrees, that is 190, and ends at the left side; the right one runs from 240 to -10 and is
    // its mirror image.
    const qreal start = left ? 300.0 : 240.0;
    const qreal sweep = left ? 250.0 : -250.0;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    const QPointF tip = arc.currentPosition();
    // The head points along the arc's direction at its end.
    const qreal end = (start + sweep) * M_PI / 180.0;
    // The derivative of the arc's position, with the sine negated because y grows downwards. At
    // 190 degrees it is about (0.17, 0.98), so the left arrow's head points down.
    const QPointF along = left ? QPointF(-std::sin(end), -std::cos(end)) : QPointF(std::sin(end), std::cos(end));
    const QPointF across(-along.y(), along.x());
    arc.moveTo(tip - along * 4.0 + across * 4.0);
    arc.lineTo(tip);
    arc.lineTo(tip - along * 4.0 - across * 4.0);
    return arc;
}

} // namespace

namespace ToolPictograms {

QIcon StrokeWidth(float width)
{
    QPixmap pixmap = Canvas(kStrokeSize);
    QPainter p(&pixmap);
    QPainterPath line;
    const qreal y = kStrokeSize.height() / 2.0;
    line.moveTo(5, y);
    line.lineTo(kStrokeSize.width() - 5, y);
    // Width 1 draws 1 pixel and width 3 draws 5, which makes neighbouring widths easier to tell
    // apart. The rim's round cap has a radius of width + 0.5, so the 5 pixel inset holds it up to
    // width 4.5.
    Stroke(p, line, 2.0 * width - 1.0);
    return QIcon(pixmap);
}

QIcon DrawMode(EToolMode mode)
{
    QPixmap pixmap = Canvas(kDrawModeSize);
    QPainter p(&pixmap);
    QPainterPath path;
    switch (mode) {
    case TOOLMODE_FREIHAND:
        path.moveTo(4, 16);
        path.cubicTo(9, 2, 14, 22, 19, 10);
        path.cubicTo(21, 5, 24, 6, 26, 9);
        Stroke(p, path, 2.0);
        break;
    case TOOLMODE_LINIE:
        path.moveTo(5, 19);
        path.lineTo(25, 5);
        Stroke(p, path, 2.0);
        break;
    case TOOLMODE_POLY: {
        const QPointF corners[] = {{4, 18}, {11, 6}, {18, 16}, {26, 5}};
        path.moveTo(corners[0]);
        for (const QPointF &c : corners)
            path.lineTo(c);
        Stroke(p, path, 2.0);
        // The corner dots come after the line so that they lie on top of it.
        for (const QPointF &c : corners) {
            QPainterPath dot;
            dot.addEllipse(c, 1.5, 1.5);
            Stroke(p, dot, 1.0, true);
        }
        break;
    }
    case TOOLMODE_FREIHAND_FUELL:
        path.moveTo(6, 12);
        path.cubicTo(4, 3, 15, 5, 18, 4);
        path.cubicTo(27, 2, 27, 14, 22, 18);
        path.cubicTo(17, 22, 8, 21, 6, 12);
        path.closeSubpath();
        Stroke(p, path, 1.5, true);
        break;
    case TOOLMODE_POLY_FUELL:
        path.moveTo(5, 18);
        path.lineTo(9, 5);
        path.lineTo(20, 4);
        path.lineTo(26, 13);
        path.lineTo(17, 20);
        path.closeSubpath();
        Stroke(p, path, 1.5, true);
        break;
    default:
        return QIcon();
    }
    return QIcon(pixmap);
}

QIcon Modify(EModifyMode mode)
{
    QPixmap pixmap = Canvas(kModifySize);
    QPainter p(&pixmap);
    // The margin of 4 leaves a 14 by 14 box and keeps the 4 pixel wide rim pen inside the picture.
    const QRectF box(4, 4, kModifySize.width() - 8, kModifySize.height() - 8);
    QPainterPath path;
    switch (mode) {
    case EMODIFY_ROTATE_LEFT:
    case EMODIFY_ROTATE_RIGHT:
        path = TurnArrow(box, mode == EMODIFY_ROTATE_LEFT);
        break;
    // Enlarge draws only the upright here and falls through for the level bar, giving a plus;
    // shrink has the bar alone, a minus.
    case EMODIFY_ENLARGE:
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.center().x(), box.bottom());
        Q_FALLTHROUGH();
    case EMODIFY_SHRINK:
        path.moveTo(box.left(), box.center().y());
        path.lineTo(box.right(), box.center().y());
        break;
    default:
        return QIcon();
    }
    Stroke(p, path, 2.0);
    return QIcon(pixmap);
}

} // namespace ToolPictograms
