/*
 * Answers catalogue queries by linear scans over the manager's tables, so a result reflects what
 * is loaded at the time of the call and the manager must outlive this object. One entry point
 * picks the search from the hit class and files its list in the result table. The theme search
 * works in two steps: the text is first resolved to theme and sub-theme pairs, then the manager is
 * asked for the map ids of each pair.
 */
#include "VLMapSuche.h"

#include "MapInfoExt.h"
#include "VLMapManager.h"

namespace {

enum HitClass { MapTitle = 4, PageText = 5, Theme = 6, Keyword = 7 };

// The placeholder map is never listed.
bool listed(const MapInfoExt *entry)
{
    // A null entry counts as unlisted, so the searches can read an entry's texts without a check
    // of their own.
    return entry && entry->digiId != QLatin1String("default");
}

} // namespace

VLMapSuche::VLMapSuche(const VLMapManager *catalogue)
    : m_catalogue(catalogue)
{
}

bool VLMapSuche::matches(const QString &text, const QString &query)
{
    // An empty query is found at position 0 and therefore matches any text.
    return text.indexOf(query, 0, Qt::CaseInsensitive) != -1;
}

VLMapSuche::Hit VLMapSuche::hit(const QString &mapId, const QString &text)
{
    // The number is the search window's to set.
    return qMakePair(mapId, DBEntry(mapId, 0, text, QString()));
}

void VLMapSuche::suche(int kind, const QString &text, const QStringList &)
{
    if (!m_result)
        return;
    switch (kind) {
    case MapTitle:
        m_result->insert(kind, kartentitel(text));
        break;
    case PageText:
        m_result->insert(kind, seitentitel(text));
        break;
    case Theme:
        m_result->insert(kind, themen(text));
        break;
    case Keyword:
        m_result->insert(kind, stichwort(text));
        break;
    default:
        break;
    }
}

QList<VLMapSuche::Hit> VLMapSuche::kartentitel(const QString &text) const
{
    QList<Hit> hits;
    for (const MapInfoExt *entry : m_catalogue->tables().mapInfos) {
        if (listed(entry) && matches(entry->titel, text))
            hits << hit(entry->digiId, entry->titel);
    }
    return hits;
}

QList<VLMapSuche::Hit> VLMapSuche::seitentitel(const QString &text) const
{
    QList<Hit> hits;
    for (const MapInfoExt *entry : m_catalogue->tables().mapInfos) {
        if (listed(entry) && matches(entry->unterThema, text))
            hits << hit(entry->digiId, entry->unterThema);
    }
    return hits;
}

QList<int> VLMapSuche::hauptthemenListe(const QString &text) const
{
    QList<int> themes;
    const QMap<int, QString> &titles = m_catalogue->tables().tksThemen;
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        if (matches(it.value(), text))
            themes << it.key();
    }
    return themes;
}

QList<QPair<int, int>> VLMapSuche::themenListe(const QString &text) const
{
    QList<int> mains = hauptthemenListe(text);
    QList<QPair<int, int>> pairs;
    // Whole themes go in first. The loop below relies on `mains` already holding them, so that a
    // sub-theme match adds nothing to a theme that is listed whole.
    for (int theme : qAsConst(mains))
        pairs << qMakePair(theme, -1);
    const QMap<int, QStringList> &subThemes = m_catalogue->tables().tksUnterthemen;
    for (auto it = subThemes.cbegin(); it != subThemes.cend(); ++it) {
        for (int k = 0; k < it.value().size(); ++k) {
            // Adding the key to `mains` also stops later sub-themes of the same theme: with the
            // sub-themes "Klima" and "Wirtschaft" under theme 5, "wirt" gives (5, 2), while "i"
            // gives just (5, 1).
            if (matches(it.value().at(k), text) && !mains.contains(it.key())) {
                mains << it.key();
                pairs << qMakePair(it.key(), k + 1);
            }
        }
    }
    return pairs;
}

QList<VLMapSuche::Hit> VLMapSuche::themen(const QString &text) const
{
    static const QString noSubTheme = QStringLiteral("Kein Unterthema vorhanden");
    QList<Hit> hits;
    const auto handle = [&](int theme, int sub, const QString &main) {
        const QString subTitle = m_catalogue->unterthemaTKS(theme, sub);
        // A map found under a real sub-theme is labelled like "Deutschland > Klima"; an empty or
        // placeholder sub-title leaves the main title alone.
        const QString label = !subTitle.isEmpty() && !subTitle.contains(noSubTheme)
            ? main + QStringLiteral(" > ") + subTitle
            : main;
        for (const QString &id : m_catalogue->mapIdListFromTKSId(theme, sub))
            hits << hit(id, label);
    };
    for (const QPair<int, int> &pair : themenListe(text)) {
        const QString main = m_catalogue->themaTKS(pair.first);
        if (pair.second < 0) {
            // A whole theme is spread over its sub-themes 1 to `count`. If the manager's list
            // holds just the placeholder, `count` is 1 and the maps of sub-theme 1 are listed
            // under the main title; an empty list gives no hits.
            const int count = m_catalogue->unterthemaList(pair.first).size();
            for (int j = 1; j <= count; ++j)
                handle(pair.first, j, main);
        } else {
            handle(pair.first, pair.second, main);
        }
    }
    return hits;
}

QList<VLMapSuche::Hit> VLMapSuche::stichwort(const QString &text) const
{
    QList<Hit> hits;
    const QMap<QString, QStringList> &keywords = m_catalogue->tables().stichworte;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
        for (const QString &keyword : it.value()) {
            // A map with two matching keywords yields two hits, each showing its own keyword.
            if (matches(keyword, text))
                hits << hit(it.key(), keyword);
        }
    }
    return hits;
}
