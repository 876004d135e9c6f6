#pragma once

// An axis-parallel rectangle given by its two corners. The fields keep the order left,
// top, right, bottom; nothing checks that left <= right or top <= bottom, because the
// OpenGL helpers use the same record for pictures counted from the top and for window
// coordinates counted from the bottom.
template <typename T>
class CRectT
{
public:
    T left{};
    T top{};
    T right{};
    T bottom{};

    CRectT() = default;
    CRectT(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}

    void Set(T l, T t, T r, T b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    T Width() const { return right - left; }
    T Height() const { return bottom - top; }

    // Scales the horizontal edges by sx and the vertical ones by sy.
    void Scale(T sx, T sy)
    {
        left *= sx;
        right *= sx;
        top *= sy;
        bottom *= sy;
    }

    // Both borders count as inside.
    bool InRect(T x, T y) const { return left <= x && x <= right && top <= y && y <= bottom; }

    CRectT operator+(const CRectT &o) const
    {
        return CRectT(left + o.left, top + o.top, right + o.right, bottom + o.bottom);
    }

    bool operator==(const CRectT &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRectT &o) const { return !(*this == o); }
};
