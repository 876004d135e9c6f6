#pragma once

#include "RatioReporter.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <cstdio>

// The main of a benchmark that draws with OpenGL (under xvfb-run): a current context, the
// benchmarks the command line picks, then `printRatios(reporter)`.
template <class PrintRatios>
int runGlRatioBenchmarks(int argc, char **argv, PrintRatios printRatios)
{
    QGuiApplication app(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL context (run under xvfb-run)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
