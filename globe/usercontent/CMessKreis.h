#pragma once

#include "CVector3.h"

struct SRavaveParams;

// One leg of a distance measurement: from its start point to its end point along the
// great circle, drawn as an arc (and optionally the rest of the circle and the rhumb line)
// at sea-level radius plus the points' heights.
class CMessKreis
{
public:
    static constexpr double kEarthRadiusKm = 6372.795491841688;
    static constexpr double kEarthRadiusMetres = 6372500.0;
    static constexpr double kKmPerDegree = 111.2262638888889;
    static constexpr int kArcSteps = 64;

    enum EState { EMPTY = 0, START = 1, COMPLETE = 2 };

    // The point of the globe at radius `radius`: the direction the drawing tool projects to.
    static CVector3<double> GlobePoint(double longitude, double latitude, double radius);

    // In state 0 the point becomes start and end (state 1), then the end (state 2).
    void AddVertex(double longitude, double latitude, double heightInMetres);
    // The same with the height in globe units.
    void SetStart(double longitude, double latitude, double height);
    void SetEnde(double longitude, double latitude, double height);
    // Great-circle length in km, stored and returned.
    double CalcDistance();
    // Rhumb-line length in km, the shorter way across the 180-degree seam, stored and returned.
    double CalcLoxoDistance();
    // Draws the leg as the view's flags 35 (arc), 36 (rhumb line) and 37 (rest of the great
    // circle) ask; the lengths are recomputed.
    void DrawMesskreis(const SRavaveParams *params);

    double mA = 25.0;
    double mB = 25.0;
    double mArcStart = 0.0;
    double mArcEnd = 360.0;
    CVector3<double> mCentre;
    int mArcSteps = kArcSteps;
    EState mState = EMPTY;
    bool mNewLeg = true;
    double mLength = 0.0;     // km
    double mLoxoLength = 0.0; // km
    double mStartLong = 0.0, mStartLati = 0.0, mStartHeight = 0.0;
    double mEndLong = 0.0, mEndLati = 0.0, mEndHeight = 0.0;

private:
    // The arc from angle `from` to `to` (degrees along the circle; 360 is the start point,
    // 360 - d the end point) as one strip of kArcSteps + 1 points.
    void DrawArc(double from, double to) const;
    void DrawLoxo() const;
    // The circle point at an arc angle, with the height interpolated between the points.
    CVector3<double> ArcPoint(double angle, double centralAngle) const;
    // Longitude difference from start to end, the shorter way round.
    double LoxoDeltaLongitude() const;
};
