#pragma once

#include "CG3DDcomGraf.h"
#include "CListboxContent.h"

// A row with a picture hanging from the row's top, centred in the row width, and its caption.
class CListboxContImage : public CListboxContent
{
public:
    explicit CListboxContImage(const CG3DDcomGraf &picture) : mPicture(picture) {}
    void Draw(CG3DResourceFont *font, int x, int y, int width) override;
    void SetTransparenz(float value) override { mAlpha = value; }

    CG3DDcomGraf mPicture;
    float mAlpha = 1.0f;
};
