/*
 * Pure functions that turn view state into offsets, sizes and finished text. They share no state
 * and can be called in any order; lengths come in as km, and positions are scaled by the caller's
 * pixel factor.
 */
#include "RunViewRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kKmPerMile = 1.609344;

std::string Format(const char *format, const char *label, double value, const char *unit)
{
    // snprintf cuts a longer text at 159 characters instead of overrunning the buffer.
    char text[160];
    std::snprintf(text, sizeof text, format, label, value, unit);
    return text;
}

std::string Length(const char *label, double value, const char *unit)
{
    // The choice looks at the unrounded value, so 9.9996 still gets three decimals and shows as
    // 10.000.
    return Format(value < 10.0 ? "%s %.3lf %s" : "%s %.2lf %s", label, value, unit);
}
} // namespace

double RunViewRules::LineOffset(double tiltDegrees, double distanceKm)
{
    // Both limits are exclusive: 50 km at 30 degrees gives about 0.0013, 100 km gives 0.
    return tiltDegrees > 1.0 && distanceKm < 100.0 ? distanceKm / 38400.0 : 0.0;
}

bool RunViewRules::GraticuleDepthTest(int level)
{
    return level <= 13;
}

RunViewRules::SEyeOffsets RunViewRules::StereoEyeOffsets(float eyeDistance, double distanceKm)
{
    // For an eye distance of 50 at 12800 km, e is 0.5 and scale 1, so d is 0.6 and v 0.045.
    const double e = eyeDistance / 100.0;
    const double scale = distanceKm / 12800.0;
    return {4.0 * e * scale * 0.3, e * 0.3 * scale * 0.3};
}

float RunViewRules::StereoBarRight(float eyeDistance)
{
    // The full eye distance of 50 ends at 196, inside the 200-wide frame.
    return eyeDistance * 196.0f / 50.0f;
}

std::vector<std::string> RunViewRules::MeasureLines(const double lengths[3], bool miles, bool greatCircle,
                                                    bool rhumbLine, const char *mileUnit, const char *label1,
                                                    const char *label2)
{
    const double divisor = miles ? kKmPerMile : 1.0;
    const char *unit = miles ? mileUnit : "km";
    const double total = lengths[0] / divisor;
    const double rhumb = lengths[1] / divisor;
    const double last = lengths[2] / divisor;
    std::vector<std::string> lines{Length(label1, total, unit)};
    if (greatCircle) {
        // Short great-circle lengths in metres; in miles the unit stays.
        if (!miles && last < 1.0) {
            // 0.5 km becomes "500.0m", with no blank before the unit.
            char text[160];
            std::snprintf(text, sizeof text, "%s %.1lfm", label2, last * 1000.0);
            lines.emplace_back(text);
        } else {
            lines.push_back(Length(label2, last, unit));
        }
    }
    if (rhumbLine) {
        char text[160];
        std::snprintf(text, sizeof text, "Loxo. %.2lf %s", rhumb, unit);
        lines.emplace_back(text);
    }
    return lines;
}

std::string RunViewRules::TimeText(int hours, int minutes, int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::vector<RunViewRules::SAttributionLine> RunViewRules::AttributionLines(const std::vector<std::string> &areas,
                                                                         bool streetCredit, float logoOffset, float f)
{
    std::string credit = "(c) 1987-2018 HERE";
    for (const std::string &area : areas)
        credit += ", " + area;
    const float x = logoOffset + 40.0f * f;
    if (streetCredit)
        return {{credit, x, 12.0f * f}, {"(c) OpenStreetMap contributors", x, 26.0f * f}};
    return {{credit, x, 16.0f * f}};
}

float RunViewRules::AttributionTextEnd(const std::vector<SAttributionLine> &lines, float f,
                                       int (*textWidth)(const char *))
{
    // Without lines the end stays 0. With f = 1, a line at x = 40 that is 300 wide gives 348.
    float end = 0.0f;
    for (const SAttributionLine &line : lines)
        end = std::max(end, line.x + float(textWidth(line.text.c_str())) + 8.0f * f);
    return end;
}

std::string RunViewRules::NightTimeText(double longitude, const std::string &label)
{
    // Longitude 0 gives 31, wrapped to 07:00; 180 gives 19:00. Exactly 24 is not wrapped, so
    // longitude 105 shows 24:00.
    double h = (1.0 - longitude / 360.0) * 24.0 + 6.0 + 1.0;
    if (h > 24.0)
        h -= 24.0;
    const int hours = int(h);
    // Minutes are cut off, not rounded, so they cannot reach 60.
    const int minutes = int((h - std::trunc(h)) * 60.0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return label + ": " + text;
}

float RunViewRules::NightLightTurn(int sliderValue)
{
    // The sine runs through one full wave: slider values 0 and 100 give no turn, and 50 gives the
    // largest, -46.88 degrees.
    const double degrees = -double(sliderValue) / 100.0 * 360.0 - 90.0;
    const double s = (std::sin(degrees * M_PI / 180.0) + 1.0) * 0.5 * 23.44;
    return float(-2.0 * s);
}

RunViewRules::SWindowSize RunViewRules::MinimumWindowSize(int availableWidth, int availableHeight)
{
    // An unknown screen (no size) leaves the full minimum.
    const int width = availableWidth > 0 ? std::min(1095, availableWidth) : 1095;
    // Each side is limited on its own: 1024 x 768 gives 1024 x 600.
    const int height = availableHeight > 0 ? std::min(600, availableHeight) : 600;
    return {width, height};
}
