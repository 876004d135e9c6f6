#include "EbenenInfo.h"

namespace {
const QString kMapPart = QStringLiteral("K");
const QString kTextPart = QStringLiteral("T");
} // namespace

void EbenenInfo::setChecked(const QString &kind, bool on)
{
    if (kind == kMapPart) {
        if (!textOnly)
            mapChecked = on;
    } else if (kind == kTextPart) {
        if (isText())
            textChecked = on;
    }
}

bool EbenenInfo::isChecked(const QString &kind) const
{
    if (kind == kMapPart)
        return !textOnly && mapChecked;
    if (kind == kTextPart)
        return isText() && textChecked;
    return false;
}
