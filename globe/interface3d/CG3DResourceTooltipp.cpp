/*
 * Sizes a box to its string and draws both, shifting the placement left or up when the right or
 * bottom window edge would be crossed. The colours come from gGlobals, if it exists when the
 * tooltip is built and when the string is attached.
 */
#include "CG3DResourceTooltipp.h"

#include "CG3DGlobals.h"
#include "CG3DResourceString.h"

CG3DResourceTooltipp::CG3DResourceTooltipp()
{
    mType = ERES_TOOLTIPP;
    mName = "_TT_";
    if (gGlobals) {
        mFillColor[0] = gGlobals->mTooltippBoxColor;
        mFrameColor[0] = gGlobals->mTooltippFrameColor;
    }
}

void CG3DResourceTooltipp::AddResRef(CG3DResource *node)
{
    if (!node || node->mType != ERES_STRING)
        return;
    mString = static_cast<CG3DResourceString *>(node);
    // Both pointers are set so that the string's Reset(0) keeps the tooltip colour.
    if (gGlobals)
        mString->mColor = mString->mDefaultColor = gGlobals->mTooltippFontColor;
}

int CG3DResourceTooltipp::UnscaledWidth()
{
    return mString ? mString->UnscaledWidth() : 0;
}

int CG3DResourceTooltipp::UnscaledHeight()
{
    return mString ? mString->UnscaledHeight() : 0;
}

void CG3DResourceTooltipp::Draw(SG3DDrawParams *params)
{
    if (!mString)
        return;
    const float width = float(mString->UnscaledWidth() + 16);
    const float height = float(mString->UnscaledHeight() + 2);
    mRect.Set(0.0f, 0.0f, width, height);
    const float windowWidth = float(gGlobals ? gGlobals->mWindowWidth : 0);
    const float windowHeight = float(gGlobals ? gGlobals->mWindowHeight : 0);
    // In a window 800 wide, a tooltip 100 wide at x 750 moves to 700; the box is then drawn from
    // 692, which leaves 8 pixels on each side of the text.
    if (params->x + width > windowWidth)
        params->x = windowWidth - width;
    if (params->y + height > windowHeight)
        params->y = windowHeight - height;
    params->x -= 8.0f;
    CG3DResourceBox::Draw(params);
    params->x += 8.0f;
    mString->Draw(params);
}
