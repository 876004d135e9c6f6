#pragma once

#include <QString>

// Where the files of one map or atlas page lie below the material folder, by kind:
//   18 M/id   20 M/id/Ebenen/S_id.vl   21 M/id.zip   22 M/id/Relief/id.g3dmap
//   23 M/id/Aufgaben   24 M/id/K_id.idx   25 M/id/K_id.ini   26 M/id/Ebenen/E_id.xml
//   27 M/id/L_id.kxmaps
// Page kinds 28, 29, 30 are the map kinds 24, 25, 21 of a page id.
//
// Ids come from content files and scene files; an id that could leave the material
// folder (empty, ".", "..", or holding "/", "\" or a NUL) gives an empty path.
class MapFileStructure
{
public:
    void setMaterialPath(const QString &path) { materialFolder = path; }
    QString materialPath() const { return materialFolder; }

    QString mapFilePath(const QString &mapId, int kind) const;
    QString seitenFilePath(const QString &pageId, int kind) const;

    // Whether an id can be joined into a path below the material folder.
    static bool isSafeId(const QString &id);

protected:
    QString materialFolder;
};
