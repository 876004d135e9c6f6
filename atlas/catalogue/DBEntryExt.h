#pragma once

#include "DBEntry.h"

#include <QString>

// A register hit together with the search text that found it. The search text takes no
// part in equality, so one place found through several search texts is one hit.
class DBEntryExt : public DBEntry
{
public:
    DBEntryExt() = default;
    DBEntryExt(const QString &registerId, int signatureCode, const QString &displayName,
               const QString &polygonText, const QString &searchText);

    bool operator==(const DBEntryExt &other) const { return DBEntry::operator==(other); }
    bool operator!=(const DBEntryExt &other) const { return !(*this == other); }

    QString searchText;
};
