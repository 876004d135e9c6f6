// The containers of a small sample run, read back through the atlas program's own reader.
#include "CPictureContainer.h"
#include "CRenderSegment.h"
#include "SKvLayer.h"
#include "EquirectangularProjection.h"
#include "MapProduction.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"
#include "ZEPH_CGraflibAlpha.h"

#include "SmallSampleTest.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tile decoded by the reader; the test owns its pixels.
struct DecodedTile : Tile::CDataRect {
    // The destructor frees with delete[] the array that GetSegment hung on mData. A copied
    // DecodedTile would free the same array twice, so the tests declare each tile in place and
    // hand the reader its address.
    ~DecodedTile() { delete[] mData; }
    // Pixels lie row after row without padding, mBits / 8 bytes each: at(2, 1) in a 24-bit tile
    // 256 wide is byte (256 + 2) * 3 = 774. The bit depth must be checked before the channels are
    // read.
    const unsigned char *at(int x, int y) const { return mData + (size_t(y) * mWidth + x) * (mBits / 8); }
};

// GoogleTest builds a new fixture object for each test, so the reader carries no state from one
// test into the next.
class ContainerReadBack : public SmallSampleTest
{
protected:
    // The reader takes paths as plain bytes, so the Qt path is converted to the file system's
    // encoding first.
    static QByteArray native(const QString &path) { return QFile::encodeName(path); }

    Tile::CPictureContainer reader;
};

TEST_F(ContainerReadBack, EveryContainerHasFourLevelsOfItsMapsSize)
{
    const SampleLayout layout(root());
    int containers = 0;
    for (const auto &map : SampleAtlas::maps()) {
        const QSize size = map->size(true);
        // This path serves as a folder and is searched with its subfolders, so the containers of
        // the layers are counted along with the map picture.
        const QString mapFolder = layout.mapFile(map->id(), 18);
        QDirIterator it(mapFolder, {QStringLiteral("*.idx")}, QDir::Files, QDirIterator::Subdirectories);
        int ofThisMap = 0;
        while (it.hasNext()) {
            const QByteArray index = native(it.next());
            ++ofThisMap;
            int count = 0;
            EXPECT_EQ(reader.GetMipmapCount(index, &count), 0);
            EXPECT_EQ(count, 4) << index.constData();
            int width = 0, height = 0;
            EXPECT_EQ(reader.GetOrigDim(index, &width, &height), 0);
            EXPECT_EQ(QSize(width, height), size) << index.constData();
            for (int level = 0; level < 4; ++level) {
                int across = 0, down = 0;
                EXPECT_EQ(reader.GetMipmapInfo(index, level, &across, &down), 0);
                // Each level halves the map and rounds up, so a leftover pixel keeps its own
                // column or row. A width of 5000 at level 2 gives (5000 + 3) >> 2 = 1250, and that
                // needs (1250 + 255) / 256 = 5 tiles.
                const int levelWidth = (size.width() + (1 << level) - 1) >> level;
                const int levelHeight = (size.height() + (1 << level) - 1) >> level;
                EXPECT_EQ(across, (levelWidth + 255) / 256) << index.constData() << " level " << level;
                EXPECT_EQ(down, (levelHeight + 255) / 256) << index.constData() << " level " << level;
                DecodedTile last;
                // Tile indexes start at 0, so this is the corner tile farthest from the origin.
                // Reading it shows that the grid GetMipmapInfo reports is really filled to its
                // end.
                EXPECT_EQ(reader.GetSegment(index, &last, across - 1, down - 1, level), 0);
                EXPECT_NE(last.mData, nullptr) << index.constData() << " level " << level;
                // A tile at the right edge is still decoded at full width: five tiles span 1280
                // pixels even where the level is only 1250 wide.
                EXPECT_EQ(last.mWidth, 256);
            }
        }
        // This is a lower bound because a map may have a shading container as well. The exact
        // total after the loop limits how many such extras there are.
        EXPECT_GE(ofThisMap, 4) << "map picture and its layers of " << map->id().toStdString();
        containers += ofThisMap;
    }
    // Four containers for each map (the map picture, its base, lines and labels), one more
    // for the shading of the two physical maps (the world and Europe).
    EXPECT_EQ(containers, 4 * int(SampleAtlas::maps().size()) + 2);
}

TEST_F(ContainerReadBack, TilesShowTheGeographyWhereTheMapHasIt)
{
    const WorldPoliticalMap world;
    const SampleLayout layout(root());
    const QByteArray index = native(layout.mapFile(world.id(), 24));
    const EquirectangularProjection projection(world.size(true));
    // Open Atlantic: the sea colour, within what JPEG keeps of it.
    const QPointF atlantic = projection.toPixel(-35.0, 35.0);
    // The quotient by 256 picks the tile and the remainder the pixel inside it: x = 1000 is pixel
    // 232 of tile 3.
    const int x = int(atlantic.x()), y = int(atlantic.y());
    DecodedTile tile;
    ASSERT_EQ(reader.GetSegment(index, &tile, x / 256, y / 256, 0), 0);
    ASSERT_NE(tile.mData, nullptr);
    ASSERT_EQ(tile.mBits, 24u);
    const unsigned char *pixel = tile.at(x % 256, y % 256);
    const QColor sea = WorldPoliticalMap::sea();
    // The channels are stored red first, the reverse of the byte order some bitmap formats use.
    EXPECT_NEAR(pixel[0], sea.red(), 6);
    EXPECT_NEAR(pixel[1], sea.green(), 6);
    EXPECT_NEAR(pixel[2], sea.blue(), 6);
}

TEST_F(ContainerReadBack, ComposedSegmentOfThePoliticalMapMixesAllThreeLayers)
{
    // The layers as the layer manager hands them to the renderer, composed by the atlas
    // program's compositor, give the map picture the generator stored.
    const WorldPoliticalMap world;
    const SampleLayout layout(root());
    const QDir layers = QFileInfo(layout.mapFile(world.id(), 26)).dir();
    // Sorting by name fixes which record is which: 0 is the base, 1 the lines, 2 the text. The mix
    // modes set below and the tiles read back later depend on this order.
    const QStringList codes = layers.entryList({QStringLiteral("*.idx")}, QDir::Files, QDir::Name);
    ASSERT_EQ(codes.size(), 3);
    SKvLayer records[3];
    for (int i = 0; i < 3; ++i)
        records[i].SetFile(native(layers.filePath(codes.at(i))).constData());
    // Record 0 keeps its default mode as the bottom layer. The text record also gets a colour,
    // which the compositor puts in place of the text tile's own pixels.
    records[1].mixMode = SKvLayer::ADD;
    records[2].mixMode = SKvLayer::TEXT;
    records[2].rgb = {28, 28, 28};

    // Europe: borders, coasts, names and capitals in one tile of level 0.
    const EquirectangularProjection projection(world.size(true));
    const QPointF europe = projection.toPixel(10.0, 50.0);
    const int tx = int(europe.x()) / 256, ty = int(europe.y()) / 256;
    Tile::CRenderSegment compositor;
    // The unique_ptr deletes the rect object but not its pixel array, which is why mData is
    // released by hand at the end of the test.
    std::unique_ptr<Tile::CDataRect> composed(compositor.RenderSegment(records, 3, tx, ty, 0));
    ASSERT_NE(composed->mData, nullptr);
    ASSERT_EQ(composed->mBits, 24u);
    DecodedTile base, lines, text, stored;
    ASSERT_EQ(reader.GetSegment(native(layers.filePath(codes.at(0))), &base, tx, ty, 0), 0);
    ASSERT_EQ(reader.GetSegment(native(layers.filePath(codes.at(1))), &lines, tx, ty, 0), 0);
    ASSERT_EQ(reader.GetSegment(native(layers.filePath(codes.at(2))), &text, tx, ty, 0), 0);
    ASSERT_EQ(reader.GetSegment(native(layout.mapFile(world.id(), 24)), &stored, tx, ty, 0), 0);

    int fromLines = 0, fromText = 0;
    long difference = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The composed tile is a plain CDataRect without at(), so the offset is written out
            // for a tile 256 wide with 3 bytes per pixel, as asserted above.
            const unsigned char *c = composed->mData + (y * 256 + x) * 3;
            const unsigned char *t = text.at(x, y);
            const unsigned char *l = lines.at(x, y);
            // Only clear cases are checked exactly. A pixel with partial text alpha, or with a
            // faint line and no text, takes neither branch and counts only towards the mean
            // difference.
            if (t[3] == 255 && t[1] == 0) {
                ++fromText; // full text: exactly the layer's colour
                EXPECT_EQ(c[0], 28);
                EXPECT_EQ(c[2], 28);
            } else if (t[3] == 0 && l[3] > 100) {
                ++fromLines; // a line blended over the base by its alpha
                const unsigned char *b = base.at(x, y);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(c[k], b[k] * (255 - l[3]) / 255 + l[k] * l[3] / 255, 1);
            }
            for (int k = 0; k < 3; ++k)
                difference += std::abs(int(c[k]) - int(stored.at(x, y)[k]));
        }
    // Without these minimum counts the test would pass on a tile that has no text or lines, since
    // the checks in the loop would never run.
    EXPECT_GT(fromText, 50);
    EXPECT_GT(fromLines, 50);
    // The sum covers three channels of 256 × 256 pixels, so this is the mean deviation per channel
    // value. A mean leaves room for strong deviations at single pixels, as JPEG causes at sharp
    // edges.
    EXPECT_LT(double(difference) / (256 * 256 * 3), 8.0) << "the stored map picture is mixed otherwise";
    delete[] composed->mData;
}

TEST_F(ContainerReadBack, EveryMapHasAnRgbaThumbnail)
{
    const SampleLayout layout(root());
    for (const auto &map : SampleAtlas::maps()) {
        const QString path = QDir(layout.thumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(map->id()));
        ZEPH_CGraflibAlpha thumbnail;
        ASSERT_TRUE(thumbnail.Read(native(path))) << path.toStdString();
        // The depth is checked first because the alpha loop below steps through the data four
        // bytes at a time.
        EXPECT_EQ(thumbnail.mBits, 32u);
        // Fitted into 400 × 360 with the map's aspect: sharp in the browser's strip (at
        // most 256 px) and on the cover-flow wheel.
        const QSize size = map->size(true).scaled(MapProduction::kThumbnailWidth, MapProduction::kThumbnailHeight,
                                                  Qt::KeepAspectRatio);
        // This checks the expected size itself, so a change of the constants that made thumbnails
        // too small fails even if the files follow it. A map of 2:1 fits as 400 × 200.
        EXPECT_GE(std::max(size.width(), size.height()), 300);
        EXPECT_EQ(QSize(thumbnail.mWidth, thumbnail.mHeight), size) << path.toStdString();
        int transparent = 0;
        // Alpha is the fourth byte of each pixel, and a single value below 255 fails the test.
        for (int i = 0; i < thumbnail.mWidth * thumbnail.mHeight; ++i)
            transparent += thumbnail.mData[4 * i + 3] != 255;
        EXPECT_EQ(transparent, 0);
    }
}

TEST_F(ContainerReadBack, TextLayerTilesAreOpaqueExactlyWhereTextIs)
{
    // Coloured text is mixed only where a text tile's alpha is 255: the stored alpha
    // must come back exact, 0 or 255 and nothing between.
    const SampleLayout layout(root());
    const QString folder = QFileInfo(layout.mapFile(QStringLiteral("570310_020_01_01"), 26)).path();
    const QByteArray index = native(QDir(folder).filePath(QStringLiteral("570310_020_01_01_E03_T_staa.idx")));
    int across = 0, down = 0;
    ASSERT_EQ(reader.GetMipmapInfo(index, 0, &across, &down), 0);
    int text = 0;
    // The loops visit the complete grid of level 0, and each tile frees its pixels before the next
    // one is read.
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) {
            DecodedTile tile;
            ASSERT_EQ(reader.GetSegment(index, &tile, tx, ty, 0), 0);
            ASSERT_NE(tile.mData, nullptr);
            ASSERT_EQ(tile.mBits, 32u);
            // The full 256 × 256 pixels are checked in edge tiles too, so the filling beyond the
            // map's border must also have alpha 0 or 255.
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const int alpha = tile.at(x, y)[3];
                    ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha;
                    text += alpha == 255;
                }
        }
    // A layer that is transparent throughout would meet the alpha rule as well, so a minimum of
    // text pixels is required.
    EXPECT_GT(text, 1000);
}

} // namespace
