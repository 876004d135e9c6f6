#pragma once

#include "CG3DResourceButton.h"

// A button that shows the chosen entry of a list of buttons (its references) and opens
// the list from a drop image beside its face.
class CG3DResourceOButton : public CG3DResourceButton
{
public:
    CG3DResourceOButton();

    void AddResRef(CG3DResource *node) override;
    // The chosen entry's label is shown at this offset and scale.
    void SetOptionParams(float x, float y, float sx, float sy);

    CG3DResourceImage *mDropImage = nullptr;
    CG3DResChild mShownContent;
};
