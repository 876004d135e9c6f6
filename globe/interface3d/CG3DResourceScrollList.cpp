/*
 * Keeps a list of rows and draws, hit-tests, selects and scrolls them in one of two modes. Row
 * mode starts at mFirstRow, which Scroll, Setpos and SetposFromSlider move within RowCount() -
 * mVisibleRows; Adjust estimates mVisibleRows and each draw counts it again. AddFineScroll
 * switches to fine mode, where mFineOffset shifts the rows and repeated calls of FinescrollDelay
 * let the motion run out. Inside records mRolloverRow, which the click methods turn into the
 * selection.
 */
#include "CG3DResourceScrollList.h"

#include "CErrorMessage.h"
#include "CG3DDcomGraf.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceFont.h"
#include "CG3DResourceSlider.h"
#include "CInsideObject.h"
#include "CListboxContExt.h"
#include "CListboxContImage.h"
#include "CListboxContText.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>

CG3DResourceScrollList::CG3DResourceScrollList()
{
    mType = ERES_LISTBOX;
}

// Defined here because the header only forward-declares CListboxContent, and destroying mRows
// needs the full type.
CG3DResourceScrollList::~CG3DResourceScrollList() = default;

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
        // A later font replaces mFont, but only the first one may set the line height, and only
        // when none is set yet.
        if (first && mLineHeight == 0)
            mLineHeight = mFont->UnscaledHeight();
    } else {
        std::cout << "***** WRONG AddResRef TYPE=" << node->mType << '\n';
    }
}

int CG3DResourceScrollList::GetLineHeight(int row) const
{
    if (mImageMode != TEXT_ROWS && row >= 0 && row < int(mRowHeights.size()))
        return mRowHeights[size_t(row)];
    return mLineHeight;
}

void CG3DResourceScrollList::AddTotalHeight()
{
    // Reads the height of the last row, so the row, and for a picture its mRowHeights entry, must
    // already be stored.
    mTotalHeight += GetLineHeight(RowCount() - 1);
}

void CG3DResourceScrollList::CalcTotalHeight()
{
    mTotalHeight = 0;
    for (size_t i = 0; i < mRowHeights.size(); ++i)
        mTotalHeight += GetLineHeight(int(i));
}

void CG3DResourceScrollList::AddText(const std::string &text)
{
    mRows.push_back(std::make_unique<CListboxContText>(text));
    AddTotalHeight();
}

void CG3DResourceScrollList::AddTextButton(const std::string &text)
{
    if (!mButtonTemplate)
        throw CErrorMessage(3, mName + " -  Button Template is NULL (EG3DcomLBAddButton)");
    mRows.push_back(std::make_unique<CListboxContExt>(text, mButtonTemplate));
    AddTotalHeight();
}

void CG3DResourceScrollList::AddImage(const CG3DDcomGraf *picture)
{
    std::cout << mName << " AddImage " << picture->Text() << '\n';
    mRows.push_back(std::make_unique<CListboxContImage>(*picture));
    const int bits = picture->mTexture ? picture->mTexture->mBits : 0;
    if (bits == 24)
        mImageMode = PICTURES_24;
    else if (bits == 32)
        mImageMode = PICTURES_32;
    else
        std::cout << "***** Error  CG3DResourceScrollList::AddImage Image bitdepth=" << bits << '\n';
    // The latest picture decides mLineHeight, while mRowHeights keeps one height per picture: 40
    // and then 60 in an empty list give a total of 100 and mLineHeight 60.
    mLineHeight = int(picture->Height());
    mRowHeights.push_back(mLineHeight);
    AddTotalHeight();
    std::cout << " CG3DResourceScrollList::AddImage mLineHeight=" << mLineHeight << '\n';
}

void CG3DResourceScrollList::Clear()
{
    mRows.clear();
    mRowHeights.clear();
    mTotalHeight = 0;
    mFirstRow = 0;
    SetSlider(0.0f);
}

void CG3DResourceScrollList::Adjust(SG3DDrawParams *frame)
{
    // Without a line height no row fits.
    mVisibleRows = mLineHeight > 0 ? int((Height(frame) - float(mContentOffsetY)) / float(mLineHeight)) : 0;
    CG3DResource::Adjust(frame);
}

int CG3DResourceScrollList::RowLimit(const SG3DDrawParams *params) const
{
    // The result is a screen x for text rows but a plain width for pictures: x 100, width 200 and
    // border 16 give 284 or 200. The picture branch also sets the texture and blend state, so this
    // has to run before the rows are drawn.
    auto *self = const_cast<CG3DResourceScrollList *>(this);
    if (mImageMode == TEXT_ROWS)
        return int(params->x + self->Width(params) - float(mRightBorder));
    glEnable(GL_TEXTURE_2D);
    if (mImageMode == PICTURES_32) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    return int(self->Width(params));
}

void CG3DResourceScrollList::SetRowColour(const CListboxContent &row) const
{
    // Comes first so that a row whose colour pointer is null does not inherit the colour of the
    // row before it.
    SetColorWhite();
    float *colour = row.Selected() ? mSelectionColor : mListColor;
    if (colour)
        glColor4fv(colour);
}

void CG3DResourceScrollList::DrawSeparator(SG3DDrawParams *params)
{
    if (mSeparatorColor) {
        for (int i = 0; i < 3; ++i)
            mSeparator.mColor[i] = mSeparatorColor[i];
    }
    mSeparator.Draw(params);
}

void CG3DResourceScrollList::Draw(SG3DDrawParams *params)
{
    if (mFineScrollMode)
        DrawFinescroll(params);
    else
        DrawNormal(params);
}

void CG3DResourceScrollList::DrawNormal(SG3DDrawParams *params)
{
    CG3DResourceBox::Draw(params);
    mLastParams = *params;
    const int limit = RowLimit(params);
    float x = params->x + float(mContentOffsetX);
    float y = params->y + float(mContentOffsetY);
    const int available = int(Height(params) - float(mContentOffsetY));
    int used = 0;
    mVisibleRows = 0;
    mSeparator.mStartX = float(mContentOffsetX);
    mSeparator.mStartY = mSeparator.mEndY = float(mContentOffsetY - 5);
    // The border is in screen pixels, so it is divided by the scale to match the unscaled width.
    mSeparator.mEndX = float(UnscaledWidth()) - float(mRightBorder) / params->scaleX;
    for (int i = mFirstRow; i < RowCount(); ++i) {
        used += GetLineHeight(i);
        // The comparison is strict: with 100 pixels available and rows of 20, four rows are drawn,
        // because the fifth brings the sum to exactly 100.
        if (used < available) {
            ++mVisibleRows;
            SetRowColour(*mRows[size_t(i)]);
            mRows[size_t(i)]->Draw(mFont, int(x), int(y), limit);
            if (mFlags & FLAG_SEPARATOR) {
                mSeparator.mStartY += float(mLineHeight);
                mSeparator.mEndY += float(mLineHeight);
                DrawSeparator(params);
            }
        }
        y += float(GetLineHeight(i));
    }
    SetColorWhite();
    glDisable(GL_SCISSOR_TEST);
}

void CG3DResourceScrollList::DrawFinescroll(SG3DDrawParams *params)
{
    float box[4];
    GetBoxRect(params, box);
    glScissor(int(box[0]), int(box[1]), int(box[2]), int(box[3]));
    glEnable(GL_SCISSOR_TEST);
    CG3DResourceBox::Draw(params);
    // Shifted only after the box is drawn, so the box stays put while the rows move; the scissor
    // rectangle cuts off rows that stick out.
    params->y += mFineOffset;
    mLastParams = *params;
    const int limit = RowLimit(params);
    float x = params->x + float(mContentOffsetX);
    float y = params->y + float(mContentOffsetY);
    const float height = Height(params);
    int sum = 0;
    int shown = 0;
    mVisibleRows = 0;
    mSeparator.mStartX = float(mContentOffsetX);
    mSeparator.mStartY = mSeparator.mEndY = float(mContentOffsetY - 5);
    mSeparator.mEndX = float(UnscaledWidth()) - float(mRightBorder) / params->scaleX;
    for (int i = 0; i < RowCount(); ++i) {
        sum += GetLineHeight(i);
        mSeparator.mStartY += float(mLineHeight);
        mSeparator.mEndY += float(mLineHeight);
        // Skips rows that end above the start of the view: at offset -30 with rows of 20, row 0
        // ends at 20 and is skipped, while row 1 ends at 40 and is the first drawn.
        if (float(sum) > -mFineOffset) {
            shown += GetLineHeight(i);
            if (float(shown) > 1.2f * height)
                break;
            ++mVisibleRows;
            SetRowColour(*mRows[size_t(i)]);
            mRows[size_t(i)]->Draw(mFont, int(x), int(y), limit);
            if (mFlags & FLAG_SEPARATOR)
                DrawSeparator(params);
        }
        y += float(GetLineHeight(i));
    }
    SetColorWhite();
    glDisable(GL_SCISSOR_TEST);
}

int CG3DResourceScrollList::GetClickedIndex(int dy) const
{
    // The fine offset moves the bottom edge of every row: at offset -30, rows of 20 and dy 5, the
    // edges are -10 and 10, which gives row 1.
    int bottom = int(mFineOffset);
    for (int i = mFirstRow; i < RowCount(); ++i) {
        bottom += mRowHeights.empty() ? mLineHeight : mRowHeights[size_t(i)];
        if (dy < bottom)
            return i;
    }
    return -1;
}

bool CG3DResourceScrollList::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    if (!CG3DResource::Inside(params, point) || float(point->x) >= params->x + Width(params) - float(mRightBorder))
        return false;
    const int row = GetClickedIndex(point->y - int(params->y + float(mContentOffsetY)));
    if (row < 0)
        return false;
    // Stored before the throw, which ends the search here; a miss leaves the previous row in
    // place.
    mRolloverRow = row;
    throw CInsideObject{this};
}

void CG3DResourceScrollList::SelectRollover()
{
    if (mRolloverRow < 0)
        return;
    for (int i = 0; i < RowCount(); ++i)
        mRows[size_t(i)]->SetStatus(CListboxContent::SELECTED, i == mRolloverRow);
}

void CG3DResourceScrollList::ClearSelection()
{
    for (auto &row : mRows)
        row->SetStatus(CListboxContent::SELECTED, false);
}

void CG3DResourceScrollList::ClickAction()
{
    // In fine mode a press may begin a drag, so the selection waits for ClickReleaseAction, which
    // refuses it once a drag distance has built up.
    if (mFineScrollMode)
        mDragDistance = 0;
    else
        SelectRollover();
}

bool CG3DResourceScrollList::ClickReleaseAction()
{
    if (mDragDistance != 0)
        return false;
    SelectRollover();
    mDragDistance = 0;
    return true;
}

void CG3DResourceScrollList::Scroll(int back)
{
    const int m = RowCount() - mVisibleRows;
    if (m < 1)
        return;
    if (back != 0) {
        if (mFirstRow > 0)
            --mFirstRow;
    } else if (mFirstRow < m) {
        ++mFirstRow;
    }
    // With 10 rows and 4 visible, m is 6, so a step down from row 2 gives row 3 and slider value
    // 0.5.
    SetSlider(float(mFirstRow) / float(m));
}

bool CG3DResourceScrollList::Setpos(int row)
{
    const int m = RowCount() - mVisibleRows;
    if (m <= 0 || row < 0 || row > m)
        return false;
    mFirstRow = row;
    return true;
}

bool CG3DResourceScrollList::SetposFromSlider()
{
    const int m = RowCount() - mVisibleRows;
    if (m < 1)
        return false;
    if (CG3DResourceSlider *slider = GetSlider())
        mFirstRow = int(slider->mValue * float(m));
    // The product is truncated: with m 6, a value of 0.5 gives row 3 and 0.99 gives row 5, so the
    // last position needs the full 1.0.
    return true;
}

CG3DResourceSlider *CG3DResourceScrollList::GetSlider()
{
    CG3DResChild *child = FindChild(ERES_SLIDER);
    return child ? static_cast<CG3DResourceSlider *>(child->mNode) : nullptr;
}

void CG3DResourceScrollList::SetSlider(float value)
{
    if (CG3DResourceSlider *slider = GetSlider())
        slider->mValue = value;
}

bool CG3DResourceScrollList::TestFinescrollLimit()
{
    const int h = UnscaledHeight();
    // The end of the rows may rise to three quarters of the height and their start sink to one
    // quarter: height 400 and total 1000 allow -700 to 100. When the rows fill less than half the
    // height, lower exceeds upper, and the upper limit wins because it is applied last.
    const float lower = float(int(0.75f * float(h)) - mTotalHeight);
    const float upper = float(int(0.25f * float(h)));
    bool inside = true;
    if (mFineOffset < lower) {
        mFineOffset = lower;
        inside = false;
    }
    if (mFineOffset > upper) {
        mFineOffset = upper;
        inside = false;
    }
    return inside;
}

bool CG3DResourceScrollList::AddFineScroll(float dy)
{
    const bool inside = TestFinescrollLimit();
    mFineSpeed = 1.25f * dy;
    mFineOffset += dy;
    mFineScrollMode = true;
    // Sums the path rather than the displacement, so a drag back to its start still does not count
    // as a click; steps below one pixel are truncated away.
    mDragDistance = int(float(mDragDistance) + std::fabs(dy));
    mFineRunning = true;
    return inside;
}

bool CG3DResourceScrollList::FinescrollDelay()
{
    TestFinescrollLimit();
    if (!mFineRunning)
        return false;
    // Each call moves by the speed and then damps it: a last drag step of 8 starts at speed 10 and
    // glides about 139 units in 49 calls, unless a limit stops it.
    mFineOffset += mFineSpeed;
    mFineSpeed *= 0.93f;
    if (std::fabs(mFineSpeed) < 0.3f) {
        mFineSpeed = 0.0f;
        mFineRunning = false;
        return false;
    }
    return true;
}

void CG3DResourceScrollList::SetTransparenz(float value)
{
    CG3DResourceBox::SetTransparenz(value);
    // The alpha needs an array to be written to, so a null colour switches to the list's own. A
    // colour already set is changed through its pointer, so other users of that array fade too.
    if (!mSelectionColor)
        mSelectionColor = mOwnSelectionColor;
    mSelectionColor[3] = value;
    if (!mListColor)
        mListColor = mOwnListColor;
    mListColor[3] = value;
    for (auto &row : mRows)
        row->SetTransparenz(value);
}
