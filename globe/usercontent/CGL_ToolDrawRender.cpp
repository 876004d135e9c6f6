// Drawing the tool's polygons in immediate mode: fills from their display lists, lines as
// strips, fly paths as curves, and the selection's box.
#include "CGL_ToolDraw.h"

#include "CSplineCatmullRom3D.h"
#include "GlobalMetrics.h"
#include "NColors.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

#include <cmath>

namespace {
void Colour(const float *rgba)
{
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Hands the alpha on as well, which counts because DrawAllLines blends by source alpha.
void Colour(const SColor4 &c)
{
    glColor4f(c.r, c.g, c.b, c.a);
}

void Vertex(const CVector3<double> &p)
{
    glVertex3d(p.x, p.y, p.z);
}

// k! for k up to 5118, filled on first use; a larger index gives 1.
double Factorial(int k)
{
    // The table is built on the first call and kept; each entry is the one before it times its
    // index, so it has to be filled upwards. A negative k also gives 1.
    static std::vector<double> table;
    if (table.empty()) {
        table.resize(5119);
        table[0] = 1.0;
        table[1] = 1.0;
        for (size_t i = 2; i < table.size(); ++i)
            table[i] = double(i) * table[i - 1];
    }
    return k >= 0 && k < static_cast<int>(table.size()) ? table[k] : 1.0;
}
} // namespace

// Draws in two passes: first the filled polygons without a depth test, so later ones in the list
// cover earlier ones, then the others as lines. `params` must not be null once the list holds a
// line. An empty list returns before any GL state changes; otherwise the depth test ends up on,
// the colour white, the width 1, and blending stays on.
void CGL_ToolDraw::DrawAllLines(const SRavaveParams *params)
{
    if (mPolygonList.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    Colour(NColors::Weiss);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The selected box and hit tests follow the view.
    if (mSelectedPoly)
        GetBoundingBox(mSelectedPoly, params);
    for (auto &polygon : mPolygonList) {
        if (polygon->mFill) {
            Colour(polygon->mColor);
            polygon->mFill->Draw();
        }
    }
    // Close to the ground the owner lifts lines and turns on the polygon offset; only then
    // do lines take part in the depth test.
    if (glIsEnabled(GL_POLYGON_OFFSET_FILL))
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    for (auto &polygon : mPolygonList) {
        if (!polygon->mFill) {
            Colour(polygon->mColor);
            DrawPolygon(polygon.get(), params->mProfileScale);
        }
    }
    glLineWidth(1.0f);
    Colour(NColors::Weiss);
    glEnable(GL_DEPTH_TEST);
}

// While a flight is running the plain strip and its points are left out, but the curve of a fly
// path is still drawn. Line smoothing stays on afterwards and the polygon's width can stay set, so
// DrawAllLines resets the width after its loop.
void CGL_ToolDraw::DrawPolygon(Polygon *polygon, float scale)
{
    if (!polygon || polygon->mVertices.empty())
        return;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    if (!mFlightRunning) {
        glLineWidth(polygon->mWidth * GlobalRetinaScaleFactor());
        const bool projected = polygon->mFlags & EPOLY_FLAG_PROJECTED;
        // Keeps the positions as drawn, with their attributes, so that DrawEndPoints need not
        // project them again. The points wait until after glEnd because glBegin blocks cannot be
        // nested.
        std::vector<CVectorA> points;
        points.reserve(polygon->mVertices.size());
        glBegin(GL_LINE_STRIP);
        for (const CVectorA &v : polygon->mVertices) {
            CVector3<double> p = v;
            if (!projected)
                ProjectVertex(v, &p, scale);
            Vertex(p);
            points.emplace_back(p.x, p.y, p.z, v.mAttribute);
        }
        glEnd();
        if (polygon->mFlags & EPOLY_FLAG_POINTS)
            DrawEndPoints(points);
    }
    if (polygon->mFlags & EPOLY_FLAG_FLYPATH) {
        Colour(NColors::Orange);
        glLineWidth(2.0f);
        DrawCatmullRom(polygon, scale);
        Colour(NColors::Weiss);
        glLineWidth(1.0f);
    }
}

// Expects positions that are ready to draw; a vertex whose attribute is not 0 gets no mark.
void CGL_ToolDraw::DrawEndPoints(const std::vector<CVectorA> &points)
{
    glPointSize(4.0f);
    Colour(NColors::Rot);
    glBegin(GL_POINTS);
    for (const CVectorA &p : points) {
        if (p.mAttribute == 0)
            Vertex(p);
    }
    glEnd();
    glPointSize(1.0f);
}

// The spline is laid through the stored coordinates and each sample is projected afterwards. The
// 1001 samples run from 0 to 1 inclusive; one that the spline cannot give is left out, and the
// strip then joins its neighbours.
void CGL_ToolDraw::DrawCatmullRom(Polygon *polygon, float scale)
{
    CSplineCatmullRom3D<double> spline;
    for (const CVectorA &v : polygon->mVertices)
        spline.AddPoint(v.x, v.y, v.z);
    spline.Prepare();
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 1000; ++i) {
        CVector3<double> q;
        if (!spline.GetPoint(i / 1000.0, &q.x, &q.y, &q.z))
            continue;
        CVector3<double> p;
        ProjectVertex(q, &p, scale);
        Vertex(p);
    }
    glEnd();
}

void CGL_ToolDraw::DrawSelectedBox()
{
    DrawBbox(mSelectedPoly);
}

void CGL_ToolDraw::DrawBbox(const Polygon *polygon)
{
    if (!polygon)
        return;
    glLineWidth(1.0f);
    Colour(NColors::Gruen);
    const CBoundingBox<int> &b = polygon->mScreenBox;
    if (b.mMinX < b.mMaxX) {
        glBegin(GL_LINE_LOOP);
        glVertex2i(b.mMinX, b.mMinY);
        glVertex2i(b.mMaxX, b.mMinY);
        glVertex2i(b.mMaxX, b.mMaxY);
        glVertex2i(b.mMinX, b.mMaxY);
        glEnd();
    }
}

// The box shows through whatever lies in front of it. The depth test is on afterwards, whatever it
// was before.
void CGL_ToolDraw::DrawBbox3D(const Polygon *polygon)
{
    if (!polygon)
        return;
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    polygon->m3DBox.Draw(NColors::Rot);
    glEnable(GL_DEPTH_TEST);
}

// Sums the Bernstein form directly: vertex j weighs C(n-1, j) * t^j * (1-t)^(n-1-j). With three
// vertices and t = 0.5 the weights are 0.25, 0.5 and 0.25. At t = 0 the term pow(0, 0) is 1, so
// the curve starts on the first vertex. Only x and y are blended; the height goes into the
// projection as 0.
void CGL_ToolDraw::DrawBezier(Polygon *polygon, float scale)
{
    const int n = static_cast<int>(polygon->mVertices.size());
    if (n == 0)
        return;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 100; ++i) {
        const double t = i / 100.0;
        double x = 0.0;
        double y = 0.0;
        for (int j = 0; j < n; ++j) {
            const double binomial = Factorial(n - 1) / (Factorial(j) * Factorial(n - 1 - j));
            const double weight = binomial * std::pow(t, j) * std::pow(1.0 - t, n - 1 - j);
            x += weight * polygon->mVertices[j].x;
            y += weight * polygon->mVertices[j].y;
        }
        CVector3<double> p;
        ProjectVertex(CVector3<double>(x, y, 0.0), &p, scale);
        Vertex(p);
    }
    glEnd();
}
