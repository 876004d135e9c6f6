/*
 * Times decoding, opening, composing, reloading and drawing a large tiled picture stored in three
 * encodings, and measures the memory it takes when loaded. main first makes an OpenGL context
 * current, then writes the three containers to a temporary directory and puts their paths in
 * g_files, from which the benchmarks read. Registration happens before main, but the bodies run
 * only after both steps. Each benchmark creates its own container reader or MapView, so loaded
 * tiles do not carry over from one to the next, and glFinish keeps pending OpenGL work inside the
 * measurement.
 */
#include "MapView.h"
#include "OffscreenGlContext.h"
#include "PatternTileContainer.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Tile::CPictureContainer;

namespace {

constexpr int kMapWidth = 10000;
constexpr int kMapHeight = 7000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// The three containers, by type: JIDX, TG32, WEBP.
std::string g_files[3];
// g_files, kTypes and kTypeNames share one index, so a change of order in one must be made in all
// three.
const int kTypes[3] = { CPictureContainer::TypeJpeg, CPictureContainer::TypeTga32, CPictureContainer::TypeWebp };

// Resident memory of the process in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts pages, taken here as 4096 bytes: 25,600 pages give
    // 104,857,600 bytes, or 100 MB as the counter below divides it. If the file cannot be read the
    // result is 0.
    return double(resident) * 4096.0;
}

const char *kTypeNames[3] = { "JIDX", "TG32", "WEBP" };

// Decoding one level-0 tile and building its mipmapped texture, tile after tile.
void BM_DecodeAndUpload(benchmark::State &state)
{
    const std::string &file = g_files[state.range(0)];
    state.SetLabel(kTypeNames[state.range(0)]);
    CPictureContainer container;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    int i = 0;
    for (auto _ : state) {
        Tile::CDataRect image;
        // Walks 40 columns by 28 rows, which is 10000 x 7000 in tiles of 256 pixels rounded up: i
        // = 41 is column 1 of row 1, and i = 1120 starts again at (0, 0).
        container.GetSegment(file.c_str(), &image, i % 40, (i / 40) % 28, 0);
        ++i;
        // Rows are passed without padding. Under the default alignment of 4, a 24-bit row of 5
        // pixels would be read as 16 bytes instead of 15 and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, image.mBits == 32 ? 4 : 3, image.mWidth, image.mHeight,
                          image.mBits == 32 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.mData);
        glFinish();
        delete[] image.mData;
    }
    glDeleteTextures(1, &name);
}
BENCHMARK(BM_DecodeAndUpload)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tiles decoded alone.
void BM_DecodeOnly(benchmark::State &state)
{
    const std::string &file = g_files[state.range(0)];
    state.SetLabel(kTypeNames[state.range(0)]);
    // Walks the tiles in the same order as BM_DecodeAndUpload, so the difference between the two
    // times is the cost of building the texture.
    CPictureContainer container;
    int i = 0;
    for (auto _ : state) {
        Tile::CDataRect image;
        container.GetSegment(file.c_str(), &image, i % 40, (i / 40) % 28, 0);
        ++i;
        delete[] image.mData;
    }
}
BENCHMARK(BM_DecodeOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the map: the pyramid and the coarse levels.
void BM_Initialize(benchmark::State &state)
{
    ViewInfo info;
    MapView view(&info);
    for (auto _ : state) {
        // The same view is opened again in each pass, so passes after the first measure initialize
        // on a view that already has a map.
        view.initialize(QString::fromStdString(g_files[0]));
        glFinish();
    }
}
BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond)->UseRealTime();

// A layer change: three layers composed into the coarse levels (the first target is
// 300 ms on the CI machine).
void BM_RenderSegmentsThreeLayers(benchmark::State &state)
{
    ViewInfo info;
    MapView view(&info);
    view.initialize(QString::fromStdString(g_files[0]));
    SKvLayer layers[3];
    for (int i = 0; i < 3; ++i)
        layers[i].SetFile(g_files[i].c_str());
    layers[1].mixMode = SKvLayer::MULT;
    layers[2].mixMode = SKvLayer::TEXT;
    for (auto _ : state) {
        view.setRenderSegments(layers, 3);
        view.renderSegments();
        glFinish();
    }
}
BENCHMARK(BM_RenderSegmentsThreeLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

// Another file of the same tiling: levels 3, 2 and 1 reloaded.
void BM_UpdateSegments(benchmark::State &state)
{
    ViewInfo info;
    MapView view(&info);
    view.initialize(QString::fromStdString(g_files[0]));
    int i = 0;
    for (auto _ : state) {
        // The file changes with each pass, 0, 1, 2 and then 0 again, so the reported time is a
        // mean over the three encodings.
        view.setUpdateSegments(QString::fromStdString(g_files[i++ % 3]));
        view.updateSegments();
        glFinish();
    }
}
BENCHMARK(BM_UpdateSegments)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame at 1920 x 1080 with every visible tile of the level loaded (target: at least
// 30 frames per second under llvmpipe). Level 0 at scale 1, level 2 at scale 0.19.
void BM_DisplayFrame(benchmark::State &state)
{
    const float scale = state.range(0) == 0 ? 1.0f : 0.19f;
    QOpenGLFramebufferObject fbo(kViewWidth, kViewHeight);
    fbo.bind();
    ViewInfo info;
    MapView view(&info);
    view.initialize(QString::fromStdString(g_files[0]));
    // The view was given a pointer to info, so the size set here reaches it; it has to be in place
    // before center and display.
    info.viewWidth = kViewWidth;
    info.viewHeight = kViewHeight;
    view.center(scale);
    // Draws and loads until no update is wanted or doMipMapsForCurrentLevel returns false, so that
    // tile loading stays out of the timed frames below.
    do
        view.display();
    while (view.isUpdateForCurrentLevel() && view.doMipMapsForCurrentLevel());
    for (auto _ : state) {
        view.setClearColor();
        view.display();
        glFinish();
    }
    state.SetLabel(state.range(0) == 0 ? "level 0" : "level 2");
    fbo.release();
}
BENCHMARK(BM_DisplayFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory once every tile of every level holds its texture.
void BM_ResidentMemoryFullyLoaded(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = ResidentBytes();
        ViewInfo info;
        MapView view(&info);
        view.initialize(QString::fromStdString(g_files[1]));
        view.updateTilesIntern(4);
        glFinish();
        state.counters["resident_MB"] = (ResidentBytes() - before) / (1024.0 * 1024.0);
    }
}
// One pass only: freed memory may stay with the process, so a second pass could show less growth,
// and its value would overwrite the first. Textures show up in this figure when the renderer keeps
// them in process memory, as a software one does.
BENCHMARK(BM_ResidentMemoryFullyLoaded)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    OffscreenGlContext context;
    if (!context.isCurrent()) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i) {
        g_files[i] = dir.filePath(QStringLiteral("K_bench%1.idx").arg(i)).toStdString();
        if (!PatternTileContainer::Write(g_files[i], kMapWidth, kMapHeight, kTypes[i])) {
            std::fprintf(stderr, "cannot write %s\n", g_files[i].c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The views are local to their benchmarks and so are already destroyed here, while the context
    // was still current.
    context.doneCurrent();
    return 0;
}
