#include "VisibleRowFitter.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

VisibleRowFitter::VisibleRowFitter(QTableView *table)
    : QObject(table)
    , m_table(table)
    , m_viewport(table->viewport())
{
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &VisibleRowFitter::fitVisible);
    m_viewport->installEventFilter(this);
    watchModel();
}

void VisibleRowFitter::watchModel()
{
    if (m_model == m_table->model())
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = m_table->model();
    if (!m_model)
        return;
    // Sorting moves the hits between rows, whose heights stay where they were.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &VisibleRowFitter::refit);
    connect(m_model, &QAbstractItemModel::modelReset, this, &VisibleRowFitter::refit);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &VisibleRowFitter::refit);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &VisibleRowFitter::refit);
}

void VisibleRowFitter::refit()
{
    m_fitted.assign(m_fitted.size(), false);
    fitVisible();
}

void VisibleRowFitter::fitVisible()
{
    watchModel();
    if (!m_model)
        return;
    const int rows = m_model->rowCount(m_table->rootIndex());
    m_fitted.resize(size_t(rows), false);
    // A hidden table lays out its viewport only when shown: until then its own height counts.
    const int bottom = m_table->isVisible() ? m_table->viewport()->height() : m_table->height();
    for (int row = qMax(0, m_table->rowAt(0)); row < rows; ++row) {
        if (m_table->isRowHidden(row))
            continue;
        if (m_table->rowViewportPosition(row) >= bottom)
            break;
        if (!m_fitted[size_t(row)]) {
            m_table->resizeRowToContents(row);
            m_fitted[size_t(row)] = true;
        }
    }
}

bool VisibleRowFitter::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport still has events while the table is destroyed: compare, do not ask the table.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fitVisible();
    return QObject::eventFilter(watched, event);
}
