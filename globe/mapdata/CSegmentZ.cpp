#include "CSegmentZ.h"

bool CSegmentZ::operator<(const CSegmentZ &o) const
{
    if (mLevel != o.mLevel)
        return mLevel < o.mLevel;
    if (mPriority != o.mPriority)
        return mPriority < o.mPriority;
    if (mYseg != o.mYseg)
        return mYseg < o.mYseg;
    return mXseg < o.mXseg;
}
