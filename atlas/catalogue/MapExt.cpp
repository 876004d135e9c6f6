/*
 * Answers catalogue questions about a map from an entry that the installed MapCatalogue owns.
 * setMap looks the entry up and keeps a borrowed pointer, so the entry must outlive its use here;
 * until one is bound, the plain getters return an empty text, -1 or false. The starter layer
 * setters write into the entry itself, where other objects bound to it see the change. The variant
 * getters go through varianten(), which checks the entry's flag first.
 */
#include "MapExt.h"

#include "Application.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "VariantenInfo.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

// QList::at needs a valid index, so a negative one, or 3 in a list of three, is answered with an
// empty string instead.
QString entryAt(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

} // namespace

MapExt::MapExt() = default;

MapExt::MapExt(const QString &id)
    : Map(id)
{
    // Virtual calls made while Map's constructor runs cannot reach this class, and m_mapInfoExt is
    // initialised only after it, so the entry has to be bound here.
    MapExt::setMap(id, false);
}

void MapExt::setMap(const QString &id, bool keepView)
{
    MapCatalogue *catalogue = MapCatalogue::instance();
    MapInfoExt *entry = catalogue ? catalogue->mapInfoExt(id) : nullptr;
    // An unknown id or an absent catalogue unbinds through reset(), whatever keepView says.
    if (!entry) {
        reset();
        return;
    }
    m_mapInfoExt = entry;
    m_starterListe = nullptr;
    Map::setMap(id, keepView);
}

QString MapExt::titel() const
{
    // MapInfoExt declares its own titel, which hides the one of MapInfo, so this reads the
    // catalogue's text.
    return m_mapInfoExt ? m_mapInfoExt->titel : QString();
}

void MapExt::reset()
{
    Map::reset();
    m_mapInfoExt = nullptr;
    m_starterListe = nullptr;
}

int MapExt::page() const
{
    return m_mapInfoExt ? m_mapInfoExt->seitenNummer : -1;
}

QString MapExt::abbildung() const
{
    return m_mapInfoExt ? m_mapInfoExt->abbildung : QString();
}

QString MapExt::unterTitel() const
{
    return m_mapInfoExt ? m_mapInfoExt->unterTitel : QString();
}

QString MapExt::unterThema() const
{
    return m_mapInfoExt ? m_mapInfoExt->unterThema : QString();
}

QString MapExt::projektionsInfo() const
{
    return m_mapInfoExt ? m_mapInfoExt->projektion : QString();
}

QString MapExt::link() const
{
    return m_mapInfoExt ? m_mapInfoExt->link : QString();
}

QString MapExt::linkcoach() const
{
    return m_mapInfoExt ? m_mapInfoExt->linkCoach : QString();
}

QString MapExt::getSeitenId() const
{
    return m_mapInfoExt ? m_mapInfoExt->seitenId : QString();
}

QString MapExt::getBasisKarte() const
{
    return m_mapInfoExt ? m_mapInfoExt->basisKarte : QString();
}

int MapExt::massstab() const
{
    return m_mapInfoExt ? m_mapInfoExt->massstab : -1;
}

int MapExt::verzeichnisId() const
{
    return m_mapInfoExt ? m_mapInfoExt->verzeichnisId : -1;
}

bool MapExt::flag(Map_Enum f) const
{
    return m_mapInfoExt && m_mapInfoExt->flag(f);
}

bool MapExt::has3d() const
{
    return flag(MapHas3D);
}

bool MapExt::hasValidWeblink() const
{
    return flag(MapWebLink);
}

bool MapExt::isInHRZ() const
{
    return flag(MapInHRZ);
}

bool MapExt::hasVarianten() const
{
    return flag(MapVarianten);
}

bool MapExt::hasStarterEbenenListe() const
{
    return flag(MapStarterEbenen);
}

// For example, 0 gives U4, -1 gives U3 and -3 gives U1; -4 is past the limit, so its absolute
// value gives U4 again.
QString MapExt::getPageStr(int page)
{
    if (page > 0)
        return QString::number(page);
    // Cover pages: 0 to -3 count down from U4, lower numbers name the cover themselves.
    return QStringLiteral("U%1").arg(page >= -3 ? page + 4 : std::abs(page));
}

QString MapExt::getMapFormatString()
{
    return getMapFormatString(Application::language());
}

// The language must match exactly: "de_AT" gets the empty text, with which titelExt returns the
// bare title.
QString MapExt::getMapFormatString(const QString &language)
{
    if (language == QLatin1String("de"))
        return QStringLiteral(" (Seite %1, Karte %2)");
    if (language == QLatin1String("en"))
        return QStringLiteral(" (Page %1, Map %2)");
    return QString();
}

QString MapExt::titelExt() const
{
    const QString format = getMapFormatString();
    if (format.isEmpty())
        return titel();
    // One arg call fills both places, so a "%2" inside a value is not replaced in turn. Page 12
    // with figure 3 appends " (Seite 12, Karte 3)" in German.
    return titel() + format.arg(getPageStr(page()), abbildung());
}

bool MapExt::hasStarterKarte() const
{
    return m_mapInfoExt && !m_mapInfoExt->starterKarte.isEmpty() && QFileInfo::exists(m_mapInfoExt->starterKarte);
}

QString MapExt::starterKarte() const
{
    return m_mapInfoExt ? m_mapInfoExt->starterKarte : QString();
}

void MapExt::setStarterEbenenListe(const QStringList &list)
{
    if (!m_mapInfoExt)
        return;
    if (list.isEmpty()) {
        m_mapInfoExt->setFlag(MapStarterEbenen, false);
        m_mapInfoExt->starterEbenenListe.clear();
        m_starterListe = nullptr;
        return;
    }
    m_mapInfoExt->setFlag(MapStarterEbenen, true);
    m_mapInfoExt->starterEbenenListe = list;
    // Points at the entry's own copy, since the caller's list may be gone after the call.
    m_starterListe = &m_mapInfoExt->starterEbenenListe;
}

void MapExt::clearStarterEbenenListe()
{
    if (!m_mapInfoExt)
        return;
    m_mapInfoExt->setFlag(MapStarterEbenen, false);
    m_mapInfoExt->starterEbenenListe.clear();
}

QStringList MapExt::starterEbenenListe() const
{
    return m_mapInfoExt ? m_mapInfoExt->starterEbenenListe : QStringList();
}

// Null without the flag, but also when a flagged entry has no group, so callers test this pointer
// and not hasVarianten().
const VariantenInfo *MapExt::varianten() const
{
    return m_mapInfoExt && m_mapInfoExt->flag(MapVarianten) ? m_mapInfoExt->varianten : nullptr;
}

int MapExt::variantenIndex() const
{
    if (!varianten())
        return 0;
    // The index comes from the number that ends the id, not from a search in mapIds: "_03" gives
    // 2, and a text that is no number gives 0. It fits variantenMapIdAt only while the group lists
    // its variants from 01 on without gaps.
    const int number = mapId().split(QLatin1Char('_')).last().toInt();
    return number >= 1 ? number - 1 : number;
}

QStringList MapExt::variantenIdList() const
{
    const VariantenInfo *group = varianten();
    // Without a group the list still holds the map's own id, whereas variantenCount returns 0.
    return group ? group->mapIds : QStringList{mapId()};
}

QString MapExt::variantenMapIdAt(int index) const
{
    const VariantenInfo *group = varianten();
    return group ? entryAt(group->mapIds, index) : QString();
}

QString MapExt::variantenLayerAt(int index) const
{
    const VariantenInfo *group = varianten();
    return group ? entryAt(group->layerFiles, index) : QString();
}

QString MapExt::variantenLegendeAt(int index) const
{
    const VariantenInfo *group = varianten();
    return group ? entryAt(group->legendeFiles, index) : QString();
}

QStringList MapExt::variantenFiles() const
{
    const VariantenInfo *group = varianten();
    return group ? group->files : QStringList();
}

int MapExt::variantenCount() const
{
    const VariantenInfo *group = varianten();
    return group ? group->mapIds.size() : 0;
}

QStringList MapExt::variantenLabel() const
{
    const VariantenInfo *group = varianten();
    return group ? group->labels : QStringList();
}

QList<int> MapExt::variantenDates() const
{
    const VariantenInfo *group = varianten();
    return group ? group->dates : QList<int>();
}

QList<int> MapExt::variantenViewModes() const
{
    const VariantenInfo *group = varianten();
    return group ? group->typen : QList<int>();
}
