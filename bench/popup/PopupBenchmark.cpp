// Presenting a large picture in the picture pop-up: a 4000 × 3000 picture read from PNG,
// shown in a view of 1920 × 1080, from the request up to the start of its fade-in (scaled
// to fit the view less its margin, content resized, buttons laid out), against
// QPixmap::scaled of the same picture to the same size alone, the work no presentation
// can skip.
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

const QSize kPicture(4000, 3000);
const QRectF kView(0, 0, 1920, 1080);
// The view less 80 pixels each way; the height decides for a 4 : 3 picture.
const QSize kShown(1333, 1000);

// A picture with gradients and lines, so that smooth scaling has work everywhere, read
// back from its PNG as the pop-up's pictures are read from a map's container.
QPixmap largePicture()
{
    QImage image(kPicture, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPicture.width(), kPicture.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::darkGreen, 3));
    for (int x = 0; x < kPicture.width(); x += 37)
        painter.drawLine(x, 0, kPicture.width() - x, kPicture.height());
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QPixmap read;
    read.loadFromData(png, "PNG");
    return read;
}

const QPixmap &picture()
{
    static const QPixmap made = largePicture();
    return made;
}

void BM_PresentLargePicture(benchmark::State &state)
{
    QGraphicsScene scene(kView);
    BildItem2 popup;
    popup.scene = &scene;
    QPixmap button(30, 20);
    button.fill(Qt::white);
    popup.buttonPictures.insert(BildItem2::CloseButton, button);
    popup.buttonPictures.insert(BildItem2::OneToOneButton, button);
    popup.showItem(picture(), QStringLiteral("check"), false);
    const QSizeF fitted = popup.pictureItem()->contentRect().size();
    if (fitted.height() != kShown.height() || std::abs(fitted.width() - kShown.width()) > 1) {
        state.SkipWithError("the picture is not fitted into the view");
        return;
    }
    int shown = 0;
    for (auto _ : state) {
        // A hidden pop-up presents a picture of another name at once.
        state.PauseTiming();
        popup.hide();
        // The fades stopped by the next one are freed as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        popup.showItem(picture(), QString::number(++shown), false);
    }
}

void BM_ScaledAlone(benchmark::State &state)
{
    for (auto _ : state) {
        QPixmap scaled = picture().scaled(kShown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.cacheKey());
    }
}

// Qt scales smoothly on several threads: wall-clock time is what the user waits.
BENCHMARK(BM_PresentLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScaledAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_PresentLargePicture/real_time", "BM_ScaledAlone/real_time");
    benchmark::Shutdown();
    return 0;
}
