#pragma once

#include <QString>

// Where the files of one map or atlas page lie below the material folder, by kind:
//   18 M/id   20 M/id/Ebenen/S_id.vl   21 M/id.zip   22 M/id/Relief/id.g3dmap
//   23 M/id/Aufgaben   24 M/id/K_id.idx   25 M/id/K_id.ini   26 M/id/Ebenen/E_id.xml
//   27 M/id/L_id.kxmaps
// Page kinds 28, 29, 30 are the map kinds 24, 25, 21 of a page id.
//
// Ids come from content files and scene files and become file and archive names: an id
// of anything but ASCII letters, digits, "_", "." and "-", and "." or "..", gives an
// empty path.
class MapFileStructure
{
public:
    // The kinds of per-map files, numbered as the content and scene files number them;
    // the page kinds name map kinds of a page id.
    enum FileKind {
        MapFolder = 18,
        StarterScene = 20,
        MapArchive = 21,
        ReliefFile = 22,
        LessonFolder = 23,
        PictureContainer = 24,
        DescriptionFile = 25,
        LayerDescription = 26,
        LegendContainer = 27,
        PagePicture = 28,
        PageFrameFile = 29,
        PageArchive = 30,
    };

    void setMaterialPath(const QString &path) { materialFolder = path; }
    QString materialPath() const { return materialFolder; }

    QString mapFilePath(const QString &mapId, int kind) const;
    QString seitenFilePath(const QString &pageId, int kind) const;

    // Whether an id can be joined into a path below the material folder: the one rule
    // for map and page ids.
    static bool isSafeId(const QString &id);

protected:
    QString materialFolder;
};
