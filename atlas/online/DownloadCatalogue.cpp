/*
 * Answers the downloads page's questions by forwarding them to the map manager and the category
 * table; either pointer may be null, and the methods that need it then return an empty or false
 * result.
 */
#include "DownloadCatalogue.h"

#include "MapInfoExt.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "VariantenInfo.h"

QList<QPair<int, QString>> MapManagerCatalogue::categories() const
{
    QList<QPair<int, QString>> result;
    if (!m_categories)
        return result;
    const QMap<int, VzInfo *> &table = m_categories->vzInfoMap();
    // QMap iterates by ascending key, so the categories come out ordered by number; an entry
    // holding a null pointer is left out.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value())
            result.append({it.key(), it.value()->name});
    return result;
}

QStringList MapManagerCatalogue::subThemes(int category) const
{
    return m_maps ? m_maps->vzUnterthemaList(category) : QStringList();
}

QStringList MapManagerCatalogue::mapIds(int category, int subTheme) const
{
    return m_maps ? m_maps->mapIdListFromVZId(category, subTheme) : QStringList();
}

QString MapManagerCatalogue::title(const QString &mapId) const
{
    return m_maps ? m_maps->titelFrom(mapId) : QString();
}

bool MapManagerCatalogue::isMissing(const QString &mapId) const
{
    return m_maps && m_maps->isMissing(mapId);
}

bool MapManagerCatalogue::has(const QString &mapId) const
{
    return m_maps && m_maps->has(mapId);
}

QStringList MapManagerCatalogue::variants(const QString &mapId) const
{
    const MapInfoExt *info = m_maps ? m_maps->mapInfoExt(mapId) : nullptr;
    // A map without info and a map without variants both give an empty list.
    return info && info->varianten ? info->varianten->mapIds : QStringList();
}
