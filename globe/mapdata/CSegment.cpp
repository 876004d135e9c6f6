/*
 * Converts points on the globe to segment keys, orders and checks the keys, and prints them for
 * logs. The grid's size at a level comes from CSegmentTool, so conversion and check agree as long
 * as both use the same level.
 */
#include "CSegment.h"

#include "CSegmentTool.h"
#include "TraceHooks.h"

#include <cmath>
#include <iostream>
#include <sstream>

bool CSegment::operator<(const CSegment &o) const
{
    if (mLevel != o.mLevel)
        return mLevel < o.mLevel;
    if (mY != o.mY)
        return mY < o.mY;
    if (mX != o.mX)
        return mX < o.mX;
    return mType < o.mType;
}

bool CSegment::TestSegment() const
{
    // The upper bounds are exclusive: with 8 columns, 0 to 7 pass. GetSegment does not clamp, so
    // longitude 180 gives column 8 there, which fails here.
    return mX >= 0 && mY >= 0 && mX < CSegmentTool::GetMaxSegmentX(mLevel)
           && mY < CSegmentTool::GetMaxSegmentY(mLevel);
}

void CSegment::GetSegment(int level, double lon, double lat)
{
    const long double columns = CSegmentTool::GetMaxSegmentX(level);
    const long double rows = CSegmentTool::GetMaxSegmentY(level);
    // Columns count eastwards from longitude -180, rows southwards from the north pole. On a grid
    // of 8 by 4, longitude 0 and latitude 45 give column 4 and row 1.
    mX = int32_t((lon + 180.0L) / 360.0L * columns);
    mY = int32_t((90.0L - lat) / 180.0L * rows);
    mLevel = level;
}

void CSegment::GetSegmentRad(int level, double lon, double lat, double *fx, double *fy)
{
    // With 8 columns, longitude pi/8 gives x = 4.5: column 4 and fx 0.5. fy likewise grows
    // southwards from the segment's northern edge.
    const double x = (lon + M_PI) / (2.0 * M_PI) * CSegmentTool::GetMaxSegmentX(level);
    const double y = CSegmentTool::GetMaxSegmentY(level) * (M_PI / 2.0 - lat) / M_PI;
    double ix = 0.0, iy = 0.0;
    *fx = std::modf(x, &ix);
    *fy = std::modf(y, &iy);
    mX = int32_t(std::floor(ix));
    mY = int32_t(std::floor(iy));
    mLevel = level;
}

std::string CSegment::Text() const
{
    std::ostringstream s;
    s << "Type:" << mType << " Xseg=" << mX << " Yseg=" << mY << " Level=" << mLevel << '\n';
    return s.str();
}

std::string CSegment::info() const
{
    std::ostringstream s;
    s << "xs=" << mX << " ys=" << mY << " L=" << mLevel << " Type=" << mType;
    return s.str();
}

void CSegment::Debug(const char *prefix, int channel) const
{
    std::stringstream line;
    line << "Segment: ";
    if (prefix)
        line << prefix;
    line << " T=" << TypeString() << " L=" << mLevel << " xs=" << mX << " ys=" << mY;
    GlobalDebug(line, channel);
}

void CSegment::Show() const
{
    std::cout << Text();
}

const char *CSegment::TypeString(int type)
{
    // Type 9 (towns) has no text of its own either and prints as "Unbekannt".
    return type == kAnyType ? "void" : "Unbekannt";
}
