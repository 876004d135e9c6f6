#pragma once

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

// The main of a benchmark that needs a Qt application of type `Application` but no display:
// the offscreen platform, then the benchmarks the command line picks.
template <class Application>
int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The same with a ratio reporter, then `printRatios(reporter)`.
template <class Application, class PrintRatios>
int runOffscreenRatioBenchmarks(int argc, char **argv, PrintRatios printRatios)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
