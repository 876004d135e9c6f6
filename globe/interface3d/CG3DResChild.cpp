/*
 * Turns a placed node's offset, scale, align bits and stretch mode into a placement, and passes
 * drawing down the tree with it. PrepareDraw and Draw both run CalcAlignPosition, which writes
 * mPlacement, and then hand that to the node as its frame. A file-wide pointer to the child laid
 * out last lets one child align to its predecessor, so the result depends on the order of layout.
 * Adjust and GetMaxY walk the tree with offsets and scales alone.
 */
#include "CG3DResChild.h"

#include "CG3DResource.h"
#include "CG3DResourceList.h"
#include "CG3DResourceSlider.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {
CG3DResChild *gLastLaidOut = nullptr;
} // namespace

CG3DResChild *CG3DResChild::LastLaidOut()
{
    return gLastLaidOut;
}

void CG3DResChild::ResetLastLaidOut()
{
    gLastLaidOut = nullptr;
}

void CG3DResChild::GetParams(SG3DDrawParams *out, const SG3DDrawParams *frame) const
{
    out->x = frame->x + mRelative.x;
    out->y = frame->y + mRelative.y;
    if (mStatus.Get(G3DSTAT_INHERITSCALE)) {
        out->scaleX = frame->scaleX * mRelative.scaleX;
        out->scaleY = frame->scaleY * mRelative.scaleY;
    } else {
        out->scaleX = mRelative.scaleX;
        out->scaleY = mRelative.scaleY;
    }
}

void CG3DResChild::CalcAlignPosition(SG3DDrawParams *frame, bool link)
{
    GetParams(&mPlacement, frame);
    // Without link, or with no predecessor, the stored reference stays as it is.
    if (gLastLaidOut && link)
        mAlignRef = gLastLaidOut;
    gLastLaidOut = this;
    if (!mNode) {
        std::cout << "***** NULL Error in CG3DResChild::CalcAlignPosition\n";
        return;
    }
    // Stretching replaces the scale from GetParams and must come before the size is measured
    // below. A frame 200 wide and a node 100 wide with own scale 1 give a scale of 2.
    if (mStretch & G3DSTRETCH_X)
        mPlacement.scaleX = frame->width / (float(mNode->UnscaledWidth()) * mRelative.scaleX);
    if (mStretch & G3DSTRETCH_Y)
        mPlacement.scaleY = frame->height / (float(mNode->UnscaledHeight()) * mRelative.scaleY);

    const float w = mNode->Width(&mPlacement);
    const float h = mNode->Height(&mPlacement);
    // Truncation keeps the centring shift whole: frame 101 and node 50 give 25.5, hence 25.
    if (mAlign & G3DALIGN_CENTER_X)
        mPlacement.x += std::trunc(frame->width / 2 - w / 2);
    if (mAlign & G3DALIGN_CENTER_Y)
        mPlacement.y += std::trunc(frame->height / 2 - h / 2);
    if (mAlign & G3DALIGN_RIGHT)
        mPlacement.x += frame->width - w;
    if (mAlign & G3DALIGN_BOTTOM)
        mPlacement.y += frame->height - h;
    if (mAlign & G3DALIGN_BELOW_FRAME)
        mPlacement.y += frame->height;
    if (mAlignRef && (mAlign & G3DALIGN_RIGHT_OBJECT))
        mPlacement.x += mAlignRef->mPlacement.x + mAlignRef->Width();
    if (mAlignRef && (mAlign & G3DALIGN_BOTTOM_OBJECT)) {
        float maxY = mAlignRef->Height();
        // Zeroing the origin makes GetMaxY measure from the reference's top; its placed y is added
        // afterwards.
        SG3DDrawParams origin = mAlignRef->mRelative;
        origin.x = 0.0f;
        origin.y = 0.0f;
        mAlignRef->GetMaxY(&origin, &maxY);
        mPlacement.y += mAlignRef->mPlacement.y + maxY;
    }
    if (mNode->mType == ERES_SLIDER)
        static_cast<CG3DResourceSlider *>(mNode)->AddSliderPos(&mPlacement);
    mPlacement.width = mNode->Width(&mPlacement);
    mPlacement.height = mNode->Height(&mPlacement);
}

float CG3DResChild::Width() const
{
    return Width(&mPlacement);
}

float CG3DResChild::Height() const
{
    return Height(&mPlacement);
}

float CG3DResChild::Width(const SG3DDrawParams *params) const
{
    return mNode ? mNode->Width(params) : 0.0f;
}

float CG3DResChild::Height(const SG3DDrawParams *params) const
{
    return mNode ? mNode->Height(params) : 0.0f;
}

void CG3DResChild::GetMaxY(const SG3DDrawParams *params, float *maxY) const
{
    if (!mNode)
        return;
    for (const CG3DResChild &child : mNode->mChildren) {
        if (!child.Active() || !child.mNode || child.mNode->mType == ERES_OBUTTON)
            continue;
        SG3DDrawParams childParams;
        // Offsets add up on the way down: a child at y 10 with height 20 under origin 0 raises
        // maxY to at least 30.
        child.GetParams(&childParams, params);
        *maxY = std::max(*maxY, childParams.y + child.mNode->Height(&childParams));
        child.GetMaxY(&childParams, maxY);
    }
}

void CG3DResChild::PrepareDraw(SG3DDrawParams *frame)
{
    CalcAlignPosition(frame, false);
    if (!mStatus.Get(G3DSTAT_INVISIBLE) && gResourceList) {
        if (mStatus.Get(G3DSTAT_BACKDRAW))
            gResourceList->mBackQueue.push_back({*frame, this});
        else if (mStatus.Get(G3DSTAT_FRONTDRAW))
            gResourceList->mFrontQueue.push_back({*frame, this});
    }
    if (mNode)
        mNode->PrepareDraw(&mPlacement);
}

void CG3DResChild::Draw(SG3DDrawParams *frame)
{
    if (!Active())
        return;
    // An invisible child is still laid out, so it can serve as the reference of the next one.
    CalcAlignPosition(frame, true);
    if (mNode && !mStatus.Get(G3DSTAT_INVISIBLE))
        mNode->Draw(&mPlacement);
}

void CG3DResChild::Adjust(SG3DDrawParams *frame)
{
    if (!mNode)
        return;
    for (CG3DResChild &child : mNode->mChildren) {
        child.GetDrawParams(frame);
        child.Adjust(&child.mPlacement);
    }
}

void CG3DResChild::SetPosition(CVector2<float> *p, unsigned mode)
{
    // Bit 1 wins when both bits are set. Mode 1 with p (5, 9) on the offset (0, 4) leaves (5, 4)
    // in both.
    if (mode & 1) {
        mRelative.x = p->x;
    } else if (mode & 2) {
        mRelative.y = p->y;
    } else {
        mRelative.x = p->x;
        mRelative.y = p->y;
    }
    p->Set(mRelative.x, mRelative.y);
}

void CG3DResChild::AddPosition(CVector2<float> *d, unsigned mode)
{
    d->x += mRelative.x;
    d->y += mRelative.y;
    SetPosition(d, mode);
}
