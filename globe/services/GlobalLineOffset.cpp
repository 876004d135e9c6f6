/*
 * Keeps one shared offset that holds until it is set again.
 */
#include "GlobalLineOffset.h"

namespace {
double gLineOffset = 0.0;
}

double GlobalLineOffset()
{
    return gLineOffset;
}

void SetGlobalLineOffset(double offset)
{
    gLineOffset = offset;
}
