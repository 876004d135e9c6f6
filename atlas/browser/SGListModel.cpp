#include "SGListModel.h"

#include "ApplicationServices.h"
#include "VLSgInfo.h"

namespace {
VLSgInfo *table()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->subjectGroupTable() : nullptr;
}
} // namespace

SGListModel::SGListModel(QObject *parent)
    : CategoryListModel(36.0, false, parent)
{
}

int SGListModel::tableRowCount() const
{
    const VLSgInfo *groups = table();
    return groups ? groups->rowCount() : 0;
}

bool SGListModel::categoryAt(int row, VzInfo *record) const
{
    const VLSgInfo *groups = table();
    SgInfo group;
    if (!groups || !groups->recordAtRow(row, &group))
        return false;
    static_cast<SgInfo &>(*record) = group;
    return true;
}
