#include "SampleLessons.h"

#include "GeoData.h"
#include "GermanNames.h"
#include "GermanyMap.h"
#include "LayerDescription.h"
#include "LessonFileWriter.h"
#include "MapProjection.h"
#include "SampleLayout.h"
#include "WorldPoliticalMap.h"

#include <QDir>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The map file kind of the exercise folder.
constexpr int kExerciseFolder = 23;
// Countries smaller than this on the map (pixels²) cannot be found there by a pupil.
constexpr double kSmallestCountryArea = 600;
// German towns of at least this many people are labelled on the Germany map.
constexpr qint64 kLargeTown = 100000;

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

QString germanyId()
{
    return GermanyMap(GermanyMap::Cities).id();
}

// The drop target beside the anchor point, to the right and above, inside the map.
QPointF targetBeside(const QPointF &anchor, const QSize &size)
{
    const double scale = std::max(1.0, size.width() / 1500.0);
    QPointF target = anchor + QPointF(45 * scale, -30 * scale);
    if (target.x() > size.width() - 40 * scale)
        target.setX(anchor.x() - 45 * scale);
    if (target.y() < 40 * scale)
        target.setY(anchor.y() + 30 * scale);
    return QPointF(qBound(0.0, target.x(), double(size.width())), qBound(0.0, target.y(), double(size.height())));
}

double ringArea(const QPolygonF &ring)
{
    double twice = 0;
    for (int i = 0, n = ring.size(); i < n; ++i)
        twice += ring[i].x() * ring[(i + 1) % n].y() - ring[(i + 1) % n].x() * ring[i].y();
    return std::abs(twice) / 2;
}

// A point well inside the ring: its centroid when that lies inside, else the inside point
// of a fine grid nearest to it.
QPointF insidePoint(const QPolygonF &ring)
{
    QPointF centroid;
    for (const QPointF &p : ring)
        centroid += p;
    centroid /= ring.size();
    if (ring.containsPoint(centroid, Qt::OddEvenFill))
        return centroid;
    const QRectF box = ring.boundingRect();
    QPointF best = ring.first();
    double bestDistance = -1;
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
    return best;
}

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

QList<LessonTask> countryTasks(const GeoData &data, const LessonMap &map)
{
    const QRectF picture(QPointF(0, 0), QSizeF(map.size));
    QList<LessonTask> tasks;
    for (const TopoFeature &country : GeoData::countries(data.world)) {
        QPolygonF largest;
        double largestArea = 0;
        for (const TopoPolygon &polygon : country.polygons) {
            if (polygon.rings.isEmpty())
                continue;
            QPolygonF ring;
            for (const QPointF &lonLat : data.world.ringPoints(polygon.rings.first()))
                ring << map.projection->toPixel(lonLat.x(), lonLat.y());
            const double area = ringArea(ring);
            if (area > largestArea) {
                largestArea = area;
                largest = ring;
            }
        }
        if (largestArea < kSmallestCountryArea * map.size.width() / 4096.0 * map.size.width() / 4096.0)
            continue;
        const QPointF anchor = insidePoint(largest);
        if (!picture.contains(anchor))
            continue;
        const QString name = GermanNames::country(country.id, country.name);
        if (name.isEmpty())
            continue;
        tasks << LessonTask{name, QString(), QString(), QString(), anchor, targetBeside(anchor, map.size)};
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const LessonTask &a, const LessonTask &b) { return a.name < b.name; });
    return tasks;
}

QList<LessonTask> placeTasks(const QVector<GeoPlace> &places, const LessonMap &map)
{
    const QRectF picture(QPointF(0, 0), QSizeF(map.size));
    QList<LessonTask> tasks;
    QStringList names;
    for (const GeoPlace &place : places) {
        const QString name = GermanNames::place(place.name, place.country);
        const QPointF anchor = map.projection->toPixel(place.lon, place.lat);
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
        if (place.featureCode == QLatin1String("PPLA") || place.isCapital()) {
            states << place.adminCode;
            capitals << place;
        }
    }
    return capitals;
}

struct Lesson
{
    QString map;
    QString prefix;
    QString category;
    LessonFileWriter::Root root;
};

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
    return key == QLatin1String("world") ? worldId() : germanyId();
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
    return mapId == worldId() || mapId == germanyId();
}

QStringList SampleLessons::fileNames(const QString &mapId)
{
    QStringList names;
    for (const Lesson &lesson : kLessons) {
        if (mapIdOf(lesson.map) == mapId)
            names << LessonFileWriter::categoryFileName(lesson.prefix, mapId, lesson.category);
    }
    return names;
}

bool SampleLessons::write(QString *error) const
{
    const WorldPoliticalMap world;
    const GermanyMap germany(GermanyMap::Cities);
    LessonMap worldMap{world.id(), world.size(mSmall), nullptr};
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
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create %1").arg(folder);
            return false;
        }
        const QString path = QDir(folder).filePath(LessonFileWriter::categoryFileName(lesson.prefix, map.id, lesson.category));
        if (!writer.write(path)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
