/*
 * Cuts Web-Mercator tiles out of equirectangular pictures of the whole earth and encodes them as
 * JPEG, PNG or raw heights. The setters fill the pictures and border lines and Make only reads
 * them, so a layer has to be set before the Make call that shows it. Picture and height tiles find
 * each pixel's place on the earth and take the source pixel there; border tiles go the other way
 * and project the lines into tile pixels.
 */
#include "CTileMaker.h"

#include "ReliefShading.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int kTileSize = 256;
constexpr int kHeightSize = 16;

// Longitude and latitude in degrees of a point of a Web-Mercator tile, in tile units.
void lonLat(double tx, double ty, int level, double *lon, double *lat)
{
    // Level 8 has n = 256 tiles a side, so tx = 137 gives 137 / 256 * 360 - 180 = 12.65625 degrees
    // east. ty grows southwards: 0 is about 85.05 N and n the same latitude south.
    const double n = std::ldexp(1.0, level);
    *lon = tx / n * 360.0 - 180.0;
    *lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * ty / n))) * 180.0 / M_PI;
}

} // namespace

bool CTileMaker::Load(const QString &marbleFolder, QString *error)
{
    const QDir marble(marbleFolder);
    QImage day(marble.filePath(QStringLiteral("maps/earth/bluemarble/bluemarble.jpg")));
    if (day.isNull()) {
        *error = QStringLiteral("cannot read the day texture below %1").arg(marbleFolder);
        return false;
    }
    const QImage elevation = ReliefShading::elevation(marble.filePath(QStringLiteral("maps/earth/srtm/1")), error);
    if (elevation.isNull())
        return false;
    SetPictures(day, elevation);
    return true;
}

void CTileMaker::SetPictures(const QImage &day, const QImage &elevation)
{
    mDay = day.convertToFormat(QImage::Format_RGB32);
    mElevation = elevation.convertToFormat(QImage::Format_Grayscale8);
    // Shaded once here at the day texture's size, so mDay has to be set first; Make then only
    // samples the result. Without elevation the shading stays null and source 1 falls back to the
    // bare day texture.
    mShading = mElevation.isNull() ? QImage() : ReliefShading::shade(mElevation, mDay.size(), 2.0, 2);
}

void CTileMaker::SetPhysicalMap(const QImage &map)
{
    mPhysical = map.convertToFormat(QImage::Format_RGB32);
}

int CTileMaker::Metres(int grey)
{
    // Grey 0 to 255 spans -2910 to 4740 metres, which fits the 16-bit heights Make writes.
    return (grey - 97) * 30;
}

QImage CTileMaker::Resample(const QImage &picture, int level, int x, int y, int size) const
{
    QImage out(size, size, picture.format());
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            double lon = 0;
            double lat = 0;
            lonLat(x + (column + 0.5) / size, y + (row + 0.5) / size, level, &lon, &lat);
            // Truncation picks the source pixel that holds the point: in a picture 360 wide, 13.5
            // E gives column 193. The limit keeps a result rounded up to the full width inside the
            // picture.
            const int px = std::min(picture.width() - 1, static_cast<int>((lon + 180.0) / 360.0 * picture.width()));
            const int py = std::min(picture.height() - 1, static_cast<int>((90.0 - lat) / 180.0 * picture.height()));
            if (picture.format() == QImage::Format_Grayscale8)
                out.scanLine(row)[column] = picture.constScanLine(py)[px];
            else
                out.setPixel(column, row, picture.pixel(px, py));
        }
    }
    return out;
}

QByteArray CTileMaker::Jpeg(const QImage &image)
{
    // Qt's writer is libjpeg's: a JFIF header first and no Exif block.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

void CTileMaker::SetBorders(const QVector<QVector<QPointF>> &lines)
{
    mBorders = lines;
    // One box per line at the same index; Borders relies on both lists matching.
    mBorderBoxes.clear();
    for (const QVector<QPointF> &line : lines)
        mBorderBoxes.push_back(QPolygonF(line).boundingRect());
}

QImage CTileMaker::Borders(int level, int x, int y) const
{
    QImage image(kTileSize, kTileSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    double west = 0, north = 0, east = 0, south = 0;
    lonLat(x, y, level, &west, &north);
    lonLat(x + 1, y + 1, level, &east, &south);
    // Latitude grows northwards, so the rectangle's top() is the south edge and its bottom() the
    // north edge, as in the boxes of the lines.
    const QRectF tile(QPointF(west, south), QPointF(east, north));
    const double n = std::ldexp(1.0, level);
    const auto pixel = [&](const QPointF &p) {
        const double rad = p.y() * M_PI / 180.0;
        // Inverse of lonLat. On level 8 in column 137, 13.5 E gives (193.5 / 360 * 256 - 137) *
        // 256 = 153.6 pixels.
        const double ty = (1.0 - std::log(std::tan(rad) + 1.0 / std::cos(rad)) / M_PI) / 2.0 * n;
        return QPointF(((p.x() + 180.0) / 360.0 * n - x) * kTileSize, (ty - y) * kTileSize);
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 30, 60), 1.5));
    for (int i = 0; i < mBorders.size(); ++i) {
        const QRectF &box = mBorderBoxes[i];
        // Touching boxes count: a border along a meridian has a box without width.
        if (box.right() < tile.left() || box.left() > tile.right() || box.top() > tile.bottom()
            || box.bottom() < tile.top())
            continue;
        QPolygonF line;
        for (const QPointF &point : mBorders[i])
            line << pixel(point);
        // The whole line is drawn, so a stretch that crosses the tile between two points outside
        // it still shows.
        painter.drawPolyline(line);
    }
    return image;
}

QByteArray CTileMaker::Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool CTileMaker::Make(int source, int level, int x, int y, QByteArray *body, QByteArray *contentType) const
{
    // The level is tested first, so 1 << level stays within int.
    if (level < 0 || level > 30 || x < 0 || y < 0 || x >= (1 << level) || y >= (1 << level))
        return false;
    switch (source) {
    case 1:
        if (!mPhysical.isNull()) {
            *body = Jpeg(Resample(mPhysical, level, x, y, kTileSize));
            *contentType = "image/jpeg";
            return true;
        }
        Q_FALLTHROUGH();
    case 0: {
        if (mDay.isNull())
            return false;
        QImage tile = Resample(mDay, level, x, y, kTileSize);
        if (source == 1 && !mShading.isNull()) {
            // The painter's block ends before the tile is encoded. At opacity 0.4 a shade of 0
            // still leaves 0.6 of the ground colour, and 255 leaves it unchanged.
            QPainter painter(&tile);
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            // Half strength: the coarse mosaic would otherwise black out whole valleys.
            painter.setOpacity(0.4);
            painter.drawImage(0, 0, Resample(mShading.convertToFormat(QImage::Format_RGB32), level, x, y, kTileSize));
        }
        *body = Jpeg(tile);
        *contentType = "image/jpeg";
        return true;
    }
    case 2: {
        if (mElevation.isNull())
            return false;
        const QImage grey = Resample(mElevation, level, x, y, kHeightSize);
        // 16 * 16 heights of two bytes each make 512 bytes.
        body->resize(kHeightSize * kHeightSize * 2);
        char *out = body->data();
        for (int row = 0; row < kHeightSize; ++row)
            for (int column = 0; column < kHeightSize; ++column, out += 2)
                qToLittleEndian<qint16>(static_cast<qint16>(Metres(grey.constScanLine(row)[column])), out);
        *contentType = "application/3dravave";
        return true;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        QImage empty(kTileSize, kTileSize, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        *body = Png(source == 5 ? Borders(level, x, y) : empty);
        *contentType = "image/png";
        return true;
    }
    }
    return false;
}
