/*
 * Cuts each globe drape into pieces of at most 512 pixels a side, builds a segment file from each
 * piece and writes a text list of them. write() reads a drape's picture, mask and box from the
 * globe folder and hands them to writeMap(), which works in a temporary folder and copies the
 * finished segments to the folder that mapFolder() names. The list is written last, after the
 * segments it refers to. writeLegend() is independent of that run and shares just the folder
 * naming. A failure stops the work and sets the error text.
 */
#include "GlobeServerMapData.h"

#include "CGraflibTga.h"
#include "CMapSegment.h"
#include "GlobeDrapes.h"
#include "GlobeServerMapList.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>

namespace {

// The segment tools report on standard output, which is the generator's progress log.
class QuietStdout
{
public:
    // Relies on mSink being declared before mOld: the stream has to exist before its buffer is
    // handed to std::cout.
    QuietStdout() : mOld(std::cout.rdbuf(mSink.rdbuf())) {}
    // Puts the old buffer back before mSink dies; otherwise std::cout would keep a pointer to a
    // destroyed buffer.
    ~QuietStdout() { std::cout.rdbuf(mOld); }
    std::string text() const { return mSink.str(); }

private:
    std::ostringstream mSink;
    std::streambuf *mOld;
};

QImage ReadTga(const QString &path)
{
    CGraflibTga tga;
    if (!tga.Read(QFile::encodeName(path).constData(), nullptr) || tga.mBits != 8) {
        tga.DeleteData();
        return QImage();
    }
    QImage mask(tga.mWidth, tga.mHeight, QImage::Format_Grayscale8);
    // Copied row by row because QImage pads its lines to a multiple of four bytes, while the rows
    // in mData follow each other directly: a mask 510 wide has lines of 512 bytes.
    for (int y = 0; y < tga.mHeight; ++y)
        std::memcpy(mask.scanLine(y), tga.mData + size_t(y) * tga.mWidth, size_t(tga.mWidth));
    tga.DeleteData();
    return mask;
}

bool WriteText(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace

QString GlobeServerMapData::mapName(const QString &mapId)
{
    const QString kmz = GlobeServerMapList::kmzName(mapId);
    // Drops the last dot and what follows, so "570310_012_1a.kmz" becomes "570310_012_1a". A map
    // that is not on the list keeps its id as its name.
    return kmz.isEmpty() ? mapId : kmz.section(QLatin1Char('.'), 0, -2);
}

QString GlobeServerMapData::mapFolder(const QString &serverFolder, const QString &mapName)
{
    // The edition is the text before the first underscore, so "570310_012_1a" goes to
    // "mapdata/570310/570310_012_1a".
    const QString atlas = mapName.section(QLatin1Char('_'), 0, 0);
    return QDir(serverFolder).filePath(QStringLiteral("mapdata/") + atlas + QLatin1Char('/') + mapName);
}

bool GlobeServerMapData::writeLegend(const QString &serverFolder, const QString &mapId, const QImage &sheet,
                                     QString *error)
{
    if (!GlobeDrapes::mapIds().contains(mapId))
        return true;
    const QString folder = mapFolder(serverFolder, mapName(mapId));
    if (!QDir().mkpath(folder) || !sheet.save(QDir(folder).filePath(QStringLiteral("legende.jpg")), "JPEG", 90)) {
        *error = QStringLiteral("cannot write the legend of %1 in %2").arg(mapId, folder);
        return false;
    }
    return true;
}

bool GlobeServerMapData::write(const QString &serverFolder, const QString &globeFolder, QString *error)
{
    for (const QString &id : GlobeDrapes::mapIds()) {
        const QString drape = QDir(globeFolder).filePath(QStringLiteral("velmoramaps/") + id + QLatin1Char('/') + id);
        const QImage colour = QImage(drape + QStringLiteral(".jpg")).convertToFormat(QImage::Format_RGB888);
        const QImage mask = ReadTga(drape + QStringLiteral("-A.tga"));
        CMapSegment info;
        std::string graphics;
        std::string alpha;
        {
            QuietStdout quiet;
            info.ReadInfoFile(QFile::encodeName(drape + QStringLiteral(".txt")).constData(), &graphics, &alpha);
        }
        // A mask that ReadTga rejected is 0 x 0 and so fails the size test. The box test is
        // written negated so that a NaN edge fails too.
        if (colour.isNull() || mask.size() != colour.size() || !(info.mBox.mEast > info.mBox.mWest)) {
            *error = QStringLiteral("cannot read the globe drape of %1 in %2").arg(id, drape);
            return false;
        }
        // South goes in as the rectangle's top and north as its bottom, so height() is positive
        // and bottom() means north from here on.
        const QRectF box(QPointF(info.mBox.mWest, info.mBox.mSouth), QPointF(info.mBox.mEast, info.mBox.mNorth));
        if (!writeMap(serverFolder, mapName(id), colour, mask, box, error))
            return false;
    }
    return true;
}

bool GlobeServerMapData::writeMap(const QString &serverFolder, const QString &mapName, const QImage &colour,
                                  const QImage &mask, const QRectF &box, QString *error)
{
    const QString folder = mapFolder(serverFolder, mapName);
    QTemporaryDir work;
    if (!work.isValid() || !QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // Rounded up so that a remainder gets a piece of its own: a width of 1300 gives (1300 + 511) /
    // 512 = 3 columns, the last one 276 pixels wide.
    const int columns = (colour.width() + kMaxSide - 1) / kMaxSide;
    const int rows = (colour.height() + kMaxSide - 1) / kMaxSide;
    const double degreesX = box.width() / colour.width();
    const double degreesY = box.height() / colour.height();
    QByteArray list;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect piece(column * kMaxSide, row * kMaxSide, std::min(kMaxSide, colour.width() - column * kMaxSide),
                              std::min(kMaxSide, colour.height() - row * kMaxSide));
            const QString name = QStringLiteral("%1_%2_%3").arg(mapName).arg(row).arg(column);
            const QString pieceFolder = work.filePath(name);
            QDir().mkpath(pieceFolder);
            // Row 0 of the picture is the north edge.
            CMapSegment segment;
            segment.mBox.mWest = box.left() + piece.left() * degreesX;
            // Uses left plus width, not QRect::right(), which is one less and would leave a gap of
            // one pixel between neighbouring segments.
            segment.mBox.mEast = box.left() + (piece.left() + piece.width()) * degreesX;
            segment.mBox.mNorth = box.bottom() - piece.top() * degreesY;
            segment.mBox.mSouth = box.bottom() - (piece.top() + piece.height()) * degreesY;
            const QString jpeg = name + QStringLiteral(".jpg");
            const QString tga = name + QStringLiteral("-A.tga");
            bool built = colour.copy(piece).save(QDir(pieceFolder).filePath(jpeg), "JPEG", 85)
                && GlobeDrapes::writeMask(mask.copy(piece), QDir(pieceFolder).filePath(tga))
                && segment.WriteInfoFile(QFile::encodeName(QDir(pieceFolder).filePath(name + QStringLiteral(".txt"))).constData(),
                                         jpeg.toStdString(), tga.toStdString());
            if (built) {
                QuietStdout quiet;
                CMapSegment builder;
                built = builder.CreateMapSegmentFile(QFile::encodeName(pieceFolder).constData(),
                                                     name.toLocal8Bit().constData());
            }
            const QString target = QDir(folder).filePath(name + QStringLiteral(".g3dmap"));
            // QFile::copy() refuses to overwrite, so a segment from an earlier run has to go
            // first.
            QFile::remove(target);
            if (!built || !QFile::copy(pieceFolder + QStringLiteral(".g3dmap"), target)) {
                *error = QStringLiteral("cannot write the map segment %1").arg(target);
                return false;
            }
            list += "FILE\t" + name.toUtf8() + ".g3dmap\n";
        }
    }
    // The distance grows with the width of the box and is capped: 18 degrees give 18 / 360 * 50000
    // = 2500.0, and from 92.16 degrees on it stays at 12800.0.
    const double distance = std::min(12800.0, box.width() / 360.0 * 50000.0);
    list += "DATE\t" + QByteArray::number(kListDate) + "\n";
    list += "REGION\t" + QByteArray::number(box.right(), 'f', 6) + '\t' + QByteArray::number(box.bottom(), 'f', 6) + '\t'
        + QByteArray::number(box.left(), 'f', 6) + '\t' + QByteArray::number(box.top(), 'f', 6) + '\n';
    list += "FLYTO\t" + QByteArray::number(box.center().x(), 'f', 6) + '\t'
        + QByteArray::number(box.center().y(), 'f', 6) + '\t' + QByteArray::number(distance, 'f', 1) + '\n';
    if (!WriteText(QDir(folder).filePath(mapName + QStringLiteral(".txt")), list)) {
        *error = QStringLiteral("cannot write the segment list of %1").arg(mapName);
        return false;
    }
    return true;
}
