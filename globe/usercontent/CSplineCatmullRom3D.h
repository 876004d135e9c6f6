#pragma once

#include <cmath>
#include <vector>

// One control point of a Catmull-Rom curve.
template <class T>
struct SSplinePoint {
    T mPosition[3] = {0, 0, 0};
    T mTangent[3] = {0, 0, 0};
    T mTension = 1;
    // Straight distance from the previous point; 0 for the first and for a point not yet
    // prepared.
    T mSegmentLength = 0;
    // Distance along the control polygon from the first point.
    T mCumulatedLength = 0;
};

// A Catmull-Rom curve through 3D control points, walked by the fraction of the control
// polygon's length. The fly-path animation flies along it; the drawing and measuring tools
// draw their curves with it. Lengths are plain Euclidean over the raw coordinates.
template <class T>
class CSplineCatmullRom3D
{
public:
    void AddPoint(T x, T y, T z)
    {
        SSplinePoint<T> p;
        p.mPosition[0] = x;
        p.mPosition[1] = y;
        p.mPosition[2] = z;
        mPoints.push_back(p);
    }

    void Clear()
    {
        mPoints.clear();
        mPreparedCount = -1;
    }

    // Tangents and lengths, once per change of the point count. The tangents are taken
    // before the lengths, so they see the segment lengths of the previous preparation
    // (0 for new points).
    void Prepare()
    {
        const int n = static_cast<int>(mPoints.size());
        if (n < 2 || mPreparedCount == n)
            return;
        mPreparedCount = n;
        for (int i = 0; i < n; ++i)
            CalcTangent(i);
        mPoints[0].mSegmentLength = 0;
        mPoints[0].mCumulatedLength = 0;
        mTotalLength = 0;
        for (int i = 1; i < n; ++i) {
            T sum = 0;
            for (int k = 0; k < 3; ++k) {
                const T d = mPoints[i].mPosition[k] - mPoints[i - 1].mPosition[k];
                sum += d * d;
            }
            mPoints[i].mSegmentLength = std::sqrt(sum);
            mTotalLength += mPoints[i].mSegmentLength;
            mPoints[i].mCumulatedLength = mTotalLength;
        }
    }

    void CalcTangent(int i)
    {
        const int n = static_cast<int>(mPoints.size());
        if (i < 0 || i >= n)
            return;
        const SSplinePoint<T> &prev = mPoints[i < 1 ? 0 : i - 1];
        const SSplinePoint<T> &next = mPoints[i > n - 2 ? n - 1 : i + 1];
        SSplinePoint<T> &p = mPoints[i];
        for (int k = 0; k < 3; ++k) {
            T t = (next.mPosition[k] - prev.mPosition[k]) * T(0.5);
            if (p.mSegmentLength > 0)
                t /= p.mSegmentLength;
            p.mTangent[k] = t * p.mTension;
        }
    }

    T GetTotalLength() const { return mPoints.size() >= 2 ? mPoints.back().mCumulatedLength : T(0); }

    // The curve point at `fraction` of the total length; beyond 1 the last cubic is
    // extrapolated. False with fewer than two points or a negative fraction.
    bool GetPoint(T fraction, T *x, T *y, T *z) const
    {
        const int n = static_cast<int>(mPoints.size());
        if (n < 2)
            return false;
        const T d = fraction * mTotalLength;
        int i = n - 2;
        while (i >= 0 && mPoints[i].mCumulatedLength > d)
            --i;
        if (i < 0)
            return false;
        const SSplinePoint<T> &a = mPoints[i];
        const SSplinePoint<T> &b = mPoints[i + 1];
        // A zero-length last segment has no parameter: its end is the last point.
        if (b.mSegmentLength <= 0) {
            *x = b.mPosition[0];
            *y = b.mPosition[1];
            *z = b.mPosition[2];
            return true;
        }
        const T s = (d - a.mCumulatedLength) / b.mSegmentLength;
        const T s2 = s * s;
        const T s3 = s2 * s;
        const T h00 = 2 * s3 - 3 * s2 + 1;
        const T h10 = s3 - 2 * s2 + s;
        const T h01 = -2 * s3 + 3 * s2;
        const T h11 = s3 - s2;
        T out[3];
        for (int k = 0; k < 3; ++k)
            out[k] = h00 * a.mPosition[k] + h10 * a.mTangent[k] + h01 * b.mPosition[k] + h11 * b.mTangent[k];
        *x = out[0];
        *y = out[1];
        *z = out[2];
        return true;
    }

    int PointCount() const { return static_cast<int>(mPoints.size()); }

    std::vector<SSplinePoint<T>> mPoints;
    T mTotalLength = 0;
    int mPreparedCount = 0;
};
