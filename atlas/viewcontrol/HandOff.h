#pragma once

#include <QString>

// The one writer of the hand-off file that the globe action of the main window passes
// to the globe program: "hrz.hrzfile" in a folder of this user that no one else can
// read or write, so that no other user can plant or read the file.
class HandOff
{
public:
    // Writes the hand-off file for the map (an id of at least four "_"-separated parts;
    // a part that is no number counts 0) with its number of variants. The file's path,
    // or an empty text when the id is unfit or the file could not be written.
    static QString write(const QString &mapId, int variantCount);
    // The private folder, created with mode 0700 when missing; empty when it cannot be
    // made safe (not a folder of this user, or a link).
    static QString folder();
    static QString fileName() { return QStringLiteral("hrz.hrzfile"); }
};
