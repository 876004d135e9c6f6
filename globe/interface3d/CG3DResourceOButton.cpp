/*
 * Extends the button with a drop image beside its face and the label of the chosen entry on top.
 * Draw and Inside both place that image through GetDropImagePos, so drawing and hit testing use
 * one position. Reset(2) ties the listed buttons to this one.
 */
#include "CG3DResourceOButton.h"

#include "CG3DResourceImage.h"
#include "CInsideObject.h"

CG3DResourceOButton::CG3DResourceOButton()
{
    mType = ERES_OBUTTON;
    SetProperty(G3DBTPROP_ROLLOVER, false);
}

void CG3DResourceOButton::AddResRef(CG3DResource *node)
{
    // An image becomes the drop image only once mImage is set, so the order of the references
    // matters.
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

void CG3DResourceOButton::GetDropImagePos(const SG3DDrawParams *face, SG3DDrawParams *out) const
{
    *out = *face;
    // With face x 100, image width 80 and scaleX 0.5 the drop image starts at 140.
    out->x = face->x + float(mImage ? mImage->Width(0) : 0) * face->scaleX;
}

void CG3DResourceOButton::Draw(SG3DDrawParams *params)
{
    DrawButton(params);
    if (mDropImage) {
        SG3DDrawParams drop;
        GetDropImagePos(params, &drop);
        mDropImage->Draw(mState, &drop);
    }
    CG3DResource::Draw(params);
    if (mContent) {
        // Taken anew at each draw so that a changed mContent shows; mRelative is left alone and
        // keeps the offset from SetOptionParams.
        mShownContent.mNode = mContent->mNode;
        mShownContent.mStatus = mContent->mStatus;
        mShownContent.mAlign = mContent->mAlign;
        mShownContent.mStretch = mContent->mStretch;
        mShownContent.Draw(params);
    }
}

void CG3DResourceOButton::Reset(int kind)
{
    if (kind == 2) {
        for (const CG3DResRef &ref : mRefs) {
            if (!ref.mNode || ref.mNode->mType != ERES_BUTTON)
                continue;
            auto *entry = static_cast<CG3DResourceButton *>(ref.mNode);
            entry->SetOButton(this);
            entry->SetProperty(G3DBTPROP_TEXTROLLCOLOR, false);
        }
    }
    CG3DResourceButton::Reset(kind);
}

bool CG3DResourceOButton::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    // A hit leaves by exception, so the Reset(0) below runs only on a miss.
    if (Hit(params, point))
        throw CInsideObject{this};
    if (mDropImage) {
        SG3DDrawParams drop;
        GetDropImagePos(params, &drop);
        if (mDropImage->InsideImage(mRectIndex, &drop, point))
            throw CInsideObject{this};
    }
    Reset(0);
    return false;
}
