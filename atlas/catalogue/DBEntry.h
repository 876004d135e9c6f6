#pragma once

#include <QString>

// One hit of the register search.
class DBEntry
{
public:
    DBEntry() = default;
    DBEntry(const QString &registerId, int signatureCode, const QString &displayName,
            const QString &polygonText);

    bool operator==(const DBEntry &other) const;
    bool operator!=(const DBEntry &other) const { return !(*this == other); }

    QString registerId;   // the map the place lies on
    int signatureCode = 0;
    QString displayName;
    QString polygonText;  // "x,y x,y ..." in decimal
};
