/*
 * Paints the bitmap tableaux of the globe interface: the controls, the whiteboard fan with its
 * mode ring, the start picture and the end dialog. Each public method takes a transparent picture
 * from canvas(), opens a ScaledPainter on it and draws in 1x pixels into the rectangles of
 * GlobeInterfaceLayout, so one set of coordinates serves all display scales. Only the globe in
 * start() is computed pixel by pixel, in device pixels. The helpers arrow() and penShape() restore
 * the painter they are given; the others leave their pen, brush and font set, so the code after
 * them has to choose its own.
 */
#include "GlobeInterfacePictures.h"

#include "CartoFonts.h"
#include "GlobeInterfaceLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

using namespace GlobeInterfaceLayout;

namespace {

// fan() and end() repeat the numbers 8, 118, 178 with their own alpha values, so a change of this
// blue has to be made there too.
const QColor kInterfaceBlue(8, 118, 178);
const QColor kDarkBlue(4, 90, 140);
const QColor kLightBlue(40, 150, 210);
const QColor kPressed(240, 170, 30);

// A painter in 1x coordinates on a picture of the display scale.
class ScaledPainter : public QPainter
{
public:
    // The scale applies to pen widths and font sizes as well as positions: with factor 2 a 1.5
    // pixel outline covers 3 device pixels. Code that writes to the image directly gets none of
    // this and has to multiply by the factor itself.
    ScaledPainter(QImage *image, int factor) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        scale(factor, factor);
    }
};

// State 0 is dark blue and 1 light blue; every other value gives the orange of kPressed. The
// callers use the state as the row or column index of the picture too, so the order of colours is
// also the order in the tableau.
QColor stateColour(int state)
{
    return state == 0 ? kDarkBlue : state == 1 ? kLightBlue : kPressed;
}

// The inset of 2 pixels keeps the 1.5 pixel outline inside the cell. Without it the outline would
// spill into the neighbouring cell, and the image cut from there would show a foreign edge.
void drawFace(QPainter &p, const QRectF &cell, int state, bool round)
{
    const QRectF r = cell.adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.setBrush(stateColour(state));
    if (round)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 7, 7);
}

// The path points right and is turned about its centre. As y grows downwards, positive degrees
// turn clockwise: 0 is right, 90 down, -90 up. `size` is half the length, so the arrow reaches
// from -size to +size.
void arrow(QPainter &p, const QPointF &centre, double degrees, double size)
{
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    QPainterPath path;
    path.moveTo(size, 0);
    path.lineTo(-size * 0.2, -size * 0.8);
    path.lineTo(-size * 0.2, -size * 0.3);
    path.lineTo(-size, -size * 0.3);
    path.lineTo(-size, size * 0.3);
    path.lineTo(-size * 0.2, size * 0.3);
    path.lineTo(-size * 0.2, size * 0.8);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.restore();
}

// The pen lies along the x axis with its point at the origin and is then turned by -45 degrees, so
// it rises to the upper right from `tip`. A length of 24 reaches about 17 pixels to the right and
// 17 up.
void penShape(QPainter &p, const QPointF &tip, double length, const QColor &colour)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(length * 0.25, -length * 0.1);
    path.lineTo(length, -length * 0.1);
    path.lineTo(length, length * 0.1);
    path.lineTo(length * 0.25, length * 0.1);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// The handle starts at 0.7 r in both directions, which is almost exactly on the rim at 45 degrees,
// and so does not cross the glass.
void magnifier(QPainter &p, const QPointF &c, double r)
{
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6));
}

// Draws on top of a face that drawFace() has already painted, with all offsets taken from the
// middle of the cell. An unknown symbol leaves the face bare.
void drawSymbol(QPainter &p, int symbol, const QRectF &cell)
{
    const QPointF c = cell.center();
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawFace() leaves the state colour as brush; without this reset the open paths and outlines
    // below would be filled with it.
    p.setBrush(Qt::NoBrush);
    switch (symbol) {
    case SymbolMenu:
        for (int i = -1; i <= 1; ++i)
            p.drawLine(c + QPointF(-9, i * 7), c + QPointF(9, i * 7));
        break;
    case SymbolTools:
        penShape(p, c + QPointF(-9, 9), 24, Qt::white);
        break;
    case SymbolProfile: {
        QPainterPath path;
        path.moveTo(c + QPointF(-11, 8));
        path.lineTo(c + QPointF(-4, -4));
        path.lineTo(c + QPointF(1, 3));
        path.lineTo(c + QPointF(6, -8));
        path.lineTo(c + QPointF(11, 8));
        p.drawPath(path);
        break;
    }
    case SymbolFlypath: {
        QPainterPath path;
        path.moveTo(c + QPointF(-11, 9));
        path.cubicTo(c + QPointF(-6, -12), c + QPointF(4, 12), c + QPointF(10, -8));
        p.setPen(QPen(Qt::white, 2, Qt::DashLine));
        p.drawPath(path);
        arrow(p, c + QPointF(9, -8), -60, 5);
        break;
    }
    case SymbolAutoRotate:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 30 to 310 degrees, and the arrow sits at its start: 30 degrees on
        // radius 10 is about (8.7, -5).
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 30 * 16, 280 * 16);
        arrow(p, c + QPointF(9, -5), 100, 5);
        break;
    case SymbolTraffic: {
        QPolygonF triangle;
        triangle << c + QPointF(0, -11) << c + QPointF(11, 9) << c + QPointF(-11, 9);
        p.setPen(QPen(QColor(220, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPolygon(triangle);
        break;
    }
    case SymbolMaterial:
        p.drawRect(QRectF(c.x() - 10, c.y() - 9, 9, 18));
        p.drawRect(QRectF(c.x() + 1, c.y() - 9, 9, 18));
        break;
    case SymbolSchool: {
        QPolygonF house;
        house << c + QPointF(-10, 10) << c + QPointF(-10, -2) << c + QPointF(0, -11) << c + QPointF(10, -2)
              << c + QPointF(10, 10);
        p.drawPolygon(house);
        p.drawRect(QRectF(c.x() - 3, c.y() + 3, 6, 7));
        break;
    }
    case SymbolHelp: {
        QFont font = CartoFonts::bold(24);
        p.setFont(font);
        p.drawText(cell, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case SymbolSearch:
        magnifier(p, c + QPointF(-3, -3), 7);
        break;
    case SymbolNorth: {
        QPolygonF needle;
        needle << c + QPointF(0, -12) << c + QPointF(6, 4) << c + QPointF(-6, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 40, 40));
        p.drawPolygon(needle);
        // Text is drawn with the pen, so the letter would not appear with the Qt::NoPen that the
        // needle needs.
        p.setPen(Qt::white);
        p.setFont(CartoFonts::bold(10));
        p.drawText(QRectF(c.x() - 10, c.y() + 2, 20, 12), Qt::AlignCenter, QStringLiteral("N"));
        break;
    }
    case SymbolLevel:
        p.drawLine(c + QPointF(-11, 6), c + QPointF(11, 6));
        p.drawLine(c + QPointF(-11, 6), c + QPointF(7, -8));
        // The arc's square is centred on (-11, 6), where the two lines meet, with radius 8. The
        // slanted line rises 14 over 18 pixels, about 38 degrees, so an arc of 40 degrees just
        // spans the angle.
        p.drawArc(QRectF(c.x() - 19, c.y() - 2, 16, 16), 0, 40 * 16);
        break;
    case SymbolLeft:
        arrow(p, c, 180, 11);
        break;
    case SymbolRight:
        arrow(p, c, 0, 11);
        break;
    case SymbolUp:
        arrow(p, c, -90, 11);
        break;
    case SymbolDown:
        arrow(p, c, 90, 11);
        break;
    default:
        break;
    }
}

// The globe takes x 6 to 30 of the logo and both text lines start at 34, ending 2 pixels before
// the right edge. The text uses the white pen set at the start.
void drawLogo(QPainter &p, const QRectF &r, const QString &second)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kDarkBlue);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    // A small emblem: a circle with two meridians.
    const QRectF globe(r.left() + 6, r.top() + 8, 24, 24);
    p.setBrush(kLightBlue);
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(7, 0, -7, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.setFont(CartoFonts::bold(12));
    p.drawText(QRectF(r.left() + 34, r.top() + 4, r.width() - 36, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Velmora"));
    p.setFont(CartoFonts::regular(10));
    p.drawText(QRectF(r.left() + 34, r.top() + 20, r.width() - 36, 14), Qt::AlignLeft | Qt::AlignVCenter, second);
}

// The tip lies 2 pixels from the left and bottom edge of the cut-out. The length follows the
// shorter side: for a 53 x 38 cut-out it is 45.6, which reaches about 32 pixels along each axis.
void drawCursorPen(QPainter &p, const QRect &r, const QColor &colour)
{
    penShape(p, QPointF(r.left() + 2, r.bottom() - 2), std::min(r.width(), r.height()) * 1.2, colour);
}

} // namespace

QImage GlobeInterfacePictures::canvas() const
{
    QImage image(kTableauWidth * mFactor, kTableauHeight * mFactor, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the fill is needed for everything outside the drawn
    // pictures to be transparent.
    image.fill(Qt::transparent);
    return image;
}

QImage GlobeInterfacePictures::controls() const
{
    QImage image = canvas();
    ScaledPainter p(&image, mFactor);
    // The column is the value of the Symbol enumerator and the row is the state, so reordering the
    // enumerators moves the pictures. The 16 columns of 40 pixels end at x 640, where the logos
    // begin; a 17th would run into them.
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        for (int state = 0; state < 3; ++state) {
            const QRectF cell(symbol * kFace, state * kFace, kFace, kFace);
            drawFace(p, cell, state, false);
            drawSymbol(p, symbol, cell);
        }
    }
    for (int state = 0; state < 3; ++state)
        drawFace(p, QRectF(kRoundFaces.left() + state * kRoundFace, kRoundFaces.top(), kRoundFace, kRoundFace), state,
                 true);
    // The conversion to QRectF gives the true middle, (196, 148). QRect::center() works with whole
    // pixels and right = left + width - 1, and would give (195, 147).
    QRadialGradient glow(QRectF(kHell).center(), kHell.width() / 2.0);
    glow.setColorAt(0, QColor(255, 255, 255, 230));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(kHell);
    penShape(p, QPointF(kPen.left() + 4, kPen.bottom() - 4), 44, QColor(250, 210, 60));
    for (int state = 0; state < 3; ++state) {
        const QRectF knob(kKnob.left() + state * kKnob.width(), kKnob.top(), kKnob.width(), kKnob.height());
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(stateColour(state));
        p.drawEllipse(knob.adjusted(1, 1, -1, -1));
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(kDarkBlue, 2));
    p.drawEllipse(QRectF(kTranspKnob).adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kKippMark.left() + 4, kKippMark.bottom() - 4),
               QPointF(kKippMark.right() - 4, kKippMark.top() + 8));
    p.drawLine(QPointF(kZoomMark.center().x() - 7, kZoomMark.center().y()),
               QPointF(kZoomMark.center().x() + 7, kZoomMark.center().y()));
    p.drawLine(QPointF(kZoomMark.center().x(), kZoomMark.center().y() - 7),
               QPointF(kZoomMark.center().x(), kZoomMark.center().y() + 7));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(kColourSwatch, 4, 4);
    // The three tracks share this translucent white. A corner radius of 3 on a track 6 pixels wide
    // gives fully round ends.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(kKippTrack, 3, 3);
    p.drawRoundedRect(kTranspTrack, 3, 3);
    p.drawRoundedRect(kZoomTrack, 3, 3);

    // The turning ring with its north mark.
    p.setBrush(Qt::NoBrush);
    // The radius is 44 after the inset, and the pen of 9 makes a band from 39.5 to 48.5. The marks
    // drawn from 40 to 47 below therefore stay within it.
    p.setPen(QPen(QColor(255, 255, 255, 210), 9));
    p.drawEllipse(QRectF(kRing).adjusted(6, 6, -6, -6));
    p.setPen(QPen(kDarkBlue, 1));
    for (int i = 0; i < 36; ++i) {
        // Sine for x and negative cosine for y put angle 0 at the top and count clockwise: i = 9
        // is 90 degrees and gives a mark on the right.
        const double a = qDegreesToRadians(i * 10.0);
        const QPointF centre = QRectF(kRing).center();
        p.drawLine(centre + QPointF(std::sin(a) * 40, -std::cos(a) * 40),
                   centre + QPointF(std::sin(a) * 47, -std::cos(a) * 47));
    }
    QPolygonF north;
    const QPointF top(QRectF(kRing).center().x(), kRing.top());
    north << top << top + QPointF(7, 13) << top + QPointF(-7, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawPolygon(north);

    drawLogo(p, QRectF(kLogo), QStringLiteral("Atlas"));
    drawLogo(p, QRectF(kLogo.translated(0, kLogo.height())), QStringLiteral("Atlas"));
    drawLogo(p, QRectF(kLogo.translated(0, 2 * kLogo.height())), QStringLiteral("Grundschule"));

    p.setPen(QPen(kInterfaceBlue, 1));
    p.setBrush(Qt::white);
    // The half pixel puts the middle of the 1 pixel outline on pixel centres, so it stays sharp
    // and inside the rectangle.
    p.drawRoundedRect(QRectF(kField).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInterfaceBlue);
    p.drawRect(kFieldCursor);

    const double widths[4] = {1, 2, 2.5, 3};
    for (int i = 0; i < 4; ++i) {
        for (int state = 0; state < 3; ++state) {
            const QRectF cell(kStroke.left() + i * kStroke.width(), kStroke.top() + state * kStroke.height(),
                              kStroke.width(), kStroke.height());
            p.setPen(QPen(Qt::white, 1));
            // State 1 takes the colour of state 0, so the first two rows look the same and only
            // the third turns orange.
            p.setBrush(stateColour(state == 1 ? 0 : state));
            p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 4, 4);
            // The line is drawn at twice the listed width, that is 2, 4, 5 and 6 pixels, which
            // makes the four choices easier to tell apart.
            p.setPen(QPen(Qt::white, widths[i] * 2));
            p.drawLine(cell.center() - QPointF(8, 0), cell.center() + QPointF(8, 0));
        }
    }

    drawCursorPen(p, kPenCursor, QColor(250, 210, 60));
    // The measuring cursor: a cross hair with its hot spot at (23, 22) of the cut-out.
    const QPointF hot(kMeasureCursor.left() + 23, kMeasureCursor.top() + 22);
    // The cross is drawn twice, a wide black one below a narrow white one, so that it has a dark
    // edge and shows on light and dark ground alike.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(hot - QPointF(20, 0), hot + QPointF(20, 0));
    p.drawLine(hot - QPointF(0, 20), hot + QPointF(0, 20));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(hot - QPointF(20, 0), hot + QPointF(20, 0));
    p.drawLine(hot - QPointF(0, 20), hot + QPointF(0, 20));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hot, 8, 8);
    drawCursorPen(p, kFlyPenCursor, QColor(120, 220, 255));
    return image;
}

QImage GlobeInterfacePictures::fan() const
{
    QImage image = canvas();
    ScaledPainter p(&image, mFactor);
    const QPointF centre = QRectF(kFanRect).center();
    // The gradient ends at the rim of the disc: the blue grows denser up to 0.85 of the radius,
    // 170 pixels, and then fades to nothing at 200, so the fan has no hard edge.
    QRadialGradient shade(centre, kFan / 2.0);
    shade.setColorAt(0, QColor(8, 118, 178, 120));
    shade.setColorAt(0.85, QColor(8, 118, 178, 200));
    shade.setColorAt(1, QColor(8, 118, 178, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, kFan / 2.0, kFan / 2.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawEllipse(centre, 135.0, 135.0);
    p.drawEllipse(centre, 70.0, 70.0);

    const QPointF modeCentre = QRectF(kModeRing).center();
    p.setPen(QPen(QColor(255, 255, 255, 170), 30));
    p.drawEllipse(modeCentre, 165.0, 165.0);
    p.setPen(QPen(kDarkBlue, 2));
    for (int i = 0; i < 72; ++i) {
        const double a = qDegreesToRadians(i * 5.0);
        // The ring's band covers radius 150 to 180. Marks stand every 5 degrees, and every sixth
        // one, at each 30 degrees, starts at 150 instead of 158 and is longer.
        const double inner = i % 6 == 0 ? 150 : 158;
        p.drawLine(modeCentre + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   modeCentre + QPointF(std::sin(a) * 178, -std::cos(a) * 178));
    }
    return image;
}

// Paints sky and titles, then the globe, then the emblem. A null day texture is allowed and gives
// a plain blue globe with the same shading.
QImage GlobeInterfacePictures::start(const QImage &dayTexture, const QString &subtitle) const
{
    QImage image = canvas();
    {
        // The enclosing block ends this painter before the loop below writes to the pixels, and a
        // second painter is opened afterwards for the emblem. An image can have only one active
        // painter at a time.
        ScaledPainter p(&image, mFactor);
        QLinearGradient sky(0, 0, 0, kStartPicture.height());
        sky.setColorAt(0, QColor(2, 20, 45));
        sky.setColorAt(1, QColor(8, 60, 110));
        p.fillRect(kStartPicture, sky);
        p.setPen(Qt::white);
        p.setFont(CartoFonts::bold(30));
        p.drawText(QRectF(0, 14, kStartPicture.width(), 40), Qt::AlignCenter,
                   QStringLiteral("Velmora Ravave Online 4"));
        p.setFont(CartoFonts::regular(16));
        p.drawText(QRectF(0, 52, kStartPicture.width(), 24), Qt::AlignCenter, subtitle);
    }
    // The globe, seen from above 15° E, 25° N, lit from the upper left.
    const int f = mFactor;
    const QImage texture = dayTexture.convertToFormat(QImage::Format_RGB32);
    // Centre and radius are in device pixels, as scanLine() knows nothing of the painter's scale.
    // In 1x pixels the globe covers y 95 to 465, below the subtitle and within the start picture.
    const double cx = 321.0 * f;
    const double cy = 280.0 * f;
    const double radius = 185.0 * f;
    const double lon0 = qDegreesToRadians(15.0);
    const double lat0 = qDegreesToRadians(25.0);
    for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
            // The half pixel samples the middle of each pixel. px and py run from -1 to 1 across
            // the disc, with py turned round so that north is up.
            const double px = (x + 0.5 - cx) / radius;
            const double py = (cy - y - 0.5) / radius;
            const double rho2 = px * px + py * py;
            if (rho2 > 1.0)
                continue;
            // The depth towards the viewer completes px and py to a point on the unit sphere.
            // Pixels outside the disc were skipped above, so the root is never taken of a negative
            // number.
            const double pz = std::sqrt(1.0 - rho2);
            // Turn the view point back to longitude/latitude.
            const double lat = std::asin(py * std::cos(lat0) + pz * std::sin(lat0));
            // At the middle of the disc (0, 0, 1) this gives 25° N, 15° E. At the top edge (0, 1,
            // 0) the latitude is 65° and the longitude 15 + 180 = 195°, since the view reaches
            // over the pole to the far side.
            const double lon = lon0 + std::atan2(px, pz * std::cos(lat0) - py * std::sin(lat0));
            QColor colour(20, 70, 150);
            if (!texture.isNull()) {
                double u = (lon + M_PI) / (2 * M_PI);
                // Longitudes beyond 180° have to wrap round: 195° gives u = 1.042, which becomes
                // 0.042, the column of 165° W. The left edge of the texture is 180° W.
                u -= std::floor(u);
                const int tx = std::min(texture.width() - 1, int(u * texture.width()));
                // Row 0 is the north pole. At the south pole the quotient equals the full height,
                // one row too far, so the index is limited to the last row.
                const int ty = std::min(texture.height() - 1,
                                        std::max(0, int((M_PI / 2 - lat) / M_PI * texture.height())));
                colour = QColor(texture.pixel(tx, ty));
            }
            // The light direction has a length of almost 1, so the factor stays between 0.35 and 1
            // and no colour channel can exceed 255. The middle of the disc gets 0.35 + 0.65 *
            // 0.82, about 0.88.
            const double light = 0.35 + 0.65 * std::max(0.0, -0.35 * px + 0.45 * py + 0.82 * pz);
            // qRgb() sets full alpha, so the globe replaces the sky rather than blending with it.
            row[x] = qRgb(int(colour.red() * light), int(colour.green() * light), int(colour.blue() * light));
        }
    }
    // The emblem beside the picture.
    ScaledPainter p(&image, mFactor);
    const QRectF emblem(kEmblem);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(kInterfaceBlue);
    p.drawEllipse(emblem.adjusted(6, 6, -6, -6));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(emblem.adjusted(50, 6, -50, -6));
    p.drawEllipse(emblem.adjusted(80, 6, -80, -6));
    p.drawLine(QPointF(emblem.left() + 6, emblem.center().y()), QPointF(emblem.right() - 6, emblem.center().y()));
    // The parallels 45 pixels above and below the middle are shortened by 20 on each side. They
    // reach 71 pixels from the centre, where the emblem's outline is about 71.6 away, so they end
    // at the rim.
    p.drawLine(QPointF(emblem.left() + 20, emblem.center().y() - 45),
               QPointF(emblem.right() - 20, emblem.center().y() - 45));
    p.drawLine(QPointF(emblem.left() + 20, emblem.center().y() + 45),
               QPointF(emblem.right() - 20, emblem.center().y() + 45));
    return image;
}

// The question wraps within 360 pixels and is centred in y 20 to 90, which leaves the lower half
// of the dialog free. The three button states are drawn below the dialog, from y 200, and carry no
// text.
QImage GlobeInterfacePictures::end(const QString &question) const
{
    QImage image = canvas();
    ScaledPainter p(&image, mFactor);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(8, 118, 178, 235));
    p.drawRoundedRect(QRectF(kEndDialog).adjusted(1, 1, -1, -1), 12, 12);
    p.setFont(CartoFonts::bold(18));
    p.drawText(QRectF(20, 20, kEndDialog.width() - 40, 70), Qt::AlignCenter | Qt::TextWordWrap, question);
    for (int state = 0; state < 3; ++state) {
        const QRectF cell = QRectF(kEndButton).translated(0, state * kEndButton.height());
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(stateColour(state));
        p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 8, 8);
    }
    return image;
}
