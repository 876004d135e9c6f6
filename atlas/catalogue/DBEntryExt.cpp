/*
 * Hands the four hit values to the base and keeps the search text beside them.
 */
#include "DBEntryExt.h"

DBEntryExt::DBEntryExt(const QString &registerId, int signatureCode,
                       const QString &displayName, const QString &polygonText,
                       const QString &searchText)
    : DBEntry(registerId, signatureCode, displayName, polygonText)
    , searchText(searchText)
{
}
