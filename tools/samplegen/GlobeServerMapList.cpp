/*
 * Writes the server's answers about the listed maps from one constant table: an XML list of the
 * whole edition, an XML answer per page and map number, and a tab-separated file list. write()
 * gathers all three in memory in one pass over kMaps and then saves them one after another. The
 * names and layer numbers come from the digits of the map id through numbers(), hasVariants() and
 * kmzBase(), which keeps the three outputs in step. kmzName() gives other callers the same names.
 */
#include "GlobeServerMapList.h"

#include "SampleAtlas.h"
#include "SampleMap.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace {

struct SListedMap
{
    const char *id;
    const char *subtitle;  // with character references where the server writes them so
    const char *theme;
    const char *region;    // west, north, east, south in degrees
};

// A new row can rename a map already listed: a second variant of page 20, map 1 would turn
// "570310_020_1" into "570310_020_1a".
const SListedMap kMaps[] = {
    {"570310_012_01_01", "Satellitenbild mit Schummerung und Grenzen", "Physische Karten", "-180\t90\t180\t-90"},
    {"570310_012_01_02", "Lichter der Nacht", "Physische Karten", "-180\t90\t180\t-90"},
    {"570310_020_01_01", "St&#228;dte und L&#228;ndergrenzen", "Politische Karten", "1.4\t56\t19.6\t45.5"},
};

// Page, map and variant of a map id "570310_PPP_MM_VV".
void numbers(const QString &id, int *page, int *map, int *variant)
{
    // value() gives an empty string for a missing part and toInt() then gives 0, so a malformed id
    // yields zeros. "012" is read as decimal 12.
    const QStringList parts = id.split(QLatin1Char('_'));
    *page = parts.value(1).toInt();
    *map = parts.value(2).toInt();
    *variant = parts.value(3).toInt();
}

// Maps of one page and map number with more than one variant are told apart by a letter.
bool hasVariants(const QString &id)
{
    int page = 0, map = 0, variant = 0;
    numbers(id, &page, &map, &variant);
    int count = 0;
    for (const SListedMap &listed : kMaps) {
        int p = 0, m = 0, v = 0;
        numbers(QString::fromLatin1(listed.id), &p, &m, &v);
        // Adds 1 for each row with the same page and map. A listed id matches itself, so it takes
        // a second row to exceed 1.
        count += p == page && m == map;
    }
    return count > 1;
}

QString title(const QString &id)
{
    for (const auto &map : SampleAtlas::maps())
        if (map->id() == id)
            return map->title();
    return id;
}

QString kmzBase(const QString &id)
{
    int page = 0, map = 0, variant = 0;
    numbers(id, &page, &map, &variant);
    // The page is padded to three digits, the map number is not: "570310_020_01_01" gives
    // "570310_020_1", while "570310_012_01_02" gives "570310_012_1" plus 'a' + 2 - 1, which is
    // 'b'.
    QString base = QStringLiteral("%1_%2_%3").arg(id.section(QLatin1Char('_'), 0, 0)).arg(page, 3, 10, QLatin1Char('0')).arg(map);
    if (hasVariants(id))
        base += QChar('a' + variant - 1);
    return base;
}

QByteArray karte(const SListedMap &listed)
{
    const QString id = QString::fromLatin1(listed.id);
    int page = 0, map = 0, variant = 0;
    numbers(id, &page, &map, &variant);
    QByteArray xml = "  <karte>\n";
    xml += "    <titel>" + title(id).toUtf8() + "</titel>\n";
    // The subtitle goes in as it stands, since its character references are already XML; escaping
    // it would spoil them.
    xml += "    <untertitel>" + QByteArray(listed.subtitle) + "</untertitel>\n";
    xml += "    <hauptthema>" + QByteArray(listed.theme) + "</hauptthema>\n";
    xml += "    <link>https://www.velmora.example/atlas/570310/seite-" + QByteArray::number(page) + "</link>\n";
    xml += "    <seite>" + QByteArray::number(page) + "</seite>\n";
    xml += "    <abbildung>" + QByteArray::number(map) + "</abbildung>\n";
    xml += "    <regionalteil>2</regionalteil>\n";
    // Variants count from 1, which leaves 0 for a map that has none.
    xml += "    <layer>" + QByteArray::number(hasVariants(id) ? variant : 0) + "</layer>\n";
    xml += "    <kmz-datei>" + GlobeServerMapList::kmzName(id).toLatin1() + "</kmz-datei>\n";
    xml += "  </karte>\n";
    return xml;
}

QByteArray document(const QByteArray &karten)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n" + karten + "</hrz>\n";
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QStringList GlobeServerMapList::mapIds()
{
    QStringList ids;
    for (const SListedMap &listed : kMaps)
        ids << QString::fromLatin1(listed.id);
    return ids;
}

QString GlobeServerMapList::kmzName(const QString &mapId)
{
    return mapIds().contains(mapId) ? kmzBase(mapId) + QStringLiteral(".kmz") : QString();
}

bool GlobeServerMapList::write(const QString &serverFolder, QString *error)
{
    const QDir folder(serverFolder);
    QByteArray all;
    QMap<QString, QByteArray> singles;
    QByteArray fileList = "VERSION\t1\n";
    for (const SListedMap &listed : kMaps) {
        const QString id = QString::fromLatin1(listed.id);
        int page = 0, map = 0, variant = 0;
        numbers(id, &page, &map, &variant);
        all += karte(listed);
        // Variants share a key, so their entries are appended to one document: the answer for page
        // 12, map 1 holds two maps, the one for page 20 holds one.
        singles[QStringLiteral("%1_%2_%3").arg(isbn()).arg(page, 3, 10, QLatin1Char('0')).arg(map)] += karte(listed);
        const QByteArray base = kmzBase(id).toLatin1();
        fileList += "NAME\t" + title(id).toUtf8() + '\n';
        fileList += "SEITE\t" + QByteArray::number(page) + '-' + QByteArray::number(map) + '-'
            + QByteArray::number(hasVariants(id) ? variant : 0) + '\n';
        fileList += "FILE\t" + base + '\n';
        fileList += "LEGENDE\t" + base + "_legende.png\n";
        fileList += "LEGASPECT\t4\t3\n";
        fileList += "PARAMS\t1\t0\t0\n";
        fileList += "STATUS\tSHOWTOWNS\n";
        fileList += "REGION\t" + QByteArray(listed.region) + '\n';
    }
    // Saving stops at the first file that fails; files saved before it stay.
    if (!save(folder.filePath(QStringLiteral("mapxml/%1.xml").arg(isbn())), document(all), error))
        return false;
    for (auto single = singles.cbegin(); single != singles.cend(); ++single)
        if (!save(folder.filePath(QStringLiteral("mapxml/%1.xml").arg(single.key())), document(single.value()), error))
            return false;
    return save(folder.filePath(QStringLiteral("filelist/570310.txt")), fileList, error);
}
