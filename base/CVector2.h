#pragma once

// A point or direction in the plane, also used for texture coordinates.
template <typename T>
class CVector2
{
public:
    T x{};
    T y{};

    CVector2() = default;
    CVector2(T px, T py) : x(px), y(py) {}

    void Set(T px, T py)
    {
        x = px;
        y = py;
    }

    // Address of coordinate i (0 = x, 1 = y), for handing the pair to OpenGL.
    T *v(int i) { return i == 0 ? &x : &y; }
    const T *v(int i) const { return i == 0 ? &x : &y; }

    CVector2 operator+(const CVector2 &o) const { return CVector2(x + o.x, y + o.y); }
    CVector2 operator-(const CVector2 &o) const { return CVector2(x - o.x, y - o.y); }
    bool operator==(const CVector2 &o) const { return x == o.x && y == o.y; }
    bool operator!=(const CVector2 &o) const { return !(*this == o); }
};
