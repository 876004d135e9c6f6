#pragma once

#include "CG3DStatus.h"

class CG3DResourceFont;

// One row of a scroll list. Status bit 1: selected.
class CListboxContent
{
public:
    enum { SELECTED = 1 };

    virtual ~CListboxContent() = default;
    // Draws the row at (x, y), top-left origin; `limit` is the x limit for text or the row width.
    virtual void Draw(CG3DResourceFont *font, int x, int y, int limit) = 0;
    virtual void SetStatus(int bit, bool on) { mStatus.Set(uint32_t(bit), on); }
    virtual void SetTransparenz(float) {}

    bool Selected() const { return mStatus.Get(SELECTED); }

    CG3DStatus mStatus;
};
