#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class VLMapManager;

// A page of the map browser that lists maps of the catalogue by title, one row per id,
// the map id kept as the row's data.
class MapListPage : public QWidget
{
    Q_OBJECT

public:
    explicit MapListPage(QWidget *parent = nullptr);

    void setMapManager(VLMapManager *manager) { m_manager = manager; }
    // The ids shown, in row order.
    QStringList shownIds() const;

    // Favourite marks stay as they are on a list without bookmark icons.
    void checkBookmark() {}
    void retranslateUi() {}

protected:
    void showIds(const QStringList &ids);
    // One row per text, its id kept as the row's data.
    void showRows(const QStringList &texts, const QStringList &ids);
    VLMapManager *mapManager() const { return m_manager; }

private:
    VLMapManager *m_manager = nullptr;
    QListWidget *m_list;
};

// The favourites page: the user's bookmarked maps, by page and figure.
class PageFavoriten2 : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Fills the page from the catalogue's favourites.
    void initialize();
};

// The history page: the maps shown last, newest first.
class PageVerlauf : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Fills the page from the catalogue's history.
    void initialize();
};
