/*
 * Resets the shared view state; resetNewView clears sizes and flags, then leaves the rest to
 * resetParameter.
 */
#include "ViewInfo.h"

void ViewInfo::resetNewView()
{
    mapWidth = 0;
    mapHeight = 0;
    viewWidth = 0;
    viewHeight = 0;
    fitToView = false;
    drawMap = true;
    resetParameter();
}

void ViewInfo::resetParameter()
{
    translateX = 0;
    translateY = 0;
    rotation = 0;
    scale = 1.0;
    zoomFactor = 1.0;
}
