#pragma once

#include <QTableView>

class AlphanumSortProxyModel;

// A table view that sorts by several columns: a header click sorts by that column alone,
// a click with the modifier key held adds it as a further key, and a click on a sorted
// column reverses it. The view always shows its own sort proxy over the model given to
// setProxyModel, and shows each cell's tool-tip text over the cell.
class MultisortTableView : public QTableView
{
    Q_OBJECT

public:
    explicit MultisortTableView(QWidget *parent = nullptr);

    void setSortIcons(const QIcon &ascending, const QIcon &descending);
    // The key that adds a column to the sort keys; Control at first.
    void setModifier(Qt::KeyboardModifier modifier) { m_modifier = modifier; }
    // Whether header clicks sort; off at first. The table view's own sorting stays off.
    virtual void setSortingEnabled(bool enabled) { m_sortingEnabled = enabled; }

    // Any model switches the view to its sort proxy; the model itself is not shown.
    void setModel(QAbstractItemModel *model) override;
    // Makes `source` the sort proxy's source; the proxy takes its object name.
    void setProxyModel(QAbstractItemModel *source);
    AlphanumSortProxyModel *proxyModel() const { return m_proxy; }

    void setFilter(const QMap<int, QString> &textFilters);
    void setFilter(const QMap<int, int> &positions);
    // The column's sort keys are plain integers, not looked up in the position map.
    void setPlainKeys(int column);

public slots:
    void headerClicked(int column);
    void headerClicked2(int column);

private:
    AlphanumSortProxyModel *m_proxy;
    Qt::KeyboardModifier m_modifier = Qt::ControlModifier;
    bool m_sortingEnabled = false;
};
