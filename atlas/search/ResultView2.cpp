#include "ResultView2.h"

#include "MyItemModel.h"

#include <QHeaderView>

ResultView2::ResultView2(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this, &ResultView2::activateRow);
}

void ResultView2::setResultModel(MyItemModel *model)
{
    m_model = model;
    setModel(model);
}

void ResultView2::layoutRows()
{
    clearSpans();
    if (!m_model)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->isHeaderRow(row))
            setSpan(row, 0, 1, MyItemModel::ColumnCount);
    }
    resizeColumnToContents(MyItemModel::ColumnName);
    resizeRowsToContents();
}

void ResultView2::activateRow(const QModelIndex &index)
{
    if (!m_model || !index.isValid() || !m_model->isHitRow(index.row()))
        return;
    const QModelIndex first = m_model->index(index.row(), 0);
    const QString mapId = first.data(MyItemModel::MapIdRole).toString();
    if (mapId.isEmpty())
        return;
    emit signalHitActivated(first.data(MyItemModel::HitClassRole).toInt(),
                            first.data(MyItemModel::HitIndexRole).toInt(), mapId);
}
