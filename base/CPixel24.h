#pragma once

// One pixel of a 24-bit raster: red, green, blue, exactly as the bytes lie in the buffer,
// so that a buffer or a palette can be addressed as an array of pixels.
template <class T>
struct CPixel24T
{
    T r;
    T g;
    T b;

    void Set(T red, T green, T blue)
    {
        r = red;
        g = green;
        b = blue;
    }
    // Red in the lowest byte, as colours are written in hexadecimal tables.
    void Set(unsigned int packed)
    {
        r = T(packed & 0xff);
        g = T((packed >> 8) & 0xff);
        b = T((packed >> 16) & 0xff);
    }
    void SwapRedBlue()
    {
        T t = r;
        r = b;
        b = t;
    }
    int Brightness() const { return int(r) + int(g) + int(b); }

    bool operator==(const CPixel24T &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const CPixel24T &o) const { return !(*this == o); }
};

using CPixel24 = CPixel24T<unsigned char>;
static_assert(sizeof(CPixel24) == 3, "a 24-bit pixel must match three buffer bytes");

