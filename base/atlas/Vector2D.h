#pragma once

// A point or direction in the plane, as a plain value.
struct Vector2D
{
    float x = 0.0f;
    float y = 0.0f;

    Vector2D() = default;
    Vector2D(float x, float y) : x(x), y(y) {}

    static Vector2D zero() { return Vector2D(); }
    static float distance(const Vector2D &a, const Vector2D &b);

    // Turns the vector counter-clockwise (in y-up terms) by `angle` radians.
    void rotate(float angle);

    Vector2D operator+(const Vector2D &o) const { return {x + o.x, y + o.y}; }
    Vector2D operator-(const Vector2D &o) const { return {x - o.x, y - o.y}; }
    Vector2D operator*(float f) const { return {x * f, y * f}; }
    Vector2D operator/(float f) const { return {x / f, y / f}; }
};
