/*
 * Compares dotted versions by their first differing part and wraps a bare version into the longer
 * dotted form.
 */
#include "VersionCheck.h"

#include <QStringList>

bool VersionCheck::hasNewVersion(const QString &installed, const QString &offered)
{
    if (installed.isEmpty() || offered.isEmpty())
        return false;
    const QStringList mine = installed.split(QLatin1Char('.'));
    const QStringList theirs = offered.split(QLatin1Char('.'));
    if (mine.size() != theirs.size())
        return false;
    for (int i = 0; i < mine.size(); ++i) {
        // toUInt gives 0 for anything that is not a number, the empty part included.
        const uint a = mine[i].toUInt();
        const uint b = theirs[i].toUInt();
        // The first differing part decides: for 1.9 against 1.10, 9 and 10 give true, though as
        // text "10" sorts before "9".
        if (a != b)
            return b > a;
    }
    return false;
}

QString VersionCheck::normalised(const QString &text)
{
    return text.isEmpty() ? QString() : QStringLiteral("0.0.") + text + QStringLiteral(".0");
}
