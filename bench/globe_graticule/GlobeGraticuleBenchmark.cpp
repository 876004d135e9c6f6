/*
 * Times a frame of the globe drawn with the graticule and its labels against the same frame
 * without them, at three views. main makes the GL context current and binds a framebuffer before
 * it builds the one Scene, because the Scene constructor already loads a texture. Each benchmark
 * goes through Run, which places the view once and then draws frames through the shared gScene
 * pointer. RatioReporter gathers the times as they are reported and prints the ratios when the
 * runs are over.
 */
#include "CG3D_Engine.h"
#include "CSegmentTool.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The engine with a patched ellipsoid per level and a graticule font of white boxes.
struct Scene {
    CG3D_Engine engine;
    // The meshes are owned here; raw repeats the same pointers, indexed by level, because
    // DrawGradnetz takes a plain pointer array.
    std::unique_ptr<CGL_EllipsoidPatched> meshes[15];
    CGL_EllipsoidPatched *raw[15] = {};

    Scene()
    {
        for (int level = 0; level < 15; ++level) {
            const int columns = CSegmentTool::GetMaxSegmentX(level);
            meshes[level] = std::make_unique<CGL_EllipsoidPatched>();
            meshes[level]->CreateEllipsoid(columns, 25, columns / 2, 25, nullptr);
            meshes[level]->SetPatches(columns, columns / 2);
            raw[level] = meshes[level].get();
        }
        // Level 0 mesh of 80 x 40 steps for the globe itself.
        globe.CreateEllipsoid(80, 25, 40, 25, nullptr);
        globe.SetPatches(10, 5);
        QImage white(256, 256, QImage::Format_RGBA8888);
        white.fill(Qt::white);
        CDataRect picture;
        picture.mData = white.bits();
        picture.mWidth = picture.mHeight = 256;
        // A row is 256 * 4 = 1024 bytes, so the QImage has no padding between rows and its buffer
        // can be passed as one block.
        picture.mBits = 32;
        engine.mGradnetz->mTableau.LoadTexture(&picture);
        // The pixels belong to white, which frees them itself, so picture lets go of the pointer
        // once the texture is loaded.
        picture.mData = nullptr;
        for (int g = 0; g < 256; ++g)
            engine.mGradnetz->mTableau.Rect(g, 0, 0, 8, 13);
    }

    // Places the view: centre, distance, level and the visible window.
    void View(double longitude, double latitude, double distance)
    {
        // The engine turns the globe, not the viewer, hence the negated angles: longitude 10,
        // latitude 20 becomes -100 and -20.
        engine.mRotLong = -90 - longitude;
        engine.mRotLati = -latitude;
        engine.GetFrontSegment(nullptr);
        engine.mAbstandErde = distance;
        engine.CalcDistTranslate();
        // Taken last, once rotation and distance are both set. Frame passes this list on
        // unchanged, so a new view needs the whole sequence again.
        engine.GetVisibleSegments3();
    }

    // One frame: the globe, optionally with the graticule and its labels.
    void Frame(bool graticule)
    {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The cast keeps the aspect ratio at 1.33; the integer division 1024 / 768 would give 1.
        gluPerspective(45, double(kWidth) / kHeight, engine.mNearPlane, engine.mFarPlane);
        glMatrixMode(GL_MODELVIEW);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.StandardTransformation3D();
        // Has to run while the 3D projection and camera are in place, since the label pass below
        // replaces both matrices.
        engine.GetMatrices();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glColor3f(0.2f, 0.3f, 0.2f);
        globe.DrawSegments(2);
        if (graticule) {
            engine.mGradnetz->DrawGradnetz(engine.mVisibleSegments, raw, &engine);
            // Labels are drawn in window pixels, one unit per pixel from the lower left corner.
            // The 3D matrices are not restored here; the next Frame sets them up again.
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluOrtho2D(0, kWidth, 0, kHeight);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            engine.mGradnetz->DrawGradnetzText(&engine, engine.mLandscape == 0);
        }
        // Waits until the drawing is done, so that the measured time covers the rendering and not
        // just the issuing of commands.
        glFinish();
    }

    CGL_EllipsoidPatched globe;
};

// Not an owner: points to the Scene local to main, and is set only while the benchmarks run.
Scene *gScene = nullptr;

// The view is placed before the timed loop, so its segment search is not part of the frame time.
void Run(benchmark::State &state, double longitude, double latitude, double distance, bool graticule)
{
    gScene->View(longitude, latitude, distance);
    for (auto _ : state)
        gScene->Frame(graticule);
    state.counters["segments"] = double(gScene->engine.mVisibleSegments.size());
}

void BM_Level0(benchmark::State &state) { Run(state, 10, 20, 12800, true); }
void BM_Level0Floor(benchmark::State &state) { Run(state, 10, 20, 12800, false); }
void BM_Level3(benchmark::State &state) { Run(state, 10, 50, 1000, true); }
void BM_Level3Floor(benchmark::State &state) { Run(state, 10, 50, 1000, false); }
void BM_Level5Polar(benchmark::State &state) { Run(state, 10, 75, 300, true); }
void BM_Level5PolarFloor(benchmark::State &state) { Run(state, 10, 75, 300, false); }
// UseRealTime adds "/real_time" to the reported name, and RatioReporter looks the times up under
// that longer name.
BENCHMARK(BM_Level0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level0Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level3Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level5Polar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level5PolarFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints each view's frame time as a ratio to the same frame without graticule.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Keeps the normal console output and notes each time by name; a second run of the same name
    // overwrites the first.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *name : {"BM_Level0", "BM_Level3", "BM_Level5Polar"}) {
            const std::string measured = std::string(name) + "/real_time";
            const std::string floor = std::string(name) + "Floor/real_time";
            // A command-line filter can leave out either half of a pair, and then no ratio is
            // printed. With 12 ms against a floor of 8 ms the line reads 1.50.
            if (mTimes.count(measured) && mTimes.count(floor) && mTimes[floor] > 0)
                std::printf("%s / floor = %.2f\n", name, mTimes[measured] / mTimes[floor]);
        }
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    // The depth attachment is needed because Frame turns on the depth test.
    QOpenGLFramebufferObject frame(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
    frame.bind();
    // Declared after the context and the framebuffer, so it is destroyed before them, while the
    // context still exists.
    Scene scene;
    gScene = &scene;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gScene = nullptr;
    return 0;
}
