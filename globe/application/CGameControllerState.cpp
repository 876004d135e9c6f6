/*
 * Turns raw stick and trigger values into view speeds per tick, and holds the shared controller
 * state and the showcase map list. SpeedsFromAxes applies the dead zone first, then bends each
 * stick value with AxisCurve and scales it by a divisor. The triggers skip the curve: only their
 * difference is kept, which ZoomFactor converts to a distance factor.
 */
#include "CGameControllerState.h"

#include <cmath>

namespace {
constexpr double kFullDistanceKm = 12800.0;
constexpr double kLongitudeDivisor = -5000000.0;
constexpr double kLatitudeDivisor = 12500000.0;
constexpr double kViewAxisDivisor = -25000000.0;
constexpr double kTiltDivisor = 25000000.0;
constexpr double kZoomDivisor = 2500000.0;
} // namespace

CGameControllerState &CGameControllerState::Instance()
{
    static CGameControllerState state;
    return state;
}

void CGameControllerState::Reset()
{
    *this = CGameControllerState();
}

double CGameControllerState::AxisCurve(int value)
{
    // pow of a negative base with a fractional exponent is NaN, so the sign is put back
    // afterwards. -32768 gives -2^24.
    const double magnitude = std::pow(std::abs(double(value)), 1.6);
    return value < 0 ? -magnitude : magnitude;
}

double CGameControllerState::LongitudeTurn(int value, double distanceKm)
{
    // The negative divisor reverses the direction: -32768 at 12800 km gives about +3.36, at 6400
    // km half that.
    return distanceKm / kFullDistanceKm * AxisCurve(value) / kLongitudeDivisor;
}

double CGameControllerState::LatitudeTurn(int value, double distanceKm)
{
    return AxisCurve(value) / kLatitudeDivisor * (distanceKm / kFullDistanceKm);
}

double CGameControllerState::ViewAxisTurn(int value)
{
    return AxisCurve(value) / kViewAxisDivisor;
}

double CGameControllerState::TiltChange(int value)
{
    return AxisCurve(value) / kTiltDivisor;
}

double CGameControllerState::ZoomFactor(int zoom)
{
    // Zero leaves the distance unchanged; 32767 gives about 1.013, -32767 about 0.987.
    return zoom / kZoomDivisor + 1.0;
}

bool CGameControllerState::SpeedsFromAxes(const int axes[6], double distanceKm, SGameControllerSpeeds *speeds)
{
    int value[6];
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        value[i] = ControllerAxis(axes[i]);
        moved = moved || value[i] != 0;
    }
    speeds->mLongitude = LongitudeTurn(value[0], distanceKm);
    speeds->mLatitude = LatitudeTurn(value[1], distanceKm);
    speeds->mViewAxis = ViewAxisTurn(value[2]);
    speeds->mTilt = TiltChange(value[3]);
    // Equally pressed triggers cancel to 0, yet moved is still true.
    speeds->mZoom = value[4] - value[5];
    return moved;
}

const std::vector<SShowcaseMap> &ShowcaseMaps()
{
    static const std::vector<SShowcaseMap> maps = {
        {"570210_135_6.kmz", "Karte: Kilimandscharo"},
        {"570210_059_6a.kmz", "Karte: Bayerische Alpen - Tourismus"},
        {"570210_183_2.kmz", "Karte: Hawaii"},
        {"570210_103_3.kmz", "Karte: Kriml (Oesterreich)"},
        {"570210_103_4.kmz", "Karte: St. Ulrich (Italien)"},
        {"570210_102_2a.kmz", "Karte: Rhonegletscher 1874 (Schweiz)"},
        {"570210_102_2b.kmz", "Karte: Rhonegletscher 2006 (Schweiz)"},
    };
    return maps;
}
