#pragma once

#include <cmath>

// Values several of the engine's files share, named once: the library compiles its files in
// batches, where each file's own copy of one name would clash with another's.

constexpr double kDegToRad = M_PI / 180.0;

// The debug areas the engine traces in (GlobalTrace.h, TraceHooks.h).
constexpr int kTraceLoading = 1;    // map segments and web-map tiles read and written
constexpr int kTraceLabels = 0x80;  // the label lists' visibility and placement
