#include "CG3DResourceTextfield.h"

#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"

namespace {
// The text colour every field starts with.
float gTextBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

CG3DResourceTextfield::CG3DResourceTextfield()
    : mColor(gTextBlack)
{
    mType = ERES_TEXTFIELD;
}

void CG3DResourceTextfield::AddResRef(CG3DResource *node)
{
    if (!node)
        return;
    if (node->mType == ERES_IMAGE)
        mImage = static_cast<CG3DResourceImage *>(node);
    else if (node->mType == ERES_FONT)
        mFont = static_cast<CG3DResourceFont *>(node);
}

void CG3DResourceTextfield::SetTextParams(float x, float y, int maxLength, int blinkPeriod)
{
    mTextX = x;
    mTextY = y;
    mMaxLength = maxLength;
    mBlinkPeriod = blinkPeriod;
}
