#include "EntryPageSupport.h"

#include "ContentHelper2.h"
#include "KartenTitelWidget3.h"
#include "Map.h"
#include "VLMapManager.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QItemSelectionModel>

namespace EntryPageSupport {

QString entryId(const QString &mapId, int number, int subtopic)
{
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
    KartenTitelWidget3 *table = page.mKtWidget;
    if (!table)
        return;
    if (mapIds.isEmpty()) {
        table->reset();
        return;
    }
    if (subtopicText.contains(ContentHelper2::noSubtopicText()))
        subtopicText.clear();
    table->setLabel(theme, subtopicText);
    table->setContent(id, mapIds, number, subtopic, false);
    VLMapManager *maps = page.mapManager();
    table->setSelected(maps ? maps->titelFrom(id) : QString(), false);

    QAbstractItemView *rows = table->table();
    const QModelIndexList chosen = rows->selectionModel() ? rows->selectionModel()->selectedIndexes()
                                                          : QModelIndexList();
    if (chosen.isEmpty())
        return;
    page.mUpdateHighlight = true;
    rows->scrollTo(chosen.first(), QAbstractItemView::EnsureVisible);
    ContentHelper2::updateScrollBar(rows, chosen.first());
    QAbstractItemView *thumbs = table->thumbs();
    const QModelIndexList thumb = thumbs->selectionModel() ? thumbs->selectionModel()->selectedIndexes()
                                                           : QModelIndexList();
    if (!thumb.isEmpty())
        ContentHelper2::updateScrollBar(thumbs, thumb.first());
}

} // namespace EntryPageSupport
