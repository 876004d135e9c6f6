#pragma once

#include "CG3DResourceButton.h"

// The slider's report: knob position, track length, value.
struct SSliderParams {
    float knobPosition = 0.0f;
    float length = 0.0f;
    float value = 0.0f;
};

// A slider: the button is its knob, moved along a track that starts where the layout puts it.
class CG3DResourceSlider : public CG3DResourceButton
{
public:
    enum { HORIZONTAL = 0, VERTICAL = 1 };

    CG3DResourceSlider() { mType = ERES_SLIDER; }

    // Moves the knob to a window coordinate at the next layout.
    void SetSliderAbs(float position);
    void GetParams(SSliderParams *out) const;
    // Layout: takes a pending position into the value, then moves the placement to the knob.
    void AddSliderPos(SG3DDrawParams *params);

    int mOrientation = HORIZONTAL;
    float mValue = 0.0f;
    float mLength = 0.0f;
    float mKnobPosition = 0.0f;
    float mPendingPosition = 0.0f;
    bool mPending = false;
};
