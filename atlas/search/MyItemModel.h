#pragma once

#include <QList>
#include <QMap>
#include <QStandardItemModel>

class MultisortTableView;

// The model behind a result table: the hits of one search in groups, one per hit class,
// each headed by a row that stays at the top of its group. The model holds only the header
// rows as items of its own; each class keeps its hit rows in a class model, kept sorted by
// the proxy of a table view of its own that is never shown, and every other row of the
// model is answered from the sorted rows of the class it falls into. A header click sorts
// every group alike and never moves a header or mixes groups.
class MyItemModel : public QStandardItemModel
{
    Q_OBJECT

public:
    MyItemModel(int rows, int columns, QObject *parent = nullptr);
    ~MyItemModel() override;

    // The four column titles of every result table, in the language loaded.
    static QStringList columnTitles();

    // The search window's category order (position to signature code); copied into each
    // class sorting view made afterwards.
    void setOrderMap(QMap<int, int> *order) { m_order = order; }

    // The class model of a hit class, made with its sorting view on first use.
    QStandardItemModel *model(int hitClass);
    // The class's sorting view; null before its class model was made.
    MultisortTableView *sortingView(int hitClass) const { return m_sortingViews.value(hitClass); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The lookup of one group starting at groupStart: found stays true when the group
    // holds the row; otherwise *nextStart becomes the row after the group (unchanged for a
    // group that takes no rows).
    QVariant proxymodeldata(int hitClass, const QModelIndex &index, int role, int groupStart, int *nextStart,
                            bool *found) const;
    // The same lookup on the unsorted class model; the header answers only the display
    // role of its first column.
    QVariant modeldata(int hitClass, const QModelIndex &index, int role, int groupStart, int *nextStart) const;
    // The header text of a hit class with its count; empty for an unknown class.
    QVariant frozenItem(int count, int hitClass) const;

    // Sorts every group by the column with the table's rule (Shift adds a key).
    void headerClicked(int column);
    // Removes every row of the model and of the class models; the class models and their
    // sort states stay.
    void reset();

    // Between these two the class sorting views let go of their class models, so that a
    // large result fills them without re-sorting after every row; the end sorts each group
    // by its sort state again.
    void beginFill();
    void endFill();

    // Plain mode answers from the model's own items only (the no-hit row).
    void setPlainMode(bool plain) { m_plainMode = plain; }
    bool plainMode() const { return m_plainMode; }

private:
    QMap<int, QStandardItemModel *> m_classModels;
    QMap<int, MultisortTableView *> m_sortingViews;
    QList<int> m_groupOrder;
    QMap<int, int> *m_order = nullptr;
    bool m_plainMode = false;
    bool m_filling = false;
};
