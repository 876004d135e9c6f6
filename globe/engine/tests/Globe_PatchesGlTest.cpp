// The patched globe drawn through OpenGL: the turn of the patch grid, indexed strips,
// colour-key and selection colours, feedback tokens, visibility and the textured globe.
#include "CGL_EllipsoidPatched.h"
#include "GlTestContext.h"
#include "GlobeFeedback.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr int kPatchesSize = 256;

// Longitude 0 lies on the negative x axis, longitude 90 on positive z and the north pole on
// positive y, so GlobePoint(0, 0, 100) is (-100, 0, 0).
CVector3<double> GlobePoint(double lambdaDeg, double phiDeg, double r)
{
    const double l = lambdaDeg * kDeg, p = phiDeg * kDeg;
    return {-r * std::cos(p) * std::cos(l), r * std::sin(p), r * std::cos(p) * std::sin(l)};
}

// Gives its tests an offscreen frame to draw into. The helpers set up a view and a cleared frame,
// the test draws, and PackedPixel or the feedback capture reads the result back.
class GlobePatchesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        Frame(kPatchesSize);
    }

    // Replaces the target and sizes the viewport to it, so a test that calls it again must do so
    // before LookFrom copies the viewport. A failed bind returns from this function only.
    void Frame(int size)
    {
        mFrame = std::make_unique<QOpenGLFramebufferObject>(size, size, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(mFrame->bind());
        glViewport(0, 0, size, size);
        // Colours are compared bit for bit, which lighting or dithering would upset; with culling
        // off a patch shows whichever way its triangles wind.
        glDisable(GL_LIGHTING);
        glDisable(GL_DITHER);
        glDisable(GL_CULL_FACE);
    }

    // Level 0: 80 x 40 steps in 10 x 5 patches of 8 x 8 steps.
    static void MakeGlobe(CGL_EllipsoidPatched &globe, int longSteps = 80, int latSteps = 40, int px = 10, int py = 5)
    {
        globe.CreateEllipsoid(longSteps, 25, latSteps, 25, nullptr);
        globe.SetPatches(px, py);
    }

    // A perspective view from `eye` towards the centre, as the view record stores it.
    void LookFrom(const CVector3<double> &eye, SRavaveParams *params = nullptr)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 1.0, 500.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0, 1, 0);
        // The copies hold the view alone. A caller that multiplies a turn on afterwards has to
        // read the modelview matrix again, as the textured test does.
        if (params) {
            glGetDoublev(GL_MODELVIEW_MATRIX, params->mModelview);
            glGetDoublev(GL_PROJECTION_MATRIX, params->mProjection);
            glGetIntegerv(GL_VIEWPORT, params->mViewport);
        }
    }

    // An orthographic view in which the whole globe lies inside the clip volume.
    static void OrthoOverGlobe()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Sixty units span the frame and the modelview matrix is the identity, so window x is (x +
        // 30) / 60 * size, which is 128 for x = 0 in a 256 pixel frame. Radius 25 stays inside, so
        // clipping splits no triangle and the polygon counts hold.
        glOrtho(-30, 30, -30, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void Clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
    }

    // Red is the lowest byte: code 1000 is red 232 and green 3, since 3 * 256 + 232 = 1000.
    // Coordinates count from the lower left corner, as gluProject returns them.
    static unsigned PackedPixel(int x, int y)
    {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return unsigned(p[0]) + 256u * p[1] + 65536u * p[2];
    }

    // The middle vertex of the segment's patch, unturned.
    static CVector3<double> PatchMiddle(const CGL_EllipsoidPatched &globe, const CSegment &segment)
    {
        std::vector<CVector3<double>> v;
        globe.GetVerts(segment, v);
        // Vertices are stored column by column with mPsegT + 1 in each, so for 8 x 8 steps the
        // middle one has index 4 * 9 + 4 = 40 among 81.
        return v[size_t(globe.mPsegS / 2) * (globe.mPsegT + 1) + globe.mPsegT / 2];
    }

    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

bool SameSegment(const CSegment &a, const CSegment &b)
{
    return a.mX == b.mX && a.mY == b.mY && a.mLevel == b.mLevel && a.mType == b.mType;
}

} // namespace

TEST_F(GlobePatchesGl, TurnByOnePatchWidthPutsPatchColumnsOnTheSegmentColumns)
{
    CGL_EllipsoidPatched globe;
    MakeGlobe(globe, 100, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    globe.InitRotation();
    EXPECT_DOUBLE_EQ(globe.mPatchWidth, 10 * (2 * M_PI / 100));
    EXPECT_DOUBLE_EQ(globe.mPatchHeight, 10 * (M_PI / 50));
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(current[i], globe.mMatrix[i]) << i;
    const double *m = globe.mMatrix;
    for (int c = 0; c < 10; ++c) {
        std::vector<CVector3<double>> v;
        // Row 2 straddles the equator, from latitude 18 to -18; in row 0 the first vertex is the
        // pole, where a longitude means nothing.
        globe.GetVerts(CSegment(c, 2, -1, 8), v);
        std::vector<double> longitudes;
        for (const CVector3<double> &p : {v.front(), v.back()}) {
            const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z;
            const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z;
            longitudes.push_back(std::atan2(z, -x) / kDeg);
        }
        // Unturned, the first vertex of column c lies at c * 36 - 180; the turn moves it 36
        // degrees east. For c = 9 that is 180, which atan2 may return as -180, so remainder folds
        // the difference to 0.
        EXPECT_NEAR(std::remainder(longitudes[0] - ((c + 1) * 36 - 180), 360), 0, 1e-3) << c;
        EXPECT_NEAR(std::remainder(longitudes[1] - (c * 36 - 180), 360), 0, 1e-3) << c;
    }
    // Init starts from the identity, whatever the matrix held.
    CGL_EllipsoidPatched again;
    MakeGlobe(again, 100, 50);
    // Element 12 is the x translation. Neither this leftover nor the translation of the current
    // matrix may reach the result of Init.
    again.mMatrix[12] = 99;
    glLoadIdentity();
    glTranslated(5, 0, 0);
    again.Init();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(again.mMatrix[i], globe.mMatrix[i], 1e-12) << i;
}

TEST_F(GlobePatchesGl, ArrayStripsRunThroughColumnPairs)
{
    CGL_Patch patch;
    patch.mRadiusEquator = patch.mRadiusPolar = 25;
    patch.mPsegS = 3;
    patch.mPsegT = 2;
    CArrayListElem<double> arrays;
    // The second angle is offset by pi / 2, giving rows at 0.4, 0.3 and 0.2 radians, with columns
    // from 0.2 to 0.65. In that range no two vertices share a window position.
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&arrays, 0.2, -M_PI / 2 + 0.4, 0.15, 0.1, 0, nullptr, 1, 0));
    OrthoOverGlobe();
    auto window = [&](int k) {
        return std::make_pair(int(std::lround((arrays.mVertices[3 * k] + 30) / 60 * kPatchesSize * 16)),
                              int(std::lround((arrays.mVertices[3 * k + 1] + 30) / 60 * kPatchesSize * 16)));
    };
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        if (mode == 1) {
            ASSERT_TRUE(patch.ArrayMakeDrawElements(&arrays, 0.2, -M_PI / 2 + 0.4, 0.15, 0.1, 0, nullptr, 1, 1));
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        // A mode 1 build leaves normals and texture coordinates empty, so their client arrays are
        // switched on for mode 0 alone.
        if (mode == 0) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        const auto items = CaptureGlobeFeedback([&] { patch.ArrayDrawList(&arrays, mode); });
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        ASSERT_EQ(items.size(), 3u * 2 * 2); // S strips of 2T triangles
        for (int i = 0; i < 3; ++i) {
            std::vector<int> strip;
            for (int k = 0; k <= 2; ++k) {
                // The first strip runs 0, 3, 1, 4, 2, 5, and its triangles are 0-3-1, 3-1-4, 1-4-2
                // and 4-2-5. The stride 3 is mPsegT + 1.
                strip.push_back(i * 3 + k);
                strip.push_back((i + 1) * 3 + k);
            }
            for (int t = 0; t < 4; ++t) {
                const GlobeFeedbackItem &triangle = items[size_t(i * 4 + t)];
                ASSERT_EQ(triangle.VertexCount(), 3);
                // Sets ignore the vertex order, which OpenGL swaps in every second triangle of a
                // strip to keep the winding.
                std::set<std::pair<int, int>> got, expected;
                for (int q = 0; q < 3; ++q) {
                    got.insert({int(std::lround(triangle.xyz[3 * q] * 16)),
                                int(std::lround(triangle.xyz[3 * q + 1] * 16))});
                    expected.insert(window(strip[size_t(t + q)]));
                }
                EXPECT_EQ(got, expected) << "strip " << i << " triangle " << t;
            }
        }
    }
    // Refused arrays are not drawn.
    patch.mPsegS = 300;
    patch.mPsegT = 300;
    // 301 x 301 vertices are 90601, more than the 65536 a build accepts.
    EXPECT_FALSE(patch.ArrayMakeDrawElements(&arrays, 0, 0, 0.001, 0.001, 0, nullptr, 1, 0));
    glEnableClientState(GL_VERTEX_ARRAY);
    const auto none = CaptureGlobeFeedback([&] { patch.ArrayDrawList(&arrays, 1); });
    glDisableClientState(GL_VERTEX_ARRAY);
    EXPECT_TRUE(none.empty());
}

TEST_F(GlobePatchesGl, ColourKeysNameThePatchUnderEachPixel)
{
    struct Grid {
        int longSteps, latSteps, px, py;
    };
    for (const Grid &g : {Grid{80, 40, 10, 5}, Grid{80, 40, 20, 10}}) {
        SCOPED_TRACE(g.px * g.py);
        CGL_EllipsoidPatched globe;
        MakeGlobe(globe, g.longSteps, g.latSteps, g.px, g.py);
        for (int r = 0; r < g.py; ++r) {
            for (int c = 0; c < g.px; ++c) {
                const int k = r * g.px + c;
                if (g.px * g.py > 128 && k % 7 != 0 && k != 128)
                    continue; // the large grid: a sample, with the first carry into green
                const CVector3<double> middle = PatchMiddle(globe, CSegment(c, r, -1, 8));
                // Three times the radius puts the eye 75 from the centre, straight above the patch
                // middle, which therefore falls on the middle of the frame.
                LookFrom(CVector3<double>(middle.x * 3, middle.y * 3, middle.z * 3));
                Clear();
                std::map<int, CSegment> codes;
                globe.DrawColorCode(codes);
                ASSERT_EQ(codes.size(), size_t(g.px * g.py));
                const unsigned code = PackedPixel(kPatchesSize / 2, kPatchesSize / 2);
                // Codes start at 0x80 in each channel and rise with the patch number, so k = 49
                // reads back as 0x8080b1.
                EXPECT_EQ(code, 0x808080u + unsigned(k));
                ASSERT_TRUE(codes.count(int(code))) << std::hex << code;
                EXPECT_TRUE(SameSegment(codes[int(code)], CSegment(c, r, -1, 8))) << c << "," << r;
            }
        }
        if (g.px * g.py > 128) {
            std::map<int, CSegment> codes;
            globe.DrawColorCode(codes);
            // 128 = 6 * 20 + 8 is column 8, row 6, and 0x808080 + 0x80 carries into green:
            // 0x808100.
            EXPECT_TRUE(SameSegment(codes.at(0x808100), CSegment(8, 6, -1, 8)));
        }
    }
}

TEST_F(GlobePatchesGl, SelectionDrawsSegmentsInTheirListColoursAndOtherModesNothing)
{
    CGL_EllipsoidPatched globe;
    MakeGlobe(globe);
    // The order differs from the grid order, so a list position cannot be mistaken for a patch
    // number: the first entry is 1000 with the list and 1025 without.
    const std::vector<CSegment> list = {CSegment(5, 2, 3, 1), CSegment(4, 2, 3, 1), CSegment(5, 1, 3, 1)};
    for (size_t k = 0; k < list.size(); ++k) {
        const CVector3<double> middle = PatchMiddle(globe, list[k]);
        LookFrom(CVector3<double>(middle.x * 3, middle.y * 3, middle.z * 3));
        Clear();
        glEnable(GL_TEXTURE_2D);
        globe.DrawWithoutTexture(GL_SELECT, &list);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(PackedPixel(kPatchesSize / 2, kPatchesSize / 2), 1000u + unsigned(k)) << k;
        // The second drawing has the same depths, and the default depth test would reject it
        // against the first without a fresh clear.
        Clear();
        globe.DrawWithoutTexture(GL_SELECT, nullptr);
        EXPECT_EQ(PackedPixel(kPatchesSize / 2, kPatchesSize / 2), 1000u + unsigned(list[k].mY * 10 + list[k].mX)) << k;
    }
    OrthoOverGlobe();
    for (int mode : {GL_RENDER, 0, 2}) {
        // The segment list is static and shared by the ellipsoids, so entries from earlier drawing
        // have to go before it is checked for being empty.
        CGL_EllipsoidPatched::ResetTestSegments();
        const auto items = CaptureGlobeFeedback([&] { globe.DrawWithoutTexture(mode, &list); });
        EXPECT_TRUE(items.empty()) << mode;
        EXPECT_TRUE(CGL_EllipsoidPatched::mTestSegments.mSegments.empty());
    }
}

TEST_F(GlobePatchesGl, FeedbackTokensNameTheirEntryOfTheSharedSegmentList)
{
    CGL_EllipsoidPatched globe;
    MakeGlobe(globe);
    OrthoOverGlobe();
    // Each of the 8 x 8 steps is drawn as two triangles, 128 per patch.
    const int polygonsPerPatch = 2 * 8 * 8;
    const std::vector<CSegment> list = {CSegment(3, 1, 4, 2), CSegment(7, 2, 4, 2), CSegment(0, 3, 4, 2)};

    CGL_EllipsoidPatched::ResetTestSegments();
    auto items = CaptureGlobeFeedback([&] { globe.DrawWithoutTexture(GL_FEEDBACK, &list); });
    // A token precedes each segment's polygons, so the tokens stand at items 0, 129 and 258 of
    // 387.
    ASSERT_EQ(items.size(), size_t(3 * (1 + polygonsPerPatch)));
    for (int n = 0; n < 3; ++n) {
        const GlobeFeedbackItem &token = items[size_t(n * (1 + polygonsPerPatch))];
        ASSERT_TRUE(token.passThrough);
        EXPECT_EQ(token.token, float(n));
        for (int p = 1; p <= polygonsPerPatch; ++p)
            EXPECT_FALSE(items[size_t(n * (1 + polygonsPerPatch) + p)].passThrough);
        EXPECT_TRUE(SameSegment(CGL_EllipsoidPatched::mTestSegments.mSegments[size_t(n)], list[size_t(n)]));
    }
    // The polygons after token 1 lie on segment (7, 2): compare with its vertices.
    std::vector<CVector3<double>> v;
    globe.GetVerts(list[1], v);
    double minX = 1e9, maxX = -1e9;
    for (const CVector3<double> &p : v) {
        minX = std::min(minX, (p.x + 30) / 60 * kPatchesSize);
        maxX = std::max(maxX, (p.x + 30) / 60 * kPatchesSize);
    }
    for (int p = 1; p <= polygonsPerPatch; ++p)
        for (int q = 0; q < 3; ++q) {
            const float x = items[size_t(1 + polygonsPerPatch + p)].xyz[size_t(3 * q)];
            EXPECT_GE(x, minX - 0.01);
            EXPECT_LE(x, maxX + 0.01);
        }
    EXPECT_EQ(CGL_EllipsoidPatched::mTestSegments.mCounter, 3);

    const std::vector<CSegment> empty;
    // An empty list is not a null one: it draws nothing and leaves the counter at 3, while nullptr
    // draws the whole grid.
    items = CaptureGlobeFeedback([&] { globe.DrawWithoutTexture(GL_FEEDBACK, &empty); });
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(CGL_EllipsoidPatched::mTestSegments.mCounter, 3);

    // Without a list every patch row by row; tokens go on counting and still name their entries.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "DrawWithoutTexture" : "DrawSegments(1)");
        CGL_EllipsoidPatched::ResetTestSegments();
        items = CaptureGlobeFeedback([&] {
            if (pass == 0) {
                globe.DrawWithoutTexture(GL_FEEDBACK, nullptr);
            } else {
                globe.DrawSegments(1);
            }
        });
        std::vector<float> tokens;
        for (const GlobeFeedbackItem &item : items)
            if (item.passThrough)
                tokens.push_back(item.token);
        ASSERT_EQ(tokens.size(), 50u);
        const auto &entries = CGL_EllipsoidPatched::mTestSegments.mSegments;
        ASSERT_EQ(entries.size(), 50u);
        for (int n = 0; n < 50; ++n) {
            EXPECT_EQ(tokens[size_t(n)], float(n));
            // Token 23 names column 3, row 2. Segments made without a list carry level -1 and type
            // 8.
            EXPECT_TRUE(SameSegment(entries[size_t(n)], CSegment(n % 10, n / 10, -1, 8))) << n;
        }
    }
}

TEST_F(GlobePatchesGl, PatchesFacingTheViewAreVisible)
{
    CGL_EllipsoidPatched globe;
    MakeGlobe(globe);
    SRavaveParams params;
    // Seen from (-100, 0, 0), the horizon lies at acos(25 / 100), about 75 degrees from longitude
    // 0. Column 9 spans 108 to 144 and is hidden behind it.
    LookFrom(GlobePoint(0, 0, 100), &params);
    // Unturned, patch column 5 reaches from longitude 0 westwards to -36.
    EXPECT_TRUE(globe.CheckVisible(&params, CSegment(5, 2, 0, 8)));
    EXPECT_FALSE(globe.CheckVisible(&params, CSegment(9, 2, 0, 8)));

    std::vector<CSegment> visible;
    globe.CheckVisible(&params, nullptr, visible);
    ASSERT_FALSE(visible.empty());
    bool centre = false;
    for (size_t i = 0; i < visible.size(); ++i) {
        EXPECT_EQ(visible[i].mLevel, 0);
        EXPECT_EQ(visible[i].mType, 8);
        EXPECT_FALSE(visible[i].mX == 9 && visible[i].mY == 2);
        centre = centre || (visible[i].mX == 5 && visible[i].mY == 2);
        if (i > 0) {
            // Strictly rising values of row * 10 + column mean row-by-row order and no duplicates.
            EXPECT_LT(visible[i - 1].mY * 10 + visible[i - 1].mX, visible[i].mY * 10 + visible[i].mX);
        }
    }
    EXPECT_TRUE(centre);

    const std::vector<CSegment> candidates = {CSegment(9, 2, 3, 1), CSegment(5, 2, 3, 1)};
    visible.clear();
    globe.CheckVisible(&params, &candidates, visible);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_TRUE(SameSegment(visible[0], candidates[1]));
}

TEST_F(GlobePatchesGl, TexturedGlobeShowsEachPatchTextureInItsColumnAndWritesAPicture)
{
    const int px = 10, py = 5;
    auto colourOf = [](int k) { return QColor::fromHsv((k * 37) % 360, 160 + (k % 3) * 40, 230); };
    std::vector<GLuint> names(size_t(px * py));
    glGenTextures(px * py, names.data());
    for (int k = 0; k < px * py; ++k) {
        QImage image(128, 128, QImage::Format_RGBA8888);
        image.fill(colourOf(k));
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font = painter.font();
        font.setPixelSize(48);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(k));
        // The painter has to finish before the pixels are read for the upload. Format_RGBA8888 has
        // the byte order of GL_RGBA, and rows of 128 four-byte pixels need no padding.
        painter.end();
        glBindTexture(GL_TEXTURE_2D, names[size_t(k)]);
        // The default minifying filter expects mipmaps, without which the texture is incomplete;
        // nearest sampling also keeps texel colours unmixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    Frame(512);
    CGL_EllipsoidPatched globe;
    MakeGlobe(globe);
    globe.SetMultiTextures(names.data(), px, py);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    globe.InitRotation();

    QImage pictures[2];
    for (int pass = 0; pass < 2; ++pass) {
        SRavaveParams params;
        LookFrom(GlobePoint(0, 0, 80), &params);
        // LookFrom reloads the modelview matrix, so the turn is multiplied on in each pass and
        // `model` is read after it. params.mModelview lacks the turn and would project the samples
        // 36 degrees off.
        glMultMatrixd(globe.mMatrix);
        GLdouble model[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        Clear();
        if (pass == 0)
            globe.DrawAll();
        else
            globe.DrawDisplayList();
        // Turned, patch column c covers c * 36 - 180 to (c + 1) * 36 - 180: sample near
        // the north-west corner of each front patch, away from the number.
        for (int c = 4; c <= 6; ++c) {
            const int k = 2 * px + c;
            const double lambda = c * 36 - 180 + 4;
            // For column 5 lambda is 4, but the model matrix adds 36 degrees, so the unturned
            // point is taken at -32. Latitude 14 is 4 degrees inside the patch's north edge at 18.
            const CVector3<double> p = GlobePoint(lambda - 36, 14, 25); // before the turn
            double wx, wy, wz;
            gluProject(p.x, p.y, p.z, model, params.mProjection, params.mViewport, &wx, &wy, &wz);
            const QColor expected = colourOf(k);
            const unsigned want = unsigned(expected.red()) + 256u * expected.green() + 65536u * expected.blue();
            EXPECT_EQ(PackedPixel(int(wx), int(wy)), want) << "column " << c;
        }
        pictures[pass] = mFrame->toImage();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_TRUE(pictures[0].save(QStringLiteral(VELMORA_BINARY_DIR "/patches.png")));
    globe.DeleteDisplayList();
    glDeleteTextures(px * py, names.data());
}
