// One frame of the tile layer at level 14: 425 visible patches from synthetic one-colour
// tiles (256 x 256) with 16 x 16 elevation grids. Measured alone: DrawTiles, the picking
// pass into its frame buffer, and the one-pixel glReadPixels that waits for it. Recorded
// without a hard limit; the ratio of the picking pass to the tile draw is printed.
//
//   xvfb-run -a tile_draw_bench [benchmark flags]
#include "CKalibrierSegment.h"
#include "COsmTileApi.h"
#include "GlobalMetrics.h"
#include "RatioReporter.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Builds a fixed scene in an offscreen frame buffer, then times separate OpenGL passes over it.
// The benchmarks reach the scene through TheFrame before their loops start, so building it is not
// timed and they share the same patches and camera. The timed draws end with glFinish, because
// otherwise the clock could stop while commands were merely queued. main needs a current context
// before any of this runs, and prints the ratio once the benchmarks are done.
constexpr int kSize = 1024;
constexpr int kLevel = 14;

struct Frame {
    std::unique_ptr<QOpenGLFramebufferObject> window;
    std::unique_ptr<COsmTileApi> api;
    CGL_Texture kalib;
    SRavaveParams view;
    int x0 = 0;
    int y0 = 0;

    void Build()
    {
        // Qt attaches no depth buffer unless asked, and the depth clear in BM_DrawTiles would then
        // have nothing to act on.
        window = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::CombinedDepthStencil);
        window->bind();
        GlobalSetWindow(kSize, kSize);
        GlobalSetPanelHeight(0);
        glViewport(0, 0, kSize, kSize);
        api = std::make_unique<COsmTileApi>();
        api->mOsmServer = EOSM_SATELLITE;
        api->mTileLevel = kLevel;
        COsmApi::SetPerspMinMax(kLevel);
        COsmApi::LongLatiToTileNumber(8.5, 47.3, kLevel, x0, y0);
        COsmApi::CalcVisibleOsmTiles(kLevel, 8.5, 47.3, 0.0);
        CKalibrierSegment::InitTexture(&kalib);
        // 25 columns by 17 rows around the centre.
        for (int i = 0; i < 425; ++i) {
            // The column is i % 25 and the row i / 25, shifted to put the centre tile in the
            // middle: i = 0 gives (x0 - 12, y0 - 8), i = 212 gives (x0, y0) and i = 424 gives (x0
            // + 12, y0 + 8).
            const SOsmTile key(EOSM_SATELLITE, kLevel, x0 + i % 25 - 12, y0 + i / 25 - 8, 0x09);
            CDataRect image;
            image.mWidth = image.mHeight = 256;
            image.mBits = 24;
            image.mData = new unsigned char[256 * 256 * 3];
            std::memset(image.mData, 40 + i % 200, 256 * 256 * 3);
            CDataRect grid;
            grid.mWidth = grid.mHeight = 16;
            grid.mBits = 16;
            grid.mData = new unsigned char[16 * 16 * 2]();
            const SLatLonBox box = COsmApi::GetLatLonBox(key);
            api->SlotPatch(i).InitDocumentPatchSphericalMercator(&box, &image, &grid, 1.0, kLevel);
            image.DeleteData();
            grid.DeleteData();
            COsmPatch &p = api->Patch(i);
            p.mKey = key;
            p.mFlags = SOsmTileFlags{0x09, 0x09};
            p.mFree = 0;
            p.mValid = 1;
        }
        double lon = 0;
        double lat = 0;
        COsmApi::TileNumberToLongLatiPrecision(kLevel, x0 + 0.5, y0 + 0.5, lon, lat);
        const double r = 25.0;
        // The eye lies 0.02 outside a sphere of radius 25 and the target on it, both on the line
        // from the origin through the tile's middle, so the camera looks straight down. The up
        // vector (0, 1, 0) works as long as that line is not the y axis, as it would be at a pole.
        const double d = 25.0 + 0.02;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(-d * std::cos(lat) * std::cos(lon), d * std::sin(lat), d * std::cos(lat) * std::sin(lon),
                  -r * std::cos(lat) * std::cos(lon), r * std::sin(lat), r * std::cos(lat) * std::sin(lon), 0, 1, 0);
    }
};

Frame &TheFrame()
{
    static Frame frame;
    if (!frame.api)
        frame.Build();
    return frame;
}

void BM_DrawTiles(benchmark::State &state)
{
    Frame &f = TheFrame();
    for (auto _ : state) {
        f.window->bind();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f.api->DrawTiles(f.view);
        glFinish();
    }
}

void BM_PickingPass(benchmark::State &state)
{
    Frame &f = TheFrame();
    for (auto _ : state) {
        f.window->bind();
        f.api->DrawKalibTiles(f.kalib.mTexId);
        glFinish();
    }
}

void BM_PixelReadStall(benchmark::State &state)
{
    Frame &f = TheFrame();
    f.window->bind();
    for (auto _ : state) {
        // The clear is finished while the clock is stopped, so the timed read finds no drawing
        // still queued.
        state.PauseTiming();
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        state.ResumeTiming();
        unsigned char rgba[4];
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        benchmark::DoNotOptimize(rgba[0]);
    }
}

} // namespace

// UseRealTime counts wall time, which covers work done on other threads, and adds the /real_time
// suffix to the names that main passes to printRatio.
BENCHMARK(BM_DrawTiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickingPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PixelReadStall)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_PickingPass/real_time", "BM_DrawTiles/real_time");
    benchmark::Shutdown();
    TheFrame().api.reset();
    TheFrame().window.reset();
    return 0;
}
