#include "CG3DResourceString.h"

#include "CG3DGlobals.h"
#include "CG3DResourceFont.h"

#include <GL/gl.h>

namespace {
// The default colour every string shares.
float gStringWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

CG3DResourceString::CG3DResourceString()
    : mDefaultColor(gStringWhite)
{
    mType = ERES_STRING;
}

void CG3DResourceString::AddResRef(CG3DResource *node)
{
    if (node && node->mType == ERES_FONT)
        mFont = static_cast<CG3DResourceFont *>(node);
}

void CG3DResourceString::Reset(int kind)
{
    if (kind == 0)
        mColor = mDefaultColor;
}

int CG3DResourceString::UnscaledWidth()
{
    return mFont ? mFont->FontWidth(GetText().c_str()) : 0;
}

int CG3DResourceString::UnscaledHeight()
{
    return mFont ? mFont->FontHeight() : 0;
}

void CG3DResourceString::SetTransparenz(float value)
{
    if (mColor)
        mColor[3] = value;
}

std::string CG3DResourceString::GetText() const
{
    const int language = gGlobals ? gGlobals->mLanguage : 0;
    if (language >= 0 && language < LANGUAGES && !mTexts[language].empty())
        return mTexts[language];
    return mTexts[0];
}

void CG3DResourceString::Draw(SG3DDrawParams *params)
{
    CVector2<float> position(params->x, params->y);
    Draw(&position);
}

void CG3DResourceString::Draw(CVector2<float> *position)
{
    // Without a font there is nothing to draw with; the font draws its glyphs in their own
    // colours, so the string colour does not tint them.
    if (!mFont)
        return;
    if (mColor)
        glColor4fv(mColor);
    mFont->DrawString(GetText().c_str(), int(position->x), int(position->y));
    if (mColor)
        SetColorWhite();
}
