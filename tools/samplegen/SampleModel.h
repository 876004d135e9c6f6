#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

class SampleInputs;
class SampleLayout;

// The sample 3D model of the relief engine ("3dfc", "samples/alps.3df"): the terrain of
// the Alps from the elevation tiles as a textured, lit group with a crop of the day
// texture embedded as TGA, a frame around it (opacity 0.8) and a water plane at sea level
// (opacity 0.5, blended). Nothing in the atlas program opens it; the engine's tests do.
class SampleModel
{
public:
    static QRectF window() { return QRectF(6.0, 45.0, 8.0, 3.0); }
    static QString fileName() { return QStringLiteral("alps.3df"); }

    // The model file's bytes from heights (Grayscale8 elevation mosaic) and a texture.
    static QByteArray build(const QImage &elevation, const QImage &texture, bool small);
    static bool write(const SampleLayout &layout, const SampleInputs &inputs, bool small, QString *error);
};
