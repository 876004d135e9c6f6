/*
 * Sorts rows by several columns at once by running one stable single-column sort per key.
 * sortColumn edits the key list and its orders, then resort calls sortBy for each key; sortBy
 * reads the column into m_cells, which lessThan looks up by source row while the base class sorts.
 * headerData derives icons and rank numbers from the same key list. The position map and the
 * plain-key columns only shape the ranks, and setting them moves no rows by itself.
 */
#include "AlphanumSortProxyModel.h"

AlphanumSortProxyModel::AlphanumSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void AlphanumSortProxyModel::setSortIcons(const QIcon &ascending, const QIcon &descending)
{
    m_ascendingIcon = ascending;
    m_descendingIcon = descending;
}

static Qt::SortOrder reversed(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

void AlphanumSortProxyModel::sortColumn(int column, bool add)
{
    if (add) {
        if (m_sortColumns.contains(column)) {
            // A key reversed here keeps its place in the list: with keys {2, 5}, adding 2 again
            // flips column 2, which stays the most significant.
            m_sortOrders[column] = reversed(m_sortOrders.value(column));
        } else {
            m_sortOrders[column] = Qt::AscendingOrder;
            m_sortColumns.append(column);
        }
    } else if (m_sortColumns.size() == 1 && m_sortColumns.first() == column) {
        m_sortOrders[column] = reversed(m_sortOrders.value(column));
    } else {
        // Also reached for a column that is one of several keys: with keys {2, 5}, choosing 5
        // alone leaves {5}, ascending even if it was descending before.
        m_sortOrders.clear();
        m_sortColumns = {column};
        m_sortOrders[column] = Qt::AscendingOrder;
    }

    resort();
    // Without columns the last section would be -1, which is no valid range for the signal.
    if (const int columns = columnCount(); columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void AlphanumSortProxyModel::setFilter(const QMap<int, QString> &textFilters)
{
    m_textFilters = textFilters;
}

void AlphanumSortProxyModel::setFilter(const QMap<int, int> &positions)
{
    m_positions = positions;
    // Inverts the map for rank(): {0: 7, 1: 3, 2: 7} becomes 7 at 0 and 3 at 1.
    m_valuePositions.clear();
    m_valuePositions.reserve(positions.size());
    // Ascending positions: the first position of a value is the one that stays.
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        if (!m_valuePositions.contains(it.value()))
            m_valuePositions.insert(it.value(), it.key());
}

void AlphanumSortProxyModel::setPlainKeys(int column, bool plain)
{
    if (plain)
        m_plainKeyColumns.insert(column);
    else
        m_plainKeyColumns.remove(column);
}

// Keys {2, 5} sort by column 5 first and by column 2 last, so rows equal in column 2 stay ordered
// by column 5.
void AlphanumSortProxyModel::resort()
{
    if (!m_sortingEnabled)
        return;
    // Each sort is stable: sorting from the least significant key to the most significant
    // one leaves ties in the order of the keys below.
    for (int i = m_sortColumns.size() - 1; i >= 0; --i)
        sortBy(m_sortColumns.at(i), m_sortOrders.value(m_sortColumns.at(i)));
}

void AlphanumSortProxyModel::clearSortColumns()
{
    // No sort is started here, so the base class keeps the column and order of its last sort.
    m_sortColumns.clear();
    m_sortOrders.clear();
    if (const int columns = columnCount(); columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

QVariant AlphanumSortProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Numbers the rows by their place in the proxy, from 1, so the numbers do not travel with
        // the rows when sorting.
        if (role == Qt::DisplayRole)
            return section + 1;
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }
    if (role == Qt::DecorationRole) {
        if (!m_sortColumns.contains(section))
            return QVariant();
        return m_sortOrders.value(section) == Qt::DescendingOrder ? m_descendingIcon : m_ascendingIcon;
    }
    if (role == Qt::DisplayRole) {
        const QString title = sourceModel() ? sourceModel()->headerData(section, orientation, role).toString()
                                            : QString();
        const int rank = m_sortColumns.indexOf(section);
        // With keys {4, 1} a column 1 titled "Name" shows "2: Name"; a single key needs no number.
        if (m_sortColumns.size() > 1 && rank >= 0)
            return QStringLiteral("%1: %2").arg(rank + 1).arg(title);
        return title;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void AlphanumSortProxyModel::sortBy(int column, Qt::SortOrder order)
{
    QAbstractItemModel *source = sourceModel();
    if (source && column >= 0 && column < source->columnCount()) {
        const int rows = source->rowCount();
        m_cells.column = column;
        m_cells.ranks.resize(rows);
        m_cells.texts.fill(QString(), rows);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex cell = source->index(row, column);
            m_cells.ranks[row] = rank(cell);
            // Texts matter only between two keyless cells, so keyed cells skip this read.
            if (m_cells.ranks[row] < 0)
                m_cells.texts[row] = cell.data(Qt::DisplayRole).toString();
        }
    }
    sort(column, order);
    // The table holds only for this sort; kept longer, it would feed old ranks to a sort that the
    // base class starts after a source change.
    m_cells = Cells();
}

int AlphanumSortProxyModel::rank(const QModelIndex &cell) const
{
    const QVariant key = cell.data(SortKeyRole);
    if (key.isNull())
        return -1;
    // Negative ranks are reserved for keyless cells, so a plain key of -5 counts as 0.
    if (m_plainKeyColumns.contains(cell.column()))
        return qMax(0, key.toInt());
    return m_valuePositions.value(key.toInt(), 0);
}

bool AlphanumSortProxyModel::lessThan(int leftRank, const QString &leftText, int rightRank,
                                      const QString &rightText) const
{
    if (leftRank < 0 && rightRank < 0)
        return QString::localeAwareCompare(leftText, rightText) < 0;
    // A keyless cell has -1 and so comes below any keyed cell, whose rank is at least 0.
    return leftRank < rightRank;
}

bool AlphanumSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The table covers top-level rows only. A child cell can have the same row number as a
    // top-level one, so its parent must be checked before the lookup.
    const bool read = left.column() == m_cells.column && !left.parent().isValid() && !right.parent().isValid()
        && left.row() < m_cells.ranks.size() && right.row() < m_cells.ranks.size();
    if (read)
        return lessThan(m_cells.ranks.at(left.row()), m_cells.texts.at(left.row()), m_cells.ranks.at(right.row()),
                        m_cells.texts.at(right.row()));
    // A sort the proxy starts itself, after a change of the source.
    const int leftRank = rank(left);
    const int rightRank = rank(right);
    return lessThan(leftRank, leftRank < 0 ? left.data(Qt::DisplayRole).toString() : QString(), rightRank,
                    rightRank < 0 ? right.data(Qt::DisplayRole).toString() : QString());
}
