/*
 * Measures how long the drag-and-drop exercise needs to get its nodes onto a map, and sets that
 * against merely showing the same map. main writes a map container and a one-category lesson into
 * a temporary folder and describes both in the shared g_map, so the files and g_map must be
 * complete before the benchmarks run. Each benchmark builds its own shown OpenGL view and keeps
 * that setup outside the timed loop. The reporter collects the times, and main prints their ratio
 * at the end.
 */
#include "DragAndDropManager2.h"
#include "DragnDropScene.h"
#include "HeaderWidget.h"
#include "LektionWidget.h"
#include "LessonFileWriter.h"
#include "MapInfo.h"
#include "MoveZoomScene.h"
#include "PatternTileContainer.h"
#include "RatioReporter.h"
#include "StandInServices.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QPropertyAnimation>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kMapWidth = 10000;
constexpr int kMapHeight = 7000;
constexpr int kTasks = 16;
MapInfo g_map;

// Services with the built-in images (the targets' arrow and category pictures) and the
// title bars of the lesson window.
class BenchServices : public StandInServices
{
public:
    BenchServices() : StandInServices(1.0) {}
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager *platformImages() override { return &images; }
    TitleBar *createTitleBar(QWidget *owner) override { return new HeaderWidget(owner); }
    // One manager serves both image getters, and they hand out its address, so this object has to
    // outlive whatever uses the services.
    VLPsdManager images;
};

std::unique_ptr<QGraphicsView> shownView()
{
    auto view = std::make_unique<QGraphicsView>();
    view->setViewport(new QOpenGLWidget);
    view->setFrameStyle(QFrame::NoFrame);
    view->resize(1280, 800);
    view->show();
    // Handles the pending show events here, so that the first timed round does not pay for them.
    QCoreApplication::processEvents();
    return view;
}

// Needs g_map.id and an existing g_map.lessonPath, since the file name and its folder come from
// them. Returns false when the lesson can't be written.
bool writeLesson()
{
    LessonFileWriter writer;
    writer.mapId = g_map.id;
    writer.mapSize = QSize(kMapWidth, kMapHeight);
    writer.category = QStringLiteral("Orte");
    for (int i = 0; i < kTasks; ++i) {
        // Keeps all places inside the 10000 × 7000 map: the last task, i = 15, lies at (8550,
        // 5500) and its second point at (8610, 5460).
        const QPointF place(300 + 550 * i, 1000 + 300 * i);
        writer.tasks << LessonTask{QStringLiteral("Ort %1").arg(i + 1), QString(), QString(), QString(), place,
                                   place + QPointF(60, -40)};
    }
    return writer.write(QDir(g_map.lessonPath).filePath(
        LessonFileWriter::categoryFileName(QStringLiteral("A_"), g_map.id, writer.category)));
}

// From start() to the last of 16 nodes, with the map turned into its blank map.
void BM_DragDropStart(benchmark::State &state)
{
    auto view = shownView();
    DragAndDropManager2 game;
    game.setMapInfo(&g_map);
    game.setToView(view.get());
    // Has to match the category that writeLesson() stores, or the game would be asked for tasks
    // the lesson does not hold.
    game.setSelectedCategories({QStringLiteral("Orte")});
    for (auto _ : state) {
        game.setCount(kTasks);
        game.start();
        // start() may return before the fade-in exists or runs, so events are handled until it
        // does.
        while (!game.fadeIn() || game.fadeIn()->state() != QAbstractAnimation::Running)
            QCoreApplication::processEvents();
        // Jumps to the end of the animation, so that its fixed playing time is not measured as
        // work.
        game.fadeIn()->setCurrentTime(game.fadeIn()->duration());
        if (game.nodesAdded() != kTasks) {
            state.SkipWithError("not every node was added");
            break;
        }
    }
}
BENCHMARK(BM_DragDropStart)->Unit(benchmark::kMillisecond);

// The floor: the same map shown on a map scene without the exercise.
void BM_BlankMapOnly(benchmark::State &state)
{
    auto view = shownView();
    MoveZoomScene scene(QStringLiteral("ViewObject1"), nullptr);
    scene.setSceneRect(0, 0, view->width(), view->height());
    view->setScene(&scene);
    for (auto _ : state) {
        scene.setFileName(g_map.idxFile, true);
        scene.setLoadScene(true);
        scene.setShowInScreen(true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BlankMapOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The default format is set before the application and the first OpenGL widget exist, so that
    // the views' contexts are created with it.
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    initVelmoraResources();
    BenchServices services;
    QTemporaryDir dir;
    g_map.id = QStringLiteral("123456");
    g_map.idxFile = dir.filePath(QStringLiteral("K_123456.idx"));
    g_map.lessonPath = dir.filePath(QStringLiteral("Aufgaben"));
    g_map.width = kMapWidth;
    g_map.height = kMapHeight;
    // The order matters: the folder must exist before the lesson goes into it, and the first
    // failure skips the remaining steps.
    if (!QDir().mkpath(g_map.lessonPath) || !writeLesson()
        || !PatternTileContainer::Write(g_map.idxFile.toStdString(), kMapWidth, kMapHeight,
                                        Tile::CPictureContainer::TypeJpeg)) {
        std::fprintf(stderr, "cannot write the map and its lesson in %s\n", qPrintable(dir.path()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_DragDropStart", "BM_BlankMapOnly");
    benchmark::Shutdown();
    return 0;
}
