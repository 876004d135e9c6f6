#pragma once

#include "CSplineCatmullRom3D.h"
#include "CVector2.h"

#include <deque>

// State of the fly-path animation and the helicopter mode, one per process.

// The curve of the fly-path animation; made by the first InitFlyPath, never freed.
extern CSplineCatmullRom3D<double> *StaticSpline;
// The latest travel directions (at most kMaxFlyDirections), averaged into the heading.
extern std::deque<CVector2<double>> gFlyDirections;
constexpr int kMaxFlyDirections = 256;
// Negative moves forward.
extern float gHelicopterSpeed;
// Ticks of standstill left after braking, before the right button reverses.
extern int gHelicopterBrakeHold;
