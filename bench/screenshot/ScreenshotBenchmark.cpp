/*
 * Measures a split-view screenshot from rendering to the saved PNG, next to the bare saving of a
 * picture of comparable size. Two views show the map named in g_file; each pass renders both
 * through their OpenGL widgets, joins the images, adds legends, logo and notice, and saves the
 * result. g_file must be set before the first view is built, since the ShownView constructor reads
 * it.
 */
#include "PatternMapBenchmarkMain.h"
#include "ShownMapScene.h"
#include "SnapShot.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QOpenGLWidget>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
std::string g_file;

// One map view showing the pattern map at scale 0.5, its current level complete.
struct ShownView : ShownMapScene {
    ShownView()
        : ShownMapScene(kViewWidth, kViewHeight)
    {
        open(QStringList(QString::fromStdString(g_file)), 0.5f);
    }
    QImage render()
    {
        auto *gl = static_cast<QOpenGLWidget *>(view->viewport());
        // getOpenGLContext runs with this widget's context current. The two views have their own
        // widgets, so each render makes its own context current and releases it again.
        gl->makeCurrent();
        QImage image;
        SnapShot::getOpenGLContext(gl, scene, &image);
        gl->doneCurrent();
        return image;
    }
};

long PeakMemoryMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the division. It is the peak of the whole process and
    // never falls, so it includes whatever ran before this benchmark.
    return usage.ru_maxrss / 1024;
}

QImage Legend(int height)
{
    QImage legend(600, height, QImage::Format_ARGB32);
    legend.fill(QColor(240, 240, 230));
    return legend;
}

// Render both views, join them, attach both legends, logo and notice, write the file.
void BM_SplitScreenshot(benchmark::State &state)
{
    ShownView first;
    ShownView second;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    QSize size;
    for (auto _ : state) {
        const QImage a = first.render();
        const QImage b = second.render();
        QImage shot = SnapShot::joinViews(a, b, 14);
        const QImage legend = Legend(a.height());
        SnapShot::drawLegende(&shot, &legend, false);
        SnapShot::drawLegende(&shot, &legend, true);
        SnapShot::drawLogo(&shot, QPoint(legend.width() + 20, 0));
        SnapShot::drawNotice(&shot, QStringLiteral("Erde: Staaten\" und \"Erde: Klima"), QPoint(legend.width(), 0));
        if (!shot.save(file)) {
            state.SkipWithError("cannot write the screenshot");
            return;
        }
        size = shot.size();
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["peak_MiB"] = PeakMemoryMiB();
}
// Runs exactly two passes and reports wall-clock time, which includes waiting for the disk.
BENCHMARK(BM_SplitScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Writing a picture of the final size alone.
void BM_SavePictureOfTheSameSize(benchmark::State &state)
{
    const qreal ratio = qApp->devicePixelRatio();
    // Both views, 6 pixels and two legends 600 wide: at ratio 2 this is 3840 * 2 + 6 + 1200 = 8886
    // by 2160 pixels.
    const int width = int(kViewWidth * ratio) * 2 + 6 + 2 * 600;
    const int height = int(kViewHeight * ratio);
    QImage shot(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shot.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7) & 0xff, (y * 5) & 0xff, ((x + y) * 3) & 0xff);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.png"));
    for (auto _ : state) {
        if (!shot.save(file)) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}
BENCHMARK(BM_SavePictureOfTheSameSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Full resolution of a double-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    initVelmoraResources();
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
