#pragma once

#include <cstdint>

// One pixel of a 32-bit raster: red, green, blue, alpha in buffer order.
// LittleEndianInt selects how GetInt reads the four bytes: red first (the base library)
// or as one little-endian word (the atlas program's picture set).
template <class T, bool LittleEndianInt = false>
struct CPixel32T
{
    T r;
    T g;
    T b;
    T a;

    void Set(T red, T green, T blue, T alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
    void SwapRedBlue()
    {
        T t = r;
        r = b;
        b = t;
    }
    // Alpha does not count: a transparent white is as bright as an opaque one.
    int Brightness() const { return int(r) + int(g) + int(b); }

    uint32_t GetInt() const
    {
        if constexpr (LittleEndianInt)
            return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
        else
            return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | uint32_t(a);
    }
    // (r, g, b, a) becomes (a, r, g, b) in byte order.
    void RGBA_to_ARGB()
    {
        T t = a;
        a = b;
        b = g;
        g = r;
        r = t;
    }

    bool operator==(const CPixel32T &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const CPixel32T &o) const { return !(*this == o); }
};

using CPixel32 = CPixel32T<unsigned char>;
static_assert(sizeof(CPixel32) == 4, "a 32-bit pixel must match four buffer bytes");

