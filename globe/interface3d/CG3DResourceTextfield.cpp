/*
 * Edits one line of text at a cursor and draws it over a background image. A hit in Inside stores
 * a click index and x, which Activate(true) copies to the cursor; SendChar then edits mText there,
 * and Draw places the cursor picture at mCursorX. The index is the leading value: GetCursorPos()
 * derives the x from the font's widths, so it has to follow a change of index or text.
 */
#include "CG3DResourceTextfield.h"

#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CInsideObject.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {
// The text colour every field starts with.
float gTextBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

CG3DResourceTextfield::CG3DResourceTextfield()
    : mColor(gTextBlack)
{
    mType = ERES_TEXTFIELD;
}

void CG3DResourceTextfield::AddResRef(CG3DResource *node)
{
    if (!node)
        return;
    if (node->mType == ERES_IMAGE)
        mImage = static_cast<CG3DResourceImage *>(node);
    else if (node->mType == ERES_FONT)
        mFont = static_cast<CG3DResourceFont *>(node);
}

void CG3DResourceTextfield::SetTextParams(float x, float y, int maxLength, int blinkPeriod)
{
    mTextX = x;
    mTextY = y;
    mMaxLength = maxLength;
    mBlinkPeriod = blinkPeriod;
}

bool CG3DResourceTextfield::Accepts(unsigned char c)
{
    static const char accepted[] = "$+,:-.* ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789(/)'";
    // strchr also finds the terminating zero, so 0 has to be ruled out first.
    return c != 0 && std::strchr(accepted, c) != nullptr;
}

std::vector<int> CG3DResourceTextfield::Widths() const
{
    // Used as running widths: entry k is the right edge of character k, measured from the text's
    // start. Without a font the list is empty.
    std::vector<int> widths;
    if (mFont)
        mFont->FontWidths(mText.c_str(), widths);
    return widths;
}

void CG3DResourceTextfield::GetCursorPos(const CVector2<int> *relative)
{
    mClickIndex = 0;
    mClickX = 0;
    if (mText.empty())
        return;
    const std::vector<int> widths = Widths();
    if (widths.empty())
        return;
    // Starts with the place after the last character, kept when no edge lies right of the click.
    // With edges 10, 22 and 30, x = 15 gives index 1 and cursor x 10, while x = 40 gives index 3
    // and x 30.
    mClickIndex = int(mText.size());
    mClickX = widths.back();
    for (size_t k = 0; k < widths.size(); ++k) {
        if (relative->x < widths[k]) {
            mClickIndex = int(k);
            mClickX = k == 0 ? 0 : widths[k - 1];
            return;
        }
    }
}

void CG3DResourceTextfield::GetCursorPos()
{
    if (mCursorIndex == 0) {
        mCursorX = 0;
        return;
    }
    const std::vector<int> widths = Widths();
    if (mCursorIndex <= int(widths.size()))
        mCursorX = widths[size_t(mCursorIndex - 1)];
}

void CG3DResourceTextfield::Activate(bool on)
{
    CG3DResource::Activate(on);
    if (!on)
        return;
    mCursorIndex = mClickIndex;
    mCursorX = mClickX;
    // The text may have changed since the click, so the x is measured anew for the index.
    GetCursorPos();
}

void CG3DResourceTextfield::SendChar(unsigned char c)
{
    if (mOverflow)
        return;
    const int length = int(mText.size());
    if (Accepts(c)) {
        if (length >= mMaxLength)
            return;
        // SetText leaves the cursor alone, so the index can lie beyond a shorter text; insert
        // would throw std::out_of_range there.
        const size_t at = size_t(std::min(std::max(mCursorIndex, 0), length));
        mText.insert(at, 1, char(c));
        ++mCursorIndex;
        GetCursorPos();
        return;
    }
    switch (c) {
    case KEY_BACKSPACE:
        if (length > 0 && mCursorIndex > 0) {
            mText.erase(size_t(std::min(mCursorIndex, length) - 1), 1);
            --mCursorIndex;
        }
        // The length is the one before erasing, so removing the last character still updates the
        // cursor's x.
        if (length > 0)
            GetCursorPos();
        break;
    case KEY_DELETE:
        if (length > 0 && mCursorIndex >= 0 && mCursorIndex < length)
            mText.erase(size_t(mCursorIndex), 1);
        if (length > 0)
            GetCursorPos();
        break;
    case KEY_LEFT:
        if (mCursorIndex > 0) {
            --mCursorIndex;
            GetCursorPos();
        }
        break;
    case KEY_RIGHT:
        if (mCursorIndex < length) {
            ++mCursorIndex;
            GetCursorPos();
        }
        break;
    case KEY_HOME:
        mCursorIndex = 0;
        GetCursorPos();
        break;
    case KEY_END:
        mCursorIndex = length;
        GetCursorPos();
        break;
    default: // 13 and every other code
        break;
    }
}

bool CG3DResourceTextfield::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    CVector2<int> relative;
    if (mImage && mImage->InsideImage(0, params, point, &relative)) {
        GetCursorPos(&relative);
        // A hit leaves by exception with this field, so callers have to catch CInsideObject; a
        // normal return means a miss.
        throw CInsideObject{this};
    }
    Reset(0);
    return false;
}

void CG3DResourceTextfield::Draw(SG3DDrawParams *params)
{
    // The field needs its background and cursor pictures and its font.
    if (!mImage || mImage->Width(0) < 1 || mImage->Width(1) < 1 || !mFont)
        return;
    mImage->DrawImage(0, params);
    SG3DDrawParams text;
    text.x = params->x + mTextX;
    text.y = params->y + mTextY;
    const float fieldWidth = float(mImage->Width(0));
    if (mFocus) {
        // glScissor wants the lower-left corner, hence the height taken off the adjusted top edge.
        // For a field 200 wide the clip is 192, and a text ending beyond 188 counts as too long.
        const float lower = AdjustY(params->y) - float(mImage->Height(0));
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(params->x), int(lower), int(fieldWidth) - 8, mImage->Height(0));
        glColor4fv(mColor);
        const int end = mFont->DrawString(mText.c_str(), int(text.x), int(text.y));
        SetColorWhite();
        // Too long a text loses its last character, one per frame, until it fits.
        mOverflow = float(end) > params->x + fieldWidth - 12.0f;
        if (mOverflow && !mText.empty()) {
            mText.pop_back();
            if (mCursorIndex > int(mText.size()))
                mCursorIndex = int(mText.size());
            GetCursorPos();
        }
        mOverflow = false;
        if (mBlinkCounter++ == mBlinkPeriod) {
            mBlinkState = !mBlinkState;
            mBlinkCounter = 0;
        }
        // The cursor does not blink: it is drawn in every frame.
        mBlinkState = true;
        text.x += float(mCursorX);
        mImage->DrawImage(1, &text);
        // Switched off before the base class draws, so the field's clip does not cut what follows.
        glDisable(GL_SCISSOR_TEST);
    } else {
        glColor4f(0.0f, 0.0f, 0.2f, 1.0f);
        mFont->DrawString(mText.c_str(), int(text.x), int(text.y));
        SetColorWhite();
    }
    CG3DResource::Draw(params);
}
