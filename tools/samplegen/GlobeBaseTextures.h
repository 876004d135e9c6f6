#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

class SampleInputs;
class Topology;

// The globe's level-0 base textures, equirectangular with -180 degrees at the left edge and
// north up, and the picture of the small navigation globe:
//   daten/Level1sat.jpg  the day texture of the globe data, resampled;
//   daten/Level1phy.jpg  a physical map: hypsometric tints from the elevation tiles over the
//                        land of the country shapes, a light-blue sea, thin grey borders;
//   daten/levelk.png     the day texture at 1024 x 512.
class GlobeBaseTextures
{
public:
    static QSize size(bool small) { return small ? QSize(400, 200) : QSize(4000, 2000); }
    static QSize navigationSize() { return QSize(1024, 512); }
    static QColor sea() { return QColor(168, 212, 240); }
    static QColor border() { return QColor(120, 120, 120); }

    // The tint of a height above sea level in metres: greens low, yellows and browns higher,
    // white on the highest ground.
    static QColor tint(int metres);

    // The physical map at `size` from the country shapes and a grey elevation mosaic of the
    // whole earth (ReliefShading::elevation).
    static QImage physical(const Topology &world, const QImage &elevation, const QSize &size);

    static bool write(const QDir &root, const SampleInputs &inputs, bool small, QString *error);
};
