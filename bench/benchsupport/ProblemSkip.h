#pragma once

#include <benchmark/benchmark.h>

#include <QString>

// Skips the benchmark with the text of its set-up's problem, if there is one; true when it
// did, so that the benchmark returns before its timed loop.
inline bool skippedFor(const QString &problem, benchmark::State &state)
{
    if (problem.isEmpty())
        return false;
    state.SkipWithError(problem.toLocal8Bit().constData());
    return true;
}
