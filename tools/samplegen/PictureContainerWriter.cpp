/*
 * Cuts pictures into tiles, encodes these one after another into a single data file and writes an
 * index that tells where each tile starts and how long it is. The map and layer methods only
 * choose the path; writeContainer() does the work, calls appendTile() for each tile and learns its
 * position from the size of the data file before and after. Tiles run level by level, then row by
 * row, and the index lists them in that same order. The index comes last, once every tile has been
 * written. Thumbnails skip the tiling and go through writeAlphaPicture().
 */
#include "PictureContainerWriter.h"

#include "CGraflibWebp.h"
#include "CPictureContainer.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

constexpr int kTile = Tile::CPictureContainer::kTileSize;
// The map file kinds of the picture container and of the layer description, whose folder
// holds the layers' containers.
constexpr int kMapPicture = 24;
constexpr int kLayerDescription = 26;

int tilesFor(int size)
{
    // Rounds up so that a partly filled edge still gets a tile: 700 pixels need (700 + 255) / 256
    // = 3 tiles, 256 need 1.
    return (size + kTile - 1) / kTile;
}

// Writes one 256 × 256 tile of `level` at (tx, ty) through the codec's line writer,
// appended to the data file; outside the picture the tile is black (JPEG) or transparent.
bool appendTile(Tile::CGraflib *writer, const QString &dataFile, const QImage &level, int tx, int ty)
{
    const int bytesPerPixel = level.depth() / 8;
    writer->mWidth = kTile;
    writer->mHeight = kTile;
    writer->mBits = unsigned(level.depth());
    writer->SetAppendMode(true);
    if (!writer->OpenWriteLine(QFile::encodeName(dataFile).constData()))
        return false;
    std::vector<unsigned char> line(size_t(kTile) * size_t(bytesPerPixel));
    // The last tile of a row may be narrower: at width 700 and tx = 2 only 700 - 512 = 188 columns
    // are copied, and the rest of the line stays zero.
    const int columns = std::min(kTile, level.width() - tx * kTile);
    bool ok = true;
    for (int row = 0; row < kTile && ok; ++row) {
        // Cleared for every row, since rows below the picture's bottom edge copy nothing and would
        // otherwise repeat the last picture row.
        std::fill(line.begin(), line.end(), 0);
        const int y = ty * kTile + row;
        if (y < level.height() && columns > 0)
            std::memcpy(line.data(), level.constScanLine(y) + size_t(tx) * kTile * size_t(bytesPerPixel),
                        size_t(columns) * size_t(bytesPerPixel));
        ok = writer->WriteLine(line.data());
    }
    // Closed after a failed line too; the caller measures the file's size only after this.
    writer->CloseWriteLine();
    return ok;
}

} // namespace

PictureContainerWriter::PictureContainerWriter(const QString &root)
    : mLayout(root)
{
}

bool PictureContainerWriter::writeContainer(const QString &indexFile, const QVector<QImage> &levels, QString *error)
{
    if (levels.isEmpty()) {
        *error = QStringLiteral("%1: no picture").arg(indexFile);
        return false;
    }
    // The first level's format decides the tile type for the whole container, so all levels must
    // share it.
    const QImage::Format format = levels.first().format();
    const bool opaque = format == QImage::Format_RGB888 || format == QImage::Format_Grayscale8;
    if (!opaque && format != QImage::Format_RGBA8888) {
        *error = QStringLiteral("%1: unsupported picture format %2").arg(indexFile).arg(int(format));
        return false;
    }
    const int type = opaque ? Tile::CPictureContainer::TypeJpeg : Tile::CPictureContainer::TypeWebp;
    const QString dataFile = QFileInfo(indexFile).dir().filePath(QFileInfo(indexFile).completeBaseName()
                                                                  + QStringLiteral(".dat"));
    if (!QDir().mkpath(QFileInfo(indexFile).path())) {
        *error = QStringLiteral("cannot create %1").arg(QFileInfo(indexFile).path());
        return false;
    }
    // Tiles are only ever appended, so data left from an earlier run would stay in front of the
    // new tiles.
    QFile::remove(dataFile);

    std::vector<Tile::SJpegIndexInfo> tiles;
    std::vector<Tile::SMipmapInfo> records;
    for (const QImage &level : levels) {
        Tile::SMipmapInfo record;
        record.mTilesAcross = tilesFor(level.width());
        record.mTilesDown = tilesFor(level.height());
        records.push_back(record);
        for (int ty = 0; ty < record.mTilesDown; ++ty)
            for (int tx = 0; tx < record.mTilesAcross; ++tx) {
                // The file does not exist before the first tile, which therefore gets offset 0.
                const qint64 before = QFileInfo(dataFile).exists() ? QFileInfo(dataFile).size() : 0;
                bool ok;
                if (opaque) {
                    Tile::CGraflibJpeg writer;
                    ok = appendTile(&writer, dataFile, level, tx, ty);
                } else {
                    Tile::CGraflibWebp writer;
                    ok = appendTile(&writer, dataFile, level, tx, ty);
                }
                const qint64 after = QFileInfo(dataFile).size();
                // A file that did not grow counts as a failure even if the codec reported success.
                // The upper limit keeps offsets and lengths within the index's 32-bit signed
                // fields.
                if (!ok || after <= before || after > 0x7fffffff) {
                    *error = QStringLiteral("cannot write tile %1, %2 of %3").arg(tx).arg(ty).arg(dataFile);
                    return false;
                }
                Tile::SJpegIndexInfo entry;
                entry.mOffset = int32_t(before);
                // If a tile makes the file grow from 5000 to 7300 bytes, its entry is offset 5000,
                // length 2300.
                entry.mLength = int32_t(after - before);
                tiles.push_back(entry);
            }
    }
    Tile::SDims dims;
    dims.mOrigWidth = dims.mRealWidth = levels.first().width();
    dims.mOrigHeight = dims.mRealHeight = levels.first().height();
    if (!Tile::CPictureContainer::WriteIndex(QFile::encodeName(indexFile).constData(), tiles, records, type,
                                             &dims)) {
        *error = QStringLiteral("cannot write %1").arg(indexFile);
        return false;
    }
    return true;
}

bool PictureContainerWriter::writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error)
{
    return writeContainer(mLayout.mapFile(map.id, kMapPicture), levels, error);
}

bool PictureContainerWriter::writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error)
{
    // Only the folder of the layer description's path is used; the file name comes from the
    // layer's code.
    const QString folder = QFileInfo(mLayout.mapFile(map.id, kLayerDescription)).path();
    return writeContainer(QDir(folder).filePath(layer.code + QStringLiteral(".idx")), layer.levels, error);
}

bool PictureContainerWriter::writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error)
{
    return writeAlphaPicture(QDir(mLayout.thumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(map.id)),
                             thumbnail, error);
}

bool PictureContainerWriter::writeAlphaPicture(const QString &path, const QImage &picture, QString *error)
{
    // Guarantees four bytes per pixel whatever the caller passes, which the buffer size and the
    // row copies below rely on.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    ZEPH_CGraflibAlpha alpha;
    alpha.mWidth = rgba.width();
    alpha.mHeight = rgba.height();
    alpha.mBits = 32;
    alpha.mData = new unsigned char[size_t(rgba.width()) * size_t(rgba.height()) * 4];
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(alpha.mData + size_t(y) * size_t(rgba.width()) * 4, rgba.constScanLine(y),
                    size_t(rgba.width()) * 4);
    if (!QDir().mkpath(QFileInfo(path).path()) || !alpha.Write(QFile::encodeName(path).constData())) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
