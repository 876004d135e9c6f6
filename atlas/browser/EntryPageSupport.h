#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ContentHelper2;
class VLMapManager;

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

// Where a page's numbers are filed in the catalogue, as map-index categories or as
// subject groups: the theme's text, the texts of its subtopics (counted from
// `firstSubtopic`), a subtopic's text and a subtopic's maps.
struct Filing
{
    QString (VLMapManager::*themeText)(int number) const;
    QStringList (VLMapManager::*subtopics)(int number) const;
    int firstSubtopic;
    QString (VLMapManager::*subtopicText)(int number, int subtopic) const;
    QStringList (VLMapManager::*mapIds)(int number, int subtopic) const;
};
extern const Filing kIndexFiling;
extern const Filing kGroupFiling;

// The number of an entry id; -1 for an id without "#<number>.<subtopic>".
int entryNumber(const QString &id);
// The title-list text of an entry id: its subtopic's text, or the text of maps without
// subtopic while there is no catalogue.
QString entryTitle(const ContentHelper2 &page, const Filing &filing, const QString &id);
// The maps of an entry id's subtopic; none for any other id or without a catalogue.
QStringList entryMapIds(const ContentHelper2 &page, const Filing &filing, const QString &id);
// The cover flow over every map of every subtopic of the numbers, in their order, each
// frame under its entry id, with its thumbnail (or the placeholder) and its map's title.
struct CoverFlow
{
    QStringList files;
    QStringList ids;
    QMap<QString, QString> titles;
};
CoverFlow coverFlow(const VLMapManager &maps, const Filing &filing, const QList<int> &numbers,
                    const QString &placeholder);

// Fills the map title table with the maps of the entry id's subtopic (showSubtopicMaps),
// while a title is chosen; empties it for an id that is no entry id. The heading is
// `themeName` where given (the name the page's own strip shows), else the catalogue's.
void showEntryMaps(ContentHelper2 &page, const Filing &filing, const QString &id,
                   const QString &themeName = QString());

} // namespace EntryPageSupport
