/*
 * Turns the tables of a loaded map manager into lines of TAB-separated fields whose first field
 * names the table. write() prints two head lines, then themes, pages, map entries and variant
 * groups in a fixed order, while writeFrames() stands apart and prints frames handed in by the
 * caller. Free text passes through text() and file paths through path(), which keep a value on its
 * line and independent of where the data folder lies. The methods share only the manager, the
 * normalised data folder and the optional subject groups, which must be set before write() for
 * their lines to appear.
 */
#include "CatalogueDump.h"

#include "BasisApplication.h"
#include "MapInfoExt.h"
#include "MapRect.h"
#include "SeitenInfo.h"
#include "VLMapManager.h"
#include "VLSgInfo.h"
#include "VariantenInfo.h"

#include <QDir>
#include <QTextStream>

namespace {

const QChar kTab = QLatin1Char('\t');

// QString::arg accepts strings as well as integers, so writeLists() can serve tables with either
// kind of key.
template<typename Key>
QString key(const Key &k)
{
    return QStringLiteral("%1").arg(k);
}

// One line per element of each list, with its position, so that a changed element shows
// as one changed line.
template<typename Key>
void writeLists(QTextStream &out, const QString &table, const QMap<Key, QStringList> &lists,
                const std::function<QString(const QString &)> &text)
{
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        // An empty list still gets a line, with "-" in place of the position, so that it can be
        // told from a missing key.
        if (it.value().isEmpty())
            out << table << kTab << key(it.key()) << kTab << "-" << Qt::endl;
        // A list of A and B under key 3 gives two lines, ending in 3, 0, A and 3, 1, B.
        for (int i = 0; i < it.value().size(); ++i)
            out << table << kTab << key(it.key()) << kTab << i << kTab << text(it.value().at(i)) << Qt::endl;
    }
}

// Puts the numeric value before the names, so that a set bit without a name in the table still
// shows up in a comparison.
QString flagNames(MapFlags flags)
{
    // The order of this table is the order of the names in the output; rearranging it changes the
    // dump of maps with several flags.
    static const struct
    {
        Map_Enum flag;
        const char *name;
    } names[] = {{MapHas3D, "3d"},           {MapWebLink, "weblink"},     {MapInHRZ, "globus"},
                 {MapVarianten, "varianten"}, {MapStarterEbenen, "starterebenen"}, {MapLinkCoach, "coach"},
                 {MapAufgaben, "aufgaben"},  {MapKatalog, "katalog"}};
    QStringList set;
    for (const auto &n : names) {
        if (flags & n.flag)
            set << QLatin1String(n.name);
    }
    return QString::number(int(flags)) + QLatin1Char(' ') + set.join(QLatin1Char(','));
}

} // namespace

// Makes the folder absolute and clean because path() compares it as a plain prefix: with /work as
// current folder, "sample/" is stored as /work/sample. The manager is kept by reference and must
// outlive this object.
CatalogueDump::CatalogueDump(const VLMapManager &manager, const QString &dataFolder)
    : m_manager(manager)
    , m_dataFolder(QDir::cleanPath(QDir(dataFolder).absolutePath()))
{
}

QString CatalogueDump::text(const QString &value) const
{
    QString escaped = value;
    // Backslashes go first, or those added for line breaks and tabs would be doubled. A real line
    // break becomes \n, while a backslash followed by n in the value becomes \\n, so the two stay
    // distinct.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return escaped;
}

QString CatalogueDump::path(const QString &value) const
{
    if (value.isEmpty())
        return value;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(value));
    // The added slash limits the match to whole folder names: with /work/data as data folder,
    // /work/data/a.idx becomes <data>/a.idx, but /work/data2/a.idx keeps its full path.
    if (clean.startsWith(m_dataFolder + QLatin1Char('/')))
        return QStringLiteral("<data>") + clean.mid(m_dataFolder.size());
    return text(clean);
}

void CatalogueDump::write(QTextStream &out) const
{
    // Set before the first output, so that umlauts don't depend on the machine's locale.
    out.setCodec("UTF-8");
    const BasisApplication *application = BasisApplication::instance();
    // Without an application object the line is still printed, with an empty value.
    out << "impressum" << kTab << text(application ? application->impressum : QString()) << Qt::endl;
    out << "basis" << kTab << text(m_manager.basisReference()) << Qt::endl;
    writeThemes(out);
    writeEntries(out);
    writeGroups(out);
}

void CatalogueDump::writeThemes(QTextStream &out) const
{
    const VLMapManager::Tables &tables = m_manager.tables();
    const auto asText = [this](const QString &value) { return text(value); };
    for (auto it = tables.vzThemen.cbegin(); it != tables.vzThemen.cend(); ++it)
        out << "vzThemen" << kTab << it.key() << kTab << text(it.value()) << Qt::endl;
    writeLists(out, QStringLiteral("vzUnterthemen"), tables.vzUnterthemen, asText);
    writeLists(out, QStringLiteral("vzMapIds"), tables.vzMapIds, asText);
    writeLists(out, QStringLiteral("vzDoppelseiten"), tables.vzDoppelseiten, asText);
    for (auto it = tables.tksThemen.cbegin(); it != tables.tksThemen.cend(); ++it)
        out << "tksThemen" << kTab << it.key() << kTab << text(it.value()) << Qt::endl;
    writeLists(out, QStringLiteral("tksUnterthemen"), tables.tksUnterthemen, asText);
    writeLists(out, QStringLiteral("tksMapIds"), tables.tksMapIds, asText);
    // The used marks are read at this moment, so the catalogue has to be loaded, and its groups
    // marked, beforehand.
    if (m_groups) {
        const QMap<int, SgInfo *> &groups = m_groups->sgInfoMap();
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            out << "sachgruppe" << kTab << it.key() << kTab << text(it.value()->name) << kTab
                << (it.value()->used ? "benutzt" : "unbenutzt") << Qt::endl;
    }
    writeLists(out, QStringLiteral("stichworte"), tables.stichworte, asText);
    for (auto it = tables.seitenInfos.cbegin(); it != tables.seitenInfos.cend(); ++it) {
        const SeitenInfo *page = it.value();
        const QString head = QStringLiteral("seite\t") + it.key() + kTab;
        out << head << "titel" << kTab << text(page->titel) << Qt::endl;
        out << head << "vzId" << kTab << page->vzId << Qt::endl;
        // The map ids set the number of lines; value(i) gives an empty title where the title list
        // is shorter.
        for (int i = 0; i < page->mapIds.size(); ++i)
            out << head << "karte" << kTab << i << kTab << page->mapIds.at(i) << kTab
                << text(page->kartenTitel.value(i)) << Qt::endl;
    }
}

void CatalogueDump::writeEntries(QTextStream &out) const
{
    const VLMapManager::Tables &tables = m_manager.tables();
    for (auto it = tables.mapInfos.cbegin(); it != tables.mapInfos.cend(); ++it) {
        const MapInfoExt *e = it.value();
        const QString head = QStringLiteral("karte\t") + it.key() + kTab;
        // Writes the value as it comes, so callers have to escape or shorten it first.
        const auto field = [&](const char *name, const QString &value) {
            out << head << name << kTab << value << Qt::endl;
        };
        field("digiId", text(e->digiId));
        field("titel", text(e->titel));
        field("unterTitel", text(e->unterTitel));
        field("unterTitelVariante", text(e->unterTitelVariante));
        field("hauptThema", text(e->hauptThema));
        field("unterThema", text(e->unterThema));
        field("seite", text(e->seite));
        field("seitenNummer", QString::number(e->seitenNummer));
        field("abbildung", text(e->abbildung));
        field("seitenId", text(e->seitenId));
        field("verzeichnisId", QString::number(e->verzeichnisId));
        field("massstab", QString::number(e->massstab));
        field("kartenJahr", text(e->kartenJahr));
        field("projektion", text(e->projektion));
        field("kartentypen", text(e->kartentypen.join(QStringLiteral(", "))));
        field("basisKarte", text(e->basisKarte));
        field("link", text(e->link));
        field("linkCoach", text(e->linkCoach));
        field("flags", flagNames(e->flags));
        // Names just the first map id of the group, as writeGroups() prints the rest. "(leer)"
        // means a group without map ids, an empty value no group at all.
        field("varianten", e->varianten ? e->varianten->mapIds.value(0, QStringLiteral("(leer)")) : QString());
        field("starterKarte", path(e->starterKarte));
        field("idxFile", path(e->idxFile));
        field("iniFile", path(e->iniFile));
        field("layerPath", path(e->layerPath));
        field("legendePath", path(e->legendePath));
        field("lessonPath", path(e->lessonPath));
    }
}

void CatalogueDump::writeGroups(QTextStream &out) const
{
    const VLMapManager::Tables &tables = m_manager.tables();
    for (auto it = tables.mapInfos.cbegin(); it != tables.mapInfos.cend(); ++it) {
        const MapInfoExt *lead = it.value();
        // Entries can point to a group they don't own; printing it only for an owner keeps it from
        // being repeated under each of them.
        if (!lead->varianten || !lead->ownsVarianten())
            continue;
        const VariantenInfo *group = lead->varianten;
        const QString head = QStringLiteral("gruppe\t") + it.key() + kTab;
        QStringList types;
        for (qint32 type : group->typen)
            types << QString::number(type);
        // Printed as stored rather than counted from the map ids, so a difference between the two
        // is visible.
        out << head << "anzahl" << kTab << group->anzahl << Qt::endl;
        out << head << "typen" << kTab << types.join(QLatin1Char(' ')) << Qt::endl;
        out << head << "position" << kTab << group->position << Qt::endl;
        // The map ids lead and the other lists are read by the same index. With three ids and two
        // files, the third variant gets an empty file field.
        for (int i = 0; i < group->mapIds.size(); ++i) {
            const QString variant = head + QStringLiteral("variante\t%1\t").arg(i);
            out << variant << "mapId" << kTab << group->mapIds.at(i) << Qt::endl;
            out << variant << "file" << kTab << path(group->files.value(i)) << Qt::endl;
            out << variant << "layerFile" << kTab << path(group->layerFiles.value(i)) << Qt::endl;
            out << variant << "legendeFile" << kTab << path(group->legendeFiles.value(i)) << Qt::endl;
            out << variant << "label" << kTab << text(group->labels.value(i)) << Qt::endl;
            out << variant << "date" << kTab << group->dates.value(i) << Qt::endl;
        }
    }
}

void CatalogueDump::writeFrames(QTextStream &out, const QString &pageId, const QMap<QString, MapRect> &frames) const
{
    out.setCodec("UTF-8");
    // Fixed to two decimals with a point in any locale: 12.3456 is printed as 12.35, so smaller
    // differences may not show.
    const auto number = [](float value) { return QString::number(double(value), 'f', 2); };
    // A page without frames leaves one "-" line, which shows that it was asked for.
    if (frames.isEmpty())
        out << "rahmen" << kTab << pageId << kTab << "-" << Qt::endl;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const MapRect &frame = it.value();
        const QString head = QStringLiteral("rahmen\t") + pageId + kTab + it.key() + kTab;
        out << head << "titel" << kTab << text(frame.title) << Qt::endl;
        // A frame marked "nein" still has its rectangle, drawing size and points printed.
        out << head << "vorhanden" << kTab << (frame.available ? "ja" : "nein") << Qt::endl;
        out << head << "rechteck" << kTab << number(frame.rect.x) << ' ' << number(frame.rect.y) << ' '
            << number(frame.rect.width) << ' ' << number(frame.rect.height) << Qt::endl;
        out << head << "zeichnung" << kTab << number(frame.drawingWidth) << ' ' << number(frame.drawingHeight)
            << Qt::endl;
        for (int i = 0; i < frame.points.size(); ++i)
            out << head << "punkt" << kTab << i << kTab << number(frame.points.at(i).first) << ' '
                << number(frame.points.at(i).second) << Qt::endl;
    }
}
