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
