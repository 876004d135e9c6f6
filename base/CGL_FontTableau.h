#pragma once

#include "CGL_Texture.h"
#include "CRectT.h"

#include <string>
#include <vector>

// Text drawn from a bitmap font: one picture (the tableau, held in the inherited texture)
// with the glyphs of all 256 byte values, and a table that says where each glyph lies.
// Every byte of a text is one textured quad; the next starts where the previous ends.
// Texts are bytes, not UTF-8: bytes from 128 on select glyphs 128 to 255.
//
// mRects[i] is glyph i's pixel rectangle (left, top, right, bottom), mTexRects[i] its
// texture rectangle. A glyph whose left is not smaller than its right is empty. The quad
// of a glyph takes mTexRects[i].top at its lower edge and mTexRects[i].bottom at its upper
// edge; texture coordinate t counts from the first stored row of the picture (t = row / H).
//
// Glyph tables, each exactly 4096 bytes: 256 records of 16 bytes, record i for byte value
// i, little-endian, no header. A shorter file fills the records it reaches; the others
// keep what they held.
//
//   ".bin" (old form; "R_" + font name + ".bin" beside the picture): four signed 32-bit
//   integers left, top, right, bottom, the glyph's pixel rectangle with y growing
//   downwards in a picture stored top row first. The texture rectangle becomes
//   (left / W, bottom / H, right / W, top / H).
//
//   ".rects" (new form; font name + ".rects"): four 32-bit floats, the texture rectangle
//   as drawn: (left / W, t of the glyph's lower edge, right / W, t of its upper edge).
//   The pixel rectangle becomes (left x W, top x H, right x W, bottom x H), each cut
//   towards zero, so its second value is the smaller one. Pictures of this form are
//   therefore stored bottom row first (as an OpenGL read-back delivers them): stored row r
//   holds the glyphs' row r counted from below, and a glyph in the stored rows b to u - 1
//   and the columns l to r - 1 has the record (l / W, b / H, r / W, u / H).
//
// Pictures: a 32-bit PNG whose alpha carries the glyphs' coverage over white (LoadPngAlpha,
// LoadPngAlphaNeu), or a 24-bit colour TGA (font name + ".tga") with an 8-bit alpha TGA
// ("A_" + font name + ".tga", Load) of the same size. DrawString blends with the alpha.
// The line height is the height of the blank's glyph (byte 32). Glyphs are drawn from one
// lower edge, so each glyph's rectangle spans the whole line (ascent plus descent) and is
// as wide as the character's advance; the pen moves on by that width.

// Filtering of a tableau's texture (clamped to the edge in every mode; other values act
// as linear).
enum ETexMode {
    ETEXMODE_NEAREST = 0, // GL_NEAREST both ways: pixel-exact text
    ETEXMODE_LINEAR = 1,  // GL_LINEAR both ways
    ETEXMODE_MIPMAPS = 2  // trilinear mipmaps with the strongest anisotropy
};

class CGL_FontTableau : public CGL_Texture
{
public:
    // Loading. `windowHeight` goes to mWindowHeight (callers pass GlobalWindowHeight()).
    // A table that cannot be read is shown to the user and answers false; the picture stays.
    bool LoadPngAlpha(const std::string &picture, const std::string &table, int windowHeight, ETexMode mode);
    bool LoadPngAlphaNeu(const std::string &picture, const std::string &table, int windowHeight, ETexMode mode);
    // LoadPngAlpha with the picture read at the first BindTexture: the table and the sizes
    // come from the files now, so texts can be laid out, but a font no view draws costs
    // no decoding and no texture. False when the picture is no PNG or the table is unread.
    bool LoadPngAlphaOnUse(const std::string &picture, const std::string &table, int windowHeight, ETexMode mode);
    // The same for LoadPngAlphaNeu's table of float rectangles.
    bool LoadPngAlphaNeuOnUse(const std::string &picture, const std::string &table, int windowHeight, ETexMode mode);
    // Colour and alpha pictures; an alpha picture that is zero everywhere still counts as
    // loaded. An empty table name leaves the rectangles as they are.
    bool Load(const std::string &colour, const std::string &alpha, const std::string &table, int windowHeight,
              ETexMode mode);
    // Load(folder/name.tga, folder/A_name.tga, folder/R_name.bin, ...).
    bool Load(const std::string &folder, const std::string &name, int windowHeight, ETexMode mode);

    // Writes the filters and flags of `mode` into `p`; the wrap mode stays.
    static void GetTexParams(STextureParams *p, ETexMode mode);

    bool InitTableauRects(const std::string &path);
    bool InitTableauRectsNeu(const std::string &path);

    void BindTexture() const;

    // Rectangles. The pixel-first operations need the picture loaded (its size divides).
    void Rect(int i, int left, int top, int right, int bottom);
    void CalcTextRect(const CRectT<int> *r, CRectT<float> *t) const;
    void CalcTextRects();
    void CalcTextRectNeu(CRectT<int> *r, const CRectT<float> *t) const;
    void CalcTextRectsNeu();
    // Moves the edges of every non-empty glyph; empty glyphs stay empty.
    void TrimRects(int dl, int dt, int dr, int db);
    void ScaleRects(float f);

    // Measuring; the text ends at its zero byte.
    int FontWidth(const char *text) const;
    // Appends the width of the text up to and including each character.
    void FontWidths(const char *text, std::vector<int> &widths) const;
    int FontHeight() const;

    // Drawing; each answers the x after the last glyph. y counts from the window's top for
    // DrawString, DrawStringRaw and DrawStringLimit (the text's top edge), and is the
    // OpenGL window y of the glyphs' lower edge for the "Uc" forms.
    //
    // DrawString switches texturing and alpha blending on, draws in opaque white and
    // switches both off again. The Raw forms change nothing but the bound texture.
    int DrawString(const char *text, int x, int y) const;
    int DrawStringRaw(const char *text, int x, int y) const;
    int DrawStringRawUc(const char *text, int x, int y) const;
    // A backslash starts a new line one line height lower at x; after a glyph that ends
    // beyond maxX the next character starts a new line (the glyph itself is drawn whole).
    // DrawStringLimit switches texturing and blending on and keeps the current colour.
    int DrawStringLimit(const char *text, int x, int y, int maxX, int unused = 0) const;
    int DrawStringLimitUc(const char *text, int x, int y, int maxX, int unused = 0) const;

    int mId = 0;
    int mWindowHeight = 0;
    // Pixels added to every glyph's advance (measuring and drawing); the globe's tableaux
    // keep 0, the atlas program's set it when trimming their glyphs.
    int mSpacing = 0;
    CRectT<int> mRects[256];
    CRectT<float> mTexRects[256];

protected:
    // Reads a ".bin" table into the rectangles; false, without a message, when the file
    // cannot be opened.
    bool ReadTableauRects(const std::string &path);
    // The pen's move after glyph c.
    int Advance(unsigned char c) const { return mRects[c].Width() + mSpacing; }

private:
    // The picture's size now and its name for the first use; false when it is no PNG.
    bool KeepPictureForUse(const std::string &picture, int windowHeight, ETexMode mode);
    // Loads the picture that LoadPngAlphaOnUse left for the first use.
    void LoadPictureOnUse();

    std::string mPictureOnUse;
    STextureParams mParamsOnUse;

    // Draws glyph c with its lower left corner at (x, y); answers its advance.
    int DrawGlyph(unsigned char c, int x, int y) const;
    // The glyphs' lower edge for a text whose top is y pixels below the window's top.
    int LowerEdge(int y) const;
};
