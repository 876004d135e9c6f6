// Pictures draped on the globe: document patches, the atlas-map overlay and tessellated fills.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_VelmoraMap.h"
#include "CGL_DocumentPatch.h"
#include "CGL_EllipsoidPatched.h"
#include "CGL_TessObject.h"
#include "CMapContainer.h"
#include "GlTestContext.h"
#include "GlobeFeedbackTyped.h"
#include "TraceRecorder.h"

#include <QImage>
#include <QOpenGLFramebufferObject>

#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Boxes handed to the patches hold radians while the expectations are written in degrees.
// Multiplying by this goes from degrees to radians, dividing goes back.
constexpr double kDrapeDeg = M_PI / 180.0;

// A raster the patch may take over (array-new buffer).
CDataRect Raster(int w, int h, int bits, unsigned char fill)
{
    CDataRect r;
    r.mWidth = w;
    r.mHeight = h;
    r.mBits = bits;
    // The size_t cast comes first so that the whole product is computed in size_t and not in int.
    // Rows are packed without padding: 4 x 4 at 24 bits is 4 * 4 * 24 / 8 = 48 bytes.
    r.mData = new unsigned char[size_t(w) * h * bits / 8];
    std::memset(r.mData, fill, size_t(w) * h * bits / 8);
    return r;
}

// A 16-bit height raster whose samples count 0, 1, 2, ... in storage order.
CDataRect Heights(int w, int h)
{
    // At 16 bits the buffer holds exactly w * h shorts. The 257 x 256 raster in
    // HeightRastersOutOfRange has 65792 samples, more than a short can count, so the values are no
    // use as indices there; that test looks at grid sizes and not at radii.
    CDataRect r = Raster(w, h, 16, 0);
    auto *samples = reinterpret_cast<short *>(r.mData);
    for (int i = 0; i < w * h; ++i)
        samples[i] = short(i);
    return r;
}

// The edges come in the order north, south, east, west. Box(55, 47, 15, 5), used throughout, spans
// 8 degrees of latitude and 10 of longitude about the centre 10 E, 51 N.
SLatLonBox Box(double n, double s, double e, double w, double rotation = 0)
{
    SLatLonBox b;
    b.mNorth = n * kDrapeDeg;
    b.mSouth = s * kDrapeDeg;
    b.mEast = e * kDrapeDeg;
    b.mWest = w * kDrapeDeg;
    b.mRotation = rotation * kDrapeDeg;
    return b;
}

// Longitude and latitude in degrees of an array vertex.
std::pair<double, double> LonLat(const CGL_DocumentPatch &p, int vertex)
{
    // Vertices are packed as three numbers, so vertex v starts at 3 * v.
    const double x = p.mArrays->mVertices[3 * vertex], y = p.mArrays->mVertices[3 * vertex + 1],
                 z = p.mArrays->mVertices[3 * vertex + 2];
    // Inverts x = -r cos(lat) cos(lon), y = r sin(lat), z = r cos(lat) sin(lon). Dividing y by the
    // length makes the answer independent of the radius. The point (-25, 0, 0) gives 0 E, 0 N and
    // (0, 0, 25) gives 90 E.
    return {std::atan2(z, -x) / kDrapeDeg, std::asin(y / std::sqrt(x * x + y * y + z * z)) / kDrapeDeg};
}

// Fixture that adds loaded GL entry points and an empty trace to the context the base class sets
// up.
class DrapeGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The base class goes first because glewInit needs a current context.
        GlTestContext::SetUp();
        glewExperimental = GL_TRUE;
        glewInit();
        // glewInit can leave a GL error behind; reading it here keeps it from being blamed on the
        // code under test.
        glGetError();
        TraceRecorder::clear();
    }
};

// The same small picture goes through the three init forms, so the differing segment counts come
// from the form, the zoom level or the height raster and not from the image.
TEST_F(DrapeGl, GridSizesByFormZoomAndHeights)
{
    const SLatLonBox box = Box(55, 47, 15, 5);
    {
        CGL_DocumentPatch p;
        CDataRect image = Raster(4, 4, 24, 200);
        p.InitDocumentPatch(&box, &image, nullptr, nullptr, 1.0);
        EXPECT_EQ(p.mPsegS, 32);
        EXPECT_EQ(p.mPsegT, 32);
        EXPECT_TRUE(p.mCreated);
    }
    {
        CGL_DocumentPatch p;
        CMapContainer container;
        container.mBox = box;
        CDataRect image = Raster(4, 4, 24, 200), alpha = Raster(4, 4, 8, 255);
        // A height raster that is passed but empty leaves this form at its own 8 x 8 grid.
        CDataRect noHeights;
        p.InitDocumentPatch(&container, &image, &alpha, &noHeights, 1.0);
        EXPECT_EQ(p.mPsegS, 8);
        EXPECT_EQ(p.mPsegT, 8);
    }
    struct Row {
        int zoom, s, t;
    };
    // The grid does not change steadily with the zoom level: 5 gives 4 x 8, 6 jumps to 32 x 32 and
    // 7 is back at 4 x 8. That is why 6 and 10 have rows of their own, and why -1 checks a level
    // below the range.
    const Row rows[] = {{0, 8, 16}, {3, 8, 16}, {4, 4, 16}, {5, 4, 8},  {6, 32, 32}, {7, 4, 8},
                        {9, 4, 8},  {10, 32, 32}, {11, 2, 2}, {18, 2, 2}, {-1, 32, 32}};
    for (const Row &row : rows) {
        CGL_DocumentPatch p;
        CDataRect image = Raster(4, 4, 24, 200);
        p.InitDocumentPatchSphericalMercator(&box, &image, nullptr, 1.0, row.zoom);
        EXPECT_EQ(p.mPsegS, row.s) << row.zoom;
        EXPECT_EQ(p.mPsegT, row.t) << row.zoom;
        // The Mercator form leaves the raster with its caller, so it has to be freed on each turn
        // of the loop.
        image.DeleteData();
    }
    // Heights: (w - 1) x (h - 1), six samples consumed in storage order.
    CGL_DocumentPatch p;
    CDataRect image = Raster(4, 4, 24, 200);
    CDataRect heights = Heights(3, 2);
    p.InitDocumentPatch(&box, &image, nullptr, &heights, 1000.0);
    EXPECT_EQ(p.mPsegS, 2);
    EXPECT_EQ(p.mPsegT, 1);
    ASSERT_EQ(p.mArrays->VertexCount(), 6);
    for (int v = 0; v < 6; ++v) {
        const double *xyz = &p.mArrays->mVertices[3 * v];
        const double radius = std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]);
        // Vertex v is expected to take sample v, whose stored value is also v. 25 is the radius
        // without height and 1000 is the factor given to the init call above.
        EXPECT_NEAR(radius, 25.0 + CGL_Patch::GetHeight(short(v)) * 1000.0, 1e-3) << v;
    }
    heights.DeleteData();
}

// Checks where the vertices lie and which part of the picture they show, first for a plain box,
// then for a rotated one, then for a Mercator tile.
TEST_F(DrapeGl, ArrayAnglesAndTextureCoordinates)
{
    CGL_DocumentPatch p;
    const SLatLonBox box = Box(55, 47, 15, 5);
    CDataRect image = Raster(4, 4, 24, 200);
    p.InitDocumentPatch(&box, &image, nullptr, nullptr, 1.0);
    // mPsegT segments need mPsegT + 1 vertices, here 33. Columns are stored one after another from
    // east to west, each running north to south, so grid point (i, j) is vertex i * 33 + j; (7,
    // 11) is vertex 242.
    const int rows = p.mPsegT + 1;
    for (int i : {0, 7, 32})
        for (int j : {0, 11, 32}) {
            const auto lonLat = LonLat(p, i * rows + j);
            // For i = 7 and j = 11 this expects longitude 15 - 70 / 32 = 12.8125 and latitude 55 -
            // 88 / 32 = 52.25.
            EXPECT_NEAR(lonLat.first, 15 - i * 10.0 / 32, 1e-4) << i << "," << j;
            EXPECT_NEAR(lonLat.second, 55 + j * (47 - 55) / 32.0, 1e-4) << i << "," << j;
        }
    // Two numbers per vertex. The last vertex, 32 * 33 + 32 = 1088, is the south-west corner, so
    // its pair starts at 2176.
    const auto &st = p.mArrays->mTexCoords;
    EXPECT_NEAR(st[0], 1.0f, 1e-5);                            // east edge
    EXPECT_NEAR(st[1], 0.0f, 1e-5);                            // north edge
    EXPECT_NEAR(st[2 * (32 * rows + 32)], 0.0f, 1e-5);         // west edge
    EXPECT_NEAR(st[2 * (32 * rows + 32) + 1], 1.0f, 1e-5);     // south edge

    // A rotated box turns its vertices about the patch centre.
    CGL_DocumentPatch turned;
    const SLatLonBox rotated = Box(55, 47, 15, 5, 30);
    CDataRect image2 = Raster(4, 4, 24, 200);
    turned.InitDocumentPatch(&rotated, &image2, nullptr, nullptr, 1.0);
    const auto corner = LonLat(turned, 0);
    // Without rotation vertex 0 would lie at 15 E, 55 N. The check asks for a clear move of more
    // than half a degree in total and leaves its direction open.
    EXPECT_GT(std::abs(corner.first - 15) + std::abs(corner.second - 55), 0.5);
    // Vertex 16 * 33 + 16 = 544 is the middle of the grid. It is the pivot, so it has to stay at
    // 10 E, 51 N whatever the angle.
    const auto centre = LonLat(turned, 16 * rows + 16);
    EXPECT_NEAR(centre.first, 10, 1e-3);
    EXPECT_NEAR(centre.second, 51, 1e-3);

    // The Mercator form ignores the rotation and stretches 1/256 beyond the west and south edges.
    CGL_DocumentPatch tile;
    CDataRect image3 = Raster(4, 4, 24, 200);
    // Zoom 6 is chosen for its 32 x 32 grid, which makes column 32 below the western edge.
    tile.InitDocumentPatchSphericalMercator(&rotated, &image3, nullptr, 1.0, 6);
    const int tileRows = tile.mPsegT + 1;
    EXPECT_NEAR(LonLat(tile, 0).first, 15, 1e-4);
    EXPECT_NEAR(LonLat(tile, 0).second, 55, 1e-4);
    // The stretch is 10 / 256 = 0.039 degrees, so the north-west vertex has to fall between about
    // 4.96 E and 5 E.
    EXPECT_LT(LonLat(tile, 32 * tileRows).first, 5.0);
    EXPECT_GT(LonLat(tile, 32 * tileRows).first, 5.0 - 10.0 / 256 - 1e-3);
    EXPECT_EQ(tile.mCornerVerts.size(), 4u);
    image3.DeleteData();
}

// Checks who holds the rasters after an init call and what kind of texture comes out of it.
TEST_F(DrapeGl, RastersAndTextures)
{
    const SLatLonBox box = Box(55, 47, 15, 5);
    auto format = [](const CGL_DocumentPatch &p, GLenum what) {
        glBindTexture(GL_TEXTURE_2D, p.mTexture.mTexId);
        GLint value = 0;
        // The internal format belongs to a single mipmap level and the filter to the texture as a
        // whole, so they need different GL queries. The patch's texture stays bound afterwards.
        if (what == GL_TEXTURE_INTERNAL_FORMAT)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
        else
            glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
        return value;
    };
    {
        CGL_DocumentPatch p; // box form with alpha: RGBA, rasters emptied, linear, no mipmaps
        CDataRect image = Raster(4, 4, 24, 200), alpha = Raster(4, 4, 8, 128);
        p.InitDocumentPatch(&box, &image, &alpha, nullptr, 1.0);
        // Null data and zero sizes mean that the caller's structs were emptied, so this block has
        // nothing to delete, unlike the tile block below.
        EXPECT_EQ(image.mData, nullptr);
        EXPECT_EQ(image.mWidth + image.mHeight + int(image.mBits), 0);
        EXPECT_EQ(alpha.mData, nullptr);
        EXPECT_EQ(alpha.mWidth + alpha.mHeight + int(alpha.mBits), 0);
        // 24 bits of colour and 8 of alpha merged into one 32-bit raster.
        EXPECT_EQ(p.mTexture.mBits, 32u);
        EXPECT_EQ(format(p, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
        EXPECT_EQ(format(p, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    }
    {
        CGL_DocumentPatch p; // without alpha: RGB
        CDataRect image = Raster(4, 4, 24, 200);
        p.InitDocumentPatch(&box, &image, nullptr, nullptr, 1.0);
        EXPECT_EQ(format(p, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    }
    {
        CGL_DocumentPatch p; // tile: the caller keeps its raster; mipmaps
        CDataRect image = Raster(4, 4, 24, 200);
        p.InitDocumentPatchSphericalMercator(&box, &image, nullptr, 1.0, 6);
        EXPECT_NE(image.mData, nullptr);
        EXPECT_EQ(format(p, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        image.DeleteData();
    }
}

// Covers a height raster with too many samples for one patch and another too thin to form a grid.
TEST_F(DrapeGl, HeightRastersOutOfRange)
{
    const SLatLonBox box = Box(55, 47, 15, 5);
    CGL_DocumentPatch wide;
    CDataRect image = Raster(4, 4, 24, 200);
    // 257 * 256 = 65792 vertices would pass the limit of 65536 checked below. Taking every second
    // column leaves 129, and 129 * 256 = 33024 fits.
    CDataRect big = Heights(257, 256);
    wide.InitDocumentPatch(&box, &image, nullptr, &big, 1.0);
    EXPECT_EQ(wide.mPsegS, 128); // every 2nd of 257 samples
    EXPECT_EQ(wide.mPsegT, 255);
    EXPECT_LE(wide.mArrays->VertexCount(), 65536);
    EXPECT_EQ(wide.mArrays->VertexCount(), 129 * 256);
    big.DeleteData();

    // Emptied again so that the line looked for below can only stem from the thin patch.
    TraceRecorder::clear();
    CGL_DocumentPatch thin;
    CDataRect image2 = Raster(4, 4, 24, 200);
    // One column would mean 1 - 1 = 0 segments across. The init falls back to the 32 x 32 grid it
    // uses without heights and leaves a trace line.
    CDataRect column = Heights(1, 5);
    thin.InitDocumentPatch(&box, &image2, nullptr, &column, 1.0);
    EXPECT_EQ(thin.mPsegS, 32);
    EXPECT_EQ(thin.mPsegT, 32);
    EXPECT_EQ(thin.mArrays->VertexCount(), 33 * 33);
    bool traced = false;
    // rfind with position 0 is a starts-with test; one matching debug line is enough.
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        traced = traced || line.rfind("***** ", 0) == 0;
    EXPECT_TRUE(traced);
    column.DeleteData();
}

// A textured ellipsoid with a map picture over 5E-15E, 47N-55N at transparency 0.7.
class OverlayScene
{
public:
    static constexpr int kSize = 256;

    // Resets matrices, lights and buffers in the framebuffer bound at the time, so the target has
    // to be bound before a scene is made.
    explicit OverlayScene(double lon = 10, double lat = 51, double distance = 40)
    {
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, 1, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const double l = lon * kDrapeDeg, p = lat * kDrapeDeg;
        // The eye uses the same axes as LonLat, with x negated, and looks at the globe's centre.
        // Up is the y axis, so a latitude of 90 or -90 would make the view direction parallel to
        // it and the matrix degenerate.
        gluLookAt(-distance * std::cos(p) * std::cos(l), distance * std::sin(p), distance * std::cos(p) * std::sin(l),
                  0, 0, 0, 0, 1, 0);
        glClearColor(0, 0, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // Full ambient light and a black diffuse light make a surface show its ambient material
        // colour evenly, whatever its angle to the light. The expected pixel values can then be
        // written as plain products.
        const float ambient[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        const float black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, black);
        glMaterialfv(GL_FRONT, GL_AMBIENT, black);
    }

    // Reads the framebuffer bound at the time. Rows come bottom first, four bytes per pixel.
    std::vector<unsigned char> Read() const
    {
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// Checks the overlay's bookkeeping without rendering a picture: fresh engine slots, clamping, the
// union box and its validity flag.
TEST_F(DrapeGl, OverlayTransparencyBoxAndState)
{
    CG3D_Engine engine;
    for (const auto &overlay : engine.mVelmoraMap)
        ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(engine.mMaxVelmoraMap, 0);
    EXPECT_EQ(engine.mDocumentPhase, 0.0f);

    CG3D_VelmoraMap map;
    // Values outside 0 to 1 are clamped: 1.5 becomes 1 and -1 becomes 0.
    map.SetTransparency(1.5f);
    EXPECT_FLOAT_EQ(map.mTransparency, 1.0f);
    map.SetTransparency(-1.0f);
    EXPECT_FLOAT_EQ(map.mTransparency, 0.0f);

    // Union box: two patches n/s 55/47 and 54/48 give north 47, south 55; the first's altitudes stay.
    auto *a = new CGL_DocumentPatch;
    a->mBox = Box(55, 47, 15, 5);
    a->mBox.mMinAlt = 7;
    auto *b = new CGL_DocumentPatch;
    b->mBox = Box(54, 48, 20, 3, 10);
    // The test hands both heap patches to the map and does not delete them itself.
    map.AddPatch(a);
    map.AddPatch(b);
    map.GetLatLonBox();
    EXPECT_TRUE(map.mBoxValid);
    EXPECT_NEAR(map.mBox.mNorth / kDrapeDeg, 47, 1e-9);
    EXPECT_NEAR(map.mBox.mSouth / kDrapeDeg, 55, 1e-9);
    // The wider extent wins on either side: west is the smaller of 5 and 3, east the larger of 15
    // and 20.
    EXPECT_NEAR(map.mBox.mWest / kDrapeDeg, 3, 1e-9);
    EXPECT_NEAR(map.mBox.mEast / kDrapeDeg, 20, 1e-9);
    EXPECT_EQ(map.mBox.mMinAlt, 7);
    // The 10 degree rotation of the second patch is not carried into the union.
    EXPECT_EQ(map.mBox.mRotation, 0);
    // A new patch makes the stored box stale, so the flag drops until GetLatLonBox runs again.
    map.AddPatch(new CGL_DocumentPatch);
    EXPECT_FALSE(map.mBoxValid);
    map.Clear();
    EXPECT_TRUE(map.mPatches.empty());

    // Unbuilt patches draw nothing.
    CGL_DocumentPatch unbuilt;
    auto drawn = CaptureTyped([&] { unbuilt.Draw(1u); unbuilt.DrawNoTexture(); }, GL_3D);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(DrapeGl, OverlayBlendsWithTransparencyTimesPhaseAndWritesAPicture)
{
    QOpenGLFramebufferObject frame(OverlayScene::kSize, OverlayScene::kSize, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    // Clears the frame and builds globe and map afresh, so the three pictures below differ in
    // these two factors alone.
    auto render = [&](float transparency, float phase) {
        OverlayScene scene;
        // The globe: green.
        CGL_EllipsoidPatched globe;
        globe.CreateEllipsoid(80, 25, 40, 25, nullptr);
        globe.SetPatches(10, 5);
        const float green[4] = {0, 1, 0, 1};
        glMaterialfv(GL_FRONT, GL_AMBIENT, green);
        glDisable(GL_TEXTURE_2D);
        globe.DrawSegments(2);
        glMaterialfv(GL_FRONT, GL_AMBIENT, green);
        // The map: red with an alpha mask that is opaque only in its left half.
        CG3D_VelmoraMap map;
        map.SetTransparency(transparency);
        map.mPhaseFactor = phase;
        auto *patch = new CGL_DocumentPatch;
        CDataRect image = Raster(64, 64, 24, 0), alpha = Raster(64, 64, 8, 0);
        // i % 64 is the column, so columns 0 to 31 of each row are opaque and 32 to 63 fully
        // transparent.
        for (int i = 0; i < 64 * 64; ++i) {
            image.mData[3 * i] = 255;
            alpha.mData[i] = (i % 64) < 32 ? 255 : 0;
        }
        const SLatLonBox box = Box(55, 47, 15, 5);
        patch->InitDocumentPatch(&box, &image, &alpha, nullptr, 1.0);
        map.AddPatch(patch);
        // White leaves the red of the picture untinted.
        const float white[4] = {1, 1, 1, 1};
        glMaterialfv(GL_FRONT, GL_AMBIENT, white);
        map.Draw();
        // Draw leaves these states off, the depth test included, so code that draws afterwards and
        // needs depth has to enable it again.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        float diffuse[4];
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        // The alpha of a lit surface comes from the diffuse material. A smaller value left here
        // would fade whatever is blended next.
        EXPECT_FLOAT_EQ(diffuse[3], 1.0f);
        return scene.Read();
    };
    // The picture drapes upright: its opaque left half lies west of 10 E, left of the centre.
    const int centre = (OverlayScene::kSize / 2 * OverlayScene::kSize + OverlayScene::kSize / 2 - 30) * 4;
    // Both offsets lie on the middle row: centre is column 98, 30 pixels left of the middle, and
    // eastern is column 138, 10 pixels right of it.
    const int eastern = (OverlayScene::kSize / 2 * OverlayScene::kSize + OverlayScene::kSize / 2 + 10) * 4;
    const auto full = render(0.7f, 1.0f);
    // Red over green at alpha 0.7 * 1.0 gives red 0.7 * 255 = 178.5 and leaves green 0.3 * 255 =
    // 76.5. With phase 0.5 the alpha is 0.35 and red about 89. The transparency thus acts as an
    // opacity: 0 hides the map.
    EXPECT_NEAR(full[centre], 0.7 * 255, 6);
    EXPECT_NEAR(full[centre + 1], 0.3 * 255, 6);
    EXPECT_EQ(full[eastern], 0); // the transparent half shows the globe
    EXPECT_EQ(full[eastern + 1], 255);
    const auto phased = render(0.7f, 0.5f);
    EXPECT_NEAR(phased[centre], 0.35 * 255, 6);
    const auto none = render(0.0f, 1.0f);
    EXPECT_EQ(none[centre], 0);

    // The image wraps the vector's memory without copying it, so the vector has to outlive it.
    // mirrored() is needed because GL delivers the bottom row first and QImage expects the top
    // row.
    QImage picture(full.data(), OverlayScene::kSize, OverlayScene::kSize, QImage::Format_RGBA8888);
    EXPECT_TRUE(picture.mirrored().save(QStringLiteral(VELMORA_BINARY_DIR "/drape.png")));
}

TEST_F(DrapeGl, TessellatedBowTieGetsACrossingVertexAndTakesTheCurrentColour)
{
    // The edges (-1,-1)-(1,1) and (1,-1)-(-1,1) cross at the origin, which is no corner of the
    // outline. The tessellator has to add that point, and it splits the shape into a left and a
    // right triangle.
    std::vector<CVector3<double>> bowTie = {{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}};
    CGL_TessObject fill;
    fill.CreateTess(bowTie, SColor4{1, 0, 0, 1});
    ASSERT_NE(fill.mList, 0u);
    // The one added point is kept by the object.
    EXPECT_EQ(fill.mCombined.size(), 1u);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto drawn = CaptureTyped([&] { fill.Draw(); }, GL_3D);
    int triangles = 0;
    bool crossing = false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport); // feedback answers window coordinates
    const float cx = viewport[0] + viewport[2] / 2.0f, cy = viewport[1] + viewport[3] / 2.0f;
    for (const auto &p : drawn) {
        // The comparison adds 1 for a three-cornered polygon and 0 for other primitives.
        triangles += p.kind == GlobeFeedbackPrimitive::Polygon && p.vertices.size() == 3;
        for (const auto &v : p.vertices)
            crossing = crossing || (std::abs(v[0] - cx) < 0.01f && std::abs(v[1] - cy) < 0.01f);
    }
    EXPECT_EQ(triangles, 2);
    EXPECT_TRUE(crossing);

    // The list holds no colour.
    QOpenGLFramebufferObject frame(16, 16);
    ASSERT_TRUE(frame.bind());
    // Four units across 16 pixels make 4 pixels per unit. Pixel (4, 8) has its middle at (-0.875,
    // 0.125), inside the left triangle.
    glViewport(0, 0, 16, 16);
    glDisable(GL_LIGHTING);
    // The outline was tessellated with red, so the blue turn is the one that would expose a colour
    // stored in the list.
    for (const auto &colour : {std::vector<float>{1, 0, 0}, std::vector<float>{0, 0, 1}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3fv(colour.data());
        fill.Draw();
        unsigned char pixel[4];
        glReadPixels(4, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], colour[0] * 255);
        EXPECT_EQ(pixel[2], colour[2] * 255);
    }
    fill.Clear();
    EXPECT_EQ(fill.mList, 0u);
    EXPECT_TRUE(fill.mCombined.empty());
    // A cleared object can be filled again.
    fill.CreateTess(bowTie, SColor4{});
    EXPECT_NE(fill.mList, 0u);
}

} // namespace
