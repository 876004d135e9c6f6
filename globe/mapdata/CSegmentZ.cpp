/*
 * Orders waiting segments by level, then by priority, then by mY and mX.
 */
#include "CSegmentZ.h"

bool CSegmentZ::operator<(const CSegmentZ &o) const
{
    if (mLevel != o.mLevel)
        return mLevel < o.mLevel;
    if (mPriority != o.mPriority)
        return mPriority < o.mPriority;
    if (mY != o.mY)
        return mY < o.mY;
    return mX < o.mX;
}
