#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A map's relief file for the atlas program's 3D view (".g3dmap", identification "MSEG"):
// a 112-byte header with the map's box in degrees, altitude range and the positions of
// its blocks; at 112 the relief extension record (position of the info block); then the
// picture (a JPEG file), the height profile (a 16-bit grey PNG, or the raw form: a 16-byte
// head and signed 16-bit samples, row after row) and the info text of TAB-separated lines
// ending with "END". Integers and doubles are little-endian.
class ReliefFile
{
public:
    static constexpr int kTypeJpeg = 1;
    static constexpr int kTypePng = 3;
    static constexpr int kTypeRaw = 5;

    // Box edges in degrees.
    double north = 0, south = 0, east = 0, west = 0;
    double minAltitude = 0, maxAltitude = 0;
    // The picture block: a whole JPEG file.
    QByteArray picture;
    // The height profile: a whole PNG file (kTypePng) or a raw block (kTypeRaw).
    QByteArray profile;
    int profileType = kTypeRaw;
    // The info lines without "END", which the writer adds.
    QStringList info;

    // The raw profile block of w x h signed samples.
    static QByteArray rawProfile(int width, int height, const std::vector<int16_t> &samples);
    // A 16-bit grey PNG of the samples.
    static QByteArray pngProfile(int width, int height, const std::vector<int16_t> &samples);

    QByteArray bytes() const;
    bool write(const QString &path, QString *error) const;
};
