/*
 * Feeds the category list from a subject group table; without a table there are no rows, and a
 * failed lookup leaves the caller's record unchanged.
 */
#include "SGListModel.h"

#include "VLSgInfo.h"

SGListModel::SGListModel(QObject *parent)
    : CategoryListModel(36.0, false, parent)
{
}

int SGListModel::tableRowCount() const
{
    return m_table ? m_table->rowCount() : 0;
}

bool SGListModel::categoryAt(int row, VzInfo *record) const
{
    SgInfo group;
    if (!m_table || !m_table->recordAtRow(row, &group))
        return false;
    static_cast<SgInfo &>(*record) = group;
    return true;
}
