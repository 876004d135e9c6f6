#pragma once

// The arithmetic of the run view, apart from the drawing so tests check it without OpenGL.
namespace RunViewRules {

// The depth offset of lines: distance / 38400 when the view is tilted above 1 degree closer
// than 100 km, otherwise 0.
double LineOffset(double tiltDegrees, double distanceKm);
// The graticule is drawn with the depth test up to level 13, without it above.
bool GraticuleDepthTest(int level);

} // namespace RunViewRules
