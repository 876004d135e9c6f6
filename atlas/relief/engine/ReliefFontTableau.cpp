/*
 * Draws and measures text from a glyph texture, one quad per character. Loading a picture turns
 * the pixel table into texture rectangles; after that, drawing calls belong between StartDraw and
 * EndDraw, because DrawChar binds no texture and sets no blending itself. The string methods that
 * take y from the top of the frame convert it with mScreenHeight and pass on to their Uc twins,
 * and every string ends up in DrawChar.
 */
#include "ReliefFontTableau.h"

#include "CGL_Shader_2D.h"
#include "NGlobalLog.h"
#include "NUtf2.h"

#include <GL/glew.h>

#include <string>

namespace NMap3D {

namespace {

// The glyph of a font whose table was never taken over: an empty rectangle.
const int kNoGlyph[4] = { 0, 0, 0, 0 };

} // namespace

bool CGL_FontTableau::LoadTgaAlphaMem(const unsigned char *tga, const int *rects, int border, int screenHeight,
                                      unsigned filter)
{
    gdstr << "CGL_FontTableau::LoadTgaAlphaMem START";
    gdlog();
    // The border has to be set before InitTableauRects, since CalcTextRect widens each rectangle
    // by it. The load must also come first, because it supplies the picture size the pixels are
    // divided by.
    mBorderX = mBorderY = border;
    const bool loaded = LoadTextureTgaMem(tga, int(filter));
    if (loaded) {
        gdstr << "LoadTextureTgaMem OK";
        gdlog();
        mScreenHeight = screenHeight;
        InitTableauRects(rects);
    }
    gdstr << "CGL_FontTableau::LoadTgaAlphaMem OK";
    gdlog();
    return loaded;
}

bool CGL_FontTableau::InitTableauRects(const int *rects)
{
    // Only the pointer is kept, so the table of 256 times 4 ints must outlive this object or the
    // next call.
    mTableauRects = rects;
    CalcTextRects();
    return true;
}

void CGL_FontTableau::CalcTextRects()
{
    for (int i = 0; i < 256; ++i)
        CalcTextRect(Glyph(i), &mTexRects[i].mRect);
}

void CGL_FontTableau::CalcTextRect(const int *rect, CRectT<float> *out) const
{
    // A picture without a size counts as 1 by 1, which avoids a division by zero. With a width of
    // 256 and a border of 2, a glyph from 10 to 20 gets left 8/256 and right 22/256.
    const float w = float(mPicture.mWidth > 0 ? mPicture.mWidth : 1);
    const float h = float(mPicture.mHeight > 0 ? mPicture.mHeight : 1);
    out->left = float(rect[0] - mBorderX) / w;
    out->top = float(rect[1] - mBorderY) / h;
    out->right = float(rect[2] + mBorderX) / w;
    out->bottom = float(rect[3] + mBorderY) / h;
}

const int *CGL_FontTableau::Glyph(int code) const
{
    // The mask keeps the index within 0 to 255 even for a negative code: -1 becomes 255. Four ints
    // per glyph put code 65 at entry 260.
    return mTableauRects ? mTableauRects + 4 * (code & 0xFF) : kNoGlyph;
}

void CGL_FontTableau::StartDraw() const
{
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CGL_FontTableau::EndDraw() const
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

float CGL_FontTableau::CharWidth(const int *rect, int extra) const
{
    return mFontScale * float(rect[2] - rect[0] + extra);
}

float CGL_FontTableau::CharHeight(const int *rect, int extra) const
{
    return mFontScale * float(rect[3] - rect[1] + extra);
}

// The spacing follows every character, the last one too, and is not scaled. Glyphs 10 and 12 wide
// at scale 2 with spacing 2 give 20 + 2 + 24 + 2 = 48. Null text gives 0.
float CGL_FontTableau::FontWidth(const unsigned char *text) const
{
    float width = 0;
    for (const unsigned char *p = text; p && *p; ++p)
        width += CharWidth(Glyph(*p), 0) + mCharSpacing;
    return width;
}

float CGL_FontTableau::FontHeight() const
{
    // The space glyph stands for the line height, so its rectangle in the table needs a real
    // height even though it shows nothing.
    return CharHeight(Glyph(32), 0);
}

float CGL_FontTableau::DrawChar(const CGL_Shader_2D *shader, int code, float x, float y) const
{
    const int *r = Glyph(code);
    const CRectT<float> &t = mTexRects[code & 0xFF].mRect;
    // y is the lower edge here and grows upwards, while the table counts from the picture's top,
    // so the lower corner is paired with t.bottom. The quad includes the border but the advance
    // does not: a glyph 10 wide with border 3 and spacing 2 draws 16 wide and moves the pen 12.
    shader->DrawTextureQuad(x, y, x + CharWidth(r, 2 * mBorderX), y + CharHeight(r, 2 * mBorderY), t.left,
                            t.bottom, t.right, t.top);
    return CharWidth(r, 0) + mCharSpacing;
}

float CGL_FontTableau::DrawStringRawUc(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y) const
{
    float pen = float(x);
    for (const unsigned char *p = text; p && *p; ++p)
        pen += DrawChar(shader, *p, pen, float(y));
    return pen;
}

float CGL_FontTableau::DrawStringRaw(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y) const
{
    // Gives the lower edge of the line: in a frame 600 high, y 20 with a font height of 16 becomes
    // 564.
    return DrawStringRawUc(shader, text, x, int(float(mScreenHeight - y) - FontHeight()));
}

float CGL_FontTableau::DrawStringUc(const CGL_Shader_2D *shader, const char *text, int x, int y) const
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    if (!mUtfMode)
        return DrawStringRawUc(shader, bytes, x, y);
    // The converted string needs a named variable, because the pointer from c_str is valid only
    // while the string lives.
    const std::string ansi = NUtf2::Utf8_to_Ansi(bytes, nullptr);
    return DrawStringRawUc(shader, reinterpret_cast<const unsigned char *>(ansi.c_str()), x, y);
}

float CGL_FontTableau::DrawString(const CGL_Shader_2D *shader, const char *text, int x, int y) const
{
    return DrawStringUc(shader, text, x, int(float(mScreenHeight - y) - FontHeight()));
}

int CGL_FontTableau::DrawStringLimitUc(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y,
                                       int limit, int) const
{
    int pen = x;
    for (const unsigned char *p = text; p && *p; ++p) {
        if (*p == '\\') {
            pen = x;
            y = int(float(y) - FontHeight());
            continue;
        }
        // The pen is cut to a whole number after each character, so with a fractional scale it can
        // fall behind DrawStringRawUc: 10 + 7.5 continues at 17.
        pen = int(float(pen) + DrawChar(shader, *p, float(pen), float(y)));
        // Tested after drawing, so the character that crosses the limit still stands on the old
        // line. The next line lies lower, hence the smaller y.
        if (pen > limit) {
            pen = x;
            y = int(float(y) - FontHeight());
        }
    }
    return pen;
}

int CGL_FontTableau::DrawStringLimit(const CGL_Shader_2D *shader, const unsigned char *text, int x, int y,
                                     int limit, int extra) const
{
    return DrawStringLimitUc(shader, text, x, int(float(mScreenHeight - y) - FontHeight()), limit, extra);
}

} // namespace NMap3D
