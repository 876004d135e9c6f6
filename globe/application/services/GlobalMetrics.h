#pragma once

// Process-wide window metrics of the globe program.

// Height in pixels of the control panel strip at the bottom of the globe view; the globe's
// own viewport is the window less this strip. 0 at start.
void GlobalSetPanelHeight(float height);
float GlobalPanelHeight();
// The same value under the name the in-view interface drawing uses.
float GlobalPanelHeightScaled();
