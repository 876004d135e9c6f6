#pragma once

#include "CategoryListModel.h"

// The subject groups of the running product as tiles of the category list.
class SGListModel : public CategoryListModel
{
    Q_OBJECT

public:
    explicit SGListModel(QObject *parent = nullptr);

protected:
    int tableRowCount() const override;
    bool categoryAt(int row, VzInfo *record) const override;
};
