// WirtschaftManager::setSignatureFile over 500 signatures of 128 × 128 PNG in five groups
// (reading both files, cropping each picture to its opaque area, the smooth scaling and the
// prepared pictures of the panel), against QPixmap::loadFromData of the same 500 pictures.
#include "OffscreenBenchmarkMain.h"
#include "WirtschaftManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSignatures = 500;
constexpr int kGroups = 5;
constexpr int kSide = 128;

// A sign on a transparent canvas with margins that differ from picture to picture.
QByteArray picture(int index)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((index * 37) % 360, 160, 200));
    painter.setPen(QPen(Qt::black, 2));
    const int margin = 8 + index % 24;
    painter.drawEllipse(QRect(margin, margin / 2, kSide - 2 * margin, kSide - margin));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Fixture
{
    QTemporaryDir dir;
    QString xml;
    QString data;
    QList<QByteArray> pictures;

    Fixture() : xml(dir.filePath(QStringLiteral("vlicon.xml"))), data(dir.filePath(QStringLiteral("vlicon.fc")))
    {
        QByteArray bytes(8, '\0');
        QByteArray description("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<signaturen>\n");
        for (int g = 0; g < kGroups; ++g) {
            description += "<gruppe><titel>Gruppe " + QByteArray::number(g) + "</titel><titel-en>Group "
                + QByteArray::number(g) + "</titel-en>\n";
            for (int i = g * kSignatures / kGroups; i < (g + 1) * kSignatures / kGroups; ++i) {
                pictures.append(picture(i));
                description += "<signatur><titel>Zeichen " + QByteArray::number(i) + "</titel><titel-en>Sign "
                    + QByteArray::number(i) + "</titel-en><offset>" + QByteArray::number(bytes.size())
                    + "</offset></signatur>\n";
                bytes += pictures.last();
            }
            description += "</gruppe>\n";
        }
        description += "</signaturen>\n";
        QFile x(xml);
        QFile d(data);
        if (!x.open(QIODevice::WriteOnly) || x.write(description) != description.size() || !d.open(QIODevice::WriteOnly)
            || d.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write the signature files\n");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SetSignatureFile(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // A manager keeps the groups of earlier reads for the pages that still show them:
        // one manager per read, as one product start reads once.
        WirtschaftManager manager;
        manager.setSignatureFile(f.xml, f.data);
        benchmark::DoNotOptimize(manager.groups().size());
    }
    state.SetItemsProcessed(state.iterations() * kSignatures);
}

void BM_DecodeOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (const QByteArray &bytes : f.pictures) {
            QPixmap pixmap;
            pixmap.loadFromData(bytes);
            benchmark::DoNotOptimize(pixmap.width());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSignatures);
}

} // namespace

BENCHMARK(BM_SetSignatureFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
