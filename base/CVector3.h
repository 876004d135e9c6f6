#pragma once

#include <cmath>

// A point or direction in space (eye positions, vertices, normals).
template <typename T>
class CVector3
{
public:
    T x{};
    T y{};
    T z{};

    CVector3() = default;
    CVector3(T px, T py, T pz) : x(px), y(py), z(pz) {}

    void Set(T px, T py, T pz)
    {
        x = px;
        y = py;
        z = pz;
    }

    // Address of coordinate i (0 = x, 1 = y, 2 = z), for handing the triple to OpenGL.
    T *v(int i) { return i == 0 ? &x : (i == 1 ? &y : &z); }
    const T *v(int i) const { return i == 0 ? &x : (i == 1 ? &y : &z); }

    CVector3 operator+(const CVector3 &o) const { return CVector3(x + o.x, y + o.y, z + o.z); }
    CVector3 operator-(const CVector3 &o) const { return CVector3(x - o.x, y - o.y, z - o.z); }
    bool operator==(const CVector3 &o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const CVector3 &o) const { return !(*this == o); }

    // Turns the point about `centre` in the x-y plane by the angle of the sine and cosine;
    // z stays.
    void RotationXY(const CVector3 *centre, T sine, T cosine)
    {
        const T dx = x - centre->x;
        const T dy = y - centre->y;
        x = cosine * dx - sine * dy + centre->x;
        y = sine * dx + cosine * dy + centre->y;
    }

    // Euclidean length.
    T Betrag() const { return static_cast<T>(std::sqrt(x * x + y * y + z * z)); }

    // A zero vector stays zero instead of turning into NaNs.
    void Normalize()
    {
        const T length = Betrag();
        if (length > 0) {
            x /= length;
            y /= length;
            z /= length;
        }
    }

    // This vector becomes the unit cross product a x b.
    void NormalVector(const CVector3 &a, const CVector3 &b)
    {
        Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        Normalize();
    }

    // Unit normal of the triangle a, b, c, on the side from which it runs counter-clockwise.
    void NormalFace(const CVector3 &a, const CVector3 &b, const CVector3 &c) { NormalVector(a - b, b - c); }
};
