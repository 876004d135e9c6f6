#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"

class CG3DResourceImage;

// A node that shows one rectangle of an image node and has that rectangle's size.
class CG3DResourceImgRef : public CG3DResource, public CG3DResourceFader
{
public:
    int UnscaledWidth() override;
    int UnscaledHeight() override;
    bool Check() override { return mImage != nullptr; }
    void SetTransparenz(float value) override;

    CG3DResourceImage *mImage = nullptr;
    int mRectIndex = 0;
};
