#pragma once

#include <QImage>

// Day and night textures of the world (equirectangular, same size) blended along the
// boundary of sunlight at 12:00 UTC on a given day of the year, with a twilight band of a
// few degrees of solar elevation. The sun's declination follows the usual cosine
// approximation of the earth's orbit; at noon UTC the sun stands over longitude 0.
namespace DayNightBlend {

// Twilight: the picture turns from night to day while the sun rises from -6 to +6 degrees.
constexpr double kTwilightDegrees = 6.0;

// The sun's declination in degrees on day `dayOfYear` (1 = 1 January).
double declination(int dayOfYear);
// Elevation of the sun in degrees at a place at 12:00 UTC.
double solarElevation(double latitude, double longitude, double declinationDegrees);
// 1 in daylight, 0 at night, in between in the twilight band.
double dayWeight(double elevationDegrees);
// The blended picture (Format_RGB32); a null picture when the sizes differ.
QImage blend(const QImage &day, const QImage &night, int dayOfYear);

} // namespace DayNightBlend
