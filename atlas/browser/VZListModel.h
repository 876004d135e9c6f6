#pragma once

#include "CategoryListModel.h"

class VLVzInfo;

// The map-index categories of the running product as tiles of the category list.
class VZListModel : public CategoryListModel
{
    Q_OBJECT

public:
    explicit VZListModel(QObject *parent = nullptr);

    // The table the tiles show; not owned. Without one the list is empty.
    void setTable(const VLVzInfo *table) { m_table = table; }

protected:
    int tableRowCount() const override;
    bool categoryAt(int row, VzInfo *record) const override;

private:
    const VLVzInfo *m_table = nullptr;
};
