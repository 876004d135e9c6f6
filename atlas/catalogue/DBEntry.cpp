/*
 * Builds a register hit from its four values and compares two hits field by field, so two are
 * equal only when all four agree exactly.
 */
#include "DBEntry.h"

DBEntry::DBEntry(const QString &registerId, int signatureCode, const QString &displayName,
                 const QString &polygonText)
    : registerId(registerId)
    , signatureCode(signatureCode)
    , displayName(displayName)
    , polygonText(polygonText)
{
}

bool DBEntry::operator==(const DBEntry &other) const
{
    return registerId == other.registerId && signatureCode == other.signatureCode
        && displayName == other.displayName && polygonText == other.polygonText;
}
