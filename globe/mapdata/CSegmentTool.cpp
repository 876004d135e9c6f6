#include "CSegmentTool.h"

namespace {
constexpr int kColumns[] = {10, 20, 50, 100, 200, 400, 800, 1600, 4800, 9600, 15360, 30720, 61440, 122880, 245760};
constexpr int kLevels = int(sizeof(kColumns) / sizeof(kColumns[0]));
} // namespace

int CSegmentTool::GetMaxSegmentX(int level)
{
    return level >= 0 && level < kLevels ? kColumns[level] : 0;
}

int CSegmentTool::GetMaxSegmentY(int level)
{
    return GetMaxSegmentX(level) / 2;
}
