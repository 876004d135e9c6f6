#pragma once

#include "VLBasisWidget.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>

class DBSuche2;
class ProduktFileStructure;
class QLabel;
class ResultLegende;
class ResultView2;
class SearchMapHost;
class VLMapManager;
struct PsdLayerInfoQt;

namespace Ui {
class ResultWidget5;
}

// The search window's form with its two result tables (1: all maps, 2: the map shown),
// the search engine, the category data the tables share and the legend window. It runs a
// search for a scope and a text and remembers per scope what it last showed.
class ResultWidget5 : public VLBasisWidget
{
    Q_OBJECT

public:
    explicit ResultWidget5(QWidget *parent = nullptr);
    ~ResultWidget5() override;

    void initUi();
    void retranslateUi();

    // One search in a scope; a whole number is left to the page lookup.
    void sucheNach(int scopeId, const QString &query, bool force);
    // The search engine, made on first use; it opens the register first when an opening
    // is pending.
    DBSuche2 *suchePhonet();
    // Lets the register be opened at the engine's next use instead of now: a product load
    // then leaves the register's work (its search keys) to the first search.
    void openDatabaseOnFirstUse();
    // Lets go of the register files before downloaded content replaces them, and drops a
    // pending opening; the next product load opens them again.
    void closeDatabase();
    // Reads the categories of the economy maps' "Items" group (null: there is none) and
    // lays out the category legend.
    void setupSearchItems(const QList<PsdLayerInfoQt *> *items);
    QLabel *addKategorieIcon(const QPixmap &picture);
    QLabel *addKategorieString(const QString &name);
    // Empties both result tables.
    void reset();

    // The running product's files and catalogue, and the main window's map views; none
    // is owned. The register opens when the owner opens it through suchePhonet() or asks
    // for it with openDatabaseOnFirstUse().
    void setProduct(const ProduktFileStructure *files, VLMapManager *catalogue);
    void setMapHost(SearchMapHost *host);

    Ui::ResultWidget5 *form() const { return ui; }
    ResultView2 *resultView(int scopeId) const { return m_views.value(scopeId); }
    int hitCount() const { return m_hitCount; }
    // The legend window; null before its first use.
    ResultLegende *legendWindow() const;
    const QMap<int, QPixmap> &categoryIcons() const { return m_icons; }
    const QMap<int, QString> &categoryNames() const { return m_names; }
    const QMap<int, int> &categoryOrder() const { return m_order; }

signals:
    // A hit asks for its map to be opened.
    void signalChangeMapView(const QString &mapId);

public slots:
    void slotLegendeClicked();

protected:
    SearchMapHost *mapHost() const { return m_host; }
    Ui::ResultWidget5 *ui;

private:
    void showCount(int count);
    // Says which register files the opening found damaged.
    void reportDamagedRegisters();

    QMap<int, ResultView2 *> m_views;
    // Owned, but a child of the main window, which may delete it first.
    QPointer<ResultLegende> m_legend;
    DBSuche2 *m_engine = nullptr;
    bool m_openPending = false;
    QMap<int, QPixmap> m_icons;
    QMap<int, QString> m_names;
    QMap<int, int> m_order;
    int m_hitCount = -1;
    QMap<int, int> m_hitCounts;
    int m_laidOut = -1;
    const ProduktFileStructure *m_files = nullptr;
    VLMapManager *m_catalogue = nullptr;
    SearchMapHost *m_host = nullptr;
};
