#pragma once

#include "DBSuche2.h"

#include <QHash>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <memory>

class MapInfoExt;
class MultisortTableView;
class MyItemModel;
class QStandardItem;
class QTimer;
class SearchMapHost;
class VLMapManager;
class VisibleRowFitter;

// The controller of one result table of the search window: fills the grouped model with
// the hits of one search (a header row per class with hits, one row per hit in four
// columns: category picture, name, map-type colours, map title), sorts inside the groups
// on header clicks and opens the hit of a double-clicked row on the map.
class ResultView2 : public QObject
{
    Q_OBJECT

public:
    enum Role {
        MapIdRole = Qt::UserRole + 10,
        RegisterHitRole = Qt::UserRole + 46,
        PolygonRole = Qt::UserRole + 48,
        HitClassRole = Qt::UserRole + 49,
        SortKeyRole = Qt::UserRole + 100,
        IconRole = Qt::UserRole + 102
    };
    enum Column { ColumnCategory = 0, ColumnName = 1, ColumnTypes = 2, ColumnTitle = 3, ColumnCount = 4 };

    explicit ResultView2(QObject *parent = nullptr);
    ~ResultView2() override;

    // Binds the controller to a table of the search window; a null table is ignored.
    void initialize(MultisortTableView *table);
    void setHeaderTitles();

    // The search window's category order (position to signature code), pictures and names
    // by signature code; the window owns them and keeps them while the table lives.
    void setOrderMap(QMap<int, int> *order);
    void setCategories(const QMap<int, QPixmap> *icons, const QMap<int, QString> *names);
    // The running product's catalogue, the engine that turns register hits into places and
    // the main window's views; none is owned.
    void setCatalogue(const VLMapManager *catalogue) { m_catalogue = catalogue; }
    void setEngine(const DBSuche2 *engine) { m_engine = engine; }
    void setHost(SearchMapHost *host) { m_host = host; }

    // Replaces the table's content with the result and returns the number of hits: a null
    // result leaves the table empty, no hits show one "Keine Treffer" row.
    int showSearchResult(const QString &query, const DBSuche2::ResultTable *result);
    // Fills the row of one hit in its class model; the table's own rows are made for a
    // whole result at once by showSearchResult.
    void setResult(const DBEntry &hit, const MapInfoExt *mapInfo, int hitClass, bool registerHit);
    // Empties the table and clears its sort indicators; the groups keep their sort state.
    void reset();

    // A new item in the column of the model's last row (or of a new row), not selectable,
    // editable or checkable unless selectable.
    QStandardItem *newItem(int column, bool selectable);
    QStandardItem *newRowItem(int column, bool selectable);

    // The category picture of a signature code; null when there is none.
    QPixmap sign(int code) const;
    // The small labelled colour tag of the map lists.
    static QIcon drawIcon(const QString &text, const QColor &colour);
    QPixmap mapTypeIcon(const QString &name) const { return m_mapTypeIcons.value(name); }
    void resetColumn(bool);

    // The key of the search the table shows; empty for none.
    QString lastSearchKey() const { return m_lastSearchKey; }
    void setLastSearchKey(const QString &key) { m_lastSearchKey = key; }

    MyItemModel *model() const { return m_model; }
    MultisortTableView *table() const { return m_table; }
    // The single-shot timer of the row re-fit; null before the first column resize.
    QTimer *rowTimer() const { return m_rowTimer.get(); }

signals:
    // The hit's map is to be opened.
    void signalChangeMapView(const QString &mapId);
    // The hit was handled on the map shown: the search window closes.
    void signalCloseWindow();

public slots:
    void slotTableItemClicked(const QModelIndex &index);
    void slotHeaderClicked(int column);
    void slotSectionResized(int, int, int);

private:
    void fitColumns();
    QIcon mapTypesIcon(const QStringList &types) const;
    bool isMapMissing(const QString &mapId);

    QString m_lastSearchKey;
    const QMap<int, QPixmap> *m_icons = nullptr;
    const QMap<int, QString> *m_names = nullptr;
    MultisortTableView *m_table = nullptr;
    QMap<QString, QPixmap> m_mapTypeIcons;
    MyItemModel *m_model = nullptr;
    QPixmap m_downloadIcon;
    std::unique_ptr<QTimer> m_rowTimer;
    VisibleRowFitter *m_rowFitter = nullptr; // a child of the table
    const VLMapManager *m_catalogue = nullptr;
    // Whether a hit's map is missing, asked of the catalogue once per map and search: the
    // catalogue looks on the disk, and a short query has tens of thousands of hits on a few maps.
    QHash<QString, bool> m_missingMaps;
    const DBSuche2 *m_engine = nullptr;
    SearchMapHost *m_host = nullptr;
};
