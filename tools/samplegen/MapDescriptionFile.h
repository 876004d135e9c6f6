#pragma once

#include <QSize>
#include <QString>

class SampleMap;

// The description file of a map ("K_" + map id + ".ini"): the size of the reference
// drawing the map was made from ("SVG", width, height), here half the picture's size, and
// the scale ("SCALE", a round distance in metres, the reference units it covers) measured
// with the map's own projection at the centre of the picture, and the map's version
// ("VERSION"). Fields are TAB-separated.
class MapDescriptionFile
{
public:
    // The reference drawing is half the picture's size, so map pixels are twice its units.
    static constexpr double kPixelsPerReferenceUnit = 2.0;

    MapDescriptionFile(const SampleMap &map, const QSize &size);

    QSizeF referenceSize() const;
    // Metres per pixel of the picture at its centre.
    double metresPerPixel() const { return mMetresPerPixel; }

    // The content version of every sample map, which the update check compares with the
    // server's.
    static QString version() { return QStringLiteral("1.0"); }

    QByteArray text() const;
    bool write(const QString &path, QString *error) const;

private:
    QSize mSize;
    int mScaleKm;
    double mMetresPerPixel;
};
