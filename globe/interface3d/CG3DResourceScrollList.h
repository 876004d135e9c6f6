#pragma once

#include "CG3DResourceBox.h"
#include "CG3DResourceLine.h"

#include <memory>
#include <string>
#include <vector>

class CG3DDcomGraf;
class CG3DResourceButton;
class CG3DResourceFont;
class CG3DResourceSlider;
class CListboxContent;

// A list box: rows of text, of text behind a button, or of pictures, in a box. It scrolls
// row by row with a slider placed in it, or smoothly by dragging with a gliding run-out,
// and selects the row under the pointer.
class CG3DResourceScrollList : public CG3DResourceBox
{
public:
    enum { FLAG_SEPARATOR = 1 };
    enum EImageMode { TEXT_ROWS = 0, PICTURES_24 = 1, PICTURES_32 = 2 };

    CG3DResourceScrollList();
    ~CG3DResourceScrollList() override;

    void AddResRef(CG3DResource *node) override;
    void Draw(SG3DDrawParams *params) override;
    // The rows that fit.
    void Adjust(SG3DDrawParams *frame) override;
    // A hit on a row (not on the scroll-bar strip) makes it the roll-over row.
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    void SetTransparenz(float value) override;

    void AddText(const std::string &text);
    // Raises CErrorMessage code 3 without a button template.
    void AddTextButton(const std::string &text);
    void AddImage(const CG3DDcomGraf *picture);
    // Removes every row; the image mode, fine offset and roll-over row stay.
    void Clear();

    // Row by row: one row up (back) or down; the slider follows.
    void Scroll(int back);
    bool Setpos(int row);
    bool SetposFromSlider();
    CG3DResourceSlider *GetSlider();
    void SetSlider(float value);

    void ClearSelection();
    void SelectRollover();
    void ClickAction();
    bool ClickReleaseAction();
    // The row at dy pixels below the rows' start, or -1.
    int GetClickedIndex(int dy) const;
    int GetLineHeight(int row) const;
    void AddTotalHeight();
    void CalcTotalHeight();

    // Fine scrolling: a drag step, the run-out per tick, and the limits of the offset.
    bool AddFineScroll(float dy);
    bool FinescrollDelay();
    bool TestFinescrollLimit();

    void DrawNormal(SG3DDrawParams *params);
    void DrawFinescroll(SG3DDrawParams *params);

    int RowCount() const { return int(mRows.size()); }
    CListboxContent *Row(int i) const { return mRows[size_t(i)].get(); }

    int mImageMode = TEXT_ROWS;
    bool mFineScrollMode = false;
    CG3DResourceButton *mButtonTemplate = nullptr;
    CG3DResourceFont *mFont = nullptr;
    float *mListColor = nullptr;
    float *mSelectionColor = nullptr;
    float *mSeparatorColor = nullptr;
    int mFirstRow = 0;
    int mRolloverRow = -1;
    int mVisibleRows = 0;
    int mLineHeight = 0;
    int mRightBorder = 0;
    unsigned mFlags = 0;
    int mTotalHeight = 0;
    float mFineOffset = 0.0f;
    float mFineSpeed = 0.0f;
    bool mFineRunning = false;
    int mContentOffsetX = 0;
    int mContentOffsetY = 0;
    SG3DDrawParams mLastParams;
    std::vector<int> mRowHeights;
    int mDragDistance = 0;

private:
    void SetRowColour(const CListboxContent &row) const;
    int RowLimit(const SG3DDrawParams *params) const;
    void DrawSeparator(SG3DDrawParams *params);

    std::vector<std::unique_ptr<CListboxContent>> mRows;
    CG3DResourceLine mSeparator;
    // Colours the list makes itself when fading without them.
    float mOwnSelectionColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    float mOwnListColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
