// AbstractContent::toXml of one item of 500, 2000 and 5500 pixels a side, against
// QImage::save as PNG of a picture of the same size; each prints the bytes it wrote.
#include "MyAbstractContent.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// An item whose picture is not trivial to compress: a gradient with a text.
class GradientItem : public MyAbstractContent
{
public:
    QString contentName() const override { return QStringLiteral("Gradient"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode) override
    {
        // The gradient runs from corner to corner of the rectangle, so the colours stretch with
        // the item and every size has the full range.
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0, QColor(20, 90, 160));
        gradient.setColorAt(1, QColor(240, 200, 60));
        painter->fillRect(rect, gradient);
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("Rhein"));
    }
};

// Paints through GradientItem itself, so the plain PNG benchmark compresses the same motif as the
// item. The fill is needed because a new QImage starts with undefined pixels.
QImage gradientPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GradientItem().drawContent(&painter, QRectF(0, 0, side, side), Qt::IgnoreAspectRatio);
    return image;
}

void BM_ItemToXml(benchmark::State &state)
{
    const int side = int(state.range(0));
    GradientItem item;
    // Above the largest side measured, 5500.
    item.maxSize = QSizeF(6000, 6000);
    // Centred on the origin: side 500 spans -250 to 250 both ways.
    item.resizeContents(QRectF(-side / 2, -side / 2, side, side));
    const TSizes sizes{1920, 1080, 8000, 6000};
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh document each round keeps the output of earlier rounds from piling up in it.
        // Turning it into text is timed too, and bytes is the length of that whole text, not of
        // the picture alone.
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("item"));
        document.appendChild(element);
        item.toXml(element, &sizes);
        bytes = document.toByteArray().size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_PngAlone(benchmark::State &state)
{
    // Painted once before the loop, so only the PNG encoding into memory is timed.
    const QImage picture = gradientPicture(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        bytes = png.size();
    }
    state.counters["bytes"] = double(bytes);
}

// The sides become part of the benchmark names, as in BM_ItemToXml/500; main looks the results up
// by these names, so its list has to change along with the arguments here.
BENCHMARK(BM_ItemToXml)->Arg(500)->Arg(2000)->Arg(5500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAlone)->Arg(500)->Arg(2000)->Arg(5500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after the benchmarks, since the ratios come from the times the reporter gathered.
    for (const char *side : {"500", "2000", "5500"})
        reporter.printRatio(std::string("BM_ItemToXml/") + side, std::string("BM_PngAlone/") + side);
    benchmark::Shutdown();
    return 0;
}
