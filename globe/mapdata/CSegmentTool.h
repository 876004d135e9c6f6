#pragma once

// The globe's segment grid: 15 levels of detail, level L with GetMaxSegmentX(L) columns
// from longitude -180 eastwards and half as many rows from latitude +90 southwards. The
// steps between levels are irregular (x2.5 from 1 to 2, x3 from 7 to 8, x1.6 from 9 to 10).
class CSegmentTool
{
public:
    static constexpr int kLevels = 15;

    // Columns of a level; 0 outside 0 to 14.
    static int GetMaxSegmentX(int level);
    // Rows of a level; 0 outside 0 to 14.
    static int GetMaxSegmentY(int level);
    // Column and row of a point in degrees, truncated towards zero; nothing is range-checked.
    static void GetSegmentNr(int level, float lon, float lat, int *column, int *row);
};
