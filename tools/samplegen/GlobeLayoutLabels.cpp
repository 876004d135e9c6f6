/*
 * Turns fixed name tables and the country polygons into binary label records, and draws the glyph
 * pictures and rectangle tables that label fonts need. write() loads the fonts first, because
 * tableau() measures glyphs with them, then saves one rectangle table and its pictures per glyph
 * table, and last the two layout files. layoutFile() builds its own tableaus, breaks each name
 * into lines, computes one anchor per byte and hands both to a RecordWriter. That writer collects
 * the records and puts the header in front at the end, when the record count is known.
 */
#include "GlobeLayoutLabels.h"

#include "CartoFonts.h"
#include "FontTableau.h"
#include "GeoData.h"
#include "GermanNames.h"
#include "SampleFiles.h"
#include "Topology.h"

#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using SampleFiles::saveBytes;
// Side of the square glyph picture in pixels. The fixed rectangles of symbolRect() lie in this
// square, so a smaller picture would cut them off.
constexpr int kPicture = 512;
// The globe widens every glyph by up to 6 pixels when it reads a table, so glyphs stand
// further apart than that.
constexpr int kLabelGap = 8;
constexpr int kTextPixels = 20;
constexpr int kLayoutVersion = 259;

// Layout flags and categories of the string-list records.
constexpr quint32 kCurve = 0x400;
constexpr quint32 kSeaFloor = 0x2000;
enum Category : quint32 { kStates = 1, kLandscapes = 5, kRivers = 7, kOceans = 9 };
enum FontId : quint16 { kNormal = 0, kSeaFloorFont = 1, kRiverFont = 2, kItalic = 12 };

// How much the globe widens the glyphs of each table: across and up and down together.
constexpr int kTableTrim[3][2] = {{4, 4}, {8, 8}, {8, 8}};
// The distance the stored layouts are made for.
constexpr double kReference = 6000;
// Labels grow and shrink about their middle as the camera distance changes.
constexpr quint8 kAboutTheMiddle = 2;

// A label with its middle in degrees, east and north positive. The names are UTF-8, since
// layoutFile() reads them with fromUtf8(). `large` selects both a bigger glyph size and a farther
// upper distance.
struct NamedPoint {
    const char *german;
    const char *english;
    double lon, lat;
    bool large;
};

const NamedPoint kWaters[] = {
    {"Pazifischer Ozean", "Pacific Ocean", -150, 5, true},
    {"Atlantischer Ozean", "Atlantic Ocean", -38, 22, true},
    {"Indischer Ozean", "Indian Ocean", 78, -22, true},
    {"Nordpolarmeer", "Arctic Ocean", 10, 82, true},
    {"Südpolarmeer", "Southern Ocean", 40, -60, true},
    {"Mittelmeer", "Mediterranean Sea", 17, 34.5, true},
    {"Nordsee", "North Sea", 2.5, 56, false},
    {"Ostsee", "Baltic Sea", 19, 57.5, false},
    {"Schwarzes Meer", "Black Sea", 34, 43.5, false},
    {"Karibisches Meer", "Caribbean Sea", -76, 15, false},
    {"Arabisches Meer", "Arabian Sea", 64, 15, false},
    {"Golf von Mexiko", "Gulf of Mexico", -91, 25.5, false},
    {"Beringmeer", "Bering Sea", -178, 58, false},
    {"Südchinesisches Meer", "South China Sea", 114, 13, false},
    {"Rotes Meer", "Red Sea", 38, 21, false},
    {"Golf von Bengalen", "Bay of Bengal", 88, 15, false},
};

const NamedPoint kLandscapeNames[] = {
    {"Sahara", "Sahara", 8, 24, true},         {"Sibirien", "Siberia", 100, 63, true},
    {"Amazonien", "Amazonia", -63, -6, false}, {"Alpen", "Alps", 10, 46.6, false},
    {"Himalaya", "Himalayas", 84, 29.5, false}, {"Rocky Mountains", "Rocky Mountains", -112, 45, false},
    {"Anden", "Andes", -69, -24, false},
};

const NamedPoint kSeaFloorNames[] = {
    {"Mittelatlantischer Rücken", "Mid-Atlantic Ridge", -30, 28, false},
    {"Marianengraben", "Mariana Trench", 146, 15, false},
    {"Ostpazifischer Rücken", "East Pacific Rise", -110, -22, false},
    {"Aleutengraben", "Aleutian Trench", -172, 49, false},
    {"Atacamagraben", "Atacama Trench", -76, -24, false},
};

// A river label follows a curve instead of standing at one point. The course must not be empty,
// because layoutFile() takes its first point as the anchor, and it may have at most 255 points,
// because the record stores their number in one byte.
struct River {
    const char *german;
    const char *english;
    QVector<QPointF> course; // control points, upstream first where the text reads well
};

const River kRiverCourses[] = {
    {"Donau", "Danube", {{10, 48.4}, {13.5, 48.6}, {17, 48}, {19, 47.4}, {20.5, 45}, {23, 43.8}, {28, 45.2}}},
    {"Rhein", "Rhine", {{7.6, 47.6}, {8.3, 49.4}, {7.5, 50.4}, {6.8, 51.2}, {6, 51.9}}},
    {"Wolga", "Volga", {{36, 57}, {44, 56.3}, {49, 55.8}, {48, 53}, {46, 48.5}, {47.5, 46.5}}},
    {"Nil", "Nile", {{32.5, 15.6}, {33, 19}, {32, 23}, {31.2, 27}, {31, 30}}},
    {"Amazonas", "Amazon", {{-73, -4}, {-66, -3.4}, {-59, -3.1}, {-52, -1.5}}},
    {"Mississippi", "Mississippi", {{-94, 46}, {-91, 42}, {-89.5, 37}, {-91, 32}}},
    {"Jangtsekiang", "Yangtze", {{104, 29}, {110, 30.6}, {114, 30.5}, {118, 31.5}, {121, 31.5}}},
};

// A name on lines of at most 14 characters: a longer name breaks at the blank nearest its
// middle ("/" is the line break of the labels).
QByteArray labelText(const QString &name)
{
    // "Golf von Bengalen" has 17 characters, so its middle is 8. The blanks at 4 and 8 are 4 and 0
    // away, which gives "Golf von/Bengalen". On a tie the earlier blank stays, as the comparison
    // is strict. Only one break is made, and a name without a blank stays on one line.
    QString text = name;
    if (text.size() > 14) {
        int best = -1;
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
                best = i;
        // The blank is replaced, not removed, so the text keeps its length. A blank at index 0 is
        // no use as a break and is left alone.
        if (best > 0)
            text[best] = QLatin1Char('/');
    }
    // Latin-1 gives one byte per character, and that byte later serves as the index into the glyph
    // rectangles. UTF-8 would split an umlaut into two bytes and so into two glyphs.
    return text.toLatin1().left(255);
}

// Appends records to a byte buffer without any padding or separators. A reader can only find a
// field by the widths of those before it, so order and width of each write are part of the format.
class RecordWriter
{
public:
    void u(quint32 value, int bytes)
    {
        // Lowest byte first, whatever the byte order of the machine: u(259, 4) appends 03 01 00
        // 00. Bits above the given number of bytes are dropped silently.
        for (int i = 0; i < bytes; ++i)
            mBytes.append(char(value >> (8 * i)));
    }
    void f(double value)
    {
        // Stored in single precision. memcpy takes over the bit pattern without breaking the
        // aliasing rules, and u() then fixes the byte order: 1.0 becomes 00 00 80 3F.
        const float single = float(value);
        quint32 bits;
        std::memcpy(&bits, &single, 4);
        u(bits, 4);
    }

    // One version-259 record with the characters at their anchors (a curve label's
    // characters all stand at its first control point: the globe places them on the curve).
    void label(const QByteArray &text, quint32 flags, quint16 font, double size, quint16 von, quint16 bis,
               double refDistance, quint8 stretchMode, quint32 category, const QVector<QPointF> &anchors,
               const QVector<QPointF> &curve = {})
    {
        // The fixed part takes 30 bytes, each character 13 and each curve point 8. "Rhein" with
        // its five course points therefore needs 30 + 65 + 40 = 135 bytes.
        u(quint32(text.size()), 2);
        u(flags, 4);
        u(font, 2);
        f(size);
        f(size);
        u(von, 2);
        u(bis, 2);
        f(refDistance);
        // One byte holds the number of curve points, and 0 marks a label without a curve. The
        // points themselves follow after the characters.
        u(quint32(curve.size()), 1);
        u(stretchMode, 1);
        u(category, 4);
        for (int i = 0; i < text.size(); ++i) {
            // When there are fewer anchors than characters, the last one is repeated. River labels
            // rely on this: they pass a single anchor. The list must not be empty, or the index
            // would be -1.
            const QPointF &anchor = anchors.at(qMin(i, anchors.size() - 1));
            u(quint8(text.at(i)), 1);
            f(anchor.x());
            f(anchor.y());
            f(0);
        }
        for (const QPointF &p : curve) {
            f(p.x());
            f(p.y());
        }
        ++mCount;
    }

    QByteArray file() const
    {
        // A second writer serves only to encode the 12 header bytes with the same u(). The
        // collected records stay unchanged, so file() can be called at any time and counts the
        // labels added so far.
        RecordWriter header;
        header.mBytes = "SLST";
        header.u(kLayoutVersion, 4);
        header.u(quint32(mCount), 4);
        return header.mBytes + mBytes;
    }

private:
    QByteArray mBytes;
    int mCount = 0;
};

// The characters' anchors of a label centred on `centre`, line by line, for the glyph size
// the globe gives the label at `distance` / 1.2 (1.2 x that distance / 90 x size / 50 per
// pixel): a loaded label is stretched about its middle by the view distance / `distance`
// x 1.2, which brings it to the size of the view. An anchor is the top middle of its glyph;
// the globe widens each glyph by `trim` pixels. The line break "/" has no glyph.
QVector<QPointF> anchors(const QByteArray &text, const FontTableau &glyphs, const int trim[2], double size,
                         double distance, const QPointF &centre)
{
    // Degrees per glyph pixel at the equator. For size 0.024 at distance 6000 this is 6000 / 90 x
    // 0.024 / 50 = 0.032.
    const double perPixel = distance / 90.0 * size / 50.0;
    // A degree of longitude gets shorter towards the poles, so widths in degrees must grow by 1 /
    // cos(latitude): twofold at 60 degrees. The lower limit of 0.05 caps the factor at 20 and
    // prevents a division by zero at the pole. Heights are not stretched.
    const double stretch = 1.0 / qMax(0.05, qCos(qDegreesToRadians(centre.y())));
    auto width = [&](char c) {
        // The cast to quint8 matters for umlauts: a signed char would give a negative index. A
        // glyph with an empty rectangle takes no room in the line.
        const QRect &rect = glyphs.rects().at(quint8(c));
        return rect.isEmpty() ? 0.0 : (rect.width() + trim[0]) * perPixel * stretch;
    };
    const QList<QByteArray> lines = text.split('/');
    // The height of "A" sets the spacing of all lines, so lines stay evenly spaced whatever
    // letters they hold.
    const double lineHeight = (glyphs.rects().at('A').height() + trim[1]) * perPixel;
    QVector<QPointF> result;
    // Centres the whole block on the latitude. With two lines the first top lies one line height
    // above the centre and the second on it. Latitude grows upwards, so `top` falls from line to
    // line.
    double top = centre.y() + lines.size() * lineHeight / 2;
    for (int l = 0; l < lines.size(); ++l, top -= lineHeight) {
        double lineWidth = 0;
        for (char c : lines.at(l))
            lineWidth += width(c);
        // Each line is centred on its own. Glyphs of widths 2 and 4 around longitude 0 start at -3
        // and get the anchors -2 and 1, the middles of their boxes.
        double x = centre.x() - lineWidth / 2;
        for (char c : lines.at(l)) {
            result.append(QPointF(x + width(c) / 2, top));
            x += width(c);
        }
        // The break has no glyph but still needs an entry, since label() pairs anchors and bytes
        // by index. Without it every character of the next line would stand one place too far on.
        if (l + 1 < lines.size())
            result.append(QPointF(x, top)); // the "/"
    }
    return result;
}

// The centre and the area (km²) of a feature's largest polygon.
bool largestPolygon(const Topology &world, const TopoFeature &feature, QPointF *centre, double *area)
{
    *area = 0;
    // Only the first ring, the outer boundary, counts; holes are not subtracted. Polygons are
    // compared singly and not added up, so a country of many islands is rated by its biggest one.
    for (const TopoPolygon &polygon : feature.polygons) {
        if (polygon.rings.isEmpty())
            continue;
        const QVector<QPointF> ring = world.ringPoints(polygon.rings.first());
        double a = 0, cx = 0, cy = 0;
        // The shoelace sum: `a` becomes twice the signed area. Only neighbouring points are
        // paired, so the ring has to repeat its first point at the end.
        for (int i = 0; i + 1 < ring.size(); ++i) {
            const double cross = ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
            a += cross;
            cx += (ring[i].x() + ring[i + 1].x()) * cross;
            cy += (ring[i].y() + ring[i + 1].y()) * cross;
        }
        // A ring without area has no centroid, and the next step would divide by zero.
        if (qFuzzyIsNull(a))
            continue;
        // The centroid is the sum divided by six times the area, which is 3a here because `a` is
        // doubled. The sign cancels out, so the direction of the ring does not matter.
        const QPointF c(cx / (3 * a), cy / (3 * a));
        // A degree is about 111.32 km, and east-west it shrinks with the cosine of the latitude.
        // One square degree around latitude 60 gives about 6196 km².
        const double km2 = qAbs(a / 2) * 111.32 * 111.32 * qCos(qDegreesToRadians(c.y()));
        if (km2 > *area) {
            *area = km2;
            *centre = c;
        }
    }
    // On false `centre` was never written, so the caller must not use it.
    return *area > 0;
}

// A small white mountain (158) or wave (159) for the symbol glyphs labels may contain.
void paintSymbol(QImage *picture, int code, const QRect &rect)
{
    QPainter painter(picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The margin of 4 pixels keeps the 3-pixel pen of the waves, with its square line ends, inside
    // the glyph's rectangle.
    const QRectF r = QRectF(rect).adjusted(4, 4, -4, -4);
    if (code == 158) {
        QPainterPath mountain;
        mountain.moveTo(r.left(), r.bottom());
        mountain.lineTo(r.center().x(), r.top());
        mountain.lineTo(r.right(), r.bottom());
        mountain.closeSubpath();
        painter.fillPath(mountain, Qt::white);
    } else {
        painter.setPen(QPen(Qt::white, 3));
        // Two waves at 35% and 70% of the height. The control points 6 pixels above and below the
        // line give each one a crest and a trough.
        for (int row = 0; row < 2; ++row) {
            QPainterPath wave;
            const double y = r.top() + r.height() * (0.35 + 0.35 * row);
            wave.moveTo(r.left(), y);
            wave.cubicTo(r.left() + r.width() / 3, y - 6, r.left() + 2 * r.width() / 3, y + 6, r.right(), y);
            painter.drawPath(wave);
        }
    }
}

} // namespace

// The fonts of one table share their glyph positions and differ in the halo only. The ids that
// layoutFile() writes (0, 1, 2 and 12) are the ones without a halo, and they must keep matching
// FontId.
QVector<GlobeLayoutLabels::Font> GlobeLayoutLabels::fonts()
{
    return {{0, "font_phys_03.png", 0, false},         {5, "normal_weiss_schatten.png", 0, true},
            {1, "font_meeresboden_phys.png", 1, false}, {7, "font_meeresboden_sat.png", 1, true},
            {12, "Arial-italic.png", 1, false},         {13, "kursiv_weiss_schatten.png", 1, true},
            {2, "font_rivers.png", 2, false},           {8, "font_gewaesser_sat.png", 2, true}};
}

QStringList GlobeLayoutLabels::tableNames()
{
    return {QStringLiteral("Rect-Arial.bin"), QStringLiteral("Rect-Arial-0-italic.bin"),
            QStringLiteral("Rect-Font-Rivers.bin")};
}

// 0 stands for "no symbol"; tableau() and write() test the result as a truth value.
int GlobeLayoutLabels::symbolCode(int table)
{
    return table == 0 ? 158 : table == 2 ? 159 : 0;
}

// This QRect constructor takes both corners as inclusive: 390 to 429 is 40 pixels wide. The
// rectangles are 40 x 40 and 40 x 50.
QRect GlobeLayoutLabels::symbolRect(int table)
{
    if (table == 0)
        return QRect(QPoint(390, 460), QPoint(429, 499));
    if (table == 2)
        return QRect(QPoint(417, 450), QPoint(456, 499));
    return QRect();
}

FontTableau GlobeLayoutLabels::tableau(int table)
{
    QFont font = CartoFonts::regular(kTextPixels);
    font.setItalic(table != 0);
    QVector<QRect> keepFree;
    // "/" only breaks label lines: it gets no glyph, so it takes no room.
    QVector<int> skipped{'/'};
    // The symbol's place is reserved with a gap around it, so no letter is laid out there. The
    // font's own glyph for that code is skipped, because write() paints the symbol by hand.
    if (symbolCode(table)) {
        keepFree.append(symbolRect(table).adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap));
        skipped.append(symbolCode(table));
    }
    return FontTableau(font, QSize(kPicture, kPicture), keepFree, skipped, kLabelGap);
}

// Both languages get the same labels in the same order. Names and, because widths differ, anchors
// change.
QByteArray GlobeLayoutLabels::layoutFile(const Topology &world, bool german)
{
    const FontTableau normal = tableau(0), italic = tableau(1);
    RecordWriter out;
    // Breaks the name once and uses that text for both the record and the anchors, so their
    // lengths agree. `trim` has to be the row of kTableTrim that belongs to `glyphs`.
    auto place = [&](const QString &name, quint32 flags, quint16 font, const FontTableau &glyphs, const int trim[2],
                     double size, quint16 bis, quint32 category, const QPointF &centre) {
        const QByteArray text = labelText(name);
        out.label(text, flags, font, size, 0, bis, kReference, kAboutTheMiddle, category,
                  anchors(text, glyphs, trim, size, kReference, centre));
    };

    // Countries: larger ones from farther away.
    for (const TopoFeature &country : GeoData::countries(world)) {
        QPointF centre;
        double area = 0;
        // The checks run from left to right: a nameless country is skipped before its polygons are
        // measured, and one without any area has no place for a label.
        if (country.name.isEmpty() || !largestPolygon(world, country, &centre, &area))
            continue;
        const QString name = german ? GermanNames::country(country.id, country.name) : country.name;
        struct Band {
            double area, size;
            quint16 bis;
        };
        // Sorted by falling area, as the first match wins. A country of 357,000 km² fails 1e6 but
        // passes 1.5e5, so it gets size 0.018 up to distance 20000. The last band starts at 0 and
        // matches any area, so the search never runs off the end.
        static const Band bands[] = {{1e6, 0.024, 20000}, {1.5e5, 0.018, 20000}, {5e4, 0.015, 8000},
                                     {1e4, 0.013, 4000}, {0, 0.011, 2000}};
        const Band *band = std::find_if(std::begin(bands), std::end(bands), [&](const Band &b) { return area >= b.area; });
        place(name, 0, kNormal, normal, kTableTrim[0], band->size, band->bis, kStates, centre);
    }
    for (const NamedPoint &water : kWaters)
        place(QString::fromUtf8(german ? water.german : water.english), 0, kItalic, italic, kTableTrim[1],
              water.large ? 0.026 : 0.018, water.large ? 20000 : 8000, kOceans, QPointF(water.lon, water.lat));
    for (const NamedPoint &land : kLandscapeNames)
        place(QString::fromUtf8(german ? land.german : land.english), 0, kNormal, italic, kTableTrim[1],
              land.large ? 0.024 : 0.016, land.large ? 20000 : 8000, kLandscapes, QPointF(land.lon, land.lat));
    // Sea-floor names carry category 0 and are marked by the kSeaFloor flag instead.
    for (const NamedPoint &floor : kSeaFloorNames)
        place(QString::fromUtf8(german ? floor.german : floor.english), kSeaFloor, kSeaFloorFont, italic,
              kTableTrim[1], 0.014, 8000, 0, QPointF(floor.lon, floor.lat));
    for (const River &river : kRiverCourses) {
        const QByteArray text = labelText(QString::fromUtf8(german ? river.german : river.english));
        // Rivers bypass place(), as they need no computed anchors: the first course point stands
        // for all characters. Their stretch mode is 0, not kAboutTheMiddle.
        out.label(text, kCurve, kRiverFont, 0.014, 0, 6000, kReference, 0, kRivers, {river.course.first()},
                  river.course);
    }
    return out.file();
}

bool GlobeLayoutLabels::write(const QDir &root, const Topology &world, QString *error)
{
    if (!CartoFonts::load(CartoFonts::defaultFolder(), error))
        return false;
    const QDir fontFolder(root.filePath(QStringLiteral("Resource1x/Fonts-Layout")));
    const QDir layout(root.filePath(QStringLiteral("Resource1x/Layout")));
    if (!QDir().mkpath(fontFolder.path()) || !QDir().mkpath(layout.path())) {
        *error = QStringLiteral("cannot create the label folders in %1").arg(root.path());
        return false;
    }
    // One tableau serves the rectangle file and all pictures of a table, so the rectangles fit
    // each picture. The first failure ends the run and leaves the files written so far.
    for (int table = 0; table < tableNames().size(); ++table) {
        const FontTableau glyphs = tableau(table);
        if (!saveBytes(fontFolder.filePath(tableNames().at(table)), glyphs.pixelTable(), error))
            return false;
        for (const Font &font : fonts()) {
            if (font.table != table)
                continue;
            QImage picture = glyphs.picture();
            // The symbol goes in before the halo is made, so that it gets a halo like the letters.
            // `picture` is a fresh copy for each font, so nothing carries over to the next one.
            if (symbolCode(table))
                paintSymbol(&picture, symbolCode(table), symbolRect(table));
            if (font.halo)
                picture = FontTableau::withHalo(picture, 2, 128);
            const QString path = fontFolder.filePath(QLatin1String(font.picture));
            if (!picture.save(path, "PNG")) {
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }
        }
    }
    return saveBytes(layout.filePath(QStringLiteral("Layout_german.lst")), layoutFile(world, true), error)
        && saveBytes(layout.filePath(QStringLiteral("Layout.lst")), layoutFile(world, false), error);
}
