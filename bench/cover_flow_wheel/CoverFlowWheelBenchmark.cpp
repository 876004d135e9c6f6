/*
 * Times a cover flow wheel of 40 generated pictures drawn into an offscreen framebuffer, and sets
 * a floor beside it: clearing and a gradient for the paint, bare libjpeg decoding for the loading.
 * main makes the context current, binds the framebuffer and writes the picture files before any
 * benchmark runs; the wheel benchmarks then each build their own wheel from those files. Rounds
 * that use OpenGL end in glFinish, so queued drawing is counted in the round that caused it, and
 * wall-clock time includes work done outside the calling thread.
 */
#include "OffscreenGlContext.h"
#include "PictureImages.h"
#include "ZEPH_CGraflibAlpha.h"
#include "ZEPH_CImageWheel.h"
#include "ZEPH_NGLprimitives.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTemporaryDir>

#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1305;
constexpr int kHeight = 829;
// More than the 18 frames the ring holds, so turning it brings in entries that are not on it yet.
constexpr int kEntries = 40;

QTemporaryDir &folder()
{
    // Made on the first call and removed with all the fixtures when the program exits.
    static QTemporaryDir dir;
    return dir;
}

std::string path(const QString &name)
{
    return folder().filePath(name).toStdString();
}

// A thumbnail-like 300 x 200 picture: a map-coloured pattern that differs per entry.
QImage thumbnail(int i)
{
    // This format keeps the bytes in the order R, G, B, A on every platform, which matters because
    // writeFixtures copies them raw.
    QImage image(300, 200, QImage::Format_RGBA8888);
    image.fill(QColor(180, 210, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 12; ++k) {
        // Colours and positions follow from i and k alone, so every run compresses and decodes the
        // same pictures. Entry 2, ellipse 3 gets hue 74 + 87 = 161.
        painter.setBrush(QColor::fromHsv((i * 37 + k * 29) % 360, 90, 220));
        painter.drawEllipse(QPointF((i * 53 + k * 71) % 300, (i * 31 + k * 43) % 200), 40 + k * 3, 25 + k * 2);
    }
    return image;
}

void writeFixtures()
{
    for (int i = 0; i < kEntries; ++i) {
        const QImage image = thumbnail(i);
        const QString jpeg = QString::fromStdString(path(QStringLiteral("T_%1.jpg").arg(i)));
        // JPEG has no alpha channel, so the picture is reduced to three bytes a pixel first.
        image.convertToFormat(QImage::Format_RGB888).save(jpeg, "JPEG", 85);
        ZEPH_CGraflibAlpha rgba;
        rgba.mWidth = image.width();
        rgba.mHeight = image.height();
        rgba.mBits = 32;
        rgba.mData = new unsigned char[size_t(image.sizeInBytes())];
        // One copy is enough because rows of 32-bit pixels carry no padding: 300 * 200 * 4 =
        // 240,000 bytes, just what mWidth, mHeight and mBits describe.
        std::memcpy(rgba.mData, image.constBits(), size_t(image.sizeInBytes()));
        rgba.Write(path(QStringLiteral("T_%1.ialpha").arg(i)).c_str());
    }
    QImage tableau(1024, 230, QImage::Format_RGBA8888);
    tableau.fill(QColor(90, 100, 120, 160));
    tableau.save(QString::fromStdString(path(QStringLiteral("tableau.png"))), "PNG");
}

// The ending picks which set of fixtures the wheel reads, ".ialpha" or ".jpg"; both hold the same
// pictures under the same numbers.
std::unique_ptr<ZEPH_CImageWheel> makeWheel(const char *ending)
{
    auto wheel = std::make_unique<ZEPH_CImageWheel>();
    wheel->SetResourcePath(folder().path().toLocal8Bit().constData());
    // Copies the path set just above, so the two lines cannot change places.
    wheel->mFontPath = wheel->mResourcePath;
    wheel->mShowLabels = false;
    for (int i = 0; i < kEntries; ++i)
        wheel->AddFile(path(QStringLiteral("T_%1%2").arg(i).arg(QLatin1String(ending))).c_str(), "");
    return wheel;
}

// One whole paint of the wheel at rest, as the scene's timer asks for it.
void BM_WheelDraw(benchmark::State &state)
{
    auto wheel = makeWheel(".ialpha");
    // One paint outside the timing takes the work that only a first paint needs.
    wheel->Draw();
    for (auto _ : state) {
        wheel->SetBusy();
        wheel->Draw();
        glFinish();
    }
}
BENCHMARK(BM_WheelDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a paint: clearing and the background gradient alone.
void BM_ClearAndGradient(benchmark::State &state)
{
    const ZEPH_CRectT<float> whole(0, 0, kWidth, kHeight);
    const ZEPH_SColor corners[4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel, so the rectangle covers the whole target. Viewport and matrices
        // are set anew each round, and nothing left by another benchmark shifts the drawing.
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ZEPH_NGLprimitives::DrawRect(&whole, corners);
        glFinish();
    }
}
BENCHMARK(BM_ClearAndGradient)->Unit(benchmark::kMillisecond)->UseRealTime();

// Filling the ring anew: 18 JPEG thumbnails decoded, padded and uploaded.
void BM_InitLoads18Frames(benchmark::State &state)
{
    auto wheel = makeWheel(".jpg");
    // The ring is filled once untimed, so the loop measures refilling it and not the first setup.
    wheel->Init();
    for (auto _ : state) {
        wheel->Init();
        glFinish();
    }
    // Counts thumbnails, not rounds, so the rate compares directly with BM_Libjpeg18.
    state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(BM_InitLoads18Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ring turns on by one frame: one new entry comes round and is loaded.
void BM_OneSlotChange(benchmark::State &state)
{
    auto wheel = makeWheel(".jpg");
    wheel->Init();
    wheel->mMotion.mDirection = true;
    for (auto _ : state) {
        // 18 frames on a full circle stand 360 / 18 = 20 degrees apart, so each step moves the
        // ring by exactly one.
        wheel->mMotion.mAngle -= 20.0f;
        // Keeps the angle from going negative: 10 - 20 = -10 becomes 350.
        if (wheel->mMotion.mAngle < 0.0f)
            wheel->mMotion.mAngle += 360.0f;
        // Called for its effect, not its result: the loop has only changed the angle so far, and
        // the new entry is loaded in here.
        wheel->GetFrontFrame();
        glFinish();
    }
}
BENCHMARK(BM_OneSlotChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 18 JPEGs decoded by libjpeg and nothing else.
void BM_Libjpeg18(benchmark::State &state)
{
    std::vector<unsigned char> row(300 * 3);
    for (auto _ : state) {
        for (int i = 0; i < 18; ++i) {
            FILE *file = std::fopen(path(QStringLiteral("T_%1.jpg").arg(i)).c_str(), "rb");
            jpeg_decompress_struct decoder;
            jpeg_error_mgr errors;
            // The error handler has to be in place before the decoder is created, since creating
            // it can already report an error.
            decoder.err = jpeg_std_error(&errors);
            jpeg_create_decompress(&decoder);
            jpeg_stdio_src(&decoder, file);
            jpeg_read_header(&decoder, TRUE);
            jpeg_start_decompress(&decoder);
            // The output size is known only once decompression has started; here it is 300 * 200 *
            // 3 = 180,000 bytes.
            std::vector<unsigned char> pixels(size_t(decoder.output_width) * decoder.output_height * 3);
            while (decoder.output_scanline < decoder.output_height) {
                JSAMPROW out = pixels.data() + size_t(decoder.output_scanline) * decoder.output_width * 3;
                jpeg_read_scanlines(&decoder, &out, 1);
            }
            jpeg_finish_decompress(&decoder);
            jpeg_destroy_decompress(&decoder);
            std::fclose(file);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(BM_Libjpeg18)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    OffscreenGlContext context(24);
    if (!context.isCurrent()) {
        std::fprintf(stderr, "no OpenGL context: run the benchmark under xvfb-run\n");
        return 1;
    }
    // Declared after the context and so destroyed before it, while the context is still there to
    // delete it. The attachment supplies the depth buffer that BM_ClearAndGradient clears.
    QOpenGLFramebufferObject target(kWidth, kHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
    target.bind();
    glViewport(0, 0, kWidth, kHeight);
    writeFixtures();

    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped one and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
