/*
 * Stores the window size, panel height and scale factor as plain shared values. Derived figures
 * are computed on each call, so the setters may run in any order.
 */
#include "GlobalMetrics.h"

namespace {
float gWindowWidth = 0.0f;
float gWindowHeight = 0.0f;
float gPanelHeight = 0.0f;
float gRetinaScaleFactor = 2.0f;
} // namespace

void GlobalSetWindow(float width, float height)
{
    gWindowWidth = width;
    gWindowHeight = height;
}

float GlobalWindowWidth()
{
    return gWindowWidth;
}

float GlobalWindowHeightValue()
{
    return gWindowHeight;
}

float GlobalWindowWidthScaled()
{
    return gWindowWidth;
}

float GlobalWindowHeightScaled()
{
    return gWindowHeight;
}

float GlobalWindowHeight2()
{
    return gWindowHeight - gPanelHeight;
}

float GlobalWindowAspect()
{
    // For a 1600 by 1000 window with a 200 panel this is 1600 / 800 = 2. The window must be taller
    // than the panel.
    return gWindowWidth / (gWindowHeight - gPanelHeight);
}

void GlobalSetPanelHeight(float height)
{
    gPanelHeight = height;
}

float GlobalPanelHeight()
{
    return gPanelHeight;
}

float GlobalPanelHeightScaled()
{
    return gPanelHeight;
}

void SetGlobalRetinaScaleFactor(float factor)
{
    gRetinaScaleFactor = factor;
}

float GlobalRetinaScaleFactor()
{
    return gRetinaScaleFactor;
}

