#pragma once

#include <QString>

// Compares dotted version texts part by part as numbers.
class VersionCheck
{
public:
    // True when `offered` is newer than `installed`. Texts with different numbers of
    // parts, or an empty one, are never newer; a part that is not a number counts as 0.
    static bool hasNewVersion(const QString &installed, const QString &offered);
    // "0.0." + text + ".0", the form in which server and content versions are compared;
    // an empty text stays empty.
    static QString normalised(const QString &text);
};
