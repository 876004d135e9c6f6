/*
 * Reads a catalogue and fills the map manager's tables from it. work takes the body out of a
 * network reply and passes it to parse, which makes one entry per catalogue element and then
 * derives the rest in a fixed order: extra themes, used subject groups, variant groups, double
 * pages, directory sub-themes and finally sorted theme lists. The steps hand data to each other
 * only through the manager's tables, so a later step relies on what an earlier one stored there.
 * Between steps the running flag is checked, and a stop leaves the tables as far as they were
 * filled.
 */
#include "KartenParser.h"

#include "BasisApplication.h"
#include "CatalogueFileReader.h"
#include "MapInfoExt.h"
#include "PageIndexNumbers.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "SeitenInfo.h"
#include "VariantenInfo.h"

#include <QDir>
#include <QDomElement>
#include <QHash>
#include <QNetworkReply>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kNotACatalogue = 2;
constexpr int kRead = 4;
// The extra contents themes of the categories count down from this number.
constexpr int kLastExtraTheme = 99;

const QString kNoSubTheme = QStringLiteral("Kein Unterthema vorhanden");

QString plain(const QString &text)
{
    return VLMapManager::getPlainText(text);
}

// Puts `title` at position n - 1 of the list, padding with empty texts.
void placeSubTheme(QStringList &list, int n, const QString &title)
{
    // n must be at least 1, since n - 1 is used as index. For n = 3 a list of one text grows to
    // three and the title goes to index 2; a text already at that place is overwritten.
    while (list.size() < n)
        list << QString();
    list[n - 1] = title;
}

} // namespace

KartenParser::KartenParser(VLMapManager *manager, QObject *parent)
    : Parser2(parent)
    , m_manager(manager)
{
}

VLMapManager *KartenParser::manager() const
{
    return m_manager;
}

void KartenParser::work(QNetworkReply *reply)
{
    if (!reply)
        return;
    setNetworkError(reply->error(), errorText());
    if (reply->error() != QNetworkReply::NoError) {
        setNetworkError(reply->error(), reply->errorString());
        setResultCode(3);
        return;
    }
    QByteArray body = reply->readAll();
    QByteArray hash = reply->rawHeader("Content-Hash");
    parse(&body, &hash, false, false);
}

// Takes one number out of a dot-separated code, part counting from 0: "12.3.1" gives 12 for part 0
// and 3 for part 1. Codes of fewer than three parts and a part outside the code give -1, while a
// part that is no number gives 0.
int KartenParser::tksId(const QString &code, int part)
{
    const QStringList parts = code.split(QLatin1Char('.'));
    if (parts.size() < 3 || part < 0 || part >= parts.size())
        return -1;
    return parts.at(part).toInt();
}

// Gives the page field as it stands in ids, padded to three characters: 5 becomes "005", 42 "042"
// and -1 "-01", while 120 and -12 keep their text. From 0 upwards the zeros are put before the
// text handed in, so page and text must belong together.
QString KartenParser::pagePart(int page, const QString &seite)
{
    if (page < -9)
        return seite;
    if (page < 0)
        return QStringLiteral("-0") + QString::number(std::abs(page));
    if (page < 10)
        return QStringLiteral("00") + seite;
    if (page < 100)
        return QStringLiteral("0") + seite;
    return seite;
}

void KartenParser::parse(QByteArray *data, QByteArray *, bool, bool)
{
    if (!data) {
        setResultCode(kNotACatalogue);
        return;
    }
    setRunning(true);
    CatalogueFileReader file;
    if (!file.read(*data)) {
        setResultCode(kNotACatalogue);
        return;
    }
    if (BasisApplication *application = BasisApplication::instance())
        application->impressum = file.impressum();
    // Stored before the later steps, because setMapRectInfo2 asks the manager for this reference.
    m_manager->setBasisReference(file.basis());
    imprintRead();

    VLMapManager::Tables &tables = m_manager->tables();
    for (const CatalogueEntryElements &element : file.entries()) {
        // A stop returns without a result code; the entries read so far stay in the tables.
        if (!isRunning())
            return;
        MapInfoExt *entry = parseKarteBild(element);
        // A later entry of the same id takes the place of the earlier one, which goes.
        if (MapInfoExt *replaced = tables.mapInfos.take(entry->digiId))
            delete replaced;
        tables.mapInfos.insert(entry->digiId, entry);
    }

    if (!isRunning())
        return;
    extendThemen();
    if (!isRunning())
        return;
    // Comes after extendThemen so that the extra themes, which have rows in the sub-theme table by
    // then, are marked as well.
    markSubjectGroups();
    if (!isRunning())
        return;
    m_manager->setMapInfoFromPelto(&tables.mapInfos);
    if (!isRunning())
        return;
    for (MapInfoExt *entry : qAsConst(tables.mapInfos))
        checkVariantenMap(entry);
    if (!isRunning())
        return;
    // Has to run before setVzUnterthemen, which walks the page records stored here.
    setMapRectInfo2();
    if (!isRunning())
        return;
    setVzUnterthemen();
    if (!isRunning())
        return;
    setTksMapLists();
    setResultCode(kRead);
}

MapInfoExt *KartenParser::parseKarteBild(const QDomElement &element)
{
    return parseKarteBild(CatalogueFileReader::fromElement(element));
}

// The caller takes over the returned entry. Reading it also writes to the shared tables: the
// directory theme, the keywords and the theme map lists are filed here, the last two under the
// entry's id.
MapInfoExt *KartenParser::parseKarteBild(const CatalogueEntryElements &element)
{
    using E = CatalogueEntryElements;
    const auto direct = [&element](E::Field field) -> const QString & { return element.fields[field]; };
    VLMapManager::Tables &tables = m_manager->tables();
    auto *entry = new MapInfoExt;
    entry->titel = plain(direct(E::Titel));
    entry->unterTitel = plain(direct(E::Untertitel));
    entry->unterTitelVariante = plain(direct(E::UntertitelVariante));
    entry->hauptThema = plain(direct(E::Hauptthema));
    entry->seite = direct(E::Seite);
    if (!entry->seite.isEmpty())
        entry->seitenNummer = entry->seite.toInt();
    entry->abbildung = direct(E::Abbildung);
    entry->digiId = direct(E::DigiId);

    // An entry without an id gets one from atlas, page and figure: atlas "A", page "12" and figure
    // "3" give "A_012_3_01".
    if (entry->digiId.isEmpty())
        entry->digiId = m_manager->atlasId() + QLatin1Char('_') + pagePart(entry->seitenNummer, entry->seite)
            + QLatin1Char('_') + entry->abbildung + QStringLiteral("_01");
    // Changed only after the id is built, since pagePart returns the text of pages below -9 as it
    // stands: "-12" belongs in the id, "U12" in this field.
    if (entry->seitenNummer < 0)
        entry->seite = QStringLiteral("U%1").arg(std::abs(entry->seitenNummer));

    // The first theme text seen for a directory key stays; later entries with the same key do not
    // replace it.
    entry->verzeichnisId = m_manager->vzKeyFrom(entry->hauptThema);
    if (!tables.vzThemen.contains(entry->verzeichnisId))
        tables.vzThemen.insert(entry->verzeichnisId, entry->hauptThema);

    entry->unterThema = plain(direct(E::Unterthema));
    for (const QString &type : element.kartentypen)
        entry->kartentypen << plain(type);
    entry->massstab = direct(E::Massstab).toInt();
    entry->kartenJahr = direct(E::Kartenjahr);

    QStringList keywords;
    for (const QString &keyword : element.stichworte)
        keywords << plain(keyword);
    if (!keywords.isEmpty())
        tables.stichworte.insert(entry->digiId, keywords);

    // Flag texts are compared exactly: " 1" is not "1".
    entry->setFlag(MapHas3D, direct(E::Blockbild3d) == QLatin1String("1"));
    // This flag and MapInHRZ are on unless the text switches them off, so an empty text sets both.
    // The 3D and exercise flags need an explicit "1".
    entry->setFlag(MapWebLink, direct(E::OnlineGesperrt) != QLatin1String("1"));
    entry->setFlag(MapInHRZ, direct(E::ImOnlineAtlas) != QLatin1String("0"));
    entry->setFlag(MapAufgaben, direct(E::Aufgaben) == QLatin1String("1"));

    entry->basisKarte = plain(direct(E::Basiskarte));
    entry->linkCoach = direct(E::LinkCoach);
    entry->setFlag(MapLinkCoach, !entry->linkCoach.isEmpty());
    entry->link = direct(E::Link);
    entry->projektion = plain(direct(E::Projektion));
    entry->projektion.replace(QStringLiteral("[Zeilenumbruch]"), QStringLiteral("\n"));
    entry->setFlag(MapKatalog, true);

    for (const E::BlendGroup &group : element.groups) {
        entry->setFlag(MapVarianten, true);
        if (!entry->ownsVarianten())
            continue;
        if (!entry->varianten)
            entry->varianten = new VariantenInfo;
        // All groups of an entry share one VariantenInfo: the types add up, while count and
        // position are those of the last group. An unknown type is recorded as 0.
        entry->varianten->anzahl = group.anzahl.toInt();
        entry->varianten->typen << m_manager->variantenTypen().value(group.typ, 0);
        entry->varianten->position = group.position.toInt();
    }

    // Needs the final digiId, because the map is filed under it.
    readTksThemes(element, entry);
    entry->titel = VLMapManager::getKartentitel(entry->titel, entry->unterTitel, entry->unterTitelVariante);
    if (const ProduktFileStructure *files = m_manager->produkt())
        entry->starterKarte = files->mapFilePath(entry->digiId, MapFileStructure::StarterScene);
    return entry;
}

// Files the map under its pairs of theme and sub-theme. The local subThemes holds this map's own
// titles by theme, the shared table those of all maps read so far; in both, sub-theme n stands at
// index n - 1, so the index yields the number for the key.
void KartenParser::readTksThemes(const CatalogueEntryElements &element, MapInfoExt *entry)
{
    VLMapManager::Tables &tables = m_manager->tables();
    QList<int> themes;
    QMap<int, QStringList> subThemes;
    for (const CatalogueEntryElements::Coded &theme : element.themes) {
        const int t = tksId(theme.code, 0);
        if (!themes.contains(t))
            themes << t;
        // The placeholder holds index 0 until a sub-theme 1 overwrites it. With sub-theme 3 alone
        // the list becomes placeholder, empty text, title, and the last loop files the map under
        // number 3 only.
        if (subThemes.value(t).isEmpty())
            subThemes.insert(t, {kNoSubTheme});
        if (!tables.tksThemen.contains(t)) {
            tables.tksThemen.insert(t, plain(theme.text));
            tables.tksUnterthemen.insert(t, QStringList());
        }
    }
    for (const CatalogueEntryElements::Coded &subTheme : element.subThemes) {
        const QString &code = subTheme.code;
        const int t = tksId(code, 0);
        const int n = tksId(code, 1);
        // Sub-themes count from 1: a number below has no place in the lists.
        if (n < 1)
            continue;
        const QString title = plain(subTheme.text);
        QStringList own = subThemes.value(t);
        // A title already in the list keeps its first place, even when it comes again with another
        // number.
        if (!own.contains(title)) {
            placeSubTheme(own, n, title);
            subThemes.insert(t, own);
        }
        QStringList shared = tables.tksUnterthemen.value(t);
        if (!shared.contains(title)) {
            placeSubTheme(shared, n, title);
            tables.tksUnterthemen.insert(t, shared);
        }
    }
    for (int t : qAsConst(themes)) {
        const QStringList list = subThemes.value(t);
        // A single text is either the placeholder or sub-theme 1; both are filed under number 1,
        // so a map without sub-themes can still be found by its theme.
        if (list.size() == 1) {
            tables.tksMapIds[VLMapManager::entryKey(t, 1)] << entry->digiId;
            continue;
        }
        for (int i = 0; i < list.size(); ++i) {
            if (!list.at(i).isEmpty() && !list.at(i).contains(kNoSubTheme))
                tables.tksMapIds[VLMapManager::entryKey(t, i + 1)] << entry->digiId;
        }
    }
}

// Adds the manager's categories as further themes, so that they sit in the same tables as those
// read from the entries.
void KartenParser::extendThemen()
{
    VLMapManager::Tables &tables = m_manager->tables();
    const QMap<Map_Enum, QString> &categories = m_manager->kategorieNamen();
    // The numbers end at 99: five categories get 95 to 99. The number moves on for a category
    // without maps too, so the others keep theirs whichever are empty.
    int number = kLastExtraTheme + 1 - int(categories.size());
    for (auto it = categories.cbegin(); it != categories.cend(); ++it, ++number) {
        const QStringList ids = m_manager->getMapIdList(it.key());
        if (ids.isEmpty())
            continue;
        tables.tksThemen.insert(number, it.value());
        tables.tksUnterthemen.insert(number, QStringList());
        // Filed as sub-theme 1, as readTksThemes does for maps without sub-themes.
        tables.tksMapIds.insert(VLMapManager::entryKey(number, 1), ids);
    }
}

void KartenParser::markSubjectGroups()
{
    const VLMapManager::Tables &tables = m_manager->tables();
    for (auto it = tables.tksUnterthemen.cbegin(); it != tables.tksUnterthemen.cend(); ++it)
        m_manager->sgMarkUsed(it.key());
}

void KartenParser::checkVariantenMap(MapInfoExt *entry)
{
    // Entries that do not own their group are left out; they merely get a pointer to the owner's
    // group below.
    if (!entry || !entry->flag(MapVarianten) || !entry->ownsVarianten() || !entry->varianten)
        return;
    VariantenInfo *group = entry->varianten;
    const QString base = entry->digiId.left(14);
    const ProduktFileStructure *files = m_manager->produkt();
    for (int k = 1; k <= group->anzahl; ++k) {
        // The number is appended with at least two digits, so 1 gives "01", 12 gives "12" and 100
        // gives "100". This relies on everything before the variant number being exactly 14
        // characters long.
        const QString id = base + (k < 100 ? QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')) : QString::number(k));
        MapInfoExt *variant = k == 1 ? entry : m_manager->mapInfoExt(id);
        if (!variant)
            continue;
        // The lists run in parallel: each variant found adds one element to every list, an empty
        // path when there is no product. Numbers without an entry leave no gap, so the variant's
        // number is kept in dates.
        group->mapIds << id;
        group->files << (files ? files->mapFilePath(id, MapFileStructure::PictureContainer) : QString());
        group->layerFiles << (files ? files->mapFilePath(id, MapFileStructure::LayerDescription) : QString());
        group->legendeFiles << (files ? files->mapFilePath(id, MapFileStructure::LegendContainer) : QString());
        group->labels << variant->kartenJahr;
        group->dates << k;
        // The variants share this one object rather than getting copies.
        variant->varianten = group;
    }
}

void KartenParser::setMapRectInfo2()
{
    if (m_manager->allMapId().isEmpty())
        return;
    QMap<QString, QStringList> basePages;
    if (m_manager->hasBasisReference())
        basePages = mapIdListFromSeitenId(m_manager->basisReference());
    QMap<QString, QStringList> pages = mapIdListFromSeitenId(m_manager->atlasId());
    // The base atlas's pages already carry the running atlas's id in their keys, so the same
    // double page meets here under one key and its maps join the running atlas's own.
    for (auto it = basePages.cbegin(); it != basePages.cend(); ++it)
        pages[it.key()] << it.value();
    setSeitenMap(&pages);
}

// Gives the double pages that have a thumbnail. They are recognised by file name alone; without a
// product the set is empty.
QSet<QString> KartenParser::thumbnailPageIds() const
{
    QSet<QString> ids;
    const ProduktFileStructure *files = m_manager->produkt();
    if (!files)
        return ids;
    const QDir folder(files->path(QStringLiteral("ThumbnailsSeiten")));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (!name.endsWith(QLatin1String(".ialpha"), Qt::CaseInsensitive))
            continue;
        const QStringList parts = name.split(QLatin1Char('_'));
        if (parts.size() < 4)
            continue;
        // "x_A_012_013.ialpha" gives "A_012_013": the first part is dropped and the last one cut
        // at the dot. The atlas id must not contain "_" itself, or the parts shift.
        ids.insert(parts.at(1) + QLatin1Char('_') + parts.at(2) + QLatin1Char('_')
                   + parts.at(3).section(QLatin1Char('.'), 0, 0));
    }
    return ids;
}

// Lists the maps on each double page of one atlas, keyed by page id. Candidates are formed from
// the page range of the atlas's maps, and only those with a thumbnail are kept.
QMap<QString, QStringList> KartenParser::mapIdListFromSeitenId(const QString &atlasId)
{
    QMap<QString, QStringList> pages;
    const QSet<QString> thumbnails = thumbnailPageIds();
    QStringList ids = m_manager->tables().mapInfos.keys();
    if (!ids.isEmpty() && ids.last() == QLatin1String("default"))
        ids.removeLast();
    const QString prefix = atlasId + QLatin1Char('_');
    QStringList retained;
    // The atlas's maps by their page field ("012", "-01"), in id order: one pass over the
    // ids instead of testing every id against every page side.
    QHash<QString, QStringList> mapsOfSide;
    for (const QString &id : qAsConst(ids)) {
        if (!id.startsWith(prefix))
            continue;
        retained << id;
        mapsOfSide[id.mid(prefix.size()).section(QLatin1Char('_'), 0, 0)] << id;
    }
    if (retained.isEmpty())
        return pages;

    const int first = retained.first().section(QLatin1Char('_'), 1, 1).toInt();
    const int last = retained.last().section(QLatin1Char('_'), 1, 1).toInt();
    // Last pages 12 and 13 both give 14, so when counting from an even page the last pair tried is
    // 12 and 13.
    const int end = (last + 2) % 2 != 0 && last + 2 > 0 ? last + 1 : last + 2;
    QStringList pageIds;
    for (int p = first; p < end; p += 2) {
        // Built in the same form as the ids from thumbnailPageIds, with page p on the left and p +
        // 1 on the right: 12 gives "A_012_013".
        const QString candidate = prefix + pagePart(p, QString::number(p)) + QLatin1Char('_')
            + pagePart(p + 1, QString::number(p + 1));
        if (thumbnails.contains(candidate))
            pageIds << candidate;
    }

    const QString running = m_manager->atlasId();
    for (const QString &pageId : qAsConst(pageIds)) {
        const QStringList parts = pageId.split(QLatin1Char('_'));
        if (parts.size() < 3)
            continue;
        QStringList maps;
        for (const QString &side : {parts.at(1), parts.at(2)})
            maps << mapsOfSide.value(side);
        maps.removeAll(QString());
        // Pages of another atlas are filed under the running one's id, "B_012_013" as "A_012_013",
        // so that setMapRectInfo2 can merge the two.
        QString key = pageId;
        if (atlasId != running)
            key.replace(atlasId, running);
        maps << pages.value(key);
        pages.insert(key, maps);
    }
    return pages;
}

void KartenParser::setSeitenMap(QMap<QString, QStringList> *pages)
{
    if (!pages)
        return;
    VLMapManager::Tables &tables = m_manager->tables();
    // Prepared once for all pages; vzIdFromSeitenId builds a new one for each call.
    const PageIndexNumbers indexNumbers(tables.mapInfos);
    for (auto it = pages->cbegin(); it != pages->cend(); ++it) {
        if (!isRunning())
            return;
        // Held by a unique_ptr until it is in the table, so a stop in the inner loop frees the
        // unfinished record.
        auto page = std::make_unique<SeitenInfo>();
        page->id = it.key();
        page->vzId = -1;
        page->mapIds = VLMapManager::sortAbbildung(it.value());
        for (const QString &id : qAsConst(page->mapIds)) {
            page->kartenTitel << m_manager->titelFrom(id);
            if (MapInfoExt *entry = m_manager->mapInfoExt(id))
                entry->seitenId = page->id;
        }
        for (const QString &id : qAsConst(page->mapIds)) {
            if (!isRunning())
                return;
            const QString sub = m_manager->unterThemaFrom(id);
            // The test is on the joined title, so a sub-theme that is part of the text already
            // there is left out as well.
            if (sub.isEmpty() || page->titel.contains(sub))
                continue;
            if (!page->titel.isEmpty())
                page->titel += QStringLiteral(" | ");
            page->titel += sub;
        }
        page->vzId = indexNumbers.of(page->id);
        tables.vzDoppelseiten[page->vzId] << page->id;
        const QString id = page->id;
        // Inserting would only overwrite the pointer, so an earlier record of this page has to be
        // deleted first.
        delete tables.seitenInfos.take(id);
        tables.seitenInfos.insert(id, page.release());
    }
}

int KartenParser::vzIdFromSeitenId(const QString &pageId) const
{
    return PageIndexNumbers(m_manager->tables().mapInfos).of(pageId);
}

void KartenParser::setVzUnterthemen()
{
    VLMapManager::Tables &tables = m_manager->tables();
    QMap<int, QStringList> byTheme;
    // Collects the maps of all pages by directory number; pages with a negative number belong to
    // no directory theme and are passed over.
    for (const SeitenInfo *page : qAsConst(tables.seitenInfos)) {
        if (page->vzId >= 0)
            byTheme[page->vzId] << page->mapIds;
    }
    for (auto it = byTheme.cbegin(); it != byTheme.cend(); ++it) {
        const int vz = it.key();
        int counter = 0;
        QString key;
        QString previous;
        for (int i = 0; i < it.value().size(); ++i) {
            const QString &id = it.value().at(i);
            const QString sub = m_manager->unterThemaFrom(id);
            // A new sub-theme starts whenever the text changes, not just when it is new: the texts
            // A, A, B, A give the numbers 0, 1, 2 and the list A, B, A. Number and list position
            // advance together, counting from 0, unlike the theme keys, which count from 1.
            if (i == 0 || sub != previous) {
                key = VLMapManager::entryKey(vz, counter++);
                tables.vzUnterthemen[vz] << sub;
            }
            previous = sub;
            tables.vzMapIds[key] << id;
        }
    }
}

// Puts each theme's map list into page order, and by sortAbbildung within a page. It runs last
// because the maps' page ids are set in setSeitenMap.
void KartenParser::setTksMapLists()
{
    VLMapManager::Tables &tables = m_manager->tables();
    for (auto it = tables.tksMapIds.begin(); it != tables.tksMapIds.end(); ++it) {
        if (!isRunning())
            return;
        // The map keeps its keys sorted, so walking the groups afterwards yields them in order of
        // page id.
        QMap<QString, QStringList> byPage;
        for (const QString &id : qAsConst(it.value()))
            byPage[m_manager->getSeitenIdFrom(id)] << id;
        QStringList ordered;
        for (const QStringList &group : qAsConst(byPage))
            ordered << VLMapManager::sortAbbildung(group);
        // Only the value is exchanged and no key is added or removed, so the running iterator
        // stays valid.
        it.value() = ordered;
    }
}
