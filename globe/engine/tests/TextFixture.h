#pragma once

#include "CGL_FontTableau.h"
#include "CGL_TextString.h"
#include "SRavaveParams.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A tableau of 10 x 16 pixel glyphs on a 256 x 256 picture (16 glyphs a row), shared
// layout parameters on the sphere of radius 25, and a view record with profile scale and
// label size factor 1.
struct TextFixture {
    CGL_FontTableau tableau;
    SCharParams params;
    SRavaveParams view;

    TextFixture()
    {
        tableau.mWidth = 256;
        tableau.mHeight = 256;
        for (int g = 0; g < 256; ++g)
            tableau.Rect(g, (g % 16) * 16, (g / 16) * 16, (g % 16) * 16 + 10, (g / 16) * 16 + 16);
        params.mRadiusBase = params.mRadius = 25.0;
        CGL_TextString::mRavaveParams = &view;
        CGL_TextChar::mRavaveParams = &view;
    }

    // A label laid out in full at a point.
    void Make(CGL_TextString &s, const char *text, double lon, double lat, double size = 0.01, unsigned flags = 0)
    {
        s.mParams = &params;
        s.mFlags = flags;
        s.Init(text, &tableau, lon, lat, size);
    }
};

// One string-list record in the layout of a file version, written as the format table gives it.
struct RecordBytes {
    std::vector<unsigned char> bytes;
    void U(uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void F(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U(bits, 4);
    }
};

struct RecordFields {
    std::string text = "Ort";
    uint32_t flags = 0;
    uint16_t tableau = 1;
    float size = 0.02f, size2 = 0.01f;
    uint16_t von = 500, bis = 900;
    float refDistance = 3000;
    std::vector<std::pair<float, float>> curve;
    uint8_t stretchMode = 3;
    uint32_t category = 7;
    float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
};

inline std::vector<unsigned char> Record(int version, const RecordFields &r)
{
    RecordBytes b;
    b.U(uint32_t(r.text.size()), 2);
    b.U(r.flags, version == 257 ? 2 : 4);
    b.U(r.tableau, 2);
    b.F(r.size);
    if (version >= 259)
        b.F(r.size2);
    b.U(r.von, 2);
    b.U(r.bis, 2);
    b.F(r.refDistance);
    b.U(uint32_t(r.curve.size()), 1);
    b.U(r.stretchMode, 1);
    if (version >= 258)
        b.U(r.category, 4);
    if (version >= 259 && (r.flags & 0x10000))
        for (float c : r.colour)
            b.F(c);
    for (size_t i = 0; i < r.text.size(); ++i) {
        b.U(static_cast<unsigned char>(r.text[i]), 1);
        b.F(float(10 + i));
        b.F(50.0f);
        b.F(float(i));
    }
    for (const auto &p : r.curve) {
        b.F(p.first);
        b.F(p.second);
    }
    return b.bytes;
}
