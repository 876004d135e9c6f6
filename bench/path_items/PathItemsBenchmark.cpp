// 100 path items (freehand strokes of 500 points, polygons, measured lines with vertex
// markers) painted into a 1920 × 1080 QImage, and one resize refit of all of them, against
// QPainter::drawPolyline of the same points alone.
#include "GraphicsPathItem.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <memory>

namespace {

constexpr int kItems = 100;

// The remainder of index by 3 sets the number of points, and the Drawing constructor derives the
// path type from the same remainder, so the two must change together: 0 is a freehand stroke of
// 500 points, 1 a polygon of 12, 2 a measured line of 6.
QPolygonF points(int index)
{
    QPolygonF polygon;
    const int kind = index % 3;
    const int count = kind == 0 ? 500 : kind == 1 ? 12 : 6;
    for (int i = 0; i < count; ++i) {
        // t stays below 1. With 6 points x runs 0, 50, up to 250, and y stays between 10 and 110.
        const double t = double(i) / count;
        polygon << QPointF(t * 300, 60 + 50 * std::sin(t * 12 + index));
    }
    return polygon;
}

struct Drawing
{
    QGraphicsScene scene{0, 0, 1920, 1080};
    QList<GraphicsPathItem *> items;
    QList<QPolygonF> raw;

    Drawing()
    {
        for (int i = 0; i < kItems; ++i) {
            const QPolygonF polygon = points(i);
            raw << polygon;
            auto *item = new GraphicsPathItem(false, &scene);
            const int kind = i % 3 == 0 ? PaintItem::Freehand : i % 3 == 1 ? PaintItem::PolygonFill : PaintItem::Distance;
            item->setPathType(kind);
            item->setPen(QPen(QColor(20, 70, 160), kind == PaintItem::Distance ? 6 : 3));
            if (item->isFilled())
                item->setBrush(QColor(20, 70, 160, 128));
            QPainterPath path;
            if (kind == PaintItem::Distance) {
                // Each stretch gets its own moveTo, so a measured line of 6 points becomes 5
                // separate segments instead of one connected polyline.
                for (int p = 1; p < polygon.size(); ++p) {
                    path.moveTo(polygon.at(p - 1));
                    path.lineTo(polygon.at(p));
                }
            } else {
                path.addPolygon(polygon);
            }
            item->setPath(path);
            item->setFinished(true);
            // A grid of ten columns and ten rows: item 37 goes to 160 + 7 * 180 = 1420 and 60 + 3
            // * 100 = 360.
            item->setPos(160 + (i % 10) * 180, 60 + (i / 10) * 100);
            items << item;
        }
    }
};

// Built on first use, when the QApplication exists, and before the timed loop of the caller. All
// three benchmarks share it.
Drawing &drawing()
{
    static Drawing instance;
    return instance;
}

void BM_PaintPaths(benchmark::State &state)
{
    Drawing &d = drawing();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        d.scene.render(&painter);
    }
}

void BM_RefitPaths(benchmark::State &state)
{
    Drawing &d = drawing();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        for (GraphicsPathItem *item : qAsConst(d.items)) {
            const QRectF rect = item->contentRect();
            // The factors are inverse to each other, so two passes bring the items back to their
            // size: a width of 300 becomes 375 and then 300 again.
            const qreal f = larger ? 1.25 : 0.8;
            item->resizeContents(QRectF(rect.x() * f, rect.y() * f, rect.width() * f, rect.height() * f));
            item->slotItemTransformed(item, PaintItem::TransformScale, 0, QRectF());
        }
    }
}

void BM_PolylinesAlone(benchmark::State &state)
{
    Drawing &d = drawing();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 70, 160), 3));
        for (int i = 0; i < d.raw.size(); ++i) {
            // Without save and restore the translations would add up from one polyline to the
            // next.
            painter.save();
            // The grid position of the item, less 150 and 60, which is the middle of the 300 wide
            // curve swinging around y = 60. The curve thus lies centred on that position.
            painter.translate(160 + (i % 10) * 180 - 150, 60 + (i / 10) * 100 - 60);
            painter.drawPolyline(d.raw.at(i));
            painter.restore();
        }
    }
}

// Benchmarks run in the order of registration by default, so the painting is measured before
// BM_RefitPaths resizes the shared items.
BENCHMARK(BM_PaintPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefitPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylinesAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_PaintPaths", "BM_PolylinesAlone");
    reporter.printRatio("BM_RefitPaths", "BM_PolylinesAlone");
    // 60 frames a second leave 16.7 ms for a frame.
    const auto paint = reporter.times().find("BM_PaintPaths");
    // The entry is missing when a filter on the command line left BM_PaintPaths out. The
    // comparison reads the stored time as milliseconds, the unit the benchmark is registered with.
    if (paint != reporter.times().end())
        std::printf("paint within one frame at 60 fps: %s\n", paint->second < 16.7 ? "yes" : "no");
    benchmark::Shutdown();
    return 0;
}
