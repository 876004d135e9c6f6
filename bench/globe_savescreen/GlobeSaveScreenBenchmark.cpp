// The globe view as a picture at 1920 x 1080 through the main widget on the generated sample
// resources. SaveScreen: the save slot's whole work after its dialog (a frame drawn into the
// back buffer, the read-back, flip, colour swap, print logo, PNG file). Clipboard: the copy
// to the clipboard (the same capture, an alpha channel, an image of its own). ReadPixels, the
// floor: reading the same pixels back alone. Needs an X display with OpenGL (xvfb-run) and
// the sample generator.
#include "CQGL_VelmoraRavave.h"
#include "GlobalMetrics.h"
#include "GlobeBenchStart.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cstdio>
#include <vector>

namespace {

CQGL_VelmoraRavave *gWidget = nullptr;
QString gPicture;

void SaveScreen(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->FileDialogs().SetSaveChooser([](QWidget *, const QString &, const QString &, const QString &) {
        return gPicture;
    });
    for (auto _ : state) {
        QFile::remove(gPicture);
        gWidget->SlotSaveScreen();
    }
    if (!QFile::exists(gPicture))
        state.SkipWithError("no picture was written");
    state.counters["width"] = int(GlobalWindowWidth()) / 16 * 16;
    state.counters["height"] = int(GlobalWindowHeightValue()) / 16 * 16 - int(GlobalPanelHeight());
}
BENCHMARK(SaveScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void Clipboard(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    for (auto _ : state)
        gWidget->ScreenToClippboard();
}
BENCHMARK(Clipboard)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void ReadPixels(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    const int width = int(GlobalWindowWidth()) / 16 * 16;
    const int height = int(GlobalWindowHeightValue()) / 16 * 16 - int(GlobalPanelHeight());
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    gWidget->makeCurrent();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(ReadPixels)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString resources = GlobeBench::PrepareFolders(dir, "bench_globe_savescreen");
    if (resources.isEmpty())
        return 1;
    gPicture = dir.filePath(QStringLiteral("bild.png"));
    auto widget = GlobeBench::StartMainWidget("bench_globe_savescreen");
    if (widget) {
        widget->resize(1920, 1080);
        for (int i = 0; i < 20; ++i) {
            widget->updateGL();
            GlobeBench::SpinEvents(20);
        }
        gWidget = widget.get();
    }
    const int status = GlobeBench::RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("SaveScreen/min_time:2.000/real_time", "ReadPixels/min_time:2.000/real_time");
        reporter.printRatio("Clipboard/min_time:2.000/real_time", "ReadPixels/min_time:2.000/real_time");
    });
    gWidget = nullptr;
    return status;
}
