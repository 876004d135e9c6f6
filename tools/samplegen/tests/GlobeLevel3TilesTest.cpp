// The shipped level-3 tiles: both sources in their segment containers, made from the
// installed globe data by the stand-in's tile maker.
#include "CSegmentContainer.h"
#include "CTileMaker.h"
#include "GlobeLevel3Tiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the tile containers by writing them twice from one tile maker and reading the raw bytes
// back. ReadAll fetches a whole container and Block cuts a single tile out of it through the
// offset table at its start. The test compares the two runs, counts the filled cells and holds
// sample tiles against what the maker returns directly.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Block(const QByteArray &container, int x, int y)
{
    // The table starts after 32 bytes and has 64 cells per row, each with a 4-byte offset and a
    // 4-byte size. Tile (4, 2) is cell 2 * 64 + 4 = 132, so its entry lies at 32 + 8 * 132 = 1088.
    const int entry = 32 + 8 * (y * 64 + x);
    quint32 offset;
    quint32 size;
    std::memcpy(&offset, container.constData() + entry, 4);
    std::memcpy(&size, container.constData() + entry + 4, 4);
    // Offset 0 marks an empty cell, which comes back as an empty array.
    return offset ? container.mid(int(offset), int(size)) : QByteArray();
}

TEST(GlobeLevel3Tiles, BothSourcesHoldTheSixtyFourTilesOfTheMaker)
{
    CTileMaker maker;
    QString error;
    ASSERT_TRUE(maker.Load(QStringLiteral("/usr/share/marble/data"), &error)) << error.toStdString();
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(GlobeLevel3Tiles::write(QDir(first.path()), maker, &error)) << error.toStdString();
    ASSERT_TRUE(GlobeLevel3Tiles::write(QDir(second.path()), maker, &error)) << error.toStdString();

    for (int source : {0, 1}) {
        SCOPED_TRACE(source);
        const QString name = QStringLiteral("%1_3_0_0.scont").arg(source);
        const QString path = QDir(GlobeLevel3Tiles::folder(QDir(first.path()))).filePath(name);
        const QByteArray container = ReadAll(path);
        // 32 + 64 * 64 * 8 = 32800 bytes are header and table alone, so a larger file also holds
        // tile data. Block reads the table without a bounds check, so this must stop the test
        // first, also when ReadAll returned nothing.
        ASSERT_GT(container.size(), 32800);
        EXPECT_EQ(container, ReadAll(QDir(GlobeLevel3Tiles::folder(QDir(second.path()))).filePath(name)));
        int cells = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                cells += Block(container, x, y).isEmpty() ? 0 : 1;
        EXPECT_EQ(cells, 64);
        // Two opposite corners of the 8 x 8 filled tiles and one between them; x and y differ in
        // (4, 2), so swapped axes would show.
        for (const auto &tile : {std::make_pair(0, 0), std::make_pair(4, 2), std::make_pair(7, 7)}) {
            QByteArray body;
            QByteArray type;
            ASSERT_TRUE(maker.Make(source, 3, tile.first, tile.second, &body, &type));
            EXPECT_EQ(Block(container, tile.first, tile.second), body);
            EXPECT_EQ(QImage::fromData(body, "JPEG").size(), QSize(256, 256));
        }
        // The tiles of one source differ from each other.
        EXPECT_NE(Block(container, 4, 2), Block(container, 5, 2));
    }
    // The sources differ.
    EXPECT_NE(ReadAll(QDir(GlobeLevel3Tiles::folder(QDir(first.path()))).filePath("0_3_0_0.scont")),
              ReadAll(QDir(GlobeLevel3Tiles::folder(QDir(first.path()))).filePath("1_3_0_0.scont")));
}

} // namespace
