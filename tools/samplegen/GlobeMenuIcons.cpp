/*
 * Draws the small pictures of the layer menu, the slider handle and the title and tool buttons
 * with QPainter and saves them as PNG files. Layer pictures go through drawn(), which supplies a
 * transparent image of the common size and a smoothing painter to a drawing function. Button
 * pictures go through buttonPicture(), which strokes a path twice. layerIcons() and
 * buttonPictures() pair the results with file names, and write() saves both lists and the slider
 * handle.
 */
#include "GlobeMenuIcons.h"

#include "CartoFonts.h"

#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

// The coordinates in the drawing functions below are mostly plain numbers made for this size. A
// change of width or height does not scale them.
constexpr int kIconWidth = GlobeMenuIcons::kLayerWidth;
constexpr int kIconHeight = GlobeMenuIcons::kLayerHeight;
constexpr qreal kMiddle = kIconHeight / 2.0;

const QColor kTownRed(190, 20, 30);
const QColor kLabelGrey(40, 40, 40);
const QColor kWaterBlue(20, 90, 190);
const QColor kReliefBrown(130, 80, 30);
const QColor kBorderPurple(140, 40, 140);
// A name sample that reads in both languages.
const QString kSample = QStringLiteral("Abc");

// Starts painting in the constructor and turns on smoothing, without which shapes this small would
// show jagged edges.
class IconPainter : public QPainter
{
public:
    explicit IconPainter(QImage *image) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
    }
};

// Runs `draw` on a cleared picture. A new QImage holds undefined pixels, so the transparent fill
// is needed. The painter ends before the image is returned, as an image must not be handed on
// while it is being painted.
QImage drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(kIconWidth, kIconHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    IconPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

// A text sample in the style of its labels on the globe, left-aligned from x.
void sample(QPainter &p, qreal x, const QString &text, const QColor &colour, qreal pixels, bool italic = false,
            bool bold = false, qreal spacing = 0)
{
    // Sets font and pen on the shared painter and does not restore them, so code that draws
    // afterwards has to set its own pen. The text box spans the full height, which centres the
    // text vertically.
    QFont font = bold ? CartoFonts::bold(pixels) : CartoFonts::regular(pixels);
    font.setItalic(italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(x, 0, kIconWidth - x, kIconHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void townDot(QPainter &p, const QPointF &centre, qreal diameter)
{
    // The white rim is centred on the outline: a dot of diameter 10 reaches 11 pixels across and
    // shows 9 pixels of red.
    p.setPen(QPen(Qt::white, 1.0));
    p.setBrush(kTownRed);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

// Towns of one size class: three dots of that class's size across the picture.
QImage towns(qreal diameter)
{
    // The dots stand 13 pixels apart. The largest class, 10 pixels plus the rim, still leaves a
    // gap of 2 between them.
    return drawn([diameter](QPainter &p) {
        for (const qreal x : {6.5, 19.5, 32.5})
            townDot(p, QPointF(x, kMiddle), diameter);
    });
}

QPainterPath star(const QPointF &centre, qreal outer)
{
    QPainterPath path;
    // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The first
    // is at -90 degrees, which is the top because y grows downwards; the second is an inner one at
    // -54 degrees.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : outer * 0.42;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QImage capitals(bool national)
{
    // A national capital is a larger filled star with a bold name, another capital a smaller white
    // star with a red outline. The star sits half a pixel low, because its lower points reach less
    // far from the centre than its top.
    return drawn([national](QPainter &p) {
        p.setPen(QPen(national ? QColor(110, 0, 10) : kTownRed, 0.8));
        p.setBrush(national ? kTownRed : QColor(Qt::white));
        p.drawPath(star(QPointF(6.5, kMiddle + 0.5), national ? 6.2 : 5.0));
        sample(p, 15, kSample, kLabelGrey, 9.5, false, national);
    });
}

// A line across the picture, drawn first wide in the casing colour, then narrow in the fill.
void casedLine(QPainter &p, const QColor &casing, qreal casingWidth, const QPen &fill)
{
    // The order matters: the fill covers the middle of the casing and leaves an edge on both
    // sides. With a casing of 4.5 and a fill of 2.5 each edge is 1 pixel wide. Where the fill is
    // dashed, the casing shows through the gaps, which gives the railway pattern.
    const QLineF line(1, kMiddle, kIconWidth - 1, kMiddle);
    p.setPen(QPen(casing, casingWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(line);
    p.setPen(fill);
    p.drawLine(line);
}

QImage border(bool national)
{
    return drawn([national](QPainter &p) {
        const QLineF line(1, kMiddle, kIconWidth - 1, kMiddle);
        // Drawn before the border line, so the line stays on top. The shift of 1.5 pixels
        // downwards puts most of the band on one side.
        if (national) {
            // The pale band on the inner side of a state border.
            p.setPen(QPen(QColor(200, 150, 200), 5, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(line.translated(0, 1.5));
        }
        // Flat ends keep the dashes at their length; square or round ends would grow into the
        // short gaps.
        QPen pen(kBorderPurple, national ? 1.8 : 1.0, national ? Qt::DashDotLine : Qt::DashLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(line);
    });
}

QImage wave(const QColor &colour, const QString &text, bool withWave)
{
    return drawn([=](QPainter &p) {
        qreal x = 1;
        if (withWave) {
            QPainterPath path(QPointF(1, kMiddle));
            // Three arcs, each 3 pixels wide, bend up, down and up: from x = 1 to 4, 7 and 10. The
            // text then starts at 13, clear of the wave.
            for (int i = 0; i < 3; ++i)
                path.quadTo(QPointF(2.5 + 3 * i, i % 2 == 0 ? 3 : 10), QPointF(4 + 3 * i, kMiddle));
            p.setPen(QPen(colour, 1.2));
            // The open path would otherwise be filled with whatever brush is set.
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            x = 13;
        }
        sample(p, x, text, colour, 9.5, true);
    });
}

QImage mountains()
{
    return drawn([](QPainter &p) {
        QPolygonF peak;
        peak << QPointF(1, 11.5) << QPointF(6.5, 2) << QPointF(12, 11.5);
        p.setPen(QPen(QColor(80, 45, 10), 0.8));
        p.setBrush(kReliefBrown);
        p.drawPolygon(peak);
        sample(p, 15, kSample, kReliefBrown, 9.5);
    });
}

QImage seaFloor()
{
    return drawn([](QPainter &p) {
        // Depth bands of the sea floor, shallow at the top, deep at the bottom, with a ridge.
        const QColor bands[] = {QColor(170, 210, 240), QColor(110, 170, 225), QColor(60, 120, 200),
                                QColor(30, 80, 160)};
        // Each band reaches down to the lower edge, and the next one paints over its lower part.
        // They must therefore be drawn from top to bottom. The upper edges start at 0, 3.25, 6.5
        // and 9.75.
        for (int i = 0; i < 4; ++i) {
            QPainterPath path(QPointF(0, 3.25 * i));
            path.cubicTo(QPointF(13, 3.25 * i - 2), QPointF(26, 3.25 * i + 2), QPointF(kIconWidth, 3.25 * i));
            path.lineTo(kIconWidth, kIconHeight);
            path.lineTo(0, kIconHeight);
            path.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(bands[i]);
            p.drawPath(path);
        }
    });
}

QImage graticule()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(60, 90, 150), 0.9));
        p.setBrush(Qt::NoBrush);
        for (const qreal y : {2.0, kMiddle, 11.0})
            p.drawLine(QLineF(1, y, kIconWidth - 1, y));
        // Meridians bow outwards towards the edges, as on the globe.
        for (const qreal x : {4.0, 12.5, 19.5, 26.5, 35.0}) {
            // Negative left of the middle, zero on it and positive to the right. The ends move
            // inwards by `bow` and the control point outwards by the same amount, so the curve
            // passes exactly through x at half height, and the outer lines bend most.
            const qreal bow = (x - kIconWidth / 2.0) / 6.0;
            QPainterPath path(QPointF(x - bow, 0.5));
            path.quadTo(QPointF(x + bow, kMiddle), QPointF(x - bow, kIconHeight - 0.5));
            p.drawPath(path);
        }
    });
}

QImage glaciers()
{
    return drawn([](QPainter &p) {
        // The three curves end at the starting point (2, 10), so the shape is closed without
        // closeSubpath() and its outline has no gap.
        QPainterPath ice(QPointF(2, 10));
        ice.cubicTo(QPointF(4, 1), QPointF(14, 4), QPointF(20, 2));
        ice.cubicTo(QPointF(28, 0.5), QPointF(38, 5), QPointF(36, 10));
        ice.cubicTo(QPointF(28, 12.5), QPointF(10, 12.5), QPointF(2, 10));
        p.setPen(QPen(QColor(60, 140, 210), 1));
        p.setBrush(QColor(225, 245, 255));
        p.drawPath(ice);
        // Crevasses.
        p.setPen(QPen(QColor(120, 180, 230), 0.8));
        for (const qreal x : {10.0, 18.0, 26.0})
            p.drawLine(QLineF(x, 5, x + 2, 9));
    });
}

QImage information()
{
    return drawn([](QPainter &p) {
        // The text box of the "i" covers the same 12 pixels as the disc, from 0.5 to 12.5, so
        // centring it there centres it on the disc.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 118, 178));
        p.drawEllipse(QPointF(6.5, kMiddle), 6, 6);
        p.setPen(Qt::white);
        p.setFont(CartoFonts::bold(9));
        p.drawText(QRectF(0.5, 0, 12, kIconHeight), Qt::AlignCenter, QStringLiteral("i"));
        // Lines of text beside the sign.
        p.setPen(QPen(QColor(120, 120, 120), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(16, 4, 36, 4));
        p.drawLine(QLineF(16, 7, 33, 7));
        p.drawLine(QLineF(16, 10, 30, 10));
    });
}

QImage townNames()
{
    return drawn([](QPainter &p) {
        // The dot with its rim ends at about 7.3, so text from 9 on does not touch it.
        townDot(p, QPointF(4.5, kMiddle), 4.5);
        sample(p, 9, kSample, kLabelGrey, 10);
    });
}

} // namespace

// All pictures are painted anew at each call, so a caller should keep the result instead of asking
// twice. The town classes differ in dot size only, from 10 pixels down to 3.5.
QVector<GlobeMenuIcons::SIcon> GlobeMenuIcons::layerIcons()
{
    return {
        {QStringLiteral("info-ebene.png"), information()},
        {QStringLiteral("Bt_town_3million.png"), towns(10)},
        {QStringLiteral("Bt_town_1million.png"), towns(8.5)},
        {QStringLiteral("Bt_town_500000.png"), towns(7)},
        {QStringLiteral("Bt_town_100000.png"), towns(5.5)},
        {QStringLiteral("Bt_town_g20000.png"), towns(4.5)},
        {QStringLiteral("Bt_town_k20000.png"), towns(3.5)},
        {QStringLiteral("Bt_TownNames.png"), townNames()},
        {QStringLiteral("Bt_capitals1.png"), capitals(true)},
        {QStringLiteral("Bt_capitals2.png"), capitals(false)},
        {QStringLiteral("Bt_Rails.png"), drawn([](QPainter &p) {
             casedLine(p, QColor(30, 30, 30), 3.2, QPen(Qt::white, 1.4, Qt::DashLine, Qt::FlatCap));
         })},
        {QStringLiteral("Bt_Autobahn.png"), drawn([](QPainter &p) {
             casedLine(p, QColor(150, 40, 20), 4.5, QPen(QColor(250, 170, 40), 2.5, Qt::SolidLine, Qt::FlatCap));
         })},
        {QStringLiteral("Bt_Borders1.png"), border(true)},
        {QStringLiteral("Bt_Borders2.png"), border(false)},
        {QStringLiteral("Bt_Country.png"), drawn([](QPainter &p) {
             sample(p, 1, QStringLiteral("ABC"), kLabelGrey, 9, false, true, 2.5);
         })},
        {QStringLiteral("Bt_District.png"), drawn([](QPainter &p) {
             sample(p, 1, QStringLiteral("ABC"), QColor(110, 110, 110), 8, false, false, 1.5);
         })},
        {QStringLiteral("Bt_WaterBody.png"), wave(kWaterBlue, kSample, true)},
        {QStringLiteral("Bt_Mountains.png"), mountains()},
        {QStringLiteral("Bt_Landscape.png"), drawn([](QPainter &p) {
             sample(p, 1, kSample, kReliefBrown, 9.5, true, false, 2.5);
         })},
        {QStringLiteral("Bt_SeaNames.png"), drawn([](QPainter &p) {
             // The pale panel comes first and the name is set on top of it. sample() sets its own
             // pen, so the NoPen used for the panel does not affect the text.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 228, 250));
             p.drawRoundedRect(QRectF(0.5, 0.5, kIconWidth - 1, kIconHeight - 1), 3, 3);
             sample(p, 6, kSample, kWaterBlue, 9.5, true, false, 1.5);
         })},
        {QStringLiteral("Bt_SeaGround.png"), seaFloor()},
        {QStringLiteral("Bt_GlobalGrid.png"), graticule()},
        {QStringLiteral("Bt_Glaciers.png"), glaciers()},
    };
}

// The half-pixel offsets put the 1-pixel outline on pixel centres, so it stays sharp in spite of
// the smoothing. The rounded box thus fills the 18 x 10 picture exactly.
QImage GlobeMenuIcons::sliderHandle()
{
    QImage image(18, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    IconPainter p(&image);
    QLinearGradient shade(0, 0, 0, 10);
    shade.setColorAt(0, QColor(90, 170, 225));
    shade.setColorAt(1, QColor(8, 118, 178));
    p.setPen(QPen(QColor(4, 70, 110), 1));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 17, 9), 3, 3);
    // A grip of three lines in the middle.
    p.setPen(QPen(QColor(255, 255, 255, 210), 1));
    // The three lines are spaced 2.5 pixels apart around x = 9, the middle of the 18-pixel handle.
    for (const qreal x : {6.5, 9.0, 11.5})
        p.drawLine(QLineF(x, 2.5, x, 7.5));
    p.end();
    return image;
}

namespace {

constexpr int kButtonPicture = 16;

// White strokes with a dark rim, like the tools dialog's pictograms: readable on the
// program's blue and when a pressed button turns darker.
QImage buttonPicture(const QPainterPath &path, qreal width)
{
    // The dark stroke is 2 pixels wider than the white one, which leaves a rim of 1 pixel on each
    // side. It has to be drawn first, or it would cover the white. Paths need a margin to the edge
    // for half the wider stroke: 2 pixels at width 2.
    QImage image(kButtonPicture, kButtonPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    IconPainter p(&image);
    p.strokePath(path, QPen(QColor(0, 40, 80), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.end();
    return image;
}

QPainterPath line(const QPointF &from, const QPointF &to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// A three-quarter circle with its arrow head, turning left (anticlockwise) or right.
QPainterPath turnArrow(bool left)
{
    const QRectF circle(3, 3, 10, 10);
    QPainterPath path;
    path.arcMoveTo(circle, 90);
    // Qt counts angles anticlockwise, so a positive sweep turns left. Both arcs start at the top
    // of the circle; the left one ends on its right side at (13, 8), the right one on its left
    // side at (3, 8).
    path.arcTo(circle, 90, left ? 270 : -270);
    const QPointF tip = path.currentPosition();
    const qreal away = left ? -3 : 3;
    path.moveTo(tip + QPointF(away, -3));
    path.lineTo(tip);
    path.lineTo(tip + QPointF(away, 3));
    return path;
}

} // namespace

QVector<GlobeMenuIcons::SIcon> GlobeMenuIcons::buttonPictures()
{
    // addPath() keeps the second bar as a separate subpath. A lineTo() would join the two bars
    // with an unwanted diagonal.
    QPainterPath plus = line({3, 8}, {13, 8});
    plus.addPath(line({8, 3}, {8, 13}));
    QPainterPath cross = line({4, 4}, {12, 12});
    cross.addPath(line({12, 4}, {4, 12}));
    QPainterPath unfold;
    unfold.addRect(QRectF(3.5, 4.5, 9, 8));
    unfold.addPath(line({3.5, 6}, {12.5, 6}));
    return {
        {QStringLiteral("titel_falten.png"), buttonPicture(line({4, 12}, {12, 12}), 2)},
        {QStringLiteral("titel_entfalten.png"), buttonPicture(unfold, 1.5)},
        {QStringLiteral("titel_schliessen.png"), buttonPicture(cross, 2)},
        {QStringLiteral("groesser.png"), buttonPicture(plus, 2)},
        {QStringLiteral("kleiner.png"), buttonPicture(line({3, 8}, {13, 8}), 2)},
        {QStringLiteral("links_drehen.png"), buttonPicture(turnArrow(true), 1.5)},
        {QStringLiteral("rechts_drehen.png"), buttonPicture(turnArrow(false), 1.5)},
    };
}

bool GlobeMenuIcons::write(const QDir &root, QString *error)
{
    const QString folder = root.filePath(QStringLiteral("daten/buttons"));
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    // The three groups go into one folder, so their file names must differ from each other; a
    // repeated name would overwrite the earlier picture.
    QVector<SIcon> icons = layerIcons();
    icons.append({QStringLiteral("slider75.png"), sliderHandle()});
    icons.append(buttonPictures());
    for (const SIcon &icon : icons) {
        const QString path = QDir(folder).filePath(icon.file);
        // The writer is used instead of QImage::save() because it can tell the reason of a
        // failure. The first error ends the run, and pictures saved before it remain.
        QImageWriter writer(path, "png");
        if (!writer.write(icon.picture)) {
            *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
            return false;
        }
    }
    return true;
}
