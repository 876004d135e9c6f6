#pragma once

#include "Vector2D.h"

// An axis-aligned rectangle by its corner with the smallest coordinates (top left on
// screen, y grows downwards) and its size. Map frames on atlas pages are kept in it.
struct RectangleF
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    RectangleF() = default;
    RectangleF(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}

    // Compares the size only: two rectangles of one size at different places are equal.
    bool operator==(const RectangleF &other) const;
    bool operator!=(const RectangleF &other) const { return !(*this == other); }

    void empty();

    // Both borders count as inside.
    bool contains(const Vector2D &point) const;
    bool contains(int px, int py) const;
    bool contains(float px, float py) const;

    // Touching borders count as overlapping.
    bool intersect(const RectangleF &other) const;

    static Vector2D getCenter(const RectangleF &r);
    static Vector2D getBottomCenter(const RectangleF &r);
    static float getDistance(const RectangleF &a, const RectangleF &b);
    // The unit vector from the centre of b to the centre of a; undefined for equal centres.
    static Vector2D getDirection(const RectangleF &a, const RectangleF &b);
    // The signed distance by which a must move along each axis to leave b; (0, 0) when
    // they do not overlap.
    static Vector2D getIntersectionDepth(const RectangleF &a, const RectangleF &b);
};
