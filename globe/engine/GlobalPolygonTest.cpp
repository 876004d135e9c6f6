/*
 * Keeps one flag, clear at start-up, behind a getter and a setter.
 */
#include "GlobalPolygonTest.h"

namespace {
bool gPolygonTest = false;
}

bool GlobalPolygonTest()
{
    return gPolygonTest;
}

void SetGlobalPolygonTest(bool on)
{
    gPolygonTest = on;
}
