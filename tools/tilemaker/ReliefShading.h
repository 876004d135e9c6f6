#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Hill shading from the elevation tiles of the globe data: the tiles of one level form an
// equirectangular greyscale picture of the earth (brighter is higher), lit from the
// north-west at 45 degrees.
class ReliefShading
{
public:
    // The level whose mosaic is at least `width` pixels wide (levels 0 to 3 are shipped).
    static int levelFor(int width);
    // Joins the tiles of a level folder (rows "000000", ... with tiles "<row>_<column>.jpg",
    // twice as many columns as rows) into one Format_Grayscale8 picture.
    static QImage elevation(const QString &levelFolder, QString *error);
    // The shading at `size`: 255 where the ground is flat or faces the light, darker where it
    // turns away. `exaggeration` scales the slopes; `smoothing` is the radius in pixels of
    // the blur applied to the heights first.
    static QImage shade(const QImage &elevation, const QSize &size, double exaggeration, int smoothing);
};
