#pragma once

#include "CG3DResourceImgRef.h"

class CG3DResourceBox;

// A background panel: an image or a box, with its children on it.
class CG3DResourceDialog : public CG3DResourceImgRef
{
public:
    CG3DResourceDialog() { mType = ERES_DIALOG; }

    void AddResRef(CG3DResource *node) override;
    // The image's rectangle 0 (never turned) or the box, then the children.
    void Draw(SG3DDrawParams *params) override;
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    int UnscaledWidth() override;
    int UnscaledHeight() override;

    CG3DResourceBox *mBox = nullptr;
};
