// A 2,000-point freehand stroke fed through the scratch layer and committed as one path
// item (the stroke outline and its simplification happen there), smooth and self-crossing,
// against building the same QPainterPath alone. The commit has to stay well below 100 ms.
#include "GraphicsPathItem.h"
#include "PaintArea.h"
#include "PaintItem.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtMath>

namespace {

constexpr int kPoints = 2000;

QVector<QPointF> stroke(bool crossing)
{
    QVector<QPointF> points;
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / kPoints;
        points << (crossing ? QPointF(400 + 300 * std::sin(t * 31), 300 + 200 * std::sin(t * 23))
                            : QPointF(100 + t * 1500, 300 + 120 * std::sin(t * 9)));
    }
    return points;
}

// Draws and commits the stroke the way the freehand tool does on a release.
void commit(benchmark::State &state, bool crossing)
{
    const QVector<QPointF> points = stroke(crossing);
    PaintItem tools;
    PaintArea area;
    const QPen pen = tools.getPen(PaintItem::Freehand);
    for (auto _ : state) {
        area.cleanPaintArea();
        area.startNewStroke();
        for (int i = 1; i < points.size(); ++i)
            area.setLine(points.at(i - 1), points.at(i), pen);
        GraphicsPathItem *item = tools.insertItem(area.getPainterPath(), PaintItem::Freehand, false, false, false);
        benchmark::DoNotOptimize(item->shape());
        delete item;
    }
}

void BM_CommitStroke(benchmark::State &state)
{
    commit(state, false);
}

void BM_CommitCrossingStroke(benchmark::State &state)
{
    commit(state, true);
}

void BM_PathAlone(benchmark::State &state)
{
    const QVector<QPointF> points = stroke(false);
    for (auto _ : state) {
        QPainterPath path(points.first());
        for (int i = 1; i < points.size(); ++i)
            path.lineTo(points.at(i));
        benchmark::DoNotOptimize(path.boundingRect());
    }
}

BENCHMARK(BM_CommitStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCrossingStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_CommitStroke", "BM_PathAlone");
    reporter.printRatio("BM_CommitCrossingStroke", "BM_PathAlone");
    for (const char *name : {"BM_CommitStroke", "BM_CommitCrossingStroke"}) {
        const auto found = reporter.times().find(name);
        if (found != reporter.times().end())
            std::printf("%s below 100 ms: %s\n", name, found->second < 100 ? "yes" : "no");
    }
    benchmark::Shutdown();
    return 0;
}
