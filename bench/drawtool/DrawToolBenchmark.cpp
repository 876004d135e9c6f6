/*
 * Times the line drawing of CGL_ToolDraw and compares it with two floors, one that only projects
 * the vertices and one that draws projected vertices with plain OpenGL. FillLines gives the three
 * line benchmarks the same polygons, and GlobeView sets the matrices for those that draw. A
 * smoothed flight path is timed as well but enters no ratio. The benchmarks need a current OpenGL
 * context, since they call OpenGL directly.
 */
#include "CGL_ToolDraw.h"
#include "GlRatioBenchmarkMain.h"
#include "SRavaveParams.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// 20 polylines of 2,000 vertices over Europe.
void FillLines(CGL_ToolDraw &tool)
{
    for (int line = 0; line < 20; ++line) {
        tool.NewPolygon(tool.NewProperty(kBlue, 2));
        // AddVertex names no polygon, so the vertices belong between NewPolygon and EndPolygon.
        // Each line runs from longitude -10 to 29.98 and swings one degree around its base
        // latitude, 40 to 59.
        for (int i = 0; i < 2000; ++i)
            tool.AddVertex(-10.0 + i * 0.02, 40.0 + line + std::sin(i * 0.01), 0.0, false);
        tool.EndPolygon();
    }
}

void GlobeView(SRavaveParams &params)
{
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-30, 30, -30, 30, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Reads the matrices back from OpenGL, so that params holds exactly what the context uses.
    // This has to follow the calls that set them.
    glGetDoublev(GL_MODELVIEW_MATRIX, params.mModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, params.mProjection);
    glGetIntegerv(GL_VIEWPORT, params.mViewport);
}

void BM_DrawAllLines(benchmark::State &state)
{
    CGL_ToolDraw tool;
    FillLines(tool);
    SRavaveParams params;
    GlobeView(params);
    for (auto _ : state) {
        tool.DrawAllLines(&params);
        // Waits until OpenGL has carried out the commands; otherwise the round could time little
        // more than queueing them.
        glFinish();
    }
}
BENCHMARK(BM_DrawAllLines)->Unit(benchmark::kMillisecond);

// The floor: the same vertices through the tool projection only.
void BM_ProjectOnly(benchmark::State &state)
{
    CGL_ToolDraw tool;
    FillLines(tool);
    std::vector<CVector3<double>> points;
    // 20 lines of 2,000 vertices make 40,000. clear() keeps the capacity, so later rounds can
    // reuse the memory.
    points.reserve(40000);
    for (auto _ : state) {
        points.clear();
        for (const auto &polygon : tool.mPolygonList)
            tool.ProjectPolygon(polygon.get(), &points, 1.0f);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_ProjectOnly)->Unit(benchmark::kMillisecond);

// The renderer's floor: the same projected vertices, prepared beforehand, drawn from one
// vertex array as line strips with the tool's line state (smooth, two pixels wide, blended).
void BM_StripsFromArray(benchmark::State &state)
{
    CGL_ToolDraw tool;
    FillLines(tool);
    SRavaveParams params;
    GlobeView(params);
    std::vector<CVector3<double>> points;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    for (const auto &polygon : tool.mPolygonList) {
        // All lines share one array, so each needs its start and length. The start is the size
        // before projecting and the length is the growth: if the first line adds 2,000 points, the
        // second starts at 2000.
        firsts.push_back(GLint(points.size()));
        tool.ProjectPolygon(polygon.get(), &points, 1.0f);
        counts.push_back(GLsizei(points.size() - size_t(firsts.back())));
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(2.0f);
    glColor4fv(kBlue);
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps this pointer and reads through it at each draw, so points must not grow or go
    // away from here on.
    glVertexPointer(3, GL_DOUBLE, 0, points.data());
    for (auto _ : state) {
        for (size_t i = 0; i < counts.size(); ++i)
            glDrawArrays(GL_LINE_STRIP, firsts[i], counts[i]);
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
}
BENCHMARK(BM_StripsFromArray)->Unit(benchmark::kMillisecond);

void BM_DrawCatmullRom(benchmark::State &state)
{
    CGL_ToolDraw tool;
    // Set before NewPolygon, so that the flag is in place when the path is created.
    tool.mNewPolygonFlags = EPOLY_FLAG_FLYPATH;
    CGL_ToolDraw::Polygon *path = tool.NewPolygon(tool.NewProperty(kBlue, 2));
    for (int i = 0; i < 50; ++i)
        tool.AddVertex(5.0 + i * 0.3, 45.0 + std::sin(i * 0.4) * 2.0, 0.0, false);
    SRavaveParams params;
    GlobeView(params);
    for (auto _ : state) {
        tool.DrawCatmullRom(path, 1.0f);
        glFinish();
    }
}
BENCHMARK(BM_DrawCatmullRom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_DrawAllLines", "BM_ProjectOnly");
        reporter.printRatio("BM_DrawAllLines", "BM_StripsFromArray");
    });
}
