/*
 * Paints a set of map signs in code and packs them into one data file of PNG pictures with an XML
 * index. The drawing functions each hand a lambda to canvas(), which supplies a transparent square
 * image and returns it finished. groups() arranges these images with German and English titles,
 * and write() appends each PNG to the data and notes in the index where it starts. Shapes are
 * placed relative to kCentre, with y growing downwards, so a negative offset lies above the
 * centre.
 */
#include "SampleSignatures.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// The canvas centre, where round signs are centred and pin-like signs have their foot.
constexpr double kCentre = (SampleSignatures::CanvasSize - 1) / 2;

// Every sign passes through here and so shares size, transparent ground and smooth edges.
QImage canvas(const Draw &draw)
{
    // QPainter blends fastest on premultiplied pixels; the result is converted to plain ARGB at
    // the end.
    QImage image(SampleSignatures::CanvasSize, SampleSignatures::CanvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter has to let go of the image before it is converted and returned.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A darker shade of the fill: a factor of 170 divides the colour's brightness by 1.7.
QPen outline(const QColor &colour)
{
    return QPen(colour.darker(170), 1.5);
}

// A filled square, the classic sign of a deposit.
QImage square(const QColor &colour, double side)
{
    return canvas([=](QPainter &p) {
        p.setPen(outline(colour));
        p.setBrush(colour);
        p.drawRect(QRectF(kCentre - side / 2, kCentre - side / 2, side, side));
    });
}

// An equilateral triangle whose height, not its centre of gravity, is halved by the canvas centre.
// With side 30 it is about 26 high and reaches 13 above and below.
QImage triangle(const QColor &colour, double side, bool pointDown)
{
    return canvas([=](QPainter &p) {
        const double h = side * std::sqrt(3.0) / 2;
        const double top = kCentre - h / 2;
        QPolygonF shape;
        // Pointing down, the flat edge lies at `top` and the tip at the bottom; otherwise the
        // reverse.
        if (pointDown)
            shape << QPointF(kCentre - side / 2, top) << QPointF(kCentre + side / 2, top) << QPointF(kCentre, top + h);
        else
            shape << QPointF(kCentre, top) << QPointF(kCentre + side / 2, top + h) << QPointF(kCentre - side / 2, top + h);
        p.setPen(outline(colour));
        p.setBrush(colour);
        p.drawPolygon(shape);
    });
}

// A map pin whose point is on the canvas centre, with a small sign in its head.
QImage pin(const QColor &colour, const Draw &inner)
{
    return canvas([=](QPainter &p) {
        const double r = 15;
        // The head's centre is 30 above the foot, so with radius 15 the outline reaches up to 45
        // above the point.
        const QPointF head(kCentre, kCentre - 30);
        QPainterPath path;
        path.moveTo(kCentre, kCentre);
        // The offset (-12, +9) from the head has length 15, so the straight edge meets the circle
        // exactly.
        path.lineTo(head.x() - r * 0.8, head.y() + r * 0.6);
        // Angles run counter-clockwise from three o'clock, and 217 degrees is where the left edge
        // touched the circle. The negative sweep goes clockwise over the top to -37 degrees, the
        // mirrored point on the right, from which closing the path returns to the foot.
        path.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), 217, -254);
        path.closeSubpath();
        p.setPen(outline(colour));
        p.setBrush(colour);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(head, r * 0.62, r * 0.62);
        // The inner sign is drawn around (0, 0). It starts with no pen and a white brush, and has
        // to stay within the white disc of radius 9.3.
        p.translate(head);
        inner(p);
    });
}

QImage wheat()
{
    return canvas([](QPainter &p) {
        const QColor gold(214, 170, 40);
        p.setPen(QPen(gold.darker(150), 2));
        p.drawLine(QPointF(kCentre, kCentre + 22), QPointF(kCentre, kCentre - 20));
        p.setPen(outline(gold));
        p.setBrush(gold);
        // Four pairs of grains, 9 apart, from 16 above the centre to 11 below it.
        for (int i = 0; i < 4; ++i) {
            const double y = kCentre - 16 + i * 9;
            for (int side : {-1, 1}) {
                // Saved and restored for each grain, since translations and rotations would
                // otherwise add up.
                p.save();
                p.translate(kCentre + side * 5, y);
                // Positive angles turn clockwise, so the upper ends lean outwards on both sides.
                p.rotate(side * 30);
                p.drawEllipse(QRectF(-3.5, -6, 7, 12));
                p.restore();
            }
        }
        // A single upright grain closes the ear above the topmost pair.
        p.drawEllipse(QRectF(kCentre - 3.5, kCentre - 26, 7, 12));
    });
}

QImage cattle()
{
    return canvas([](QPainter &p) {
        const QColor brown(140, 90, 50);
        p.setPen(outline(brown));
        p.setBrush(brown);
        p.drawRoundedRect(QRectF(kCentre - 13, kCentre - 12, 26, 30), 10, 10);
        // The factor -1 or 1 mirrors the x offsets, so one set of points serves both horns.
        for (int side : {-1, 1}) {
            QPolygonF horn;
            horn << QPointF(kCentre + side * 9, kCentre - 10) << QPointF(kCentre + side * 22, kCentre - 20)
                 << QPointF(kCentre + side * 13, kCentre - 4);
            p.setBrush(QColor(235, 225, 200));
            p.drawPolygon(horn);
        }
        // Painted after the head so that the muzzle lies on top of it.
        p.setBrush(QColor(235, 200, 180));
        p.drawEllipse(QRectF(kCentre - 9, kCentre + 6, 18, 11));
    });
}

QImage apple()
{
    return canvas([](QPainter &p) {
        const QColor red(200, 40, 40);
        p.setPen(outline(red));
        p.setBrush(red);
        p.drawEllipse(QPointF(kCentre, kCentre + 3), 15, 14);
        const QColor green(60, 150, 60);
        p.setPen(outline(green));
        p.setBrush(green);
        // The leaf sits to the right of the middle and ends just above the fruit, whose top is 11
        // above the centre.
        p.drawEllipse(QRectF(kCentre + 1, kCentre - 19, 12, 7));
    });
}

QImage grapes()
{
    return canvas([](QPainter &p) {
        const QColor purple(110, 50, 130);
        p.setPen(outline(purple));
        p.setBrush(purple);
        // The number of grapes in each row, from the top down.
        const int rows[] = {4, 3, 2, 1};
        for (int r = 0; r < 4; ++r) {
            for (int i = 0; i < rows[r]; ++i) {
                // Centres the row: four grapes stand at -13.5, -4.5, 4.5 and 13.5, three at -9, 0
                // and 9, so rows interlock. Dividing by 2.0 keeps the halves that an integer
                // division would lose.
                const double x = kCentre + (i - (rows[r] - 1) / 2.0) * 9;
                // Radius 5 at a spacing of 9 makes neighbours overlap slightly, which gives a
                // closed bunch.
                p.drawEllipse(QPointF(x, kCentre - 10 + r * 8), 5, 5);
            }
        }
        p.setPen(QPen(QColor(90, 130, 40), 2.5));
        p.drawLine(QPointF(kCentre, kCentre - 15), QPointF(kCentre + 4, kCentre - 23));
    });
}

QImage fish()
{
    return canvas([](QPainter &p) {
        const QColor blue(40, 110, 190);
        p.setPen(outline(blue));
        p.setBrush(blue);
        p.drawEllipse(QRectF(kCentre - 20, kCentre - 9, 32, 18));
        QPolygonF tail;
        // The tail's tip lies 3 inside the body, which ends 12 right of the centre, so no gap
        // shows between them.
        tail << QPointF(kCentre + 9, kCentre) << QPointF(kCentre + 22, kCentre - 10) << QPointF(kCentre + 22, kCentre + 10);
        p.drawPolygon(tail);
        p.setBrush(Qt::white);
        // The eye is on the left, opposite the tail: the fish faces left.
        p.drawEllipse(QPointF(kCentre - 12, kCentre - 2), 2.5, 2.5);
    });
}

QImage windTurbine()
{
    // Stands on the canvas centre like a pin.
    return canvas([](QPainter &p) {
        const QColor grey(120, 130, 140);
        // The hub is 34 above the foot and the blades are 19 long, so a blade pointing down stays
        // clear of the ground.
        const QPointF hub(kCentre, kCentre - 34);
        QPolygonF tower;
        tower << QPointF(kCentre - 3, kCentre) << QPointF(kCentre + 3, kCentre) << QPointF(kCentre + 1.2, hub.y())
              << QPointF(kCentre - 1.2, hub.y());
        p.setPen(outline(grey));
        p.setBrush(grey);
        p.drawPolygon(tower);
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(hub);
            // The blades stand at -20, 100 and 220 degrees; the tilt keeps the first one from
            // being upright. The turn follows the move to the hub, so it goes around the hub and
            // not around the canvas corner.
            p.rotate(i * 120 - 20);
            p.drawEllipse(QRectF(-2.5, -19, 5, 19));
            p.restore();
        }
        // Drawn last to cover the inner ends of the blades.
        p.drawEllipse(hub, 3, 3);
    });
}

QImage flask()
{
    return canvas([](QPainter &p) {
        const QColor pink(200, 60, 140);
        // One closed outline, so that no line separates the neck (8 wide) from the body, which
        // widens to 32 at the base.
        QPainterPath path;
        path.moveTo(kCentre - 4, kCentre - 20);
        path.lineTo(kCentre + 4, kCentre - 20);
        path.lineTo(kCentre + 4, kCentre - 6);
        path.lineTo(kCentre + 16, kCentre + 16);
        path.lineTo(kCentre - 16, kCentre + 16);
        path.lineTo(kCentre - 4, kCentre - 6);
        path.closeSubpath();
        p.setPen(outline(pink));
        p.setBrush(pink);
        p.drawPath(path);
    });
}

QImage car()
{
    return canvas([](QPainter &p) {
        const QColor steel(70, 90, 120);
        p.setPen(outline(steel));
        p.setBrush(steel);
        p.drawRoundedRect(QRectF(kCentre - 22, kCentre - 4, 44, 12), 3, 3);
        QPolygonF cabin;
        // The cabin's lower edge is at the body's upper edge, 4 above the centre, so the two
        // shapes meet.
        cabin << QPointF(kCentre - 12, kCentre - 4) << QPointF(kCentre - 6, kCentre - 14) << QPointF(kCentre + 8, kCentre - 14)
              << QPointF(kCentre + 14, kCentre - 4);
        p.drawPolygon(cabin);
        // The wheels come last and cover the lower edge of the body.
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(kCentre - 12, kCentre + 9), 5, 5);
        p.drawEllipse(QPointF(kCentre + 12, kCentre + 9), 5, 5);
    });
}

QImage gear()
{
    return canvas([](QPainter &p) {
        const QColor grey(90, 100, 110);
        QPainterPath path;
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            const double angle = i * M_PI / teeth;
            for (double a : {angle - 0.16, angle + 0.16}) {
                // Even steps lie on the outer radius 19 and odd ones on 14, which makes teeth and
                // gaps alternate.
                const double r = i % 2 == 0 ? 19 : 14;
                const QPointF point(kCentre + r * std::cos(a), kCentre + r * std::sin(a));
                if (path.isEmpty())
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
        }
        path.closeSubpath();
        // The path keeps its default odd-even filling, so this inner circle becomes a hole through
        // which the map shows.
        path.addEllipse(QPointF(kCentre, kCentre), 6, 6);
        p.setPen(outline(grey));
        p.setBrush(grey);
        p.drawPath(path);
    });
}

QImage spool()
{
    return canvas([](QPainter &p) {
        const QColor thread(220, 120, 30);
        p.setPen(outline(QColor(150, 110, 70)));
        p.setBrush(QColor(190, 150, 100));
        // The two end plates leave exactly the 26 between -13 and 13 free, which the thread fills
        // afterwards.
        p.drawRect(QRectF(kCentre - 14, kCentre - 18, 28, 5));
        p.drawRect(QRectF(kCentre - 14, kCentre + 13, 28, 5));
        p.setPen(outline(thread));
        p.setBrush(thread);
        p.drawRect(QRectF(kCentre - 10, kCentre - 13, 20, 26));
    });
}

QImage anchorSign()
{
    return canvas([](QPainter &p) {
        const QColor navy(30, 50, 110);
        p.setPen(QPen(navy, 4, Qt::SolidLine, Qt::RoundCap));
        // Without a brush the ring at the top stays open; the anchor consists of strokes alone.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kCentre, kCentre - 17), 4, 4);
        p.drawLine(QPointF(kCentre, kCentre - 13), QPointF(kCentre, kCentre + 18));
        p.drawLine(QPointF(kCentre - 9, kCentre - 7), QPointF(kCentre + 9, kCentre - 7));
        // drawArc counts in sixteenths of a degree. Starting at nine o'clock and running 180
        // degrees counter-clockwise gives the lower half of the ellipse, whose lowest point is
        // near the end of the shaft.
        p.drawArc(QRectF(kCentre - 17, kCentre - 1, 34, 20), 180 * 16, 180 * 16);
    });
}

QImage plane()
{
    return canvas([](QPainter &p) {
        const QColor blue(40, 80, 160);
        p.setPen(outline(blue));
        p.setBrush(blue);
        // The points run clockwise from the nose, and the left side mirrors the right. drawPolygon
        // joins the last point to the nose by itself.
        QPolygonF shape;
        shape << QPointF(kCentre, kCentre - 22) << QPointF(kCentre + 3, kCentre - 6) << QPointF(kCentre + 21, kCentre + 3)
              << QPointF(kCentre + 3, kCentre + 1) << QPointF(kCentre + 2, kCentre + 14) << QPointF(kCentre + 8, kCentre + 19)
              << QPointF(kCentre - 8, kCentre + 19) << QPointF(kCentre - 2, kCentre + 14) << QPointF(kCentre - 3, kCentre + 1)
              << QPointF(kCentre - 21, kCentre + 3) << QPointF(kCentre - 3, kCentre - 6);
        p.drawPolygon(shape);
    });
}

QImage sun()
{
    return canvas([](QPainter &p) {
        const QColor yellow(240, 180, 20);
        p.setPen(QPen(yellow.darker(120), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // The rays go from radius 14 to 21 while the disc ends at 10, so a ring of ground
            // shows between them.
            p.drawLine(QPointF(kCentre + 14 * std::cos(a), kCentre + 14 * std::sin(a)),
                       QPointF(kCentre + 21 * std::cos(a), kCentre + 21 * std::sin(a)));
        }
        p.setPen(outline(yellow));
        p.setBrush(yellow);
        p.drawEllipse(QPointF(kCentre, kCentre), 10, 10);
    });
}

QImage bank()
{
    return canvas([](QPainter &p) {
        const QColor stone(120, 110, 100);
        p.setPen(outline(stone));
        p.setBrush(stone);
        QPolygonF roof;
        roof << QPointF(kCentre - 20, kCentre - 8) << QPointF(kCentre, kCentre - 20) << QPointF(kCentre + 20, kCentre - 8);
        p.drawPolygon(roof);
        // Four columns 4 wide at a spacing of 10, with left edges at -16, -6, 4 and 14. They stop
        // short of the base plate, which starts at 13 below the centre.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(kCentre - 16 + i * 10, kCentre - 6, 4, 18));
        p.drawRect(QRectF(kCentre - 20, kCentre + 13, 40, 5));
    });
}

QImage flag()
{
    // The pole stands on the canvas centre like a pin.
    return canvas([](QPainter &p) {
        const QColor red(200, 50, 50);
        // A flat cap ends the pole exactly at the height of the canvas centre; a round or square
        // one would reach 1.5 lower.
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(kCentre - 8, kCentre), QPointF(kCentre - 8, kCentre - 40));
        p.setPen(outline(red));
        p.setBrush(red);
        QPolygonF cloth;
        // A pennant: its upright edge is 14 high beside the pole and it tapers to a point on the
        // right.
        cloth << QPointF(kCentre - 7, kCentre - 40) << QPointF(kCentre + 16, kCentre - 33) << QPointF(kCentre - 7, kCentre - 26);
        p.drawPolygon(cloth);
    });
}

// The search window's category sign: a disc filling most of the canvas, which the search
// window shrinks whole to a 16 pixel cell.
QImage disc(const QColor &colour)
{
    return canvas([=](QPainter &p) {
        p.setPen(outline(colour));
        p.setBrush(colour);
        p.drawEllipse(QPointF(kCentre, kCentre), 40, 40);
    });
}

// A dark disc inside a white ring: a town sign that stands out on dark and on light ground.
QImage ringedDisc(const QColor &colour)
{
    return canvas([=](QPainter &p) {
        // A pen is centred on its outline, so a width of 10 on radius 36 paints white from 31 to
        // 41 and leaves a dark disc of radius 31.
        p.setPen(QPen(Qt::white, 10));
        p.setBrush(colour);
        p.drawEllipse(QPointF(kCentre, kCentre), 36, 36);
    });
}

// The titles hold umlauts, so the bytes are read explicitly as UTF-8.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The order of groups and signs carries through to the index and the data file, and SampleScenes
// uses the first sign of the first group as its stamp. Only the last group gives its signs a code.
QVector<SampleSignatures::Group> SampleSignatures::groups()
{
    // The three small signs for pin() are drawn around the origin, because pin() has moved it to
    // the head's centre. They set only a brush and take over the absence of a pen.
    const Draw drop = [](QPainter &p) {
        QPainterPath path;
        path.moveTo(0, -7);
        // Two mirrored curves run from the tip down to the round end and back; with 7 up and 7
        // down the drop fits the white disc.
        path.cubicTo(5, 0, 6, 6, 0, 7);
        path.cubicTo(-6, 6, -5, 0, 0, -7);
        p.setBrush(Qt::black);
        p.drawPath(path);
    };
    const Draw flame = [](QPainter &p) {
        QPainterPath path;
        path.moveTo(0, -8);
        path.cubicTo(7, -1, 5, 7, 0, 7);
        path.cubicTo(-5, 7, -6, 0, 0, -8);
        p.setBrush(QColor(230, 110, 20));
        p.drawPath(path);
    };
    const Draw atom = [](QPainter &p) {
        p.setBrush(QColor(230, 190, 0));
        p.drawEllipse(QPointF(0, 0), 6, 6);
        // The black core is painted over the yellow disc and must follow it.
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(0, 0), 2, 2);
    };
    return {
        {s("Landwirtschaft"), s("Agriculture"),
         {{s("Weizenanbau"), s("Wheat"), wheat()},
          {s("Rinderhaltung"), s("Cattle farming"), cattle()},
          {s("Obstbau"), s("Fruit growing"), apple()},
          {s("Weinbau"), s("Viticulture"), grapes()},
          {s("Fischerei"), s("Fishing"), fish()}}},
        {s("Bergbau und Energie"), s("Mining and energy"),
         {{s("Steinkohle"), s("Hard coal"), square(QColor(30, 30, 30), 26)},
          {s("Braunkohle"), s("Lignite"), square(QColor(130, 90, 50), 26)},
          {s("Erdöl"), s("Crude oil"), pin(QColor(40, 40, 40), drop)},
          {s("Erdgas"), s("Natural gas"), pin(QColor(200, 90, 20), flame)},
          {s("Kernkraftwerk"), s("Nuclear power station"), pin(QColor(200, 160, 0), atom)},
          {s("Windkraft"), s("Wind power"), windTurbine()},
          {s("Wasserkraftwerk"), s("Hydroelectric power station"), triangle(QColor(40, 110, 200), 30, true)}}},
        {s("Industrie"), s("Industry"),
         {{s("Eisen- und Stahlindustrie"), s("Iron and steel industry"), triangle(QColor(80, 100, 130), 32, false)},
          {s("Chemische Industrie"), s("Chemical industry"), flask()},
          {s("Fahrzeugbau"), s("Vehicle manufacturing"), car()},
          {s("Maschinenbau"), s("Mechanical engineering"), gear()},
          {s("Textilindustrie"), s("Textile industry"), spool()}}},
        {s("Dienstleistungen"), s("Services"),
         {{s("Seehafen"), s("Seaport"), anchorSign()},
          {s("Flughafen"), s("Airport"), plane()},
          {s("Fremdenverkehr"), s("Tourism"), sun()},
          {s("Finanzzentrum"), s("Financial centre"), bank()},
          {s("Messestadt"), s("Trade fair city"), flag()}}},
        // The categories of the search window, by their codes.
        {s("Items"), s("Items"),
         {{s("Staaten"), s("Countries"), disc(QColor(200, 60, 60)), 1},
          {s("Orte"), s("Places"), ringedDisc(QColor(60, 60, 60)), 2},
          {s("Gewässer"), s("Waters"), disc(QColor(40, 110, 200)), 3},
          {s("Gebirge und Berge"), s("Mountains"), disc(QColor(140, 100, 60)), 4},
          {s("Inseln"), s("Islands"), disc(QColor(60, 160, 90)), 5},
          {s("Landschaften"), s("Regions"), disc(QColor(170, 150, 60)), 6},
          // Catalogue hits: maps by title or page, and themes and keywords.
          {s("Karten"), s("Maps"), square(QColor(40, 140, 150), 76), 99},
          {s("Themen und Stichwörter"), s("Topics and keywords"), triangle(QColor(150, 80, 170), 88, false), 15}}},
    };
}

// Index and data are both built in memory before a file is touched, so a picture that cannot be
// encoded leaves the old files as they were. The two belong together: offsets in the index hold
// only for the data made in the same call.
bool SampleSignatures::write(const QString &xmlPath, const QString &dataPath, const QVector<Group> &groups,
                             QString *error)
{
    // The reader skips the header unread.
    QByteArray data("VLICON\0\1", 8);
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("signaturen"));
    for (const Group &group : groups) {
        writer.writeStartElement(QStringLiteral("gruppe"));
        writer.writeTextElement(QStringLiteral("titel"), group.titel);
        writer.writeTextElement(QStringLiteral("titel-en"), group.titelEn);
        for (const Signature &signature : group.signatures) {
            QByteArray picture;
            QBuffer buffer(&picture);
            if (!buffer.open(QIODevice::WriteOnly) || !signature.picture.save(&buffer, "PNG")) {
                *error = QStringLiteral("cannot encode the signature %1").arg(signature.titel);
                return false;
            }
            writer.writeStartElement(QStringLiteral("signatur"));
            writer.writeTextElement(QStringLiteral("titel"), signature.titel);
            writer.writeTextElement(QStringLiteral("titel-en"), signature.titelEn);
            // The picture is appended further down, so the present size is where it will start: 8
            // for the first, right after the header, and for the second 8 plus the length of the
            // first PNG.
            writer.writeTextElement(QStringLiteral("offset"), QString::number(data.size()));
            // A negative code means that the sign has none, and its element is left out.
            if (signature.sigcode >= 0)
                writer.writeTextElement(QStringLiteral("sigcode"), QString::number(signature.sigcode));
            writer.writeEndElement();
            data += picture;
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();

    for (const auto &[path, bytes] : {std::pair<QString, QByteArray>(xmlPath, xml), {dataPath, data}}) {
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed write keeps that target's old content. The index goes first; if the data file
        // then fails, the new index is already in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
