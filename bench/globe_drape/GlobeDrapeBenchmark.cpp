/*
 * Times a frame of the night globe beside a frame of the day mesh, and the building of one
 * document patch at zoom 6 and at zoom 12. main makes the GL context and builds both globes once,
 * then lends them to the benchmarks through gNight and gDay, so these must be set before the
 * benchmarks run. Timed passes end in glFinish, so that the figures include the drawing and not
 * just the queuing of commands.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_NightGlobe.h"
#include "CGL_DocumentPatch.h"
#include "CGL_EllipsoidPatched.h"
#include "RatioReporter.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <GL/glu.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The caller owns the pixels and must release them with DeleteData. Rows are packed without
// padding: 256 x 256 at 3 bytes a pixel makes 196608 bytes.
CDataRect Solid(int w, int h, unsigned char value)
{
    CDataRect r;
    r.mWidth = w;
    r.mHeight = h;
    r.mBits = 24;
    r.mData = new unsigned char[size_t(w) * h * 3];
    std::fill_n(r.mData, size_t(w) * h * 3, value);
    return r;
}

// Resets both matrices and clears colour and depth, so each frame starts from the same state
// whatever the one before left behind.
void View()
{
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(kWidth) / kHeight, 1, 300);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 70, 0, 0, 0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
}

CG3D_NightGlobe *gNight = nullptr;
CGL_EllipsoidPatched *gDay = nullptr;

void BM_NightRenderRaw(benchmark::State &state)
{
    for (auto _ : state) {
        View();
        gNight->RenderRaw();
        glFinish();
    }
}

void BM_DayMeshFloor(benchmark::State &state)
{
    for (auto _ : state) {
        View();
        glEnable(GL_TEXTURE_2D);
        gDay->DrawAll();
        glFinish();
    }
}

void BM_TilePatch(benchmark::State &state)
{
    const int zoom = int(state.range(0));
    CDataRect tile = Solid(256, 256, 128);
    SLatLonBox box;
    box.mNorth = 0.9;
    box.mSouth = 0.85;
    box.mEast = 0.2;
    box.mWest = 0.15;
    size_t bytes = 0;
    for (auto _ : state) {
        // Made anew in each pass, so the time covers the patch's construction and destruction as
        // well as its filling.
        CGL_DocumentPatch patch;
        patch.InitDocumentPatchSphericalMercator(&box, &tile, nullptr, 1.0, zoom);
        bytes = patch.mArrays->mVertices.size() * sizeof(double) * 2 + patch.mArrays->mTexCoords.size() * sizeof(float);
        glFinish();
    }
    state.counters["array_bytes"] = double(bytes);
    tile.DeleteData();
}

BENCHMARK(BM_NightRenderRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayMeshFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
// The argument and UseRealTime become part of the run's name, as in BM_TilePatch/6/real_time; the
// table below must spell it the same way.
BENCHMARK(BM_TilePatch)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Printed after the run: the night frame as a ratio to the day mesh, and zoom 6 to zoom 12.
const std::pair<const char *, const char *> kRatios[] = {
    {"BM_NightRenderRaw/real_time", "BM_DayMeshFloor/real_time"},
    {"BM_TilePatch/6/real_time", "BM_TilePatch/12/real_time"},
};

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    const OffscreenFrame frame(kWidth, kHeight, OffscreenFrame::Depth);

    const std::string shaders = std::string(VELMORA_SOURCE_DIR) + "/resources/globe/nighttime/shader/";
    const std::string vert = shaders + "night.vert", frag = shaders + "night.frag";
    CG3D_NightGlobe night;
    night.SetShaders(vert.c_str(), frag.c_str());
    CDataRect day = Solid(2700, 1350, 200), lights = Solid(2700, 1350, 20);
    if (!night.Init(&day, &lights, nullptr)) {
        std::fprintf(stderr, "the night program did not build:\n%s", night.GetShaderMessage().c_str());
        return 1;
    }
    // Released as soon as Init returns, so the night globe must not read these pixels later.
    day.DeleteData();
    lights.DeleteData();
    CGL_EllipsoidPatched dayMesh;
    dayMesh.CreateEllipsoid(80, 25, 40, 25, nullptr);
    dayMesh.SetPatches(10, 5);
    gNight = &night;
    gDay = &dayMesh;

    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; whatever is left ends the program before any
    // run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &ratio : kRatios)
        reporter.printRatio(ratio.first, ratio.second);
    // Needs the context still current, so it comes before the return, where the locals end in
    // reverse order: the globes first, the context after them.
    CG3D_NightGlobe::DeleteShader();
    return 0;
}
