#pragma once

#include "DBSuche2.h"

#include <QStandardItemModel>

class VLMapManager;

// The table of one search's hits: a header row per non-empty class ("Volltreffer (2)" …)
// followed by one row per hit in four columns: category, name, the map's types and the
// map's title. Every item carries its class; hit rows also carry the map id and the hit.
class MyItemModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { ColumnCategory = 0, ColumnName = 1, ColumnTypes = 2, ColumnTitle = 3, ColumnCount = 4 };
    enum Role {
        HitClassRole = Qt::UserRole + 1,
        MapIdRole,
        HitIndexRole, // index of the hit within its class of the result map; -1 on header rows
        HeaderRole
    };

    explicit MyItemModel(QObject *parent = nullptr);

    // Fills the table from the result map; the catalogue gives map titles and types (may be
    // null). Returns the number of hits shown; 0 shows a single "Keine Treffer" row, a null
    // result an empty table.
    int showSearchResult(const DBSuche2::ResultTable *result, const VLMapManager *catalogue);

    bool isHeaderRow(int row) const;
    bool isHitRow(int row) const;

private:
    void appendHeader(int hitClass, int count);
    void appendHit(int hitClass, int index, const QString &mapId, const DBEntry &hit, const VLMapManager *catalogue);
    void setColumnTitles();
};
