/*
 * Turns typed text into a page id by padding the number and taking the first id that contains it.
 */
#include "PageLookup.h"

bool PageLookup::isPageNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

QString PageLookup::padded(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return QString();
    if (value <= 9)
        return QStringLiteral("00") + text;
    if (value <= 99)
        return QStringLiteral("0") + text;
    return text;
}

QString PageLookup::find(const QStringList &pageIds, const QString &atlasId, const QString &text)
{
    const QString number = padded(text);
    if (number.isEmpty())
        return QString();
    for (const QString &id : pageIds) {
        QString rest = id;
        // Removed first so that digits of the atlas id cannot match: with atlas id "D100" and text
        // "100", "D100_042" would otherwise be a hit.
        if (!atlasId.isEmpty())
            rest.remove(atlasId, Qt::CaseSensitive);
        if (rest.contains(number, Qt::CaseSensitive))
            return atlasId + rest;
    }
    return QString();
}
