// Drawing the tile layer: coarse-to-fine patches, polar caps, outlines, the picking pass
// with its value of slot + 16, and the progress bar. Pixels are read one at a time from a
// frame buffer that stands in for the window.
#include "CGL_ProgressBar.h"
#include "CKalibrierSegment.h"
#include "COsmProfileCache.h"
#include "COsmTileApi.h"
#include "CSegmentContainer.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "OsmTileGlobals.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// The buffer is allocated here with new[] and left to the caller; Place() frees it with
// DeleteData() after building the patch.
CDataRect OneColour(int side, Rgb c)
{
    CDataRect image;
    image.mWidth = side;
    image.mHeight = side;
    image.mBits = 24;
    image.mData = new unsigned char[size_t(side * side * 3)];
    for (int i = 0; i < side * side; ++i) {
        image.mData[i * 3] = static_cast<unsigned char>(c.r);
        image.mData[i * 3 + 1] = static_cast<unsigned char>(c.g);
        image.mData[i * 3 + 2] = static_cast<unsigned char>(c.b);
    }
    return image;
}

// Globe coordinates of a point in degrees at distance r from the centre.
void GlobePoint(double lonDeg, double latDeg, double r, double out[3])
{
    const double lon = lonDeg * M_PI / 180.0;
    const double lat = latDeg * M_PI / 180.0;
    // Longitude 0, latitude 0 lies at (-r, 0, 0), 90 degrees east at (0, 0, r) and the north pole
    // at (0, r, 0).
    out[0] = -r * std::cos(lat) * std::cos(lon);
    out[1] = r * std::sin(lat);
    out[2] = r * std::cos(lat) * std::sin(lon);
}

// Tile numbers may have fractions, so x + 0.5 and y + 0.5 give the middle of a tile. At level 5, x
// = 16.5 is 16.5 / 32 * 360 - 180 = 5.625 degrees east. The API delivers radians; the result is in
// degrees.
void TileCentre(int level, double x, double y, double *lonDeg, double *latDeg)
{
    double lon = 0;
    double lat = 0;
    COsmApi::TileNumberToLongLatiPrecision(level, x, y, lon, lat);
    *lonDeg = lon * 180.0 / M_PI;
    *latDeg = lat * 180.0 / M_PI;
}

// A test sets level and camera, puts patches into slots with Place() or Level3(), draws or picks,
// and then reads single pixels. Project() turns a place on the globe into the pixel to read. It
// uses the current modelview matrix, so LookAt() has to come first.
class TileDrawGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the frame buffer and the textures made below need a
        // current GL context.
        GlTestContext::SetUp();
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
        // At scale 1 one unit of the window is one pixel. The scale is global, so TearDown sets it
        // back to 2 for whatever runs next.
        SetGlobalRetinaScaleFactor(1.0f);
        GlobalSetPanelHeight(0);
        Window(256, 256);
        api = std::make_unique<COsmTileApi>();
        api->mOsmServer = EOSM_SATELLITE;
        CKalibrierSegment::InitTexture(&kalib);
    }
    void TearDown() override
    {
        // Both own GL objects and must go before the base class tears down the context.
        api.reset();
        m_fbo.reset();
        SetGlobalRetinaScaleFactor(2.0f);
        SetGlobalSaveScreen(false);
        GlTestContext::TearDown();
    }

    void Window(int width, int height)
    {
        // The depth attachment has to be requested, as a frame buffer object has none by default
        // and depth tests would then have no effect.
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
        // Binding comes after the assignment because that destroys the previous frame buffer, and
        // GL falls back to frame buffer 0 when the bound one is deleted.
        m_fbo->bind();
        GlobalSetWindow(float(width), float(height));
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Camera `distance` above the point, north up; a light from the camera.
    void LookAt(double lonDeg, double latDeg, double distance, const double up[3] = nullptr)
    {
        double eye[3];
        double centre[3];
        // The sphere has radius 25 in globe units, so a distance of 12 puts the eye 37 from the
        // centre.
        GlobePoint(lonDeg, latDeg, 25.0 + distance, eye);
        GlobePoint(lonDeg, latDeg, 25.0, centre);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const float light[4] = {0, 0, 1, 0};
        const float one[4] = {1, 1, 1, 1};
        const float none[4] = {0, 0, 0, 1};
        // GL transforms a light's position by the modelview matrix valid at this call. With the
        // identity it is fixed to the eye; set after gluLookAt, the light would be fixed to the
        // globe and leave parts of the view dark.
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glEnable(GL_LIGHT0);
        // Over a pole the default up vector (0, 1, 0) is parallel to the line of sight and
        // gluLookAt cannot build a view from it. Such a caller must pass its own.
        if (up)
            gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], up[0], up[1], up[2]);
        else
            gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], 0, 1, 0);
    }

    // Window position of a point on the sphere, under the tile projection of the last draw.
    void Project(double lonDeg, double latDeg, int *x, int *y)
    {
        double p[3];
        GlobePoint(lonDeg, latDeg, 25.0, p);
        double model[16];
        double projection[16];
        int viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glMatrixMode(GL_PROJECTION);
        // The projection is needed just for its values, so it is built on a pushed matrix and the
        // current one comes back unchanged.
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(45.0, GlobalWindowAspect(), COsmApi::GetNearPlane(), COsmApi::GetFarPlane());
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double wx, wy, wz;
        // gluProject counts y from the bottom, as glReadPixels does, so the result can be handed
        // to Pixel() without flipping.
        gluProject(p[0], p[1], p[2], model, projection, viewport, &wx, &wy, &wz);
        *x = int(std::lround(wx));
        *y = int(std::lround(wy));
    }
    // Lets tests name places by tile: (16.25, 10.75) is a quarter across and three quarters down
    // tile 16, 10.
    void ProjectTile(int level, double x, double y, int *wx, int *wy)
    {
        double lon, lat;
        TileCentre(level, x, y, &lon, &lat);
        Project(lon, lat, wx, wy);
    }

    // A built one-colour tile in a chosen slot.
    void Place(int slot, const SOsmTile &key, Rgb colour)
    {
        // The patch skips SetTexture and its waiting records, because the picking tests need to
        // know which slot a tile sits in.
        CDataRect image = OneColour(8, colour);
        const SLatLonBox box = COsmApi::GetLatLonBox(key);
        // An earlier round may have left a patch in this slot, so its content goes first.
        api->SlotPatch(slot).Clear();
        api->SlotPatch(slot).InitDocumentPatchSphericalMercator(&box, &image, nullptr, 1.0, key.mLevel);
        image.DeleteData();
        COsmPatch &p = api->Patch(slot);
        p.mKey = key;
        // Needed and present flags are equal, which makes the tile count as complete.
        p.mFlags = SOsmTileFlags{uint32_t(key.mFlags), uint32_t(key.mFlags)};
        p.mFree = 0;
        p.mValid = 1;
    }

    // A level-3 frame seen from close above the tile in column 4, row 2.
    void DrawLevelThreeOverTheMiddleTile()
    {
        api->mTileLevel = 3;
        COsmApi::SetPerspMinMax(3);
        double lon, lat;
        TileCentre(3, 4.5, 2.5, &lon, &lat);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LookAt(lon, lat, 40.0);
        api->DrawTiles(view);
    }

    // Level-3 patches in one colour from a container made here. Cell `refused` holds a
    // picture whose header reads well but which the decoder refuses (wider than it takes).
    void Level3(Rgb colour, int refused = -1)
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(QColor(colour.r, colour.g, colour.b));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Quality 100 keeps the decoded colour close to the one asked for, since JPEG is lossy.
        picture.save(&buffer, "JPEG", 100);
        QByteArray tooWide = jpeg;
        // FF C0 begins the baseline frame header. After the marker come two bytes of length, one
        // of precision and two of height, so the width sits at offsets 7 and 8, high byte first:
        // 0x4e20 is 20000.
        const int frame = tooWide.indexOf("\xff\xc0");
        // A failing ASSERT leaves this helper but not the calling test, which would go on without
        // level-3 patches.
        ASSERT_GT(frame, 0);
        tooWide[frame + 7] = char(0x4e); // 20000 pixels
        tooWide[frame + 8] = char(0x20);
        std::ostringstream sink;
        std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
        for (int i = 0; i < 64; ++i) {
            const CSegment key(i % 8, i / 8, 3, 0);
            const QByteArray &body = i == refused ? tooWide : jpeg;
            NSegCont::CSegmentContainer::AddSegment(m_dir.path().toStdString(), 6, body.constData(),
                                                    unsigned(body.size()), &key);
        }
        std::cout.rdbuf(old);
        api->SetLevel3Folder(m_dir.path().toStdString());
        api->InitLevel0Patches();
    }

    static Rgb Pixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // The default tolerance of 1 allows for rounding: a colour value of 0.7 is 178.5 of 255 and
    // may be stored as 178 or 179.
    static bool Near(Rgb c, int r, int g, int b, int tolerance = 1)
    {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    static std::string Text(Rgb c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    CPixel32 Pick(int x, int y)
    {
        // Starts at zero, which means no tile, so a failed read cannot leave random values to
        // compare.
        CPixel32 pixel{};
        EXPECT_TRUE(api->ReadOsmPixelFromKalib(kalib.mTexId, x, y, &pixel));
        // The frame the caller draws into stays bound.
        GLint bound = 0;
        // Picking has to put the caller's frame buffer back, or the next draw and the next Pixel()
        // would use the wrong one.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(GLuint(bound), m_fbo->handle());
        return pixel;
    }

    SRavaveParams view;
    CGL_Texture kalib;
    std::unique_ptr<COsmTileApi> api;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QTemporaryDir m_dir;
};

TEST_F(TileDrawGl, PickingTextureTexels)
{
    std::vector<unsigned char> texels(256 * 256 * 3);
    glBindTexture(GL_TEXTURE_2D, kalib.mTexId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // Row 10, column 200, three bytes per texel. Red holds the row and green the column, and so a
    // picked colour tells the place within the tile.
    const unsigned char *t = &texels[(10 * 256 + 200) * 3];
    EXPECT_EQ(t[0], 10);
    EXPECT_EQ(t[1], 200);
    EXPECT_EQ(t[2], 0);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    // Linear filtering would mix neighbouring texels, and the numbers read back would no longer be
    // exact places.
    EXPECT_EQ(filter, GL_NEAREST);
}

TEST_F(TileDrawGl, PickingTellsSlotAndTexel)
{
    api->mTileLevel = 5;
    COsmApi::SetPerspMinMax(5);
    double lon, lat;
    TileCentre(5, 16.5, 10.5, &lon, &lat);
    COsmApi::CalcVisibleOsmTiles(5, lon, lat, 0.0);
    Place(0, SOsmTile(0, 5, 15, 10, 1), {200, 0, 0});
    Place(5, SOsmTile(0, 5, 16, 10, 1), {0, 200, 0});
    // Slot 300 gives 316, more than one 8-bit channel can hold, so this case shows that the value
    // is carried beyond blue.
    Place(300, SOsmTile(0, 5, 17, 10, 1), {0, 0, 200});
    Place(9, SOsmTile(0, 4, 8, 5, 1), {90, 90, 90}); // another level: not in the pass
    LookAt(lon, lat, 12.0);

    // The offset of 16 keeps slot 0 apart from the background: an empty pixel gives 0, slot 0
    // gives 16. The last case lies on the level-4 tile in slot 9, which covers columns 16 and 17
    // and rows 10 and 11. If that tile were drawn in the pass, the value would be 25.
    const struct {
        double x, y;
        int value;
    } cases[] = {
        {16.5, 10.5, 5 + 16}, {17.5, 10.5, 300 + 16}, {15.5, 10.5, 0 + 16}, {16.5, 11.5, 0}, // no tile there
    };
    for (const auto &c : cases) {
        int wx, wy;
        ProjectTile(5, c.x, c.y, &wx, &wy);
        // glReadPixels leaves values outside the frame buffer undefined, so the point has to be
        // inside before it is read.
        ASSERT_TRUE(wx >= 0 && wx < 256 && wy >= 0 && wy < 256) << c.x << " " << c.y;
        const CPixel32 p = Pick(wx, wy);
        EXPECT_EQ(COsmTileApi::PickValue(p), c.value) << c.x << " " << c.y;
    }
    int wx, wy;
    ProjectTile(5, 16.5, 10.5, &wx, &wy);
    const CPixel32 centre = Pick(wx, wy);
    EXPECT_EQ(centre.b, 21);
    EXPECT_EQ(centre.a, 0);

    // The texel under the pointer: u from green, v from red, within one window pixel (about
    // three texels at this distance).
    for (const auto &uv : {std::make_pair(0.25, 0.75), std::make_pair(0.7, 0.2)}) {
        ProjectTile(5, 16 + uv.first, 10 + uv.second, &wx, &wy);
        const CPixel32 p = Pick(wx, wy);
        // A quarter across is a green of about 64, and the tolerance accepts 60 to 68.
        EXPECT_NEAR(p.g / 255.0, uv.first, 4.5 / 255) << uv.first;
        EXPECT_NEAR(p.r / 255.0, uv.second, 4.5 / 255) << uv.second;
    }
}

TEST_F(TileDrawGl, PickingAtLevelThreeUsesTheLevelThreeRecords)
{
    Level3({0, 150, 0});
    api->mTileLevel = 3;
    COsmApi::SetPerspMinMax(3);
    double lon, lat;
    TileCentre(3, 4.5, 2.5, &lon, &lat);
    LookAt(lon, lat, 40.0);
    int wx, wy;
    ProjectTile(3, 4.5, 2.5, &wx, &wy);
    const int value = COsmTileApi::PickValue(Pick(wx, wy));
    // Column 4 of row 2 is record 20, so 36 is read. At level 3 the number refers to the level-3
    // records, not to the pool.
    EXPECT_EQ(value, 2 * 8 + 4 + 16);
    for (int i : {0, 20, 63})
        EXPECT_EQ(api->GetDocPatch(i), &api->Level3Record(i));
    // Level 3 has 64 records, so 64 is the first index out of range and gives null. At level 5 the
    // same function looks into the pool, as the last check shows.
    EXPECT_EQ(api->GetDocPatch(64), nullptr);
    api->mTileLevel = 5;
    EXPECT_EQ(api->GetDocPatch(20), &api->Patch(20));
}

TEST_F(TileDrawGl, LevelThreeTexturesAreMadeWhenTheirPatchesAreFirstDrawn)
{
    Level3({0, 150, 0});
    const auto textured = [this] {
        int count = 0;
        for (int i = 0; i < COsmTileApi::kLevel3Tiles; ++i)
            count += api->Level3Patch(i).mTexture.mTexId != 0 ? 1 : 0;
        return count;
    };
    // Loading the container keeps the pictures but makes no texture yet, which leaves that work to
    // the first draw.
    EXPECT_EQ(textured(), 0);
    DrawLevelThreeOverTheMiddleTile();
    int wx, wy;
    ProjectTile(3, 4.5, 2.5, &wx, &wy);
    const Rgb seen = Pixel(wx, wy);
    // Lighting and JPEG change the exact colour, so the test asks for clearly green instead of
    // 150.
    EXPECT_GT(seen.g, 120) << Text(seen);
    EXPECT_LT(seen.r, 60) << Text(seen);
    // The far side of the globe keeps its pictures until it comes into view.
    const int first = textured();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, COsmTileApi::kLevel3Tiles);
    EXPECT_NE(api->Level3Patch(2 * 8 + 4).mTexture.mTexId, 0u);
    // Drawn again, a patch keeps its texture.
    const unsigned texture = api->Level3Patch(2 * 8 + 4).mTexture.mTexId;
    api->DrawTiles(view);
    EXPECT_EQ(api->Level3Patch(2 * 8 + 4).mTexture.mTexId, texture);
    EXPECT_EQ(textured(), first);
}

TEST_F(TileDrawGl, ALevelThreePictureRefusedAtItsFirstDrawLeavesItsPatchOut)
{
    Level3({0, 150, 0}, 2 * 8 + 4);
    // The header reads well, so loading accepts the record. The refusal shows up when the texture
    // is made at the first draw.
    EXPECT_EQ(api->Level3Record(2 * 8 + 4).mValid, 1);
    DrawLevelThreeOverTheMiddleTile();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    int wx, wy;
    ProjectTile(3, 4.5, 2.5, &wx, &wy);
    // The patch is left out and shows a gap, while its neighbour in column 3 is drawn as usual.
    EXPECT_LT(Pixel(wx, wy).g, 120) << Text(Pixel(wx, wy));
    ProjectTile(3, 3.5, 2.5, &wx, &wy);
    EXPECT_GT(Pixel(wx, wy).g, 120) << Text(Pixel(wx, wy));
    EXPECT_EQ(api->Level3Record(2 * 8 + 4).mValid, 0);
    EXPECT_FALSE(api->Level3Patch(2 * 8 + 4).mCreated);
    // Records do not move up after a refusal while drawing, so record 19 still belongs to column
    // 3, row 2, and picked values keep their meaning.
    EXPECT_EQ(api->Level3Record(2 * 8 + 3).mValid, 1);
}

TEST_F(TileDrawGl, PickingFollowsAGrowingWindow)
{
    api->mTileLevel = 5;
    COsmApi::SetPerspMinMax(5);
    double lon, lat;
    TileCentre(5, 16.5, 10.5, &lon, &lat);
    COsmApi::CalcVisibleOsmTiles(5, lon, lat, 0.0);
    Place(5, SOsmTile(0, 5, 16, 10, 1), {0, 200, 0});
    Place(300, SOsmTile(0, 5, 17, 10, 1), {0, 0, 200});
    LookAt(lon, lat, 8.0);
    int wx, wy;
    ProjectTile(5, 16.5, 10.5, &wx, &wy);
    EXPECT_EQ(COsmTileApi::PickValue(Pick(wx, wy)), 21);

    Window(512, 384);
    LookAt(lon, lat, 8.0);
    ProjectTile(5, 17.5, 10.5, &wx, &wy);
    // The point must lie to the right of the old 256 pixels, otherwise a picking buffer that kept
    // its first size would pass as well.
    ASSERT_GE(wx, 256);
    EXPECT_EQ(COsmTileApi::PickValue(Pick(wx, wy)), 316);
}

TEST_F(TileDrawGl, FinerTilesCoverCoarserOnes)
{
    Level3({0, 150, 0});
    api->mTileLevel = 6;
    COsmApi::SetPerspMinMax(6);
    double lon, lat;
    TileCentre(6, 33.5, 21.5, &lon, &lat);
    for (bool fineFirst : {true, false}) {
        SCOPED_TRACE(fineFirst);
        api->InvalidateAll();
        // Level-6 tile 33, 21 lies within level-5 tile 16, 10, as halving both numbers shows. The
        // two swap slots between the rounds, so drawing in slot order would fail one of them.
        Place(fineFirst ? 2 : 7, SOsmTile(0, 6, 33, 21, 1), {0, 0, 230});
        Place(fineFirst ? 7 : 2, SOsmTile(0, 5, 16, 10, 1), {230, 0, 0});
        // The camera is the same for both values; the tilt is just passed on to DrawTiles, and
        // neither may change which tile lies on top.
        for (double tilt : {0.0, 60.0}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            LookAt(lon, lat, 6.0);
            view.mTilt = tilt;
            api->DrawTiles(view);
            int wx, wy;
            ProjectTile(6, 33.5, 21.5, &wx, &wy);
            const Rgb p = Pixel(wx, wy);
            EXPECT_GT(p.b, 150) << Text(p) << " tilt " << tilt;
            EXPECT_LT(p.r, 30) << Text(p);
            // Beside the fine tile the coarse one shows.
            ProjectTile(6, 32.5, 21.5, &wx, &wy);
            EXPECT_GT(Pixel(wx, wy).r, 150) << Text(Pixel(wx, wy));
        }
    }
}

TEST_F(TileDrawGl, PolarCapColours)
{
    api->mTileLevel = 3;
    COsmApi::SetPerspMinMax(3);
    // Longitude 0 points up in the picture, as the direction from the pole's axis towards that
    // meridian is (-1, 0, 0).
    const double up[3] = {-1, 0, 0};
    for (EOsmServer source : {EOSM_PHYSICAL, EOSM_SATELLITE}) {
        SCOPED_TRACE(source);
        api->mOsmServer = source;
        // On white, places where nothing is drawn stand out from both cap colours.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LookAt(0.0, 90.0, 30.0, up);
        api->DrawTiles(view);
        int wx, wy;
        Project(0.0, 88.0, &wx, &wy);
        const Rgb cap = Pixel(wx, wy);
        if (source == EOSM_PHYSICAL)
            EXPECT_TRUE(Near(cap, 71, 143, 182)) << Text(cap);
        else
            EXPECT_TRUE(Near(cap, 13, 43, 67)) << Text(cap);
        // No tiles are loaded, so at 83 degrees the white background must show: the cap may not
        // reach down over the area of the tiles, which end near 85 degrees.
        Project(0.0, 83.0, &wx, &wy);
        EXPECT_TRUE(Near(Pixel(wx, wy), 255, 255, 255)) << Text(Pixel(wx, wy));
    }
}

TEST_F(TileDrawGl, OutlinesWhileTheWireFrameSwitchIsOn)
{
    Level3({0, 150, 0});
    api->mTileLevel = 5;
    COsmApi::SetPerspMinMax(5);
    double lon, lat;
    TileCentre(5, 16.5, 10.5, &lon, &lat);
    // This colour and the level-3 green both have blue at 0, so shading cannot turn either of them
    // into one of the two outline colours counted below.
    Place(5, SOsmTile(0, 5, 16, 10, 1), {200, 180, 0});
    for (bool wire : {true, false}) {
        api->mWireFrame = wire ? 1 : 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LookAt(lon, lat, 20.0);
        api->DrawTiles(view);
        std::vector<unsigned char> rgba(256 * 256 * 4);
        glReadPixels(0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int grey = 0;
        int blue = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const Rgb p{rgba[i], rgba[i + 1], rgba[i + 2]};
            grey += Near(p, 179, 179, 179) ? 1 : 0;
            blue += Near(p, 26, 0, 255) ? 1 : 0;
        }
        // Compared with the switch itself, so the same line requires outlines when it is on and
        // forbids them when it is off.
        EXPECT_EQ(grey > 0, wire) << grey;
        EXPECT_EQ(blue > 0, wire) << blue;
    }
}

TEST_F(TileDrawGl, DebugSaveWritesThePickingBufferOnce)
{
    api->mTileLevel = 5;
    api->SetTempFolder(m_dir.path().toStdString());
    const QString file = m_dir.filePath("hrz_savescreen_kalib.png");
    SetGlobalSaveScreen(true);
    Pick(10, 10);
    // Writing the picture clears the global switch, so one request gives one file.
    EXPECT_FALSE(GlobalSaveScreen());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QImage(file).size(), QSize(256, 256));
    // The file is removed so that a second write would be noticed.
    QFile::remove(file);
    Pick(10, 10);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TileDrawGl, ProgressBarFadesOut)
{
    CGL_ProgressBar bar(0, 50, 320, 16);
    // Without a maximum there is nothing to show: Draw() returns false and the alpha reads -1, the
    // value for nothing drawn.
    EXPECT_FALSE(bar.Draw());
    EXPECT_EQ(bar.LastAlpha(), -1.0f);

    bar.SetMaximum(10);
    EXPECT_TRUE(bar.Draw());
    EXPECT_EQ(bar.LastAlpha(), 1.0f);
    bar.SetRemaining(0);
    // The first draw with nothing remaining is still opaque; the fade begins with the one after
    // it.
    EXPECT_TRUE(bar.Draw());
    EXPECT_EQ(bar.LastAlpha(), 1.0f);
    for (int k = 49; k >= 1; --k) {
        const bool shown = bar.Draw();
        EXPECT_FLOAT_EQ(bar.LastAlpha(), float(k) / 50.0f) << k;
        // The last visible frame, at 1/50, already returns false, so the result tells whether
        // another frame is wanted, not whether this one was seen.
        EXPECT_EQ(shown, k > 1) << k;
    }
    EXPECT_FALSE(bar.Draw());
    EXPECT_EQ(bar.LastAlpha(), -1.0f);
}

TEST_F(TileDrawGl, ProgressBarPixelsAtScaleTwo)
{
    Window(700, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel, so the bar's coordinates can be compared directly with pixel positions.
    glOrtho(0, 700, 0, 200, -1, 1);
    SetGlobalRetinaScaleFactor(2.0f);
    CGL_ProgressBar bar(0, 50, 320, 16);
    bar.SetMaximum(4);
    bar.SetRemaining(3); // a quarter done
    EXPECT_TRUE(bar.Draw());
    // Scale 2 turns x 0 to 320 and y 50 to 66 into pixels 0 to 640 and 100 to 132. A quarter done
    // fills 160 of them, so x = 100 is bright and x = 500 dark.
    EXPECT_TRUE(Near(Pixel(500, 110), 0, 77, 0)) << Text(Pixel(500, 110));
    EXPECT_TRUE(Near(Pixel(639, 131), 0, 77, 0)) << Text(Pixel(639, 131));
    EXPECT_TRUE(Near(Pixel(100, 110), 0, 204, 0)) << Text(Pixel(100, 110));
    // The right and upper ends are exclusive: 639 and 131 above still belong to the bar, 640 and
    // 132 do not.
    EXPECT_TRUE(Near(Pixel(640, 110), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(500, 99), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(500, 132), 0, 0, 0));
}

} // namespace
