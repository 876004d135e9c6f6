#pragma once

#include <QPolygonF>

#include <cmath>

// Plane and sphere geometry several of the generator's maps share.
namespace MapGeometry {

constexpr double kPi = 3.14159265358979323846;

inline double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The area a closed ring encloses, whichever way round it runs.
inline double ringArea(const QPolygonF &ring)
{
    double area = 0;
    for (int i = 0, n = ring.size(); i < n; ++i) {
        const QPointF &a = ring.at(i);
        const QPointF &b = ring.at((i + 1) % n);
        area += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(area) / 2;
}

} // namespace MapGeometry
