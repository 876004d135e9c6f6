/*
 * Loads a font picture and its glyph table and draws texts with them. LoadPngAlpha makes the
 * texture first and reads the table second, storing a message for whichever fails.
 */
#include "ZEPH_CGL_FontTableau.h"

namespace {

const char kNotFound[] = "Datei nicht gefunden:";

int RoundForDrawing(int v)
{
    // The cut goes towards zero: 3 stays 3, but -3 becomes -2.
    return int(float(v) + 0.5f);
}

} // namespace

bool ZEPH_CGL_FontTableau::LoadPngAlpha(const char *picture, const char *table, int windowHeight)
{
    ZEPH_CGraflibPng png;
    if (!picture || !png.Read(picture, nullptr) || !png.mData) {
        png.DeleteData();
        mLastError = std::string(kNotFound) + (picture ? picture : "");
        return false;
    }
    CreateTexture(&png);
    // The decoded pixels are released on both paths, here and after a failed read.
    png.DeleteData();
    DebugOpenGL("LoadPngAlpha");
    mWindowHeight = windowHeight;
    if (InitTableauRects(table))
        return true;
    mLastError = std::string(kNotFound) + (table ? table : "");
    return false;
}

bool ZEPH_CGL_FontTableau::InitTableauRects(const char *path)
{
    return path && ReadTableauRects(path);
}

void ZEPH_CGL_FontTableau::TrimRects(int dl, int dt, int dr, int db)
{
    CGL_FontTableau::TrimRects(dl, dt, dr, db);
    mSpacing = dl;
}

int ZEPH_CGL_FontTableau::DrawString(const char *text, int x, int y) const
{
    return DrawStringRaw(text, RoundForDrawing(x), RoundForDrawing(y));
}

int ZEPH_CGL_FontTableau::DrawStringRawCenter(const char *text, int x, int y) const
{
    // Half the width is cut to a whole number: a text 7 wide centred at 100 starts at 97.
    return DrawStringRawUc(text, x - FontWidth(text) / 2, y);
}
