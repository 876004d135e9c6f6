/*
 * Loads a bitmap font's picture and glyph table, keeps pixel and texture rectangles in step, and
 * measures and draws byte texts as textured quads. The picture's size has to be known first,
 * because the conversions between the two rectangle arrays use mWidth and mHeight; a table then
 * fills one array and the other is calculated from it. The on-use loads take only the PNG's size
 * and leave its name in mPictureOnUse, which BindTexture picks up at the first draw. Drawing moves
 * the pen by Advance, the same step the width functions add up, so measured and drawn widths
 * agree.
 */
#include "CGL_FontTableau.h"

#include "CFileIO.h"
#include "NGLprimitives.h"
#include "PngFile.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace {

constexpr int kGlyphs = 256;
constexpr int kTableBytes = kGlyphs * 16;
constexpr unsigned char kBlank = 32;
// Only DrawStringLimitUc treats this byte as a break; the width functions and the other draw
// functions take it as an ordinary glyph.
constexpr unsigned char kLineBreak = '\\';

// Reads up to one table; answers the number of bytes it got, -1 when the file cannot
// be opened.
int ReadTable(const std::string &path, unsigned char *table)
{
    CFileIO file;
    if (!file.OpenFileRead(path, std::ios::binary))
        return -1;
    // The cap keeps a longer file from overrunning the caller's 4096-byte buffer. An empty file
    // gives 0, which still counts as read and changes no record.
    const int size = std::min(CFileIO::GetFileSize(path.c_str()), kTableBytes);
    if (size > 0)
        file.ReadBytes(table, size);
    file.CloseFile();
    return std::max(size, 0);
}

uint32_t LittleEndianWord(const unsigned char *p)
{
    // Shifts make the result independent of the machine's byte order: the bytes 2C 01 00 00 give
    // 300.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The four fields of record i, as many as the bytes read hold whole.
template <typename T, typename Convert>
void FillRecords(const unsigned char *table, int bytes, CRectT<T> *records, Convert convert)
{
    // Bytes that do not fill a field are dropped: 22 bytes give 5 fields, which are record 0 and
    // the left of record 1.
    const int fields = bytes / 4;
    for (int f = 0; f < fields; ++f) {
        // Four fields make a record, so field 6 is the right edge of record 1.
        CRectT<T> &r = records[f / 4];
        T *field[] = {&r.left, &r.top, &r.right, &r.bottom};
        *field[f % 4] = convert(LittleEndianWord(table + f * 4));
    }
}

// A null text measures and draws as an empty one.
const unsigned char *Bytes(const char *text)
{
    // Unsigned bytes are needed for indexing: 0xE9 must select glyph 233, where a signed char
    // would give a negative index.
    return reinterpret_cast<const unsigned char *>(text ? text : "");
}

void ShowTableFailure(const char *operation, const std::string &path)
{
    GlobalShowError((std::string(operation) + " ***** CGL_FontTableau::InitTableauRects failed:" + path).c_str());
}

} // namespace

bool CGL_FontTableau::LoadPngAlpha(const std::string &picture, const std::string &table, int windowHeight,
                                   ETexMode mode)
{
    // A picture still waiting from an earlier on-use load would otherwise replace this one at the
    // next BindTexture.
    mPictureOnUse.clear();
    STextureParams p = STextureParams::Default();
    GetTexParams(&p, mode);
    if (!LoadTexture(picture.c_str(), &p))
        return false;
    mWindowHeight = windowHeight;
    return InitTableauRects(table);
}

bool CGL_FontTableau::LoadPngAlphaOnUse(const std::string &picture, const std::string &table, int windowHeight,
                                        ETexMode mode)
{
    // The order matters: InitTableauRects divides by the size that KeepPictureForUse sets.
    return KeepPictureForUse(picture, windowHeight, mode) && InitTableauRects(table);
}

bool CGL_FontTableau::LoadPngAlphaNeuOnUse(const std::string &picture, const std::string &table, int windowHeight,
                                           ETexMode mode)
{
    return KeepPictureForUse(picture, windowHeight, mode) && InitTableauRectsNeu(table);
}

bool CGL_FontTableau::KeepPictureForUse(const std::string &picture, int windowHeight, ETexMode mode)
{
    int width = 0;
    int height = 0;
    // Nothing has been changed up to here, so a file that is no PNG leaves the previous font as it
    // was.
    if (!read_png_size(picture.c_str(), &width, &height))
        return false;
    DeleteTexture();
    mWidth = width;
    mHeight = height;
    mPictureOnUse = picture;
    mParamsOnUse = STextureParams::Default();
    GetTexParams(&mParamsOnUse, mode);
    mWindowHeight = windowHeight;
    return true;
}

void CGL_FontTableau::LoadPictureOnUse()
{
    // The name is taken out before the load, so a picture that fails is reported once and not
    // tried again at every draw. The clear is needed because a moved-from string has no guaranteed
    // content.
    const std::string picture = std::move(mPictureOnUse);
    mPictureOnUse.clear();
    if (!LoadTexture(picture.c_str(), &mParamsOnUse))
        GlobalDebug(("***** CGL_FontTableau: font picture not loaded: " + picture).c_str(), 0);
}

bool CGL_FontTableau::LoadPngAlphaNeu(const std::string &picture, const std::string &table, int windowHeight,
                                      ETexMode mode)
{
    mPictureOnUse.clear();
    STextureParams p = STextureParams::Default();
    GetTexParams(&p, mode);
    if (!LoadTexture(picture.c_str(), &p))
        return false;
    mWindowHeight = windowHeight;
    return InitTableauRectsNeu(table);
}

bool CGL_FontTableau::Load(const std::string &colour, const std::string &alpha, const std::string &table,
                           int windowHeight, ETexMode mode)
{
    mPictureOnUse.clear();
    STextureParams p = STextureParams::Default();
    GetTexParams(&p, mode);
    // An alpha picture without any opaque pixel (result 2) was reported and still counts.
    if (LoadTexture(colour.c_str(), alpha.c_str(), &p) == 0)
        return false;
    mWindowHeight = windowHeight;
    return table.empty() || InitTableauRects(table);
}

bool CGL_FontTableau::Load(const std::string &folder, const std::string &name, int windowHeight, ETexMode mode)
{
    return Load(folder + "/" + name + ".tga", folder + "/A_" + name + ".tga", folder + "/R_" + name + ".bin",
                windowHeight, mode);
}

void CGL_FontTableau::GetTexParams(STextureParams *p, ETexMode mode)
{
    switch (mode) {
    case ETEXMODE_NEAREST:
        p->mMinFilter = GL_NEAREST;
        p->mMagFilter = GL_NEAREST;
        p->mFlags = 0;
        break;
    case ETEXMODE_LINEAR:
        p->mMinFilter = GL_LINEAR;
        p->mMagFilter = GL_LINEAR;
        p->mFlags = 0;
        break;
    case ETEXMODE_MIPMAPS:
        p->mMinFilter = GL_LINEAR_MIPMAP_LINEAR;
        p->mMagFilter = GL_LINEAR;
        p->mFlags = STextureParams::FLAG_MIPMAPS | STextureParams::FLAG_ANISOTROPY;
        break;
    // An unknown mode writes only the flags; the filters stay as the caller set them, which for
    // the loaders here means STextureParams::Default().
    default:
        p->mFlags = 0;
        break;
    }
}

bool CGL_FontTableau::InitTableauRects(const std::string &path)
{
    if (ReadTableauRects(path))
        return true;
    ShowTableFailure("InitTableauRects", path);
    return false;
}

bool CGL_FontTableau::ReadTableauRects(const std::string &path)
{
    unsigned char table[kTableBytes];
    const int bytes = ReadTable(path, table);
    if (bytes < 0)
        return false;
    FillRecords(table, bytes, mRects, [](uint32_t word) { return int(int32_t(word)); });
    CalcTextRects();
    return true;
}

bool CGL_FontTableau::InitTableauRectsNeu(const std::string &path)
{
    GlobalDebug("CGL_FontTableau::InitTableauRectsNeu:", path.c_str(), TRACE_CONFIG);
    unsigned char table[kTableBytes];
    const int bytes = ReadTable(path, table);
    if (bytes < 0) {
        ShowTableFailure("InitTableauRectsNeu", path);
        return false;
    }
    GlobalDebug("CGL_FontTableau::InitTableauRectsNeu OK:", path.c_str(), TRACE_CONFIG);
    // The word is the float's bit pattern, so it is copied and not converted: 0x3F000000 becomes
    // 0.5.
    FillRecords(table, bytes, mTexRects, [](uint32_t word) {
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    });
    CalcTextRectsNeu();
    return true;
}

void CGL_FontTableau::BindTexture() const
{
    // Binding is where a font is first used, in drawing code that holds it as const; the
    // picture it loads then was the font's from the start.
    if (!mPictureOnUse.empty())
        const_cast<CGL_FontTableau *>(this)->LoadPictureOnUse();
    glBindTexture(GL_TEXTURE_2D, mTexId);
}

// i indexes both arrays unchecked and must lie in 0 to 255. The texture rectangle is recalculated
// at once so that the pair stays in step.
void CGL_FontTableau::Rect(int i, int left, int top, int right, int bottom)
{
    mRects[i].Set(left, top, right, bottom);
    CalcTextRect(&mRects[i], &mTexRects[i]);
}

// In a picture of 256 x 128, the pixel rectangle (64, 32, 96, 64) becomes (0.25, 0.5, 0.375,
// 0.25): top and bottom change places.
void CGL_FontTableau::CalcTextRect(const CRectT<int> *r, CRectT<float> *t) const
{
    const float w = float(mWidth);
    const float h = float(mHeight);
    // The quad's first corner is its lower one: the glyph's bottom edge goes there.
    t->Set(float(r->left) / w, float(r->bottom) / h, float(r->right) / w, float(r->top) / h);
}

void CGL_FontTableau::CalcTextRects()
{
    for (int i = 0; i < kGlyphs; ++i)
        CalcTextRect(&mRects[i], &mTexRects[i]);
}

// The way back from a table of floats, without exchanging top and bottom: in a picture of 256 x
// 128, (0.25, 0.25, 0.375, 0.5) becomes (64, 32, 96, 64).
void CGL_FontTableau::CalcTextRectNeu(CRectT<int> *r, const CRectT<float> *t) const
{
    const float w = float(mWidth);
    const float h = float(mHeight);
    r->Set(int(t->left * w), int(t->top * h), int(t->right * w), int(t->bottom * h));
    // The level is tested first so that the strings are not built for each of the 256 glyphs when
    // this trace is off.
    if (GdbLevelValid(TRACE_CONFIG)) {
        std::stringstream crect;
        crect << "  crect:" << " l=" << r->left << " t=" << r->top << " r=" << r->right << " b=" << r->bottom;
        GlobalDebug(crect, TRACE_CONFIG);
        std::stringstream trect;
        trect << "  trect:" << " l=" << t->left << " t=" << t->top << " r=" << t->right << " b=" << t->bottom;
        GlobalDebug(trect, TRACE_CONFIG);
    }
}

void CGL_FontTableau::CalcTextRectsNeu()
{
    for (int i = 0; i < kGlyphs; ++i) {
        if (GdbLevelValid(TRACE_CONFIG)) {
            std::stringstream index;
            index << "i=" << i;
            GlobalDebug(index, TRACE_CONFIG);
        }
        CalcTextRectNeu(&mRects[i], &mTexRects[i]);
    }
}

// The amounts are added to the edges, so a positive dl and a negative dr narrow a glyph: columns
// 10 to 20 with dl 1 and dr -1 become 11 to 19, and the advance shrinks with them.
void CGL_FontTableau::TrimRects(int dl, int dt, int dr, int db)
{
    for (CRectT<int> &r : mRects)
        if (r.left < r.right)
            r.Set(r.left + dl, r.top + dt, r.right + dr, r.bottom + db);
    CalcTextRects();
}

// Each edge is scaled and cut to a whole number by itself, so widths may round unevenly: 3 to 8 at
// 0.5 becomes 1 to 4. The texture rectangles follow, divided by the unchanged picture size.
void CGL_FontTableau::ScaleRects(float f)
{
    for (CRectT<int> &r : mRects)
        r.Set(int(float(r.left) * f), int(float(r.top) * f), int(float(r.right) * f), int(float(r.bottom) * f));
    CalcTextRects();
}

int CGL_FontTableau::FontWidth(const char *text) const
{
    int width = 0;
    for (const unsigned char *c = Bytes(text); *c; ++c)
        width += Advance(*c);
    return width;
}

// Advances of 5, 7 and 6 append 5, 12 and 18. Entries already in the vector stay, and the sum
// starts at 0 whatever they hold.
void CGL_FontTableau::FontWidths(const char *text, std::vector<int> &widths) const
{
    int width = 0;
    for (const unsigned char *c = Bytes(text); *c; ++c) {
        width += Advance(*c);
        widths.push_back(width);
    }
}

int CGL_FontTableau::FontHeight() const
{
    return mRects[kBlank].Height();
}

// OpenGL's y grows upwards: with a window height of 600, a line height of 20 and y 10, the lower
// edge is 570 and the text's top lies at 590.
int CGL_FontTableau::LowerEdge(int y) const
{
    return mWindowHeight - FontHeight() - y;
}

// The quad leaves mSpacing out, so spacing becomes a gap after the glyph: a width of 8 with
// spacing 2 draws 8 pixels and moves the pen by 10.
int CGL_FontTableau::DrawGlyph(unsigned char c, int x, int y) const
{
    const CRectT<int> &r = mRects[c];
    const CRectT<float> quad(float(x), float(y), float(x + r.Width()), float(y + r.Height()));
    NGLprimitives::DrawRect(&quad, &mTexRects[c]);
    return Advance(c);
}

int CGL_FontTableau::DrawString(const char *text, int x, int y) const
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    x = DrawStringRaw(text, x, y);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    return x;
}

int CGL_FontTableau::DrawStringRaw(const char *text, int x, int y) const
{
    return DrawStringRawUc(text, x, LowerEdge(y));
}

int CGL_FontTableau::DrawStringRawUc(const char *text, int x, int y) const
{
    // One bind serves the whole text, since all glyphs share the picture. It must come before the
    // first quad because it may still have to load that picture.
    BindTexture();
    for (const unsigned char *c = Bytes(text); *c; ++c)
        x += DrawGlyph(*c, x, y);
    return x;
}

int CGL_FontTableau::DrawStringLimit(const char *text, int x, int y, int maxX, int unused) const
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return DrawStringLimitUc(text, x, LowerEdge(y), maxX, unused);
}

// With x 10, maxX 50 and advances of 15, the pen goes to 25, 40 and 55; the third glyph is drawn,
// then the pen returns to 10 one line lower. The result is the pen on the last line, so it equals
// x when the text ends on such a wrap.
int CGL_FontTableau::DrawStringLimitUc(const char *text, int x, int y, int maxX, int) const
{
    BindTexture();
    int pen = x;
    for (const unsigned char *c = Bytes(text); *c; ++c) {
        // The break itself draws nothing. Directly after a wrap it goes down once more and leaves
        // an empty line.
        if (*c == kLineBreak) {
            y -= FontHeight();
            pen = x;
            continue;
        }
        pen += DrawGlyph(*c, pen, y);
        // A glyph that ends exactly at maxX does not wrap yet.
        if (pen > maxX) {
            y -= FontHeight();
            pen = x;
        }
    }
    return pen;
}
