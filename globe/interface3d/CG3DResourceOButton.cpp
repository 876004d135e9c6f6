#include "CG3DResourceOButton.h"

#include "CG3DResourceImage.h"

CG3DResourceOButton::CG3DResourceOButton()
{
    mType = ERES_OBUTTON;
    SetProperty(G3DBTPROP_ROLLOVER, false);
}

void CG3DResourceOButton::AddResRef(CG3DResource *node)
{
    if (node && node->mType == ERES_IMAGE && mImage) {
        mDropImage = static_cast<CG3DResourceImage *>(node);
        return;
    }
    CG3DResourceButton::AddResRef(node);
}

void CG3DResourceOButton::SetOptionParams(float x, float y, float sx, float sy)
{
    mShownContent.mRelative.x = x;
    mShownContent.mRelative.y = y;
    mShownContent.mRelative.scaleX = sx;
    mShownContent.mRelative.scaleY = sy;
}
