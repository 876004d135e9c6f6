#pragma once

#include "CRectT.h"
#include "ReliefGlTexture.h"

namespace NMap3D {

class CGL_Shader_2D;

// A glyph rectangle in texture coordinates with its validity flag.
struct STexRect
{
    bool mValid = false;
    CRectT<float> mRect;
};

// The relief engine's bitmap font: a texture of glyphs in the Windows-1252 code page and a
// table of 256 glyph rectangles (left, top, right, bottom in pixels, y from the picture's
// top). Strings are drawn one textured quad per character with the text program; each
// quad is widened by the border (the halo) on every side, the pen advances by the glyph's
// own width and the character spacing.
class CGL_FontTableau : public CGL_Texture
{
public:
    CGL_FontTableau() = default;

    bool LoadTgaAlphaMem(const unsigned char *tga, const int *rects, int border, int screenHeight,
                         unsigned filter);
    bool InitTableauRects(const int *rects);
    void CalcTextRects();
    void CalcTextRect(const int *rect, CRectT<float> *out) const;

    void StartDraw() const;
    void EndDraw() const;

    float CharWidth(const int *rect, int extra) const;
    float CharHeight(const int *rect, int extra) const;
    float FontWidth(const unsigned char *text) const;
    float FontHeight() const;

    float DrawChar(const CGL_Shader_2D *shader, int code, float x, float y) const;
    // y from the top of the frame to the top of the line; in UTF mode the text is UTF-8.
    float DrawString(const CGL_Shader_2D *shader, const char *text, int x, int y) const;
    // y from the bottom of the frame.
    float DrawStringUc(const CGL_Shader_2D *shader, const char *text, int x, int y) const;
    float DrawStringRaw(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y) const;
    float DrawStringRawUc(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y) const;
    // A backslash, and the character that carries the pen beyond `limit`, end a line.
    int DrawStringLimit(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y, int limit,
                        int extra) const;
    int DrawStringLimitUc(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y, int limit,
                          int extra) const;

    void SetUtfMode(bool on) { mUtfMode = on; }
    void SetFontScale(float scale) { mFontScale = scale; }

    int mScreenHeight = 0;
    STexRect mTexRects[256];
    const int *mTableauRects = nullptr;
    int mBorderX = 0;
    int mBorderY = 0;
    bool mUtfMode = false;
    float mFontScale = 1.0f;
    float mCharSpacing = 2.0f;

private:
    const int *Glyph(int code) const;
};

} // namespace NMap3D
