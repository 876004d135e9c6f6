#pragma once

#include "CG3DResourceBox.h"

class CG3DResourceButton;
class CG3DResourceFont;

// A list box of text or picture rows with a slider, in a box.
class CG3DResourceScrollList : public CG3DResourceBox
{
public:
    enum { FLAG_SEPARATOR = 1 };

    CG3DResourceScrollList() { mType = ERES_LISTBOX; }

    void AddResRef(CG3DResource *node) override;

    CG3DResourceButton *mButtonTemplate = nullptr;
    CG3DResourceFont *mFont = nullptr;
    float *mListColor = nullptr;
    float *mSelectionColor = nullptr;
    float *mSeparatorColor = nullptr;
    int mLineHeight = 0;
    int mRightBorder = 0;
    unsigned mFlags = 0;
    int mContentOffsetX = 0;
    int mContentOffsetY = 0;
};
