#pragma once

#include "PsdManager.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

// The skin file of a theme ("res.dat") and its four corner images, which frame the
// snapshot tool's cut-out; also the painted text buttons and outlined pictures that the
// snapshot tool, the drawing layer, the lessons and the time slider share.
class PsdManager2 : public PsdManager
{
public:
    PsdManager2() = default;

    // Index -1 loads the given file (an empty path loads nothing), index 0 "res.dat" in
    // the program's folder; any other index loads nothing. `loaded` tells the outcome; the
    // corners are replaced only by a good load, a missing corner layer giving a null one.
    void setNewSkin(int index, const QString &path);
    // The layer at half the display scale; null when nothing is loaded or no layer has
    // that name.
    QPixmap pixmapFromName(const QString &layerName) const;

    // The text on a button face in Verdana 12 pt, in the given colour or colour 120 when it
    // is invalid; framed faces get a ring of colour 100 and an outer edge of 110 round
    // their face of 150.
    static QPixmap pixmapFromStr(const QString &text, const QColor &colour, bool framed);
    // The picture on a canvas `width` pixels larger on every side, filled with the colour.
    static QPixmap outlinePixmap(const QPixmap &image, const QColor &colour, int width);

    // For designers: saves every layer as "<name>.png" in the "icons" folder beside the
    // program and lists them in "layernames.txt". Against "psdlayers.txt" there, the names
    // on only one side go to "ignoreLayers.txt" and "IgnorePsdLayers.txt". Only plain
    // names become files: a layer name with a path in it is skipped and logged.
    void writeAllImages() const;

    // Top-left, top-right, bottom-left, bottom-right; empty until a skin has loaded.
    QList<QPixmap> corners;
};
