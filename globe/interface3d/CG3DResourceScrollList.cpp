#include "CG3DResourceScrollList.h"

#include "CG3DResourceButton.h"
#include "CG3DResourceFont.h"

#include <iostream>

void CG3DResourceScrollList::AddResRef(CG3DResource *node)
{
    if (!node)
        return;
    if (node->mType == ERES_BUTTON) {
        if (!mButtonTemplate) {
            mButtonTemplate = static_cast<CG3DResourceButton *>(node);
            std::cout << "mButtonTemplate=" << node->mName << '\n';
        }
    } else if (node->mType == ERES_FONT) {
        const bool first = !mFont;
        mFont = static_cast<CG3DResourceFont *>(node);
        if (first && mLineHeight == 0)
            mLineHeight = mFont->UnscaledHeight();
    } else {
        std::cout << "***** WRONG AddResRef TYPE=" << node->mType << '\n';
    }
}
