// The tile pyramid of a picture container: quad keys, levels of detail, the tile grid and
// rectangles of every level, and the files it refuses.
#include "ColourTileContainer.h"
#include "MapContainer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tile::CPictureContainer;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with its own directory and a
// container that has loaded nothing. Within a test the container is shared by successive loads,
// which the reload and refusal checks depend on.
class Pyramid : public testing::Test
{
protected:
    // A failed write is reported but does not stop the test, as ASSERT cannot be used in a
    // function that returns a value. The path comes back either way, so callers check the load
    // themselves.
    QString write(const char *name, int w, int h, int levels = 4, bool data = false)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(ColourTileContainer::Write(path.toStdString(), w, h, CPictureContainer::TypeTga32, levels, data));
        return path;
    }
    // Keys come in the stored order of the level, so comparing the list also checks the order of
    // the tiles. For an absent level value() yields an empty list and adds no entry to the map.
    QStringList keysOfLevel(int level) const
    {
        QStringList keys;
        for (const MapTiles::Tile *t : m_container.tilesByLevel.value(level))
            keys << t->quadKey;
        return keys;
    }

    // Overwrites four bytes in place, in the host's byte order. ReadWrite matters: WriteOnly alone
    // would truncate the file and lose the rest of the index. A failed ASSERT returns from this
    // helper, not from the calling test.
    static void patch(const QString &file, qint64 at, qint32 value)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(reinterpret_cast<const char *>(&value), 4);
    }

    QTemporaryDir m_dir;
    MapContainer m_container;
};

} // namespace

TEST(QuadKeys, KeysAndTilesBothWays)
{
    // A digit is the x bit plus twice the y bit, highest bit first. For x = 3 (011) and y = 5
    // (101) that is 0+2, 1+0, 1+2, hence "213".
    const struct {
        int x, y, length;
        const char *key;
    } cases[] = { { 3, 5, 3, "213" }, { 0, 0, 0, "" }, { 1, 0, 1, "1" }, { 15, 15, 4, "3333" }, { 2, 1, 2, "12" } };
    for (const auto &c : cases) {
        EXPECT_EQ(MapContainer::tileXYToQuadKey(c.x, c.y, c.length), QString(c.key)) << c.key;
        // Starting at -1 exposes an output left unwritten: the empty key must still store 0 in all
        // three.
        int x = -1, y = -1, length = -1;
        MapContainer::quadKeyToTileXY(c.key, &x, &y, &length);
        EXPECT_EQ(x, c.x) << c.key;
        EXPECT_EQ(y, c.y) << c.key;
        EXPECT_EQ(length, c.length) << c.key;
    }
    EXPECT_EQ(MapContainer::tileXYToQuadKey(5, 5, -2), QString());
    // Digits other than 1 to 4 set nothing; 4 counts as 3.
    int x = 0, y = 0, length = 0;
    // The first of three digits weighs 4, and counting as 3 it sets both x and y. The other two
    // add nothing but still count towards the length.
    MapContainer::quadKeyToTileXY("4x0", &x, &y, &length);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(length, 3);
}

TEST(QuadKeys, LevelOfDetailOfAGrid)
{
    // The larger side decides: the result is the exponent of the smallest power of two that covers
    // it, so 5 needs 8 and gives 3. Sixteen is the limit, and 17 gives -1. A grid of 0 x 0 is a
    // case of its own, giving 1 rather than 0.
    const struct {
        int x, y, detail;
    } cases[] = { { 1, 1, 0 }, { 0, 0, 1 }, { 2, 1, 1 }, { -3, 1, 0 }, { 3, 1, 2 }, { 1, 4, 2 }, { 5, 5, 3 },
                  { 8, 2, 3 }, { 9, 1, 4 }, { 16, 16, 4 }, { 16, 3, 4 }, { 17, 1, -1 }, { 1, 40, -1 } };
    for (const auto &c : cases)
        EXPECT_EQ(MapContainer::getLevelOfDetail(QPoint(c.x, c.y)), c.detail) << c.x << "x" << c.y;
}

TEST_F(Pyramid, KeyDepthFollowsTheCoarsestGrid)
{
    // 2048 x 2048: level 3 is one tile, level 2 two by two.
    ASSERT_TRUE(m_container.getTextureInfo(write("square.idx", 2048, 2048)));
    // The depth is 3 plus the level of detail of the level 3 grid: 3 + 0 for one tile here, 3 + 1
    // for two by one below. A tile's key has depth minus level digits, which leaves the single
    // coarsest tile with the empty key.
    EXPECT_EQ(m_container.quadKeyDepth, 3);
    EXPECT_EQ(keysOfLevel(3), QStringList({ "" }));
    EXPECT_EQ(keysOfLevel(2), QStringList({ "0", "1", "2", "3" }));
    EXPECT_EQ(m_container.tilesByKey.value("3")->level, 2);
    EXPECT_EQ(m_container.tilesByKey.value("33")->tileX, 3);

    // 4096 x 2048: level 3 is two by one.
    ASSERT_TRUE(m_container.getTextureInfo(write("wide.idx", 4096, 2048)));
    EXPECT_EQ(m_container.quadKeyDepth, 4);
    EXPECT_EQ(keysOfLevel(3), QStringList({ "0", "1" }));
    // Grids of 2x1, 4x2, 8x4 and 16x8. The exact sum shows that no two tiles share a key and that
    // none of the square picture's tiles survived the second load.
    EXPECT_EQ(m_container.tilesByKey.size(), 2 + 8 + 32 + 128);
}

TEST_F(Pyramid, TilesCoverTheMapWithPartialLastColumnAndRow)
{
    ASSERT_TRUE(m_container.getTextureInfo(write("small.idx", 300, 300)));
    EXPECT_EQ(m_container.mapSize, std::make_pair(300, 300));
    // The map rectangle is centred on the origin, whereas the tile rectangles below count from the
    // picture's top left corner.
    EXPECT_EQ(m_container.mapRect, QRectF(-150, -150, 300, 300));
    const QVector<MapTiles::Tile *> level0 = m_container.tilesByLevel.value(0);
    ASSERT_EQ(level0.size(), 4);
    // Tiles are stored row by row, so index 1 is column 1 of row 0. It has 300 - 256 = 44 pixels
    // left, and 44 / 256 = 0.171875 of the tile's width is picture.
    EXPECT_EQ(level0[1]->rect, QRectF(256, 0, 44, 256));
    EXPECT_DOUBLE_EQ(level0[1]->uExtent, 0.171875);
    EXPECT_DOUBLE_EQ(level0[1]->vExtent, 1.0);
    EXPECT_EQ(level0[3]->rect, QRectF(256, 256, 44, 44));
    const QVector<MapTiles::Tile *> level3 = m_container.tilesByLevel.value(3);
    ASSERT_EQ(level3.size(), 1);
    EXPECT_EQ(level3[0]->rect, QRectF(0, 0, 300, 300));
    EXPECT_DOUBLE_EQ(level3[0]->uExtent, 0.146484375);

    ASSERT_TRUE(m_container.getTextureInfo(write("exact.idx", 2048, 1024)));
    for (int m = 0; m < 4; ++m) {
        const int s = 256 << m;
        const QPoint grid = m_container.tileCounts.value(m);
        const QVector<MapTiles::Tile *> tiles = m_container.tilesByLevel.value(m);
        // Must be fatal, because the loops below index the list by row and column without another
        // bounds check.
        ASSERT_EQ(tiles.size(), grid.x() * grid.y()) << m;
        for (int row = 0; row < grid.y(); ++row)
            for (int column = 0; column < grid.x(); ++column) {
                const MapTiles::Tile *t = tiles[row * grid.x() + column];
                EXPECT_EQ(t->tileX, column);
                EXPECT_EQ(t->tileY, row);
                EXPECT_EQ(t->level, m);
                EXPECT_EQ(t->quadKeyLength, m_container.quadKeyDepth - m);
                EXPECT_EQ(t->rect.topLeft(), QPointF(column * s, row * s));
                EXPECT_EQ(t->quadKey, MapContainer::tileXYToQuadKey(column, row, t->quadKeyLength));
                // Level 3 is left out because its one tile spans 2048 x 2048 while the picture is
                // 1024 high; its extents are checked after the loop.
                if (m < 3) {
                    EXPECT_DOUBLE_EQ(t->uExtent, 1.0);
                    EXPECT_DOUBLE_EQ(t->vExtent, 1.0);
                    EXPECT_EQ(t->rect.size(), QSizeF(s, s));
                }
            }
    }
    const MapTiles::Tile *coarsest = m_container.tilesByLevel.value(3).at(0);
    EXPECT_DOUBLE_EQ(coarsest->uExtent, 1.0);
    EXPECT_DOUBLE_EQ(coarsest->vExtent, 0.5);
}

TEST_F(Pyramid, RefusedFilesKeepThePreviousPyramid)
{
    ASSERT_TRUE(m_container.getTextureInfo(write("good.idx", 2048, 1024)));
    const QMap<int, QPoint> counts = m_container.tileCounts;
    // The map holds pointers, so the later comparison is by address: a refused load may not even
    // rebuild an identical pyramid.
    const QMap<QString, MapTiles::Tile *> keys = m_container.tilesByKey;

    // An index whose width field is negative.
    const QString negative = write("negative.idx", 2048, 1024);
    {
        QFile f(negative);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(16);
        const qint32 minusOne = -1;
        f.write(reinterpret_cast<const char *>(&minusOne), 4);
    }
    // An index cut inside its header.
    const QString cut = write("cut.idx", 512, 512);
    QFile(cut).resize(10);
    const QString empty = write("empty.idx", 512, 512);
    QFile(empty).resize(0);
    // Level 1 claims 2^30 x 2^30 tiles: the entry count times eight wraps past 2^63.
    const QString wrapping = write("wrapping.idx", 2048, 1024);
    // Grid entries start at byte 96 and take 12 bytes a level, with the columns at +4 and the rows
    // at +8; the extra 12 selects level 1.
    patch(wrapping, 96 + 12 + 4, 1 << 30);
    patch(wrapping, 96 + 12 + 8, 1 << 30);
    // A header claiming a picture of 0x7fffffff x 0x7fffffff over the grids of a small one.
    const QString huge = write("huge.idx", 2048, 1024);
    patch(huge, 16, 0x7fffffff);
    patch(huge, 20, 0x7fffffff);
    // Grids the index really holds, but not those of the picture size: level 0 claims one
    // column fewer and one row more.
    const QString skewed = write("skewed.idx", 2048, 1024);
    // The right grid is 2048 / 256 = 8 columns by 1024 / 256 = 4 rows, so 7 by 5 contradicts the
    // size.
    patch(skewed, 96 + 4, 7);
    patch(skewed, 96 + 8, 5);

    const struct {
        const char *name;
        QString file;
    } cases[] = {
        { "EmptyName", QString() },
        { "NegativeWidth", negative },
        { "ThreeLevels", write("three.idx", 2048, 1024, 3) },
        { "Missing", m_dir.filePath("none.idx") },
        { "CutHeader", cut },
        { "Empty", empty },
        { "GridProductWraps", wrapping },
        { "HugePicture", huge },
        { "GridsNotOfTheSize", skewed },
        // 34000 x 100: level 3 has 17 columns, too many for distinct keys.
        { "SeventeenCoarsestColumns", write("long.idx", 34000, 100) },
    };
    // Nothing is reloaded between cases, so each refusal is tested against the pyramid the earlier
    // ones left behind.
    for (const auto &c : cases) {
        EXPECT_FALSE(m_container.getTextureInfo(c.file)) << c.name;
        EXPECT_EQ(m_container.tileCounts, counts) << c.name;
        EXPECT_EQ(m_container.tilesByKey, keys) << c.name;
        EXPECT_EQ(m_container.tilesByLevel.value(0).size(), 32) << c.name;
    }
}

TEST_F(Pyramid, SizeOfAMissingFileIsZero)
{
    EXPECT_EQ(m_container.getSize(m_dir.filePath("none.idx")), std::make_pair(0, 0));
    // Works without an earlier getTextureInfo: the rectangle comes from the named file, with its
    // corner at minus half the size.
    EXPECT_TRUE(m_container.setMapRect(write("r.idx", 600, 400)));
    EXPECT_EQ(m_container.mapRect, QRectF(-300, -200, 600, 400));
}
