/*
 * Turns entry ids into catalogue queries and shows the result on a page. A Filing carries pointers
 * to catalogue methods, so the same code serves both ways of filing. Going in, an id is split into
 * number and subtopic, which select the maps and texts that end up in the map title table;
 * coverFlow goes the other way and builds ids from numbers. Nothing is kept between calls.
 */
#include "EntryPageSupport.h"

#include "ContentHelper2.h"
#include "KartenTitelWidget3.h"
#include "Map.h"
#include "VLMapManager.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>

namespace {

// Both numbers of an entry id; false (and -1, -1) for any other id.
bool parseEntryId(const QString &id, int *number, int *subtopic)
{
    *number = -1;
    *subtopic = -1;
    return VLMapManager::htutId(id, number, subtopic);
}

} // namespace

namespace EntryPageSupport {

// Index subtopics are counted from 0; the table of contents files its maps from 1.
const Filing kIndexFiling{&VLMapManager::themaVZ, &VLMapManager::vzUnterthemaList, 0, &VLMapManager::unterthemaVZ,
                          &VLMapManager::mapIdListFromVZId};
// The 1 must match how the catalogue counts here: three subtopics are asked for as 1, 2, 3, where
// the index filing asks for 0, 1, 2.
const Filing kGroupFiling{&VLMapManager::themaTKS, &VLMapManager::unterthemaList, 1, &VLMapManager::unterthemaTKS,
                          &VLMapManager::mapIdListFromTKSId};

QString entryId(const QString &mapId, int number, int subtopic)
{
    // Map "a7" with number 3 and subtopic 2 gives "a7#3.2". The map id stays outside the arg()
    // pattern, so a percent sign in it is never taken for a placeholder.
    return mapId + QLatin1Char('#') + QStringLiteral("%1.%2").arg(number).arg(subtopic);
}

QString thumbnailOrPlaceholder(const QString &mapId, const QString &placeholder)
{
    const QString file = Map::thumbnailFile(mapId);
    return !file.isEmpty() && QFileInfo::exists(file) ? file : placeholder;
}

void showSubtopicMaps(ContentHelper2 &page, const QString &id, const QStringList &mapIds, int number, int subtopic,
                      const QString &theme, QString subtopicText)
{
    KartenTitelWidget3 *table = page.ktWidget();
    if (!table)
        return;
    if (mapIds.isEmpty()) {
        table->reset();
        return;
    }
    // A text that merely contains the placeholder is cleared too, not just an exact match.
    if (subtopicText.contains(ContentHelper2::noSubtopicText()))
        subtopicText.clear();
    table->setLabel(theme, subtopicText);
    table->setContent(id, mapIds, number, subtopic, false);
    VLMapManager *maps = page.mapManager();
    // Comes after setContent, since a row can be chosen only once the table is filled. The
    // selection is then read back, and without one no scrolling or marking happens.
    table->setSelected(maps ? maps->titelFrom(id) : QString(), false);

    QAbstractItemView *rows = table->table();
    const QModelIndexList chosen = rows->selectionModel() ? rows->selectionModel()->selectedIndexes()
                                                          : QModelIndexList();
    if (chosen.isEmpty())
        return;
    // Must precede scrollTo, which can report a new scroll value before it returns. The mark is
    // also placed directly below, because a row already in view causes no scrolling and so no such
    // report.
    page.setUpdateHighlight(true);
    rows->scrollTo(chosen.first(), QAbstractItemView::EnsureVisible);
    ContentHelper2::updateScrollBar(rows, chosen.first());
    QAbstractItemView *thumbs = table->thumbs();
    const QModelIndexList thumb = thumbs->selectionModel() ? thumbs->selectionModel()->selectedIndexes()
                                                           : QModelIndexList();
    if (!thumb.isEmpty())
        ContentHelper2::updateScrollBar(thumbs, thumb.first());
}

CoverFlow coverFlow(const VLMapManager &maps, const Filing &filing, const QList<int> &numbers,
                    const QString &placeholder)
{
    CoverFlow flow;
    for (int number : numbers) {
        const int count = (maps.*filing.subtopics)(number).size();
        for (int j = filing.firstSubtopic; j < filing.firstSubtopic + count; ++j) {
            for (const QString &mapId : (maps.*filing.mapIds)(number, j)) {
                const QString id = entryId(mapId, number, j);
                flow.files << thumbnailOrPlaceholder(mapId, placeholder);
                // Files and ids grow together, so the same position in both means the same frame.
                // A map filed under two subtopics gets two frames with different ids.
                flow.ids << id;
                flow.titles.insert(id, maps.titelFrom(mapId));
            }
        }
    }
    return flow;
}

int entryNumber(const QString &id)
{
    int number = -1;
    int subtopic = -1;
    parseEntryId(id, &number, &subtopic);
    return number;
}

QString entryTitle(const ContentHelper2 &page, const Filing &filing, const QString &id)
{
    int number = -1;
    int subtopic = -1;
    parseEntryId(id, &number, &subtopic);
    VLMapManager *maps = page.mapManager();
    return maps ? (maps->*filing.subtopicText)(number, subtopic) : ContentHelper2::noSubtopicText();
}

QStringList entryMapIds(const ContentHelper2 &page, const Filing &filing, const QString &id)
{
    int number = -1;
    int subtopic = -1;
    VLMapManager *maps = page.mapManager();
    if (!maps || !parseEntryId(id, &number, &subtopic))
        return QStringList();
    return (maps->*filing.mapIds)(number, subtopic);
}

void showEntryMaps(ContentHelper2 &page, const Filing &filing, const QString &id, const QString &themeName)
{
    // With no title chosen, or an empty id, the table keeps what it shows; an id that cannot be
    // split, or a missing catalogue, empties it.
    const QAbstractItemView *titles = page.table();
    if (!page.ktWidget() || !titles || !titles->selectionModel() || !titles->selectionModel()->hasSelection())
        return;
    if (id.isEmpty())
        return;
    int number = -1;
    int subtopic = -1;
    VLMapManager *maps = page.mapManager();
    if (!maps || !parseEntryId(id, &number, &subtopic)) {
        page.ktWidget()->reset();
        return;
    }
    showSubtopicMaps(page, id, (maps->*filing.mapIds)(number, subtopic), number, subtopic,
                     themeName.isEmpty() ? (maps->*filing.themeText)(number) : themeName,
                     (maps->*filing.subtopicText)(number, subtopic));
}

} // namespace EntryPageSupport
