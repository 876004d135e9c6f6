/*
 * Turns a finished map picture into the files that lay it over the globe. The picture is resampled
 * from its own projection to an equirectangular grid, with a mask marking the pixels it covers,
 * and a coarse height profile is taken for the same geographic box. The image files are written
 * first, because the segment builder and the map document both work from them. Every step reports
 * failure through the error string and ends the run, leaving the files written so far.
 */
#include "GlobeDrapes.h"

#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapContainer.h"
#include "CMapSegment.h"
#include "CTileMaker.h"
#include "EquirectangularProjection.h"

#include <QDir>
#include <QFile>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr int kDrapeWidth = 1024;
constexpr int kProfileWidth = 96;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The geographic box of a map picture: the extremes of its edge.
QRectF Box(const QImage &picture, const MapProjection &projection)
{
    // The limits start inverted so that the first sample replaces all four. Sampling whole edges,
    // not just corners, matters because a conic projection bends parallels: the northernmost point
    // can lie in the middle of the top edge.
    double west = 180, east = -180, south = 90, north = -90;
    const auto take = [&](double x, double y) {
        const QPointF geo = projection.toGeographic(QPointF(x, y));
        west = std::min(west, geo.x());
        east = std::max(east, geo.x());
        south = std::min(south, geo.y());
        north = std::max(north, geo.y());
    };
    const int w = picture.width(), h = picture.height();
    for (int x = 0; x <= w; x += 4) {
        take(x, 0);
        take(x, h);
    }
    for (int y = 0; y <= h; y += 4) {
        take(0, y);
        take(w, y);
    }
    // The rectangle's y is latitude, growing northwards, so top() is the south edge and bottom()
    // the north edge. The code in write() relies on this.
    return QRectF(west, south, east - west, north - south);
}

// Expects an RGB888 image, three bytes per pixel. Success is a positive return value of the
// encoder.
bool WriteJpeg(const QImage &rgb, const QString &path)
{
    CGraflibJpeg jpeg;
    jpeg.mWidth = rgb.width();
    jpeg.mHeight = rgb.height();
    jpeg.mBits = 24;
    jpeg.mQuality = 85;
    jpeg.mData = new unsigned char[size_t(rgb.width()) * rgb.height() * 3];
    // Copied row by row because QImage pads its rows to multiples of four bytes, while the target
    // is packed: a width of 1023 has 3069 bytes of pixels in a row of 3072.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(jpeg.mData + size_t(y) * rgb.width() * 3, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    const bool ok = jpeg.Write(path.toLocal8Bit().constData(), nullptr) > 0;
    delete[] jpeg.mData;
    // Cleared after the delete so that the object does not keep a dangling pointer when it is
    // destroyed.
    jpeg.mData = nullptr;
    return ok;
}

// An unreadable file and an empty one both give an empty vector, so callers cannot tell them
// apart.
std::vector<unsigned char> Bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

} // namespace

QStringList GlobeDrapes::mapIds()
{
    return {QStringLiteral("570310_020_01_01")};
}

QString GlobeDrapes::folder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("globe"));
}

// Takes one byte per pixel, so the image must be an 8-bit format such as Grayscale8. Rows are
// packed and the buffer released as in WriteJpeg().
bool GlobeDrapes::writeMask(const QImage &mask, const QString &path)
{
    CGraflibTga tga;
    tga.mWidth = mask.width();
    tga.mHeight = mask.height();
    tga.mBits = 8;
    tga.mData = new unsigned char[size_t(mask.width()) * mask.height()];
    for (int y = 0; y < mask.height(); ++y)
        std::memcpy(tga.mData + size_t(y) * mask.width(), mask.constScanLine(y), size_t(mask.width()));
    const bool ok = tga.Write(path.toLocal8Bit().constData(), nullptr) > 0;
    delete[] tga.mData;
    tga.mData = nullptr;
    return ok;
}

int GlobeDrapes::metres(int grey)
{
    return CTileMaker::Metres(grey);
}

bool GlobeDrapes::write(const QString &globeFolder, const QString &mapId, const QImage &picture,
                        const MapProjection &projection, const QImage &elevation, QString *error)
{
    const QRectF box = Box(picture, projection);
    // The width is fixed and the height is derived from the box.
    const QSize size(kDrapeWidth, EquirectangularProjection::heightFor(box, kDrapeWidth));
    const EquirectangularProjection drape(size, box);
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QImage colour(size, QImage::Format_RGB888);
    QImage mask(size, QImage::Format_Grayscale8);
    // Pixels outside the source picture are skipped below, so they keep this black and a mask
    // value of 0.
    colour.fill(Qt::black);
    mask.fill(0);
    // Runs over the target and looks up the source for each pixel, so the result has no holes. It
    // uses the nearest pixel without smoothing.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPointF geo = drape.toGeographic(QPointF(x + 0.5, y + 0.5));
            const QPointF at = projection.toPixel(geo.x(), geo.y());
            // Rounding down matters at the edge: a position of -0.3 becomes -1 and is rejected,
            // whereas a plain cast would give 0 and smear the border pixel.
            const int sx = int(std::floor(at.x())), sy = int(std::floor(at.y()));
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height())
                continue;
            std::memcpy(colour.scanLine(y) + 3 * x, source.constScanLine(sy) + 3 * sx, 3);
            mask.scanLine(y)[x] = 255;
        }
    }

    // The elevation profile of the box, north row first.
    const int profileHeight = std::max(2, int(std::lround(kProfileWidth * box.height() / box.width())));
    const EquirectangularProjection earth(elevation.size());
    std::vector<int16_t> heights(size_t(kProfileWidth) * profileHeight);
    // 1 << 20 is 1048576, far beyond the 16-bit heights stored here, so the first sample sets both
    // limits.
    int lowest = 1 << 20, highest = -(1 << 20);
    for (int y = 0; y < profileHeight; ++y) {
        for (int x = 0; x < kProfileWidth; ++x) {
            const double lon = box.left() + (x + 0.5) * box.width() / kProfileWidth;
            // bottom() is the north edge, so row 0 is the northernmost, half a cell inside the
            // box.
            const double lat = box.bottom() - (y + 0.5) * box.height() / profileHeight;
            const QPointF at = earth.toPixel(lon, lat);
            // A longitude of exactly 180 would fall one column past the end; clamping keeps such
            // positions on the last one.
            const int ex = std::clamp(int(at.x()), 0, elevation.width() - 1);
            const int ey = std::clamp(int(at.y()), 0, elevation.height() - 1);
            const int m = metres(elevation.constScanLine(ey)[ex]);
            heights[size_t(y) * kProfileWidth + x] = int16_t(m);
            lowest = std::min(lowest, m);
            highest = std::max(highest, m);
        }
    }

    const QString maps = QDir(globeFolder).filePath(QStringLiteral("velmoramaps"));
    const QString mapFolder = QDir(maps).filePath(mapId);
    const QString documents = QDir(globeFolder).filePath(QStringLiteral("mapdocuments"));
    const QString jpegPath = QDir(mapFolder).filePath(mapId + QStringLiteral(".jpg"));
    const QString maskPath = QDir(mapFolder).filePath(mapId + QStringLiteral("-A.tga"));
    // The folders have to exist before the files are written, and || keeps that order while
    // stopping at the first failure.
    if (!QDir().mkpath(mapFolder) || !QDir().mkpath(documents) || !WriteJpeg(colour, jpegPath)
        || !writeMask(mask, maskPath)) {
        *error = QStringLiteral("cannot write the globe drape of %1 in %2").arg(mapId, mapFolder);
        return false;
    }

    CMapSegment segment;
    // North comes from bottom() and south from top(), following the orientation of the box. Values
    // are in degrees here.
    segment.mBox.mNorth = box.bottom();
    segment.mBox.mSouth = box.top();
    segment.mBox.mEast = box.right();
    segment.mBox.mWest = box.left();
    segment.mBox.mMinAlt = lowest;
    segment.mBox.mMaxAlt = highest;
    const QString info = QDir(mapFolder).filePath(mapId + QStringLiteral(".txt"));
    if (!segment.WriteInfoFile(info.toLocal8Bit().constData(), (mapId + QStringLiteral(".jpg")).toStdString(),
                               (mapId + QStringLiteral("-A.tga")).toStdString())) {
        *error = QStringLiteral("cannot write %1").arg(info);
        return false;
    }
    // The builder reports on standard output, which is the generator's progress log.
    std::ostringstream builderLog;
    // Redirects std::cout into builderLog. The old buffer is put back before the result is
    // examined, so both outcomes restore it while builderLog still exists.
    std::streambuf *const stdoutBuffer = std::cout.rdbuf(builderLog.rdbuf());
    CMapSegment builder;
    const bool built = builder.CreateMapSegmentFile(mapFolder.toLocal8Bit().constData(), mapId.toLocal8Bit().constData());
    std::cout.rdbuf(stdoutBuffer);
    if (!built) {
        *error = QStringLiteral("cannot build the map segment of %1: %2").arg(mapId, QString::fromStdString(builderLog.str()));
        return false;
    }

    CMapContainer document;
    document.mBox = segment.mBox;
    // Only the document's copy is converted to radians; the segment keeps its degrees.
    document.mBox.ToRad();
    // Reads back the encoded files, so the document embeds the same bytes as the separate JPEG and
    // TGA.
    document.mJpegData = Bytes(jpegPath);
    document.mJpegSize = int32_t(document.mJpegData.size());
    document.mTgaData = Bytes(maskPath);
    document.mTgaSize = int32_t(document.mTgaData.size());
    CDataRect profile;
    profile.mWidth = kProfileWidth;
    profile.mHeight = profileHeight;
    profile.mBits = 16;
    // Points into heights without copying, so the vector must not be resized or destroyed while
    // the profile is in use. A row is 96 * 2 = 192 bytes.
    profile.mData = reinterpret_cast<unsigned char *>(heights.data());
    document.AddProfileData(&profile);
    const QString documentPath = QDir(documents).filePath(mapId + QStringLiteral(".dmap"));
    std::ofstream out(documentPath.toLocal8Bit().constData(), std::ios::binary | std::ios::trunc);
    document.WriteData(out);
    // A failed open or write leaves the stream in a failed state, so this one test after flush()
    // covers opening, writing and flushing.
    if (!out.flush()) {
        *error = QStringLiteral("cannot write %1").arg(documentPath);
        return false;
    }
    return true;
}
