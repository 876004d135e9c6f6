/*
 * Writes the exercise files for two maps, the world and Germany: one file per row of a fixed
 * table, then a picture lesson for the world map. SampleLessons::write() pairs each map's size
 * with a projection made for that size, and the helpers turn countries or places into tasks with
 * an anchor and a drop target in map pixels. Any task position therefore holds only for a map
 * drawn at the same size. fileNames() walks the same table and uses the same naming function, so
 * the names it lists match the lesson files written.
 */
#include "SampleLessons.h"

#include "GeoData.h"
#include "GermanNames.h"
#include "GermanyMap.h"
#include "LayerDescription.h"
#include "LessonFileWriter.h"
#include "MapGeometry.h"
#include "MapProjection.h"
#include "SampleLayout.h"
#include "WorldPoliticalMap.h"
#include "ContainerWriter.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using MapGeometry::ringArea;
// The map file kind of the exercise folder.
constexpr int kExerciseFolder = 23;
// Countries smaller than this on the map (pixels²) cannot be found there by a pupil.
constexpr double kSmallestCountryArea = 600;
// German towns of at least this many people are labelled on the Germany map.
constexpr qint64 kLargeTown = 100000;
// The picture lesson shows the outlines of this many of the largest countries.
constexpr int kPictureTasks = 12;
// Used for the file written and for the name listed by fileNames(), which have to agree.
const QString kPictureCategory = QStringLiteral("Bilder");

// The projection must be made for exactly this size, since both together define the pixel
// positions of the tasks.
struct LessonMap
{
    QString id;
    QSize size;
    std::unique_ptr<MapProjection> projection;
};

QString worldId()
{
    return WorldPoliticalMap().id();
}

// The drop target beside the anchor point, to the right and above, inside the map.
QPointF targetBeside(const QPointF &anchor, const QSize &size)
{
    // The distance grows with maps wider than 1500 pixels. At 3000 the scale is 2, so the target
    // lies 90 to the right and 60 above; for an anchor at x = 2850 that would be 2940, beyond the
    // limit of 2920, and the target goes to 2760 on the left instead.
    const double scale = std::max(1.0, size.width() / 1500.0);
    QPointF target = anchor + QPointF(45 * scale, -30 * scale);
    if (target.x() > size.width() - 40 * scale)
        target.setX(anchor.x() - 45 * scale);
    if (target.y() < 40 * scale)
        target.setY(anchor.y() + 30 * scale);
    // On a very small map even the switched side can lie outside, so the result is clamped to the
    // picture.
    return QPointF(qBound(0.0, target.x(), double(size.width())), qBound(0.0, target.y(), double(size.height())));
}

// A point well inside the ring: its centroid when that lies inside, else the inside point
// of a fine grid nearest to it.
QPointF insidePoint(const QPolygonF &ring)
{
    // The mean of the corner points, not of the area, so a finely drawn coast pulls it to its
    // side. The ring must have at least one point, because its size is the divisor.
    QPointF centroid;
    for (const QPointF &p : ring)
        centroid += p;
    centroid /= ring.size();
    if (ring.containsPoint(centroid, Qt::OddEvenFill))
        return centroid;
    const QRectF box = ring.boundingRect();
    QPointF best = ring.first();
    double bestDistance = -1;
    // The 19 × 19 inner points of the bounding box are tried; its edges are left out.
    for (int i = 1; i < 20; ++i) {
        for (int j = 1; j < 20; ++j) {
            const QPointF p(box.left() + box.width() * i / 20, box.top() + box.height() * j / 20);
            if (!ring.containsPoint(p, Qt::OddEvenFill))
                continue;
            const double d = QLineF(p, centroid).length();
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
    }
    // When no grid point lies inside, as can happen with a very thin shape, this is still the
    // ring's first corner.
    return best;
}

// Fills in what the lessons have in common and leaves the tasks to the caller.
LessonFileWriter writerFor(const LessonMap &map, const QString &category, LessonFileWriter::Root root)
{
    LessonFileWriter writer;
    writer.mapId = map.id;
    writer.mapSize = map.size;
    writer.layers = QStringList({LayerDescription::silentChapter()});
    writer.category = category;
    writer.root = root;
    return writer;
}

struct CountryOutline
{
    QString name;
    QPolygonF ring; // the largest part of the country, in map pixels
    double area;
    QPointF anchor;
};

// The countries a pupil can find on the map, by name.
QList<CountryOutline> countryOutlines(const GeoData &data, const LessonMap &map)
{
    const QRectF picture(QPointF(0, 0), QSizeF(map.size));
    QList<CountryOutline> outlines;
    for (const TopoFeature &country : GeoData::countries(data.world)) {
        // Only the part with the largest area on the map represents a country, so distant islands
        // neither move the anchor nor add to the area.
        QPolygonF largest;
        double largestArea = 0;
        for (const TopoPolygon &polygon : country.polygons) {
            if (polygon.rings.isEmpty())
                continue;
            QPolygonF ring;
            // Only the first ring of a part is used, the outer boundary in TopoJSON; holes are
            // ignored.
            for (const QPointF &lonLat : data.world.ringPoints(polygon.rings.first()))
                ring << map.projection->toPixel(lonLat.x(), lonLat.y());
            const double area = ringArea(ring);
            if (area > largestArea) {
                largestArea = area;
                largest = ring;
            }
        }
        // The limit shrinks with the square of the width: 600 pixels² at a width of 4096 become
        // 150 at 2048, so a smaller picture keeps about the same countries. A country without a
        // usable ring has area 0 and drops out here, before insidePoint() would meet an empty
        // ring.
        if (largestArea < kSmallestCountryArea * map.size.width() / 4096.0 * map.size.width() / 4096.0)
            continue;
        const QPointF anchor = insidePoint(largest);
        if (!picture.contains(anchor))
            continue;
        const QString name = GermanNames::country(country.id, country.name);
        if (name.isEmpty())
            continue;
        outlines << CountryOutline{name, largest, largestArea, anchor};
    }
    // QString compares by character code, not by German rules, so a name beginning with Ä comes
    // after those with Z.
    std::stable_sort(outlines.begin(), outlines.end(),
                     [](const CountryOutline &a, const CountryOutline &b) { return a.name < b.name; });
    return outlines;
}

QList<LessonTask> countryTasks(const GeoData &data, const LessonMap &map)
{
    QList<LessonTask> tasks;
    // The three empty strings stand where the picture lesson puts its second text and the names of
    // its two pictures.
    for (const CountryOutline &country : countryOutlines(data, map))
        tasks << LessonTask{country.name, QString(), QString(), QString(), country.anchor,
                            targetBeside(country.anchor, map.size)};
    return tasks;
}

// The outline of a country filled on a light sea, fitted into `size` with a margin.
QByteArray outlineJpeg(const QPolygonF &ring, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(214, 232, 246));
    const QRectF box = ring.boundingRect();
    const double margin = size.width() / 12.0;
    // The smaller of the two ratios keeps the shape's proportions. At 96 × 72 the margin is 8,
    // which leaves 80 × 56 for the outline. The lower limit of 1 avoids a division by zero for a
    // ring without width or height.
    const double scale = std::min((size.width() - 2 * margin) / std::max(box.width(), 1.0),
                                  (size.height() - 2 * margin) / std::max(box.height(), 1.0));
    // Qt applies these steps to a point in reverse order: the box centre moves to the origin, is
    // scaled there and then moved to the middle of the picture. Another order would scale the
    // shift as well.
    QTransform place;
    place.translate(size.width() / 2.0, size.height() / 2.0);
    place.scale(scale, scale);
    place.translate(-box.center().x(), -box.center().y());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 60, 30), std::max(1.0, size.width() / 150.0)));
    painter.setBrush(QColor(238, 205, 140));
    painter.drawPolygon(place.map(ring));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// The picture lesson: the largest countries, each shown by its outline; the pupil drops
// the picture onto the country it shows.
bool writePictureLesson(const GeoData &data, const LessonMap &map, const QString &folder, QString *error)
{
    QList<CountryOutline> outlines = countryOutlines(data, map);
    // Sorted twice: by area to pick the largest countries, then by name, so that the picture
    // numbers follow the alphabet and not the size.
    std::stable_sort(outlines.begin(), outlines.end(),
                     [](const CountryOutline &a, const CountryOutline &b) { return a.area > b.area; });
    outlines = outlines.mid(0, kPictureTasks);
    std::stable_sort(outlines.begin(), outlines.end(),
                     [](const CountryOutline &a, const CountryOutline &b) { return a.name < b.name; });
    LessonFileWriter writer = writerFor(map, kPictureCategory, LessonFileWriter::Lesson);
    ContainerWriter pictures;
    for (int i = 0; i < outlines.size(); ++i) {
        const CountryOutline &country = outlines.at(i);
        // The number starts at 1 and has two digits, so the first country's pictures end in
        // "_Bild_01_klein" and "_Bild_01_gross". The task below carries the same names, which ties
        // it to its entries in the container.
        const QString small = QStringLiteral("%1_Bild_%2_klein").arg(map.id).arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString large = QStringLiteral("%1_Bild_%2_gross").arg(map.id).arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!pictures.addEntry(small.toUtf8(), outlineJpeg(country.ring, QSize(96, 72)))
            || !pictures.addEntry(large.toUtf8(), outlineJpeg(country.ring, QSize(640, 480)))) {
            *error = QStringLiteral("cannot add the pictures of %1").arg(country.name);
            return false;
        }
        writer.tasks << LessonTask{country.name, country.name, small, large, country.anchor,
                                   targetBeside(country.anchor, map.size)};
    }
    const QDir dir(folder);
    const QString lessonPath =
        dir.filePath(LessonFileWriter::categoryFileName(QStringLiteral("A_"), map.id, kPictureCategory));
    const QString containerPath = dir.filePath(QStringLiteral("A_%1_Bilder.kxmaps").arg(map.id));
    // Nothing is written before all pictures have been added. The container is only tried once the
    // lesson file has been written.
    if (!writer.write(lessonPath) || !pictures.writeFile(containerPath)) {
        *error = QStringLiteral("cannot write the picture lesson in %1").arg(folder);
        return false;
    }
    return true;
}

QList<LessonTask> placeTasks(const QVector<GeoPlace> &places, const LessonMap &map)
{
    const QRectF picture(QPointF(0, 0), QSizeF(map.size));
    QList<LessonTask> tasks;
    QStringList names;
    for (const GeoPlace &place : places) {
        const QString name = GermanNames::place(place.name, place.country);
        const QPointF anchor = map.projection->toPixel(place.lon, place.lat);
        // Of several places with the same German name the first in the list wins, which is the
        // largest, as the callers pass lists sorted by population. A place outside the map is
        // skipped without using up its name.
        if (names.contains(name) || !picture.contains(anchor))
            continue;
        names << name;
        tasks << LessonTask{name, QString(), QString(), QString(), anchor, targetBeside(anchor, map.size)};
    }
    return tasks;
}

// Largest first, then by GeoNames id, so that the order never depends on the input's.
QVector<GeoPlace> byPopulation(QVector<GeoPlace> places)
{
    // The list was passed by value, so sorting changes this copy and not the shared data.
    std::stable_sort(places.begin(), places.end(), [](const GeoPlace &a, const GeoPlace &b) {
        return a.population != b.population ? a.population > b.population : a.id < b.id;
    });
    return places;
}

QVector<GeoPlace> worldCapitals(const GeoData &data)
{
    QVector<GeoPlace> capitals;
    QStringList countries;
    for (const GeoPlace &place : byPopulation(data.places)) {
        // The list runs from the largest down, so a country with more than one capital keeps its
        // most populous.
        if (place.isCapital() && !countries.contains(place.country)) {
            countries << place.country;
            capitals << place;
        }
    }
    return capitals;
}

QVector<GeoPlace> germanTowns(const GeoData &data)
{
    QVector<GeoPlace> towns;
    for (const GeoPlace &place : byPopulation(data.places)) {
        // A town of exactly 100000 people is included, while sections of a city are left out
        // whatever their size.
        if (place.country == QLatin1String("DE") && !place.isSection() && place.population >= kLargeTown)
            towns << place;
    }
    return towns;
}

// Berlin and the seat of each state: one place per state, the largest.
QVector<GeoPlace> stateCapitals(const GeoData &data)
{
    QVector<GeoPlace> capitals;
    QStringList states;
    for (const GeoPlace &place : byPopulation(data.places)) {
        if (place.country != QLatin1String("DE") || states.contains(place.adminCode))
            continue;
        // A state counts as done only when a seat is found, so a larger city that is no seat does
        // not take its place: Köln is passed over and Düsseldorf still gets in. The second test
        // admits Berlin, whose code as a national capital is not PPLA.
        if (place.featureCode == QLatin1String("PPLA") || place.isCapital()) {
            states << place.adminCode;
            capitals << place;
        }
    }
    return capitals;
}

// One row of the table below. The map is a key, "world" or "germany", which mapIdOf() turns into
// the real id; prefix and category go into the file name.
struct Lesson
{
    QString map;
    QString prefix;
    QString category;
    LessonFileWriter::Root root;
};

// The category also decides in write() which tasks a file gets. There any category other than
// "Staaten" means capitals for the world, and any other than "Orte" means state capitals for
// Germany, so a new kind of lesson needs a branch there as well.
const Lesson kLessons[] = {
    {QStringLiteral("world"), QStringLiteral("A_"), QStringLiteral("Staaten"), LessonFileWriter::Lesson},
    {QStringLiteral("world"), QStringLiteral("G_"), QStringLiteral("Staaten"), LessonFileWriter::GeoDart},
    {QStringLiteral("world"), QStringLiteral("G_"), QStringLiteral("Hauptstädte"), LessonFileWriter::GeoDart},
    {QStringLiteral("germany"), QStringLiteral("A_"), QStringLiteral("Orte"), LessonFileWriter::Lesson},
    {QStringLiteral("germany"), QStringLiteral("G_"), QStringLiteral("Orte"), LessonFileWriter::GeoDart},
    {QStringLiteral("germany"), QStringLiteral("A_"), QStringLiteral("Hauptstädte"), LessonFileWriter::Lesson},
};

QString mapIdOf(const QString &key)
{
    // Any key other than "world" stands for the Germany map, the same rule that write() follows.
    return key == QLatin1String("world") ? worldId() : GermanyMap(GermanyMap::Cities).id();
}

} // namespace

SampleLessons::SampleLessons(const SampleLayout &layout, const GeoData &data, bool small)
    : mLayout(layout)
    , mData(data)
    , mSmall(small)
{
}

bool SampleLessons::hasLessons(const QString &mapId)
{
    return mapId == worldId() || mapId == GermanyMap(GermanyMap::Cities).id();
}

// Plain file names without a folder; a map without lessons gets an empty list.
QStringList SampleLessons::fileNames(const QString &mapId)
{
    QStringList names;
    for (const Lesson &lesson : kLessons) {
        if (mapIdOf(lesson.map) == mapId)
            names << LessonFileWriter::categoryFileName(lesson.prefix, mapId, lesson.category);
    }
    // The picture lesson is not in the table, as it is written by a function of its own, so its
    // name is added here.
    if (mapId == worldId())
        names << LessonFileWriter::categoryFileName(QStringLiteral("A_"), mapId, kPictureCategory);
    return names;
}

bool SampleLessons::write(QString *error) const
{
    const WorldPoliticalMap world;
    const GermanyMap germany(GermanyMap::Cities);
    LessonMap worldMap{world.id(), world.size(mSmall), nullptr};
    // The projection is made from the size just stored, so the two cannot differ.
    worldMap.projection = world.mapProjection(worldMap.size);
    LessonMap germanyMap{germany.id(), germany.size(mSmall), nullptr};
    germanyMap.projection = germany.mapProjection(germanyMap.size);

    for (const Lesson &lesson : kLessons) {
        const LessonMap &map = lesson.map == QLatin1String("world") ? worldMap : germanyMap;
        LessonFileWriter writer = writerFor(map, lesson.category, lesson.root);
        if (lesson.map == QLatin1String("world"))
            writer.tasks = lesson.category == QLatin1String("Staaten") ? countryTasks(mData, map)
                                                                      : placeTasks(worldCapitals(mData), map);
        else
            writer.tasks = lesson.category == QLatin1String("Orte") ? placeTasks(germanTowns(mData), map)
                                                                   : placeTasks(stateCapitals(mData), map);
        const QString folder = mLayout.mapFile(map.id, kExerciseFolder);
        // Rows for the same map share a folder; mkpath() also succeeds when an earlier row has
        // made it.
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create %1").arg(folder);
            return false;
        }
        const QString path = QDir(folder).filePath(LessonFileWriter::categoryFileName(lesson.prefix, map.id, lesson.category));
        // The first failure ends the run, and files written before it stay on disk.
        if (!writer.write(path)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    // This comes last because it relies on the world map's folder, which the loop above has
    // created.
    return writePictureLesson(mData, worldMap, mLayout.mapFile(worldMap.id, kExerciseFolder), error);
}
