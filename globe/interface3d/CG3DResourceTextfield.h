#pragma once

#include "CG3DResourceImgRef.h"

#include <string>

class CG3DResourceFont;

// A one-line input field over an image, written with a font.
class CG3DResourceTextfield : public CG3DResourceImgRef
{
public:
    CG3DResourceTextfield();

    void AddResRef(CG3DResource *node) override;
    void SetTextParams(float x, float y, int maxLength, int blinkPeriod);

    CG3DResourceFont *mFont = nullptr;
    float *mColor = nullptr;
    bool mFocus = false;
    bool mOverflow = false;
    std::string mText;
    float mTextX = 0.0f;
    float mTextY = 0.0f;
    int mMaxLength = 0;
    int mBlinkPeriod = 50;
    int mBlinkCounter = 0;
    bool mBlinkState = true;
    int mCursorIndex = 0;
    int mCursorX = 0;
};
