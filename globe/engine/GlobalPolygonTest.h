#pragma once

// The process-wide polygon-test switch of the patch drawing; the document maps are drawn
// with it clear.
bool GlobalPolygonTest();
void SetGlobalPolygonTest(bool on);
