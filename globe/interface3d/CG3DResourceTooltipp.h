#pragma once

#include "CG3DResourceBox.h"

class CG3DResourceString;

// A tooltip: a box around a string, drawn in the back pass and kept inside the window.
class CG3DResourceTooltipp : public CG3DResourceBox
{
public:
    CG3DResourceTooltipp();

    void AddResRef(CG3DResource *node) override;
    // The box around the text, moved back inside the window (P is changed in place).
    void Draw(SG3DDrawParams *params) override;
    int UnscaledWidth() override;
    int UnscaledHeight() override;

    CG3DResourceString *mString = nullptr;
};
