// The engine's start-up: the level-0 base texture cut into 50 textures, the meshes of all
// levels, lighting and the sky objects, the base-texture kinds and the fail-safe cleaning.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_OsmTiles.h"
#include "CGL_ProgressBar.h"
#include "CGraflibJpeg.h"
#include "COsmTileApi.h"
#include "CSegmentContainer.h"
#include "CGL_StringList.h"
#include "CGL_StringListInterface.h"
#include "GlTestContext.h"
#include "LabelResources.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "TraceRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Filled by the handler that SetUp installs. Empty means the engine has not asked to end the
// program, so a test that expects several exits resets it before each one.
std::optional<int> gExitStatus;

// A flat colour per tile of a 10 x 5 grid, so JPEG keeps each tile's colour.
unsigned char TileChannel(int column, int row, int channel)
{
    // Columns 0 to 9 and rows 0 to 4 keep red at 20 to 227, green at 30 to 210 and blue at 65 to
    // 200. A small shift still fits into a byte. Column 5 in row 1 gives (135, 75, 125).
    const int values[3] = {20 + column * 23, 30 + row * 45, 200 - column * 15};
    return static_cast<unsigned char>(values[channel]);
}

// Writes a width x height JPEG with the base writer; tiles of width/10 x height/5 (the
// pixels beyond the last full tile are black).
std::string WritePicture(const QString &path, int width, int height, int shift = 0)
{
    CGraflibJpeg jpeg;
    jpeg.mWidth = width;
    jpeg.mHeight = height;
    jpeg.mBits = 24;
    // The trailing parentheses zero the buffer. Without them the pixels beyond the last full tile
    // would hold random values instead of black.
    jpeg.mData = new unsigned char[size_t(width) * height * 3]();
    // Integer division leaves a remainder: 405 x 203 gives tiles of 40 x 40, with 5 pixel columns
    // at the right and 3 pixel rows at the bottom belonging to no tile.
    const int w = width / 10, h = height / 5;
    // The loops stop at h * 5 and w * 10, not at the picture's edge, so y / h stays below 5 and x
    // / w below 10, the grid TileChannel is made for.
    for (int y = 0; y < h * 5; ++y)
        for (int x = 0; x < w * 10; ++x)
            for (int k = 0; k < 3; ++k)
                jpeg.mData[(size_t(y) * width + x) * 3 + k] =
                    static_cast<unsigned char>(TileChannel(x / w, y / h, k) + shift);
    const std::string file = QFile::encodeName(path).toStdString();
    jpeg.Write(file.c_str(), nullptr);
    // The buffer was allocated here and is freed here. Clearing the pointer keeps jpeg from going
    // out of scope with a dangling one.
    delete[] jpeg.mData;
    jpeg.mData = nullptr;
    return file;
}

// The middle texel of a texture and its size.
struct STexel {
    int width = 0, height = 0;
    unsigned char rgb[3] = {};
};

// Asks GL for the size of level 0 and reads the whole image back, so the size and the colour both
// come from what was really uploaded. The texture binding is 0 afterwards.
STexel ReadTexel(unsigned name)
{
    STexel texel;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texel.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texel.height);
    std::vector<unsigned char> pixels(size_t(texel.width) * texel.height * 3);
    // GL pads rows to 4 bytes by default. A tile 270 pixels wide has rows of 810 bytes, which
    // would be written as 812 and run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // For a 40 x 40 tile this is (20 * 40 + 20) * 3 = 2460. The middle lies far from the tile's
    // edges, where JPEG mixes in the neighbour's colour.
    const size_t middle = (size_t(texel.height / 2) * texel.width + texel.width / 2) * 3;
    std::copy_n(pixels.data() + middle, 3, texel.rgb);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texel;
}

// The 64 shipped level-3 street-map tiles, all in one colour.
void WriteLevel3Tiles(const QColor &colour)
{
    // A single JPEG is encoded once and stored under all 64 keys. It goes below the current
    // directory, so SetUp must have moved into the temporary folder first.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 100);
    QDir().mkpath(QStringLiteral("daten/OsmTilesLevel3"));
    // Standard output goes into sink while the segments are added. The old buffer has to be put
    // back before sink is destroyed, or std::cout would keep a pointer to a dead buffer.
    std::ostringstream sink;
    std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
    for (int i = 0; i < 64; ++i) {
        // Level 3 has 2^3 = 8 tiles a side. The index runs along the first coordinate fastest: i =
        // 10 gives (2, 1).
        const CSegment key(i % 8, i / 8, 3, 0);
        NSegCont::CSegmentContainer::AddSegment("daten/OsmTilesLevel3", 6, jpeg.constData(), unsigned(jpeg.size()),
                                                &key);
    }
    std::cout.rdbuf(old);
}

// Gives each test the same global window state, an exit handler that only records, and an empty
// temporary folder as current directory. Relative paths such as daten/Level1sat.jpg therefore lead
// into that folder, and a picture the test has not written is missing there.
class StartupGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        GlobalSetWindow(800, 600);
        GlobalSetPanelHeight(0);
        SetGlobalRetinaScaleFactor(1.0f);
        TraceRecorder::setWindowHeight(600);
        // This value is static, so without the reset it would carry over from one test to the
        // next.
        CG3D_Engine::SetLastHeightKm(0);
        gExitStatus.reset();
        // The handler returns instead of ending the process. The engine's code therefore runs on
        // after asking for the exit, and the tests can check what it returns and logs.
        GlobalSetExitFunction([](int status) { gExitStatus = status; });
        // Stored before the assertion below, because TearDown still runs after a fatal failure in
        // SetUp and needs a directory to go back to.
        mPrevious = QDir::currentPath();
        ASSERT_TRUE(mDir.isValid());
        QDir(mDir.path()).mkpath(QStringLiteral("daten"));
        QDir::setCurrent(mDir.path());
        // Cleared last, so that the messages a test reads come from its own body and not from the
        // set-up.
        TraceRecorder::clear();
    }
    void TearDown() override
    {
        // The temporary folder is removed when mDir is destroyed, after TearDown. Some systems
        // refuse to remove a directory that is still the current one, so the process leaves it
        // first.
        QDir::setCurrent(mPrevious);
        GlobalSetExitFunction(nullptr);
        GlTestContext::TearDown();
    }

    QTemporaryDir mDir;
    QString mPrevious;
};

TEST_F(StartupGl, SplitTexturesCutTheTopRowFirstAndDropTheRest)
{
    struct Case {
        int width, height;
    };
    // The first size divides evenly, the second leaves a remainder that must be dropped, and the
    // third gives 270 x 270 tiles whose RGB rows are not a multiple of 4 bytes long.
    for (const Case c : {Case{400, 200}, Case{405, 203}, Case{2700, 1350}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string file = WritePicture(mDir.filePath(QStringLiteral("level.jpg")), c.width, c.height);
        CG3D_Engine engine;
        STextureParams params = STextureParams::Default();
        // A new GL texture starts with a mipmapped minifying filter, so reading GL_NEAREST back
        // further down shows that the passed parameters were applied.
        params.mMinFilter = GL_NEAREST;
        const std::vector<unsigned> names = engine.CreateSplitTextures(file.c_str(), 10, 5, &params);
        ASSERT_EQ(names.size(), 50u);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 10; ++column) {
                // The names come row by row from the top of the picture: column 3 of row 2 is name
                // 23.
                const STexel texel = ReadTexel(names[size_t(row * 10 + column)]);
                EXPECT_EQ(texel.width, c.width / 10);
                EXPECT_EQ(texel.height, c.height / 5);
                // The tolerance of 4 absorbs JPEG loss. Neighbouring columns differ by 23 in red
                // and neighbouring rows by 45 in green, so a swapped or shifted tile still fails.
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(texel.rgb[k], TileChannel(column, row, k), 4) << column << "," << row << " " << k;
            }
        }
        GLint filter = 0, wrap = 0;
        glBindTexture(GL_TEXTURE_2D, names[7]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        EXPECT_EQ(filter, GL_NEAREST);
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        // CreateSplitTextures hands the names to its caller, so each pass deletes its own 50.
        glDeleteTextures(GLsizei(names.size()), names.data());
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(gExitStatus.has_value());
}

TEST_F(StartupGl, AMissingBaseTextureEndsTheProgram)
{
    CG3D_Engine engine;
    // Null parameters are accepted. With the exit only recorded, the call comes back with an empty
    // list.
    EXPECT_TRUE(engine.CreateSplitTextures("daten/none.jpg", 10, 5, nullptr).empty());
    ASSERT_TRUE(gExitStatus.has_value());
    EXPECT_EQ(*gExitStatus, 1);
    auto errors = TraceRecorder::texts(TraceLine::Error);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "CreateSplitTextures***** Datei nicht gefunden: daten/none.jpg\n");

    // Without the reset, the status of the first failure would satisfy the next check even if
    // ReplaceSplitTextures asked for no exit.
    gExitStatus.reset();
    engine.ReplaceSplitTextures("daten/none.jpg");
    EXPECT_EQ(gExitStatus, std::optional<int>(1));
    errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_EQ(errors.back(), "CG3D_Engine::ReplaceSplitTextures Datei nicht gefunden:daten/none.jpg");

    // The start reads the base texture later, but a missing one still refuses the start.
    gExitStatus.reset();
    CG3D_Engine starting;
    starting.InitParameter();
    starting.SetRavaveTextur(ELANDSCAPE_PHYSICAL);
    starting.InitErde();
    EXPECT_EQ(gExitStatus, std::optional<int>(1));
    errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_EQ(errors.back(), "CreateSplitTextures***** Datei nicht gefunden: daten/Level1phy.jpg\n");
}

// The halo's picture: a small one does.
void WriteHaloPicture()
{
    QDir().mkpath(QStringLiteral("Resource1x"));
    QImage halo(8, 8, QImage::Format_ARGB32);
    // Half transparent, as alpha 128 of 255.
    halo.fill(QColor(120, 170, 255, 128));
    halo.save(QStringLiteral("Resource1x/halo5.png"));
}

TEST_F(StartupGl, StartUpMakesMeshesLightAndSky)
{
    WritePicture(QStringLiteral("daten/Level1sat.jpg"), 400, 200);
    // The shift of 10 makes every tile of the physical picture brighter than its satellite twin by
    // more than the tolerance of 4, so the checks below can tell which one was read.
    WritePicture(QStringLiteral("daten/Level1phy.jpg"), 400, 200, 10);
    WriteHaloPicture();
    CG3D_Engine engine;
    engine.InitParameter();
    engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
    engine.InitObjects(4);

    // Meshes: level 0 textured 80 x 40 in 10 x 5 patches, unturned; level L with the
    // steps of its level, turned by one patch width; picking meshes one step per patch.
    const int columns[] = {10, 20, 50, 100, 200, 400, 800, 1600, 4800, 9600, 15360, 30720, 61440, 122880, 245760};
    // Steps per patch, one entry per level as in the columns above; kLevels must not exceed the 15
    // entries. Level 5 has 400 x 200 patches of 2 steps, which makes 800 x 400.
    const int steps[] = {8, 16, 4, 4, 4, 2, 2, 2, 2, 4, 4, 8, 4, 2, 1};
    for (int level = 0; level < CG3D_Engine::kLevels; ++level) {
        SCOPED_TRACE(level);
        // Both meshes are dereferenced below, so a missing one ends the test instead of crashing
        // it.
        ASSERT_TRUE(engine.mErde[level] && engine.mErdePick[level]);
        EXPECT_EQ(engine.mErde[level]->mLongSteps, columns[level] * steps[level]);
        EXPECT_EQ(engine.mErde[level]->mLatSteps, columns[level] / 2 * steps[level]);
        EXPECT_EQ(engine.mErde[level]->mPatchesX, columns[level]);
        // Level 2 is the exception among the picking meshes: two steps per patch, so 50 * 2 = 100
        // instead of 50.
        EXPECT_EQ(engine.mErdePick[level]->mLongSteps, columns[level] * (level == 2 ? 2 : 1));
        EXPECT_DOUBLE_EQ(engine.mSegmentAngle[level], 360.0 / columns[level]);
        // There are half as many rows as columns, so 180 / rows equals one patch width. Level 1
        // has 10 rows: 18 degrees, with a cosine of about 0.951 and a sine of about 0.309.
        const double turn = level == 0 ? 0.0 : 180.0 / (columns[level] / 2) * M_PI / 180.0;
        // The turn went through the GL matrix stack, in single precision.
        EXPECT_NEAR(engine.mErde[level]->mMatrix[0], std::cos(turn), 1e-6);
        // The matrix is stored column by column, so elements 0 and 8 hold the cosine and sine of a
        // turn about the y axis.
        EXPECT_NEAR(engine.mErde[level]->mMatrix[8], std::sin(turn), 1e-6);
    }
    // The mesh points to the engine's own array of names and holds no copy, so names filled in by
    // the first draw reach it without a further step.
    EXPECT_EQ(engine.mErde[0]->mTextures, engine.mSplitTextures);
    EXPECT_EQ(engine.mErde[0]->mBits, 24);
    EXPECT_EQ(engine.mErdePick[0]->mTextures, nullptr);
    // The base texture waits for the level-0 mesh's first draw, and is read once: the
    // satellite picture chosen at the start, even after a change of kind.
    EXPECT_EQ(engine.mSplitTextures[49], 0u);
    // The kind changes before the first draw. Tile 0 must still show a red of 20 and not the
    // physical picture's 30.
    engine.SetRavaveTextur(ELANDSCAPE_PHYSICAL);
    engine.DrawErdeLevel0();
    ASSERT_NE(engine.mSplitTextures[49], 0u);
    // An unchanged name after the second draw shows that the textures were not created again.
    const unsigned first = engine.mSplitTextures[0];
    EXPECT_EQ(ReadTexel(engine.mSplitTextures[0]).width, 40);
    EXPECT_NEAR(ReadTexel(engine.mSplitTextures[0]).rgb[0], TileChannel(0, 0, 0), 4);
    engine.DrawErdeLevel0();
    EXPECT_EQ(engine.mSplitTextures[0], first);
    engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
    EXPECT_EQ(engine.mMaxLevel, 15);
    EXPECT_FLOAT_EQ(engine.mMinAbstand, 0.5f);

    // Lighting: directional sun from -x, culling, one-sided.
    float position[4] = {};
    // GL returns the position in eye coordinates, so -10000 also shows that the modelview matrix
    // left x alone when the light was set. A fourth component of 0 makes the light directional.
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], -10000.0f);
    EXPECT_FLOAT_EQ(position[3], 0.0f);
    EXPECT_FLOAT_EQ(engine.mSunPos[0], -10000.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_LIGHT0) && glIsEnabled(GL_CULL_FACE)
                && glIsEnabled(GL_NORMALIZE));
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(shininess, 30.0f);

    ASSERT_TRUE(engine.mHalo && engine.mStarField && engine.mCross);
    EXPECT_EQ(engine.mHalo->mSegments, 128);
    EXPECT_FLOAT_EQ(engine.mHalo->mRadiusInner, 22.8f);
    EXPECT_FLOAT_EQ(engine.mHalo->mRadiusOuter, 26.8f);
    EXPECT_EQ(engine.mStarField->mStarCount, 10000);
    EXPECT_FLOAT_EQ(engine.mCross->mSize, 16.0f);
    EXPECT_FALSE(gExitStatus.has_value());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The new pixels of the physical picture replace the satellite ones in place.
    const unsigned before = engine.mSplitTextures[12];
    const unsigned char old = ReadTexel(before).rgb[0];
    engine.ReplaceSplitTextures("daten/Level1phy.jpg");
    EXPECT_EQ(engine.mSplitTextures[12], before);
    EXPECT_NEAR(ReadTexel(before).rgb[0], old + 10, 4);
}

TEST_F(StartupGl, AHaloPictureThatCannotBeReadLeavesNoHalo)
{
    // Untextured, the ring was drawn as a solid white band around the globe.
    WritePicture(QStringLiteral("daten/Level1sat.jpg"), 400, 200);
    for (const char *damage : {"missing", "garbage"}) {
        SCOPED_TRACE(damage);
        // Written anew in each pass, since the pass before has removed or overwritten it.
        WriteHaloPicture();
        QFile halo(QStringLiteral("Resource1x/halo5.png"));
        if (qstrcmp(damage, "missing") == 0) {
            ASSERT_TRUE(halo.remove());
        } else {
            ASSERT_TRUE(halo.open(QIODevice::WriteOnly));
            // These bytes lack the PNG signature, so the file exists but cannot be decoded.
            halo.write(QByteArray(300, '\x5a'));
            halo.close();
        }
        CG3D_Engine engine;
        engine.InitParameter();
        engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
        engine.InitObjects(4);
        EXPECT_FALSE(engine.mHalo);
        EXPECT_TRUE(engine.mStarField && engine.mCross);
        // Drawing without a halo must be harmless. Unlike a missing base texture, a missing halo
        // does not end the program.
        engine.DrawHalo();
        EXPECT_FALSE(gExitStatus.has_value());
    }
}

TEST_F(StartupGl, StartUpWiresTheTileLayerFlagNamesAndScenes)
{
    WritePicture(QStringLiteral("daten/Level1sat.jpg"), 400, 200);
    CG3D_Engine engine;
    engine.InitParameter();
    engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
    // An id of 0 means an unknown name. The question has to come before InitObjects, which
    // registers the names, or the later check would prove nothing.
    EXPECT_EQ(engine.GetMapId("OrthodromBt"), 0);
    engine.InitObjects(4);
    ASSERT_TRUE(engine.OsmTiles() && engine.OsmTileLayer());
    // Both ways to the tile object must lead to the same instance.
    EXPECT_EQ(engine.mOsmApi, engine.OsmTiles());
    EXPECT_EQ(engine.OsmTiles()->Level3Folder(), "daten/OsmTilesLevel3");
    // The flag names are registered and the local scene list exists (empty without a file).
    EXPECT_NE(engine.GetMapId("OrthodromBt"), 0);
    EXPECT_TRUE(engine.mSzenenLokal);
    // The whole globe at 12,800 km is tile level 3, with its perspective planes.
    EXPECT_EQ(engine.OsmTiles()->mTileLevel, 3);
    EXPECT_FLOAT_EQ(COsmApi::GetNearPlane(), 1.0f);
    EXPECT_FLOAT_EQ(COsmApi::GetFarPlane(), 10000.0f);
    EXPECT_FALSE(gExitStatus.has_value());
}

TEST_F(StartupGl, StartUpLoadsTheLayoutLabelsAndOpensTheMapCache)
{
    WritePicture(QStringLiteral("daten/Level1sat.jpg"), 400, 200);
    WritePicture(QStringLiteral("daten/Level1phy.jpg"), 400, 200);
    // The label files, the maps folder and its cache index all have to exist before InitObjects,
    // because the checks read their contents right after it.
    LabelResources::Write();
    CG3D_Engine engine;
    engine.InitParameter();
    // One entry in a map cache index of the maps folder.
    engine.mPaths.mVelmoraMapsDir = mDir.filePath(QStringLiteral("velmoramaps")).toStdString();
    QDir().mkpath(QString::fromStdString(engine.mPaths.mVelmoraMapsDir));
    // One index entry is 264 bytes: the offset at byte 0, the size at byte 4 and the name from
    // byte 8. The zero fill also ends the name after its 9 letters.
    std::vector<unsigned char> entry(264, 0);
    entry[4] = 3; // offset 0, size 3
    std::copy_n("karte.png", 9, entry.begin() + 8);
    LabelResources::WriteFile(engine.mPaths.mVelmoraMapsDir + "/mapcache.idx", entry);
    // Its three bytes: an entry whose bytes are not in the data file is dropped at opening.
    LabelResources::WriteFile(engine.mPaths.mVelmoraMapsDir + "/mapcache.dat", std::vector<unsigned char>(3, 7));

    engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
    engine.InitObjects(ELANGUAGE_GERMAN);
    ASSERT_TRUE(engine.StringList()->IsInit());
    EXPECT_EQ(engine.StringList()->Language(), ELANGUAGE_GERMAN);
    EXPECT_EQ(engine.StringList()->GetLayoutStringName(CGL_StringListInterface::LayoutList()->At(0)->mId), "Land");
    EXPECT_EQ(engine.GetDocumentInfo()->Cache().Count(), 1);

    // The labels take the fonts of the base texture.
    const CGL_TextString *land = CGL_StringListInterface::LayoutList()->At(0);
    // The label keeps a pointer to its font table, so the switch of the base texture shows through
    // the same label: table 5 for satellite, table 0 for physical.
    EXPECT_EQ(land->mTableau->mId, 5);
    engine.SwitchRavaveTextur(ELANDSCAPE_PHYSICAL);
    EXPECT_EQ(land->mTableau->mId, 0);

    // Flag 6 re-stretches and chooses the visible labels again.
    engine.StringList()->SwitchLayoutKat(EStringKat(1), true);
    engine.SetFlag(EG3D_FLAG_RESTRETCH, true);
    engine.mLevel = 0;
    // TestFlags does the pending work and clears the flag, so one request leads to one pass.
    engine.TestFlags();
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_RESTRETCH));
    EXPECT_EQ(CGL_StringListInterface::LayoutList()->VisibleStrings().size(), 1u);
    // A zoom stretches the labels with the distance.
    const double before = CGL_StringListInterface::LayoutList()->StretchFaktorTotal();
    // The stretch is proportional to the distance: half the distance gives half the factor.
    engine.SetAbstandErde(engine.mAbstandErde / 2);
    EXPECT_NEAR(CGL_StringListInterface::LayoutList()->StretchFaktorTotal(), before / 2, 1e-9);
    EXPECT_FALSE(gExitStatus.has_value());
}

TEST_F(StartupGl, TileLevelOfAView)
{
    // At 20 km, 1.1 * log2(30) is 5.4, cut to 5, which gives 13. At 0.1 km the product is -3.01,
    // cut to -3, which gives 21 and is capped at 19 or 12. At 100,000 km the result is 0 and is
    // raised to 3. Latitude counts by its size, so -65 lowers the base by 2, but at exactly 1000
    // km it changes nothing.
    struct Case {
        double distance, latitude;
        int source, level;
    };
    // 18 - trunc(1.1 log2(1.5 d)), the base lowered towards the poles between 1000 and
    // 10,000 km, capped at 19 (street maps) or 12, never below 3.
    for (const Case c : {Case{12800, 0, 0, 3}, Case{2000, 0, 0, 6}, Case{2000, 55, 0, 5}, Case{2000, -65, 0, 4},
                         Case{1000, 65, 0, 7}, Case{0.5, 0, 0, 18}, Case{0.1, 0, 0, 19}, Case{0.1, 0, 1, 12},
                         Case{20, 0, 0, 13}, Case{100000, 0, 0, 3}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " km " + std::to_string(c.latitude));
        EXPECT_EQ(CG3D_Engine::OsmLevelFor(c.distance, c.latitude, c.source), c.level);
    }
}

TEST_F(StartupGl, TileLayerDrawsTheShippedLevelThreeTiles)
{
    WritePicture(QStringLiteral("daten/Level1sat.jpg"), 400, 200);
    // Has the same size as the window set in SetUp, so pixel (400, 300) is the middle of the view.
    // The depth attachment is needed because the pass clears and uses depth.
    QOpenGLFramebufferObject frame(800, 600, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    struct Case {
        const char *name;
        bool tiles, layerFlag;
        int expect; // 0 black sky, 1 the tiles' green, 2 the base texture
    };
    for (const Case c : {Case{"no layer flag", true, false, 0}, Case{"level-3 tiles", true, true, 1},
                         Case{"no shipped tiles", false, true, 2}}) {
        SCOPED_TRACE(c.name);
        // Each pass starts without tiles, so those of the pass before cannot turn up in the last
        // case.
        QDir(QStringLiteral("daten/OsmTilesLevel3")).removeRecursively();
        if (c.tiles)
            WriteLevel3Tiles(QColor(0, 150, 0));
        // A new engine per pass holds no tiles loaded earlier.
        CG3D_Engine engine;
        engine.InitParameter();
        engine.SetRavaveTextur(ELANDSCAPE_SATELLITE);
        engine.InitObjects(4);
        engine.SetFlag(EG3D_FLAG_TILELAYER, c.layerFlag);
        // Over (10 E, 20 N) from 12,800 km.
        engine.mRotLong = -100.0;
        // Both angles are negated: latitude 20 gives -20, and longitude 10 gives -(10 + 90) =
        // -100.
        engine.mRotLati = -20.0;
        engine.mAbstandErde = 12800.0;
        // The view fields were written directly, so everything derived from them has to be worked
        // out again before drawing: first the front segment and distance, then the level and
        // visible segments, and the tile level last.
        engine.GetFrontSegment(nullptr);
        engine.CalcDistTranslate();
        engine.GetLevelParams();
        engine.GetVisibleSegments3();
        engine.SetOsmLevelForView();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.StartModelView();
        engine.StandardTransformation3D();
        // The matrices are fetched only after the transformation has been applied, so they belong
        // to this view.
        engine.GetMatrices();
        engine.DrawOsmTiles();
        glFinish();
        // The shipped tiles are read on the first drawing of the layer.
        EXPECT_EQ(engine.HasLevel3Tiles(), c.tiles && c.layerFlag);
        const QColor centre = frame.toImage().pixelColor(400, 300);
        const std::string seen = centre.name().toStdString();
        switch (c.expect) {
        case 0:
            // value() is the largest of the three channels, so this one check shows that all of
            // them are dark.
            EXPECT_LT(centre.value(), 10) << seen;
            break;
        case 1:
            // The limits are wide because the drawn brightness need not match the tile's 150
            // exactly; what matters is a clear green.
            EXPECT_GT(centre.green(), 90) << seen;
            EXPECT_LT(centre.red(), 40) << seen;
            EXPECT_LT(centre.blue(), 40) << seen;
            break;
        default:
            // The base texture's tile at (10 E, 20 N) is reddish purple (135, 75, 125).
            EXPECT_GT(centre.red(), centre.green()) << seen;
            EXPECT_GT(centre.blue(), centre.green()) << seen;
            break;
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // Unbinds the frame buffer while it still exists, so the context does not stay bound to a
    // destroyed one.
    frame.release();
}

TEST_F(StartupGl, ProgressBarMadeOnTheFirstDraw)
{
    CG3D_Engine engine;
    // Before the first draw there is no bar: nothing changes.
    engine.SetProgressBarMax(10);
    // Without a bar the update has nothing to change and returns false.
    EXPECT_FALSE(engine.UpdateProgressBar(10));
    EXPECT_EQ(engine.ProgressBar(), nullptr);
    engine.StartProjectionView();
    engine.DrawProgressBar();
    const CGL_ProgressBar *bar = engine.ProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->mX, 0.0f);
    EXPECT_FLOAT_EQ(bar->mY, 50.0f);
    EXPECT_FLOAT_EQ(bar->mWidth, 320.0f);
    EXPECT_FLOAT_EQ(bar->mHeight, 16.0f);
    // The maximum of 10 set before the first draw was not kept: the new bar starts at 0.
    EXPECT_EQ(bar->Maximum(), 0);
    // Fractions are cut off, not rounded: 12.9 becomes 12, and 4.9 further down leaves 4.
    engine.SetProgressBarMax(12.9f);
    EXPECT_EQ(bar->Maximum(), 12);
    EXPECT_TRUE(engine.UpdateProgressBar(12.5f));
    EXPECT_FALSE(engine.UpdateProgressBar(4.9f));
    EXPECT_EQ(bar->Remaining(), 4);
    engine.DrawProgressBar();
    EXPECT_FLOAT_EQ(bar->LastAlpha(), 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StartupGl, BaseTextureKinds)
{
    CG3D_Engine engine;
    engine.InitParameter();
    // 2 km lies above the satellite floor of 0.5 km and below the physical floor of 5 km, so only
    // the switch to the physical map has to move the camera.
    engine.SetAbstandErde(2.0);
    ASSERT_EQ(engine.mLandscape, ELANDSCAPE_SATELLITE);

    // The same kind changes nothing.
    engine.ClrFlag(EG3D_FLAG_DISTANCE);
    engine.ClrFlag(EG3D_FLAG_TILESOURCE);
    // Flags and counter start from zero, so whatever is set afterwards can only come from the
    // switch.
    engine.mReloadCount = 0;
    engine.SwitchRavaveTextur(ELANDSCAPE_SATELLITE);
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_DISTANCE));
    EXPECT_EQ(engine.mReloadCount, 0);

    struct Case {
        int kind;
        int maxLevel;
        int osmServer;
        double distance; // after the switch, from 2 km
    };
    // The physical map raises the distance to its floor of 5 km; a kind above 2 keeps the
    // tile source and the level limit of the kind before it.
    for (const Case c : {Case{ELANDSCAPE_PHYSICAL, 8, 1, 5.0}, Case{ELANDSCAPE_SATELLITE, 15, 0, 5.0},
                         Case{3, 15, 0, 5.0}, Case{ELANDSCAPE_PHYSICAL_OVERLAY, 8, 1, 5.0}}) {
        SCOPED_TRACE(c.kind);
        // The engine is shared by the cases, so their order matters: the distance stays at 5 km
        // after the return to satellite, and kind 3 takes its 15 and 0 from the satellite case
        // before it. Only the flags, the counter and the valid mark are reset.
        for (int flag : {EG3D_FLAG_DISTANCE, EG3D_FLAG_REDRAW, EG3D_FLAG_NAVIGATING, EG3D_FLAG_TILESOURCE})
            engine.ClrFlag(flag);
        engine.mReloadCount = 0;
        // Set to true on purpose, so that the check below proves the switch discards the visible
        // segments.
        engine.mSegmentsValid = true;
        engine.SwitchRavaveTextur(c.kind);
        EXPECT_EQ(int(engine.mLandscape), c.kind);
        EXPECT_EQ(engine.mMaxLevel, c.maxLevel);
        EXPECT_EQ(engine.mOsmServerKind, c.osmServer);
        EXPECT_DOUBLE_EQ(engine.mAbstandErde, c.distance);
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_DISTANCE) && engine.GetFlag(EG3D_FLAG_NAVIGATING));
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_TILESOURCE), c.kind <= 2);
        EXPECT_FALSE(engine.mSegmentsValid);
        EXPECT_EQ(engine.mReloadCount, 10);
    }
    EXPECT_STREQ(CG3D_Engine::LandscapeKind(ELANDSCAPE_PHYSICAL).mFile, "daten/Level1phy.jpg");
    EXPECT_STREQ(CG3D_Engine::LandscapeKind(ELANDSCAPE_SATELLITE).mFile, "daten/Level1sat.jpg");
    engine.SetRavaveTextur(ELANDSCAPE_PHYSICAL);
    // A wrong limit is planted here to show that GetLevel1Texture does more than return a file
    // name: it also sets the level limit of the current kind again.
    engine.mMaxLevel = 3;
    EXPECT_STREQ(engine.GetLevel1Texture(), "daten/Level1phy.jpg");
    EXPECT_EQ(engine.mMaxLevel, 8);
    EXPECT_FLOAT_EQ(engine.mMinAbstand, 5.0f);
}

TEST_F(StartupGl, FailSafeStartEmptiesTheCaches)
{
    CG3D_Engine engine;
    const QString idx = mDir.filePath(QStringLiteral("mapcache.idx"));
    const QString dat = mDir.filePath(QStringLiteral("mapcache.dat"));
    // The normal start comes first and must leave both files alone; the fail-safe pass must remove
    // both.
    for (const bool failSafe : {false, true}) {
        SCOPED_TRACE(failSafe);
        for (const QString &path : {idx, dat}) {
            QFile file(path);
            // Opening for writing creates an empty file. The QFile closes it at the end of each
            // turn, so no handle is open when the engine tries to delete it.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        engine.SetFlag(EG3D_FLAG_FAILSAFE, failSafe);
        // Only the index path is passed, yet the data file beside it has to go as well, so that no
        // half of the cache is left behind.
        engine.TestCacheFile(QFile::encodeName(idx).constData());
        EXPECT_EQ(QFile::exists(idx), !failSafe);
        EXPECT_EQ(QFile::exists(dat), !failSafe);
    }
}

} // namespace
