/*
 * Answers questions about where rectangles lie: whether they hold a point or overlap, and how far
 * and in which direction their centres are apart. The contains overloads all end in the one taking
 * two floats, and the functions on two rectangles work from getCenter.
 */
#include "RectangleF.h"

#include <cmath>

bool RectangleF::operator==(const RectangleF &other) const
{
    return width == other.width && height == other.height;
}

void RectangleF::empty()
{
    x = y = width = height = 0.0f;
}

bool RectangleF::contains(const Vector2D &point) const
{
    return contains(point.x, point.y);
}

bool RectangleF::contains(int px, int py) const
{
    return contains(float(px), float(py));
}

bool RectangleF::contains(float px, float py) const
{
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

bool RectangleF::intersect(const RectangleF &other) const
{
    // The comparisons are strict, so a shared border does not separate the rectangles.
    const bool apart = other.x > x + width || other.x + other.width < x
        || other.y > y + height || other.y + other.height < y;
    return !apart;
}

Vector2D RectangleF::getCenter(const RectangleF &r)
{
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vector2D RectangleF::getBottomCenter(const RectangleF &r)
{
    // As y grows downwards, the bottom edge is at y + height.
    return {r.x + r.width * 0.5f, r.y + r.height};
}

float RectangleF::getDistance(const RectangleF &a, const RectangleF &b)
{
    return Vector2D::distance(getCenter(a), getCenter(b));
}

Vector2D RectangleF::getDirection(const RectangleF &a, const RectangleF &b)
{
    const Vector2D d = getCenter(a) - getCenter(b);
    return d / std::sqrt(d.x * d.x + d.y * d.y);
}

Vector2D RectangleF::getIntersectionDepth(const RectangleF &a, const RectangleF &b)
{
    const Vector2D halfA(a.width / 2.0f, a.height / 2.0f);
    const Vector2D halfB(b.width / 2.0f, b.height / 2.0f);
    const Vector2D d = getCenter(a) - getCenter(b);
    const Vector2D m = halfA + halfB;
    // Touching borders give (0, 0) here, although intersect counts them as overlapping.
    if (std::fabs(d.x) >= m.x || std::fabs(d.y) >= m.y)
        return Vector2D::zero();
    // For two 10 x 10 rectangles at x = 0 and x = 8, d.x is -8 and m.x is 10, so the result is -2:
    // a moves 2 to the left.
    return {d.x > 0 ? m.x - d.x : -m.x - d.x, d.y > 0 ? m.y - d.y : -m.y - d.y};
}
