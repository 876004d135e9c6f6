/*
 * Compares an update document with what is installed and writes the offers into the owner's
 * tables, so setTables() has to come before a run. work() takes body and hash from a network reply
 * and hands them to parse(), which also accepts local data. parse() has ServerAnswer::read fill
 * the document, then goes through content database, extras and maps in that order, and sets a
 * result code wherever it ends. checkServerExtras() decides on one extra; parseXmlUpdate() sorts
 * the entries made by parseKarteBild() into new maps and newer or missing ones.
 */
#include "UpdateParser.h"

#include "ApplicationServices.h"
#include "MapFileStructure.h"
#include "ServerAnswer.h"
#include "ProgramEntry.h"
#include "UpdateTables.h"
#include "VLMapManager.h"
#include "VersionCheck.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>

namespace {

QString childText(const QDomElement &element, const char *name)
{
    // A missing child gives a null element, whose text is empty, so callers need no check of their
    // own.
    return element.firstChildElement(QLatin1String(name)).text();
}

// The text after the link's last "/".
QString lastPart(const QString &link)
{
    // Without a "/" lastIndexOf gives -1 and the whole link is returned; "a/b.zip" gives "b.zip".
    return link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

UpdateParser::UpdateParser(QObject *parent)
    : Parser2(parent)
{
}

UpdateParser::~UpdateParser()
{
    deinitialize();
    // document() hands out the bare pointer, so one the owner still holds is invalid after this.
    delete m_document;
}

// Version, isNew and updateAvailable are left to the caller, since they depend on the comparison
// with what is installed.
void UpdateParser::fillExtra(UpdateInfo &info, const QDomElement &element)
{
    info.title = childText(element, "title");
    info.link = childText(element, "link");
    info.fileName = lastPart(info.link);
    info.description = childText(element, "description");
    info.elementName = element.tagName();
    info.target = childText(element, "target");
    info.hash = childText(element, "hash");
    // A missing size, or one that does not fit an int, becomes 0.
    info.size = childText(element, "size").toInt();
}

QString UpdateParser::uniqueKeyword(const QString &tag, const QString &id)
{
    // "extra" and "12" give "extra#12". The installed versions are looked up by this key, so a
    // change of its form makes installed extras look new.
    return tag + QLatin1Char('#') + (id.isEmpty() ? QStringLiteral("570310") : id);
}

bool UpdateParser::isUsableMapId(const QString &id)
{
    return MapFileStructure::isSafeId(id);
}

void UpdateParser::work(QNetworkReply *reply)
{
    if (!reply)
        return;
    if (recordNetworkError(reply, NetworkFailure))
        return;
    QByteArray body = reply->readAll();
    QByteArray hash = reply->rawHeader("Content-Hash");
    parse(&body, &hash, false, false);
}

void UpdateParser::parse(QByteArray *data, QByteArray *hash, bool local, bool)
{
    if (!data || data->isEmpty() || !m_tables) {
        setResultCode(NotAnAnswer);
        return;
    }
    fromLocalFile = local;
    if (!m_document)
        m_document = new QDomDocument;
    if (const int failure = ServerAnswer::read(*data, hash ? *hash : QByteArray(), m_document, HashMismatch,
                                               NotAnAnswer)) {
        setResultCode(failure);
        return;
    }

    const QDomElement extras = m_document->documentElement().firstChildElement(QStringLiteral("extras"));
    const QString offered = QStringLiteral("0.0.") + extras.attribute(QStringLiteral("update")) + QStringLiteral(".0");
    if (VersionCheck::hasNewVersion(m_tables->installedVersions.value(QStringLiteral("database")), offered)) {
        UpdateInfo database;
        database.title = QCoreApplication::translate("UpdateParser", "Datenbasis");
        database.version = VersionCheck::normalised(extras.attribute(QStringLiteral("update")));
        database.elementName = QStringLiteral("database");
        database.size = 1058816;
        database.updateAvailable = true;
        m_tables->updateInfo.insert(QStringLiteral("database"), database);
    } else {
        // No entry rather than a key that holds nothing, which a reader would follow.
        m_tables->updateInfo.remove(QStringLiteral("database"));
    }

    for (QDomElement extra = extras.firstChildElement(); !extra.isNull(); extra = extra.nextSiblingElement()) {
        if (extra.tagName() == QLatin1String("program")) {
            // A newer program comes before anything else: the rest waits for it.
            if (checkServerExtras(extra, QStringLiteral("program"))) {
                // The maps are not looked at in this case, while the database and any extras
                // listed before the program are already entered.
                setResultCode(Read);
                return;
            }
            continue;
        }
        checkServerExtras(extra, uniqueKeyword(extra.tagName(), extra.attribute(QStringLiteral("id"))));
    }
    // MapsFailed concerns the maps alone; the database and extras entered above stay in the
    // tables.
    setResultCode(parseXmlUpdate(m_document) ? Read : MapsFailed);
}

bool UpdateParser::checkServerExtras(const QDomElement &element, const QString &key)
{
    if (element.isNull())
        return false;
    const QString offered = childText(element, "version");
    // Without an installed version there is nothing to compare: the extra counts as new whatever
    // version is offered.
    if (!m_tables->installedVersions.contains(key)) {
        UpdateInfo info;
        fillExtra(info, element);
        info.version = offered;
        info.isNew = true;
        m_tables->updateInfo.insert(key, info);
        return true;
    }
    // Returns before the remove below, so an entry for another program leaves the table as it is.
    if (element.tagName() == QLatin1String("program") && element.attribute(QStringLiteral("id")) != programEntryId())
        return false;
    if (VersionCheck::hasNewVersion(m_tables->installedVersions.value(key), offered)) {
        UpdateInfo info;
        fillExtra(info, element);
        info.version = offered;
        info.updateAvailable = true;
        m_tables->updateInfo.insert(key, info);
        return true;
    }
    // Takes out what an earlier run may have entered under this key, now that the offer is no
    // longer newer.
    m_tables->updateInfo.remove(key);
    return false;
}

bool UpdateParser::parseXmlUpdate(QDomDocument *document)
{
    if (!document || !m_tables)
        return false;
    const QDomElement root = document->documentElement();
    if (root.tagName() != QLatin1String("hrz"))
        return false;
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (element.tagName() != QLatin1String("karte") && element.tagName() != QLatin1String("bild"))
            continue;
        UpdateInfo *info = parseKarteBild(element, &m_tables->mapVersions, &m_tables->missingMaps);
        if (!info)
            continue;
        // A missing map has neither flag set and so lands in updateMapInfo beside the newer ones.
        if (info->isNew)
            m_tables->updateNewMapInfo.insert(info->mapId, *info);
        else
            m_tables->updateMapInfo.insert(info->mapId, *info);
        // parseKarteBild() hands over ownership, and the tables hold copies.
        delete info;
    }
    return true;
}

// The first match decides: installed, then missing, then new. A null map or list counts as empty.
UpdateInfo *UpdateParser::parseKarteBild(const QDomElement &element, const QMap<QString, QString> *versions,
                                         const QStringList *missing)
{
    const QString id = childText(element, "V1DIGI_ID");
    if (!isUsableMapId(id)) {
        // The id names the map's files: one that could leave its folder is not offered.
        ApplicationServices::wLog(Log::Warn, QStringLiteral("update answer: unusable map id ") + id);
        return nullptr;
    }
    auto entry = [&] {
        auto *info = new UpdateInfo;
        info->mapId = id;
        info->size = childText(element, "V1DIGI_SIZE").toInt();
        info->link = childText(element, "V1DIGI_DL");
        info->hash = childText(element, "V1DIGI_HASH");
        return info;
    };
    if (versions && versions->contains(id)) {
        if (!VersionCheck::hasNewVersion(versions->value(id), childText(element, "V1DIGI_VERSION")))
            return nullptr;
        UpdateInfo *info = entry();
        info->updateAvailable = true;
        return info;
    }
    if (missing && missing->contains(id))
        return entry();

    // Only a new map takes its title and theme from the answer, as the catalogue lacks it.
    UpdateInfo *info = entry();
    info->isNew = true;
    auto plain = [&](const char *name) { return VLMapManager::getPlainText(childText(element, name)); };
    info->title = VLMapManager::getKartentitel(plain("titel"), plain("untertitel"), plain("untertitel_variante"));
    info->elementName = plain("hauptthema");
    // The theme's list is created with its first map. Ids are appended, so a second run on tables
    // not emptied in between would list them twice.
    if (m_tables)
        m_tables->vzNewMap[info->elementName].append(id);
    return info;
}
