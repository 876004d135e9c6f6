/*
 * Times whole frames of the relief viewer at two window sizes, from an empty viewer up to one with
 * the log switched on. The relief files are written once, on first use; each call then makes its
 * own viewer, draws warm-up frames untimed and times the ones after them. main supplies the
 * current GL context that the drawing needs, and at the end divides each scene's time by that of
 * the empty one at the same size. The run names tie the two halves together, because main rebuilds
 * them as text.
 */
#include <GL/glew.h>

#include "RatioReporter.h"
#include "Map3dlib.h"
#include "NGlobalLog.h"
#include "ReliefFile.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "SampleReliefs.h"
#include "SoftwareGlContext.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

const float kWhite[3] = { 1, 1, 1 };

// The relief files: the sample Germany relief as the generator writes it, and a synthetic
// one with a raw 1024 x 1024 profile under a 2048 x 2048 picture.
struct Reliefs
{
    QTemporaryDir dir;
    std::string germany, large, problem;

    // Reports failure through problem and does not throw. When that is not empty, the paths may be
    // empty or name an unfinished file, so it has to be tested first.
    Reliefs()
    {
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  QString());
        const SampleLayout layout(dir.path());
        QString error;
        if (!SampleReliefs::write(layout, inputs, false, &error)) {
            problem = error.toStdString();
            return;
        }
        germany = layout.mapFile(QStringLiteral("570310_020_01_01"), 22).toStdString();

        QImage picture(2048, 2048, QImage::Format_RGB888);
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 2048; ++x)
                picture.setPixel(x, y, qRgb(128 + int(100 * std::sin(x * 0.01)), 128 + int(100 * std::cos(y * 0.013)),
                                            (x ^ y) & 0xff));
        ReliefFile file;
        file.north = 55.5;
        file.south = 47;
        file.east = 15.5;
        file.west = 5.5;
        file.maxAltitude = 3000;
        // The buffer writes straight into file.picture, so the JPEG bytes are in place once save
        // returns.
        QBuffer jpeg(&file.picture);
        jpeg.open(QIODevice::WriteOnly);
        picture.save(&jpeg, "JPEG", 85);
        std::vector<int16_t> heights(1024 * 1024);
        // Heights stay within 0 to 3000, in step with maxAltitude; at x = 0 the sine is 0 and the
        // height 1500.
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                heights[std::size_t(y) * 1024 + x] = int16_t(1500 + 1500 * std::sin(x * 0.02) * std::cos(y * 0.015));
        file.profile = ReliefFile::rawProfile(1024, 1024, heights);
        file.profileType = ReliefFile::kTypeRaw;
        large = dir.filePath(QStringLiteral("large.g3dmap")).toStdString();
        if (!file.write(QString::fromStdString(large), &error))
            problem = error.toStdString();
    }
};

Reliefs &reliefs()
{
    static Reliefs r;
    return r;
}

// The values become part of the run names and main takes 0 as the floor, so kEmpty stays first.
// Args counts up to kGermanyLogged, so that stays last.
enum Scene { kEmpty, kGermany, kGermanyWater, kLarge, kGermanyLogged };

void BM_ReliefFrame(benchmark::State &state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    const Scene scene = Scene(state.range(2));
    if (!reliefs().problem.empty()) {
        state.SkipWithError(reliefs().problem.c_str());
        return;
    }
    const OffscreenFrame frame(w, h, OffscreenFrame::DepthStencil);
    glViewport(0, 0, w, h);
    // Outlives the viewer in the block below; the log is off and its path cleared before this
    // folder is deleted.
    QTemporaryDir logDir;
    {
        NMap3D::Map3dlib relief;
        NMap3D::Map3dlib::InitOpenGL();
        const std::string params = NMap3D::Map3dlib::StandardParams(kWhite, "de", std::string(), 1);
        // The floor: a viewer that read nothing clears the frame and draws the status line.
        const std::string file = scene == kEmpty ? std::string("/nonexistent.g3dmap")
                                 : scene == kLarge ? reliefs().large
                                                   : reliefs().germany;
        const bool read = relief.ReadMapfile(file, params);
        // Only the empty scene may go on after a failed read, since its path is meant not to
        // exist.
        if (scene != kEmpty && !read) {
            state.SkipWithError("relief file not read");
            return;
        }
        relief.SwitchAutoRotate();
        if (scene == kGermanyWater)
            relief.SetWaterLevel(200);
        if (scene == kGermanyLogged) {
            NMap3D::NGlobalLog::SetLogFile(logDir.filePath(QStringLiteral("debug_maplib3d.txt")).toStdString());
            NMap3D::NGlobalLog::SetEnabled(true);
        }
        // The first frames make the programs and the font, and bring the water up.
        for (int i = 0; i < 25; ++i)
            relief.Draw(w, h);
        glFinish();
        for (auto _ : state) {
            relief.Draw(w, h);
            // Waits until the frame is really drawn; without it the loop could time little more
            // than handing over the commands.
            glFinish();
        }
        // The log settings are static and would carry over into the next run.
        NMap3D::NGlobalLog::SetEnabled(false);
        NMap3D::NGlobalLog::SetLogFile(std::string());
    }
}

void Args(benchmark::internal::Benchmark *b)
{
    for (const auto &size : { std::pair<int, int>(800, 600), std::pair<int, int>(1920, 1080) })
        for (int scene = kEmpty; scene <= kGermanyLogged; ++scene)
            b->Args({ size.first, size.second, scene });
    // Gives names such as BM_ReliefFrame/w:800/h:600/scene:3/real_time, where UseRealTime adds the
    // last part. main has to spell them the same way.
    b->ArgNames({ "w", "h", "scene" });
}

BENCHMARK(BM_ReliefFrame)->Apply(Args)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    benchmark::Initialize(&argc, argv);
    // Mesa draws on threads of its own: the frame's real time is what counts.
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *size : { "w:800/h:600", "w:1920/h:1080" }) {
        const std::string base = std::string("BM_ReliefFrame/") + size + "/scene:";
        for (int scene = kGermany; scene <= kGermanyLogged; ++scene)
            reporter.printRatio(base + std::to_string(scene) + "/real_time", base + "0/real_time");
    }
    benchmark::Shutdown();
    return 0;
}
