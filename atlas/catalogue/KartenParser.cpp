#include "KartenParser.h"

#include "BasisApplication.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "VariantenInfo.h"

#include <QDomDocument>
#include <QNetworkReply>

#include <cstdlib>

namespace {

constexpr int kNotACatalogue = 2;
constexpr int kRead = 4;
constexpr int kStarterScene = 20;

const QString kNoSubTheme = QStringLiteral("Kein Unterthema vorhanden");

QString direct(const QDomElement &entry, const QString &tag)
{
    return entry.firstChildElement(tag).text();
}

QString plain(const QString &text)
{
    return VLMapManager::getPlainText(text);
}

QList<QDomElement> anywhere(const QDomElement &entry, const QString &tag)
{
    QList<QDomElement> elements;
    const QDomNodeList nodes = entry.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        elements << nodes.at(i).toElement();
    return elements;
}

// Puts `title` at position n - 1 of the list, padding with empty texts.
void placeSubTheme(QStringList &list, int n, const QString &title)
{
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

int KartenParser::tksId(const QString &code, int part)
{
    const QStringList parts = code.split(QLatin1Char('.'));
    if (parts.size() < 3 || part < 0 || part >= parts.size())
        return -1;
    return parts.at(part).toInt();
}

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
    QDomDocument document;
    if (!document.setContent(*data, true) || document.documentElement().tagName() != QLatin1String("hrz")) {
        setResultCode(kNotACatalogue);
        return;
    }
    const QDomElement root = document.documentElement();
    if (BasisApplication *application = BasisApplication::instance())
        application->impressum = root.firstChildElement(QStringLiteral("impressum")).text();
    m_manager->setBasisReference(root.firstChildElement(QStringLiteral("basis")).text());
    imprintRead();

    VLMapManager::Tables &tables = m_manager->tables();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (!isRunning())
            return;
        if (element.tagName() != QLatin1String("karte") && element.tagName() != QLatin1String("bild"))
            continue;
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
    VLMapManager::Tables &tables = m_manager->tables();
    auto *entry = new MapInfoExt;
    entry->titel = plain(direct(element, QStringLiteral("titel")));
    entry->unterTitel = plain(direct(element, QStringLiteral("untertitel")));
    entry->unterTitelVariante = plain(direct(element, QStringLiteral("untertitel_variante")));
    entry->hauptThema = plain(direct(element, QStringLiteral("hauptthema")));
    entry->seite = direct(element, QStringLiteral("seite"));
    if (!entry->seite.isEmpty())
        entry->seitenNummer = entry->seite.toInt();
    entry->abbildung = direct(element, QStringLiteral("abbildung"));
    entry->digiId = direct(element, QStringLiteral("V1DIGI_ID"));

    if (entry->digiId.isEmpty())
        entry->digiId = m_manager->atlasId() + QLatin1Char('_') + pagePart(entry->seitenNummer, entry->seite)
            + QLatin1Char('_') + entry->abbildung + QStringLiteral("_01");
    if (entry->seitenNummer < 0)
        entry->seite = QStringLiteral("U%1").arg(std::abs(entry->seitenNummer));

    entry->verzeichnisId = m_manager->vzKeyFrom(entry->hauptThema);
    if (!tables.vzThemen.contains(entry->verzeichnisId))
        tables.vzThemen.insert(entry->verzeichnisId, entry->hauptThema);

    entry->unterThema = plain(direct(element, QStringLiteral("unterthema")));
    for (const QDomElement &type : anywhere(element, QStringLiteral("V1DIGI_Kartentyp")))
        entry->kartentypen << plain(type.text());
    entry->massstab = direct(element, QStringLiteral("massstab")).toInt();
    entry->kartenJahr = direct(element, QStringLiteral("kartenjahr"));

    QStringList keywords;
    for (const QDomElement &keyword : anywhere(element, QStringLiteral("stichwort")))
        keywords << plain(keyword.text());
    if (!keywords.isEmpty())
        tables.stichworte.insert(entry->digiId, keywords);

    // Flag texts are compared exactly: " 1" is not "1".
    entry->setFlag(MapHas3D, direct(element, QStringLiteral("erhaelt_3d_blockbild")) == QLatin1String("1"));
    entry->setFlag(MapWebLink, direct(element, QStringLiteral("online_gesperrt")) != QLatin1String("1"));
    entry->setFlag(MapInHRZ, direct(element, QStringLiteral("ist_im_velmora_ravave_online")) != QLatin1String("0"));
    entry->setFlag(MapAufgaben, direct(element, QStringLiteral("V1DIGI_AUFGABEN")) == QLatin1String("1"));

    entry->basisKarte = plain(direct(element, QStringLiteral("basiskarte")));
    entry->linkCoach = direct(element, QStringLiteral("link_coach"));
    entry->setFlag(MapLinkCoach, !entry->linkCoach.isEmpty());
    entry->link = direct(element, QStringLiteral("link"));
    entry->projektion = plain(direct(element, QStringLiteral("projektion")));
    entry->projektion.replace(QStringLiteral("[Zeilenumbruch]"), QStringLiteral("\n"));
    entry->setFlag(MapKatalog, true);

    for (const QDomElement &group : anywhere(element, QStringLiteral("ueberblendgruppe"))) {
        entry->setFlag(MapVarianten, true);
        if (!entry->ownsVarianten())
            continue;
        if (!entry->varianten)
            entry->varianten = new VariantenInfo;
        entry->varianten->anzahl = direct(group, QStringLiteral("anzahl")).toInt();
        entry->varianten->typen << m_manager->variantenTypen().value(direct(group, QStringLiteral("typ")), 0);
        entry->varianten->position = direct(group, QStringLiteral("position")).toInt();
    }

    readTksThemes(element, entry);
    entry->titel = VLMapManager::getKartentitel(entry->titel, entry->unterTitel, entry->unterTitelVariante);
    if (const ProduktFileStructure *files = m_manager->produkt())
        entry->starterKarte = files->mapFilePath(entry->digiId, kStarterScene);
    return entry;
}

void KartenParser::readTksThemes(const QDomElement &element, MapInfoExt *entry)
{
    VLMapManager::Tables &tables = m_manager->tables();
    QList<int> themes;
    QMap<int, QStringList> subThemes;
    for (const QDomElement &theme : anywhere(element, QStringLiteral("ThemaTKS"))) {
        const int t = tksId(theme.attribute(QStringLiteral("code")), 0);
        if (!themes.contains(t))
            themes << t;
        m_manager->sgMarkUsed(t);
        if (subThemes.value(t).isEmpty())
            subThemes.insert(t, {kNoSubTheme});
        if (!tables.tksThemen.contains(t)) {
            tables.tksThemen.insert(t, plain(theme.text()));
            tables.tksUnterthemen.insert(t, QStringList());
        }
    }
    for (const QDomElement &subTheme : anywhere(element, QStringLiteral("UnterthemaTKS"))) {
        const QString code = subTheme.attribute(QStringLiteral("code"));
        const int t = tksId(code, 0);
        const int n = tksId(code, 1);
        // Sub-themes count from 1: a number below has no place in the lists.
        if (n < 1)
            continue;
        const QString title = plain(subTheme.text());
        QStringList own = subThemes.value(t);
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
