// The tiled map renderer drawing into a framebuffer: every tile of the fixtures is one
// flat colour naming its level, column and row, so a pixel read back tells which tile was
// drawn there. Reads of tiles are counted at the reader seam.
#include "ColourTileContainer.h"
#include "CountingTileReader.h"
#include "GlTestContext.h"
#include "MapView.h"
#include "NLittleEndian.h"

#include <QFile>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using Tile::CPictureContainer;
using MapTile = MapTiles::Tile;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 512;
const QColor kRed(255, 0, 0);

class TiledMapGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        if (HasFatalFailure())
            return;
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        ASSERT_TRUE(m_fbo->bind());
        m_info.viewWidth = kWidth;
        m_info.viewHeight = kHeight;
    }
    void TearDown() override
    {
        // Textures go while the context is current.
        m_view.reset();
        m_fbo.reset();
        GlTestContext::TearDown();
    }

    QString write(const char *name, int w, int h, int type, bool data = true, int levels = 4)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(ColourTileContainer::Write(path.toStdString(), w, h, type, levels, data));
        return path;
    }
    // A view whose tile reads are counted.
    MapView &makeView()
    {
        m_view = std::make_unique<MapView>(&m_info);
        auto reader = std::make_unique<CountingTileReader>();
        m_reader = reader.get();
        m_view->container().setPictureContainer(std::move(reader));
        return *m_view;
    }
    // The view size is reset by every initialize.
    bool open(const QString &file)
    {
        const bool ok = m_view->initialize(file);
        m_info.viewWidth = kWidth;
        m_info.viewHeight = kHeight;
        return ok;
    }
    void clear(const QColor &c)
    {
        glClearColor(c.redF(), c.greenF(), c.blueF(), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void draw()
    {
        clear(kRed);
        m_view->display();
        glFinish();
    }
    // Loads every pending tile of the current level, drawing between loads.
    void fill()
    {
        for (int i = 0; i < 1000 && (draw(), m_view->isUpdateForCurrentLevel()); ++i)
            m_view->doMipMapsForCurrentLevel();
    }
    // Screen pixel, y down.
    static QColor pixel(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return QColor(p[0], p[1], p[2]);
    }
    static bool near(const QColor &a, const QColor &b, int tolerance = 4)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }
    QColor at(QPointF mapPoint) const
    {
        const QPointF s = m_view->screenCoordinate(mapPoint);
        return pixel(int(s.x()), int(s.y()));
    }

    QTemporaryDir m_dir;
    ViewInfo m_info;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    std::unique_ptr<MapView> m_view;
    CountingTileReader *m_reader = nullptr;
};

#define EXPECT_COLOUR(actual, expected)                                                          \
    EXPECT_PRED2([](const QColor &a, const QColor &b) { return TiledMapGl::near(a, b); }, actual, \
                 expected)                                                                       \
        << "got " << (actual).name().toStdString() << " want " << (expected).name().toStdString()

} // namespace

TEST_F(TiledMapGl, RefusedFileLeavesNothingToDrawAndNoStaleTextures)
{
    const QString good = write("good.idx", 2048, 1024, CPictureContainer::TypeTga32);
    // A file that is there but refused is damage to tell the user of; a missing one is not.
    const struct {
        const char *name;
        QString file;
        bool damaged;
    } cases[] = {
        { "EmptyName", QString(), false },
        { "ThreeLevels", write("three.idx", 2048, 1024, CPictureContainer::TypeTga32, false, 3), true },
        { "Missing", m_dir.filePath("none.idx"), false },
        { "SeventeenCoarsestColumns", write("long.idx", 34000, 100, CPictureContainer::TypeJpeg, false), true },
    };
    for (const auto &c : cases) {
        MapView &view = makeView();
        ASSERT_TRUE(open(good)) << c.name;
        view.setMipMapLevelFromScale(0.3f);
        draw();
        ASSERT_NE(pixel(kWidth / 2, kHeight / 2), kRed) << c.name;
        ASSERT_NE(view.container().tilesByLevel.value(3).at(0)->texture, 0u);

        EXPECT_FALSE(view.takeDamageReport()) << c.name;
        EXPECT_FALSE(open(c.file)) << c.name;
        EXPECT_FALSE(view.isInitialized()) << c.name;
        EXPECT_EQ(view.takeDamageReport(), c.damaged) << c.name;
        EXPECT_FALSE(view.takeDamageReport()) << c.name;
        // The scene tries a refused file again at every paint: the user is told once.
        EXPECT_FALSE(open(c.file)) << c.name;
        EXPECT_FALSE(view.takeDamageReport()) << c.name;
        // The shared view state starts afresh even for a refused file.
        EXPECT_EQ(m_info.mapWidth, 0) << c.name;
        draw();
        for (const QPoint p : { QPoint(1, 1), QPoint(kWidth / 2, kHeight / 2), QPoint(400, 300) })
            EXPECT_EQ(pixel(p.x(), p.y()), kRed) << c.name;
        // Released names are cleared; an empty name releases nothing.
        for (int level = 0; level < 4; ++level)
            for (const MapTile *t : view.container().tilesByLevel.value(level))
                if (c.file.isEmpty())
                    EXPECT_TRUE(t->texture == 0 || glIsTexture(t->texture)) << c.name;
                else
                    EXPECT_EQ(t->texture, 0u) << c.name << " level " << level;

        // The next good file draws again.
        EXPECT_TRUE(open(good)) << c.name;
        draw();
        EXPECT_NE(pixel(kWidth / 2, kHeight / 2), kRed) << c.name;
    }
}

TEST_F(TiledMapGl, TileUploadsLeaveTheUnpackAlignmentAsTheyFoundIt)
{
    // Text drawn after the map shares the pixel-store setting with the tile uploads.
    for (const GLint alignment : { 4, 8, 2 }) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        for (const int type : { CPictureContainer::TypeTga32, CPictureContainer::TypeJpeg }) {
            MapView &view = makeView();
            ASSERT_TRUE(open(write("map.idx", 1000, 700, type)));
            view.setMipMapLevelFromScale(1.0f);
            fill();
            ASSERT_NE(pixel(kWidth / 2, kHeight / 2), kRed);
            GLint now = 0;
            glGetIntegerv(GL_UNPACK_ALIGNMENT, &now);
            EXPECT_EQ(now, alignment) << "type " << type;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(TiledMapGl, OpeningLoadsTheCoarseLevelsAtOnce)
{
    const struct {
        const char *name;
        int w, h;
        int coarseLevels;
    } cases[] = {
        { "LevelOneSevenByTwelve", 3500, 6000, 2 },
        { "LevelOneEightByEight", 4096, 4096, 1 },
    };
    for (const auto &c : cases) {
        MapView &view = makeView();
        ASSERT_TRUE(open(write("map.idx", c.w, c.h, CPictureContainer::TypeJpeg, false))) << c.name;
        for (int level = 0; level < 4; ++level) {
            const int tiles = view.container().tilesByLevel.value(level).size();
            EXPECT_EQ(m_reader->readsOfLevel(level), level >= 4 - c.coarseLevels ? tiles : 0)
                << c.name << " level " << level;
        }
        // A new file of the same tiling reloads levels 3, 2 and 1 and marks level 0.
        m_reader->reads.clear();
        view.setUpdateSegments(m_dir.filePath("map.idx"));
        view.updateSegments();
        for (int level = 1; level < 4; ++level)
            EXPECT_EQ(m_reader->readsOfLevel(level), view.container().tilesByLevel.value(level).size())
                << c.name << " level " << level;
        EXPECT_EQ(m_reader->readsOfLevel(0), 0) << c.name;
        for (const MapTile *t : view.container().tilesByLevel.value(0))
            EXPECT_TRUE(t->needsUpdate);
    }
}

TEST_F(TiledMapGl, MissingTilesLoadOneAtATimeInViewOnly)
{
    MapView &view = makeView();
    ASSERT_TRUE(open(write("map.idx", 4096, 4096, CPictureContainer::TypeJpeg, false)));
    // Scale 0.5: tiles of 128 screen pixels; map 512..1536 in view, tiles 2 to 5.
    view.moveToPosition(1024, 1024, 0.5f);
    ASSERT_EQ(view.mipMapLevel(), 0);
    m_reader->reads.clear();
    draw();
    ASSERT_EQ(view.pendingTiles(0).size(), 16);
    for (int i = 0; i < 5; ++i) {
        view.doMipMapsForCurrentLevel();
        ASSERT_EQ(m_reader->reads.size(), size_t(i + 1));
        // Row-major among the visible tiles.
        EXPECT_EQ(m_reader->reads.back(), CountingTileReader::Read(0, 2 + i % 4, 2 + i / 4));
    }
    // A pan of three tiles to the left: columns 2 to 4 leave the view and are never read;
    // of column 5 to 8, tile (5, 2) is loaded.
    view.mouseMove(QPointF(-384, 0));
    draw();
    EXPECT_EQ(view.pendingTiles(0).size(), 16 - 1);
    m_reader->reads.clear();
    fill();
    for (const CountingTileReader::Read &r : m_reader->reads) {
        EXPECT_EQ(std::get<0>(r), 0);
        EXPECT_GE(std::get<1>(r), 5);
    }
    EXPECT_EQ(m_reader->reads.size(), 16u - 1);
    // Nothing left: further calls read nothing.
    m_reader->reads.clear();
    draw();
    view.doMipMapsForCurrentLevel();
    view.doMipMapsForOtherLevel();
    EXPECT_TRUE(m_reader->reads.empty());
}

TEST_F(TiledMapGl, TileWhoseReadFailsIsNotReadAgainUntilItsLevelIsRefreshed)
{
    // Tile (7, 3) of level 0 moves to the end of the data file, which is then cut short.
    const QString index = write("cut.idx", 2048, 1024, CPictureContainer::TypeTga32);
    const QString data = m_dir.filePath("cut.dat");
    {
        QFile idx(index);
        ASSERT_TRUE(idx.open(QIODevice::ReadWrite));
        QByteArray bytes = idx.readAll();
        const int entry = 96 + 4 * 12 + 8 * (3 * 8 + 7);
        const int32_t offset = NLittleEndian::Get32(reinterpret_cast<const unsigned char *>(bytes.constData()) + entry);
        const int32_t length = NLittleEndian::Get32(reinterpret_cast<const unsigned char *>(bytes.constData()) + entry + 4);
        QFile dat(data);
        ASSERT_TRUE(dat.open(QIODevice::ReadWrite));
        QByteArray all = dat.readAll();
        const QByteArray tile = all.mid(offset, length);
        NLittleEndian::Put32(reinterpret_cast<unsigned char *>(bytes.data()) + entry, all.size());
        all.append(tile.left(length - 10));
        dat.seek(0);
        dat.write(all);
        idx.seek(0);
        idx.write(bytes);
    }
    MapView &view = makeView();
    ASSERT_TRUE(open(index));
    view.moveToPosition(1024, 512, 0.25f * 2.0f);
    m_info.viewWidth = kWidth;
    fill();
    const MapTile *failed = view.container().tilesByLevel.value(0).at(3 * 8 + 7);
    const auto readsOfFailed = [&] {
        return std::count(m_reader->reads.begin(), m_reader->reads.end(), CountingTileReader::Read(0, 7, 3));
    };
    EXPECT_FALSE(view.takeDamageReport());
    // The view shows map 512..1536 across: the failed tile lies outside; pan to it.
    view.moveToPosition(1800, 900, 0.5f);
    fill();
    ASSERT_EQ(readsOfFailed(), 1);
    // The damage is told once, however often the tile is asked for again.
    EXPECT_TRUE(view.takeDamageReport());
    EXPECT_FALSE(view.takeDamageReport());
    const unsigned int name = failed->texture;
    EXPECT_NE(name, 0u);
    EXPECT_FALSE(view.isUpdateForCurrentLevel());
    for (int i = 0; i < 3; ++i) {
        draw();
        view.doMipMapsForCurrentLevel();
    }
    EXPECT_EQ(readsOfFailed(), 1);

    // A refresh of the level asks again and keeps the texture name.
    view.updateSegments();
    fill();
    EXPECT_EQ(readsOfFailed(), 2);
    EXPECT_EQ(failed->texture, name);
    EXPECT_FALSE(view.takeDamageReport());
}

TEST_F(TiledMapGl, GapsShowTheNearestLoadedCoarserTileUnderLoadedFinerOnes)
{
    MapView &view = makeView();
    ASSERT_TRUE(open(write("map.idx", 4096, 4096, CPictureContainer::TypeJpeg)));
    view.moveToPosition(1024, 1024, 0.5f);
    draw();
    ASSERT_EQ(view.pendingTiles(0).size(), 16);
    // All but the last visible tile, (5, 5); its level-1 and level-2 ancestors are not
    // loaded, its level-3 ancestor (0, 0) is.
    for (int i = 0; i < 15; ++i)
        view.doMipMapsForCurrentLevel();
    draw();
    EXPECT_COLOUR(at(QPointF(5 * 256 + 128, 5 * 256 + 128)), ColourTileContainer::ColourOf(3, 0, 0));
    EXPECT_COLOUR(at(QPointF(4 * 256 + 128, 5 * 256 + 128)), ColourTileContainer::ColourOf(0, 4, 5));
    EXPECT_COLOUR(at(QPointF(5 * 256 + 128, 4 * 256 + 128)), ColourTileContainer::ColourOf(0, 5, 4));
    EXPECT_COLOUR(at(QPointF(2 * 256 + 128, 2 * 256 + 128)), ColourTileContainer::ColourOf(0, 2, 2));

    // Zoomed out to level 1, where nothing is loaded: the loaded level-0 tiles show over
    // the level-3 fallback.
    fill();
    view.center(0.3f);
    ASSERT_EQ(view.mipMapLevel(), 1);
    draw();
    EXPECT_TRUE(view.isUpdateForCurrentLevel());
    EXPECT_COLOUR(at(QPointF(4 * 256 + 128, 4 * 256 + 128)), ColourTileContainer::ColourOf(0, 4, 4));
    EXPECT_COLOUR(at(QPointF(5 * 256 + 128, 3 * 256 + 128)), ColourTileContainer::ColourOf(0, 5, 3));
    EXPECT_COLOUR(at(QPointF(300, 300)), ColourTileContainer::ColourOf(3, 0, 0));
    EXPECT_COLOUR(at(QPointF(1700, 300)), ColourTileContainer::ColourOf(3, 0, 0));
    // Once level 1 is loaded it covers everything.
    fill();
    EXPECT_COLOUR(at(QPointF(300, 300)), ColourTileContainer::ColourOf(1, 0, 0));
    EXPECT_COLOUR(at(QPointF(1100, 1100)), ColourTileContainer::ColourOf(1, 2, 2));
}

TEST_F(TiledMapGl, ZeroBlendDrawsNothingButStillLoads)
{
    MapView &view = makeView();
    ASSERT_TRUE(open(write("map.idx", 2048, 1024, CPictureContainer::TypeTga32)));
    view.setBlend(0.0f);
    view.center(1.0f);
    m_reader->reads.clear();
    draw();
    for (const QPoint p : { QPoint(10, 10), QPoint(256, 256), QPoint(500, 500) })
        EXPECT_EQ(pixel(p.x(), p.y()), kRed);
    ASSERT_TRUE(view.isUpdateForCurrentLevel());
    view.doMipMapsForCurrentLevel();
    EXPECT_EQ(m_reader->reads.size(), 1u);

    // Half blend mixes the tile with what lies below.
    view.setBlend(0.5f);
    fill();
    const QColor tile = ColourTileContainer::ColourOf(0, 4, 2);
    const QColor mixed((tile.red() + 255) / 2, tile.green() / 2, tile.blue() / 2);
    EXPECT_COLOUR(pixel(kWidth / 2 + 10, kHeight / 2 + 10), mixed);
}

TEST_F(TiledMapGl, ColouredOverlayReplacesTheTiles)
{
    MapView &view = makeView();
    ASSERT_TRUE(open(write("map.idx", 2048, 1024, CPictureContainer::TypeTga32)));
    view.center(0.2f);
    view.setColoredOverlay(true);
    draw();
    // Opaque white by default, only over the map area.
    EXPECT_COLOUR(pixel(kWidth / 2, kHeight / 2), QColor(255, 255, 255));
    EXPECT_EQ(pixel(kWidth / 2, 10), kRed);
    view.setOverlayColor(0.0f, 0.5f, 0.0f, 1.0f);
    draw();
    EXPECT_COLOUR(pixel(kWidth / 2, kHeight / 2), QColor(0, 128, 0));
    // A new file switches it off.
    ASSERT_TRUE(open(m_dir.filePath("map.idx")));
    EXPECT_FALSE(view.isColoredOverlay());

    // The clear colour is the view's background.
    view.setClearColor();
    EXPECT_COLOUR(pixel(3, 3), QColor(2, 84, 148));
}

TEST_F(TiledMapGl, RenderSegmentsAreCopiedAndComposed)
{
    const QString base = write("base.idx", 2048, 1024, CPictureContainer::TypeTga32);
    // A text layer: the left half of every tile covered, the right half clear.
    const QString text = m_dir.filePath("text.idx");
    {
        const std::string dataFile = m_dir.filePath("text.dat").toStdString();
        std::vector<Tile::SMipmapInfo> grids = ColourTileContainer::Grids(2048, 1024, 4);
        std::vector<Tile::SJpegIndexInfo> entries;
        for (const Tile::SMipmapInfo &g : grids)
            for (int i = 0; i < g.mTilesAcross * g.mTilesDown; ++i) {
                Tile::SJpegIndexInfo e;
                e.mOffset = std::max(KRV_CFileIO::GetFileSize(dataFile.c_str()), 0);
                ASSERT_TRUE(ColourTileContainer::AppendTga32(dataFile.c_str(), [](int x, int, unsigned char *p) {
                    p[0] = p[1] = p[2] = 0;
                    p[3] = x < 128 ? 255 : 0;
                }));
                e.mLength = KRV_CFileIO::GetFileSize(dataFile.c_str()) - e.mOffset;
                entries.push_back(e);
            }
        Tile::SDims dims;
        dims.mOrigWidth = dims.mRealWidth = 2048;
        dims.mOrigHeight = dims.mRealHeight = 1024;
        ASSERT_TRUE(CPictureContainer::WriteIndex(text.toStdString().c_str(), entries, grids,
                                                  CPictureContainer::TypeTga32, &dims));
    }
    MapView &view = makeView();
    ASSERT_TRUE(open(base));
    view.center(0.2f);

    auto *layers = new SKvLayer[2];
    layers[0].SetFile(base.toLocal8Bit().constData());
    layers[0].mixMode = SKvLayer::ADD;
    layers[1].SetFile(text.toLocal8Bit().constData());
    layers[1].mixMode = SKvLayer::TEXT;
    layers[1].rgb = { 250, 10, 200 };
    layers[1].colorName = "MAGENTA";
    view.setRenderSegments(layers, 2);
    ASSERT_EQ(view.layerCount(), 2);
    EXPECT_NE(view.layers()[1].file, layers[1].file);
    const QByteArray textPath = text.toLocal8Bit();
    delete[] layers;
    // The copies outlive the caller's array.
    EXPECT_STREQ(view.layers()[1].file, textPath.constData());
    EXPECT_EQ(view.layers()[1].mixMode, SKvLayer::TEXT);
    EXPECT_EQ(view.layers()[1].rgb.r, 250);
    EXPECT_EQ(view.layers()[1].rgb.g, 10);
    EXPECT_EQ(view.layers()[1].rgb.b, 200);
    EXPECT_EQ(view.layers()[1].colorName, "MAGENTA");
    view.setRenderSegments(nullptr, 5);
    EXPECT_EQ(view.layerCount(), 2);

    view.renderSegments();
    EXPECT_TRUE(view.isRenderMode());
    ASSERT_EQ(view.mipMapLevel(), 2);
    fill();
    // Level-2 tile (0, 0) covers map 0..1024: its left half carries the text colour.
    EXPECT_COLOUR(at(QPointF(200, 300)), QColor(250, 10, 200));
    EXPECT_COLOUR(at(QPointF(800, 300)), ColourTileContainer::ColourOf(2, 0, 0));
    EXPECT_COLOUR(at(QPointF(1300, 700)), QColor(250, 10, 200));

    view.updateSegments();
    EXPECT_FALSE(view.isRenderMode());
    fill();
    EXPECT_COLOUR(at(QPointF(200, 300)), ColourTileContainer::ColourOf(2, 0, 0));

    EXPECT_FALSE(view.initializeUpdate(QString()));
    EXPECT_FALSE(view.isInitialized());
    EXPECT_TRUE(view.initializeUpdate(base));
    EXPECT_TRUE(view.isInitialized());
}

TEST_F(TiledMapGl, CompositionWithoutItsBaseShowsNoOlderPicture)
{
    // The whole map is shown first; then a layer choice whose base picture is missing. The
    // composition gives no picture, and the whole map (with everything the choice left out)
    // must not stay in its place.
    const QString base = write("base.idx", 2048, 1024, CPictureContainer::TypeTga32);
    MapView &view = makeView();
    ASSERT_TRUE(open(base));
    view.center(0.2f);
    ASSERT_EQ(view.mipMapLevel(), 2);
    fill();
    EXPECT_COLOUR(at(QPointF(800, 300)), ColourTileContainer::ColourOf(2, 0, 0));

    const QByteArray missing = m_dir.filePath("gone.idx").toLocal8Bit();
    const QByteArray present = base.toLocal8Bit();
    SKvLayer withoutBase[2];
    withoutBase[0].SetFile(missing.constData());
    withoutBase[1].SetFile(present.constData());
    view.setRenderSegments(withoutBase, 2);
    view.renderSegments();
    fill();
    EXPECT_COLOUR(at(QPointF(800, 300)), kRed);
    EXPECT_COLOUR(at(QPointF(1300, 700)), kRed);
    EXPECT_FALSE(view.isUpdateForCurrentLevel());

    // A choice that can be composed again is drawn again.
    SKvLayer withBase[1];
    withBase[0].SetFile(present.constData());
    view.setRenderSegments(withBase, 1);
    view.renderSegments();
    fill();
    EXPECT_COLOUR(at(QPointF(800, 300)), ColourTileContainer::ColourOf(2, 0, 0));
}
