#pragma once

#include "CG3DResourceButton.h"

// A button that shows the chosen entry of a list of buttons (its references) and opens
// the list from a drop image beside its face.
class CG3DResourceOButton : public CG3DResourceButton
{
public:
    CG3DResourceOButton();

    void AddResRef(CG3DResource *node) override;
    // Face, drop image, children, then the chosen entry's label.
    void Draw(SG3DDrawParams *params) override;
    // After its activation every entry takes this option button and loses its roll-over
    // label colour.
    void Reset(int kind) override;
    // The button's hit test, then the drop image's.
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    // The chosen entry's label is shown at this offset and scale.
    void SetOptionParams(float x, float y, float sx, float sy);
    // Where the drop image lies: right of the face.
    void GetDropImagePos(const SG3DDrawParams *face, SG3DDrawParams *out) const;

    CG3DResourceImage *mDropImage = nullptr;
    CG3DResChild mShownContent;
};
