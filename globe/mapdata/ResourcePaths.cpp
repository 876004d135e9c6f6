/*
 * Returns every path unchanged; the pointer forms give back the caller's own pointer.
 */
#include "ResourcePaths.h"

const char *gpa(const char *path)
{
    return path;
}

std::string gpa(std::string path)
{
    return path;
}

const char *gpb(const char *path)
{
    return path;
}
