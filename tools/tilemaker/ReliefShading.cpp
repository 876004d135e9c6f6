/*
 * Joins elevation tiles into one grey picture of the earth, and turns such a picture into hill
 * shading. Shading scales the picture to the output size, raises the sea to the coast, blurs the
 * heights if asked, then compares each pixel's slope with the direction of the light. The blur and
 * the slopes treat the picture as a whole globe: columns wrap around at the left and right edges,
 * while rows stop at the poles. No state is kept between calls.
 */
#include "ReliefShading.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The grey value of the coast line in the elevation tiles; darker is below sea level.
constexpr uchar kSeaLevel = 97;
// A slope the light just grazes (light 0) loses this share of white: 255 - 0.75 * 255 = 63.75,
// stored as 64.
constexpr double kStrength = 0.75;

} // namespace

int ReliefShading::levelFor(int width)
{
    int level = 0;
    // Widths double from 1350: 3000 needs level 2 (5400), and more than 10800 still gets level 3.
    while (level < 3 && 1350 * (1 << level) < width)
        ++level;
    return level;
}

QImage ReliefShading::elevation(const QString &levelFolder, QString *error)
{
    const QDir folder(levelFolder);
    // Only the number of folders is used; tile names are built from the indexes, so an extra
    // folder ends in a missing tile.
    const QStringList rowNames = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    const int rows = rowNames.size();
    const int columns = 2 * rows;
    if (rows == 0) {
        *error = QStringLiteral("no elevation tiles in %1").arg(levelFolder);
        return QImage();
    }
    QImage mosaic;
    int tileSize = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QString name = QStringLiteral("%1/%1_%2.jpg")
                                     .arg(row, 6, 10, QLatin1Char('0'))
                                     .arg(column, 6, 10, QLatin1Char('0'));
            QImage tile(folder.filePath(name));
            // The first tile sets the size, and the offsets in the mosaic are computed from it, so
            // one tile of another size ends the whole join.
            if (tile.isNull() || tile.width() != tile.height()
                || (tileSize && tile.width() != tileSize)) {
                *error = QStringLiteral("elevation tile %1 is missing or damaged").arg(folder.filePath(name));
                return QImage();
            }
            if (mosaic.isNull()) {
                tileSize = tile.width();
                mosaic = QImage(columns * tileSize, rows * tileSize, QImage::Format_Grayscale8);
            }
            tile = tile.convertToFormat(QImage::Format_Grayscale8);
            for (int y = 0; y < tileSize; ++y)
                memcpy(mosaic.scanLine(row * tileSize + y) + column * tileSize, tile.constScanLine(y),
                       size_t(tileSize));
        }
    }
    return mosaic;
}

namespace {

// Box blur along rows and columns with a running sum; twice over it is close to a Gaussian.
void boxBlur(std::vector<float> &values, int w, int h, int radius)
{
    // Results wait in this buffer, because the running sum still needs the unblurred values. With
    // radius 2, going from x to x + 1 adds x + 3 and drops x - 2. The radius must not exceed the
    // width, or the wrapped index turns negative.
    std::vector<float> line(size_t(std::max(w, h)));
    const float weight = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        float *row = values.data() + size_t(y) * size_t(w);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += row[(i + w) % w]; // rows wrap around the earth
        for (int x = 0; x < w; ++x) {
            line[size_t(x)] = sum * weight;
            sum += row[(x + radius + 1) % w] - row[(x - radius + w) % w];
        }
        std::copy(line.begin(), line.begin() + w, row);
    }
    for (int x = 0; x < w; ++x) {
        auto at = [&](int y) -> float & { return values[size_t(std::max(0, std::min(h - 1, y))) * size_t(w) + size_t(x)]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int y = 0; y < h; ++y) {
            line[size_t(y)] = sum * weight;
            sum += at(y + radius + 1) - at(y - radius);
        }
        for (int y = 0; y < h; ++y)
            at(y) = line[size_t(y)];
    }
}

} // namespace

QImage ReliefShading::shade(const QImage &elevation, const QSize &size, double exaggeration, int smoothing)
{
    // Scaled before the slopes are taken, so they are per output pixel and the same relief looks
    // steeper in a smaller picture.
    const QImage scaled = elevation.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_Grayscale8);
    const int w = size.width();
    const int h = size.height();
    // The tiles carry the sea floor too; the map shades the land only, so the sea is
    // flattened to the level of the coast. Smoothing hides the blocks of the tiles' JPEG
    // compression, which the slopes would otherwise show.
    std::vector<float> heights(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *line = scaled.constScanLine(y);
        for (int x = 0; x < w; ++x)
            heights[size_t(y) * size_t(w) + size_t(x)] = std::max(line[x], kSeaLevel);
    }
    if (smoothing > 0) {
        boxBlur(heights, w, h, smoothing);
        boxBlur(heights, w, h, smoothing);
    }

    QImage shading(size, QImage::Format_Grayscale8);
    const double kAltitude = 45.0 * M_PI / 180.0;
    // x runs east and y south, so (-0.5, -0.5, 0.707) is a unit vector pointing north-west and up.
    const double lx = -std::cos(kAltitude) / std::sqrt(2.0);
    const double ly = -std::cos(kAltitude) / std::sqrt(2.0);
    const double lz = std::sin(kAltitude);
    for (int y = 0; y < h; ++y) {
        const float *above = heights.data() + size_t(std::max(0, y - 1)) * size_t(w);
        const float *here = heights.data() + size_t(y) * size_t(w);
        const float *below = heights.data() + size_t(std::min(h - 1, y + 1)) * size_t(w);
        uchar *out = shading.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int left = x > 0 ? x - 1 : w - 1;
            const int right = x + 1 < w ? x + 1 : 0;
            const double dx = (here[right] - here[left]) * 0.5 * exaggeration;
            const double dy = (below[x] - above[x]) * 0.5 * exaggeration;
            const double length = std::sqrt(dx * dx + dy * dy + 1.0);
            // Scalar product of the unit normal (-dx, -dy, 1) / length and the light. Flat ground
            // gives lz and so 255. Land falling eastwards with dx = -1, dy = 0 gives 0.207 / 1.414
            // = 0.146, and a shade of 255 - 191.25 * (1 - 0.146 / 0.707) = 103.
            const double light = (-dx * lx - dy * ly + lz) / length;
            // Full shadow would hide the ground beneath; the darkest shade keeps a quarter of it.
            const double value = 255.0 - kStrength * 255.0 * std::max(0.0, 1.0 - light / lz);
            out[x] = static_cast<uchar>(std::max(0.0, std::min(255.0, std::round(value))));
        }
    }
    return shading;
}
