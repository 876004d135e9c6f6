// The place-finding game over the Germany map of the small sample product, in a 1920 × 1080
// OpenGL view as the main view shows it: the first question answered, so that the flag waves
// at the true place beside the target and the red line.
//  - BM_FrameWithWavingFlag: one frame of that scene, the flag on its next picture in every
//    frame (as its 33 ms timer asks when the scene keeps up);
//  - BM_FrameWithoutFlag: the same frame with the flag hidden, the floor.
// Prints the ratio of the two and the frames per second of each; the waving flag must keep
// the scene at 30 frames per second at least.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_geodart_flag [benchmark flags]
#include "ExerciseCodes.h"
#include "FahneItem.h"
#include "GeoDartManager2.h"
#include "GeoDartScene.h"
#include "GeoDartSound.h"
#include "GermanyMap.h"
#include "HeaderWidget.h"
#include "LabelItem.h"
#include "MapFileStructure.h"
#include "MapInfo.h"
#include "MapViewDemo.h"
#include "ProblemSkip.h"
#include "RatioReporter.h"
#include "SampleLayout.h"
#include "ShownMapChecks.h"
#include "ShownMapScene.h"
#include "SoftwareGlContext.h"
#include "StandInServices.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QPropertyAnimation>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr double kLeastFramesPerSecond = 30;

// The built-in pictures of the game and the title bars of its lesson window.
class BenchServices : public StandInServices
{
public:
    BenchServices() : StandInServices(1.0) {}
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager *platformImages() override { return &images; }
    TitleBar *createTitleBar(QWidget *owner) override { return new HeaderWidget(owner); }
    VLPsdManager images;
};

// No sound server under Xvfb: a process whose platform player played once waits for one at
// exit.
class Silence : public GeoDartSound
{
public:
    void play(const QString &) override {}
};

// The Germany map of the small sample product, written by the generator into a folder of
// the run.
struct SampleGermany
{
    SampleGermany()
    {
        QProcess generator;
        generator.setProcessChannelMode(QProcess::MergedChannels);
        generator.start(QStringLiteral(SAMPLEGEN_PROGRAM),
                        {QStringLiteral("--small"), QStringLiteral("--out"), folder.path()});
        if (!generator.waitForFinished(600000) || generator.exitCode() != 0) {
            problem = QStringLiteral("samplegen --small failed: ") + QString::fromLocal8Bit(generator.readAll());
            return;
        }
        const GermanyMap germany(GermanyMap::Cities);
        const SampleLayout layout(folder.path());
        info.id = germany.id();
        info.idxFile = layout.mapFile(info.id, MapFileStructure::PictureContainer);
        info.lessonPath = layout.mapFile(info.id, MapFileStructure::LessonFolder);
        info.width = germany.size(true).width();
        info.height = germany.size(true).height();
    }

    QTemporaryDir folder;
    MapInfo info;
    QString problem;
};

// The game on the shown map with its first question answered 40 km off: target, red line
// and the waving flag over the map.
struct AnsweredQuestion
{
    explicit AnsweredQuestion(const SampleGermany &sample)
    {
        if (!sample.problem.isEmpty()) {
            problem = sample.problem;
            return;
        }
        game.setSoundOutput(&silence);
        game.setDurations(game.durations().scaled(0.01));
        game.setMapInfo(&sample.info);
        game.setToView(shown.view.get());
        game.setOnePixelToMeter(1000, 1);
        game.setCount(3);
        game.setSelectedCategories({QStringLiteral("Orte")});
        game.seedRandom(3);
        game.slotClickedItem(ExerciseCode::Start);
        if (!runUntil([this] { return game.isTargetActive(); }, 60000)) {
            problem = QStringLiteral("the game asked no question on the sample's places");
            return;
        }
        LabelItem *target = game.label(GeoDartManager2::Target);
        emit target->mousePressed();
        target->setPos(game.gameScene()->screenPos(game.solutionPoint() + QPointF(30, 30)));
        emit target->mouseDoubleClicked();
        FahneItem *flag = game.flagItem();
        if (!runUntil([this] { return game.isReadyForNext(); }, 60000) || !flag->isVisible()) {
            problem = QStringLiteral("the answer planted no flag");
            return;
        }
        if (!runUntil([this] { return hasSettled(game.gameScene()); }, 60000)) {
            problem = QStringLiteral("the map did not finish loading");
            return;
        }
        if (!QRectF(0, 0, kViewWidth, kViewHeight).contains(flag->sceneBoundingRect())) {
            problem = QStringLiteral("the flag lies outside the view");
            return;
        }
        // Every frame is the flag's next picture, however fast the frames come.
        flag->setClock([this] { return clock += 34; });
    }

    ShownMapScene shown{kViewWidth, kViewHeight};
    Silence silence;
    GeoDartManager2 game;
    qint64 clock = 0;
    QString problem;
};

AnsweredQuestion *g_scene = nullptr;

// Times whole frames of the shown scene.
void timeFrames(benchmark::State &state)
{
    if (!showsMapOrSkip(g_scene->shown, state))
        return;
    for (auto _ : state) {
        if (!repaintOrSkip(g_scene->shown, state))
            break;
    }
}

void BM_FrameWithWavingFlag(benchmark::State &state)
{
    if (skippedFor(g_scene->problem, state))
        return;
    FahneItem *flag = g_scene->game.flagItem();
    flag->show();
    flag->startAnimation();
    const qint64 before = g_scene->clock;
    timeFrames(state);
    // Each painted frame took the flag one picture on.
    if (g_scene->clock == before)
        state.SkipWithError("the flag was not painted");
    state.counters["flag_frames"] = double(flag->frameCount());
}
BENCHMARK(BM_FrameWithWavingFlag)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithoutFlag(benchmark::State &state)
{
    if (skippedFor(g_scene->problem, state))
        return;
    FahneItem *flag = g_scene->game.flagItem();
    flag->stopAnimation();
    flag->hide();
    timeFrames(state);
    flag->show();
}
BENCHMARK(BM_FrameWithoutFlag)->Unit(benchmark::kMillisecond)->UseRealTime();

void printFramesPerSecond(const RatioReporter &reporter, const std::string &name, bool bounded)
{
    const auto time = reporter.times().find(name);
    if (time == reporter.times().end() || time->second <= 0)
        return;
    const double fps = 1000.0 / time->second;
    if (bounded)
        std::printf("%s: %.1f frames per second (%s %.0f)\n", name.c_str(), fps,
                    fps >= kLeastFramesPerSecond ? "at least" : "BELOW", kLeastFramesPerSecond);
    else
        std::printf("%s: %.1f frames per second\n", name.c_str(), fps);
}

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    initVelmoraResources();
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    SampleGermany sample;
    int status = 0;
    {
        AnsweredQuestion scene(sample);
        g_scene = &scene;
        RatioReporter reporter(true);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Timed in real time: the names carry "/real_time".
        reporter.printRatio("BM_FrameWithWavingFlag/real_time", "BM_FrameWithoutFlag/real_time");
        printFramesPerSecond(reporter, "BM_FrameWithWavingFlag/real_time", true);
        printFramesPerSecond(reporter, "BM_FrameWithoutFlag/real_time", false);
        if (!scene.problem.isEmpty()) {
            std::fprintf(stderr, "bench_geodart_flag: %s\n", qPrintable(scene.problem));
            status = 1;
        }
        g_scene = nullptr;
    }
    benchmark::Shutdown();
    return status;
}
