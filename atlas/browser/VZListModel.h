#pragma once

#include "CategoryListModel.h"

// The map-index categories of the running product as tiles of the category list.
class VZListModel : public CategoryListModel
{
    Q_OBJECT

public:
    explicit VZListModel(QObject *parent = nullptr);

protected:
    int tableRowCount() const override;
    bool categoryAt(int row, VzInfo *record) const override;
};
