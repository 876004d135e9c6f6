/*
 * Draws a list row as a button with its text beside it, and lets the button's look follow the
 * row's status.
 */
#include "CListboxContExt.h"

CListboxContExt::CListboxContExt(const std::string &text, const CG3DResourceButton *buttonTemplate)
    : CListboxContText(text)
{
    mButton.CopyPropertiesFrom(buttonTemplate);
}

void CListboxContExt::Draw(CG3DResourceFont *font, int x, int y, int limit)
{
    // The limit is an x position, so it stays put while the text moves right by the button's
    // width.
    CListboxContText::Draw(font, x + mButton.UnscaledWidth(), y + 2, limit);
    SG3DDrawParams at;
    at.x = float(x);
    at.y = float(y);
    mButton.Draw(&at);
}

void CListboxContExt::SetStatus(int bit, bool on)
{
    CListboxContText::SetStatus(bit, on);
    mButton.mState = on ? EG3DBT_PRESSED : EG3DBT_RELEASED;
}
