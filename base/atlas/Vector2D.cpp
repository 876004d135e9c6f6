/*
 * Measures the distance between points and turns vectors.
 */
#include "Vector2D.h"

#include <cmath>

float Vector2D::distance(const Vector2D &a, const Vector2D &b)
{
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    return std::sqrt(float(dx * dx + dy * dy));
}

void Vector2D::rotate(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both results need the old x and y, so neither is stored before both are computed.
    const float nx = c * x - s * y;
    const float ny = c * y + s * x;
    x = nx;
    y = ny;
}
