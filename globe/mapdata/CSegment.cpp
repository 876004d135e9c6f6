#include "CSegment.h"

#include "CSegmentTool.h"

bool CSegment::operator<(const CSegment &o) const
{
    if (mType != kAnyType && o.mType != kAnyType && mType != o.mType)
        return mType < o.mType;
    if (mLevel != o.mLevel)
        return mLevel < o.mLevel;
    if (mY != o.mY)
        return mY < o.mY;
    return mX < o.mX;
}

bool CSegment::TestSegment() const
{
    return mX >= 0 && mY >= 0 && mX < CSegmentTool::GetMaxSegmentX(mLevel) && mY < CSegmentTool::GetMaxSegmentY(mLevel);
}

void CSegment::GetSegment(int level, double longitude, double latitude)
{
    const long double columns = CSegmentTool::GetMaxSegmentX(level);
    const long double rows = CSegmentTool::GetMaxSegmentY(level);
    mX = int((longitude + 180.0L) / 360.0L * columns);
    mY = int((90.0L - latitude) / 180.0L * rows);
    mLevel = level;
}
