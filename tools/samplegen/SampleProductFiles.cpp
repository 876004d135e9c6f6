/*
 * Writes the product's own files: the product list, the catalogue of maps, the skin and the zip
 * archives of thumbnails and of a double page. Both XML files go through writeXml(), which takes a
 * callback for the content and handles the folder, the document frame and the errors. For the
 * catalogue, entryText() gathers the texts of one map from its id, the filing tables and the
 * geodata, and writeCatalogue() turns them into elements. The archives go through packFolder(),
 * which runs the external zip program and can remove the packed folder, so packing has to come
 * after the folder's files are written.
 */
#include "SampleProductFiles.h"

#include "PlatformTheme.h"
#include "SampleAtlas.h"
#include "SampleFileKinds.h"
#include "SampleLessons.h"
#include "SampleReliefs.h"
#include "GeoData.h"
#include "GermanNames.h"
#include "MapProjection.h"
#include "SampleLayout.h"
#include "MapRegion.h"
#include "WorldImageryMap.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The number under which SampleLayout::productThemeFile() finds the skin.
constexpr int kSkinFile = 23;

// The body writes the elements between the start and the end of the document and has no way to
// report an error of its own.
bool writeXml(const QString &path, const std::function<void(QXmlStreamWriter &)> &body, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // The XML goes to a temporary file that takes the place of the old one at commit(), so a run
    // that fails halfway keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    // Also catches write errors from the body: QSaveFile remembers them and then refuses to
    // commit.
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

namespace {

// One catalogue entry of a sample map.
struct EntryText
{
    QString titel;
    QString untertitel;
    // Empty for a map without variants; the catalogue then leaves the element out and gives a
    // fixed year.
    QString variante;
    QString hauptthema;
    QString unterthema;
    QString seite;
    QString abbildung;
    QStringList kartentypen;
    QString projektion;
    int tks = 0;
    QString tksTitel;
    // 0 means that the group has no subtopic, and no subtopic element is written.
    int tksSub = 0;
    QString tksSubTitel;
    // How many maps belong to the cross-fade group; 0 for a map that stands alone.
    int groupSize = 0;
    QStringList keywords;
};

// The bracketed word is part of the text and goes into the catalogue as it stands.
const QString kEquirectangular = QStringLiteral("Plattkarte[Zeilenumbruch]mittabstandstreu");

// The scale denominator at the picture's centre for a printed pixel of 0.28 mm, rounded
// to two significant digits.
int scaleDenominator(const SampleMap &map)
{
    // Takes the full size even in a small run, so the scale does not depend on the size of the
    // pictures.
    const QSize size = map.size(false);
    const double metres = map.mapProjection(size)->metresPerPixelAt(QPointF(size.width() / 2.0, size.height() / 2.0));
    // With 10,000 m per pixel this is 10,000 / 0.00028 = 35,714,286. The unit is then 10^(7 - 1) =
    // 1,000,000, and rounding gives 36,000,000. The value must be above zero for the logarithm.
    const double denominator = metres / 0.00028;
    const double unit = std::pow(10.0, std::floor(std::log10(denominator)) - 1);
    return int(std::round(denominator / unit) * unit);
}

// The largest polygon of a country, by the area of its outer ring's bounding box.
QRectF mainBounds(const Topology &topology, const TopoFeature &country)
{
    // Starts with an area of 0, so a country without a polygon of some extent returns a null
    // rectangle, which countryNames() skips. Of two equal areas the first one stays.
    QRectF best;
    for (const TopoPolygon &polygon : country.polygons) {
        // first() below needs a ring.
        if (polygon.rings.isEmpty())
            continue;
        const QPolygonF ring(topology.ringPoints(polygon.rings.first()));
        const QRectF bounds = ring.boundingRect();
        if (bounds.width() * bounds.height() > best.width() * best.height())
            best = bounds;
    }
    return best;
}

// The German names of the countries whose main land lies within `window` (lon/lat), in
// alphabetical order.
QStringList countryNames(const GeoData &data, const QRectF &window = QRectF(-180, -90, 360, 180))
{
    QStringList names;
    for (const TopoFeature &country : GeoData::countries(data.world)) {
        const QRectF bounds = mainBounds(data.world, country);
        // The centre of the largest polygon decides, so distant islands neither bring a country
        // into the window nor keep it out.
        if (bounds.isNull() || !window.contains(bounds.center()))
            continue;
        const QString name = GermanNames::country(country.id, country.name);
        // Several features can lead to the same German name; it is listed once, and an empty name
        // is dropped.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Germany and the countries that share a border with it, by their German names.
QStringList germanyAndNeighbours(const GeoData &data)
{
    const QVector<TopoFeature> &countries = GeoData::countries(data.world);
    // The inner lists hold indexes into `countries`, so both have to come from the same list.
    const QVector<QVector<int>> neighbours = Topology::neighbours(countries);
    QStringList names;
    for (int i = 0; i < countries.size(); ++i) {
        // 276 is the ISO 3166-1 numeric code of Germany, held as text in the country's id.
        if (countries.at(i).id != QLatin1String("276"))
            continue;
        names << GermanNames::country(countries.at(i).id, countries.at(i).name);
        for (int n : neighbours.at(i))
            names << GermanNames::country(countries.at(n).id, countries.at(n).name);
    }
    // Takes out the empty strings left by countries without a German name.
    names.removeAll(QString());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Returns up to `count` names, largest place first, and fewer when the data has fewer. `count`
// must be at least 1, as it is compared after a name was added.
QStringList largestGermanPlaces(const GeoData &data, int count)
{
    QVector<GeoPlace> german;
    for (const GeoPlace &place : data.places) {
        if (place.country == QLatin1String("DE"))
            german << place;
    }
    // A stable sort keeps places of equal population in the order of the data, so the choice at
    // the cut-off is the same in each run.
    std::stable_sort(german.begin(), german.end(),
                     [](const GeoPlace &a, const GeoPlace &b) { return a.population > b.population; });
    QStringList names;
    for (const GeoPlace &place : german) {
        const QString name = GermanNames::place(place.name, place.country);
        // Compared after translation, because two places may share one German name; a repeated
        // name does not use up one of the `count` entries.
        if (!names.contains(name))
            names << name;
        if (names.size() == count)
            break;
    }
    return names;
}

// The map types of the catalogue, by which the search results colour a map's hits.
const QString kTopography = QStringLiteral("Kartenerschließung und Topographie (physische Karte)");
const QString kPolitics = QStringLiteral("Politik und Geschichte");
// A map may carry more than one of these types: the night maps have population and economy.
const QString kEconomy = QStringLiteral("Wirtschaft und Entwicklung");
const QString kNature = QStringLiteral("Natur und Umwelt");
const QString kPopulation = QStringLiteral("Bevölkerung und Siedlung");

const QString kRegionalCylinder = QStringLiteral("Zylinderprojektion[Zeilenumbruch]längentreu im Mittelparallel");
const QString kConic = QStringLiteral("Lambertsche Schnittkegelprojektion[Zeilenumbruch]winkeltreu");

// The filing of a map: its title and subtitle, index category and subtopic, kind, and
// table-of-contents group with its subtopic (0: the group has no subtopic list).
struct Filing
{
    // The texts are UTF-8 literals, held as bare pointers; file() turns them into strings. An
    // entry must not point to text that is freed before then.
    const char *titel;
    const char *untertitel;
    const char *hauptthema;
    const char *unterthema;
    QStringList kartentypen;
    int tks;
    const char *tksTitel;
    int tksSub;
    const char *tksSubTitel;
};

// The filing of a regional map.
struct RegionFiling
{
    // The region supplies the id by which entryText() finds the filing, and the window from which
    // it takes the keywords.
    MapRegion region;
    Filing filing;
};

// Copies just the filing. Page, figure, projection, keywords, variant and group size are left to
// entryText().
void file(EntryText &e, const Filing &filing)
{
    e.titel = QString::fromUtf8(filing.titel);
    e.untertitel = QString::fromUtf8(filing.untertitel);
    e.hauptthema = QString::fromUtf8(filing.hauptthema);
    e.unterthema = QString::fromUtf8(filing.unterthema);
    e.kartentypen = filing.kartentypen;
    e.tks = filing.tks;
    e.tksTitel = QString::fromUtf8(filing.tksTitel);
    e.tksSub = filing.tksSub;
    e.tksSubTitel = QString::fromUtf8(filing.tksSubTitel);
}

QVector<RegionFiling> regionFilings()
{
    // The values after the region fill the nested Filing without braces of its own, so they have
    // to follow the order of its fields. A new regional map needs an entry here, or entryText()
    // files it under another branch.
    return {
        {SampleAtlas::europe(), "Europa", "Staaten", "Europa", "Staaten", {kPolitics}, 3, "Länder und Großräume", 1,
         "Europa"},
        {SampleAtlas::physicalEurope(), "Europa", "Physische Übersicht", "Europa", "Physische Übersicht", {kTopography}, 3,
         "Länder und Großräume", 1, "Europa"},
        {SampleAtlas::africa(), "Afrika", "Staaten", "Kontinente", "Afrika", {kPolitics}, 3, "Länder und Großräume", 2,
         "Afrika"},
        {SampleAtlas::asia(), "Asien", "Staaten", "Kontinente", "Asien", {kPolitics}, 3, "Länder und Großräume", 3,
         "Asien"},
        {SampleAtlas::northAmerica(), "Nordamerika", "Staaten", "Kontinente", "Nordamerika", {kPolitics}, 3,
         "Länder und Großräume", 4, "Amerika"},
        {SampleAtlas::southAmerica(), "Südamerika", "Staaten", "Kontinente", "Südamerika", {kPolitics}, 3,
         "Länder und Großräume", 4, "Amerika"},
        // The night maps stand in a category without subtopics, as the index shows them.
        {SampleAtlas::europeAtNight(), "Europa", "Europa bei Nacht", "Erde bei Nacht", "Kein Unterthema vorhanden",
         {kPopulation, kEconomy}, 4, "Die Erde bei Nacht", 0, ""},
        {SampleAtlas::northAmericaAtNight(), "Nordamerika", "Nordamerika bei Nacht", "Erde bei Nacht",
         "Kein Unterthema vorhanden", {kPopulation, kEconomy}, 4, "Die Erde bei Nacht", 0, ""},
    };
}

EntryText entryText(const SampleMap &map, const GeoData &data)
{
    const QString id = map.id();
    EntryText e;
    // Cut from fixed positions: in "570310_022_01_01" the three characters from 7 are "022", which
    // become page "22" without the leading zero, and the two from 11 are the figure "01". The
    // atlas id must therefore have six characters.
    e.seite = QString::number(id.mid(7, 3).toInt());
    e.abbildung = id.mid(11, 2);
    // The default for the world maps; the regional and the Germany branches replace it.
    e.projektion = kEquirectangular;
    // The regional maps are looked up first and return at once, so the id tests below see just the
    // remaining maps.
    for (const RegionFiling &filing : regionFilings()) {
        if (filing.region.id != id)
            continue;
        file(e, filing.filing);
        // All regional maps share this projection text, and their keywords are the countries whose
        // main land is centred in the map's window.
        e.projektion = kRegionalCylinder;
        e.keywords = countryNames(data, filing.region.window);
        return e;
    }
    if (id == QLatin1String("570310_022_01_01")) {
        file(e, {"Deutschland", "Deutschland und seine Nachbarn", "Deutschland", "Nachbarstaaten", {kPolitics}, 2,
                 "Deutschland", 2, "Deutschland in Europa"});
        e.projektion = kConic;
        e.keywords = germanyAndNeighbours(data);
    } else if (id == QLatin1String("570310_010_01_01")) {
        file(e, {"Welt", "Staaten", "Welt", "Staaten", {kPolitics}, 1, "Die Erde", 1, "Staaten der Erde"});
        e.keywords = countryNames(data);
    } else if (id == QLatin1String("570310_020_01_01")) {
        file(e, {"Deutschland", "Städte", "Deutschland", "Städte", {kPolitics}, 2, "Deutschland", 1,
                 "Städte und Länder"});
        e.projektion = kConic;
        // The keywords are the 15 largest towns, in order of population rather than of the
        // alphabet.
        e.keywords = largestGermanPlaces(data, 15);
    } else if (id.startsWith(WorldImageryMap::seasonsBaseId())) {
        file(e, {"Welt", "Tag und Nacht im Jahreslauf", "Welt", "Klima", {kNature}, 1, "Die Erde", 3,
                 "Klima und Jahreszeiten"});
        // The last two digits count from 1 and the label's index from 0: an id ending in "03" asks
        // for label 2.
        e.variante = WorldImageryMap::seasonLabel(id.right(2).toInt() - 1);
        e.groupSize = WorldImageryMap::kSeasons;
    } else {
        // Takes each id that no test above has caught and files it as one of the physical day and
        // night pair. A new map without a branch of its own would end up here with a group size of
        // 2.
        file(e, {"Welt", "Physische Übersicht", "Welt", "Physische Übersicht", {kTopography}, 1, "Die Erde", 2,
                 "Oberflächenformen"});
        e.variante = id.endsWith(QLatin1String("_02")) ? QStringLiteral("Erde bei Nacht") : QStringLiteral("Erde bei Tag");
        e.groupSize = 2;
    }
    return e;
}

} // namespace

namespace {

// Packs the files directly inside the folder, without subfolders, into an archive beside it. The
// message names the step that failed.
bool packFolder(const QString &archive, const QFileInfo &folder, bool keepFolder, QString *error)
{
    // zip runs in the folder's parent and gets the bare name of the archive, so an archive meant
    // for another place would be written to the wrong one.
    if (QFileInfo(archive).absolutePath() != folder.absolutePath()) {
        *error = QStringLiteral("the thumbnail archive %1 does not lie beside %2").arg(archive, folder.filePath());
        return false;
    }
    // zip adds to an archive that exists already, which would keep entries of files that are gone.
    QFile::remove(archive);
    // Equal thumbnails give an equal archive: the entries in name order, one fixed time
    // stamp, no folder entries (-D) and no extra attributes (-X).
    const QDateTime stamp(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QStringList entries;
    // Sorted by name, since the order of the arguments becomes the order of the entries.
    const QStringList names = QDir(folder.absoluteFilePath()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(QDir(folder.absoluteFilePath()).filePath(name));
        // The file has to be open before setFileTime() can change its time. This alters the files
        // in the folder themselves, also when the folder is kept.
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(stamp, QFileDevice::FileModificationTime)) {
            *error = QStringLiteral("cannot set the time of %1").arg(file.fileName());
            return false;
        }
        // The path starts with the folder's name, so unpacking beside the archive brings the
        // folder back.
        entries << folder.fileName() + QLatin1Char('/') + name;
    }
    QProcess zip;
    zip.setWorkingDirectory(folder.absolutePath());
    // Puts zip's error output into the same stream, from which the message below is read.
    zip.setProcessChannelMode(QProcess::MergedChannels);
    // The names are passed as separate arguments without a shell, so spaces in them need no
    // quoting.
    zip.start(QStringLiteral("zip"),
              QStringList{QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-D"), QFileInfo(archive).fileName()}
                  + entries);
    // -1 waits without a time limit. The call also returns false when zip could not be started,
    // for example because it is not installed.
    if (!zip.waitForFinished(-1) || zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0) {
        *error = QStringLiteral("zip failed on %1: %2").arg(archive, QString::fromLocal8Bit(zip.readAll()));
        return false;
    }
    // Reached after zip has succeeded, so a failed run keeps the pictures.
    if (!keepFolder && !QDir(folder.absoluteFilePath()).removeRecursively()) {
        *error = QStringLiteral("cannot remove %1").arg(folder.absoluteFilePath());
        return false;
    }
    return true;
}

} // namespace

namespace SampleProductFiles {

QString productListVersion()
{
    // Raised with the products the server's list names, so that a saved copy counts as older.
    return QStringLiteral("2");
}

ListedProduct installedProduct()
{
    return {SampleAtlas::atlasId(), SampleAtlas::productTitle(),
            QStringLiteral("Beispielatlas aus freien Geodaten: Welt, Kontinente, Europa und Deutschland")};
}

bool writeProductList(const QString &root, QString *error)
{
    // The list of what is installed carries no version and no covers: the version element is left
    // out and the thumbnail element stays empty.
    return writeProductList(QDir(root).filePath(QStringLiteral("produkte.xml")), QString(), {installedProduct()}, {},
                            error);
}

bool writeProductList(const QString &path, const QString &version, const QVector<ListedProduct> &products,
                      const QMap<QString, QString> &covers, QString *error)
{
    // The captures by reference hold because writeXml() calls the body before it returns.
    return writeXml(path, [&version, &products, &covers](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("produkte"));
        if (!version.isEmpty())
            xml.writeTextElement(QStringLiteral("version"), version);
        for (const ListedProduct &product : products) {
            xml.writeStartElement(QStringLiteral("produkt"));
            // Product and atlas share one id here, written under both names.
            xml.writeTextElement(QStringLiteral("productid"), product.atlasId);
            xml.writeTextElement(QStringLiteral("atlasid"), product.atlasId);
            xml.writeTextElement(QStringLiteral("title"), product.title);
            xml.writeTextElement(QStringLiteral("description"), product.description);
            // A product without an entry in `covers` gets an empty element, not a missing one.
            xml.writeTextElement(QStringLiteral("thumbnail"), covers.value(product.atlasId));
            xml.writeTextElement(QStringLiteral("regionalteil"), QString());
            xml.writeTextElement(QStringLiteral("sprache"), QStringLiteral("de"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }, error);
}

// Writes one entry per map in the order of SampleAtlas::maps(); that order also decides which map
// gets the links.
bool writeCatalogue(const SampleLayout &layout, const GeoData &data, QString *error)
{
    const QString path = layout.productThemeFile(SampleAtlas::atlasId(), kCatalogueFile);
    return writeXml(path, [&data](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("hrz"));
        // The catalogue has one imprint for every interface language: it says it in both.
        xml.writeTextElement(QStringLiteral("impressum"),
                             QStringLiteral("Kartengrundlagen: Natural Earth (gemeinfrei). Ortsnamen: GeoNames "
                                            "(CC BY 4.0). Relief, Satellitenbild und Nachtlichter: Globusdaten "
                                            "von marble-qt-data (LGPL).\n\n"
                                            "Map data: Natural Earth (public domain). Place names: GeoNames "
                                            "(CC BY 4.0). Relief, satellite image and night lights: globe data "
                                            "from marble-qt-data (LGPL)."));
        xml.writeTextElement(QStringLiteral("basis"), QString());
        // What is installed, as the content file records it: the database level and the
        // atlas's theme, which the server's update list is compared with.
        xml.writeStartElement(QStringLiteral("extras"));
        // Both attributes carry the same number, so raising the content version moves them
        // together.
        xml.writeAttribute(QStringLiteral("update"), QString::number(SampleAtlas::contentVersion()));
        xml.writeAttribute(QStringLiteral("version"), QString::number(SampleAtlas::contentVersion()));
        xml.writeStartElement(QStringLiteral("theme"));
        xml.writeTextElement(QStringLiteral("version"), QStringLiteral("1.0"));
        xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Gestaltung des Weltatlas"));
        xml.writeEndElement();
        xml.writeEndElement();
        // Lives outside the loop so that it stays false after the first map.
        bool first = true;
        for (const auto &map : SampleAtlas::maps()) {
            const EntryText e = entryText(*map, data);
            // The first map carries a web page and a Coach page, so that the toolbar's link
            // buttons have something to open on the sample data.
            const bool withLinks = first;
            first = false;
            xml.writeStartElement(QStringLiteral("karte"));
            xml.writeTextElement(QStringLiteral("V1DIGI_ID"), map->id());
            xml.writeTextElement(QStringLiteral("titel"), e.titel);
            xml.writeTextElement(QStringLiteral("untertitel"), e.untertitel);
            if (!e.variante.isEmpty())
                xml.writeTextElement(QStringLiteral("untertitel_variante"), e.variante);
            xml.writeTextElement(QStringLiteral("hauptthema"), e.hauptthema);
            xml.writeTextElement(QStringLiteral("unterthema"), e.unterthema);
            xml.writeTextElement(QStringLiteral("seite"), e.seite);
            xml.writeTextElement(QStringLiteral("abbildung"), e.abbildung);
            xml.writeTextElement(QStringLiteral("massstab"), QString::number(scaleDenominator(*map)));
            xml.writeTextElement(QStringLiteral("projektion"), e.projektion);
            // For a map with variants the variant's label stands in place of the year, for example
            // "Erde bei Nacht".
            xml.writeTextElement(QStringLiteral("kartenjahr"), e.variante.isEmpty() ? QStringLiteral("2024") : e.variante);
            // Repeated once per type; the keywords below are written in the same way, one element
            // each.
            for (const QString &type : qAsConst(e.kartentypen))
                xml.writeTextElement(QStringLiteral("V1DIGI_Kartentyp"), type);
            xml.writeTextElement(QStringLiteral("online_gesperrt"), QStringLiteral("0"));
            // This flag and the next one are left out rather than written as 0 when they do not
            // apply.
            if (SampleLessons::hasLessons(map->id()))
                xml.writeTextElement(QStringLiteral("V1DIGI_AUFGABEN"), QStringLiteral("1"));
            if (SampleReliefs::hasRelief(map->id()))
                xml.writeTextElement(QStringLiteral("erhaelt_3d_blockbild"), QStringLiteral("1"));
            xml.writeTextElement(QStringLiteral("ist_im_velmora_ravave_online"), QStringLiteral("1"));
            if (withLinks) {
                xml.writeTextElement(QStringLiteral("link"), QStringLiteral("https://www.example.org/velmora/karte/") + map->id());
                xml.writeTextElement(QStringLiteral("link_coach"),
                                     QStringLiteral("https://coach.example.org/karte?Artikelnr_Seite_Kartennr=") + map->id());
            }
            xml.writeStartElement(QStringLiteral("ThemaTKS"));
            // The codes have three places: group 3 is "3.0.0", and its subtopic 1, written below,
            // is "3.1.0".
            xml.writeAttribute(QStringLiteral("code"), QStringLiteral("%1.0.0").arg(e.tks));
            xml.writeCharacters(e.tksTitel);
            xml.writeEndElement();
            if (e.tksSub > 0) {
                xml.writeStartElement(QStringLiteral("UnterthemaTKS"));
                xml.writeAttribute(QStringLiteral("code"), QStringLiteral("%1.%2.0").arg(e.tks).arg(e.tksSub));
                xml.writeCharacters(e.tksSubTitel);
                xml.writeEndElement();
            }
            // Written into the entry of each map of a group, with the size of the whole group: 2
            // for the day and night pair.
            if (e.groupSize > 0) {
                xml.writeStartElement(QStringLiteral("ueberblendgruppe"));
                xml.writeTextElement(QStringLiteral("anzahl"), QString::number(e.groupSize));
                xml.writeTextElement(QStringLiteral("typ"), QStringLiteral("ueberblendbar"));
                xml.writeTextElement(QStringLiteral("position"), QStringLiteral("0"));
                xml.writeEndElement();
            }
            for (const QString &keyword : e.keywords)
                xml.writeTextElement(QStringLiteral("stichwort"), keyword);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }, error);
}

bool writeProductSkin(const SampleLayout &layout, QString *error)
{
    const QString path = layout.productThemeFile(SampleAtlas::atlasId(), kSkinFile);
    // The folder is made here because the skin is written by PlatformTheme and not through
    // writeXml().
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    return PlatformTheme::writeSkin(path, error);
}

bool packThumbnails(const SampleLayout &layout, bool keepFolder, QString *error)
{
    // The archive has to lie beside the thumbnail folder, or packFolder() refuses. With keepFolder
    // false just the archive is left.
    return packFolder(layout.productThemeFile(SampleAtlas::atlasId(), kThumbnailArchive),
                      QFileInfo(layout.thumbnailFolder()), keepFolder, error);
}

bool packPageThumbnails(const SampleLayout &layout, bool keepFolder, QString *error)
{
    return packFolder(layout.productThemeFile(SampleAtlas::atlasId(), kPageThumbnailArchive),
                      QFileInfo(layout.pageThumbnailFolder()), keepFolder, error);
}

bool packDoublePage(const SampleLayout &layout, const QString &pageId, bool keepFolder, QString *error)
{
    // Page kind 30 is the page's archive beside its folder.
    const QFileInfo picture(layout.pageFile(pageId, 28));
    // The page's folder is derived from the path of its picture. With keepFolder false it is
    // removed after packing, so the page must have been written before and is then found in the
    // archive alone.
    return packFolder(layout.pageFile(pageId, 30), QFileInfo(picture.absolutePath()), keepFolder, error);
}

} // namespace SampleProductFiles
