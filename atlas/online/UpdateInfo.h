#pragma once

#include <QString>

// One offered download (program, extra, content database, map or picture), as the
// content server's answers describe it.
struct UpdateInfo
{
    QString atlasId;     // the atlas whose starter-package answer gave the entry; empty from the update answer
    QString title;
    QString version;
    QString mapId;       // of a map or picture; empty for extras
    QString fileName;    // the last "/"-separated part of the link
    QString link;
    QString description;
    QString elementName; // the answer element's tag; for a map outside the catalogue its main theme
    QString target;
    QString hash;        // lower-case hexadecimal SHA-1 of the download
    int size = 0;
    bool isNew = false;           // not installed yet
    bool updateAvailable = false; // a newer version of an installed item

    // Every text empty, size 0, both flags false: how a reused entry starts again.
    void clear() { *this = UpdateInfo(); }
};
