/*
 * Measures what a zoom step costs in a scene without a map, once bare and once with a scale bar
 * and five measuring windows on top. A step sets the new scale, emits the zoom signal and then
 * runs the event loop, in which the scene reports its changed areas and a handler paints them into
 * an image. The repaint is therefore part of the time.
 */
#include "Massstab2.h"
#include "Messwerkzeug.h"
#include "MoveZoomScene.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A map scene without a map, whose changed areas are painted into a picture as a view
// would paint them.
struct Scene {
    explicit Scene(bool overlays)
        : scene(QStringLiteral("ViewObject1"), nullptr)
        , picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied)
    {
        scene.setSceneRect(0, 0, kWidth, kHeight);
        picture.fill(Qt::white);
        // Source and target are the same rectangle, so each area is painted unscaled at its own
        // place in the picture.
        QObject::connect(&scene, &QGraphicsScene::changed, [this](const QList<QRectF> &rects) {
            QPainter painter(&picture);
            for (const QRectF &rect : rects)
                scene.render(&painter, rect, rect);
        });
        if (!overlays)
            return;
        bar = std::make_unique<Massstab2>(&scene, nullptr);
        bar->setData(200, 100);
        bar->setProjektionText(QStringLiteral("Schnittkegelprojektion"));
        bar->show(true);
        tool = std::make_unique<Messwerkzeug>(&scene, nullptr);
        QPixmap ruler(200, 40);
        ruler.fill(Qt::white);
        for (int i = 0; i < 5; ++i)
            tool->setMessItem(ruler, 1);
        tool->showMessItems(true);
        // Delivers the changes caused by the set-up, so that they aren't counted in the first
        // timed step.
        QCoreApplication::processEvents();
    }
    void zoom(float level)
    {
        // The scale is stored before the signal goes out, so a receiver that reads viewInfo
        // already finds the new value.
        scene.viewInfo()->scale = level;
        emit scene.signalZoomLevel(level);
        QCoreApplication::processEvents();
    }

    MoveZoomScene scene;
    QImage picture;
    // Declared after the scene and so destroyed before it, as both overlays were given a pointer
    // to it. Both stay null without overlays.
    std::unique_ptr<Massstab2> bar;
    std::unique_ptr<Messwerkzeug> tool;
};

void ZoomStep(benchmark::State &state)
{
    Scene scene(state.range(0) != 0);
    bool out = false;
    for (auto _ : state) {
        scene.zoom(out ? 0.45f : 0.9f);
        out = !out;
    }
    state.SetLabel(state.range(0) ? "scale bar and 5 measuring windows" : "no overlays");
}
BENCHMARK(ZoomStep)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
