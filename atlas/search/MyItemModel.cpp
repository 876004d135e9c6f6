/*
 * Presents several separately sorted tables as one list. Asked for a cell, the model walks the
 * groups in a fixed order and adds up their sizes until one holds the row; the group's header
 * comes from the model's own items, its hits from the sorting proxy. A fill runs beginFill, then
 * rows into the class models, then endFill; in between the proxies have no source, so outside
 * plain mode every cell reads empty. Each header item has to sit at the row where the sizes before
 * it put its group's start.
 */
#include "MyItemModel.h"

#include "AlphanumSortProxyModel.h"
#include "MultisortTableView.h"
#include "SearchHitClass.h"

#include <QCoreApplication>

namespace {

// The map-type column sorts by the types' order as plain numbers.
constexpr int kMapTypeColumn = 2;

} // namespace

MyItemModel::MyItemModel(int rows, int columns, QObject *parent)
    : QStandardItemModel(rows, columns, parent)
    , m_groupOrder({0, 1, 2, 3, 4, 5, 6, 7})
{
}

MyItemModel::~MyItemModel()
{
    // The views first: their proxies watch the class models.
    qDeleteAll(m_sortingViews);
    qDeleteAll(m_classModels);
}

QStringList MyItemModel::columnTitles()
{
    return {QCoreApplication::translate("QObject", "Kategorie"), QCoreApplication::translate("QObject", "Name"),
            QCoreApplication::translate("QObject", "Kartentyp"), QCoreApplication::translate("QObject", "Kartentitel")};
}

QStandardItemModel *MyItemModel::model(int hitClass)
{
    if (QStandardItemModel *existing = m_classModels.value(hitClass))
        return existing;
    // Made without a parent, so the destructor has to delete it.
    auto *classModel = new QStandardItemModel(0, 4);
    classModel->setObjectName(QString::number(hitClass));
    classModel->setHorizontalHeaderLabels(columnTitles());
    m_classModels.insert(hitClass, classModel);

    auto *view = new MultisortTableView;
    view->setModifier(Qt::ShiftModifier);
    view->setSortingEnabled(true);
    view->setModel(classModel);
    view->proxyModel()->setDynamicSortFilter(false);
    // A class first met during a fill is connected in endFill with the others.
    if (!m_filling)
        view->setProxyModel(classModel);
    view->setPlainKeys(kMapTypeColumn);
    if (m_order)
        view->setFilter(QMap<int, int>(*m_order));
    m_sortingViews.insert(hitClass, view);
    return classModel;
}

QVariant MyItemModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this)
        return QVariant();
    if (m_plainMode)
        return QStandardItemModel::data(index, role);
    int start = 0;
    for (int hitClass : m_groupOrder) {
        bool found = true;
        // start goes in by value and comes back through the pointer: a group that is passed moves
        // it on, an empty one leaves it.
        const QVariant value = proxymodeldata(hitClass, index, role, start, &start, &found);
        if (found)
            return value;
    }
    return QVariant();
}

QVariant MyItemModel::proxymodeldata(int hitClass, const QModelIndex &index, int role, int groupStart,
                                     int *nextStart, bool *found) const
{
    const MultisortTableView *view = m_sortingViews.value(hitClass);
    const AlphanumSortProxyModel *proxy = view ? view->proxyModel() : nullptr;
    // A group without hits takes no row at all, not even for its header.
    const int rows = proxy && proxy->sourceModel() ? proxy->rowCount() : 0;
    if (rows == 0) {
        *found = false;
        return QVariant();
    }
    const int row = index.row();
    if (row == groupStart)
        return QStandardItemModel::data(index, role);
    // With groups of 2 and 3 hits the headers are rows 0 and 3; row 5 then reads proxy row 5 - 3 -
    // 1 = 1 of the second group.
    if (row > groupStart && row <= groupStart + rows)
        return proxy->index(row - groupStart - 1, index.column()).data(role);
    *nextStart = groupStart + rows + 1;
    *found = false;
    return QVariant();
}

QVariant MyItemModel::modeldata(int hitClass, const QModelIndex &index, int role, int groupStart,
                                int *nextStart) const
{
    const QStandardItemModel *classModel = m_classModels.value(hitClass);
    const int rows = classModel ? classModel->rowCount() : 0;
    if (rows == 0 || index.row() < groupStart)
        return QVariant();
    const int row = index.row();
    if (row == groupStart)
        return role == Qt::DisplayRole && index.column() == 0 ? QStandardItemModel::data(index, role) : QVariant();
    if (row <= groupStart + rows)
        return classModel->index(row - groupStart - 1, index.column()).data(role);
    *nextStart = groupStart + rows + 1;
    return QVariant();
}

QVariant MyItemModel::frozenItem(int count, int hitClass) const
{
    const QString label = SearchHitClasses::label(hitClass);
    // The label carries a place marker that arg fills with the count.
    return label.isEmpty() ? QString() : label.arg(count);
}

void MyItemModel::headerClicked(int column)
{
    // The row count stays the same and only the hit behind a row changes, so a layout change is
    // enough to make attached views read again.
    emit layoutAboutToBeChanged();
    for (MultisortTableView *view : qAsConst(m_sortingViews))
        view->headerClicked(column);
    emit layoutChanged();
}

void MyItemModel::beginFill()
{
    m_filling = true;
    for (MultisortTableView *view : qAsConst(m_sortingViews))
        view->proxyModel()->setSourceModel(nullptr);
}

void MyItemModel::endFill()
{
    m_filling = false;
    for (auto it = m_sortingViews.cbegin(); it != m_sortingViews.cend(); ++it) {
        it.value()->setProxyModel(m_classModels.value(it.key()));
        // Dynamic sorting is off, so the sort has to be asked for once the rows are back.
        it.value()->proxyModel()->resort();
    }
}

void MyItemModel::reset()
{
    // Removing rows instead of calling clear() keeps the columns and their titles.
    removeRows(0, rowCount());
    for (QStandardItemModel *classModel : qAsConst(m_classModels))
        classModel->removeRows(0, classModel->rowCount());
}
