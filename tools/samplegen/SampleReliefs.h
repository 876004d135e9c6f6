#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class SampleInputs;
class SampleLayout;

// The relief files of the sample maps that have a 3D block diagram: the Germany map, with
// a hill-shaded day picture and a 16-bit PNG profile, and the physical world map and its
// night variant, which share one raw profile under the day and the city-lights picture so
// that the relief time line blends day into night. Heights come from the elevation tiles
// of the globe data.
class SampleReliefs
{
public:
    // The maps that get a relief file (and the catalogue's 3D mark).
    static QStringList mapIds();
    static bool hasRelief(const QString &mapId);

    static QRectF germanyWindow() { return QRectF(5.5, 47.0, 10.0, 8.5); }

    // Metres above sea level of an elevation tile's grey value. The tiles brighten with about
    // the square root of the height above the coast (grey 97): metres = (grey - 97)^2 x 0.354,
    // which gives the North German plain (grey about 105) some 20 m, the German uplands
    // (about 137) some 570 m and white (255) the highest summits, 8,837 m. The sea and
    // everything darker than the coast are 0 m.
    static int16_t metres(int grey);
    // The heights of a window of the elevation mosaic at `size`, row after row from the
    // north, each sample the mean of the grey values it covers in metres.
    static std::vector<int16_t> heights(const QImage &elevation, const QRectF &window, const QSize &size);

    // Writes the files into the map folders of `layout`; `small` gives 128-pixel pictures
    // and profiles.
    static bool write(const SampleLayout &layout, const SampleInputs &inputs, bool small, QString *error);
};
