#pragma once

#include <QString>

// Identity, texts, file paths, size and scale of one map or picture. The catalogue
// manager fills the texts and paths; the map record fills size and scale on first use.
class MapInfo
{
public:
    MapInfo() = default;

    QString id;
    QString chapter;     // main theme
    QString subChapter;  // sub-theme
    QString path;        // the map's folder name followed by the path separator
    QString idxFile;     // picture container "K_<id>.idx"
    QString iniFile;     // description file "K_<id>.ini"
    QString layerPath;   // layer description "Ebenen/E_<id>.xml"
    QString legendePath; // legend container "L_<id>.kxmaps"
    QString lessonPath;  // exercise folder "Aufgaben"
    QString titel;
    QString page;
    float scaleKm = 0;   // kilometres covered by scalePx map pixels
    qint32 scalePx = 0;
    qint32 width = 0;    // 0 or less until known
    qint32 height = 0;
    float refWidth = 0;  // size of the drawing the map was made from; 0 or less until known
    float refHeight = 0;
};
