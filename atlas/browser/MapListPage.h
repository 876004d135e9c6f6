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
