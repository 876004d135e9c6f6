/*
 * Keeps one process-wide panel height that a setter writes and two getters return unchanged.
 */
#include "GlobalMetrics.h"

namespace {
float panelHeight = 0.0f;
}

void GlobalSetPanelHeight(float height)
{
    panelHeight = height;
}

float GlobalPanelHeight()
{
    return panelHeight;
}

float GlobalPanelHeightScaled()
{
    return panelHeight;
}
