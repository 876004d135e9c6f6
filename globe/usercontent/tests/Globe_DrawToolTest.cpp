// The drawing tool's editing without a view: vertices between clicks, pens, selection edits,
// fading and the lifetimes of removed polygons.
#include "CGL_ToolDraw.h"
#include "CSplineCatmullRom3D.h"
#include "GlobalMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

using Polygon = CGL_ToolDraw::Polygon;

Polygon *Line(CGL_ToolDraw &tool, const std::vector<CVector3<double>> &vertices, unsigned flags = 0)
{
    Polygon *p = tool.NewPolygon(tool.NewProperty(kBlue, 2));
    p->mFlags |= flags;
    for (const auto &v : vertices)
        p->mVertices.emplace_back(v.x, v.y, v.z, 0);
    tool.EndPolygon();
    return p;
}
} // namespace

TEST(DrawTool, ClickedSegmentsAreSubdivided)
{
    struct Case {
        const char *name;
        EToolMode mode;
        double fromLon, fromLat, toLon, toLat;
        size_t added;
        double lastLon;
    };
    const Case cases[] = {
        {"3 degrees east", TOOLMODE_POLY, 10, 50, 13, 50, 9, 13},
        {"100 degrees", TOOLMODE_POLY, -50, 0, 50, 0, 20, 50},
        {"across the date line", TOOLMODE_POLY, 170, 10, -170, 10, 9, 190},
        {"westward across it", TOOLMODE_POLY, -170, 10, 170, 10, 9, -190},
        {"straight line", TOOLMODE_LINIE, 10, 50, 13, 50, 9, 13},
        {"polygon area", TOOLMODE_POLY_FUELL, 10, 50, 13, 50, 1, 13},
        {"fly path", TOOLMODE_FLUGPFAD, 10, 50, 13, 50, 1, 13},
        {"freehand", TOOLMODE_FREIHAND, 10, 50, 13, 50, 1, 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CGL_ToolDraw tool;
        tool.mToolMode = c.mode;
        tool.NewPolygon(tool.NewProperty(kBlue, 2));
        tool.AddVertex(c.fromLon, c.fromLat, 0.5, false);
        tool.AddVertex(c.toLon, c.toLat, 0.25, false);
        const std::vector<CVectorA> &v = tool.mCurrentPoly->mVertices;
        ASSERT_EQ(v.size(), c.added + 1);
        EXPECT_DOUBLE_EQ(v.back().x, c.lastLon);
        EXPECT_DOUBLE_EQ(v.back().y, c.toLat);
        EXPECT_EQ(v.back().z, 0.25);
        EXPECT_EQ(v.back().mAttribute, 0);
        EXPECT_EQ(v.front().mAttribute, 0);
        const double step = (c.lastLon - c.fromLon) / double(c.added);
        for (size_t k = 1; k < c.added; ++k) {
            EXPECT_EQ(v[k].mAttribute, 1) << k;
            EXPECT_NEAR(v[k].x, c.fromLon + k * step, 1e-12) << k;
            EXPECT_EQ(v[k].z, 0.25) << k;
        }
    }
}

TEST(DrawTool, AddVertexNeedsAPolygonAndConvertsMetres)
{
    CGL_ToolDraw tool;
    tool.AddVertex(1, 2, 3, false);
    EXPECT_TRUE(tool.mPolygonList.empty());
    tool.NewPolygon(tool.NewProperty(kBlue, 2));
    tool.AddVertex(1, 2, 6372.5, true);
    EXPECT_DOUBLE_EQ(tool.mCurrentPoly->mVertices[0].z, 0.025);
    tool.EndPolygon();
    EXPECT_EQ(tool.mCurrentPoly, nullptr);
    tool.AddVertex(5, 5, 0, false);
    EXPECT_EQ(tool.mPolygonList[0]->mVertices.size(), 1u);

    tool.AddVertexProjected(1, 2, 3);
    ASSERT_EQ(tool.mPolygonList.size(), 2u);
    const Polygon &projected = *tool.mPolygonList[1];
    EXPECT_EQ(projected.mFlags & EPOLY_FLAG_PROJECTED, unsigned(EPOLY_FLAG_PROJECTED));
    EXPECT_EQ(projected.mColor.r, 1.0f);
    EXPECT_EQ(projected.mColor.g, 0.0f);
    EXPECT_EQ(projected.mWidth, 2.0f);
    EXPECT_EQ(tool.mPropertyList.size(), 1u); // the red pen is not kept
}

TEST(DrawTool, NewPolygonStartValues)
{
    CGL_ToolDraw tool;
    tool.mNewPolygonFlags = EPOLY_FLAG_FLYPATH;
    const Polygon *p = tool.NewPolygon(tool.NewProperty(kBlue, 3));
    EXPECT_EQ(p->mFlags, unsigned(EPOLY_FLAG_FLYPATH));
    EXPECT_EQ(p->m3DBox.mMin.x, 3.4028234663852886e38);
    EXPECT_EQ(p->m3DBox.mMax.z, -1000000.0);
    EXPECT_EQ(p->mScreenBox.mMinX, 2147483647);
    EXPECT_EQ(p->mScreenBox.mMaxY, -2147483647 - 1);
    EXPECT_FALSE(p->HasBox());
    EXPECT_EQ(p->mWidth, 3.0f);
    Polygon fresh;
    EXPECT_EQ(fresh.mColor.r, 0.0f);
    EXPECT_EQ(fresh.mColor.a, 1.0f);
    EXPECT_EQ(fresh.mWidth, 1.0f);
}

TEST(DrawTool, PensAndPoints)
{
    CGL_ToolDraw tool;
    const float glass[4] = {0.2f, 0.4f, 0.6f, 0.25f};
    SToolProperty *pen = tool.NewProperty(glass, 2);
    EXPECT_FLOAT_EQ(pen->mTransparency, 0.75f);
    EXPECT_FALSE(pen->mShowPoints);
    pen->mShowPoints = true;
    Polygon *first = tool.NewPolygon(pen);
    EXPECT_FLOAT_EQ(first->mColor.a, 0.25f);
    EXPECT_FLOAT_EQ(first->mColor.g, 0.4f);
    EXPECT_TRUE(first->mFlags & EPOLY_FLAG_POINTS);
    Polygon *second = tool.NewPolygon(pen);
    EXPECT_FALSE(first->mFlags & EPOLY_FLAG_POINTS);
    EXPECT_TRUE(second->mFlags & EPOLY_FLAG_POINTS);
    Polygon *third = tool.NewPolygon(tool.NewProperty(kBlue, 1));
    EXPECT_FALSE(second->mFlags & EPOLY_FLAG_POINTS);
    EXPECT_FALSE(third->mFlags & EPOLY_FLAG_POINTS);
    tool.mPolygonList[1]->mFlags |= EPOLY_FLAG_POINTS;
    tool.EndPolygon();
    for (const auto &p : tool.mPolygonList)
        EXPECT_FALSE(p->mFlags & EPOLY_FLAG_POINTS);
    EXPECT_EQ(tool.mPropertyList.size(), 2u);
}

TEST(DrawTool, PolygonToolActive)
{
    CGL_ToolDraw tool;
    tool.mToolMode = TOOLMODE_POLY;
    EXPECT_FALSE(tool.IsPolygonToolActive());
    tool.NewPolygon(tool.NewProperty(kBlue, 1));
    EXPECT_FALSE(tool.IsPolygonToolActive());
    tool.AddVertex(1, 1, 0, false);
    EXPECT_TRUE(tool.IsPolygonToolActive());
    tool.mToolMode = TOOLMODE_POLY_FUELL;
    EXPECT_TRUE(tool.IsPolygonToolActive());
    tool.mToolMode = TOOLMODE_LINIE;
    EXPECT_FALSE(tool.IsPolygonToolActive());
}

TEST(DrawTool, SelectionEditsTouchOnlyTheSelection)
{
    CGL_ToolDraw tool;
    Polygon *a = Line(tool, {{0, 0, 0}, {1, 1, 0}});
    Polygon *b = Line(tool, {{5, 5, 0}, {6, 6, 0}});
    const SColor4 red{1, 0, 0, 0.3f};
    // Without a selection nothing changes.
    tool.ChangeSelectedColor(&red);
    tool.ChangeSelectedLineWidth(7);
    tool.ChangeSelectedTransparency(0.5f);
    tool.DeleteSelected();
    CRectT<int> rect;
    EXPECT_FALSE(tool.GetSelectedRect(&rect));
    EXPECT_EQ(a->mColor.b, 1.0f);
    EXPECT_EQ(tool.mPolygonList.size(), 2u);

    tool.mSelectedPoly = b;
    b->mFlags |= EPOLY_FLAG_SELECTED;
    tool.ChangeSelectedColor(&red);
    EXPECT_EQ(b->mColor.r, 1.0f);
    EXPECT_EQ(b->mColor.b, 0.0f);
    EXPECT_EQ(b->mColor.a, 1.0f); // alpha stays
    tool.ChangeSelectedTransparency(0.75f);
    EXPECT_FLOAT_EQ(b->mColor.a, 0.25f);
    tool.ChangeSelectedLineWidth(7);
    EXPECT_EQ(b->mWidth, 7.0f);
    EXPECT_EQ(a->mColor.r, 0.0f);
    EXPECT_EQ(a->mWidth, 2.0f);
    EXPECT_EQ(a->mColor.a, 1.0f);
    b->mScreenBox.Add(10, 20);
    b->mScreenBox.Add(30, 40);
    ASSERT_TRUE(tool.GetSelectedRect(&rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 40);
    tool.UnselectPoly();
    EXPECT_EQ(tool.mSelectedPoly, nullptr);
    EXPECT_FALSE(b->mFlags & EPOLY_FLAG_SELECTED);
}

TEST(DrawTool, FadingLastsAbout113Ticks)
{
    CGL_ToolDraw tool;
    EXPECT_FALSE(tool.TestFadePolys());
    Polygon *area = Line(tool, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    Line(tool, {{5, 5, 0}, {6, 6, 0}});
    ASSERT_TRUE(tool.AddToFadeList(area));
    EXPECT_FALSE(tool.AddToFadeList(area));
    tool.mSelectedPoly = area;
    tool.mCurrentPoly = area;
    int ticks = 0;
    while (tool.mPolygonList.size() == 2 && ticks < 1000) {
        EXPECT_TRUE(tool.TestFadePolys());
        ++ticks;
        if (ticks == 1) {
            EXPECT_FLOAT_EQ(area->mColor.a, 0.96f);
        }
    }
    EXPECT_EQ(ticks, 113);
    EXPECT_TRUE(tool.mFadeList.empty());
    EXPECT_EQ(tool.mSelectedPoly, nullptr);
    EXPECT_EQ(tool.mCurrentPoly, nullptr);
    EXPECT_FALSE(tool.TestFadePolys());
}

TEST(DrawTool, RemovalsLeaveNoPointerBehind)
{
    struct Case {
        const char *name;
        void (*remove)(CGL_ToolDraw &);
        size_t left;
    };
    const Case cases[] = {
        {"selected", [](CGL_ToolDraw &t) { t.DeleteSelected(); }, 2},
        {"last", [](CGL_ToolDraw &t) { t.DeleteLast(); }, 2},
        {"all", [](CGL_ToolDraw &t) { t.DeleteAll(); }, 0},
        {"scene", [](CGL_ToolDraw &t) { t.DeleteScenePolygons(); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CGL_ToolDraw tool;
        Line(tool, {{0, 0, 0}, {1, 1, 0}});
        Line(tool, {{2, 2, 0}, {3, 3, 0}});
        Polygon *victim = Line(tool, {{5, 5, 0}, {6, 6, 0}}, EPOLY_FLAG_SZENE);
        tool.mSelectedPoly = victim;
        tool.mCurrentPoly = victim;
        tool.AddToFadeList(victim);
        c.remove(tool);
        ASSERT_EQ(tool.mPolygonList.size(), c.left);
        EXPECT_EQ(tool.mSelectedPoly, nullptr);
        EXPECT_EQ(tool.mCurrentPoly, nullptr);
        EXPECT_TRUE(tool.mFadeList.empty());
        // Everything that walks the lists still works.
        EXPECT_FALSE(tool.TestFadePolys());
        tool.AddVertex(1, 1, 0, false);
        tool.ChangeSelectedLineWidth(3);
        tool.DeleteSelected();
        EXPECT_EQ(tool.mPolygonList.size(), c.left);
    }
    CGL_ToolDraw empty;
    empty.DeleteLast();
    empty.DeleteSelected();
    EXPECT_TRUE(empty.mPolygonList.empty());
}

TEST(DrawTool, SceneDeletionKeepsTheUsersOwn)
{
    CGL_ToolDraw tool;
    Line(tool, {{0, 0, 0}, {1, 1, 0}}, EPOLY_FLAG_SZENE);
    Polygon *own = Line(tool, {{2, 2, 0}, {3, 3, 0}});
    Line(tool, {{4, 4, 0}, {5, 5, 0}}, EPOLY_FLAG_SZENE | EPOLY_FLAG_PROJECTED);
    tool.mSelectedPoly = own;
    tool.DeleteScenePolygons();
    ASSERT_EQ(tool.mPolygonList.size(), 1u);
    EXPECT_EQ(tool.mPolygonList[0].get(), own);
    EXPECT_EQ(tool.mSelectedPoly, own);
}

TEST(DrawTool, SplineOfTheFirstPolygon)
{
    CSplineCatmullRom3D<double> spline;
    CGL_ToolDraw empty;
    spline.AddPoint(1, 1, 1);
    EXPECT_FALSE(empty.GetSpline(&spline, true));
    EXPECT_EQ(spline.PointCount(), 1);

    CGL_ToolDraw tool;
    Line(tool, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5}});
    Line(tool, {{9, 9, 9}, {8, 8, 8}});
    ASSERT_TRUE(tool.GetSpline(&spline, true));
    ASSERT_EQ(spline.PointCount(), 5);
    EXPECT_EQ(spline.mPreparedCount, -1);
    EXPECT_EQ(spline.mPoints[4].mPosition[0], 0.0);
    EXPECT_EQ(spline.mPoints[4].mPosition[1], 0.0);
    EXPECT_EQ(spline.mPoints[3].mPosition[2], 0.5);

    CGL_ToolDraw hollow;
    hollow.NewPolygon(hollow.NewProperty(kBlue, 1));
    EXPECT_TRUE(hollow.GetSpline(&spline, true));
    EXPECT_EQ(spline.PointCount(), 0);
}

TEST(DrawTool, ToolProjection)
{
    CGL_ToolDraw tool;
    struct Case {
        double lon, lat, height;
        float scale;
        double x, y, z;
    };
    const double s45 = 25.0 * std::sqrt(0.5);
    const Case cases[] = {
        {180, 0, 0, 1, 25, 0, 0},
        {90, 0, 0, 1, 0, 0, 25},
        {0, 0, 0, 1, -25, 0, 0},
        {180, 90, 0, 1, 0, 25, 0},
        {180, 45, 0, 1, s45, s45, 0},
        {180, 0, 2, 1.5f, 28, 0, 0},
    };
    for (const Case &c : cases) {
        CVector3<double> p;
        tool.ProjectVertex(CVector3<double>(c.lon, c.lat, c.height), &p, c.scale);
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.lon << " " << c.lat;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.lon << " " << c.lat;
        EXPECT_NEAR(p.z, c.z, 1e-5) << c.lon << " " << c.lat;
        // x and z are kept in single precision.
        EXPECT_EQ(p.x, double(float(p.x)));
        EXPECT_EQ(p.z, double(float(p.z)));
    }
    // The program-wide line lift is added to the height before the relief scale.
    GlobalLineOffset = 1.0;
    CVector3<double> lifted;
    tool.ProjectVertex(CVector3<double>(180, 0, 0.5), &lifted, 2.0f);
    GlobalLineOffset = 0.0;
    EXPECT_NEAR(lifted.x, 28.0, 1e-5);
}
