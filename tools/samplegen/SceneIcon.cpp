/*
 * Draws a small globe by going over the icon's pixels and looking up, for each, the texture colour
 * at the point of the earth it shows. draw works purely in memory; write surrounds it with reading
 * the texture and saving the PNG, and fileName only builds a relative path. Working from the icon
 * back to the texture gives every pixel of the disc exactly one colour, without holes.
 */
#include "SceneIcon.h"

#include "MapGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {

using MapGeometry::kPi;
using MapGeometry::radians;

} // namespace

QImage SceneIcon::draw(const QImage &dayTexture)
{
    if (dayTexture.isNull())
        return QImage();
    // A texture a few times the globe's size keeps the sampling smooth.
    const QImage texture = dayTexture.convertToFormat(QImage::Format_RGB32)
                               .scaled(kSide * 8, kSide * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage icon(kSide, kSide, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // With a side of 64 the radius is 30.5, which leaves room for the outer half of the 1.5 wide
    // rim and its smoothed edge.
    const double radius = kSide / 2.0 - 1.5;
    const double centre = kSide / 2.0;
    const double phi0 = radians(kCentreLatitude);
    const double lambda0 = radians(kCentreLongitude);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // Orthographic projection inverted: the point of the globe under the pixel.
            const double x = (column + 0.5 - centre) / radius;
            // Adding 0.5 samples the middle of a pixel, and y is turned round because rows count
            // downwards while north is up. Row 0 gives (64 / 2 - 0.5) / 30.5, about 1.03, just
            // outside the disc.
            const double y = (centre - row - 0.5) / radius;
            const double rho = std::sqrt(x * x + y * y);
            // Pixels beyond the disc stay transparent, and asin below gets no value above 1.
            if (rho > 1.0)
                continue;
            const double c = std::asin(rho);
            double latitude = phi0;
            double longitude = lambda0;
            // The exact centre would divide by zero; it keeps the latitude and longitude set
            // above.
            if (rho > 0) {
                latitude = std::asin(std::cos(c) * std::sin(phi0) + y * std::sin(c) * std::cos(phi0) / rho);
                longitude = lambda0
                    + std::atan2(x * std::sin(c), rho * std::cos(c) * std::cos(phi0) - y * std::sin(c) * std::sin(phi0));
            }
            // Brings the longitude into -180 to 180, with 540 keeping the operand of fmod
            // positive: 190 becomes 730, then 10, then -170.
            double degrees = std::fmod(longitude * 180.0 / kPi + 540.0, 360.0) - 180.0;
            // The left edge of the texture is -180 degrees and its top is 90 north. On the 512 by
            // 256 texture, longitude 10 and latitude 30 give column 270 and row 85. The limits
            // catch values that land exactly on the right or bottom edge.
            const int u = std::min(texture.width() - 1, int((degrees + 180.0) / 360.0 * texture.width()));
            const int v = std::min(texture.height() - 1, int((90.0 - latitude * 180.0 / kPi) / 180.0 * texture.height()));
            icon.setPixel(column, row, texture.pixel(std::max(0, u), std::max(0, v)));
        }
    }
    // The rim comes last, so that its smooth line covers the stepped edge left by whole pixels.
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 40, 60), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(centre, centre), radius, radius);
    return icon;
}

QString SceneIcon::fileName(const QString &atlasId)
{
    return atlasId + QStringLiteral("/szeneicon") + atlasId + QStringLiteral(".png");
}

bool SceneIcon::write(const QString &path, const QString &dayTexturePath, QString *error)
{
    QImageReader reader(dayTexturePath);
    const QImage texture = reader.read();
    if (texture.isNull()) {
        *error = QStringLiteral("cannot read %1: %2").arg(dayTexturePath, reader.errorString());
        return false;
    }
    // The folder has to exist first, because saving an image does not create it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !draw(texture).save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
