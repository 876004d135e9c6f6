#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

// A sort proxy for several sort columns at once. Cells compare by their display texts,
// or, where they carry a numeric sort key (role SortKeyRole), by the key's position in a
// position map. The header shows each sorted column's direction as an icon and, while
// more than one column is sorted, its rank among the sort keys.
class AlphanumSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr int SortKeyRole = Qt::UserRole + 100;

    explicit AlphanumSortProxyModel(QObject *parent = nullptr);

    // Off: clicks still change the sort keys and the header, but the rows keep their order.
    void setSortingEnabled(bool enabled) { m_sortingEnabled = enabled; }
    void setSortIcons(const QIcon &ascending, const QIcon &descending);

    // Sorts by `column` alone, or with `add` as a further, least significant key; a
    // column that is already a key reverses its order instead.
    void sortColumn(int column, bool add);

    // Kept for the search window; the proxy filters nothing by them.
    void setFilter(const QMap<int, QString> &textFilters);
    // The position map: position to sort-key value. A value ranks at its first (lowest)
    // position; a value that is not in the map at position 0.
    void setFilter(const QMap<int, int> &positions);

    // A column whose sort keys are plain integers, compared as they are, instead of values
    // looked up in the position map.
    void setPlainKeys(int column, bool plain = true);
    // Sorts again by the sort columns, as after rows came in unsorted.
    void resort();
    // Forgets every sort column, so that the header shows no indicator; rows stay.
    void clearSortColumns();

    QList<int> sortColumns() const { return m_sortColumns; }
    Qt::SortOrder sortOrder(int column) const { return m_sortOrders.value(column, Qt::AscendingOrder); }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // Cells without a sort key come before cells with one; two keyless cells compare by
    // their display texts in the locale's order, two keyed cells by their positions.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // A cell's rank: the position of its sort key (the key itself in a plain-key column),
    // or -1 for a cell without one.
    int rank(const QModelIndex &cell) const;
    bool lessThan(int leftRank, const QString &leftText, int rightRank, const QString &rightText) const;
    // Sorts the proxy by one column, with each top-level cell's rank and text read once.
    void sortBy(int column, Qt::SortOrder order);

    QHash<int, Qt::SortOrder> m_sortOrders;
    QList<int> m_sortColumns;
    QIcon m_ascendingIcon;
    QIcon m_descendingIcon;
    QMap<int, QString> m_textFilters;
    QMap<int, int> m_positions;
    // Sort-key value to its position, made once from the position map.
    QHash<int, int> m_valuePositions;
    QSet<int> m_plainKeyColumns;
    bool m_sortingEnabled = true;

    // The cells of the column being sorted by sortBy, by source row.
    struct Cells {
        int column = -1;
        QVector<int> ranks;
        QVector<QString> texts; // only for cells without a sort key
    } m_cells;
};
