// One zoom step of a view's drawing: 200 items, 20 of them measured paths with their
// distance labels. Every item is sized and placed for the new zoom level and every path's
// outline is rebuilt, against a walk that only sets the same items' positions. The step
// has to stay well below 16 ms, one frame.
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "OffscreenBenchmarkMain.h"
#include "PaintItemBasis.h"
#include "TextContent.h"
#include "ViewInfo.h"
#include "ViewScene2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 200;
constexpr int kMeasured = 20;

GraphicsPathItem *path(bool measured, int i)
{
    auto *item = new GraphicsPathItem;
    QPainterPath line(QPointF(0, 0));
    for (int k = 1; k <= 12; ++k)
        line.lineTo(k * 15, (k + i) % 3 * 20);
    item->setPath(line);
    item->setPen(QPen(Qt::red, 3));
    if (measured)
        item->setPathType(PaintItem::Distance);
    return item;
}

// A map scene without a shown view whose zoom level the benchmark sets directly, with the
// drawing controller over it.
struct Drawing {
    Drawing()
        : scene(QStringLiteral("ViewObject1"), nullptr)
    {
        controller.setScene(&scene);
        for (int i = 0; i < kItems; ++i) {
            AbstractContent *item = nullptr;
            if (i < kMeasured) {
                GraphicsPathItem *measured = path(true, i);
                for (int k = 0; k < 4; ++k) {
                    auto *label = new GraphicsSimpleTextItem;
                    label->setText(QStringLiteral("%1 km").arg(k + 1));
                    scene.addItem(label);
                    measured->addToChildList(label);
                }
                item = measured;
            } else if (i % 2) {
                item = path(false, i);
            } else {
                auto *text = new TextContent;
                text->setText(QStringLiteral("Fluss %1").arg(i));
                item = text;
            }
            const QPointF at((i * 97) % 1800, (i * 53) % 1000);
            item->setPixelCoordinate(at);
            item->setLocked(true);
            controller.addItem(item, item->boundingRect(), 1.0f, QPointF());
            items.push_back(item);
        }
    }
    ~Drawing() { controller.deleteAllItems(false); controller.resetUndoRedo(); }

    ViewScene2 scene;
    PaintItemBasis controller;
    std::vector<AbstractContent *> items;
};

void BM_ZoomStep(benchmark::State &state)
{
    Drawing drawing;
    // The step must really resize: a plain path is twice as wide at zoom 2.
    AbstractContent *probe = drawing.items.at(kMeasured + 1);
    const qreal width = probe->contentRect().width();
    drawing.scene.viewInfo()->scale = 2.0;
    drawing.controller.transformItem(probe);
    if (!qFuzzyCompare(probe->contentRect().width(), 2 * width)) {
        state.SkipWithError("the zoom step does not resize the items");
        return;
    }
    bool in = false;
    for (auto _ : state) {
        drawing.scene.viewInfo()->scale = in ? 2.0 : 1.0;
        for (AbstractContent *item : drawing.items) {
            drawing.controller.transformItem(item);
            if (auto *line = dynamic_cast<GraphicsPathItem *>(item))
                line->slotItemTransformed(line, PaintItem::TransformScale, 0, QRectF());
        }
        in = !in;
    }
}

void BM_PositionsOnly(benchmark::State &state)
{
    Drawing drawing;
    qreal shift = 1;
    for (auto _ : state) {
        for (AbstractContent *item : drawing.items)
            item->setPos(item->pos() + QPointF(shift, shift));
        shift = -shift;
    }
}

BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenRatioBenchmarks<QApplication>(argc, argv, [](RatioReporter &reporter) {
        reporter.printRatio("BM_ZoomStep", "BM_PositionsOnly");
        const auto found = reporter.times().find("BM_ZoomStep");
        if (found != reporter.times().end())
            std::printf("BM_ZoomStep below 16 ms: %s\n", found->second < 16 ? "yes" : "no");
    });
}
