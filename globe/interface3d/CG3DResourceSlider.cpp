/*
 * Stores a requested knob position until the next layout, since the track's start comes from the
 * placement AddSliderPos receives.
 */
#include "CG3DResourceSlider.h"

#include <algorithm>

void CG3DResourceSlider::SetSliderAbs(float position)
{
    mPendingPosition = position;
    mPending = true;
}

void CG3DResourceSlider::GetParams(SSliderParams *out) const
{
    out->knobPosition = mKnobPosition;
    out->length = mLength;
    out->value = mValue;
}

void CG3DResourceSlider::AddSliderPos(SG3DDrawParams *params)
{
    const bool vertical = mOrientation == VERTICAL;
    // With the start at 100 and a length of 200, a pending 150 gives the value 0.25; a pending 400
    // is clamped to 1, so the knob stops at 300.
    if (mPending) {
        const float start = vertical ? params->y : params->x;
        // A slider without a track keeps its knob at the start.
        mValue = mLength > 0.0f ? std::clamp((mPendingPosition - start) / mLength, 0.0f, 1.0f) : 0.0f;
        mPending = false;
    }
    if (vertical) {
        params->y += mValue * mLength;
        mKnobPosition = params->y;
    } else {
        params->x += mValue * mLength;
        mKnobPosition = params->x;
    }
}
