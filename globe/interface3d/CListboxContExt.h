#pragma once

#include "CG3DResourceButton.h"
#include "CListboxContText.h"

// A row of text with a button in front, the button a copy of the list's template.
class CListboxContExt : public CListboxContText
{
public:
    CListboxContExt(const std::string &text, const CG3DResourceButton *buttonTemplate);
    void Draw(CG3DResourceFont *font, int x, int y, int limit) override;
    // Selected rows show their button pressed.
    void SetStatus(int bit, bool on) override;

    CG3DResourceButton mButton;
};
