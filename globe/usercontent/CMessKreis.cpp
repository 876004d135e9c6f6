/*
 * Measures and draws one leg between two points on the globe. Points arrive through AddVertex,
 * which moves the state from empty to start to complete. DrawMesskreis then recomputes the
 * great-circle length, turns it into an angle at the globe's centre and draws the parts the view
 * flags ask for. The arc drawing relies on the stored length, so CalcDistance has to run before
 * it.
 */
#include "CMessKreis.h"

#include "CCalcDistance.h"
#include "NColors.h"
#include "RavaveViewFlags.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadians = M_PI / 180.0;

double Dot(const CVector3<double> &a, const CVector3<double> &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CVector3<double> Scaled(const CVector3<double> &a, double s)
{
    return CVector3<double>(a.x * s, a.y * s, a.z * s);
}

CVector3<double> Normalised(const CVector3<double> &a)
{
    const double length = std::sqrt(Dot(a, a));
    // A zero vector comes back unchanged instead of being divided by 0.
    return length > 0.0 ? Scaled(a, 1.0 / length) : a;
}

void ArcVertex(const CVector3<double> &p)
{
    glVertex3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}
} // namespace

// The y axis runs through the poles: latitude 90 gives (0, r, 0). On the equator longitude 0 gives
// (-r, 0, 0), 90 gives (0, 0, r) and 180 gives (r, 0, 0).
CVector3<double> CMessKreis::GlobePoint(double longitude, double latitude, double radius)
{
    const double phi = latitude * kRadians;
    const double angle = (180.0 - longitude) * kRadians;
    return CVector3<double>(radius * std::cos(phi) * std::cos(angle), radius * std::sin(phi),
                            radius * std::cos(phi) * std::sin(angle));
}

// Scales metres to globe units: with mA = 25, a height of 6372.5 m becomes 0.025. Once the leg is
// complete, each further point replaces the end and the start stays.
void CMessKreis::AddVertex(double longitude, double latitude, double heightInMetres)
{
    const double height = heightInMetres * mA / kEarthRadiusMetres;
    if (mState == EMPTY)
        SetStart(longitude, latitude, height);
    else
        SetEnde(longitude, latitude, height);
}

// The end is set as well, so a leg with only a start has length 0 and no stale end point.
void CMessKreis::SetStart(double longitude, double latitude, double height)
{
    mStartLong = mEndLong = longitude;
    mStartLati = mEndLati = latitude;
    mStartHeight = mEndHeight = height;
    mState = START;
}

void CMessKreis::SetEnde(double longitude, double latitude, double height)
{
    mEndLong = longitude;
    mEndLati = latitude;
    mEndHeight = height;
    mState = COMPLETE;
}

double CMessKreis::CalcDistance()
{
    // A negative result counts as length 0.
    mLength = std::max(0.0, CCalcDistance::Calc(mStartLong, mStartLati, mEndLong, mEndLati));
    return mLength;
}

// From 170 to -170 the plain difference is -340, which becomes 20, the way across the seam.
// Exactly 180 or -180 is left as it is.
double CMessKreis::LoxoDeltaLongitude() const
{
    double d = mEndLong - mStartLong;
    while (d > 180.0)
        d -= 360.0;
    while (d < -180.0)
        d += 360.0;
    return d;
}

double CMessKreis::CalcLoxoDistance()
{
    const double dLong = LoxoDeltaLongitude();
    const double dLati = mEndLati - mStartLati;
    // About two points per degree: differences of 3 and 4 degrees give 5, so n = 13 points and 12
    // steps. The 3 added keeps n - 1 at 2 or more, so the divisions below are sound even for equal
    // points.
    const int n = static_cast<int>(2.0 * std::sqrt(dLong * dLong + dLati * dLati)) + 3;
    mLoxoLength = 0.0;
    for (int i = 1; i < n; ++i) {
        const double f0 = double(i - 1) / (n - 1);
        const double f1 = double(i) / (n - 1);
        const double meanLati = mStartLati + dLati * (f0 + f1) / 2.0;
        // A degree of longitude shrinks with the cosine of the latitude, taken at the middle of
        // the step; at 60 degrees it counts half.
        const double stepLong = dLong / (n - 1) * std::cos(meanLati * kRadians);
        const double stepLati = dLati / (n - 1);
        mLoxoLength += std::sqrt(stepLong * stepLong + stepLati * stepLati) * kKmPerDegree;
    }
    return mLoxoLength;
}

CVector3<double> CMessKreis::ArcPoint(double angle, double centralAngle) const
{
    const CVector3<double> s = GlobePoint(mStartLong, mStartLati, 1.0);
    const CVector3<double> e = GlobePoint(mEndLong, mEndLati, 1.0);
    // The circle's plane: the start point and the direction towards the end point in it.
    CVector3<double> towards = e - Scaled(s, Dot(e, s));
    // The points are unit vectors, so this compares a squared length: below 1e-12 there is no
    // usable direction to normalise.
    if (Dot(towards, towards) < 1e-24) {
        // Equal or opposite points: any great circle through the start will do.
        towards = std::fabs(s.y) < 0.9 ? CVector3<double>(0, 1, 0) : CVector3<double>(1, 0, 0);
        // Removes the part along s, so the helper axis becomes perpendicular to it. The choice of
        // axis above avoids one nearly parallel to s, which happens with y close to the poles.
        towards = towards - Scaled(s, Dot(towards, s));
    }
    const CVector3<double> w = Normalised(towards);
    // Angle 360 is the start point, 360 - d the end point.
    const double theta = (360.0 - angle) * kRadians;
    const CVector3<double> direction = Scaled(s, std::cos(theta)) + Scaled(w, std::sin(theta));
    double height = mStartHeight;
    // On the arc between the points the height runs from the start's at 360 to the end's at 360 -
    // d. An angle of 0 would divide by 0, so the start height is kept.
    if (centralAngle > 0.0)
        height = mStartHeight + (mEndHeight - mStartHeight) * ((360.0 - angle) / centralAngle);
    return Scaled(direction, mA + height);
}

void CMessKreis::DrawArc(double from, double to) const
{
    // Length to degrees: about 111.23 km gives 1 degree. mArcSteps must be above 0, since the loop
    // divides by it.
    const double centralAngle = mLength / kEarthRadiusKm / kRadians;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= mArcSteps; ++i)
        ArcVertex(ArcPoint(from + (to - from) * i / mArcSteps, centralAngle));
    glEnd();
}

void CMessKreis::DrawLoxo() const
{
    const double dLong = LoxoDeltaLongitude();
    const double dLati = mEndLati - mStartLati;
    const int n = static_cast<int>(2.0 * std::sqrt(dLong * dLong + dLati * dLati)) + 3;
    const double dHeight = (mEndHeight - mStartHeight) / n;
    glColor4fv(NColors::Blau);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) {
        const double f = double(i) / (n - 1);
        ArcVertex(GlobePoint(mStartLong + dLong * f, mStartLati + dLati * f, mA + mStartHeight + dHeight * i));
    }
    glEnd();
}

// Without a second point only the start is marked and no length is computed; `params` is needed
// only for a complete leg. mLoxoLength is 0 after drawing unless the rhumb line is shown.
void CMessKreis::DrawMesskreis(const SRavaveParams *params)
{
    if (mState == EMPTY)
        return;
    const CVector3<double> start = GlobePoint(mStartLong, mStartLati, mA + mStartHeight);
    if (mState == START) {
        glColor4fv(NColors::Schwarz);
        glBegin(GL_POINTS);
        ArcVertex(start);
        glEnd();
        return;
    }
    const bool orthodrome = params->GetFlag(EG3D_FLAG_ORTHODROM);
    const bool loxodrome = params->GetFlag(EG3D_FLAG_LOXODROM);
    const bool greatCircle = params->GetFlag(EG3D_FLAG_GROSSKREIS);
    CalcDistance();
    const double d = mLength / kEarthRadiusKm / kRadians;
    if (orthodrome) {
        glColor4fv(NColors::Gruen);
        DrawArc(360.0 - d, 360.0);
    }
    glColor4fv(NColors::Schwarz);
    glBegin(GL_POINTS);
    ArcVertex(start);
    glEnd();
    if (greatCircle) {
        glEnable(GL_LINE_STIPPLE);
        // The pattern alternates single bits and each is stretched by 8, giving dashes and gaps of
        // 8 pixels.
        glLineStipple(8, 0x5555);
        glColor4fv(NColors::Rot);
        // Stops where the solid arc begins, so the dashes do not run over it; without the arc the
        // full circle is dashed.
        DrawArc(0.0, orthodrome ? 360.0 - d : 360.0);
        glDisable(GL_LINE_STIPPLE);
    }
    if (loxodrome) {
        CalcLoxoDistance();
        DrawLoxo();
    } else {
        mLoxoLength = 0.0;
    }
    mNewLeg = false;
}
