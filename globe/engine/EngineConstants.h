#pragma once

#include <cmath>

// Values several of the engine's files share, named once: the library compiles its files in
// batches, where each file's own copy of one name would clash with another's.

constexpr double kDegToRad = M_PI / 180.0;

// The view centre's latitude stops this far from the equator: a drag towards a pole ends there.
constexpr double kMaxViewLatitude = 85.0;

// An angle brought into -half ... half by whole turns of 2 x half, as repeated steps of a turn
// would: above the range it ends at most at half, below at least at -half. One division
// instead of a loop, which never ended for a value as large as a typed 1e20 or a turn
// divided by the cosine of a pole's latitude.
inline double WrapAngle(double angle, double half)
{
    if (angle >= -half && angle <= half)
        return angle;
    const double wrapped = std::remainder(angle, 2.0 * half);
    if (angle > half && wrapped == -half)
        return half;
    if (angle < -half && wrapped == half)
        return -half;
    return wrapped;
}

// The debug areas the engine traces in (GlobalTrace.h, TraceHooks.h).
constexpr int kTraceLoading = 1;    // map segments and web-map tiles read and written
constexpr int kTraceLabels = 0x80;  // the label lists' visibility and placement
