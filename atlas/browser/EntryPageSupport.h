#pragma once

#include <QString>
#include <QStringList>

class ContentHelper2;

// What the map-index page and the subject-group page share: both list subtopics whose
// ids are entry ids, "<map id>#<number>.<subtopic>", and fill the map title table with
// the maps of the chosen subtopic.
namespace EntryPageSupport {

QString entryId(const QString &mapId, int number, int subtopic);

// The map's thumbnail in the product's "Thumbnails" folder, or the placeholder when the
// file is missing.
QString thumbnailOrPlaceholder(const QString &mapId, const QString &placeholder);

// Shows the maps of the subtopic of `id` in the page's map title table, chooses the map of
// `id` there and puts the table's and the strip's marks on it. An empty list of maps empties
// the table. `theme` and `subtopicText` head the table; the placeholder subtopic text is
// left out.
void showSubtopicMaps(ContentHelper2 &page, const QString &id, const QStringList &mapIds, int number, int subtopic,
                      const QString &theme, QString subtopicText);

} // namespace EntryPageSupport
