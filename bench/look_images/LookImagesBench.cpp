// The skin file and the interface images.
//
// A product skin of 20 decorative layers of 2000 × 2000 pixels plus the four corners:
// `setNewSkin` (the adapter's read, the layer index and the four corners exported and
// scaled) against ImageMagick's bare `readImages` of the same file. The process's peak
// resident memory is reported with each.
//
// Filling the interface-image cache after `reinit`: `getPixmap` of every listed image once
// (load and half-scale) against plain QPixmap loads of the same resources.
#include "SkinFile.h"
#include "StandInServices.h"
#include "VelmoraResources.h"
#include "VLPsdManager.h"

#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QString skinPath;
QStringList imageNames;

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

QImage pattern(int size, int seed)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 37 + i * 11) % 360, 160, 200, 180));
        painter.drawEllipse(QPointF((i * 97 + seed * 13) % size, (i * 53 + seed * 29) % size), size / 10.0,
                            size / 12.0);
    }
    return image;
}

bool writeLargeSkin(const QString &path)
{
    QVector<SkinFile::Layer> layers;
    for (int i = 0; i < 20; ++i)
        layers.append({QStringLiteral("Decoration%1").arg(i), pattern(2000, i), QPoint(0, 0)});
    const QImage corner = pattern(64, 99);
    layers.append({QStringLiteral("CornerTopLeft"), corner, QPoint(0, 0)});
    layers.append({QStringLiteral("CornerTopRight"), corner, QPoint(1936, 0)});
    layers.append({QStringLiteral("CornerBottomLeft"), corner, QPoint(0, 1936)});
    layers.append({QStringLiteral("CornerBottomRight"), corner, QPoint(1936, 1936)});
    QString error;
    return SkinFile::write(path, QSize(2000, 2000), layers, &error);
}

void BM_SetNewSkin(benchmark::State &state)
{
    for (auto _ : state) {
        PsdManager2 skin;
        skin.setNewSkin(-1, skinPath);
        if (!skin.loaded || skin.corners.at(3).isNull())
            state.SkipWithError("the skin did not load");
        benchmark::DoNotOptimize(skin.corners);
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_BareMagickRead(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<Magick::Image> pictures;
        Magick::readImages(&pictures, "psd:" + std::string(QFile::encodeName(skinPath).constData()));
        benchmark::DoNotOptimize(pictures);
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_FillImageCache(benchmark::State &state)
{
    VLPsdManager images;
    for (auto _ : state) {
        images.reinit();
        for (const QString &name : qAsConst(imageNames))
            benchmark::DoNotOptimize(images.getPixmap(name));
    }
    state.counters["images"] = imageNames.size();
}

void BM_PlainResourceLoads(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &name : qAsConst(imageNames))
            benchmark::DoNotOptimize(QPixmap(QStringLiteral(":/icons/%1.png").arg(name)));
    }
}

// Both sides load through QPixmap's file constructor and so share Qt's pixmap cache; what
// the first adds is the half-scaling and its own cache.
BENCHMARK(BM_SetNewSkin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareMagickRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillImageCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainResourceLoads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initVelmoraResources();
    const StandInServices services(1.5);

    QTemporaryDir dir;
    skinPath = dir.filePath(QStringLiteral("res.dat"));
    if (!writeLargeSkin(skinPath))
        return 1;
    QFile list(QStringLiteral(VELMORA_SOURCE_DIR "/resources/interface-images.txt"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &raw : list.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("icons/")))
                imageNames.append(line.mid(6));
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
