/*
 * Answers the tile list's questions about row count and row content from the category table, with
 * no rows while none is set.
 */
#include "VZListModel.h"

#include "VLVzInfo.h"

VZListModel::VZListModel(QObject *parent)
    : CategoryListModel(25.0, true, parent)
{
}

int VZListModel::tableRowCount() const
{
    return m_table ? m_table->rowCount() : 0;
}

bool VZListModel::categoryAt(int row, VzInfo *record) const
{
    return m_table && m_table->recordAtRow(row, record);
}
