#pragma once

// Dimensions of the segment grid: level L has GetMaxSegmentX(L) columns and half as many
// rows; a level outside 0 to 14 has none.
namespace CSegmentTool {
int GetMaxSegmentX(int level);
int GetMaxSegmentY(int level);
} // namespace CSegmentTool
