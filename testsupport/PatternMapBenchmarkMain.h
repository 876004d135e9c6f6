#pragma once

#include "PatternTileContainer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

// The main of a map benchmark that draws through OpenGL: a compatibility context, an
// application, and a 10,000 x 7,000 JPEG pattern map written to `file` for the run. A
// `reporter` takes the results (the console's by default); `afterRun` runs once all
// benchmarks have, while the map and the application still exist.
inline int RunPatternMapBenchmarks(int argc, char **argv, std::string &file,
                                   benchmark::BenchmarkReporter *reporter = nullptr,
                                   const std::function<void()> &afterRun = {})
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    file = dir.filePath(QStringLiteral("K_bench.idx")).toStdString();
    if (!PatternTileContainer::Write(file, 10000, 7000, Tile::CPictureContainer::TypeJpeg)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    if (afterRun)
        afterRun();
    return 0;
}
