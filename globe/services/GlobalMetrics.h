#pragma once

// The window and panel metrics every globe library reads. The globe viewport is the window
// less the control panel at its bottom. The "scaled" forms answer the plain values; the
// code that draws the in-view interface uses them.

void GlobalSetWindow(float width, float height);
float GlobalWindowWidth();
// The stored window height. (The program's trace hook GlobalWindowHeight() answers it too.)
float GlobalWindowHeightValue();
float GlobalWindowWidthScaled();
float GlobalWindowHeightScaled();
// Window height less the panel height.
float GlobalWindowHeight2();
// Window width divided by the globe viewport's height.
float GlobalWindowAspect();

void GlobalSetPanelHeight(float height);
float GlobalPanelHeight();
float GlobalPanelHeightScaled();

// Device pixels per widget pixel of the main window; 2.0 until the start sets it.
void SetGlobalRetinaScaleFactor(float factor);
float GlobalRetinaScaleFactor();

