// NewNode::createMimeData of a picture node against QImage::save as PNG of its label and
// its picture; a drag must start without a visible delay.
#include "ExerciseColours.h"
#include "NewNode.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>

#include <memory>

namespace {

// A picture that does not compress to nothing: a gradient with a text.
QPixmap photo()
{
    // A new QImage has undefined pixels; the gradient fill over the whole rectangle sets them all
    // before the text is drawn.
    QImage image(256, 192, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 256, 192);
    gradient.setColorAt(0, QColor(20, 90, 160));
    gradient.setColorAt(1, QColor(240, 200, 60));
    painter.fillRect(image.rect(), gradient);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Rhein bei Koblenz"));
    return QPixmap::fromImage(image);
}

// The caller owns the node; both benchmarks hold it in a unique_ptr. Using one builder gives them
// the same label and picture to encode.
NewNode *pictureNode()
{
    auto *node = new NewNode(12, QStringLiteral("Rhein"));
    node->setText(QStringLiteral("Rhein"), ExerciseColour::neutral());
    node->setPicture(photo(), false);
    node->setBezeichnung(QStringLiteral("Der Rhein bei Koblenz"), false, Qt::white);
    return node;
}

void BM_NodeDragData(benchmark::State &state)
{
    std::unique_ptr<NewNode> node(pictureNode());
    qint64 bytes = 0;
    for (auto _ : state) {
        // The caller owns the mime data too. It is freed at the end of each pass, so its deletion
        // is part of the measured time.
        std::unique_ptr<QMimeData> mime(node->createMimeData());
        // QMimeData returns an empty array for a format it lacks, so a byte count of 0 means that
        // item/data was not there.
        bytes = mime->data(QStringLiteral("item/data")).size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_PngAlone(benchmark::State &state)
{
    std::unique_ptr<NewNode> node(pictureNode());
    // The pixmaps are turned into images before the loop, which leaves only the PNG encoding in
    // the timing.
    const QImage label = node->labelPixmap().toImage();
    const QImage picture = node->picture().toImage();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        label.save(&buffer, "PNG");
        // The second PNG is written behind the first in the same buffer, so the size is the sum of
        // both.
        picture.save(&buffer, "PNG");
        bytes = png.size();
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_NodeDragData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_NodeDragData", "BM_PngAlone");
    benchmark::Shutdown();
    return 0;
}
