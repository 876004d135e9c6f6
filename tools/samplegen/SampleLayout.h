#pragma once

#include "MapFileStructure.h"

#include <QString>

// Where the generated files lie in the data folder, asked of the atlas program's own file
// tables: the data folder plays the installation's shared public folder, so every path of
// the tables below that folder is placed below the data folder instead.
class SampleLayout
{
public:
    explicit SampleLayout(const QString &root);

    QString platformThemeFolder() const;
    // The folder of all themes, which holds each atlas's scene icon in a sub-folder.
    QString themesFolder() const;
    // A file of a product's theme folder by its number in the product's file table.
    QString productThemeFile(const QString &atlasId, int fileId) const;
    QString materialFolder() const;
    // Sample files that no program opens by itself (the 3D model of the relief engine).
    QString samplesFolder() const;
    // A map's file of the given kind (the map folder, its picture container, ...).
    QString mapFile(const QString &mapId, int kind) const;
    QString thumbnailFolder() const;
    // A double page's file of the given kind (its page picture, its frame file).
    QString pageFile(const QString &pageId, int kind) const;
    QString pageThumbnailFolder() const;

private:
    QString underRoot(const QString &publicPath) const;

    QString mRoot;
    MapFileStructure mMaps;
};
