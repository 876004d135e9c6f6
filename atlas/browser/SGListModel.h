#pragma once

#include "CategoryListModel.h"

class VLSgInfo;

// The subject groups of the running product as tiles of the category list.
class SGListModel : public CategoryListModel
{
    Q_OBJECT

public:
    explicit SGListModel(QObject *parent = nullptr);

    // The table the tiles show; not owned. Without one the list is empty.
    void setTable(const VLSgInfo *table) { m_table = table; }

protected:
    int tableRowCount() const override;
    bool categoryAt(int row, VzInfo *record) const override;

private:
    const VLSgInfo *m_table = nullptr;
};
