// Starting the globe program's main widget inside a benchmark: the sample's globe resources
// written into a temporary folder, a home and a log folder of its own, and the widget shown
// until the start screen has given way to the run view. Header-only: the programs that use
// it link the globe program's own libraries, which the support library does not.
#pragma once

#include "CQGL_VelmoraRavave.h"
#include "GlobalErrorLog.h"
#include "GlobalStartState.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace GlobeBench {

inline void SpinEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// Writes the small sample's globe resources into `dir`/Resources and points the globe program
// at them, with `dir`/home as its home and `dir`/log for its logs; an end the program asks for
// is reported under `name` instead of ending the benchmark. The resources' folder, or an
// empty text when the generator failed (said on stderr).
inline QString PrepareFolders(const QTemporaryDir &dir, const char *name)
{
    const QString resources = dir.filePath(QStringLiteral("Resources"));
    const QString home = dir.filePath(QStringLiteral("home"));
    if (!dir.isValid() || !QDir().mkpath(home))
        return QString();
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(SAMPLEGEN_PROGRAM), {QStringLiteral("--globe"), resources, QStringLiteral("--small")});
    if (!run.waitForFinished(600000) || run.exitCode() != 0) {
        std::fprintf(stderr, "%s: samplegen --globe failed: %s\n", name, run.readAll().constData());
        return QString();
    }
    qputenv("VELMORA_GLOBE_RESOURCES", QFile::encodeName(resources));
    qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("log"))));
    qputenv("HOME", QFile::encodeName(home));
    static const char *program = nullptr;
    program = name;
    GlobalSetExitFunction([](int status) { std::fprintf(stderr, "%s: the program ended with %d\n", program, status); });
    return resources;
}

// Shows the main widget at 1280 x 720 and waits until the start screen has given way to the
// run view; false when it did not within 20 seconds.
inline bool ShowUntilRunView(CQGL_VelmoraRavave *widget)
{
    widget->resize(1280, 720);
    widget->show();
    QElapsedTimer timer;
    timer.start();
    while (widget->mAppMode != EAPPMODE_RUN && timer.elapsed() < 20000) {
        widget->updateGL();
        SpinEvents(20);
    }
    return widget->mAppMode == EAPPMODE_RUN && widget->Engine();
}

// The benchmark program's main widget, shown by `start` until its run view is there; none
// (said on stderr under `name`) when it did not get there, as without an OpenGL display.
inline std::unique_ptr<CQGL_VelmoraRavave> StartMainWidget(const char *name,
                                                           bool (*start)(CQGL_VelmoraRavave *) = ShowUntilRunView)
{
    auto widget = std::make_unique<CQGL_VelmoraRavave>();
    widget->setMinimumSize(0, 0);
    if (start(widget.get()))
        return widget;
    std::fprintf(stderr, "%s: no run view (an X display with OpenGL is needed)\n", name);
    return nullptr;
}

// False, and the benchmark marked as skipped, when there is no main widget to measure.
inline bool HasWidget(benchmark::State &state, const CQGL_VelmoraRavave *widget)
{
    if (widget)
        return true;
    state.SkipWithError("the main widget did not reach the run view");
    return false;
}

// Runs the benchmarks the command line picks (wall-clock times kept for the ratios), then
// `printRatios(reporter)`.
template <class PrintRatios>
int RunBenchmarks(int argc, char **argv, PrintRatios printRatios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace GlobeBench
