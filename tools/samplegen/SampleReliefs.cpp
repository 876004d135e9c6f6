/*
 * Builds the relief files of the Germany map and of the two world image maps from grey elevation
 * tiles and globe textures. Control runs through write(), which loads one elevation mosaic and
 * lets heights() cut each window out of it and turn grey into metres. The picture goes through
 * readTexture(), for Germany also through shaded(), and then through jpeg() into a ReliefFile
 * beside the height profile. Germany is written before the world part begins, so a later failure
 * leaves its file in place.
 */
#include "SampleReliefs.h"

#include "EquirectangularProjection.h"
#include "GermanyMap.h"
#include "ReliefFile.h"
#include "ReliefShading.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "WorldImageryMap.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {

// The map file kind of a map's relief file (M/<id>/Relief/<id>.g3dmap).
constexpr int kReliefFile = 22;
// The zero point of the curve in metres(): this grey and every darker one give 0 m.
constexpr int kCoastGrey = 97;
// Thousandths of a metre per squared grey step above the coast.
constexpr int kMetresPerSquaredGrey = 354;
constexpr int kJpegQuality = 85;

// The id comes from the map class itself, so mapIds() and the paths in write() agree.
QString worldDayId()
{
    return WorldImageryMap(WorldImageryMap::Day).id();
}

QString worldNightId()
{
    return WorldImageryMap(WorldImageryMap::Night).id();
}

// JPEG holds no alpha channel, so the picture is brought to plain RGB before it is encoded.
QByteArray jpeg(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", kJpegQuality);
    return bytes;
}

// Cuts the window out of the texture and stretches it to exactly `size`, without keeping the
// aspect ratio, so the caller picks a size that suits the window. `picture` is assigned only on
// success; on failure `error` is set instead.
bool readTexture(const QString &path, const QRectF &window, const QSize &size, QImage *picture, QString *error)
{
    QImageReader reader(path);
    const QImage texture = reader.read();
    if (texture.isNull()) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reader.errorString());
        return false;
    }
    *picture = EquirectangularProjection::cut(texture, window)
                   .convertToFormat(QImage::Format_RGB32)
                   .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

// The day picture darkened by the hill shading of the heights.
QImage shaded(const QImage &day, const QImage &shading)
{
    // The loop below treats a line as an array of QRgb, which needs a 32-bit format.
    QImage out = day.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        // The shading is read at the day picture's own coordinates as one byte a pixel, so it must
        // be 8-bit and at least as large.
        const uchar *light = shading.constScanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const int l = light[x];
            // Light 255 leaves a colour as it is and smaller values darken it: a red of 200 under
            // light 128 becomes 200 * 128 / 255 = 100.
            line[x] = qRgb(qRed(line[x]) * l / 255, qGreen(line[x]) * l / 255, qBlue(line[x]) * l / 255);
        }
    }
    return out;
}

// The height that keeps the window's proportions, made even by rounding half of it and doubling.
// For the Germany window (10 x 8.5 degrees) and width 1024, half is 435.2, so the height is 870.
QSize evenSize(const QRectF &window, int width)
{
    const int height = 2 * int(std::lround(width * window.height() / window.width() / 2));
    // A very flat window would round to height 0, hence the minimum of 2.
    return QSize(width, std::max(2, height));
}

} // namespace

QStringList SampleReliefs::mapIds()
{
    return { GermanyMap(GermanyMap::Cities).id(), worldDayId(), worldNightId() };
}

// Exact comparison with the ids that write() produces files for.
bool SampleReliefs::hasRelief(const QString &mapId)
{
    return mapIds().contains(mapId);
}

int16_t SampleReliefs::metres(int grey)
{
    // Clamped before squaring, since a negative difference would square to a positive height: grey
    // 87 would otherwise come out at 35 m.
    const int above = std::max(0, grey - kCoastGrey);
    // Multiplying before dividing keeps the small steps: grey 99 gives 4 * 354 / 1000 = 1 m. The
    // largest product, 8,837,256 for grey 255, fits an int, and its quotient fits 16 bits.
    return int16_t(above * above * kMetresPerSquaredGrey / 1000);
}

std::vector<int16_t> SampleReliefs::heights(const QImage &elevation, const QRectF &window, const QSize &size)
{
    // Smooth scaling may hand back another format: the grey bytes are taken after it.
    const QImage part = EquirectangularProjection::cut(elevation, window)
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    std::vector<int16_t> samples(std::size_t(size.width()) * std::size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        // Image lines may be padded at their end while `samples` is packed, so each line is
        // fetched by its own pointer.
        const uchar *line = part.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            samples[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)] = metres(line[x]);
    }
    return samples;
}

bool SampleReliefs::write(const SampleLayout &layout, const SampleInputs &inputs, bool small, QString *error)
{
    // Level 3 gives about 3.7 km a pixel; the small run needs only coarse heights.
    const QImage elevation = ReliefShading::elevation(inputs.elevationLevel(small ? 1 : 3), error);
    if (elevation.isNull())
        return false;

    // Germany: a hill-shaded day picture 1024 pixels wide and a profile of 320 x 272, which
    // the view halves once to 160 x 136.
    const QRectF germany = germanyWindow();
    const QSize pictureSize = evenSize(germany, small ? 128 : 1024);
    const QSize profileSize = small ? evenSize(germany, 128) : QSize(320, 272);
    QImage day;
    if (!readTexture(inputs.dayTexture(), germany, pictureSize, &day, error))
        return false;
    const QImage shading = ReliefShading::shade(EquirectangularProjection::cut(elevation, germany), pictureSize,
                                                small ? 0.5 : 0.6, small ? 1 : 4);
    const std::vector<int16_t> germanyHeights = heights(elevation, germany, profileSize);
    ReliefFile germanyFile;
    // A QRectF's y grows downwards but here holds latitude, so bottom() (47 + 8.5 = 55.5) is the
    // northern edge and top() the southern.
    germanyFile.north = germany.bottom();
    germanyFile.south = germany.top();
    germanyFile.east = germany.right();
    germanyFile.west = germany.left();
    // Dereferencing the result needs at least one sample, which the non-zero profile size
    // provides.
    germanyFile.maxAltitude = *std::max_element(germanyHeights.begin(), germanyHeights.end());
    germanyFile.picture = jpeg(shaded(day, shading));
    germanyFile.profile = ReliefFile::pngProfile(profileSize.width(), profileSize.height(), germanyHeights);
    germanyFile.profileType = ReliefFile::kTypePng;
    germanyFile.info = QStringList{ QStringLiteral("NSMOOTH\t3"), QStringLiteral("BCOLOR\t0.6,0.6,0.7"),
                                    QStringLiteral("SEALEVEL\t1") };
    if (!germanyFile.write(layout.mapFile(GermanyMap(GermanyMap::Cities).id(), kReliefFile), error))
        return false;

    // The world pair: one raw profile of 512 x 256 under the day and the night picture.
    const QRectF earth = EquirectangularProjection::wholeEarth();
    const QSize worldPicture = small ? QSize(128, 64) : QSize(2048, 1024);
    const QSize worldProfile = small ? QSize(128, 64) : QSize(512, 256);
    const std::vector<int16_t> worldHeights = heights(elevation, earth, worldProfile);
    ReliefFile world;
    world.north = 90;
    world.south = -90;
    world.east = 180;
    world.west = -180;
    world.maxAltitude = *std::max_element(worldHeights.begin(), worldHeights.end());
    world.profile = ReliefFile::rawProfile(worldProfile.width(), worldProfile.height(), worldHeights);
    world.profileType = ReliefFile::kTypeRaw;
    // Both textures are read before either world file is written, so an unreadable night texture
    // leaves no half-finished pair.
    QImage worldDay, worldNight;
    if (!readTexture(inputs.dayTexture(), earth, worldPicture, &worldDay, error)
        || !readTexture(inputs.cityLights(), earth, worldPicture, &worldNight, error))
        return false;
    world.picture = jpeg(worldDay);
    if (!world.write(layout.mapFile(worldDayId(), kReliefFile), error))
        return false;
    // Only the picture changes between the two writes; bounds, profile and maximum height stay as
    // set above.
    world.picture = jpeg(worldNight);
    return world.write(layout.mapFile(worldNightId(), kReliefFile), error);
}
