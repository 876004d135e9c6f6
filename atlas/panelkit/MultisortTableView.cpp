/*
 * Passes header clicks, filters and sort icons on to one sort proxy created with the view.
 * setProxyModel feeds the proxy and setModel puts it into the view, so rows appear only once both
 * have been called.
 */
#include "MultisortTableView.h"

#include "AlphanumSortProxyModel.h"
#include "QToolTipper.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

MultisortTableView::MultisortTableView(QWidget *parent)
    : QTableView(parent)
    , m_proxy(new AlphanumSortProxyModel(this))
{
    m_proxy->setSortIcons(style()->standardIcon(QStyle::SP_ArrowUp), style()->standardIcon(QStyle::SP_ArrowDown));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &MultisortTableView::headerClicked);
    // Qt sends an item view's tool-tip events to its viewport, so the filter is installed there
    // and not on the view.
    viewport()->installEventFilter(new QToolTipper(this));
}

void MultisortTableView::setSortIcons(const QIcon &ascending, const QIcon &descending)
{
    m_proxy->setSortIcons(ascending, descending);
}

void MultisortTableView::setModel(QAbstractItemModel *model)
{
    // A null model is ignored, so the proxy cannot be taken out of the view this way.
    if (model)
        QTableView::setModel(m_proxy);
}

void MultisortTableView::setProxyModel(QAbstractItemModel *source)
{
    // On null the proxy keeps the source and object name it has.
    if (!source)
        return;
    m_proxy->setObjectName(source->objectName());
    m_proxy->setSourceModel(source);
}

void MultisortTableView::setFilter(const QMap<int, QString> &textFilters)
{
    m_proxy->setFilter(textFilters);
}

void MultisortTableView::setFilter(const QMap<int, int> &positions)
{
    m_proxy->setFilter(positions);
}

void MultisortTableView::setPlainKeys(int column)
{
    m_proxy->setPlainKeys(column);
}

void MultisortTableView::headerClicked(int column)
{
    // The second argument is true while the modifier is held and keeps the earlier sort keys.
    if (m_sortingEnabled)
        m_proxy->sortColumn(column, QApplication::keyboardModifiers().testFlag(m_modifier));
}

void MultisortTableView::headerClicked2(int column)
{
    // Sorts as if the modifier were held, whatever the keyboard state.
    if (m_sortingEnabled)
        m_proxy->sortColumn(column, true);
}
