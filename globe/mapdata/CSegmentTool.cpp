/*
 * Maps a point in degrees to a cell of the segment grid, all sizes coming from one table.
 */
#include "CSegmentTool.h"

namespace {
constexpr int kColumns[CSegmentTool::kLevels] = {10,   20,   50,    100,   200,   400,    800,   1600,
                                                 4800, 9600, 15360, 30720, 61440, 122880, 245760};
}

int CSegmentTool::GetMaxSegmentX(int level)
{
    return level >= 0 && level < kLevels ? kColumns[level] : 0;
}

int CSegmentTool::GetMaxSegmentY(int level)
{
    return GetMaxSegmentX(level) / 2;
}

// At level 0, longitude 0 and latitude 0 give column 5 and row 2, cut from 2.5.
void CSegmentTool::GetSegmentNr(int level, float lon, float lat, int *column, int *row)
{
    *column = int(GetMaxSegmentX(level) * ((double(lon) + 180.0) / 360.0));
    *row = int(GetMaxSegmentY(level) * ((90.0 - double(lat)) / 180.0));
}
