/*
 * Holds a table of named pictures as drawing functions and renders one into a QImage when asked.
 * Each entry stores a pixel size and one of two kinds of drawing: a pictogram on a 32-unit grid,
 * painted through Pen, or a plain drawing in pixels. The table is filled on the first lookup and
 * only read afterwards. Shapes used by several pictures, such as arrow heads and globes, are free
 * functions over Pen. The order of calls within a drawing matters, since later shapes cover
 * earlier ones.
 */
#include "InterfaceImages.h"

#include "GeoDartPictures.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <cmath>
#include <functional>

namespace {

const QColor kInk(30, 47, 72);       // rims and dark marks
const QColor kFace(245, 248, 252);   // light faces
const QColor kAccent(230, 120, 30);  // the one warm mark of a picture
const QColor kBlue(52, 101, 164);    // frames and fills
const QColor kGreen(76, 153, 76);
const QColor kRed(200, 64, 64);

// Every square pictogram is drawn on a 32-unit grid, whatever its pixel size.
class Pen
{
public:
    // Holds only a reference, so the painter must outlive the Pen. The helpers below change the
    // painter's pen and brush and leave them so; code that draws through p directly sets what it
    // needs first.
    explicit Pen(QPainter &painter) : p(painter) {}

    // A light shape with a dark rim.
    void shape(const QPainterPath &path, const QColor &fill = kFace, qreal rim = 1.6)
    {
        // The rim is centred on the path, so at width 1.6 a shape reaches 0.8 units beyond its
        // rectangle. Pen widths scale with the painter, which makes that rim 3.2 pixels wide in a
        // 64-pixel icon.
        p.setPen(QPen(kInk, rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        p.drawPath(path);
    }
    // A light stroke with a dark halo.
    void stroke(const QPainterPath &path, qreal width = 2.4, const QColor &colour = kFace)
    {
        // Without this an open path would be filled with the brush left by the last shape, as if
        // its ends were joined.
        p.setBrush(Qt::NoBrush);
        // The halo is the same path drawn first and 2.4 units wider, which leaves 1.2 units of
        // dark on either side. A stroke of the default width thus takes up 4.8 units.
        p.setPen(QPen(kInk, width + 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void line(QPointF a, QPointF b, qreal width = 2.4, const QColor &colour = kFace)
    {
        QPainterPath path(a);
        path.lineTo(b);
        stroke(path, width, colour);
    }
    void rect(QRectF r, const QColor &fill = kFace, qreal radius = 2)
    {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        shape(path, fill);
    }
    void ellipse(QRectF r, const QColor &fill = kFace)
    {
        QPainterPath path;
        path.addEllipse(r);
        shape(path, fill);
    }
    void polygon(const QVector<QPointF> &points, const QColor &fill = kFace)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(points));
        path.closeSubpath();
        shape(path, fill);
    }
    // Letters with a dark rim, centred in the rectangle.
    void text(const QRectF &r, const QString &letters, qreal pixelSize, bool bold = true, bool italic = false,
              const QColor &fill = kFace)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        // The size counts in grid units and must be at least 1, because setPixelSize refuses zero
        // and less. The letters become a path that scales with the painter: 20 units make 40
        // pixels in a 64-pixel icon.
        font.setPixelSize(qMax(1, qRound(pixelSize)));
        font.setBold(bold);
        font.setItalic(italic);
        QPainterPath path;
        path.addText(0, 0, font, letters);
        // Centring uses the box of the drawn outline, not the font's line height, so a small sign
        // such as a plus lands in the middle of the rectangle too.
        const QRectF box = path.boundingRect();
        path.translate(r.center() - box.center());
        shape(path, fill, 1.2);
    }

    QPainter &p;
};

// Arrow head pointing right, centred on the origin, `size` units long.
QVector<QPointF> chevron(qreal size)
{
    return {QPointF(-size / 2, -size), QPointF(size / 2, 0), QPointF(-size / 2, size)};
}

// The angle turns clockwise, since y grows downwards: 0 points right, 90 down, 180 left, -90 up.
// Translate before rotate means that a point is turned first and shifted afterwards. With centre
// (16, 15), angle 90 and size 11 the tip lands on (16, 20.5) and the back corners on (27, 9.5) and
// (5, 9.5).
void arrowHead(Pen &pen, QPointF centre, qreal angle, qreal size)
{
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(angle);
    QVector<QPointF> points;
    for (const QPointF &point : chevron(size))
        points.append(turn.map(point));
    pen.polygon(points);
}

// An unfilled angle mark turned about the middle of the grid, with the same sense of rotation as
// arrowHead. At angle 0 it runs from (12, 7) over (21, 16) to (12, 25).
void openChevron(Pen &pen, qreal angle)
{
    QTransform turn;
    turn.translate(16, 16);
    turn.rotate(angle);
    QPainterPath path(turn.map(QPointF(-4, -9)));
    path.lineTo(turn.map(QPointF(5, 0)));
    path.lineTo(turn.map(QPointF(-4, 9)));
    pen.stroke(path, 3.2);
}

void window(Pen &pen, QRectF r)
{
    pen.rect(r, kFace, 1.5);
    pen.p.setPen(Qt::NoPen);
    pen.p.setBrush(kBlue);
    pen.p.drawRect(QRectF(r.left() + 0.8, r.top() + 0.8, r.width() - 1.6, 4.5));
}

// The shaft stops 5 units short of `to`, and the head, 5 long, is centred 2.5 units short, so its
// tip lies on `to`. From (16, 7) to (16, 22) the shaft ends at y 17 and the head spans 17 to 22.
// The points must lie more than 5 units apart: the length is a divisor, and a shorter line would
// send the shaft backwards.
void straightArrow(Pen &pen, QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const QLineF shaft(from, line.pointAt(1 - 5.0 / line.length()));
    pen.line(shaft.p1(), shaft.p2(), 2.6);
    // QLineF counts angles anticlockwise while the transform turns clockwise, hence the minus: a
    // line straight down has the angle 270, and -270 turns the head as 90 does.
    arrowHead(pen, line.pointAt(1 - 2.5 / line.length()), -line.angle(), 5);
}

// Qt measures arc angles anticlockwise from three o'clock. The clockwise arrow starts at 200, just
// below the left end, and sweeps -200 over the top to 0; the other starts at -20 and sweeps 200 to
// 180 on the left. The head sits on the arc's last point and follows the tangent there.
void curvedArrow(Pen &pen, bool clockwise)
{
    const qreal sign = clockwise ? 1 : -1;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(6, 7, 20, 20), clockwise ? 200 : -20);
    arc.arcTo(QRectF(6, 7, 20, 20), clockwise ? 200 : -20, -sign * 200);
    pen.stroke(arc, 2.6);
    arrowHead(pen, arc.pointAtPercent(1), -arc.angleAtPercent(1), 4.5);
}

void magnifier(Pen &pen)
{
    // The handle comes first because its upper end lies inside the lens, which then covers it. Its
    // colour equals the halo's, so it shows as one dark bar 6.4 units wide.
    pen.line(QPointF(19, 19), QPointF(28, 28), 4, kInk);
    pen.ellipse(QRectF(4, 4, 18, 18), QColor(220, 232, 246));
    pen.p.setPen(QPen(kFace, 1.6, Qt::SolidLine, Qt::RoundCap));
    pen.p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
}

void eye(Pen &pen, QRectF r)
{
    QPainterPath lid;
    lid.moveTo(r.left(), r.center().y());
    lid.quadTo(r.center().x(), r.top() - r.height() * 0.3, r.right(), r.center().y());
    lid.quadTo(r.center().x(), r.bottom() + r.height() * 0.3, r.left(), r.center().y());
    pen.shape(lid);
    const qreal iris = r.height() * 0.7;
    pen.ellipse(QRectF(r.center().x() - iris / 2, r.center().y() - iris / 2, iris, iris), kBlue);
    pen.p.setBrush(kInk);
    pen.p.setPen(Qt::NoPen);
    pen.p.drawEllipse(r.center(), iris / 5, iris / 5);
}

void globe(Pen &pen, QRectF r)
{
    pen.ellipse(r, QColor(90, 150, 210));
    pen.p.setBrush(kGreen);
    pen.p.setPen(Qt::NoPen);
    QPainterPath land;
    land.moveTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.2);
    land.cubicTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.15, r.left() + r.width() * 0.6,
                 r.top() + r.height() * 0.45, r.left() + r.width() * 0.42, r.top() + r.height() * 0.55);
    land.cubicTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.6, r.left() + r.width() * 0.15,
                 r.top() + r.height() * 0.4, r.left() + r.width() * 0.3, r.top() + r.height() * 0.2);
    pen.p.drawPath(land);
    pen.p.setPen(QPen(kFace, 0.9));
    pen.p.setBrush(Qt::NoBrush);
    pen.p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    pen.p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    // The rim is drawn a second time because the pale equator and meridian run up to the edge and
    // across the first one.
    pen.p.setPen(QPen(kInk, 1.6));
    pen.p.drawEllipse(r);
}

void textLines(Pen &pen, const QVector<QPair<qreal, qreal>> &lines)
{
    // Rows are 5.5 units apart, so four lines lie at 8, 13.5, 19 and 24.5.
    qreal y = 8;
    for (const auto &line : lines) {
        pen.line(QPointF(line.first, y), QPointF(line.second, y), 2.4);
        y += 5.5;
    }
}

// The pencil is modelled along the x axis with its tip at the origin, then turned and moved as a
// whole, so `tip` stays the writing point at any angle. At -45 degrees and tip (4, 28) the 24-unit
// body ends near (21, 11).
void pencil(Pen &pen, QPointF tip, qreal angle, const QColor &body)
{
    QTransform turn;
    turn.translate(tip.x(), tip.y());
    turn.rotate(angle);
    QPainterPath path;
    path.addPolygon(turn.map(QPolygonF({QPointF(0, 0), QPointF(6, -3), QPointF(24, -3), QPointF(24, 3), QPointF(6, 3)})));
    path.closeSubpath();
    pen.shape(path, body);
    QPainterPath point;
    point.addPolygon(turn.map(QPolygonF({QPointF(0, 0), QPointF(6, -3), QPointF(6, 3)})));
    point.closeSubpath();
    pen.shape(point, kFace);
}

// A padlock; the open one has its shackle lifted and swung to the left.
void padlock(Pen &pen, bool open)
{
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(4, 14);
        shackle.lineTo(4, 8);
        // A sweep of -180 from 180 runs over the top from left to right. The middle of its
        // rectangle lies at y 8, where the leg before it ends, so leg and arc join without a step.
        shackle.arcTo(QRectF(4, 2, 12, 12), 180, -180);
        shackle.lineTo(16, 14);
    } else {
        shackle.moveTo(10, 15);
        shackle.lineTo(10, 10);
        shackle.arcTo(QRectF(10, 4, 12, 12), 180, -180);
        shackle.lineTo(22, 15);
    }
    pen.stroke(shackle, 2.6, kFace);
    // Painted after the shackle to cover the leg ends. Closed, both legs run into the body; open,
    // the one at x 4 hangs free beside its left edge at 7.
    pen.rect(QRectF(7, 14, 18, 14), open ? kGreen : kAccent, 2.5);
    pen.ellipse(QRectF(14.2, 18.5, 3.6, 3.6), kInk);
}

void wastebasket(Pen &pen)
{
    pen.polygon({QPointF(8, 9), QPointF(24, 9), QPointF(22, 29), QPointF(10, 29)});
    pen.rect(QRectF(5, 6, 22, 3.5), kFace, 1);
    pen.rect(QRectF(13, 3, 6, 3), kFace, 1);
    for (qreal x : {12.5, 16.0, 19.5})
        pen.line(QPointF(x, 12.5), QPointF(x, 26), 1.2, kInk);
}

void cards(Pen &pen)
{
    pen.rect(QRectF(2, 10, 9, 14), QColor(200, 215, 235), 1);
    pen.rect(QRectF(21, 10, 9, 14), QColor(200, 215, 235), 1);
    pen.rect(QRectF(9, 5, 14, 22), kFace, 1);
    pen.p.setPen(Qt::NoPen);
    pen.p.setBrush(kBlue);
    pen.p.drawRect(QRectF(11, 8, 10, 8));
}

// Both pages use the same two spine points and mirror each other, so a change to one page's curve
// belongs in the other too.
void book(Pen &pen, QRectF r)
{
    const qreal mid = r.center().x();
    QPainterPath left;
    left.moveTo(mid, r.top() + 2);
    left.quadTo(r.left() + r.width() * 0.25, r.top() - 1, r.left(), r.top() + 1);
    left.lineTo(r.left(), r.bottom() - 1);
    left.quadTo(r.left() + r.width() * 0.25, r.bottom() - 3, mid, r.bottom());
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(mid, r.top() + 2);
    right.quadTo(r.right() - r.width() * 0.25, r.top() - 1, r.right(), r.top() + 1);
    right.lineTo(r.right(), r.bottom() - 1);
    right.quadTo(r.right() - r.width() * 0.25, r.bottom() - 3, mid, r.bottom());
    right.closeSubpath();
    pen.shape(left);
    pen.shape(right);
}

// The points are fractions of the rectangle, so one mark fits a check box and a small list row. In
// (3, 3, 26, 26) they are about (7.7, 16.5), (13.9, 22.8) and (24.8, 9.2). The width does not
// shrink with the rectangle.
void checkMark(Pen &pen, QRectF r, const QColor &colour, qreal width)
{
    QPainterPath tick(QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52));
    tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.76);
    tick.lineTo(r.left() + r.width() * 0.84, r.top() + r.height() * 0.24);
    pen.stroke(tick, width, colour);
}

void cross(Pen &pen, qreal inset, qreal width)
{
    pen.line(QPointF(inset, inset), QPointF(32 - inset, 32 - inset), width);
    pen.line(QPointF(32 - inset, inset), QPointF(inset, 32 - inset), width);
}

// `vertical` speaks of the dividing line, not of the order of the panes: true puts the panes side
// by side.
void splitFrame(Pen &pen, bool vertical)
{
    pen.rect(QRectF(4, 6, 24, 20), kFace, 1.5);
    pen.p.setPen(QPen(kInk, 1.6));
    if (vertical)
        pen.p.drawLine(QPointF(16, 6), QPointF(16, 26));
    else
        pen.p.drawLine(QPointF(4, 16), QPointF(28, 16));
}

// A knob with a point at its foot, on a grid stretched to its taller picture.
void sliderKnob(Pen &pen, const QColor &fill)
{
    // At 36 by 56 pixels the grid is scaled by 1.125 across and 1.75 down, so 20 by 26 units
    // become 22.5 by 45.5 pixels. Level edges come out thicker than upright ones.
    QPainterPath body(QPointF(6, 3));
    body.lineTo(26, 3);
    body.lineTo(26, 22);
    body.lineTo(16, 29);
    body.lineTo(6, 22);
    body.closeSubpath();
    pen.shape(body, fill, 1.4);
    pen.p.setPen(QPen(kInk, 1.2));
    pen.p.drawLine(QPointF(16, 7), QPointF(16, 20));
}

// Each measure is a share of the height; the width is never read, so the caller must choose one
// that holds the words. At a height of 60 the disc spans 6 to 54 and the text starts at 66. Both
// words share one path, so they are centred and outlined together.
void wordmark(QPainter &p, QSize size, const QString &first, const QString &second)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    QPainterPath mark;
    mark.addEllipse(QRectF(h * 0.1, h * 0.1, h * 0.8, h * 0.8));
    p.setPen(QPen(kInk, h * 0.04));
    p.setBrush(kBlue);
    p.drawPath(mark);
    p.setPen(QPen(kFace, h * 0.06));
    p.drawLine(QPointF(h * 0.5, h * 0.22), QPointF(h * 0.5, h * 0.78));
    p.drawArc(QRectF(h * 0.22, h * 0.22, h * 0.56, h * 0.56), 0, 180 * 16);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(h * 0.42));
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, first);
    // Taken before the second word joins the path, since the box would then cover both. The second
    // word starts 0.18 of the height after this width.
    const qreal firstWidth = text.boundingRect().width();
    QFont light = font;
    light.setBold(false);
    text.addText(firstWidth + h * 0.18, 0, light, second);
    const QRectF box = text.boundingRect();
    text.translate(h * 1.1 - box.left(), h / 2 - box.center().y());
    p.setPen(QPen(kInk, h * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kFace);
    p.drawPath(text);
}

using Drawing = std::function<void(Pen &)>;

// One picture of the table. Either draw or drawPlain is set and the other stays empty;
// InterfaceImages::draw tells the kinds apart by testing drawPlain. The size also fixes the scale
// of a grid drawing, so one that is not square stretches the grid.
struct Entry
{
    QSize size;
    Drawing draw;  // on the 32-unit grid
    std::function<void(QPainter &, QSize)> drawPlain; // in pixels, for pictures that are not square
};

// Fills the hash on the first call and returns the same one afterwards; that it is not empty is
// the mark that the work is done. The drawings outlive this function, so each lambda must capture
// helpers, colours and numbers by value, or it would refer to locals that are gone. Adding a name
// twice keeps only the later entry, as QHash::insert replaces.
QHash<QString, Entry> &table()
{
    static QHash<QString, Entry> entries;
    if (!entries.isEmpty())
        return entries;
    const QSize icon(64, 64);
    const QSize small(32, 32);
    // No capture is needed for entries, because it is a static local. Empty braces fill the unused
    // kind of drawing, which keeps the rule that only one of the two is set.
    auto add = [](const QString &name, QSize size, Drawing draw) { entries.insert(name, {size, std::move(draw), {}}); };
    auto addPlain = [](const QString &name, QSize size, std::function<void(QPainter &, QSize)> draw) {
        entries.insert(name, {size, {}, std::move(draw)});
    };

    // Arrows and window marks
    add("arrow_left", QSize(24, 24), [](Pen &pen) { arrowHead(pen, QPointF(15, 16), 180, 9); });
    // A size of 24 by 16 scales the grid by 0.75 and 0.5, which flattens the head: 22 units across
    // and 11 down become 16.5 by 5.5 pixels.
    add("arrow_down", QSize(24, 16), [](Pen &pen) { arrowHead(pen, QPointF(16, 15), 90, 11); });
    // Sort direction marks of a table header: up for ascending, down for descending.
    add("bullet_up", QSize(16, 16), [](Pen &pen) { arrowHead(pen, QPointF(16, 17), -90, 11); });
    add("bullet_down", QSize(16, 16), [](Pen &pen) { arrowHead(pen, QPointF(16, 15), 90, 11); });
    add("menu_indicator", QSize(16, 16), [](Pen &pen) { arrowHead(pen, QPointF(16, 17), 90, 11); });
    add("menu_indicator2", QSize(16, 16), [](Pen &pen) { arrowHead(pen, QPointF(17, 16), 0, 11); });
    add("klapppfeil_zu_klein", small, [](Pen &pen) { openChevron(pen, -90); });
    add("klapppfeil_auf_klein", small, [](Pen &pen) { openChevron(pen, 90); });
    add("klapppfeil_zu_v_klein", small, [](Pen &pen) { openChevron(pen, 180); });
    add("klapppfeil_auf_v_klein", small, [](Pen &pen) { openChevron(pen, 0); });
    add("klapppfeil_geschlossen", small, [](Pen &pen) { openChevron(pen, 0); });
    add("minimieren", small, [](Pen &pen) { pen.line(QPointF(7, 24), QPointF(25, 24), 4); });
    add("maximieren", small, [](Pen &pen) { window(pen, QRectF(6, 6, 20, 20)); });
    add("close", small, [](Pen &pen) { cross(pen, 8, 3.6); });
    add("x-close", small, [](Pen &pen) {
        pen.ellipse(QRectF(3, 3, 26, 26), kRed);
        cross(pen, 11, 3);
    });
    add("fenster", icon, [](Pen &pen) { window(pen, QRectF(4, 6, 24, 20)); });
    add("fenster_raus", icon, [](Pen &pen) {
        window(pen, QRectF(3, 9, 20, 18));
        straightArrow(pen, QPointF(14, 18), QPointF(29, 3));
    });
    add("fenster_rein", icon, [](Pen &pen) {
        window(pen, QRectF(3, 9, 20, 18));
        straightArrow(pen, QPointF(29, 3), QPointF(13, 19));
    });
    add("sizegrip", QSize(24, 24), [](Pen &pen) {
        // Each row begins one column further left than the one above, which gives one, two and
        // three dots filling the lower right triangle.
        for (int row = 0; row < 3; ++row)
            for (int column = 2 - row; column < 3; ++column)
                pen.ellipse(QRectF(8 + column * 8, 8 + row * 8, 5, 5), kFace);
    });
    add("sliderhandle", QSize(28, 28), [](Pen &pen) { pen.ellipse(QRectF(4, 4, 24, 24), kAccent); });
    add("sliderhandle_disabled", QSize(28, 28), [](Pen &pen) {
        pen.ellipse(QRectF(4, 4, 24, 24), QColor(170, 178, 190));
    });

    // Check boxes and radio buttons
    add("checkbox_unchecked", small, [](Pen &pen) { pen.rect(QRectF(3, 3, 26, 26), kFace, 3); });
    add("checkbox_checked", small, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kBlue, 3);
        checkMark(pen, QRectF(3, 3, 26, 26), kFace, 3.6);
    });
    add("checkbox_unchecked_disabled", small, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), QColor(200, 205, 212), 3);
    });
    add("checkbox_checked_disabled", small, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), QColor(160, 168, 180), 3);
        checkMark(pen, QRectF(3, 3, 26, 26), QColor(225, 228, 232), 3.6);
    });
    // An empty drawing is still an entry: the name is found, its size is known and the result is a
    // clear 32-pixel image, not the null image of an unknown name.
    add("chkbox_transparent", small, [](Pen &) {}); // a face that shows what lies beneath
    // The layer row's disabled boxes: nothing to switch, so nothing drawn.
    add("checkbox_transparent", small, [](Pen &) {});
    add("checkbox_auge", small, [](Pen &pen) { eye(pen, QRectF(3, 10, 26, 12)); });
    add("checkbox_text", small, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kFace, 3);
        pen.text(QRectF(3, 3, 26, 26), "T", 20, true, false, kBlue);
    });
    add("radiobutton_unchecked", small, [](Pen &pen) { pen.ellipse(QRectF(3, 3, 26, 26)); });
    add("radiobutton_checked", small, [](Pen &pen) {
        pen.ellipse(QRectF(3, 3, 26, 26));
        pen.ellipse(QRectF(10, 10, 12, 12), kBlue);
    });

    // Marks on thumbnails and browser pages
    auto bookmark = [](const QColor &fill) {
        // Returns a drawing with its own copy of the colour. The parameter may refer to a
        // temporary, as in one of the calls below, while the drawing runs much later.
        return [fill](Pen &pen) {
            pen.polygon({QPointF(9, 3), QPointF(23, 3), QPointF(23, 29), QPointF(16, 22), QPointF(9, 29)}, fill);
        };
    };
    add("bookmark", icon, bookmark(kAccent));
    add("bookmark_disabled", icon, [](Pen &pen) {
        // The opacity fades rim and fill alike and stays set until the painter ends.
        // InterfaceImages::draw makes a new painter for each picture, so the next one starts at
        // full opacity.
        pen.p.setOpacity(0.3);
        pen.polygon({QPointF(9, 3), QPointF(23, 3), QPointF(23, 29), QPointF(16, 22), QPointF(9, 29)}, kAccent);
    });
    // Three faces of a cube that meet at (16, 15). Neighbouring faces name the same corner points,
    // so a corner must be moved in every polygon that uses it.
    auto block = [](Pen &pen) {
        pen.polygon({QPointF(16, 3), QPointF(28, 9), QPointF(16, 15), QPointF(4, 9)}, QColor(200, 220, 245));
        pen.polygon({QPointF(4, 9), QPointF(16, 15), QPointF(16, 29), QPointF(4, 23)}, kBlue);
        pen.polygon({QPointF(28, 9), QPointF(16, 15), QPointF(16, 29), QPointF(28, 23)}, QColor(90, 140, 200));
    };
    add("3D-oeffnen2", icon, block);
    // The cover flow's icons lie on the wheel's dark gradient: the favourite is an outline
    // while off and filled while on, the 3D block sits on a light disc.
    add("gebookmarkt2", icon, bookmark(QColor(255, 255, 255, 60)));
    add("gebookmarkt2_2", icon, bookmark(kAccent));
    add("3D-vorhanden2", icon, [block](Pen &pen) {
        pen.ellipse(QRectF(1, 1, 30, 30), QColor(245, 248, 252, 200));
        pen.p.save();
        // Shrinks the cube about the middle of the grid: (4, 9) goes to (7, 10.75) and (16, 16)
        // stays. Restoring the painter keeps the smaller scale from anything drawn after it.
        pen.p.translate(16, 16);
        pen.p.scale(0.75, 0.75);
        pen.p.translate(-16, -16);
        block(pen);
        pen.p.restore();
    });
    // The double-page preview's arrows beside the page: a light disc with a chevron.
    auto pageArrow = [](qreal angle) {
        return [angle](Pen &pen) {
            pen.ellipse(QRectF(1, 1, 30, 30), QColor(245, 248, 252, 220));
            openChevron(pen, angle);
        };
    };
    add("pfeil_links", icon, pageArrow(180));
    add("pfeil_rechts", icon, pageArrow(0));
    add("herunterladen_rechteck", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kGreen, 4);
        straightArrow(pen, QPointF(16, 7), QPointF(16, 22));
        pen.line(QPointF(9, 25), QPointF(23, 25), 2.2);
    });
    // The downloads page's row states: loaded, not loaded, update, new, error.
    add("geladen_rechteck", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kGreen, 4);
        checkMark(pen, QRectF(8, 9, 16, 14), kFace, 3);
    });
    add("nicht-geladen_rechteck", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kInk, 4);
        pen.rect(QRectF(7, 7, 18, 18), kFace, 2);
    });
    add("update_rechteck", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kBlue, 4);
        straightArrow(pen, QPointF(16, 25), QPointF(16, 8));
    });
    add("neue-karte_rechteck", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 3, 26, 26), kAccent, 4);
        pen.line(QPointF(16, 8), QPointF(16, 24), 3.5);
        pen.line(QPointF(8, 16), QPointF(24, 16), 3.5);
    });
    add("warnung", icon, [](Pen &pen) {
        pen.polygon({QPointF(16, 2), QPointF(30, 28), QPointF(2, 28)}, kRed);
        pen.line(QPointF(16, 10), QPointF(16, 19), 3.2);
        pen.ellipse(QRectF(14.2, 21.5, 3.6, 3.6));
    });
    add("aufgaben", icon, [](Pen &pen) {
        pen.rect(QRectF(5, 3, 20, 26), kFace, 2);
        for (int i = 0; i < 3; ++i) {
            checkMark(pen, QRectF(7, 6 + i * 7.5, 7, 6), kGreen, 1.6);
            pen.line(QPointF(15, 9.5 + i * 7.5), QPointF(22, 9.5 + i * 7.5), 1.4, kInk);
        }
    });
    add("coach", icon, [](Pen &pen) {
        pen.ellipse(QRectF(11, 4, 10, 10));
        QPainterPath body;
        body.moveTo(5, 29);
        body.cubicTo(5, 17, 27, 17, 27, 29);
        body.closeSubpath();
        pen.shape(body, kBlue);
        pen.polygon({QPointF(16, 1), QPointF(26, 5), QPointF(16, 9), QPointF(6, 5)}, kInk);
    });
    add("anzeige_item", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 5, 26, 18), kFace, 2);
        pen.p.setPen(Qt::NoPen);
        pen.p.setBrush(kBlue);
        pen.p.drawRect(QRectF(5.5, 7.5, 21, 13));
        pen.line(QPointF(11, 28), QPointF(21, 28), 2.4);
    });
    addPlain("defaultcover", QSize(128, 170), [](QPainter &p, QSize size) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, size.height());
        shade.setColorAt(0, kBlue);
        shade.setColorAt(1, kInk);
        p.setPen(QPen(kInk, 3));
        p.setBrush(shade);
        p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 6, 6);
        // Both axes take the width's factor, 128 / 32 = 4, so the globe stays round and the cover
        // is 42.5 units tall, with room for lines at 34 and 37. The frame and its gradient are in
        // pixels and must come before this.
        p.scale(size.width() / 32.0, size.width() / 32.0);
        Pen pen(p);
        globe(pen, QRectF(7, 10, 18, 18));
        p.setPen(QPen(kFace, 1));
        p.drawLine(QPointF(6, 34), QPointF(26, 34));
        p.drawLine(QPointF(9, 37), QPointF(23, 37));
    });

    // Scale bar: an "i" in a round mark, for the map projection box
    add("informationen", QSize(44, 44), [](Pen &pen) {
        pen.ellipse(QRectF(3, 3, 26, 26), kBlue);
        pen.text(QRectF(3, 4, 26, 26), QStringLiteral("i"), 20);
    });

    // Search
    add("suchelupe", QSize(60, 64), [](Pen &pen) { magnifier(pen); });
    add("suchelupe2", icon, [](Pen &pen) { magnifier(pen); });

    // Top bar, toolbar and map browser
    add("zurueck", icon, [](Pen &pen) { curvedArrow(pen, false); });
    add("vor", icon, [](Pen &pen) { curvedArrow(pen, true); });
    add("coverflow", icon, [](Pen &pen) { cards(pen); });
    add("details", icon, [](Pen &pen) {
        for (int i = 0; i < 4; ++i) {
            pen.rect(QRectF(3, 4 + i * 7, 5, 5), kBlue, 1);
            pen.line(QPointF(12, 6.5 + i * 7), QPointF(28, 6.5 + i * 7), 2.2);
        }
    });
    add("doppelseite", icon, [](Pen &pen) { book(pen, QRectF(2, 7, 28, 20)); });
    add("doppelseite_liste", icon, [](Pen &pen) {
        book(pen, QRectF(2, 3, 20, 15));
        for (int i = 0; i < 3; ++i)
            pen.line(QPointF(8, 22 + i * 4), QPointF(29, 22 + i * 4), 1.8);
    });
    add("ravave", icon, [](Pen &pen) { globe(pen, QRectF(3, 3, 26, 26)); });
    // The tile of a map-index category that the product's table does not name: a plain
    // grey globe, so that it reads as "no particular theme" beside the coloured ones.
    add("vz_neutral", icon, [](Pen &pen) {
        const QColor grey(150, 155, 160);
        pen.ellipse(QRectF(3, 3, 26, 26), grey);
        pen.line(QPointF(16, 3.5), QPointF(16, 28.5), 1.4, kFace);
        pen.line(QPointF(3.5, 16), QPointF(28.5, 16), 1.4, kFace);
        QPainterPath meridians;
        meridians.addEllipse(QRectF(10, 3.5, 12, 25));
        pen.p.setBrush(Qt::NoBrush);
        pen.p.setPen(QPen(kFace, 1.4));
        pen.p.drawPath(meridians);
    });
    add("ravave_icon", icon, [](Pen &pen) {
        globe(pen, QRectF(2, 2, 24, 24));
        pen.text(QRectF(16, 18, 16, 14), "3D", 9);
    });
    add("webportal", icon, [](Pen &pen) {
        globe(pen, QRectF(2, 2, 22, 22));
        pen.polygon({QPointF(17, 15), QPointF(29, 24), QPointF(23.5, 25), QPointF(26, 30), QPointF(23, 31),
                     QPointF(20.5, 26), QPointF(17, 29)});
    });
    add("chronik", icon, [](Pen &pen) {
        pen.ellipse(QRectF(4, 4, 24, 24));
        pen.line(QPointF(16, 16), QPointF(16, 8), 2, kInk);
        pen.line(QPointF(16, 16), QPointF(22, 19), 2, kInk);
    });
    add("fragezeichen", icon, [](Pen &pen) {
        pen.ellipse(QRectF(3, 3, 26, 26), kBlue);
        pen.text(QRectF(3, 3, 26, 26), "?", 20);
    });
    add("netzwerk", icon, [](Pen &pen) {
        pen.line(QPointF(16, 9), QPointF(7, 24), 1.6, kInk);
        pen.line(QPointF(16, 9), QPointF(25, 24), 1.6, kInk);
        pen.line(QPointF(7, 24), QPointF(25, 24), 1.6, kInk);
        pen.rect(QRectF(11, 3, 10, 8), kBlue, 1);
        pen.rect(QRectF(2, 20, 10, 8), kFace, 1);
        pen.rect(QRectF(20, 20, 10, 8), kFace, 1);
    });
    add("speichern", icon, [](Pen &pen) {
        pen.polygon({QPointF(4, 4), QPointF(24, 4), QPointF(28, 8), QPointF(28, 28), QPointF(4, 28)}, kBlue);
        pen.rect(QRectF(9, 4, 13, 8), kFace, 0.5);
        pen.rect(QRectF(8, 17, 16, 11), kFace, 0.5);
    });
    add("notiz", icon, [](Pen &pen) {
        pen.polygon({QPointF(4, 4), QPointF(28, 4), QPointF(28, 20), QPointF(20, 28), QPointF(4, 28)},
                    QColor(255, 240, 160));
        pen.polygon({QPointF(28, 20), QPointF(20, 20), QPointF(20, 28)}, QColor(230, 210, 120));
        for (int i = 0; i < 3; ++i)
            pen.line(QPointF(8, 10 + i * 5), QPointF(23, 10 + i * 5), 1.2, kInk);
    });
    add("screenshot01", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 9, 26, 18), kFace, 3);
        pen.rect(QRectF(10, 5, 12, 6), kFace, 1);
        pen.ellipse(QRectF(10, 12, 12, 12), kBlue);
    });
    add("screenshot02", icon, [](Pen &pen) {
        for (int corner = 0; corner < 4; ++corner) {
            // The corner number is read as two bits: the low one picks left or right, the high one
            // top or bottom, and the arms point inwards. Corner 3 gives (28, 28) with arms to (20,
            // 28) and (28, 20).
            const qreal x = (corner % 2) ? 28 : 4;
            const qreal y = (corner / 2) ? 28 : 4;
            const qreal dx = (corner % 2) ? -8 : 8;
            const qreal dy = (corner / 2) ? -8 : 8;
            QPainterPath bracket(QPointF(x + dx, y));
            bracket.lineTo(x, y);
            bracket.lineTo(x, y + dy);
            pen.stroke(bracket, 2.6);
        }
        pen.ellipse(QRectF(12, 12, 8, 8), kAccent);
    });

    // Zoom
    auto plusMinus = [](bool plus, const QColor &fill) {
        return [plus, fill](Pen &pen) {
            pen.ellipse(QRectF(3, 3, 26, 26), fill);
            pen.line(QPointF(10, 16), QPointF(22, 16), 3.2);
            if (plus)
                pen.line(QPointF(16, 10), QPointF(16, 22), 3.2);
        };
    };
    add("zoom-plus", icon, plusMinus(true, kBlue));
    add("zoom-minus", icon, plusMinus(false, kBlue));
    add("Map3D_zoom_plus", icon, plusMinus(true, kGreen));
    add("Map3D_zoom_minus", icon, plusMinus(false, kGreen));
    add("zoom-auge", icon, [](Pen &pen) { eye(pen, QRectF(3, 10, 26, 12)); });

    // The relief toolbar: a mountain for the exaggeration, waves for the sea level, arrows
    // for turning and moving the block.
    auto mountain = [](Pen &pen, qreal top) {
        // Only the main peak moves, and a smaller `top` makes it higher. The callers use 12 for
        // the plain mountain, 17 for the lower and 5 for the higher one.
        pen.polygon({ QPointF(3, 27), QPointF(13, top), QPointF(18, 20), QPointF(21, 16), QPointF(29, 27) }, kGreen);
    };
    auto waves = [](Pen &pen, qreal y) {
        for (qreal row : { y, y + 7 }) {
            // Each row has four arcs 7 units wide, from x 3 to 31. The control points lie 4 units
            // above the row and the curve goes halfway, so a crest is 2 units high.
            QPainterPath wave(QPointF(3, row));
            for (int i = 0; i < 4; ++i)
                wave.quadTo(QPointF(6.5 + 7 * i, row - 4), QPointF(10 + 7 * i, row));
            pen.stroke(wave, 2.4, kBlue);
        }
    };
    auto headAt = [](Pen &pen, QPointF tip, QPointF back) {
        // Unlike the arrowHead function, this head is placed by its tip and takes only its
        // direction from `back`, which must differ from the tip because the distance is a divisor.
        // The head is 7 long and 10 wide: tip (16, 2) with back (16, 10) gives corners at (21, 9)
        // and (11, 9).
        const QPointF d = (tip - back) / std::hypot(tip.x() - back.x(), tip.y() - back.y());
        const QPointF n(-d.y(), d.x());
        pen.polygon({ tip, tip - d * 7 + n * 5, tip - d * 7 - n * 5 }, kAccent);
    };
    auto circleArrow = [headAt](Pen &pen, qreal sweep) {
        QPainterPath arc;
        // Starts at the top and runs anticlockwise for a positive sweep. With 300 degrees the arc
        // ends at 30 degrees, in the upper right, which leaves a gap of 60 degrees for the head.
        arc.arcMoveTo(QRectF(5, 5, 22, 22), 90);
        arc.arcTo(QRectF(5, 5, 22, 22), 90, sweep);
        pen.stroke(arc, 3.2, kFace);
        const QPointF end = arc.pointAtPercent(1);
        // The direction comes from the last 7 percent of the arc. At 300 degrees that chord is
        // about 4 units, so the tip lies about 2.4 units past the arc's end and the head covers
        // it.
        headAt(pen, end + (end - arc.pointAtPercent(0.93)) * 0.6, arc.pointAtPercent(0.93));
    };
    add("Map3D_Reset", icon, [circleArrow](Pen &pen) { circleArrow(pen, 300); });
    add("Map3D_Rotate_Ani", icon, [circleArrow](Pen &pen) {
        circleArrow(pen, 300);
        pen.rect(QRectF(12, 12, 8, 8), kGreen, 1);
    });
    add("Map3D_Rotate", icon, [headAt](Pen &pen) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(3, 8, 26, 16), 200);
        // The lower part of a flat ellipse, from 200 to 340 degrees, that is from left to right
        // through the bottom. The heads on both ends point up and outwards.
        arc.arcTo(QRectF(3, 8, 26, 16), 200, 140);
        pen.stroke(arc, 3.2, kFace);
        headAt(pen, QPointF(29, 18), QPointF(25, 23));
        headAt(pen, QPointF(3, 18), QPointF(7, 23));
    });
    add("Map3D_Move", icon, [headAt](Pen &pen) {
        pen.line(QPointF(16, 6), QPointF(16, 26), 3.2);
        pen.line(QPointF(6, 16), QPointF(26, 16), 3.2);
        headAt(pen, QPointF(16, 2), QPointF(16, 10));
        headAt(pen, QPointF(16, 30), QPointF(16, 22));
        headAt(pen, QPointF(2, 16), QPointF(10, 16));
        headAt(pen, QPointF(30, 16), QPointF(22, 16));
    });
    add("Map3D_Uberh1zu1", icon, [mountain](Pen &pen) {
        mountain(pen, 12);
        pen.line(QPointF(3, 8), QPointF(29, 8), 2.4, kAccent);
    });
    add("Map3D_Uberh_minus", icon, [mountain](Pen &pen) {
        mountain(pen, 17);
        pen.line(QPointF(20, 7), QPointF(29, 7), 3.2, kAccent);
    });
    add("Map3D_Uberh_plus", icon, [mountain](Pen &pen) {
        mountain(pen, 5);
        pen.line(QPointF(20, 7), QPointF(29, 7), 3.2, kAccent);
        pen.line(QPointF(24.5, 2.5), QPointF(24.5, 11.5), 3.2, kAccent);
    });
    add("Map3D_Water", icon, [waves](Pen &pen) { waves(pen, 14); });
    add("Map3D_Water_minus", icon, [waves, headAt](Pen &pen) {
        waves(pen, 18);
        pen.line(QPointF(16, 2), QPointF(16, 9), 3.2, kAccent);
        headAt(pen, QPointF(16, 14), QPointF(16, 8));
    });
    add("Map3D_Water_plus", icon, [waves, headAt](Pen &pen) {
        waves(pen, 18);
        pen.line(QPointF(16, 8), QPointF(16, 13), 3.2, kAccent);
        headAt(pen, QPointF(16, 2), QPointF(16, 8));
    });
    addPlain("zoom-slider", QSize(96, 48), [](QPainter &p, QSize size) {
        p.setRenderHint(QPainter::Antialiasing);
        // Both axes use the height's factor, 48 / 32 = 1.5, so the grid is 64 units wide and the
        // knob stays round.
        p.scale(size.height() / 32.0, size.height() / 32.0);
        Pen pen(p);
        pen.rect(QRectF(2, 4, 60, 24), kBlue, 5);
        pen.line(QPointF(10, 16), QPointF(54, 16), 2);
        pen.ellipse(QRectF(26, 9, 14, 14), kAccent);
    });

    // Time slider: arrows, the knob over the track and the blend layout
    add("prev", small, [](Pen &pen) { ::arrowHead(pen, QPointF(15, 16), 180, 11); });
    add("next", small, [](Pen &pen) { ::arrowHead(pen, QPointF(17, 16), 0, 11); });
    add("slidercontrol", QSize(36, 56), [](Pen &pen) { sliderKnob(pen, kAccent); });
    add("slidercontrol_disabled", QSize(36, 56), [](Pen &pen) { sliderKnob(pen, QColor(170, 178, 190)); });
    add("ueberblenden", icon, [](Pen &pen) {
        pen.rect(QRectF(4, 6, 17, 14), kFace, 1.5);
        pen.rect(QRectF(11, 12, 17, 14), kBlue, 1.5);
    });

    // Split view
    add("split-horizontal", icon, [](Pen &pen) { splitFrame(pen, false); });
    add("split-vertikal", icon, [](Pen &pen) { splitFrame(pen, true); });
    add("split-entfernen", icon, [](Pen &pen) {
        splitFrame(pen, true);
        pen.ellipse(QRectF(17, 17, 13, 13), kRed);
        pen.line(QPointF(20.5, 20.5), QPointF(26.5, 26.5), 1.6);
        pen.line(QPointF(26.5, 20.5), QPointF(20.5, 26.5), 1.6);
    });
    add("split-laden", icon, [](Pen &pen) {
        splitFrame(pen, true);
        straightArrow(pen, QPointF(10, 16), QPointF(24, 16));
    });
    add("split_zoomsync", icon, [](Pen &pen) {
        splitFrame(pen, true);
        pen.text(QRectF(4, 6, 12, 20), "+", 14, true, false, kBlue);
        pen.text(QRectF(16, 6, 12, 20), "+", 14, true, false, kBlue);
    });

    // Drawing
    add("mauszeiger", icon, [](Pen &pen) {
        pen.polygon({QPointF(8, 3), QPointF(25, 19), QPointF(17, 19.5), QPointF(21, 28), QPointF(17.5, 29.5),
                     QPointF(13.5, 21), QPointF(8, 26)});
    });
    add("stift", icon, [](Pen &pen) { pencil(pen, QPointF(4, 28), -45, kAccent); });
    // The buttons of a note's header.
    add("stift_editor", small, [](Pen &pen) { pencil(pen, QPointF(5, 27), -45, kBlue); });
    add("schloss-offen_2", small, [](Pen &pen) { padlock(pen, true); });
    add("schloss-geschlossen", small, [](Pen &pen) { padlock(pen, false); });
    add("papierkorb", small, wastebasket);
    // The flag symbol of the drawing tools: the pole's foot lies 10 pixels from the left
    // and the bottom edge, where the symbol stands on the map.
    addPlain("fahne_objekt", QSize(96, 240), [](QPainter &p, QSize) {
        p.setRenderHint(QPainter::Antialiasing);
        // These are fixed pixels for a picture of 96 by 240; the size handed in is ignored. The
        // cloth comes first, and the 6-pixel pole at x 10 then covers its straight edge at 12.
        QPainterPath cloth(QPointF(12, 24));
        cloth.cubicTo(QPointF(36, 10), QPointF(60, 40), QPointF(88, 26));
        cloth.lineTo(88, 86);
        cloth.cubicTo(QPointF(60, 100), QPointF(36, 70), QPointF(12, 84));
        cloth.closeSubpath();
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(205, 40, 40));
        p.drawPath(cloth);
        p.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 18), QPointF(10, 230));
    });
    add("freihand", icon, [](Pen &pen) {
        QPainterPath squiggle(QPointF(4, 22));
        squiggle.cubicTo(8, 6, 13, 6, 15, 16);
        squiggle.cubicTo(17, 26, 24, 26, 28, 10);
        pen.stroke(squiggle, 2.8, kAccent);
    });
    add("gerade", icon, [](Pen &pen) {
        pen.line(QPointF(5, 27), QPointF(27, 5), 2.8, kAccent);
    });
    add("linien", icon, [](Pen &pen) {
        QPainterPath polyline(QPointF(4, 26));
        polyline.lineTo(11, 8);
        polyline.lineTo(20, 22);
        polyline.lineTo(28, 5);
        pen.stroke(polyline, 2.8, kAccent);
    });
    add("bezier", icon, [](Pen &pen) {
        QPainterPath curve(QPointF(4, 26));
        curve.cubicTo(4, 4, 28, 28, 28, 6);
        pen.stroke(curve, 2.8, kAccent);
        pen.rect(QRectF(2, 24, 5, 5), kFace, 0.5);
        pen.rect(QRectF(25, 3, 5, 5), kFace, 0.5);
    });
    add("lineal", icon, [](Pen &pen) {
        QTransform turn;
        turn.translate(16, 16);
        turn.rotate(-35);
        QPainterPath body;
        body.addRect(QRectF(-14, -5, 28, 10));
        pen.shape(turn.map(body), QColor(255, 225, 140));
        for (int i = 0; i < 6; ++i) {
            // Ruler and ticks go through the same turn, so they can be placed as if the ruler lay
            // flat. Even ticks are 6 units long and odd ones 4, from x -10 to 10.
            QPainterPath tick(turn.map(QPointF(-10 + i * 4, -5)));
            tick.lineTo(turn.map(QPointF(-10 + i * 4, i % 2 ? -1 : 1)));
            pen.p.setPen(QPen(kInk, 1.2));
            pen.p.drawPath(tick);
        }
    });
    add("stempel", icon, [](Pen &pen) {
        pen.rect(QRectF(12, 3, 8, 12), kBlue, 3);
        pen.rect(QRectF(5, 15, 22, 6), kBlue, 1);
        pen.line(QPointF(5, 27), QPointF(27, 27), 2.4, kAccent);
    });
    add("muelleimer", icon, [](Pen &pen) {
        pen.rect(QRectF(5, 6, 22, 4), kFace, 1);
        pen.rect(QRectF(12, 2.5, 8, 3.5), kFace, 1);
        pen.polygon({QPointF(7, 10), QPointF(25, 10), QPointF(23, 29), QPointF(9, 29)});
        for (int i = 0; i < 3; ++i)
            pen.line(QPointF(12 + i * 4, 14), QPointF(12 + i * 4, 25), 1.2, kInk);
    });
    add("form-rechteck", icon, [](Pen &pen) { pen.rect(QRectF(4, 7, 24, 18), kAccent, 0.5); });
    add("form-kreis", icon, [](Pen &pen) { pen.ellipse(QRectF(4, 4, 24, 24), kAccent); });
    add("form-dreieck", icon, [](Pen &pen) {
        pen.polygon({QPointF(16, 4), QPointF(29, 27), QPointF(3, 27)}, kAccent);
    });
    add("form-liniengerade", icon, [](Pen &pen) {
        pen.polygon({QPointF(5, 10), QPointF(18, 4), QPointF(28, 14), QPointF(22, 28), QPointF(7, 24)}, kAccent);
    });
    add("form-linienkurve", icon, [](Pen &pen) {
        // A lopsided shape with a notch at the top and a dent below: drawn smooth and round,
        // it could not be told from the circle beside it.
        QPainterPath blob(QPointF(3, 18));
        blob.cubicTo(2, 9, 9, 5, 13, 9);
        blob.cubicTo(16, 13, 17, 13, 20, 8);
        blob.cubicTo(24, 3, 31, 7, 29, 15);
        blob.cubicTo(28, 20, 24, 20, 25, 25);
        blob.cubicTo(26, 30, 16, 29, 13, 24);
        blob.cubicTo(10, 20, 5, 28, 3, 18);
        blob.closeSubpath();
        pen.shape(blob, kAccent);
    });
    for (int width = 1; width <= 4; ++width) {
        // The widths are 1.6, 3.2, 4.8 and 6.4 units, and the halo adds the same 2.4 to each. The
        // loop variable is copied, because the drawing runs after the loop has ended.
        add(QStringLiteral("strichstaerke%1").arg(width), icon, [width](Pen &pen) {
            pen.line(QPointF(5, 16), QPointF(27, 16), width * 1.6);
        });
    }

    // Text
    add("schrift", icon, [](Pen &pen) { pen.text(QRectF(2, 2, 28, 28), "A", 24); });
    add("schrift-normal", icon, [](Pen &pen) { pen.text(QRectF(2, 2, 28, 28), "A", 20, false); });
    add("schrift-plus", icon, [](Pen &pen) {
        pen.text(QRectF(0, 4, 22, 26), "A", 22);
        pen.text(QRectF(20, 2, 12, 14), "+", 14, true, false, kAccent);
    });
    add("schrift-minus", icon, [](Pen &pen) {
        pen.text(QRectF(0, 8, 20, 22), "A", 16);
        pen.text(QRectF(20, 2, 12, 14), "\u2212", 14, true, false, kAccent);
    });
    add("schrift-fett", icon, [](Pen &pen) { pen.text(QRectF(2, 2, 28, 28), "B", 24); });
    add("schrift-kursiv", icon, [](Pen &pen) { pen.text(QRectF(2, 2, 28, 28), "I", 24, true, true); });
    add("unterstrichen", icon, [](Pen &pen) {
        pen.text(QRectF(2, 0, 28, 26), "U", 20, true);
        pen.line(QPointF(8, 28), QPointF(24, 28), 2);
    });
    add("schrift-drehen-imuhr", icon, [](Pen &pen) {
        curvedArrow(pen, true);
        pen.text(QRectF(9, 11, 14, 14), "A", 11);
    });
    add("schrift-drehen-gegenuhr", icon, [](Pen &pen) {
        curvedArrow(pen, false);
        pen.text(QRectF(9, 11, 14, 14), "A", 11);
    });
    // The row ends alone show the alignment: here every line starts at 4, in the next picture
    // every line ends at 28, in the centred one the two ends of each line add up to 32, and in the
    // last all four lines are equal.
    add("links", icon, [](Pen &pen) { textLines(pen, {{4, 28}, {4, 20}, {4, 26}, {4, 18}}); });
    add("rechts", icon, [](Pen &pen) { textLines(pen, {{4, 28}, {12, 28}, {6, 28}, {14, 28}}); });
    add("zentriert", icon, [](Pen &pen) { textLines(pen, {{4, 28}, {8, 24}, {6, 26}, {10, 22}}); });
    add("block", icon, [](Pen &pen) { textLines(pen, {{4, 28}, {4, 28}, {4, 28}, {4, 28}}); });
    add("bild", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 5, 26, 22), QColor(200, 225, 250), 2);
        pen.polygon({QPointF(5, 25), QPointF(13, 13), QPointF(19, 21), QPointF(22, 17), QPointF(27, 25)}, kGreen);
        pen.ellipse(QRectF(20, 8, 5, 5), kAccent);
    });
    add("einfuegen", icon, [](Pen &pen) {
        pen.rect(QRectF(5, 5, 22, 25), QColor(190, 150, 100), 2);
        pen.rect(QRectF(11, 2, 10, 6), kFace, 1);
        pen.rect(QRectF(9, 11, 14, 15), kFace, 1);
    });
    add("link", icon, [](Pen &pen) {
        QTransform turn;
        turn.translate(16, 16);
        turn.rotate(-45);
        QPainterPath left;
        // Two links of 16 by 10 units overlap by 4 around the middle. A corner radius of 5, half
        // the height, makes their ends round.
        left.addRoundedRect(QRectF(-14, -5, 16, 10), 5, 5);
        QPainterPath right;
        right.addRoundedRect(QRectF(-2, -5, 16, 10), 5, 5);
        pen.p.setBrush(Qt::NoBrush);
        pen.stroke(turn.map(left), 2.2);
        pen.stroke(turn.map(right), 2.2);
    });
    add("apply", icon, [](Pen &pen) { checkMark(pen, QRectF(2, 2, 28, 28), kGreen, 4); });
    add("skalieren", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 13, 16, 16), kFace, 1);
        straightArrow(pen, QPointF(12, 20), QPointF(28, 4));
    });

    // Scenes page of the map browser: the scene of an atlas without its own icon (a grey
    // card with a globe), and the folders of the scene tree, closed and open.
    add("szeneiconneutral", icon, [](Pen &pen) {
        pen.rect(QRectF(3, 5, 26, 22), QColor(200, 205, 210), 3);
        globe(pen, QRectF(9, 9, 14, 14));
    });
    auto folderBack = [](Pen &pen) {
        pen.polygon({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11), QPointF(29, 27), QPointF(3, 27)},
                    QColor(230, 190, 90));
    };
    add("szenen_ordner_zu", icon, [folderBack](Pen &pen) {
        folderBack(pen);
        pen.rect(QRectF(3, 13, 26, 14), QColor(250, 215, 120), 1);
    });
    add("szenen_ordner_auf", icon, [folderBack](Pen &pen) {
        folderBack(pen);
        pen.rect(QRectF(7, 12, 20, 9), kFace, 0.5);
        pen.polygon({QPointF(3, 27), QPointF(8, 16), QPointF(31, 16), QPointF(27, 27)}, QColor(250, 215, 120));
    });

    // Exercise categories: one pictogram per kind of place, on a light round tile so
    // that they read on the chooser's rows; and the arrow of a drop target.
    auto tile = [](Pen &pen) { pen.ellipse(QRectF(1.5, 1.5, 29, 29), QColor(236, 241, 247)); };
    // Captured by value wherever it is used, like tile, since both are locals of this function.
    // The tile is opaque and must come first in a drawing that uses it.
    const QColor water(90, 150, 210);
    add("neutral", icon, [tile](Pen &pen) {
        tile(pen);
        pen.ellipse(QRectF(12, 12, 8, 8), QColor(170, 178, 190));
    });
    add("landschaft", icon, [tile](Pen &pen) {
        tile(pen);
        QPainterPath hills(QPointF(3, 22));
        hills.cubicTo(9, 12, 14, 12, 18, 19);
        hills.cubicTo(21, 14, 26, 13, 29, 20);
        hills.lineTo(28, 26);
        hills.lineTo(4, 26);
        hills.closeSubpath();
        pen.shape(hills, kGreen);
        pen.ellipse(QRectF(19, 5, 7, 7), QColor(250, 200, 60));
    });
    add("gebirge", icon, [tile](Pen &pen) {
        tile(pen);
        pen.polygon({QPointF(3, 26), QPointF(13, 8), QPointF(19, 18), QPointF(22, 13), QPointF(29, 26)},
                    QColor(150, 120, 90));
        // The snow follows the slopes of the main peak, which pass x 10.5 and about 15.7 at y
        // 12.5. Moving the peak means moving these points as well.
        pen.polygon({QPointF(10.5, 12.5), QPointF(13, 8), QPointF(15.5, 12.5)});
    });
    add("ort", icon, [tile](Pen &pen) {
        tile(pen);
        pen.ellipse(QRectF(9, 9, 14, 14), kRed);
        pen.ellipse(QRectF(13.5, 13.5, 5, 5));
    });
    add("fluesse", icon, [tile, water](Pen &pen) {
        tile(pen);
        QPainterPath river(QPointF(6, 5));
        river.cubicTo(20, 10, 4, 20, 16, 24);
        river.cubicTo(22, 26, 24, 27, 27, 28);
        pen.stroke(river, 3.2, water);
    });
    add("see", icon, [tile, water](Pen &pen) {
        tile(pen);
        QPainterPath lake;
        lake.moveTo(7, 16);
        lake.cubicTo(7, 8, 20, 6, 25, 12);
        lake.cubicTo(29, 18, 22, 26, 15, 24);
        lake.cubicTo(9, 23, 7, 20, 7, 16);
        pen.shape(lake, water);
    });
    add("meer", icon, [tile, water](Pen &pen) {
        tile(pen);
        for (qreal y : {11.0, 17.0, 23.0}) {
            QPainterPath wave(QPointF(5, y));
            wave.cubicTo(9, y - 4, 12, y + 4, 16, y);
            wave.cubicTo(20, y - 4, 23, y + 4, 27, y);
            pen.stroke(wave, 2.2, water);
        }
    });
    add("insel", icon, [tile, water](Pen &pen) {
        tile(pen);
        pen.ellipse(QRectF(4, 8, 24, 16), water);
        QPainterPath land;
        land.moveTo(10, 17);
        land.cubicTo(10, 11, 19, 10, 22, 14);
        land.cubicTo(24, 18, 18, 21, 14, 20);
        land.cubicTo(11, 20, 10, 19, 10, 17);
        pen.shape(land, kGreen);
    });
    add("bilder", icon, [tile](Pen &pen) {
        tile(pen);
        pen.rect(QRectF(7, 9, 18, 14), kFace, 1);
        pen.polygon({QPointF(9, 21), QPointF(14, 14), QPointF(17, 18), QPointF(19, 16), QPointF(23, 21)}, kGreen);
        pen.ellipse(QRectF(18, 11, 4, 4), QColor(250, 200, 60));
    });
    add("staaten", icon, [tile](Pen &pen) {
        tile(pen);
        // The three countries share their borders point for point, and (17, 16) is a corner of all
        // of them. A shared corner moved in only one polygon would open a gap or an overlap.
        pen.polygon({QPointF(6, 9), QPointF(16, 6), QPointF(17, 16), QPointF(7, 19)}, QColor(240, 210, 120));
        pen.polygon({QPointF(16, 6), QPointF(26, 10), QPointF(25, 20), QPointF(17, 16)}, QColor(170, 210, 150));
        pen.polygon({QPointF(7, 19), QPointF(17, 16), QPointF(25, 20), QPointF(18, 27), QPointF(9, 26)},
                    QColor(230, 160, 160));
    });
    add("hauptstadt", icon, [tile](Pen &pen) {
        tile(pen);
        QVector<QPointF> star;
        for (int i = 0; i < 10; ++i) {
            // Outer and inner points take turns, 36 degrees apart, starting straight up at -90.
            // Point 0 is (16, 4.5) with radius 12, point 1 about (18.9, 12.5) with radius 5; ten
            // points give five tips.
            const qreal radius = i % 2 ? 5.0 : 12.0;
            const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
            star.append(QPointF(16 + radius * std::cos(angle), 16.5 + radius * std::sin(angle)));
        }
        pen.polygon(star, kRed);
    });
    add("layer_pfeil", icon, [](Pen &pen) {
        pen.line(QPointF(5, 27), QPointF(22, 10), 3.2, kAccent);
        ::arrowHead(pen, QPointF(23, 9), -45, 7);
    });

    // Drawing-tool cursors: cross hairs on the hot spot the program gives each cursor (x 7
    // and the y below, on the 32-unit grid) and the tool's shape above and to the right.
    const auto cursor = [add, icon](const char *name, qreal hotY, std::function<void(Pen &)> glyph) {
        // The cross reaches 6 units to each side of the hot spot. Two pixels make a unit in a
        // 64-pixel icon, so a height of 26 stands for pixel (14, 52). A new hotY here needs the
        // same change where the cursor is given its hot spot, or clicks land beside the cross.
        add(QString::fromLatin1(name), icon, [hotY, glyph](Pen &pen) {
            const QPointF hot(7, hotY);
            pen.line(hot - QPointF(6, 0), hot + QPointF(6, 0), 1.4);
            pen.line(hot - QPointF(0, 6), hot + QPointF(0, 6), 1.4);
            glyph(pen);
        });
    };
    cursor("cursor_polygonform", 26, [](Pen &pen) {
        pen.polygon({QPointF(16, 6), QPointF(24, 2), QPointF(30, 9), QPointF(26, 17), QPointF(17, 15)}, kAccent);
    });
    cursor("cursor_freiform", 24, [](Pen &pen) {
        QPainterPath curve(QPointF(14, 14));
        curve.cubicTo(16, 0, 24, 20, 30, 4);
        pen.stroke(curve, 2.2, kAccent);
    });
    cursor("cursor_linien", 26, [](Pen &pen) {
        QPainterPath polyline(QPointF(14, 16));
        polyline.lineTo(19, 5);
        polyline.lineTo(24, 13);
        polyline.lineTo(30, 3);
        pen.stroke(polyline, 2.2, kAccent);
    });
    cursor("cursor_text", 22, [](Pen &pen) { pen.text(QRectF(14, 1, 16, 16), QStringLiteral("T"), 15); });
    cursor("cursor_messwerkzeug", 27, [](Pen &pen) {
        pen.rect(QRectF(13, 6, 18, 7), QColor(255, 225, 140), 0.5);
        for (int i = 0; i < 4; ++i)
            pen.line(QPointF(16 + i * 4, 6), QPointF(16 + i * 4, i % 2 ? 8 : 10), 0.8, kInk);
    });
    cursor("cursor_dreieck", 21, [](Pen &pen) {
        pen.polygon({QPointF(22, 2), QPointF(30, 15), QPointF(14, 15)}, kAccent);
    });
    cursor("cursor_quadrat", 19, [](Pen &pen) { pen.rect(QRectF(15, 2, 14, 12), kAccent, 0.5); });
    cursor("cursor_kreis", 20, [](Pen &pen) { pen.ellipse(QRectF(15, 1, 14, 14), kAccent); });

    // Logos and the program icon
    addPlain("logo_quellwarth", QSize(240, 60), [](QPainter &p, QSize size) {
        wordmark(p, size, QStringLiteral("Quellwarth"), QString());
    });
    addPlain("logo_leiste", QSize(320, 60), [](QPainter &p, QSize size) {
        wordmark(p, size, QStringLiteral("Velmora"), QStringLiteral("Atlas"));
    });
    addPlain("logo_leiste_570310", QSize(400, 60), [](QPainter &p, QSize size) {
        wordmark(p, size, QStringLiteral("Velmora"), QStringLiteral("Schulatlas"));
    });
    add("app_icon", QSize(128, 128), [](Pen &pen) {
        pen.rect(QRectF(2, 2, 28, 28), kBlue, 6);
        globe(pen, QRectF(6, 6, 20, 20));
    });
    // The tool tip's ground under its light text (colour 100): the dark blue of the
    // platform's menus and selections (colour 141), so the text can be read.
    addPlain("tt_pixel", QSize(1, 1), [](QPainter &p, QSize) {
        p.fillRect(QRect(0, 0, 1, 1), QColor(28, 72, 120));
    });
    // The game's pictures enter the same hash through addPlain and are looked up like those above.
    // This must stay before the return, since the next call finds the hash filled and adds
    // nothing.
    addGeoDartPictures(addPlain);
    return entries;
}

} // namespace

// Returns the file's entries in order, repeats included. If the file cannot be opened, the reason
// goes to *error, which must not be null then, and the list is empty. A file without entries also
// gives an empty list but leaves *error alone, so a caller tells the two apart by clearing the
// string beforehand.
QStringList InterfaceImages::readList(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    QStringList paths;
    QTextStream in(&file);
    // Set before the first read, so that names outside ASCII do not depend on the system's locale,
    // whose codec QTextStream in Qt 5 uses by default.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Trimming comes first, so an indented # still starts a comment and a line of blanks
        // counts as empty. A # further along is part of the entry.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            paths.append(line);
    }
    return paths;
}

// Looks the name up exactly, capitals included, without drawing anything. An unknown name gives a
// default QSize, which isValid() reports as false.
QSize InterfaceImages::sizeOf(const QString &name)
{
    const auto found = table().constFind(name);
    return found == table().constEnd() ? QSize() : found->size;
}

// Renders the picture anew on each call; nothing is cached. An unknown name gives a null image, to
// be checked with isNull(). Pictures with letters need a running QGuiApplication, as QFont does.
QImage InterfaceImages::draw(const QString &name)
{
    const auto found = table().constFind(name);
    if (found == table().constEnd())
        return QImage();
    // QPainter works best on premultiplied pixels, hence this format while drawing. A new QImage
    // holds undefined pixels, so it must be cleared before the first shape is laid on it.
    QImage image(found->size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A plain drawing gets the unscaled painter and the pixel size, a pictogram a painter scaled
    // so that 32 units fill each side. A size of 64 by 64 gives a factor of 2; 60 by 64 gives
    // 1.875 across and 2 down.
    if (found->drawPlain) {
        found->drawPlain(painter, found->size);
    } else {
        painter.scale(found->size.width() / 32.0, found->size.height() / 32.0);
        Pen pen(painter);
        found->draw(pen);
    }
    // The painter has to finish before the image is read. The conversion then yields straight
    // alpha, where the colour values are no longer multiplied by it.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
