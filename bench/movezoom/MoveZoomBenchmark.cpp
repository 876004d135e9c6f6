/*
 * Times one pan step and one zoom step of a map scene that carries 500 items of eight kinds, with
 * a bare walk over the same items as the floor. Each benchmark builds its own ItemScene before its
 * timed loop; the constructor opens the map file first and then places the items on the shown map.
 * The pan and zoom loops swing back and forth between two states, so the scene doesn't drift
 * however many iterations run.
 */
#include "Anchor.h"
#include "AnchorPointW.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MoveZoomScene.h"
#include "NotizItem5.h"
#include "PathTextItem.h"
#include "PatternMapBenchmarkMain.h"
#include "ShownMapScene.h"
#include "TextContent.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainterPath>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kItems = 500;
// Read by each ItemScene when it opens its map, so it must hold the file name before the first
// benchmark runs; main hands it to RunPatternMapBenchmarks.
std::string g_file;

QPainterPath Stroke()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(20, 40, 60, -20, 90, 30);
    return path;
}

// Returns its argument so that a factory below can create, size and return an item in one
// expression.
AbstractContent *Sized(AbstractContent *item)
{
    item->setInitialContentRect(QRectF(0, 0, 90, 30), 1.0f);
    return item;
}

// A shown map scene with 500 locked items, the kinds taken in turn, spread over the view.
struct ItemScene : ShownMapSceneOf<MoveZoomScene> {
    ItemScene()
        : ShownMapSceneOf(kViewWidth, kViewHeight)
    {
        open(QStringList(QString::fromStdString(g_file)), 1.0f);

        // The lambdas return different pointer types; std::function converts each to QGraphicsItem
        // *, so one list can hold them all.
        const std::vector<std::function<QGraphicsItem *()>> kinds = {
            [] {
                auto *path = new GraphicsPathItem;
                path->setPath(Stroke());
                return Sized(path);
            },
            [] {
                auto *text = new TextContent;
                text->setText(QStringLiteral("Notiz"));
                return Sized(text);
            },
            [] {
                auto *label = new GraphicsSimpleTextItem;
                label->setText(QStringLiteral("Berlin"));
                return Sized(label);
            },
            [] { return Sized(new LabelItem(QStringLiteral("Rhein"))); },
            [] { return Sized(new NotizItem5); },
            [] { return new Anchor(-1, QString()); },
            [] { return new AnchorPointW; },
            [] { return new PathTextItem(Stroke()); },
        };
        for (int i = 0; i < kItems; ++i) {
            QGraphicsItem *item = kinds[i % kinds.size()]();
            // The two step widths scatter the items without a random generator, so each run has
            // the same layout. Item 20 lands at 1940 % 1820 = 120 and 1060 % 1040 = 20. The
            // margins of 100 and 40 leave room for a content rectangle of 90 × 30 inside the view.
            const QPointF at((i * 97) % (kViewWidth - 100), (i * 53) % (kViewHeight - 40));
            scene->addItem(item);
            item->setPos(at);
            // Only items that are also ItemData can be tied to a map pixel and locked; the others
            // are just placed.
            if (auto *data = dynamic_cast<ItemData *>(item)) {
                data->setPixelCoordinate(scene->pixelPos(at));
                data->setLocked(true);
            }
            items.push_back(item);
        }
    }
    // Plain pointers: addItem gave the items to the scene, which deletes them.
    std::vector<QGraphicsItem *> items;
};

// One pan step of a mouse move: the map shifts by a few pixels, the locked items follow.
void BM_PanStep(benchmark::State &state)
{
    ItemScene shown;
    qreal direction = 1;
    for (auto _ : state) {
        // The qualified name calls the base class version even if MoveZoomScene has its own move,
        // and the items are then moved by the explicit call below.
        shown.mapScene()->ViewScene2::move(QPointF(3 * direction, 2 * direction));
        shown.mapScene()->moveItems();
        direction = -direction;
    }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);

// One zoom step: the map scale changes, the locked items are placed and drawn ones resized.
void BM_ZoomStep(benchmark::State &state)
{
    ItemScene shown;
    bool in = true;
    for (auto _ : state) {
        // The map opens at scale 1.0 and the first step goes to 1.1, so each iteration really
        // changes the scale.
        shown.scene->moveZoom(in ? 1.1f : 1.0f);
        shown.mapScene()->scaleItems();
        in = !in;
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMicrosecond);

// The floor: a walk over the same items that only reads their type.
void BM_TypeWalk(benchmark::State &state)
{
    ItemScene shown;
    for (auto _ : state) {
        int sum = 0;
        for (QGraphicsItem *item : shown.items)
            sum += item->type();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TypeWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
