/*
 * Turns one drawn map into its legend: the constructor walks the map's layers in their order, and
 * each layer kind is handed to a chapter builder that paints small symbols in the map's own
 * colours. The builders pass their entries through add(), which feeds the line list, the writer
 * and the entry list that sheet() paints. The Germany chart and the ruler follow the layers and go
 * straight to the line list and the writer, so they do not show on the sheet. Chapter numbers come
 * from mChapter, which a builder reads and then raises by ten, so layer order fixes the numbering.
 * write() saves what the constructor gathered.
 */
#include "SampleLegend.h"

#include "CartoFonts.h"
#include "EquirectangularProjection.h"
#include "GermanNames.h"
#include "GermanyMap.h"
#include "MapProjection.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Legend rows show their pictures at 15 % of their size.
const QSize kSymbolSize(400, 200);
// The default ground of the symbols, and also what sampled() answers for a position outside the
// picture.
const QColor kPaper(250, 250, 250);
// This is the degree of a sphere of 6371 km radius, 2π × 6371 / 360 = 111.195. It differs a little
// from the equator figure below, which gives 111.32 km per degree.
constexpr double kKmPerDegree = 111.195;   // along a meridian
constexpr double kEquatorKm = 40075.017;

QImage canvas(const QSize &size = kSymbolSize, const QColor &fill = kPaper)
{
    // A QImage made from a size holds uninitialised pixels, so the fill has to come before any
    // painting.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Vertical bands of equal width, one per colour, inside a grey frame. The list must hold at least
// one colour, because its size divides the width.
QImage swatch(const QVector<QColor> &colours)
{
    QImage image = canvas();
    QPainter painter(&image);
    const int band = kSymbolSize.width() / colours.size();
    // The last band takes what the integer division left over: six colours give five bands of 66
    // pixels and a last one of 70, so no strip of paper remains at the right.
    for (int i = 0; i < colours.size(); ++i)
        painter.fillRect(i * band, 0, i + 1 == colours.size() ? kSymbolSize.width() - i * band : band,
                         kSymbolSize.height(), colours.at(i));
    // A pen of 6 pixels lies half on each side of its path. With the rectangle moved in by 3, the
    // path runs from 3 to 397 and the stroke from 0 to 400, so nothing of the frame is cut off.
    painter.setPen(QPen(QColor(90, 90, 90), 6));
    painter.drawRect(QRect(QPoint(3, 3), kSymbolSize - QSize(6, 6)));
    return image;
}

// Width is in pixels of the full picture: a line of 24 shows as 3.6 pixels in a legend row at 15
// %. It runs from edge to edge, and flat caps end it exactly there.
QImage lineSymbol(const QColor &colour, qreal width, const QColor &ground = kPaper)
{
    QImage image = canvas(kSymbolSize, ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, kSymbolSize.height() / 2.0), QPointF(kSymbolSize.width(), kSymbolSize.height() / 2.0));
    return image;
}

// A filled dot, with a ring around it for a capital. For a radius of 30 the ring's middle lies at
// 54 and its stroke is 10.5 wide, so it covers 48.75 to 59.25 and leaves a clear gap around the
// dot. A capital's radius must stay below about 50, or the ring leaves the 200-pixel height.
QImage placeSymbol(const QColor &colour, qreal radius, bool capital, const QColor &ground = kPaper)
{
    QImage image = canvas(kSymbolSize, ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSymbolSize.width() / 2.0, kSymbolSize.height() / 2.0);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, radius, radius);
    if (capital) {
        // The brush still holds the dot's colour; without clearing it the larger circle would be
        // filled too, and dot and ring would merge into one disc.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, radius * 0.35));
        painter.drawEllipse(centre, radius * 1.8, radius * 1.8);
    }
    return image;
}

QImage nameSample(const QString &name, const QColor &colour, const QColor &ground = kPaper)
{
    QImage image = canvas(kSymbolSize, ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At most 64 pixels: larger text is drawn from glyph outlines, which is not safe while
    // other maps draw their labels on other threads (the legends came out different
    // from run to run).
    QFont font = CartoFonts::bold(64);
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(0, 0), kSymbolSize), Qt::AlignCenter, name);
    return image;
}

// The mean colour of the base picture in a small box around a geographic position.
QColor sampled(const QImage &base, const MapProjection &projection, double lon, double lat)
{
    const QPoint centre = projection.toPixel(lon, lat).toPoint();
    // The box reaches two pixels to each side of the centre, 25 pixels in all. Near an edge the
    // intersection leaves fewer, and the pixel count below is taken from the same clipped box.
    const QRect box = QRect(centre - QPoint(2, 2), QSize(5, 5)).intersected(base.rect());
    // An empty box would make the pixel count zero and the divisions below fail.
    if (box.isEmpty())
        return kPaper;
    long r = 0, g = 0, b = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = base.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
        }
    const long n = long(box.width()) * box.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The brightest colour of a picture, looked for on a coarse grid.
QColor brightest(const QImage &image)
{
    // Black is the starting value, so an entirely black picture returns black. Among equally light
    // pixels the first one found is kept.
    QColor best(Qt::black);
    // About 512 samples across whatever the width: 2048 pixels give a step of 4, and pictures
    // narrower than 1024 are read pixel by pixel. The same step serves both directions, so a
    // bright spot smaller than the step can be missed.
    const int step = std::max(1, image.width() / 512);
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.lightness() > best.lightness())
                best = colour;
        }
    return best;
}

} // namespace

// All legend content is made here, and no reference to map, layers, places or projection is kept,
// so the layer pictures may be released once the constructor returns.
SampleLegend::SampleLegend(const SampleMapInfo &info, const RenderedMap &map, const LayerDescription &layers,
                           const QVector<GeoPlace> &places, const MapProjection &projection)
    : mInfo(info)
    , mGermany(info.id == GermanyMap().id())
    , mWriter(info.id)
{
    for (int i = 0; i < map.layers.size(); ++i) {
        const MapLayer &layer = map.layers.at(i);
        // The symbols of the layers always shown (the base and the borders) bind to no
        // layer, so the legend never hides them.
        const QString shownWith = i == 0 ? QString() : layers.switchedBy(i);
        switch (layer.kind) {
        case MapLayer::Base:
            // Fill colours exist for a map painted as areas. Without them the base is treated as
            // imagery, whose colours have to be sampled from its pixels.
            if (!map.fills.isEmpty())
                addAreas(map, shownWith);
            else
                addImagery(layer, shownWith);
            break;
        case MapLayer::Shading:
            // The shading layer only tells that there is a relief and which layer switches it; the
            // ground colours of the bands are read from the first layer's picture.
            addRelief(map.layers.first(), shownWith);
            break;
        case MapLayer::Lines:
            // A line layer that also carries labels gets the places chapter instead of a lines
            // chapter, in the colour stored under "labels". A text layer below brings its own
            // colour.
            if (layer.labels)
                addPlaces(map, shownWith, map.symbols.value(QStringLiteral("labels")));
            else
                addLines(map, layer.title);
            break;
        case MapLayer::Text:
            addPlaces(map, shownWith, layer.colour);
            break;
        }
    }
    if (mGermany)
        addCityChart(places);
    addRuler(projection);
}

void SampleLegend::add(int chapter, int subchapter, int entry, const QString &kind, const QString &layers,
                       const QString &text, const QImage &picture)
{
    // The numbers are padded to three digits: chapter 20, subchapter 10, entry 1 and kind "L" give
    // the map id followed by "_020-010-001_L". The name is both the first field of the line and
    // the key of the picture, so a repeated number triple of the same kind would give two entries
    // one name.
    const QString name = QStringLiteral("%1_%2-%3-%4_%5")
                             .arg(mInfo.id)
                             .arg(chapter, 3, 10, QLatin1Char('0'))
                             .arg(subchapter, 3, 10, QLatin1Char('0'))
                             .arg(entry, 3, 10, QLatin1Char('0'))
                             .arg(kind);
    // Three fields parted by tabs. An empty layers string still leaves its field in place, so the
    // text stays third.
    mLines.append(name + QLatin1Char('\t') + layers + QLatin1Char('\t') + text);
    mWriter.addLine(mLines.last());
    mWriter.addPicture(name, picture);
    mEntries.append({text, picture});
}

QImage SampleLegend::sheet() const
{
    constexpr int kRow = 30;
    constexpr int kSymbol = 40;
    constexpr int kWidth = 360;
    // A margin of 8 pixels above and below the rows: ten entries make a sheet 316 pixels high, and
    // no entries a blank one of 16.
    QImage sheet(kWidth, 16 + kRow * mEntries.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < mEntries.size(); ++i) {
        const int top = 8 + i * kRow;
        const QImage &picture = mEntries[i].second;
        if (!picture.isNull()) {
            // The symbol is fitted into 40 × 24 pixels with its proportions kept. A 400 × 200
            // picture becomes 40 × 20 and is then moved down by 2 to sit in the middle of the row.
            const QImage symbol = picture.scaled(kSymbol, kRow - 6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(8 + (kSymbol - symbol.width()) / 2, top + (kRow - 6 - symbol.height()) / 2, symbol);
        }
        // The text starts at 58, right of the symbol column, and is 294 wide, which ends it at 352
        // and leaves the same margin of 8 as on the left. It keeps this place when an entry has no
        // picture.
        painter.drawText(QRect(8 + kSymbol + 10, top, kWidth - kSymbol - 26, kRow - 6),
                         Qt::AlignVCenter | Qt::AlignLeft, mEntries[i].first);
    }
    return sheet;
}

void SampleLegend::addAreas(const RenderedMap &map, const QString &layers)
{
    const int chapter = mChapter;
    mChapter += 10;
    // The colours in the order the map uses them most.
    QHash<QRgb, int> uses;
    // Colours are counted by their RGB value, so areas that share a colour add up to one palette
    // entry.
    for (const QColor &colour : map.fills)
        ++uses[colour.rgb()];
    QVector<QRgb> colours = uses.keys().toVector();
    // The keys of a QHash come in no fixed order, so equal counts are settled by the colour value.
    // Without that the swatches could change from run to run.
    std::sort(colours.begin(), colours.end(), [&uses](QRgb a, QRgb b) {
        return uses.value(a) != uses.value(b) ? uses.value(a) > uses.value(b) : a < b;
    });
    QVector<QColor> palette;
    for (QRgb rgb : colours)
        palette.append(QColor(rgb));

    // Subchapter 0 with entry 0 is the chapter's heading, whose swatch sums up the entries that
    // follow. mid() simply returns fewer colours when the palette is shorter.
    add(chapter, 0, 0, QStringLiteral("L"), layers, QStringLiteral("Staaten und Meere"), swatch(palette.mid(0, 4)));
    add(chapter, 10, 1, QStringLiteral("L"), layers, QStringLiteral("Meer"), swatch({map.sea}));
    if (mGermany) {
        const QColor germany = map.fills.value(QStringLiteral("Germany"));
        // Germany has an entry of its own, so its colour must not show again among the neighbours.
        // The heading above was made from the full palette.
        palette.removeAll(germany);
        add(chapter, 10, 2, QStringLiteral("L"), layers, QStringLiteral("Deutschland"), swatch({germany}));
        add(chapter, 10, 3, QStringLiteral("L"), layers,
            QStringLiteral("Nachbarstaaten"),
            swatch(palette.mid(0, 4)));
    } else {
        add(chapter, 10, 2, QStringLiteral("L"), layers,
            QStringLiteral("Staatsgebiet (Nachbarn in verschiedenen Farben)"), swatch(palette.mid(0, 6)));
    }
}

void SampleLegend::addImagery(const MapLayer &base, const QString &layers)
{
    const int chapter = mChapter;
    mChapter += 10;
    // Built from the picture's size alone, with no bounds given, so the positions below only hit
    // their places on a picture with the extent this projection assumes.
    const EquirectangularProjection projection(base.image.size());
    const QImage &image = base.image;
    // The night picture is known by its layer key. Its dark colour is read in the open Pacific at
    // 150° west on the equator, its light colour from the brightest pixel.
    if (base.key == QLatin1String("nach")) {
        add(chapter, 0, 0, QStringLiteral("L"), layers, QStringLiteral("Erde bei Nacht"),
            swatch({sampled(image, projection, -150, 0), brightest(image)}));
        add(chapter, 10, 1, QStringLiteral("L"), layers, QStringLiteral("Beleuchtete Siedlungen und Verkehrswege"),
            swatch({brightest(image)}));
        add(chapter, 10, 2, QStringLiteral("L"), layers, QStringLiteral("Meer und unbewohntes Land"),
            swatch({sampled(image, projection, -150, 0)}));
        // Going on would add a second heading and more entries under the same chapter number, and
        // so repeat picture names.
        return;
    }
    struct Ground
    {
        const char *text;
        double lon, lat;
    };
    // One typical place per kind of ground, longitude first and west and south negative: the
    // Amazon basin, the Sahara, the Greenland ice and the Pacific.
    static const Ground kGrounds[] = {
        {"Tropischer Regenwald", -62, -3},
        {"W\u00FCste", 12, 23},
        {"Eis und Schnee", -40, 72},
        {"Meer", -150, 0},
    };
    QVector<QColor> colours;
    for (const Ground &ground : kGrounds)
        colours.append(sampled(image, projection, ground.lon, ground.lat));
    add(chapter, 0, 0, QStringLiteral("L"), layers, QStringLiteral("Satellitenbild"), swatch(colours));
    // The colours were appended in the order of kGrounds, so one index finds both text and colour.
    // The entries are numbered from 1 because 0 belongs to the heading.
    for (int i = 0; i < colours.size(); ++i)
        add(chapter, 10, i + 1, QStringLiteral("L"), layers, QString::fromUtf8(kGrounds[i].text), swatch({colours.at(i)}));
}

void SampleLegend::addRelief(const MapLayer &base, const QString &layers)
{
    const int chapter = mChapter;
    mChapter += 10;
    const EquirectangularProjection projection(base.image.size());
    struct Band
    {
        const char *text;
        double lon, lat;
        int shade;   // how dark the shaded side of a slope gets there
    };
    // Multiplying scales a colour channel by shade / 255: a ground value of 200 stays at 184 in
    // the lowland with 235, but falls to 94 in the high mountains with 120.
    static const Band kBands[] = {
        {"Tiefland (unter 200 m)", 25, 52, 235},
        {"Mittelgebirge (200 bis 1500 m)", 10.5, 50.5, 190},
        {"Hochgebirge (\u00FCber 1500 m)", 86.9, 28, 120},
    };
    QVector<QImage> pictures;
    for (const Band &band : kBands) {
        QImage image = swatch({sampled(base.image, projection, band.lon, band.lat)});
        QPainter painter(&image);
        // Slopes lit from the north-west: one side of each ridge stays, the other darkens.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        // Four stripes, starting at 66, 156, 246 and 336; the last ends at 372. With 10 pixels
        // left free above and below, they do not darken the frame that swatch() drew.
        for (int x = 66; x < kSymbolSize.width(); x += 90)
            painter.fillRect(QRect(x, 10, 36, kSymbolSize.height() - 20), QColor(band.shade, band.shade, band.shade));
        pictures.append(image);
    }
    // The heading borrows the middle band, the low mountains, as the picture for relief in
    // general.
    add(chapter, 0, 0, QStringLiteral("H"), layers, QStringLiteral("Relief[Zeilenumbruch](Schummerung)"),
        pictures.at(1));
    for (int i = 0; i < pictures.size(); ++i)
        add(chapter, 10, i + 1, QStringLiteral("H"), layers, QString::fromUtf8(kBands[i].text), pictures.at(i));
}

void SampleLegend::addLines(const RenderedMap &map, const QString &title)
{
    const int chapter = mChapter;
    mChapter += 10;
    add(chapter, 0, 0, QStringLiteral("L"), QString(), title, lineSymbol(map.symbols.value(QStringLiteral("border")), 24));
    add(chapter, 10, 1, QStringLiteral("L"), QString(), QStringLiteral("Staatsgrenze"),
        lineSymbol(map.symbols.value(QStringLiteral("border")), 24));
    // Entry 1 is the border, and the optional lines count on from 2, so the numbers stay without
    // gaps: on a map without a coast symbol the graticule becomes entry 2.
    int entry = 2;
    if (map.symbols.contains(QStringLiteral("coast")))
        add(chapter, 10, entry++, QStringLiteral("L"), QString(), QStringLiteral("K\u00FCstenlinie"),
            lineSymbol(map.symbols.value(QStringLiteral("coast")), 18, map.sea));
    if (map.symbols.contains(QStringLiteral("graticule")))
        add(chapter, 10, entry++, QStringLiteral("L"), QString(),
            mGermany ? QStringLiteral("Gradnetz (2\u00B0-Abstand)") : QStringLiteral("Gradnetz (30\u00B0-Abstand)"),
            lineSymbol(map.symbols.value(QStringLiteral("graticule")), 12));
}

void SampleLegend::addPlaces(const RenderedMap &map, const QString &layers, const QColor &colour)
{
    const int chapter = mChapter;
    mChapter += 10;
    // Names on a photograph stand on dark ground in the legend, as on the map.
    const QColor ground = map.fills.isEmpty() ? QColor(40, 48, 60) : kPaper;
    add(chapter, 0, 0, QStringLiteral("L"), layers, mGermany ? QStringLiteral("St\u00E4dte") : QStringLiteral("Orte"),
        placeSymbol(colour, 30, true, ground));
    if (mGermany) {
        struct Class
        {
            const char *text;
            qreal radius;
        };
        static const Class kClasses[] = {
            {"\u00FCber 1 Mio. Einwohner", 45},           {"500 000 bis 1 Mio. Einwohner", 36},
            {"100 000 bis 500 000 Einwohner", 28},         {"50 000 bis 100 000 Einwohner", 23},
            {"20 000 bis 50 000 Einwohner", 18},
        };
        // The capital is entry 1 and the five size classes become 2 to 6, in the order of the
        // table from the largest dot to the smallest.
        int entry = 1;
        add(chapter, 10, entry++, QStringLiteral("L"), layers, QStringLiteral("Hauptstadt"),
            placeSymbol(colour, 30, true, ground));
        for (const Class &c : kClasses)
            add(chapter, 10, entry++, QStringLiteral("L"), layers, QString::fromUtf8(c.text),
                placeSymbol(colour, c.radius, false, ground));
    } else {
        add(chapter, 10, 1, QStringLiteral("L"), layers, QStringLiteral("Hauptstadt"), placeSymbol(colour, 30, true, ground));
        add(chapter, 10, 2, QStringLiteral("L"), layers, QStringLiteral("Stadt mit mehr als 3 Mio. Einwohnern"),
            placeSymbol(colour, 24, false, ground));
    }
    // The number 9 is fixed and lies beyond the entries used above, which end at 6 for Germany and
    // at 2 otherwise.
    if (!map.fills.isEmpty())
        add(chapter, 10, 9, QStringLiteral("L"), layers, QStringLiteral("Staatenname"),
            nameSample(mGermany ? QStringLiteral("POLEN") : QStringLiteral("CHINA"), colour));
}

void SampleLegend::addCityChart(const QVector<GeoPlace> &places)
{
    // The pointers lead into the caller's list, which stays unchanged during this call; none of
    // them is kept afterwards.
    QVector<const GeoPlace *> german;
    for (const GeoPlace &place : places)
        if (place.country == QLatin1String("DE") && !place.isSection())
            german.append(&place);
    // Equal populations are ordered by id, so the choice of the ten does not depend on the order
    // of the input.
    std::sort(german.begin(), german.end(), [](const GeoPlace *a, const GeoPlace *b) {
        return a->population != b->population ? a->population > b->population : a->id < b->id;
    });
    // The minimum keeps resize() from growing a shorter list, which would fill it up with null
    // pointers.
    german.resize(std::min<int>(10, german.size()));
    // From here on the list has a first element, and its size can divide the plot height.
    if (german.isEmpty())
        return;

    const QSize size(1200, 800);
    const QRect plot(330, 60, 800, 680);
    QImage image = canvas(size, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qint64 largest = german.first()->population;
    // Ten cities give rows of 68 pixels, each with a bar 47.6 high and 10.2 free above and below.
    // Fewer cities get higher rows.
    const int row = plot.height() / german.size();
    const QLocale locale(QLocale::German, QLocale::Germany);
    for (int i = 0; i < german.size(); ++i) {
        const GeoPlace &place = *german.at(i);
        // After sorting, the first city is the largest, so its bar fills the 800 pixels of the
        // plot and a city half that size gets 400. The conversion to double prevents an integer
        // division, which would give 0 for the smaller ones.
        const QRectF bar(plot.left(), plot.top() + i * row + row * 0.15,
                         plot.width() * double(place.population) / double(largest), row * 0.7);
        painter.fillRect(bar, QColor(196, 92, 70));
        painter.setPen(QColor(28, 28, 28));
        painter.setFont(CartoFonts::regular(30));
        // The name column runs from 10 to 316 and is set to the right, so the names end 14 pixels
        // before the axis at 330.
        painter.drawText(QRectF(10, bar.top(), plot.left() - 24, bar.height()), Qt::AlignRight | Qt::AlignVCenter,
                         GermanNames::place(place.name, place.country));
        painter.setPen(Qt::white);
        painter.setFont(CartoFonts::bold(24));
        painter.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                         locale.toString(place.population));
    }
    painter.setPen(QPen(QColor(28, 28, 28), 3));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.end();

    // Unlike the lines from add(), this one has its text in the second field and a position in the
    // third. QRect::bottom() is the last row inside, 60 + 680 - 1, so the position reads
    // "330,739".
    const QString name = mInfo.id + QStringLiteral("_G1_G");
    // The anchor is where the chart stands on the map: the foot of its axis.
    mLines.append(name + QStringLiteral("\tDie zehn gr\u00F6\u00DFten St\u00E4dte[Zeilenumbruch]Deutschlands (Einwohner)\t")
                  + QStringLiteral("%1,%2").arg(plot.left()).arg(plot.bottom()));
    mWriter.addLine(mLines.last());
    mWriter.addPicture(name, image);
}

int SampleLegend::rulerKilometres(double pixelsPerKm, int maxPixels)
{
    // This is also the answer when even one kilometre is longer than maxPixels, so the result is
    // never zero.
    int best = 1;
    // The candidates rise from 1, 2, 5, 10 up to 500000, so the last one that fits is the longest.
    // With 0.1 pixels per kilometre and 800 pixels, 5000 km take 500 and fit, while 10000 km would
    // take 1000.
    for (int power = 1; power <= 100000; power *= 10)
        for (int step : {1, 2, 5})
            if (step * power * pixelsPerKm <= maxPixels)
                best = step * power;
    return best;
}

void SampleLegend::addRuler(const MapProjection &projection)
{
    double pixelsPerKm;
    QString where;
    const QPointF west = projection.toGeographic(QPointF(0, mInfo.size.height() / 2.0));
    const QPointF east = projection.toGeographic(QPointF(mInfo.size.width(), mInfo.size.height() / 2.0));
    // The map's width in degrees is measured at half its height; the small tolerance lets a full
    // circle count as one despite rounding.
    if (east.x() - west.x() >= 359.9) {
        // A whole-earth map is true to scale only along the equator.
        pixelsPerKm = mInfo.size.width() / kEquatorKm;
        where = QStringLiteral(" am \u00C4quator");
    } else {
        // Regional maps keep distances along their meridians: a degree of latitude through
        // the picture's centre measures them.
        const QPointF centre = projection.toGeographic(QPointF(mInfo.size.width() / 2.0, mInfo.size.height() / 2.0));
        // Half a degree to each side of the centre makes exactly one degree of latitude. The
        // distance is taken with both coordinates, so a meridian that leans on the map is measured
        // correctly too.
        const QPointF a = projection.toPixel(centre.x(), centre.y() - 0.5);
        const QPointF b = projection.toPixel(centre.x(), centre.y() + 0.5);
        pixelsPerKm = std::hypot(b.x() - a.x(), b.y() - a.y()) / kKmPerDegree;
    }
    // A ruler of at most a fifth of the map's width, drawn at the map's own scale.
    const int kilometres = rulerKilometres(pixelsPerKm, mInfo.size.width() / 5);
    // A world map 4096 pixels wide has 0.1022 pixels per kilometre and room for 819, which gives
    // 5000 km, a length of 511 and a height of 42. The lower limits keep a very small ruler
    // drawable, with at least 2 pixels for each quarter.
    const int length = std::max(8, int(std::lround(kilometres * pixelsPerKm)));
    const int height = std::max(6, length / 12);
    QImage image(length, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    for (int part = 0; part < 4; ++part) {
        // The width is the difference of two rounded ends, so the quarters meet without gaps: a
        // length of 511 is split at 127, 255 and 383.
        const QRect segment(part * length / 4, 0, (part + 1) * length / 4 - part * length / 4, height);
        painter.fillRect(segment, part % 2 ? Qt::white : Qt::black);
    }
    // A pen of one pixel draws the right and bottom edges just outside the rectangle, hence one
    // pixel less in both directions.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();

    const QString name = mInfo.id + QStringLiteral("_Lineal_M");
    mLines.append(name + QStringLiteral("\t%1 km%2").arg(kilometres).arg(where));
    mWriter.addLine(mLines.last());
    mWriter.addPicture(name, image);
}

bool SampleLegend::write(const QString &path, QString *error) const
{
    // The folder is made first, since the file cannot be created without it; mkpath() also
    // succeeds when it already exists. The error text is set only on failure, and the pointer must
    // then be valid.
    if (!QDir().mkpath(QFileInfo(path).path()) || !mWriter.writeFile(path)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
