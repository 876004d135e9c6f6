#pragma once

#include "UpdateInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What the update and starter answers are compared with and what they offer. The owner
// fills the installed side on the GUI thread before a run, a worker writes the offered
// side on its thread, and the owner reads it only after the worker's end-of-run signal.
struct UpdateTables
{
    // Installed: key (see UpdateParser::uniqueKeyword, and "database") to version text.
    QMap<QString, QString> installedVersions;
    // Copies of the running product's catalogue: map id to full version of every present
    // map, and the ids of catalogue maps whose files are missing.
    QMap<QString, QString> mapVersions;
    QStringList missingMaps;

    // Offered extras and the content database, by key.
    QMap<QString, UpdateInfo> updateInfo;
    // Offered maps and pictures by map id: newer or missing ones, and ones the catalogue lacks.
    QMap<QString, UpdateInfo> updateMapInfo;
    QMap<QString, UpdateInfo> updateNewMapInfo;
    // The new maps' ids under their main theme.
    QMap<QString, QStringList> vzNewMap;
    // The download links of the current starter-package run.
    QStringList starterLinks;
};
