/*
 * Writes a new SQLite search register in which countries and places point at a world map and a map
 * of Germany. Positions are projected to map pixels, turned into polygon text in reference
 * coordinates and inserted with a folded and a phonetic search text. SampleRegister::write()
 * drives it all: it creates the tables, fills them in one transaction, then builds the search
 * index and compacts the file. Names that repeat on a map are counted before any place is
 * inserted, with the same predicates that later select the places, so suffixes and rows agree.
 */
#include "SampleRegister.h"

#include "CFilterStringUtf8.h"
#include "Database.h"
#include "GeoData.h"
#include "GermanNames.h"
#include "GermanyMap.h"
#include "MapDescriptionFile.h"
#include "MapProjection.h"
#include "RegisterIndex.h"
#include "Sonderzeichen.h"
#include "WorldPoliticalMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int kMaxOutlinePoints = 200;
// In the small sample, a place outside Germany reaches the world map only if its index in the
// place list is a multiple of this.
constexpr int kSmallStep = 20;

// One map the register points at, with its projection at the size the sample draws it.
struct RegisterMap
{
    // The projection is built from the member `size`, so `size` must stay declared before
    // `projection`: members are initialised in declaration order.
    RegisterMap(const SampleMap &map, bool small)
        : id(map.id())
        , size(map.size(small))
        , projection(map.mapProjection(size))
    {
    }

    QString id;
    QSize size;
    std::unique_ptr<MapProjection> projection;

    // The register's polygons are in the map's reference coordinates, half its pixels.
    QSizeF reference() const { return QSizeF(size) / MapDescriptionFile::kPixelsPerReferenceUnit; }
    // Takes map pixels, not reference units. The right and bottom edges are outside: on a map 800
    // wide, x = 799.9 is in and x = 800 is out.
    bool contains(const QPointF &pixel) const
    {
        return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < size.width() && pixel.y() < size.height();
    }
};

// One decimal, always with a point whatever the locale, which leaves the comma free as separator:
// (12.34, 5) becomes "12.3,5.0".
QString pointText(const QPointF &point)
{
    return QString::number(point.x(), 'f', 1) + QLatin1Char(',') + QString::number(point.y(), 'f', 1);
}

// Reference-coordinate points, clamped into the map, as "x,y x,y ..."; repeated points
// once. Empty when fewer than three points remain.
QString polygonText(const QVector<QPointF> &pixels, const RegisterMap &map)
{
    // The input is in map pixels; the division below makes it reference coordinates. Points
    // outside are moved onto the edge, not cut off, so a shape wholly beyond a corner shrinks to
    // one point and yields an empty text.
    const QSizeF reference = map.reference();
    QStringList points;
    for (const QPointF &pixel : pixels) {
        const QPointF p(qBound(0.0, pixel.x() / MapDescriptionFile::kPixelsPerReferenceUnit, reference.width()),
                        qBound(0.0, pixel.y() / MapDescriptionFile::kPixelsPerReferenceUnit, reference.height()));
        // Comparing the rounded text rather than the coordinates also drops neighbours that differ
        // by less than the printed decimal.
        const QString text = pointText(p);
        if (points.isEmpty() || points.last() != text)
            points << text;
    }
    // The ring is stored open: a closing point that repeats the first is removed before the
    // minimum of three is checked.
    if (points.size() > 1 && points.first() == points.last())
        points.removeLast();
    return points.size() >= 3 ? points.join(QLatin1Char(' ')) : QString();
}

// `centre` and `radius` are in map pixels. The corners start at 22.5 degrees, so the sides, not
// the corners, face the axes: radius 4 puts the first corner about 3.7 right and 1.5 down. Near
// the map's edge the shape is flattened by the clamping.
QString octagon(const QPointF &centre, double radius, const RegisterMap &map)
{
    QVector<QPointF> corners;
    for (int k = 0; k < 8; ++k) {
        const double angle = M_PI / 8 + k * M_PI / 4;
        corners << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygonText(corners, map);
}

// What tells two places of one name apart: the state where the register knows one that a
// reader understands (a German state, or a state code in letters such as "NH"). `withCountry`
// leads with the country code, as the world map's rows do.
QString placeSuffix(const RegisterPlace &place, bool withCountry, bool withState)
{
    // With both flags a place in "US" with code "NH" gives " (US, NH)", and one in "DE" with code
    // "02" gives " (DE, Bayern)". Numeric codes outside Germany and unknown German ones add
    // nothing; with no parts left the suffix is empty, without brackets.
    QStringList parts;
    if (withCountry)
        parts << place.country;
    if (withState) {
        QString state;
        if (place.country == QLatin1String("DE"))
            state = SampleRegister::germanState(place.admin1);
        else if (!place.admin1.isEmpty() && place.admin1.at(0).isLetter())
            state = place.admin1;
        if (!state.isEmpty())
            parts << state;
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

// How often each name occurs per country among the places a map registers, so that only
// names that repeat get their state.
QHash<QString, int> nameCounts(const QVector<RegisterPlace> &places, const std::function<bool(int)> &registered)
{
    // The key "name|country" must match the one write() looks up when it decides whether a name is
    // repeated.
    QHash<QString, int> counts;
    for (int i = 0; i < places.size(); ++i) {
        if (registered(i))
            ++counts[places[i].name + QLatin1Char('|') + places[i].country];
    }
    return counts;
}

// Shoelace formula over the ring, closed by the modulo. The absolute value makes the winding
// direction irrelevant; an empty ring gives 0.
double area(const QVector<QPointF> &ring)
{
    double twice = 0;
    for (int i = 0, n = ring.size(); i < n; ++i)
        twice += ring[i].x() * ring[(i + 1) % n].y() - ring[(i + 1) % n].x() * ring[i].y();
    return std::abs(twice) / 2;
}

// The country's largest outer ring in map pixels, thinned to at most 200 points.
QVector<QPointF> largestOutline(const Topology &topology, const TopoFeature &country, const RegisterMap &map)
{
    QVector<QPointF> best;
    // Starts below zero so that even a ring of area 0 is taken when there is nothing larger.
    double bestArea = -1;
    for (const TopoPolygon &polygon : country.polygons) {
        if (polygon.rings.isEmpty())
            continue;
        // Only the first ring of each polygon counts, so holes are ignored. Sizes are compared
        // after projection, as the map shows them, not as true land area.
        QVector<QPointF> ring;
        for (const QPointF &lonLat : topology.ringPoints(polygon.rings.first()))
            ring << map.projection->toPixel(lonLat.x(), lonLat.y());
        const double a = area(ring);
        if (a > bestArea) {
            bestArea = a;
            best = ring;
        }
    }
    // Rounded up so that the limit holds: 200 points give step 1 and stay whole, 201 give step 2
    // and leave 101, 1000 give step 5 and leave 200. An empty outline gives step 0 and is returned
    // as it is.
    const int step = (best.size() + kMaxOutlinePoints - 1) / kMaxOutlinePoints;
    if (step <= 1)
        return best;
    QVector<QPointF> thinned;
    for (int i = 0; i < best.size(); i += step)
        thinned << best[i];
    return thinned;
}

// The search text the engine compares with: folded like a query, then upper case.
QString searchText(const QString &name)
{
    return QString::fromStdString(CFilterStringUtf8::filter(name.toStdString(), eFilterPre)).toUpper();
}

// Has to cover the same letters as SampleRegister::spelledOut(), ß included, or a name would miss
// its second row or get a duplicate one.
bool hasUmlaut(const QString &name)
{
    for (const QChar c : name) {
        if (QStringLiteral("ÄÖÜäöüß").contains(c))
            return true;
    }
    return false;
}

// Inserts register rows through one statement, prepared once and bound anew for each row. If
// preparing fails, every add() returns false and error() still holds the reason. It must be
// destroyed before its connection is removed.
class RowWriter
{
public:
    explicit RowWriter(QSqlDatabase &db)
        : mQuery(db)
    {
        // `id` is left out of the columns: as INTEGER PRIMARY KEY it is numbered by SQLite.
        mReady = mQuery.prepare(QStringLiteral("INSERT INTO VelmoraDigital1Register (anzeigename, registerid, "
                                               "signaturenCode, sucheingabe, sucheingabe_phon, polygon) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"));
    }

    // The entry, and its second search text where the name has umlauts.
    bool add(const QString &display, const QString &name, const QString &mapId, int code, const QString &polygon)
    {
        // The search text comes from `name`, not from `display`, so a suffix such as " (DE)" is
        // shown but not searched. "München" gets a second row for "Muenchen" with the same display
        // text and polygon.
        if (!insert(display, mapId, code, searchText(name), polygon))
            return false;
        return !hasUmlaut(name) || insert(display, mapId, code, searchText(SampleRegister::spelledOut(name)), polygon);
    }

    // Counts inserted rows, which can exceed the number of entries because of the second
    // spellings.
    int rows() const { return mRows; }
    QString error() const { return mQuery.lastError().text(); }

private:
    bool insert(const QString &display, const QString &mapId, int code, const QString &text, const QString &polygon)
    {
        if (!mReady)
            return false;
        // Values are bound by position, so this order must follow the column list of the prepared
        // statement. The phonetic form is derived from the folded text, not from the raw name.
        mQuery.addBindValue(display);
        mQuery.addBindValue(mapId);
        mQuery.addBindValue(code);
        mQuery.addBindValue(text);
        mQuery.addBindValue(Sonderzeichen::phonetik(text));
        mQuery.addBindValue(polygon);
        if (!mQuery.exec())
            return false;
        ++mRows;
        return true;
    }

    QSqlQuery mQuery;
    bool mReady = false;
    int mRows = 0;
};

bool run(QSqlQuery &query, const QString &statement, QString *error)
{
    if (query.exec(statement))
        return true;
    *error = QStringLiteral("register: %1: %2").arg(statement, query.lastError().text());
    return false;
}

} // namespace

// A capital umlaut becomes a capital and a small letter, "Ü" to "Ue", even in an all-capitals
// word; searchText() evens that out by upper-casing afterwards.
QString SampleRegister::spelledOut(QString name)
{
    const std::pair<const char *, const char *> pairs[] = {{"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ä", "ae"},
                                                           {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}};
    for (const auto &pair : pairs)
        name.replace(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    return name;
}

// Keeps the input order. That matters because write() thins the small sample by index in this
// list, so leaving out a place shifts which later ones are chosen.
QVector<RegisterPlace> SampleRegister::labelledPlaces(const QVector<GeoPlace> &places)
{
    QVector<RegisterPlace> registered;
    registered.reserve(places.size());
    for (const GeoPlace &place : places) {
        // Districts of a city are not labelled on any map, so the register leaves them out.
        if (place.isSection() || place.name.isEmpty())
            continue;
        RegisterPlace entry;
        entry.name = place.name;
        entry.country = place.country;
        entry.admin1 = place.adminCode;
        entry.lon = place.lon;
        entry.lat = place.lat;
        entry.population = place.population;
        registered << entry;
    }
    return registered;
}

// Up to 1000 inhabitants, zero included, the logarithm is skipped and the radius is 4. 100,000
// gives log10(100) = 2 and so 8 pixels; above ten millions it stays at 12.
double SampleRegister::placeRadius(qint64 population)
{
    // 4 pixels for a village, two more for every tenfold, 12 for a city of ten millions.
    const double tens = population > 1000 ? std::log10(double(population) / 1000) : 0;
    return 4 + 2 * std::min(tens, 4.0);
}

// Codes are matched as text, so "1" does not find "01". An unknown code gives an empty string,
// which placeSuffix() takes as no state.
QString SampleRegister::germanState(const QString &admin1)
{
    static const QHash<QString, QString> states{
        {QStringLiteral("01"), QStringLiteral("Baden-Württemberg")},
        {QStringLiteral("02"), QStringLiteral("Bayern")},
        {QStringLiteral("03"), QStringLiteral("Bremen")},
        {QStringLiteral("04"), QStringLiteral("Hamburg")},
        {QStringLiteral("05"), QStringLiteral("Hessen")},
        {QStringLiteral("06"), QStringLiteral("Niedersachsen")},
        {QStringLiteral("07"), QStringLiteral("Nordrhein-Westfalen")},
        {QStringLiteral("08"), QStringLiteral("Rheinland-Pfalz")},
        {QStringLiteral("09"), QStringLiteral("Saarland")},
        {QStringLiteral("10"), QStringLiteral("Schleswig-Holstein")},
        {QStringLiteral("11"), QStringLiteral("Brandenburg")},
        {QStringLiteral("12"), QStringLiteral("Mecklenburg-Vorpommern")},
        {QStringLiteral("13"), QStringLiteral("Sachsen")},
        {QStringLiteral("14"), QStringLiteral("Sachsen-Anhalt")},
        {QStringLiteral("15"), QStringLiteral("Thüringen")},
        {QStringLiteral("16"), QStringLiteral("Berlin")},
    };
    return states.value(admin1);
}

SampleRegister::SampleRegister(const QVector<RegisterPlace> &places, const Topology &world, bool small)
    : mPlaces(places)
    , mWorld(world)
    , mSmall(small)
{
}

// `error` must point to a string that is empty on entry, since some messages are set only if it
// holds none yet. `counts` may be null and is filled only on success. After a failure an
// incomplete file can remain at `path`.
bool SampleRegister::write(const QString &path, QString *error, Counts *counts) const
{
    const RegisterMap world(WorldPoliticalMap(), mSmall);
    const RegisterMap germany(GermanyMap(GermanyMap::Cities), mSmall);
    // An existing register is deleted first, because the CREATE TABLE statements below would fail
    // on tables that are already there.
    if (!QDir().mkpath(QFileInfo(path).path()) || (QFile::exists(path) && !QFile::remove(path))) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    Counts written;
    // A connection of its own, so that the generator never touches the program's default one.
    const QString connection = QStringLiteral("samplegen-register");
    bool ok = false;
    {
        // The database handle and all queries live inside this block, so that they are gone when
        // removeDatabase() is called after it; Qt requires that no handle or query still uses the
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            // The transaction opens after the tables exist and spans all inserts, which spares
            // SQLite a separate commit for each row.
            ok = run(query,
                     QStringLiteral("CREATE TABLE VelmoraDigital1Register (anzeigename TEXT, registerid TEXT, "
                                    "signaturenCode INTEGER, sucheingabe TEXT, id INTEGER PRIMARY KEY, "
                                    "sucheingabe_phon TEXT, polygon TEXT)"),
                     error)
                 && run(query, QStringLiteral("CREATE TABLE pre_map (pre_map_in TEXT, pre_map_out TEXT)"), error)
                 && db.transaction();
            if (ok) {
                QSqlQuery preMap(db);
                preMap.prepare(QStringLiteral("INSERT INTO pre_map (pre_map_in, pre_map_out) VALUES (?, ?)"));
                // Both spellings lead to the same text: "ST. GALLEN" and "ST.GALLEN" become "SANKT
                // GALLEN". The longer pair takes the blank along; the short one alone would leave
                // two.
                for (const auto &pair : {qMakePair(QStringLiteral("ST. "), QStringLiteral("SANKT ")),
                                         qMakePair(QStringLiteral("ST."), QStringLiteral("SANKT "))}) {
                    preMap.addBindValue(pair.first);
                    preMap.addBindValue(pair.second);
                    ok = ok && preMap.exec();
                }
                RowWriter rows(db);
                for (const TopoFeature &country : GeoData::countries(mWorld)) {
                    if (!ok)
                        break;
                    const QString name = GermanNames::country(country.id, country.name);
                    const QString outline = polygonText(largestOutline(mWorld, country, world), world);
                    // A country without a name or with fewer than three distinct outline points on
                    // the map is passed over; that is not an error.
                    if (name.isEmpty() || outline.isEmpty())
                        continue;
                    ok = rows.add(name, name, world.id, countryCode(), outline);
                    ++written.countries;
                }
                // German places are kept in full even in the small sample. The cheap tests come
                // first, so places thinned out are never projected.
                const auto onWorld = [&](int i) {
                    const RegisterPlace &place = mPlaces[i];
                    return (!mSmall || place.country == QLatin1String("DE") || i % kSmallStep == 0)
                           && world.contains(world.projection->toPixel(place.lon, place.lat));
                };
                const auto onGermany = [&](int i) {
                    const RegisterPlace &place = mPlaces[i];
                    return place.country == QLatin1String("DE")
                           && germany.contains(germany.projection->toPixel(place.lon, place.lat));
                };
                // Counted per map and only among the places chosen for it: a name whose namesake
                // was thinned out or lies off the map gets no state.
                const QHash<QString, int> worldNames = nameCounts(mPlaces, onWorld);
                const QHash<QString, int> germanNames = nameCounts(mPlaces, onGermany);
                // The name the map prints, then the international one where it differs.
                const auto addPlace = [&](const RegisterPlace &place, const RegisterMap &map, bool withCountry,
                                          const QHash<QString, int> &names) {
                    // Looks up the original name, as nameCounts() stored it, not the printed one.
                    const bool repeated = names.value(place.name + QLatin1Char('|') + place.country) > 1;
                    const QString suffix = placeSuffix(place, withCountry, repeated);
                    const QString outline = octagon(map.projection->toPixel(place.lon, place.lat),
                                                    placeRadius(place.population), map);
                    const QString printed = GermanNames::place(place.name, place.country);
                    // A place "Munich" printed as "München" would get three rows: "München", its
                    // spelling "Muenchen" and "Munich", all with the same suffix and octagon.
                    bool added = rows.add(printed + suffix, printed, map.id, placeCode(), outline);
                    if (added && printed != place.name)
                        added = rows.add(place.name + suffix, place.name, map.id, placeCode(), outline);
                    return added;
                };
                for (int i = 0; ok && i < mPlaces.size(); ++i) {
                    if (!onWorld(i))
                        continue;
                    ok = addPlace(mPlaces[i], world, true, worldNames);
                    ++written.places;
                }
                // German places on both maps are registered once for each, here without the
                // country code, since this map registers no other country.
                for (int i = 0; ok && i < mPlaces.size(); ++i) {
                    if (!onGermany(i))
                        continue;
                    ok = addPlace(mPlaces[i], germany, false, germanNames);
                    ++written.germanPlaces;
                }
                if (!ok && error->isEmpty())
                    *error = QStringLiteral("register: %1").arg(rows.error());
                written.rows = rows.rows();
                // Without the commit, closing the connection rolls the inserts back.
                ok = ok && db.commit();
                // The search index, written with the key function the search uses.
                if (ok && !Database::addMetaphoneTo(db)) {
                    *error = QStringLiteral("register: metaphone() cannot be registered");
                    ok = false;
                }
                ok = ok && RegisterIndex::build(db, RegisterIndex::written(QStringLiteral("main")), QStringLiteral("main"),
                                                error);
                // Has to come after the commit, as SQLite refuses VACUUM inside a transaction.
                ok = ok && run(query, QStringLiteral("VACUUM"), error);
            }
            // `query` outlives the close below, so its statement is released first.
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok && error->isEmpty())
        *error = QStringLiteral("cannot write the register %1").arg(path);
    if (ok && counts)
        *counts = written;
    return ok;
}
