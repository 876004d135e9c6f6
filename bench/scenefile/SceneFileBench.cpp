// Scene files: the write of a split scene with its 256-pixel preview (PNG, Base64, the
// document and the file), and Szene::details of a 200 KB file next to the bare DOM parse
// of the same bytes, which details cannot beat.
#include "SceneFileWriter.h"
#include "Szene.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QImage previewPicture()
{
    QImage image(256, 256, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 256, 256);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(200, 220, 140));
    painter.fillRect(image.rect(), gradient);
    // From i = 37 on the upper end lies right of the image (37 * 7 = 259) and the painter clips
    // it; the lower ends run from 256 back to 61.
    for (int i = 0; i < 40; ++i)
        painter.drawLine(i * 7, 0, 256 - i * 5, 256);
    return image;
}

// Two views that differ only in id, map and active flag: view 0 is active, and the map ids come
// out as 570310_010_01_01 and 570310_011_01_01.
SceneLayout splitLayout()
{
    SceneLayout layout;
    layout.layoutCode = 15;
    layout.sizes = { 640, 640 };
    for (int id : { 0, 1 }) {
        SceneViewState view;
        view.active = id == 0;
        view.id = id;
        view.mapId = QStringLiteral("570310_01%1_01_01").arg(id);
        view.zoom = 0.37;
        view.x1 = 0.41;
        view.y1 = 0.27;
        view.layers = QStringList { QStringLiteral("Staaten"), QStringLiteral("Staaten Beschriftung"), QStringLiteral("Flüsse") };
        layout.views << view;
    }
    return layout;
}

void BM_SaveSplitSceneWithPreview(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("split.vl"));
    const QImage picture = previewPicture();
    const SceneLayout layout = splitLayout();
    // The picture and the layout are made once outside the loop; encoding, document and file write
    // are repeated in each pass. A new frame each time means the PNG goes into an empty array.
    for (auto _ : state) {
        SceneFrame frame;
        frame.version = QStringLiteral("2.6.1.10047");
        frame.produkt = QStringLiteral("570310");
        frame.titel = QStringLiteral("Vergleich");
        frame.withPreview = true;
        QBuffer buffer(&frame.previewPng);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        QDomElement scene;
        // document() hands back the scene element through the pointer, and both append calls need
        // it, so it has to come first.
        QDomDocument document = SceneFileWriter::document(frame, &scene);
        SceneFileWriter::appendMapManager(scene, layout);
        SceneFileWriter::appendPaintManager(scene, { 0, 1 });
        benchmark::DoNotOptimize(SceneFileWriter::write(path, document));
    }
}
BENCHMARK(BM_SaveSplitSceneWithPreview)->Unit(benchmark::kMicrosecond);

// A scene file of about 200 KB: a preview and many drawing elements.
QByteArray largeScene()
{
    SceneFrame frame;
    frame.version = QStringLiteral("2.6.1.10047");
    frame.produkt = QStringLiteral("570310");
    frame.titel = QStringLiteral("Groß");
    frame.withPreview = true;
    QBuffer buffer(&frame.previewPng);
    buffer.open(QIODevice::WriteOnly);
    previewPicture().save(&buffer, "PNG");
    QDomElement scene;
    QDomDocument document = SceneFileWriter::document(frame, &scene);
    SceneFileWriter::appendMapManager(scene, splitLayout());
    const QList<QDomElement> infos = SceneFileWriter::appendPaintManager(scene, { 0, 1 });
    QByteArray bytes;
    // Serialising the whole document is costly, so its size is refreshed only at every hundredth
    // item. The loop ends at the first multiple of 100 where the text reaches 204,800 bytes, and
    // bytes then holds every item added so far.
    for (int i = 0; bytes.size() < 200 * 1024; ++i) {
        QDomElement item = document.createElement(QStringLiteral("item"));
        QDomElement path = document.createElement(QStringLiteral("path"));
        // For i = 1 this gives "M 1 2 L 41 3 L 8 1 Z".
        path.setAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 L %3 %4 L %5 %6 Z").arg(i).arg(i * 2).arg(i + 40).arg(i * 3).arg(i + 7).arg(i));
        item.appendChild(path);
        // A QDomElement is a handle to a shared node, so appending to this copy changes the
        // document. The two ids above must have given two elements, as i % 2 alternates between
        // them.
        QDomElement info = infos.at(i % 2);
        info.appendChild(item);
        if (i % 100 == 0)
            bytes = SceneFileWriter::toBytes(document);
    }
    return bytes;
}

void BM_Details200K(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.vl"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(largeScene());
    // Closing flushes the buffered bytes, so details() finds the complete file at path.
    file.close();
    Szene szene(nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(szene.details(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}
BENCHMARK(BM_Details200K)->Unit(benchmark::kMicrosecond);

void BM_DomSetContent200K(benchmark::State &state)
{
    // The bytes are already in memory, so this floor holds no file access.
    const QByteArray bytes = largeScene();
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(bytes));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_DomSetContent200K)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Read when QGuiApplication is constructed, so it has to be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
