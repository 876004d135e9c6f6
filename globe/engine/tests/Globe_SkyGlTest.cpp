// The graticule with its labels, and the sky objects, crosses and frame buffers.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_BlueCross.h"
#include "CG3D_Engine.h"
#include "CG3D_Gradnetz.h"
#include "CGL_Cross.h"
#include "CGL_EllipsoidPatched.h"
#include "CGL_FramebufferObject.h"
#include "CGL_Halo.h"
#include "CGL_StarField.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "GlobeFeedbackTyped.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = GlobeFeedbackPrimitive::Kind;

// Ellipsoids of every level with the engine's segment grid.
struct LevelMeshes {
    // owned keeps the meshes alive; raw repeats their addresses because DrawGradnetz and
    // DrawGraticuleBySegment take a plain array of pointers indexed by level. The raw pointers are
    // valid as long as this object lives.
    std::unique_ptr<CGL_EllipsoidPatched> owned[15];
    CGL_EllipsoidPatched *raw[15] = {};
    LevelMeshes()
    {
        // Segment columns per level, with half as many rows, so a segment is as wide as it is high
        // in degrees. Level 1 has 20 columns and 10 rows of 18 degrees, level 4 has 200 columns
        // and 100 rows of 1.8 degrees. The segment numbers in the tests below rest on this table.
        const int columns[] = {10, 20, 50, 100, 200, 400, 800, 1600, 4800, 9600, 15360, 30720, 61440, 122880, 245760};
        for (int level = 0; level < 15; ++level) {
            owned[level] = std::make_unique<CGL_EllipsoidPatched>();
            owned[level]->CreateEllipsoid(columns[level], 25, columns[level] / 2, 25, nullptr);
            owned[level]->SetPatches(columns[level], columns[level] / 2);
            raw[level] = owned[level].get();
        }
    }
};

// A line strip seen through the orthographic view of the globe: its points in model space.
struct Strip {
    // In drawing order. Strips() ends a strip at 33 points, the length of one line piece across
    // one segment.
    std::vector<CVector3<double>> points;
};

// Fixture that turns OpenGL feedback back into globe geometry. Ortho() fixes a plain mapping from
// model space to the window, ModelPoint() inverts it, and Strips() groups the captured line
// segments, so the tests can check radii, latitudes and longitudes without reading pixels.
class SkyGl : public GlTestContext
{
protected:
    // The base class goes first, since the calls after it need its OpenGL context. Scale 1 makes
    // label offsets and line sizes come out in single pixels; tests that need scale 2 set it
    // themselves.
    void SetUp() override
    {
        GlTestContext::SetUp();
        SetGlobalRetinaScaleFactor(1.0f);
        glViewport(0, 0, 600, 600);
        Ortho();
        TraceRecorder::clear();
    }
    // The scale factor is global and outlives the test, so it is put back to 2 for whatever runs
    // next in the process.
    void TearDown() override
    {
        SetGlobalRetinaScaleFactor(2.0f);
        GlTestContext::TearDown();
    }

    // Model space -30 .. 30 in every direction onto the 600 x 600 window.
    static void Ortho()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The globe has radius 25 and fits with a margin of 5, so no line is clipped. One unit is
        // 10 pixels, and the depth is (1 - z / 30) / 2. ModelPoint() inverts just these numbers,
        // so both must change together.
        glOrtho(-30, 30, -30, 30, -30, 30);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Expects window coordinates made under Ortho() with an identity modelview. For example (550,
    // 300, 0.5) becomes (25, 0, 0), and depth 0 becomes z = 30, the side towards the viewer.
    static CVector3<double> ModelPoint(const std::vector<float> &v)
    {
        return {v[0] / 10.0 - 30.0, v[1] / 10.0 - 30.0, 30.0 * (1.0 - 2.0 * v[2])};
    }

    // The line strips of a drawing, split where a strip starts again.
    template <class Draw>
    static std::vector<Strip> Strips(Draw draw)
    {
        // A strip goes on while each segment starts where the last one ended.
        std::vector<Strip> strips;
        // Compared exactly, without a tolerance: two segments that share a vertex of one strip
        // report the same floats for it.
        std::vector<float> lastEnd;
        for (const GlobeFeedbackPrimitive &p : CaptureTyped(draw, GL_3D)) {
            if (p.kind != Kind::Line && p.kind != Kind::LineReset)
                continue;
            // The limit of 33 points (32 segments) cuts a line joined over several globe segments
            // into one piece per segment. Without it a parallel across ten segments would count as
            // one strip, and the counts in the tests would depend on how lines are joined.
            if (strips.empty() || p.vertices[0] != lastEnd || strips.back().points.size() == 33) {
                strips.emplace_back();
                strips.back().points.push_back(ModelPoint(p.vertices[0]));
            }
            strips.back().points.push_back(ModelPoint(p.vertices[1]));
            lastEnd = p.vertices[1];
        }
        return strips;
    }

    // A parallel keeps its height y, while a meridian piece changes it from end to end. This holds
    // for meridian pieces that stay on one side of the equator, as those of a single segment row
    // do here.
    static bool IsParallel(const Strip &s) { return std::fabs(s.points.front().y - s.points.back().y) < 1e-3; }

    // Longitude 0 lies on the negative x axis and 90 on the positive z axis: (-25, 0, 0) gives 0
    // and (0, 0, 25) gives 90. On the date line rounding in z decides between 180 and -180, so
    // callers must accept both.
    static double LongitudeOf(const CVector3<double> &p) { return std::atan2(p.z, -p.x) * 180 / M_PI; }

    // View parameters without an engine. The default distance of 12800 is beyond the 4000 below
    // which meridians thin out near a pole. The matrices are identities, since i % 5 == 0 picks
    // the diagonal elements 0, 5, 10 and 15. The result points into mFlags and must not outlive
    // the fixture.
    SRavaveParams Params(int level, double frontLong = 0, double frontLati = 0, double distance = 12800)
    {
        SRavaveParams params;
        params.mFlags = mFlags;
        params.mLevel = level;
        params.mFrontLong = frontLong;
        params.mFrontLati = frontLati;
        params.mAbstandErde = distance;
        for (int i = 0; i < 16; ++i)
            params.mModelview[i] = params.mProjection[i] = params.mModelviewCamera[i] = (i % 5 == 0) ? 1 : 0;
        params.mViewport[2] = params.mViewport[3] = 600;
        return params;
    }

    uint32_t mFlags[32] = {};
    // Built while the fixture object is constructed, hence before SetUp() runs.
    LevelMeshes mMeshes;
};

} // namespace

// Checks the spacing table first, then counts the strips of chosen segments, where each expected
// number follows from the segment's edges and the spacing.
TEST_F(SkyGl, GraticuleSpacingFollowsTheLevel)
{
    // Degrees between neighbouring lines: 1/6 is 10 minutes of arc and 1/24 is 2.5 minutes.
    const double table[] = {20, 10, 5, 2, 1, 1, 1.0 / 6, 1.0 / 6, 1.0 / 24, 1.0 / 24, 1.0 / 24, 1.0 / 24};
    for (int level = 0; level < 12; ++level)
        EXPECT_DOUBLE_EQ(CG3D_Gradnetz::Spacing(level), table[level]) << level;

    CG3D_Gradnetz graticule;
    // Level 1, segment (10, 3): longitudes 0 .. 18, latitudes 36 .. 18: meridian 0; parallels from
    // trunc(18 / 10) to trunc(36 / 10): 10, 20 and 30.
    SRavaveParams params = Params(1);
    std::vector<Strip> strips = Strips([&] { graticule.DrawGradnetz({CSegment(10, 3, 1, 8)}, mMeshes.raw, &params); });
    // One meridian and three parallels. Meridian 10 also lies between 0 and 18 but falls to the
    // eastern neighbour, because a segment takes the line numbers from trunc(0 / 10) = 0 up to,
    // but not including, trunc(18 / 10) = 1.
    ASSERT_EQ(strips.size(), 4u);
    int meridians = 0;
    std::set<long> parallels;
    for (const Strip &s : strips) {
        EXPECT_EQ(s.points.size(), 33u);
        for (const CVector3<double> &p : s.points)
            EXPECT_NEAR(p.Betrag(), 25.0, 0.02);
        if (IsParallel(s))
            parallels.insert(std::lround(std::asin(s.points[0].y / 25) * 180 / M_PI));
        else
            ++meridians;
    }
    EXPECT_EQ(meridians, 1);
    EXPECT_EQ(parallels, (std::set<long>{10, 20, 30}));

    // Near a pole the meridians thin out: level 4, ten segments spanning longitudes 0 .. 18.
    std::set<CSegment> row;
    // Columns 100 to 109 of 1.8 degrees start at longitude 0. Row 10 covers latitudes 72 to 70.2.
    for (int c = 100; c < 110; ++c)
        row.insert(CSegment(c, 10, 4, 8));
    struct Case {
        double latitude, distance;
        int meridians;
    };
    // Thinning needs a front latitude beyond 70 on either side: the spacing of 1 degree grows to 4
    // below distance 1000 and to 2 below 4000. Across 18 degrees that leaves trunc(18 / 4) = 4,
    // trunc(18 / 2) = 9 or all 18 meridians; at latitude 60 even distance 500 thins nothing.
    for (const Case &c : {Case{75, 500, 4}, Case{-75, 2000, 9}, Case{75, 5000, 18}, Case{60, 500, 18}}) {
        SCOPED_TRACE(testing::Message() << c.latitude << " at " << c.distance);
        params = Params(4, 9, c.latitude, c.distance);
        strips = Strips([&] { graticule.DrawGradnetz(row, mMeshes.raw, &params); });
        const int counted = int(std::count_if(strips.begin(), strips.end(), [](const Strip &s) { return !IsParallel(s); }));
        EXPECT_EQ(counted, c.meridians);
        // The parallels are not thinned, so their number stays at 2 x 10 in each case. Latitude
        // 72, the upper edge, is left to the row above.
        EXPECT_EQ(int(strips.size()) - counted, 20); // parallels 70 and 71 in every segment
    }

    // Level 0 draws the fixed key set whatever is visible; above level 9 nothing.
    params = Params(0);
    // An empty visible set and a set with one segment must give the same number of strips, which
    // shows that level 0 ignores the set.
    const size_t whole = Strips([&] { graticule.DrawGradnetz({}, mMeshes.raw, &params); }).size();
    EXPECT_GT(whole, 0u);
    EXPECT_EQ(Strips([&] { graticule.DrawGradnetz({CSegment(3, 1, 0, 8)}, mMeshes.raw, &params); }).size(), whole);
    params = Params(10);
    // The set also holds a segment of level 9, the last level with lines: the level of the view
    // decides here, not that of the segment.
    EXPECT_TRUE(Strips([&] { graticule.DrawGradnetz({CSegment(1, 1, 10, 8), CSegment(1, 1, 9, 8)}, mMeshes.raw,
                                                    &params); })
                    .empty());
}

// Checks the edges of the line ranges: the date line, the 80 degree limit towards the poles and
// the cap on the number of meridian labels.
TEST_F(SkyGl, GraticuleLineBoundsAndTheMeridianLabelBudget)
{
    CG3D_Gradnetz graticule;
    SRavaveParams params = Params(1);
    // Reads each longitude at point 16, the middle of the 33, and sorts them so that the drawing
    // order does not matter. It uses the params of the enclosing test by reference, so a later
    // change of them applies here too.
    auto meridianLongitudes = [&](const CSegment &segment) {
        std::vector<long> longitudes;
        for (const Strip &s : Strips([&] { graticule.DrawGradnetz({segment}, mMeshes.raw, &params); }))
            if (!IsParallel(s))
                longitudes.push_back(std::lround(LongitudeOf(s.points[16])));
        std::sort(longitudes.begin(), longitudes.end());
        return longitudes;
    };
    // The westernmost segment leaves -180 to the easternmost, which labels it 180°W.
    EXPECT_EQ(meridianLongitudes(CSegment(0, 4, 1, 8)), (std::vector<long>{-170}));
    // The segment spans 162 to 180 and takes the date line in addition to 160 and 170. The
    // captured point may read as 180 or -180, so it is brought to -180 and the list sorted again,
    // as the changed value moves to the front.
    std::vector<long> east = meridianLongitudes(CSegment(19, 4, 1, 8));
    for (long &l : east)
        if (l == 180)
            l = -180;
    std::sort(east.begin(), east.end());
    EXPECT_EQ(east, (std::vector<long>{-180, 160, 170}));
    bool labelled = false;
    // The labels come from the drawing just made for the easternmost segment. The exact comparison
    // with -180 matters, as the sign selects the letter W in FormatLabel.
    for (const SGradnetzText &t : graticule.mTexts)
        labelled = labelled || (t.mType == EGRADTEXT_MERIDIAN && t.mLongitude == -180.0f);
    EXPECT_TRUE(labelled);

    // Row 0 reaches the pole: every line stays within 80 degrees.
    for (const Strip &s : Strips([&] { graticule.DrawGradnetz({CSegment(5, 0, 1, 8)}, mMeshes.raw, &params); }))
        for (const CVector3<double> &p : s.points)
            EXPECT_LE(std::fabs(std::asin(std::clamp(p.y / 25, -1.0, 1.0)) * 180 / M_PI), 80.01);

    // 200 segments of one meridian each: 180 meridian labels.
    std::set<CSegment> many;
    // The 200 columns of 1.8 degrees circle the whole globe, which at 1 degree spacing offers more
    // meridians than the labels allowed.
    for (int c = 0; c < 200; ++c)
        many.insert(CSegment(c, 40, 4, 8));
    params = Params(4);
    // Run for its effect on mTexts; the strips themselves are not looked at.
    Strips([&] { graticule.DrawGradnetz(many, mMeshes.raw, &params); });
    EXPECT_EQ(std::count_if(graticule.mTexts.begin(), graticule.mTexts.end(),
                            [](const SGradnetzText &t) { return t.mType == EGRADTEXT_MERIDIAN; }),
              180);
}

// The level picks the precision: whole degrees up to 5, minutes at 6 and 7, minutes and seconds at
// 8, 12 and -1. Values are cut, not rounded, so 45.75 at level 5 reads 45 degrees.
TEST_F(SkyGl, LabelTextsByLevel)
{
    struct Case {
        float value;
        EGradTextType type;
        int level;
        const char *text;
    };
    // The sign goes into the letter alone: -0.5 is 0 degrees 30'00 W, while zero counts as O or N.
    // 1.5125 degrees is 1 degree 30.75 minutes, hence 30'45. Some literals are split after the
    // degree byte because a digit directly behind it would be read as part of the hex escape.
    const Case cases[] = {
        {20, EGRADTEXT_MERIDIAN, 0, "20\xb0O"},        {0, EGRADTEXT_MERIDIAN, 3, "0\xb0O"},
        {-180, EGRADTEXT_MERIDIAN, 1, "180\xb0W"},     {0, EGRADTEXT_PARALLEL, 0, "0\xb0N"},
        {-7.25f, EGRADTEXT_PARALLEL, 6, "7\xb0" "15'S"}, {-0.5f, EGRADTEXT_MERIDIAN, 8, "0\xb0" "30'00W"},
        {12.1f, EGRADTEXT_PARALLEL, 7, "12\xb0" "06'N"}, {1.5125f, EGRADTEXT_MERIDIAN, 12, "1\xb0" "30'45O"},
        {-0.5f, EGRADTEXT_PARALLEL, -1, "0\xb0" "30'00S"}, {45.75f, EGRADTEXT_PARALLEL, 5, "45\xb0N"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CG3D_Gradnetz::FormatLabel(c.value, c.type, c.level), c.text) << c.value << " level " << c.level;
}

TEST_F(SkyGl, LabelsSitBesideTheirLinesAndHideOnTheFarSide)
{
    // Camera frame: looking along +z from z = -60; the globe turned so longitude 0 faces it.
    glMatrixMode(GL_PROJECTION);
    // This view replaces the one from Ortho(), as the depth limit is to be checked in perspective.
    // Every matrix goes into params as OpenGL holds it, overwriting the identities from Params().
    glLoadIdentity();
    gluPerspective(45, 1, 1, 200);
    SRavaveParams params = Params(2);
    glGetDoublev(GL_PROJECTION_MATRIX, params.mProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -60, 0, 0, 0, 0, 1, 0);
    // Taken before the globe is turned: mModelviewCamera holds the camera alone, mModelview the
    // camera and the globe's rotation. Swapping the read and the rotation would put the turn into
    // both.
    glGetDoublev(GL_MODELVIEW_MATRIX, params.mModelviewCamera);
    // Carries the point of longitude 0 from (-25, 0, 0) to (0, 0, -25), 35 units in front of the
    // eye at z = -60.
    glRotated(-90, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, params.mModelview);
    params.mViewport[2] = params.mViewport[3] = 600;

    CG3D_Gradnetz graticule;
    const double z0 = CG3D_Gradnetz::GetZ0(&params);
    float cx = 0, cy = 0;
    CG3D_Gradnetz::GetEarthScreenKoor(&params, 0, 0, &cx, &cy, nullptr);
    EXPECT_NEAR(cx, 300, 1e-3);
    EXPECT_NEAR(cy, 300, 1e-3);
    // The angles not set here stay 0, so the first two labels belong to the point in the middle of
    // the window at (300, 300).
    SGradnetzText parallel, meridian, far;
    parallel.mType = EGRADTEXT_PARALLEL;
    meridian.mType = EGRADTEXT_MERIDIAN;
    far.mType = EGRADTEXT_PARALLEL;
    far.mLongitude = 180;
    // A parallel's label stands 6 pixels to the left of its point (294), a meridian's 6 pixels
    // higher in y (306). The third label is on the opposite side of the globe, behind the limit
    // z0, and must be marked invisible.
    graticule.GetTextScreenKoor(&params, parallel, z0);
    graticule.GetTextScreenKoor(&params, meridian, z0);
    graticule.GetTextScreenKoor(&params, far, z0);
    EXPECT_EQ(parallel.mVisible, 1);
    EXPECT_NEAR(parallel.mScreenX, 294, 1e-3);
    EXPECT_NEAR(parallel.mScreenY, 300, 1e-3);
    EXPECT_EQ(meridian.mVisible, 1);
    EXPECT_NEAR(meridian.mScreenX, 300, 1e-3);
    EXPECT_NEAR(meridian.mScreenY, 306, 1e-3);
    EXPECT_EQ(far.mVisible, 0);
    // Level 0 takes its depth limit nearer the centre: (0, 0, -10).
    params.mLevel = 0;
    // Depth grows away from the eye, so a limit taken nearer the globe's centre is the larger
    // number.
    EXPECT_GT(CG3D_Gradnetz::GetZ0(&params), z0);
}

// Fills mTexts by hand, with screen positions that encode each label's index, and then reads back
// from the feedback polygons which labels were drawn, where and in which greys.
TEST_F(SkyGl, LabelDrawingKeepsOneLabelPerAngleAndTheHundredNearest)
{
    CG3D_Gradnetz graticule;
    // 10 x 16 pixel glyphs.
    for (int g = 0; g < 256; ++g)
        graticule.mTableau.Rect(g, 0, 0, 10, 16);
    SRavaveParams params = Params(3, 0, 0);
    // 150 meridian labels 0.5 degrees apart east of the centre, one twice; 3 parallel labels, one invisible.
    for (int i = 0; i < 150; ++i) {
        graticule.AddGradnetzText(EGRADTEXT_MERIDIAN, 0.5f * i, 0);
        graticule.mTexts.back().mVisible = 1;
        // Labels stand 100 pixels apart, far more than a text of 10 pixel glyphs needs here, so a
        // label's first glyph is the one whose x is a multiple of 100, and x / 100 gives back i.
        graticule.mTexts.back().mScreenX = float(100 * i);
        graticule.mTexts.back().mScreenY = 50;
    }
    graticule.AddGradnetzText(EGRADTEXT_MERIDIAN, 360.0f, 0); // the same angle as 0
    graticule.mTexts.back().mVisible = 1;
    // Would show up as index 155. It must stay away, since 360 and 0 degrees are one angle and the
    // label for 0 is already there.
    graticule.mTexts.back().mScreenX = 15500;
    graticule.mTexts.back().mScreenY = 50;
    for (int i = 0; i < 3; ++i) {
        graticule.AddGradnetzText(EGRADTEXT_PARALLEL, 0, float(10 * i));
        graticule.mTexts.back().mVisible = i < 2;
        graticule.mTexts.back().mScreenX = float(100 * i);
        graticule.mTexts.back().mScreenY = 5000;
    }
    // With the matching projection one unit is one pixel. Feedback clips to the view volume, so it
    // has to reach past x = 15500. OpenGL silently limits a viewport to the implementation's
    // maximum, which must therefore be at least 16000 for these numbers to hold.
    glViewport(0, 0, 16000, 8000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 16000, 0, 8000, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The second pass expects the same labels again, so drawing must leave the list usable.
    for (bool dark : {true, false}) {
        const auto polygons = CaptureTyped([&] { graticule.DrawGradnetzText(&params, dark); }, GL_3D_COLOR);
        std::set<long> meridianStarts, parallelStarts;
        std::set<std::vector<long>> colours;
        for (const GlobeFeedbackPrimitive &p : polygons) {
            if (p.kind != Kind::Polygon)
                continue;
            // The corner with the least x and y is found over all vertices, whatever order the
            // quad has.
            float left = 1e9f, bottom = 1e9f;
            for (const auto &v : p.vertices) {
                left = std::min(left, v[0]);
                bottom = std::min(bottom, v[1]);
            }
            const long x = std::lround(left), y = std::lround(bottom);
            // In GL_3D_COLOR feedback a vertex is x, y, z, red, green, blue, alpha. The key holds
            // red and alpha in tenths and the last digit of y, which tells text from shadow: text
            // at 50 or 5000 gives 0, a shadow one pixel lower gives 9.
            colours.insert({std::lround(p.vertices[0][3] * 10), std::lround(p.vertices[0][6] * 10), y % 10});
            if (y == 50 && x % 100 == 0)
                meridianStarts.insert(x / 100);
            if (y == 5000 && x % 100 == 0)
                parallelStarts.insert(x / 100);
        }
        // The view faces longitude 0, so the 100 nearest of the 150 are the indices 0 to 99, that
        // is 0 to 49.5 degrees.
        EXPECT_EQ(meridianStarts.size(), 100u);
        EXPECT_EQ(*meridianStarts.rbegin(), 99);
        EXPECT_FALSE(meridianStarts.count(155));
        EXPECT_EQ(parallelStarts, (std::set<long>{0, 1}));
        // Text and shadow (one pixel right and down) in the grey pair of the kind.
        const long text = dark ? 1 : 9, shadow = dark ? 9 : 1;
        // For dark text the key {1, 10, 0} means grey 0.1, opaque, on the text's own line; {9, 5,
        // 9} is its shadow in grey 0.9 at half opacity. Light text swaps the two greys and keeps
        // the opacities.
        EXPECT_TRUE(colours.count({text, 10, 0}));
        EXPECT_TRUE(colours.count({shadow, 5, 9}));
    }
}

TEST_F(SkyGl, FontOfTheDisplayScaleOrAnErrorBox)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a font picture and its table of rectangles. The picture's width tells later which of
    // the two folders was read. An ASSERT in here leaves just the lambda, not the test.
    auto write = [&](const QString &folder, const QString &picture, const QString &table, int width) {
        QDir().mkpath(dir.filePath(folder));
        QImage image(width, 64, QImage::Format_RGBA8888);
        image.fill(QColor(255, 255, 255, 128));
        ASSERT_TRUE(image.save(dir.filePath(folder + "/" + picture)));
        QFile rects(dir.filePath(folder + "/" + table));
        ASSERT_TRUE(rects.open(QIODevice::WriteOnly));
        rects.write(QByteArray(256 * 16, '\0'));
    };
    write("Resource1x/Fonts", "Gradnetz.png", "R_Gradnetz.bin", 128);
    write("Resource2x/Fonts", "verdana_32.png", "verdana_32.bin", 256);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // The font is looked up relative to the working directory, so the test moves into its
    // temporary tree. Between here and the way back stand EXPECT checks alone, so a failed check
    // cannot leave the process in a directory that is about to be deleted.
    ASSERT_EQ(chdir(dir.path().toUtf8().constData()), 0);
    for (const auto &[retina, width] : {std::pair<float, int>{1.0f, 128}, {2.0f, 256}}) {
        SetGlobalRetinaScaleFactor(retina);
        CG3D_Gradnetz graticule;
        EXPECT_TRUE(graticule.LoadTextTableau());
        EXPECT_EQ(graticule.mTableau.mWidth, width);
        GLint filter = 0;
        // OpenGL answers parameter queries for the bound texture, so the font's texture is bound
        // first.
        glBindTexture(GL_TEXTURE_2D, graticule.mTableau.mTexId);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_NEAREST);
    }
    // With the picture gone the table alone remains, and loading at scale 1 must fail as a whole.
    // The path is absolute and does not depend on the working directory.
    QFile::remove(dir.filePath("Resource1x/Fonts/Gradnetz.png"));
    SetGlobalRetinaScaleFactor(1.0f);
    CG3D_Gradnetz graticule;
    // Drops earlier messages, so an error found below stems from this load.
    TraceRecorder::clear();
    EXPECT_FALSE(graticule.LoadTextTableau());
    ASSERT_EQ(chdir(previous), 0);
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "*** Fehler beim Laden der Gradnetz-Schrift"), errors.end());
    // The lines draw without the font.
    SRavaveParams params = Params(1);
    EXPECT_EQ(Strips([&] { graticule.DrawGradnetz({CSegment(10, 3, 1, 8)}, mMeshes.raw, &params); }).size(), 4u);
}

namespace {

class TestRing : public CGL_Ring
{
public:
    using CGL_Ring::MakeObject;
};

} // namespace

// Checks the geometry of the ring, halo, star field and crosses through feedback, and that each
// drawing leaves the OpenGL state it touched as the next one needs it.
TEST_F(SkyGl, RingHaloStarsAndCrosses)
{
    // A ring of 8 segments: 9 vertex pairs, (0, 0) inside and (1, 1) outside, closed at 2 pi.
    TestRing ring;
    ring.mSegments = 8;
    ring.mRadiusInner = 10;
    ring.mRadiusOuter = 20;
    ring.Init("ring");
    // Nine vertex pairs form a band of 8 quads, or 16 triangles. In this feedback type the texture
    // coordinates follow position and colour, at indices 7 and 8.
    const auto triangles = CaptureTyped([&] { ring.Draw(); }, GL_3D_COLOR_TEXTURE);
    ASSERT_EQ(triangles.size(), 16u);
    for (const GlobeFeedbackPrimitive &t : triangles)
        for (const auto &v : t.vertices) {
            // Undoes the Ortho() mapping. A radius of 15, halfway between 10 and 20, separates the
            // inner from the outer vertices.
            const double r = std::hypot(v[0] / 10.0 - 30.0, v[1] / 10.0 - 30.0);
            const bool outer = r > 15;
            EXPECT_NEAR(r, outer ? 20 : 10, 0.01);
            EXPECT_EQ(v[7], outer ? 1.0f : 0.0f);
            EXPECT_EQ(v[8], outer ? 1.0f : 0.0f);
        }
    // The last triangle must reach (20, 0), the outer point where the ring began; otherwise a gap
    // would remain at 2 pi.
    const auto &last = triangles.back().vertices;
    bool closes = false;
    for (const auto &v : last)
        closes = closes || (std::fabs(v[0] / 10.0 - 30.0 - 20) < 0.01 && std::fabs(v[1] / 10.0 - 30.0) < 0.01);
    EXPECT_TRUE(closes);

    // The halo is seen from behind: with face culling its front faces vanish, and back
    // faces are culled again afterwards.
    CGL_Halo halo;
    halo.mSegments = 16;
    halo.mRadiusInner = 22.8f;
    halo.mRadiusOuter = 26.8f;
    halo.Init("halo");
    glEnable(GL_CULL_FACE);
    EXPECT_TRUE(CaptureTyped([&] { halo.Draw(); }, GL_3D).empty());
    // The ring drawn after the halo must still be complete. Had the halo left front faces culled,
    // the ring, which faces the viewer, would vanish.
    EXPECT_EQ(CaptureTyped([&] { ring.Draw(); }, GL_3D).size(), 16u);
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(cull, GL_BACK);
    glDisable(GL_CULL_FACE);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // Stars: 32 groups of 312 candidates, every star at distance 1000.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Slightly larger than the sphere of radius 1000, so that no star is lost to clipping.
    glOrtho(-1001, 1001, -1001, 1001, -1001, 1001);
    glMatrixMode(GL_MODELVIEW);
    for (float retina : {1.0f, 2.0f}) {
        SetGlobalRetinaScaleFactor(retina);
        // Starts std::rand from the same point for both scales, so a run is repeatable.
        std::srand(11);
        CGL_StarField stars;
        // 10000 / 32 is 312 in whole numbers, so 32 x 312 = 9984 candidates remain, the figure
        // used in the bounds below.
        stars.mStarCount = 10000;
        stars.Init("stars");
        const auto points = CaptureTyped([&] { stars.Draw(); }, GL_3D_COLOR);
        std::vector<float> greys;
        for (const GlobeFeedbackPrimitive &p : points) {
            ASSERT_EQ(p.kind, Kind::Point);
            const auto &v = p.vertices[0];
            const double x = v[0] / 600.0 * 2002 - 1001, y = v[1] / 600.0 * 2002 - 1001,
                         z = 1001 * (1 - 2.0 * v[2]);
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1000, 2.0);
            // Adds a grey when it differs from the one before, so the list counts changes along
            // the drawing order, not distinct greys.
            if (greys.empty() || greys.back() != v[3])
                greys.push_back(v[3]);
            EXPECT_EQ(v[3], v[4]);
            // Feedback does not report point sizes, so the size is worked back from the grey,
            // which is the size divided by 1.9 x 1.3 = 2.47. At scale 1 the greys run from 0.5 /
            // 2.47 = 0.20 to 1.9 / 2.47 = 0.77.
            const float size = v[3] * 1.9f * 1.3f;
            EXPECT_GE(size, 0.5f * retina - 1e-4f);
            EXPECT_LT(size, 1.9f * retina + 1e-4f);
        }
        EXPECT_LE(greys.size(), 32u); // neighbouring groups may share a grey
        EXPECT_GE(greys.size(), 20u);
        // About half of the candidates become stars: more than 4692 and fewer than 5791 points.
        EXPECT_GT(points.size(), size_t(9984 * 0.47));
        EXPECT_LT(points.size(), size_t(9984 * 0.58));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    CGL_StarField few;
    // 31 / 32 is 0 per group, so a count below the number of groups must draw nothing.
    few.mStarCount = 31;
    few.Init("few stars");
    EXPECT_TRUE(CaptureTyped([&] { few.Draw(); }, GL_3D).empty());

    // Crosses in window pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 600, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Set before the cross is built: size 16 at scale 2 gives arms of 32 pixels, hence ends at 68
    // and 132 around 100.
    SetGlobalRetinaScaleFactor(2.0f);
    CGL_Cross cross;
    cross.mSize = 16;
    cross.Init("cross");
    // Gathers line ends in tenths of a pixel as a set, so neither the order of the lines nor their
    // direction matters.
    auto ends = [](const std::vector<GlobeFeedbackPrimitive> &lines) {
        std::set<std::pair<long, long>> points;
        for (const GlobeFeedbackPrimitive &l : lines)
            for (const auto &v : l.vertices)
                points.insert({std::lround(v[0] * 10), std::lround(v[1] * 10)});
        return points;
    };
    glTranslated(100, 100, 0);
    EXPECT_EQ(ends(CaptureTyped([&] { cross.Draw(); }, GL_3D)),
              (std::set<std::pair<long, long>>{{680, 1000}, {1320, 1000}, {1000, 680}, {1000, 1320}}));
    glLoadIdentity();
    CG3D_BlueCross marker;
    marker.mWindowX = 300;
    marker.mWindowY = 200;
    double before[16], after[16];
    // The marker moves, turns and scales the cross through the modelview matrix and must restore
    // it bit for bit, hence the exact comparison afterwards.
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    // 16 x 0.7071 x 10 is 113.1, rounded to 113, so the ends lie 11.3 pixels from (300, 200) in
    // both x and y.
    const long d = std::lround(16 * std::sqrt(0.5) * 10); // half of 32 pixels, turned by 45 degrees
    EXPECT_EQ(ends(CaptureTyped([&] { marker.Draw(&cross); }, GL_3D)),
              (std::set<std::pair<long, long>>{{3000 - d, 2000 - d}, {3000 + d, 2000 + d}, {3000 + d, 2000 - d},
                                                {3000 - d, 2000 + d}}));
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]);
}

// Each buffer is bound, drawn into, unbound and read back through its texture. A pixel of the
// surrounding frame buffer, cleared to blue, shows whether drawing went astray, and the freed
// OpenGL names show whether deletion was complete.
TEST_F(SkyGl, FrameBuffersDrawIntoTheirTextureAndLeaveNothingBehind)
{
    // The "window" here is a frame buffer of the test, bound as the context's default.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char before[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, before);

    CGL_FramebufferObject buffer;
    ASSERT_TRUE(buffer.CreateFramebufferObjectNoDepth(64, 32, GL_LINEAR, GL_LINEAR));
    EXPECT_EQ(buffer.mDepthRenderbuffer, 0u);
    buffer.DrawToFrameBuffer(true);
    glViewport(0, 0, 64, 32);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    buffer.DrawToFrameBuffer(false);
    std::vector<unsigned char> texels(64 * 32 * 4);
    glBindTexture(GL_TEXTURE_2D, buffer.mTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Red of the first and of the last texel, so the clear reached the whole 64 x 32 texture.
    EXPECT_EQ(int(texels[0]), 255);
    EXPECT_EQ(int(texels[1]), 0);
    EXPECT_EQ(int(texels[64 * 32 * 4 - 4]), 255);
    unsigned char after[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, after);
    EXPECT_EQ(std::vector<unsigned char>(after, after + 4), std::vector<unsigned char>(before, before + 4));
    // The names are copied first, as DeleteFramebuffer() may reset the members and OpenGL has to
    // be asked about the old names.
    const unsigned framebuffer = buffer.mFramebuffer, texture = buffer.mTexture;
    buffer.DeleteFramebuffer();
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));

    // With depth: a quad behind another stays hidden in the texture.
    CGL_FramebufferObject deep;
    ASSERT_TRUE(deep.CreateFramebufferObject(16, 16));
    ASSERT_NE(deep.mDepthRenderbuffer, 0u);
    deep.DrawToFrameBuffer(true);
    glDisable(GL_TEXTURE_2D);
    glViewport(0, 0, 16, 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Green in front (z 0.5 is nearer: the depth runs along -z), then red behind it.
    for (const auto &[z, r, g] : {std::tuple<float, float, float>{0.5f, 0, 1}, {-0.5f, 1, 0}}) {
        // The nearer quad is drawn first on purpose: without a working depth buffer the red one,
        // drawn last, would cover it. Under this projection z = 0.5 has depth 0.25 and z = -0.5
        // has depth 0.75.
        glColor3f(r, g, 0);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, z);
        glVertex3f(1, -1, z);
        glVertex3f(1, 1, z);
        glVertex3f(-1, 1, z);
        glEnd();
    }
    glDisable(GL_DEPTH_TEST);
    deep.DrawToFrameBuffer(false);
    std::vector<unsigned char> deepTexels(16 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, deep.mTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, deepTexels.data());
    EXPECT_EQ(int(deepTexels[0]), 0);
    EXPECT_EQ(int(deepTexels[1]), 255);
    const unsigned depth = deep.mDepthRenderbuffer;
    deep.DeleteFramebuffer();
    EXPECT_FALSE(glIsRenderbuffer(depth));
    EXPECT_EQ(deep.mDepthRenderbuffer, 0u);
}

namespace {

// The graticule as it used to be drawn: every segment its own pieces of the lines, one strip
// each. The lines joined over neighbouring segments must look the same.
void DrawGraticuleBySegment(const std::set<CSegment> &visible, CGL_EllipsoidPatched **ellipsoids,
                            const SRavaveParams *params)
{
    // The drawing state has to match that of DrawGradnetz, since the two pictures are compared
    // pixel by pixel.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (params->mLevel > 5 || params->mTilt < 22.5)
        glDisable(GL_DEPTH_TEST);
    std::set<CSegment> segments = visible;
    // Level 0 ignores the visible set. Its mesh has 10 x 5 segments of 36 degrees, so 20 columns
    // go round twice. Rows 5 to 9 lie past the south pole, where both clamped edges are -80, and
    // add no meridians.
    if (params->mLevel == 0) {
        segments.clear();
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 10; ++r)
                segments.insert(CSegment(c, r, 0, CSegment::kAnyType));
    }
    const int level = std::min(params->mLevel, 9);
    const CGL_EllipsoidPatched *ellipsoid = ellipsoids[level];
    const float spacing = float(CG3D_Gradnetz::Spacing(level));
    float longSpacing = spacing;
    // Meridians crowd together near a pole, so there the spacing in longitude alone is widened;
    // parallels keep theirs.
    if (std::fabs(params->mFrontLati) > 70.0)
        longSpacing *= params->mAbstandErde < 1000.0 ? 4.0f : params->mAbstandErde < 4000.0 ? 2.0f : 1.0f;
    const float w = 360.0f / float(ellipsoid->mPatchesX), h = 180.0f / float(ellipsoid->mPatchesY);
    const double rad = M_PI / 180.0;
    for (const CSegment &segment : segments) {
        if (segment.mLevel != level)
            continue;
        const float top = 90.0f - float(segment.mY) * h, bottom = top - h;
        const float west = float(segment.mX) * w - 180.0f;
        // Meridians stop at 80 degrees. A segment wholly beyond that gets equal edges and is
        // skipped by the test below.
        const float north = std::clamp(top, -80.0f, 80.0f), south = std::clamp(bottom, -80.0f, 80.0f);
        if (north != south) {
            glColor4f(0.8f, 1.0f, 0.8f, 0.5f);
            // Level 1, column 19: west is 162, so the numbers start at trunc(16.2) = 16 and end is
            // 18. As 18 x 10 reaches 180, end becomes 19 and the date line is included. In column
            // 0 the start is trunc(-17.9999) = -17, which leaves -180 out. The 0.001 guards
            // against float results just short of a line.
            int end = int((west + w + 0.001f) / longSpacing);
            if (float(end) * longSpacing >= 180.0f)
                ++end;
            for (int k = int((west + 0.001f) / longSpacing); k < end; ++k) {
                const float m = float(k) * longSpacing >= 180.0f ? float(k) * longSpacing - 360.0f
                                                                 : float(k) * longSpacing;
                glPushMatrix();
                // The strip is built in the plane z = 0 on the positive x side; the extra 180
                // degrees put longitude 0 on the negative x axis, as LongitudeOf() expects.
                glRotated(m + 180.0, 0.0, 1.0, 0.0);
                glBegin(GL_LINE_STRIP);
                for (int n = 0; n < 33; ++n) {
                    const double angle = (north + n * (south - north) / 32.0) * rad;
                    glVertex3d(25.0 * std::cos(angle), 25.0 * std::sin(angle), 0.0);
                }
                glEnd();
                glPopMatrix();
            }
        }
        glColor4f(0.8f, 0.8f, 1.0f, 0.5f);
        // Truncation goes towards zero, so north of the equator the first parallel may lie below
        // the segment: edges 18 and 36 at spacing 10 give 1 to 3, that is 10, 20 and 30. The small
        // offset leaves a line exactly on the upper edge to the row above: edges 70.2 and 72 at
        // spacing 1 give 70 and 71.
        for (int j = int((bottom - 0.00136536f) / spacing); j <= int((top - 0.00136536f) / spacing); ++j) {
            const float p = float(j) * spacing;
            if (p < -80.0f || p > 80.0f)
                continue;
            glLineWidth(std::fabs(p) < 0.01f ? 2.0f : 1.0f);
            glPushMatrix();
            // OpenGL applies the last transformation first: the flat circle is shifted to its
            // height, tipped into the horizontal, then turned. The strip starts at the segment's
            // east edge and runs west.
            glRotated(west + 180.0 + w, 0.0, 1.0, 0.0);
            glRotated(90.0, 1.0, 0.0, 0.0);
            glTranslated(0.0, 0.0, -25.0 * std::sin(p * rad));
            glBegin(GL_LINE_STRIP);
            for (int n = 0; n < 33; ++n)
                glVertex3d(25.0 * std::cos(p * rad) * std::cos(n * (w / 32.0) * rad),
                           25.0 * std::cos(p * rad) * std::sin(n * (w / 32.0) * rad), 0.0);
            glEnd();
            glPopMatrix();
        }
        // The last parallel may have been the equator with width 2, which would otherwise carry
        // over to the next segment's meridians.
        glLineWidth(1.0f);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

} // namespace

// Draws the same view without lines, with lines segment by segment and with joined lines, and
// compares the last two pixel by pixel.
TEST_F(SkyGl, JoinedGraticuleLinesLookAsDrawnSegmentBySegment)
{
    const int width = 1024, height = 768;
    QOpenGLFramebufferObject frame(width, height, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    GlobalSetWindow(width, height);
    TraceRecorder::setWindowHeight(height);
    GlobalSetPanelHeight(0);
    CG3D_Engine::SetLastHeightKm(0);
    struct View {
        double longitude, latitude, distance;
        // Level 0 draws every line twice (its loop covers twice the mesh's columns), so where
        // a meridian crosses a parallel the second meridian now comes before the first
        // parallel: a few pixels blend in another order.
        int reordered;
    };
    // The start's whole globe, levels with their visible segments, a polar view of thinned
    // meridians.
    for (const View &view : {View{0, 0, 0, 200}, View{10, 50, 1000, 0}, View{10, 75, 300, 0}, View{-170, -30, 2500, 0}}) {
        CG3D_Engine engine;
        // At -90 longitude 0 is in the middle, so a view's longitude is subtracted from that.
        engine.mRotLong = -90 - view.longitude;
        engine.mRotLati = -view.latitude;
        engine.GetFrontSegment(nullptr);
        // A distance of 0 keeps the engine's starting distance, the view of the whole globe.
        if (view.distance > 0)
            engine.mAbstandErde = view.distance;
        engine.CalcDistTranslate();
        engine.GetVisibleSegments3();
        SCOPED_TRACE(testing::Message() << view.longitude << "/" << view.latitude << " level " << engine.mLevel);
        enum class Lines { None, BySegment, Joined };
        const auto draw = [&](Lines lines) {
            engine.StartModelView();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            engine.StandardTransformation3D();
            engine.GetMatrices();
            glDisable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
            glColor3f(0.2f, 0.3f, 0.2f);
            // The same dark globe in every picture gives the lines a background to blend with and
            // fills the depth buffer.
            mMeshes.raw[0]->DrawSegments(2);
            if (lines == Lines::Joined)
                engine.mGradnetz->DrawGradnetz(engine.mVisibleSegments, mMeshes.raw, &engine);
            else if (lines == Lines::BySegment)
                DrawGraticuleBySegment(engine.mVisibleSegments, mMeshes.raw, &engine);
            std::vector<unsigned char> pixels(size_t(width) * height * 3);
            // Rows are packed without padding, as the buffer counts exactly 3 bytes per pixel.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        };
        const std::vector<unsigned char> bare = draw(Lines::None), before = draw(Lines::BySegment),
                                         after = draw(Lines::Joined);
        // Anti-aliased lines may shade a pixel a little differently where a strip goes on
        // instead of ending; no pixel may change visibly.
        int lines = 0, shaded = 0, largest = 0;
        for (size_t i = 0; i < before.size(); i += 3) {
            int difference = 0;
            for (size_t c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(int(before[i + c]) - int(after[i + c])));
            // Counts pixels that the segment-wise lines changed against the bare globe.
            lines += std::equal(&before[i], &before[i + 3], &bare[i]) ? 0 : 1;
            shaded += difference > 16 ? 1 : 0;
            largest = std::max(largest, difference);
        }
        // Guards against an empty comparison: two pictures without lines would agree perfectly.
        EXPECT_GT(lines, 5000);
        // Where no reordering is allowed for, no pixel may differ by more than 16 of 255 in a
        // channel. The whole globe may have 200 such pixels, each differing by at most 48.
        EXPECT_LE(shaded, view.reordered);
        EXPECT_LE(largest, view.reordered ? 48 : 16);
    }
}

// Runs the engine's drawing sequence once with lines and labels and then probes single pixels
// whose colours can be worked out beforehand.
TEST_F(SkyGl, RenderedGraticuleShowsTheEquatorAndItsLabel)
{
    const int width = 1024, height = 768;
    QOpenGLFramebufferObject frame(width, height, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    GlobalSetWindow(width, height);
    TraceRecorder::setWindowHeight(height);
    GlobalSetPanelHeight(0);
    CG3D_Engine::SetLastHeightKm(0);
    CG3D_Engine engine;
    engine.mRotLong = -90; // longitude 0 in the middle
    engine.GetFrontSegment(nullptr);
    engine.CalcDistTranslate();
    // White 10 x 16 boxes as glyphs.
    QImage white(256, 256, QImage::Format_RGBA8888);
    white.fill(Qt::white);
    CDataRect picture;
    picture.mData = white.bits();
    picture.mWidth = 256;
    picture.mHeight = 256;
    picture.mBits = 32;
    ASSERT_TRUE(engine.mGradnetz->mTableau.LoadTexture(&picture));
    // The pixels belong to the QImage, so picture gives up its pointer once the texture is loaded.
    picture.mData = nullptr;
    for (int g = 0; g < 256; ++g)
        engine.mGradnetz->mTableau.Rect(g, 0, 0, 10, 16);

    engine.StartModelView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine.StandardTransformation3D();
    // The matrices are read after the transformation is set and before the graticule is drawn,
    // because label positions on the screen are computed from them.
    engine.GetMatrices();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glColor3f(0.2f, 0.3f, 0.2f);
    mMeshes.raw[0]->DrawSegments(2);
    engine.mGradnetz->DrawGradnetz(engine.mVisibleSegments, mMeshes.raw, &engine);
    // The lines come first, as DrawGradnetz also collects the labels that DrawGradnetzText then
    // draws in window coordinates.
    engine.StartProjectionView();
    engine.mGradnetz->DrawGradnetzText(&engine, false);
    // The colour channels as drawn (the blended alpha channel is of no interest here).
    QImage image(width, height, QImage::Format_RGB888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom and QImage from the top, so each row goes to its mirrored
    // scan line; pixel() below mirrors y once more and takes window coordinates.
    for (int y = 0; y < height; ++y)
        glReadPixels(0, y, width, 1, GL_RGB, GL_UNSIGNED_BYTE, image.scanLine(height - 1 - y));
    ASSERT_TRUE(image.save(QStringLiteral(VELMORA_BINARY_DIR "/graticule.png")));

    const int cx = width / 2, cy = height / 2; // window y upwards
    auto pixel = [&](int x, int y) { return image.pixelColor(x, height - 1 - y); };
    // The parallel label "0°N" starts 6 pixels left of the centre in light grey (0.9).
    EXPECT_EQ(pixel(cx - 4, cy + 3).red(), 230);
    // Three pixels left of the label's start the light grey, 0.9 x 255 rounded to 230, must not
    // appear.
    EXPECT_NE(pixel(cx - 9, cy + 3).red(), 230);
    // The equator, blended in the parallel colour, crosses the globe's middle.
    int bluest = 0;
    // The line may fall a pixel or so off the middle row, so the bluest of 7 rows counts. One pass
    // of (0.8, 0.8, 1.0) at half opacity over (0.2, 0.3, 0.2) gives red 0.5 and blue 0.6, a
    // difference of about 25, above the 20 demanded.
    for (int y = cy - 3; y <= cy + 3; ++y)
        bluest = std::max(bluest, pixel(cx + 150, y).blue() - pixel(cx + 150, y).red());
    EXPECT_GT(bluest, 20);
    // Forty rows higher the bare globe shows, whose red and blue are equal, so the blue found
    // above comes from the line.
    const QColor plain = pixel(cx + 150, cy + 40);
    EXPECT_LT(plain.blue() - plain.red(), 5);
}
