// The drawing tool against a view: boxes, selection, the band test, cutting, fading areas
// and what it draws. The view is fixed: an orthographic projection of the globe-space
// square -5..5 onto a 500 x 500 viewport, looking at longitude 90, latitude 0 (one degree
// is about 21.8 pixels there).
#include "CGL_ToolDraw.h"
#include "CPolyRect.h"
#include "GlobalMetrics.h"
#include "GlobeViewFrame.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr int kSize = 500;
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
using Polygon = CGL_ToolDraw::Polygon;

class DrawToolGl : public GlobeViewFrame
{
protected:
    void SetUp() override
    {
        // The order matters: the frame buffer needs the context, and SetGlobeView copies the size
        // that SetUpFrame stores.
        GlTestContext::SetUp();
        SetUpFrame(kSize);
        SetGlobeView(&mParams);
        GlobalLineOffset = 0.0;
    }
    // The window point of a vertex, as the tool's hit tests see it.
    CVector2<double> Window(double lon, double lat)
    {
        CVector3<double> p;
        mTool.ProjectVertex(CVector3<double>(lon, lat, 0), &p, 1.0f);
        CVector2<double> w;
        mParams.Project(&p, &w);
        return w;
    }
    // Writes the vertices straight into the polygon instead of through AddVertex, which inserts
    // extra points between distant clicks. The tests can therefore rely on the exact vertex count
    // and indices.
    Polygon *Line(const std::vector<CVector2<double>> &lonLat, const float *colour = kBlue, float width = 2)
    {
        Polygon *p = mTool.NewPolygon(mTool.NewProperty(colour, width));
        for (const auto &v : lonLat)
            p->mVertices.emplace_back(v.x, v.y, 0.0, 0);
        mTool.EndPolygon();
        return p;
    }
    // A horizontal line of `count` vertices `step` degrees apart from `first`.
    Polygon *Row(int count, double lat = 0.0, double first = 81.0, double step = 1.0)
    {
        std::vector<CVector2<double>> v;
        for (int i = 0; i < count; ++i)
            v.emplace_back(first + i * step, lat);
        return Line(v);
    }
    SRavaveParams mParams;
    CGL_ToolDraw mTool;
};
} // namespace

TEST_F(DrawToolGl, BoxesNeedTwoVerticesAndAreAtLeast12Pixels)
{
    Polygon *one = Line({{90, 0}});
    EXPECT_FALSE(mTool.GetBoundingBox(one, &mParams));
    EXPECT_FALSE(one->HasBox());
    // The untouched start value shows that the refused call did not write to the 3D box.
    EXPECT_EQ(one->m3DBox.mMin.x, 3.4028234663852886e38);
    EXPECT_FALSE(mTool.InsidePolygon(250, 250, &mParams));
    EXPECT_FALSE(mTool.CutPolygons(250, 250, &mParams));

    // A short north-south line: 0.1 degree high, no width at all.
    Polygon *thin = Line({{90, 0}, {90, 0.1}});
    ASSERT_TRUE(mTool.GetBoundingBox(thin, &mParams));
    const CBoundingBox<int> &b = thin->mScreenBox;
    EXPECT_EQ(b.mMaxX - b.mMinX, 12);
    EXPECT_EQ(b.mMaxY - b.mMinY, 12);
    // Longitude 90 falls on x = 250, so the widened box runs from 244 to 256. Vertically 0.1
    // degree is about 2 pixels, 250 to 252, and the 12 pixels are laid around the middle, 251.
    EXPECT_EQ(b.mMinX, 250 - 6);
    const int y0 = int(Window(90, 0).y);
    const int y1 = int(Window(90, 0.1).y);
    EXPECT_EQ(b.mMinY, (y0 + y1) / 2 - 6);
    EXPECT_NEAR(thin->m3DBox.mMax.y, 25 * std::sin(0.1 / 57.29577951308232), 1e-12);

    // A long one keeps its extent.
    Polygon *wide = Line({{85, -2}, {95, 3}});
    ASSERT_TRUE(mTool.GetBoundingBox(wide, &mParams));
    // The vertex lies at latitude -2, where x shrinks with the cosine of the latitude, but by less
    // than 0.1 pixel: 141.06 and 141.12 both cut to 141. The y of a point depends on the latitude
    // alone, so longitude 90 serves for the upper bound.
    EXPECT_EQ(wide->mScreenBox.mMinX, int(Window(85, 0).x));
    EXPECT_EQ(wide->mScreenBox.mMaxY, int(Window(90, 3).y));
}

TEST_F(DrawToolGl, SelectionTakesTheFirstBoxInListOrder)
{
    Polygon *fading = Line({{86, -1}, {94, 1}});
    Polygon *first = Line({{87, -1}, {93, 1}});
    Polygon *second = Line({{88, -1}, {92, 1}});
    // All three boxes contain the centre. The fading line is first in the list, so the test would
    // pick it if the flag were not heeded.
    fading->mFlags |= EPOLY_FLAG_FADING;
    ASSERT_TRUE(mTool.InsidePolygon(250, 250, &mParams));
    EXPECT_EQ(mTool.mSelectedPoly, first);
    EXPECT_TRUE(first->mFlags & EPOLY_FLAG_SELECTED);

    // The box bounds count.
    mTool.GetBoundingBox(second, &mParams);
    // This corner of the smallest box also lies inside the box of `first`, so list order decides
    // again.
    ASSERT_TRUE(mTool.InsidePolygon(second->mScreenBox.mMaxX, second->mScreenBox.mMinY, &mParams));
    EXPECT_EQ(mTool.mSelectedPoly, first);
    fading->mFlags = 0;
    // Without its flag the head of the list can be hit again, and choosing it must take the
    // selected flag off the earlier choice.
    ASSERT_TRUE(mTool.InsidePolygon(250, 250, &mParams));
    EXPECT_EQ(mTool.mSelectedPoly, fading);
    EXPECT_FALSE(first->mFlags & EPOLY_FLAG_SELECTED);
    // A miss keeps the selection.
    EXPECT_FALSE(mTool.InsidePolygon(5, 5, &mParams));
    EXPECT_EQ(mTool.mSelectedPoly, fading);
    EXPECT_TRUE(fading->mFlags & EPOLY_FLAG_SELECTED);
    (void)second;
}

TEST_F(DrawToolGl, BandTestAroundSegments)
{
    const Polygon *row = Line({{85, 0}, {95, 0}});
    const int y = int(std::lround(Window(90, 0).y));
    // Probes at 31 and 33 pixels bracket the band's edge on both sides of the line. The band ends
    // square with the segment: the probe 3 pixels past the end misses although it is much nearer
    // than 31.
    EXPECT_TRUE(mTool.InsidePolygon(row, 250, y + 31, &mParams));
    EXPECT_TRUE(mTool.InsidePolygon(row, 250, y - 31, &mParams));
    EXPECT_FALSE(mTool.InsidePolygon(row, 250, y + 33, &mParams));
    EXPECT_FALSE(mTool.InsidePolygon(row, 250, y - 33, &mParams));
    // Beyond the ends along the line.
    EXPECT_FALSE(mTool.InsidePolygon(row, int(Window(85, 0).x) - 3, y, &mParams));

    CPolyRect<double> band;
    // With length 0 the offset stays 0 and all four corners fall on (100, 100). Each edge is then
    // skipped for having equal x, and a count of 0 is even, hence outside.
    band.MakeRect(32, CVector2<double>(100, 100), CVector2<double>(100, 100));
    EXPECT_FALSE(band.Inside(100, 100)); // a zero-length segment has no band
}

TEST_F(DrawToolGl, CuttingALineLeavesTwoPieces)
{
    const float glass[4] = {0.1f, 0.2f, 0.3f, 0.5f};
    // Three degrees (about 65 px) between vertices, so only one segment lies under the cut.
    Polygon *line = Line({}, glass, 3);
    // The vertices run from 63 to 120 degrees, while the frame shows only about 78.5 to 101.5, so
    // the cut must also keep the parts that lie outside the window.
    for (int i = 0; i < 20; ++i)
        line->mVertices.emplace_back(63.0 + 3 * i, 0.0, 0.0, 0);
    line->mFlags |= EPOLY_FLAG_SZENE | EPOLY_FLAG_PROJECTED | EPOLY_FLAG_POINTS;
    Row(3, 5.0); // another line well away
    // Selecting the line first lets the test see that the cut clears both the selection pointer
    // and the pieces' selected flag.
    mTool.InsidePolygon(int(Window(88, 0).x), int(Window(88, 0).y), &mParams);
    ASSERT_EQ(mTool.mSelectedPoly, line);

    // 30 % along segment 7 (84 to 87 degrees): inside its band, more than 24 px from vertex 8.
    const CVector2<double> at = Window(84.9, 0);
    ASSERT_TRUE(mTool.CutPolygons(int(at.x), int(at.y), &mParams));
    ASSERT_EQ(mTool.mPolygonList.size(), 3u);
    EXPECT_EQ(mTool.mSelectedPoly, nullptr);
    // The cut line leaves the list and its pieces are appended, so the untouched row is now at
    // index 0.
    const Polygon &a = *mTool.mPolygonList[1];
    const Polygon &b = *mTool.mPolygonList[2];
    // Segment 7 starts at vertex 7. The first piece keeps vertices 0 to 6 (63 to 81 degrees) and
    // the second 8 to 19 (87 to 120), so vertex 7 at 84 degrees is lost and 7 + 12 of the 20
    // remain.
    ASSERT_EQ(a.mVertices.size(), 7u);
    ASSERT_EQ(b.mVertices.size(), 12u);
    EXPECT_EQ(a.mVertices.front().x, 63.0);
    EXPECT_EQ(a.mVertices.back().x, 81.0);
    EXPECT_EQ(b.mVertices.front().x, 87.0);
    EXPECT_EQ(b.mVertices.back().x, 120.0);
    for (const Polygon *piece : {&a, &b}) {
        EXPECT_FLOAT_EQ(piece->mColor.b, 0.3f);
        EXPECT_FLOAT_EQ(piece->mColor.a, 0.5f);
        EXPECT_EQ(piece->mWidth, 3.0f);
        // Scene and projected flags pass to the pieces; the point display and the selection do
        // not.
        EXPECT_EQ(piece->mFlags, unsigned(EPOLY_FLAG_SZENE | EPOLY_FLAG_PROJECTED));
    }
}

TEST_F(DrawToolGl, CuttingAtTheFirstSegmentKeepsOnePiece)
{
    Polygon *row = Row(20, 0.0, 72.0, 3.0);
    row->mFlags |= EPOLY_FLAG_FLYPATH;
    // 72.9 degrees lies in segment 0, left of the frame at a negative window x. No vertex comes
    // before that segment, so only the rest from vertex 1 (75 degrees) becomes a piece.
    const CVector2<double> at = Window(72.9, 0);
    ASSERT_TRUE(mTool.CutPolygons(int(at.x), int(at.y), &mParams));
    ASSERT_EQ(mTool.mPolygonList.size(), 1u);
    const Polygon &piece = *mTool.mPolygonList[0];
    ASSERT_EQ(piece.mVertices.size(), 19u);
    EXPECT_EQ(piece.mVertices.front().x, 75.0);
    EXPECT_EQ(piece.mFlags, unsigned(EPOLY_FLAG_FLYPATH));

    // Just before a vertex: the band of the segment ending there and the nearness to the
    // start of the next one.
    SInsidePolygon inside;
    const CVector2<double> v5 = Window(90, 0);
    // Vertex 5 is at 90 degrees. Three pixels before it the point lies in the band of segment 4
    // (87 to 90) and is also near the start of segment 5, so the range is 4 to 5.
    ASSERT_TRUE(mTool.GetInsideIndices(&piece, int(v5.x) - 3, int(v5.y), &mParams, inside));
    EXPECT_EQ(inside.mFirst, 4);
    EXPECT_EQ(inside.mLast, 5);
    SInsidePolygon after;
    // Three pixels past the vertex, segment 4 has ended and its start is about 65 pixels away, so
    // only segment 5 counts.
    ASSERT_TRUE(mTool.GetInsideIndices(&piece, int(v5.x) + 3, int(v5.y), &mParams, after));
    EXPECT_EQ(after.mFirst, 5);
    EXPECT_EQ(after.mLast, 5);
    EXPECT_FALSE(mTool.CutPolygons(5, 5, &mParams));
}

TEST_F(DrawToolGl, CutAreasFadeOutAndLeaveNoPointer)
{
    Polygon *area = Line({{86, -2}, {94, -2}, {94, 2}, {86, 2}});
    // Tessellation works on the newest polygon, so it has to run before the next row is added.
    ASSERT_TRUE(mTool.TessLastPoly(1.0f));
    ASSERT_NE(area->mFill, nullptr);
    Row(3, 8.0);
    // Both pointers are set to the area by hand, so the test can check that they are cleared when
    // the fade removes it.
    mTool.mSelectedPoly = area;
    mTool.mCurrentPoly = area;
    EXPECT_FALSE(mTool.CutPolygons(250, 250, &mParams)); // an area is not cut
    EXPECT_TRUE(area->mFlags & EPOLY_FLAG_FADING);
    ASSERT_EQ(mTool.mFadeList.size(), 1u);
    // The area stays in the list while it fades; the row is the second entry.
    EXPECT_EQ(mTool.mPolygonList.size(), 2u);
    // A second cut during the fade changes nothing.
    EXPECT_FALSE(mTool.CutPolygons(250, 250, &mParams));
    EXPECT_EQ(mTool.mFadeList.size(), 1u);
    EXPECT_FALSE(mTool.InsidePolygon(250, 250, &mParams));

    int ticks = 0;
    // The size drops below 2 when the faded area is removed. The limit of 200 ends the test even
    // if that does not happen.
    while (mTool.mPolygonList.size() == 2 && ticks < 200) {
        mTool.TestFadePolys();
        ++ticks;
    }
    EXPECT_EQ(ticks, 113);
    EXPECT_EQ(mTool.mSelectedPoly, nullptr);
    EXPECT_EQ(mTool.mCurrentPoly, nullptr);
    // Everything still runs over what is left.
    LoadGlobeView(mParams);
    // Drawing, fading and cutting run once more, since each would stumble over a pointer left to
    // the removed area.
    mTool.DrawAllLines(&mParams);
    EXPECT_FALSE(mTool.TestFadePolys());
    EXPECT_FALSE(mTool.CutPolygons(250, 250, &mParams));
}

TEST_F(DrawToolGl, MovingTheSelection)
{
    Polygon *area = Line({{86, -2}, {94, -2}, {94, 2}});
    mTool.TessLastPoly(1.0f);
    Polygon *other = Row(3, 8.0);
    mTool.mSelectedPoly = area;
    mTool.MoveSelectedLine(4, 8, 2, &mParams);
    // The shift is 2 degrees each way, 4 giving 2 of longitude and 8 giving 2 of latitude: an
    // equal amount moves the latitude half as far.
    EXPECT_EQ(area->mVertices[0].x, 88.0);
    EXPECT_EQ(area->mVertices[0].y, 0.0);
    EXPECT_EQ(area->mVertices[2].y, 4.0);
    EXPECT_NE(area->mFill, nullptr);
    // No box was asked for before, so this one comes from the move itself, and its left bound
    // matches the new position.
    EXPECT_TRUE(area->HasBox());
    EXPECT_EQ(area->mScreenBox.mMinX, int(Window(88, 0).x));
    EXPECT_EQ(other->mVertices[0].x, 81.0);
    mTool.MoveSelectedLineAbsolut(-1, 0.5, &mParams);
    // These amounts are degrees added as they are, not a target position: 88 - 1 = 87 and 0 + 0.5
    // = 0.5.
    EXPECT_EQ(area->mVertices[0].x, 87.0);
    EXPECT_EQ(area->mVertices[0].y, 0.5);
}

TEST_F(DrawToolGl, EmptyToolChangesNoState)
{
    LoadGlobeView(mParams);
    // Depth test, line width and colour get values other than OpenGL's defaults, so a draw that
    // set or reset them would show.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glLineWidth(3.0f);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
    mTool.DrawAllLines(&mParams);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    float width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.25f);
    EXPECT_EQ(colour[3], 0.5f);
}

TEST_F(DrawToolGl, FlightShowsOnlyTheCurve)
{
    // New polygons take these flags, so they are set only around the fly path and cleared before
    // the plain row.
    mTool.mNewPolygonFlags = EPOLY_FLAG_FLYPATH;
    Line({{84, -3}, {88, 2}, {92, -2}, {96, 3}});
    mTool.mNewPolygonFlags = 0;
    Row(5, 8.0); // a plain line near the top
    LoadGlobeView(mParams);
    mTool.DrawAllLines(&mParams);
    const CVector2<double> plain = Window(83, 8.0);
    const Rgb beforeFlight = Pixel(int(plain.x), int(plain.y));
    // Proves that the plain line covers this pixel; otherwise black during the flight could just
    // mean a missed spot.
    EXPECT_GT(beforeFlight.b, 200);

    ClearFrame();
    mTool.mFlightRunning = true;
    mTool.DrawAllLines(&mParams);
    const Rgb gone = Pixel(int(plain.x), int(plain.y));
    EXPECT_EQ(gone.b, 0);
    // The curve passes through its control points in orange.
    int orange = 0;
    int blue = 0;
    const std::vector<unsigned char> pixels = Frame();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Smoothed lines blend their edges into the black: orange is red over half as much green.
        const int r = pixels[i], g = pixels[i + 1];
        // Twice the green stays close to the red at any brightness of this orange, so blended
        // edges count too: 200/100 and 120/60 both give a difference of 0.
        orange += r > 100 && std::abs(2 * g - r) < 30 && pixels[i + 2] < 30;
        blue += pixels[i + 2] > 100;
    }
    EXPECT_GT(orange, 200);

    EXPECT_EQ(blue, 0);
    const CVector2<double> through = Window(88, 2);
    int red = 0;
    // The smoothed curve can fall beside the pixel that the cut coordinates name, so the
    // neighbours are searched as well.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            red = std::max(red, Pixel(int(through.x) + dx, int(through.y) + dy).r);
    EXPECT_GT(red, 100);
}

TEST_F(DrawToolGl, PointsOnlyAtClickedVertices)
{
    mTool.mToolMode = TOOLMODE_POLY;
    SToolProperty *pen = mTool.NewProperty(kBlue, 1);
    pen->mShowPoints = true;
    mTool.NewPolygon(pen);
    mTool.AddVertex(86, 0, 0, false);
    mTool.AddVertex(95, 0, 0, false); // 8 vertices between, one degree apart
    // The clicks are 9 degrees apart: 8 inserted vertices and the 2 placed ones make 10.
    ASSERT_EQ(mTool.mCurrentPoly->mVertices.size(), 10u);
    LoadGlobeView(mParams);
    mTool.DrawAllLines(&mParams);
    for (double lon : {86.0, 95.0}) {
        const CVector2<double> w = Window(lon, 0);
        const Rgb p = Pixel(int(w.x), int(w.y));
        EXPECT_GT(p.r, 200) << lon;
        EXPECT_LT(p.b, 60) << lon;
    }
    // Inserted vertices lie exactly at 88 and 91 degrees, so a point drawn there by mistake would
    // turn these pixels red.
    for (double lon : {88.0, 91.0}) {
        const CVector2<double> w = Window(lon, 0);
        const Rgb p = Pixel(int(w.x), int(w.y));
        EXPECT_LT(p.r, 60) << lon;
        EXPECT_GT(p.b, 100) << lon;
    }
}

TEST_F(DrawToolGl, LineWidthFollowsThePixelRatio)
{
    for (float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        ClearFrame();
        // The thinner line of the first round has to go, or it would be drawn again with the
        // second.
        mTool.DeleteAll();
        SetGlobalRetinaScaleFactor(ratio);
        Line({{84, 0}, {96, 0}}, kBlue, 3);
        LoadGlobeView(mParams);
        mTool.DrawAllLines(&mParams);
        int thick = 0;
        // The line is horizontal, so one pixel column crosses it squarely and the count of bright
        // pixels is its width: about 3 at ratio 1 and 6 at ratio 2.
        for (int y = 0; y < kSize; ++y)
            thick += Pixel(250, y).b > 127;
        EXPECT_NEAR(thick, 3 * ratio, 1);
    }
}

TEST_F(DrawToolGl, SelectedBoxIsGreen)
{
    Polygon *never = Line({{84, 5}, {86, 6}});
    Polygon *row = Line({{86, -2}, {94, 2}});
    ASSERT_TRUE(mTool.InsidePolygon(250, 250, &mParams));
    ASSERT_EQ(mTool.mSelectedPoly, row);
    // The boxes are kept in window pixels, so the globe's matrices would put them in the wrong
    // place.
    LoadWindowView();
    mTool.DrawBbox(never);
    EXPECT_EQ(Pixel(never->mScreenBox.mMinX, 250).g, 0);
    mTool.DrawSelectedBox();
    const CBoundingBox<int> &b = row->mScreenBox;
    // A line on integer coordinates lies on a pixel border: it lights one of the two.
    const auto green = [this](int x, int y, bool vertical) {
        return std::max(Pixel(x, y).g, vertical ? Pixel(x - 1, y).g : Pixel(x, y - 1).g);
    };
    EXPECT_GT(green(b.mMinX, (b.mMinY + b.mMaxY) / 2, true), 200);
    EXPECT_GT(green(b.mMaxX, (b.mMinY + b.mMaxY) / 2, true), 200);
    EXPECT_GT(green((b.mMinX + b.mMaxX) / 2, b.mMaxY, false), 200);
    EXPECT_GT(green((b.mMinX + b.mMaxX) / 2, b.mMinY, false), 200);
    // Only the frame is drawn; the line through the middle of the box is not part of this call.
    EXPECT_EQ(Pixel((b.mMinX + b.mMaxX) / 2, (b.mMinY + b.mMaxY) / 2).g, 0);
}

TEST_F(DrawToolGl, BezierAndBoxFrame)
{
    // Two control points: the Bezier curve is their chord (up to t = 0.99), at height 0.
    Polygon *chord = Line({{86, 3}, {94, 3}});
    // A height at one end only would show up if the curve used it, since the expected points are
    // computed for height 0.
    chord->mVertices[1].z = 5.0;
    LoadGlobeView(mParams);
    glColor3f(1, 1, 1);
    mTool.DrawBezier(chord, 1.0f);
    const CVector2<double> mid = Window(90, 3);
    EXPECT_GT(std::max(Pixel(int(mid.x), int(mid.y)).r, Pixel(int(mid.x), int(mid.y) - 1).r), 200);
    EXPECT_EQ(Pixel(int(Window(94, 3).x) + 2, int(mid.y)).r, 0);

    ClearFrame();
    Polygon *box = Line({{86, -2}, {94, 2}});
    // Fills the 3D box that DrawBbox3D draws; before this it holds only its inverted start values.
    ASSERT_TRUE(mTool.GetBoundingBox(box, &mParams));
    LoadGlobeView(mParams);
    mTool.DrawBbox3D(box);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    const CVector2<double> corner = Window(86, -2);
    int red = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int y = int(corner.y); y < int(Window(86, 2).y); ++y)
            red = std::max(red, Pixel(int(corner.x) + dx, y).r);
    EXPECT_GT(red, 200);
    // Seen straight on, the front and back faces of the box cover each other, so no edge crosses
    // the centre, and the faces are not filled.
    EXPECT_EQ(Pixel(250, 250).r, 0);
}
