#pragma once

#include <string>
#include <vector>

// The arithmetic of the run view, apart from the drawing so tests check it without OpenGL.
namespace RunViewRules {

// The depth offset of lines: distance / 38400 when the view is tilted above 1 degree closer
// than 100 km, otherwise 0.
double LineOffset(double tiltDegrees, double distanceKm);
// The graticule is drawn with the depth test up to level 13, without it above.
bool GraticuleDepthTest(int level);

// How far each stereo eye moves sideways from the saved camera: the eye point by `d`, the
// point looked at by `v`; both grow with the eye distance (0 to 50) and the camera distance.
struct SEyeOffsets {
    double d;
    double v;
};
SEyeOffsets StereoEyeOffsets(float eyeDistance, double distanceKm);
// The right end of the stereo bar in its 200-wide frame.
float StereoBarRight(float eyeDistance);

// The lines of the measuring panel. `lengths` are the total, the rhumb-line total and the
// great-circle length in km; with `miles` all three are shown in miles with the unit
// `mileUnit`. The first line always; the great-circle line with `greatCircle`; the
// rhumb-line line with `rhumbLine`.
std::vector<std::string> MeasureLines(const double lengths[3], bool miles, bool greatCircle, bool rhumbLine,
                                      const char *mileUnit, const char *label1, const char *label2);

// "9:05:07": hours unpadded, minutes and seconds with two digits.
std::string TimeText(int hours, int minutes, int seconds);

// One line of the satellite attribution at its place (y upwards, pixels).
struct SAttributionLine {
    std::string text;
    float x;
    float y;
};
// The satellite imagery's credit with its areas, and the street map's below it when asked;
// `logoOffset` is the offset of the provider's logo, `f` the pixel-ratio factor.
std::vector<SAttributionLine> AttributionLines(const std::vector<std::string> &areas, bool streetCredit,
                                               float logoOffset, float f);
// Where the dark bar under the lines has to reach so that it backs every line whole: a
// margin of 8 f past the line that ends last. `textWidth` is the drawn width of a text in
// the font the lines are drawn with. Credits with many areas run past the bar's own width.
float AttributionTextEnd(const std::vector<SAttributionLine> &lines, float f, int (*textWidth)(const char *));

// The local time of the view centre in the night view, "HH:MM" (a full day shows as
// "24:00"), after the interface text `label` and ": ".
std::string NightTimeText(double longitude, const std::string &label);
// The turn of the night globe's light for the time slider's value 0 to 100 (degrees).
float NightLightTurn(int sliderValue);

// The window's smallest size: 1095 x 600, but never larger than the screen's free area, so
// that on a 1024 x 768 projector the window still fits and its right-hand controls stay on
// the screen.
struct SWindowSize {
    int width;
    int height;
};
SWindowSize MinimumWindowSize(int availableWidth, int availableHeight);

} // namespace RunViewRules
