// The globe's stereo rotation writes 720 movie frames: what one 1920 x 1080 frame costs in
// SaveMovieframePng, and how that splits into glReadPixels and the PNG writer on the same
// pixels. Run under xvfb-run; Mesa's software renderer stands in for the graphics card.
#include "CGraflibPng.h"
#include "CSaveScreenGL.h"
#include "OffscreenGlContext.h"

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QTemporaryDir *gDir = nullptr;

// A frame with some structure, so the PNG coder has realistic work.
void DrawFrame()
{
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.2f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 200; ++i) {
        glColor3f((i % 7) / 7.0f, (i % 11) / 11.0f, (i % 13) / 13.0f);
        const float x = float((i * 97) % kWidth);
        const float y = float((i * 53) % kHeight);
        glVertex2f(x, y);
        glVertex2f(x + 300, y + 40);
        glVertex2f(x + 120, y + 260);
    }
    glEnd();
    glFinish();
}

void BM_SaveMovieframePng(benchmark::State &state)
{
    CSaveScreenGL saver;
    // The trailing separator keeps the protocol file inside the temporary folder.
    const std::string folder = gDir->path().toStdString() + "/";
    int frame = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(saver.SaveMovieframePng(folder, frame++ % 4, kWidth, kHeight, 0));
}

void BM_ReadPixels(benchmark::State &state)
{
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

void BM_PngWriter(benchmark::State &state)
{
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    CGraflibPng png;
    png.mWidth = kWidth;
    png.mHeight = kHeight;
    png.mBits = 24;
    png.mData = pixels.data();
    const std::string path = gDir->filePath("writer.png").toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(png.Write(path.c_str(), nullptr));
    png.mData = nullptr;
}

BENCHMARK(BM_SaveMovieframePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    QGuiApplication app(argc, argv);

    OffscreenGlContext context;
    if (!context.isCurrent()) {
        std::fprintf(stderr, "no OpenGL context: run under xvfb-run\n");
        return 1;
    }
    QOpenGLFramebufferObject frame(kWidth, kHeight);
    frame.bind();
    DrawFrame();

    QTemporaryDir dir;
    gDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
