/*
 * Mixes two pictures pixel by pixel, weighted by the sun's height at the pixel's place. blend
 * computes the declination once, then passes it with latitude and longitude to solarElevation and
 * the result to dayWeight. The functions keep no state between calls.
 */
#include "DayNightBlend.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace DayNightBlend {

double declination(int dayOfYear)
{
    // Day 355 gives the cosine of 360 degrees and so the lowest value, -23.44; day 172 comes close
    // to +23.44.
    return -23.44 * std::cos(qDegreesToRadians(360.0 / 365.0 * (dayOfYear + 10)));
}

double solarElevation(double latitude, double longitude, double declinationDegrees)
{
    const double phi = qDegreesToRadians(latitude);
    const double delta = qDegreesToRadians(declinationDegrees);
    const double hourAngle = qDegreesToRadians(longitude);
    const double s = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
    // Rounding can push s slightly past 1 or -1, where asin would return NaN.
    return qRadiansToDegrees(std::asin(std::max(-1.0, std::min(1.0, s))));
}

double dayWeight(double elevationDegrees)
{
    // An elevation of -6 gives 0, -3 gives t = 0.25 and a weight of about 0.16, and 0 gives 0.5.
    const double t = std::max(0.0, std::min(1.0, (elevationDegrees + kTwilightDegrees) / (2 * kTwilightDegrees)));
    // Smooth at both ends of the band.
    return t * t * (3 - 2 * t);
}

QImage blend(const QImage &day, const QImage &night, int dayOfYear)
{
    // Two null pictures have equal sizes, so null needs its own test.
    if (day.size() != night.size() || day.isNull())
        return QImage();
    const QImage d = day.convertToFormat(QImage::Format_RGB32);
    const QImage n = night.convertToFormat(QImage::Format_RGB32);
    const int w = d.width();
    const int h = d.height();
    const double delta = declination(dayOfYear);
    std::vector<double> longitudes(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        longitudes[size_t(x)] = -180.0 + 360.0 * (x + 0.5) / w;
    QImage out(d.size(), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Places are taken at pixel centres: with 180 rows the first lies at 89.5 degrees.
        const double latitude = 90.0 - 180.0 * (y + 0.5) / h;
        const QRgb *dl = reinterpret_cast<const QRgb *>(d.constScanLine(y));
        const QRgb *nl = reinterpret_cast<const QRgb *>(n.constScanLine(y));
        QRgb *ol = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double a = dayWeight(solarElevation(latitude, longitudes[size_t(x)], delta));
            const auto mix = [a](int dc, int nc) { return int(std::lround(dc * a + nc * (1 - a))); };
            ol[x] = qRgb(mix(qRed(dl[x]), qRed(nl[x])), mix(qGreen(dl[x]), qGreen(nl[x])),
                         mix(qBlue(dl[x]), qBlue(nl[x])));
        }
    }
    return out;
}

} // namespace DayNightBlend
