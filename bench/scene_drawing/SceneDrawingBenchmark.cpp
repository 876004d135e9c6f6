// The drawing of one map view written into a scene file's "info" element (toXml) and read
// back (fromXml): 50 mixed items (distance paths with labels, polygons, freehand strokes,
// texts on curves, stamps), 4 cut-out cards of 1000 × 700 at device ratio 2 and 2 notes
// whose text holds a 1 MB inline picture. The floors are QDomDocument::setContent and
// toByteArray of the same XML alone. Also prints the bytes written and the share of the
// stored item pictures ("pixelimage"), which nothing reads back.
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "RatioReporter.h"
#include "StandInServices.h"
#include "TSizes.h"
#include "TextContent.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 50;

class Manager : public PaintItemManager
{
public:
    void add(MyAbstractContent *item, QPointF pos) { addItem(item, pos); }
};

// A picture that does not compress away: a fixed pseudo-random pattern.
QImage noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one 32-bit value per pixel, so a scan line can be written as
        // quint32.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A linear congruential step that wraps at 32 bits. The same seed gives the same
            // pixels in every run, so the sizes stay comparable between runs.
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods, so the upper 24 bits
            // become the colour. The alpha byte is set to 0xff, as RGB32 expects.
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    return image;
}

// A picture like a map cut-out: pastel areas of irregular size, borders and dots.
QImage mapLike(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(176, 212, 238));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    quint32 state = seed;
    // Returns 0 to range - 1 and advances the shared state, so each call draws a new number:
    // next(90) lies in 0 to 89. A range of 0 would divide by zero.
    const auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(range));
    };
    for (int i = 0; i < 400; ++i) {
        QPolygonF area;
        const QPointF centre(next(width), next(height));
        for (int k = 0; k < 7; ++k) {
            // Seven corners stand at equal angles of about 51 degrees, each at its own radius of
            // 30 to 119 pixels, so the outline is irregular but does not cross itself.
            const double angle = k * 2 * M_PI / 7;
            const double radius = 30 + next(90);
            area << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        painter.setPen(QPen(QColor(120, 90, 110), 2));
        painter.setBrush(QColor::fromHsv(next(360), 40 + next(40), 230));
        painter.drawPolygon(area);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, 3, 3);
    }
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one of three shapes by index % 3: 0 is a distance path with three labels, 1 a closed
// polygon, 2 a freehand stroke. The index also shifts the sine, so items of the same kind differ.
GraphicsPathItem *path(int index)
{
    auto *item = new GraphicsPathItem;
    const int kind = index % 3 == 0 ? PaintItem::Distance : index % 3 == 1 ? PaintItem::PolygonFill : PaintItem::Freehand;
    item->setPathType(kind);
    QPainterPath shape(QPointF(0, 0));
    const int points = kind == PaintItem::Freehand ? 200 : 6;
    // The path already starts at (0, 0), so the loop begins at 1. The last x is 250 for 6 points
    // and 298.5 for 200.
    for (int i = 1; i < points; ++i)
        shape.lineTo(i * 300.0 / points, 40 + 30 * std::sin(i * 0.7 + index));
    if (kind == PaintItem::PolygonFill)
        shape.closeSubpath();
    item->setPath(shape);
    item->setPen(QPen(QColor(20, 70, 160), 3));
    if (kind == PaintItem::Distance) {
        for (const char *label : {"120 km", "240 km", "360 km"}) {
            auto *text = new GraphicsSimpleTextItem;
            text->setText(QString::fromLatin1(label));
            item->addToChildList(text);
        }
    }
    item->setFinished(true);
    return item;
}

// The fixture that all four benchmarks share. The constructor fills the manager and only then
// writes xml, so the reading side parses what the writing side produced. Members are destroyed in
// reverse order, so the manager goes before the view and the scene.
struct Drawing
{
    StandInServices services{1.0};
    QGraphicsScene scene{0, 0, 1000, 700};
    QGraphicsView view;
    Manager manager;
    TSizes sizes{1000, 700, 8192, 4096};
    QByteArray xml;
    qint64 pictureBytes = 0;
    qint64 noteBytes = 0;

    Drawing()
    {
        initVelmoraResources();
        view.resize(1000, 700);
        view.setScene(&scene);
        manager.setScene(&scene);
        const QPixmap stamp = QPixmap::fromImage(noise(48, 48, 7));
        for (int i = 0; i < kItems; ++i) {
            // Ten items per row: i = 37 falls in column 7, row 3 and lands at (705, 430). The last
            // one, i = 49, is at (895, 560), still inside the 1000 × 700 scene.
            const QPointF at(40 + (i % 10) * 95, 40 + (i / 10) * 130);
            // Of the 50 items 10 are texts, 10 are stamps and 30 go through path(), which makes
            // them 10 distances, 10 polygons and 10 freehand strokes.
            switch (i % 5) {
            case 3: {
                auto *text = new TextContent;
                text->setText(QStringLiteral("Text %1").arg(i));
                QPainterPath curve(QPointF(0, 40));
                curve.cubicTo(QPointF(30, 0), QPointF(70, 0), QPointF(100, 40));
                text->setShapePath(curve);
                manager.add(text, at);
                break;
            }
            case 4:
                manager.add(new LabelItem(QString(), stamp), at);
                break;
            default:
                manager.add(path(i), at);
                break;
            }
        }
        // Cards of a retina view: 1000 × 700 logical pixels, twice as many device pixels.
        for (int i = 0; i < 4; ++i) {
            QImage card = mapLike(2000, 1400, 100 + quint32(i));
            card.setDevicePixelRatio(2);
            manager.showSnapShot(QPointF(50 + 20 * i, 50 + 20 * i), card);
        }
        // About 1 MB of base64 text each.
        const QByteArray inline1 = png(noise(512, 512, 11)).toBase64();
        // 512 × 512 pixels of 3 bytes are 786,432 bytes, which PNG can hardly shrink because they
        // are noise. Base64 adds a third: about 1,048,576 characters.
        noteBytes = inline1.size();
        for (int i = 0; i < 2; ++i) {
            auto *note = new NotizItem5(&view);
            note->notizWidget()->setTitle(QStringLiteral("Notiz %1").arg(i));
            note->notizWidget()->document()->setHtml(
                QStringLiteral("<p>Bild</p><img src=\"data:image/png;base64,%1\"/>").arg(QString::fromLatin1(inline1)));
            manager.add(note, QPointF(300 + 200 * i, 300));
        }
        xml = write().toByteArray();
        QDomDocument document;
        document.setContent(xml);
        const QDomNodeList pictures = document.elementsByTagName(QStringLiteral("pixelimage"));
        for (int i = 0; i < pictures.size(); ++i)
            pictureBytes += pictures.at(i).toElement().text().size();
    }

    // Starts from an empty document on each call, so repeated writes don't pile up. The info
    // element becomes the root, which is what BM_DrawingFromXml hands to fromXml as
    // documentElement().
    QDomDocument write()
    {
        QDomDocument document;
        QDomElement info = document.createElement(QStringLiteral("info"));
        document.appendChild(info);
        manager.toXml(info, &sizes);
        return document;
    }
};

// Made on first use, gone before the application.
std::unique_ptr<Drawing> instance;

// Each benchmark calls this ahead of its timed loop, so the costly building of the fixture stays
// out of the measurement.
Drawing &drawing()
{
    if (!instance)
        instance = std::make_unique<Drawing>();
    return *instance;
}

// Times the building of the DOM together with its serialisation. BM_DomToByteArrayAlone covers the
// second part only, so their ratio shows what toXml adds.
void BM_DrawingToXml(benchmark::State &state)
{
    Drawing &d = drawing();
    for (auto _ : state) {
        QDomDocument document = d.write();
        benchmark::DoNotOptimize(document.toByteArray().size());
    }
    state.SetBytesProcessed(state.iterations() * d.xml.size());
}

void BM_DrawingFromXml(benchmark::State &state)
{
    Drawing &d = drawing();
    for (auto _ : state) {
        QDomDocument document;
        document.setContent(d.xml);
        d.manager.fromXml(document.documentElement(), &d.sizes);
    }
    state.SetBytesProcessed(state.iterations() * d.xml.size());
}

void BM_DomSetContentAlone(benchmark::State &state)
{
    Drawing &d = drawing();
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(d.xml));
    }
    state.SetBytesProcessed(state.iterations() * d.xml.size());
}

void BM_DomToByteArrayAlone(benchmark::State &state)
{
    Drawing &d = drawing();
    QDomDocument document;
    // Parsed once before the loop, so only the serialisation is timed.
    document.setContent(d.xml);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toByteArray().size());
    state.SetBytesProcessed(state.iterations() * d.xml.size());
}

BENCHMARK(BM_DrawingToXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFromXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DomSetContentAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DomToByteArrayAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_DrawingToXml", "BM_DomToByteArrayAlone");
    reporter.printRatio("BM_DrawingFromXml", "BM_DomSetContentAlone");
    // If a filter left out every benchmark, the fixture is built here, so the sizes can still be
    // printed.
    const Drawing &d = drawing();
    std::printf("inline note picture: %lld bytes of text each\n", static_cast<long long>(d.noteBytes));
    std::printf("written: %lld bytes, of which \"pixelimage\": %lld (%.0f %%)\n", static_cast<long long>(d.xml.size()),
                static_cast<long long>(d.pictureBytes), d.xml.isEmpty() ? 0.0 : 100.0 * d.pictureBytes / d.xml.size());
    // An entry is absent when a filter excluded the benchmark; its line is then not printed. The
    // times are compared as milliseconds, the unit the benchmarks were registered with.
    const auto save = reporter.times().find("BM_DrawingToXml");
    const auto load = reporter.times().find("BM_DrawingFromXml");
    if (save != reporter.times().end())
        std::printf("save within 1 s: %s\n", save->second < 1000 ? "yes" : "no");
    if (load != reporter.times().end())
        std::printf("load within 500 ms: %s\n", load->second < 500 ? "yes" : "no");
    // A global would otherwise be destroyed after main returns, when app is already gone, and
    // widgets must not outlive the QApplication.
    instance.reset();
    benchmark::Shutdown();
    return 0;
}
