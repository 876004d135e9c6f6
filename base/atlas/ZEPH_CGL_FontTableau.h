#pragma once

#include "CGL_FontTableau.h"
#include "ZEPH_CGL_Texture.h"

#include <string>
#include <vector>

// The cover-flow wheel's bitmap font: the library's tableau (".bin" tables, glyph quads,
// measuring) with a spacing added to every advance and texts centred on a position.
// Fonts are 32-bit PNG pictures whose alpha carries the glyphs; failed loads leave their
// message in mLastError for the wheel to show.
class ZEPH_CGL_FontTableau : public ZEPH_CGL_TextureT<CGL_FontTableau>
{
public:
    // The picture (linear, clamped, GL_MODULATE) and its ".bin" table; `windowHeight`
    // goes to mWindowHeight. A missing table keeps the loaded texture.
    bool LoadPngAlpha(const char *picture, const char *table, int windowHeight);
    // False, without a message, when the table cannot be opened.
    bool InitTableauRects(const char *path);
    // Moves the glyph edges as the library does; the left move becomes the spacing, so
    // glyphs widened to the left still follow one another at their old distance.
    void TrimRects(int dl, int dt, int dr, int db);

    // Rounds x and y to the nearest pixel towards zero (x + 0.5 cut) and draws raw; sets
    // no OpenGL state.
    int DrawString(const char *text, int x, int y) const;
    // Draws as DrawStringRawUc with the text's middle at x; answers the end position.
    int DrawStringRawCenter(const char *text, int x, int y) const;

    std::string mLastError;
};
