/*
 * Guards the two check boxes of a layer row, so that a part the row lacks can be neither set nor
 * reported as checked.
 */
#include "EbenenInfo.h"

namespace {
const QString kInfoMapPart = QStringLiteral("K");
const QString kInfoTextPart = QStringLiteral("T");
} // namespace

void EbenenInfo::setChecked(const QString &kind, bool on)
{
    if (kind == kInfoMapPart) {
        if (!textOnly)
            mapChecked = on;
    } else if (kind == kInfoTextPart) {
        if (isText())
            textChecked = on;
    }
}

bool EbenenInfo::isChecked(const QString &kind) const
{
    // Tests the row again, since the public flags can be changed directly.
    if (kind == kInfoMapPart)
        return !textOnly && mapChecked;
    if (kind == kInfoTextPart)
        return isText() && textChecked;
    return false;
}
