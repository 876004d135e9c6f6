/*
 * Keeps the process-wide list, created empty on the first call and shared by all callers.
 */
#include "SMapInfoFile.h"

std::deque<SMapInfoFile> &GlobalMapInfoVec()
{
    static std::deque<SMapInfoFile> list;
    return list;
}
