#include "VZListModel.h"

#include "ApplicationServices.h"
#include "VLVzInfo.h"

namespace {
VLVzInfo *table()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->categoryTable() : nullptr;
}
} // namespace

VZListModel::VZListModel(QObject *parent)
    : CategoryListModel(25.0, true, parent)
{
}

int VZListModel::tableRowCount() const
{
    const VLVzInfo *categories = table();
    return categories ? categories->rowCount() : 0;
}

bool VZListModel::categoryAt(int row, VzInfo *record) const
{
    const VLVzInfo *categories = table();
    return categories && categories->recordAtRow(row, record);
}
