/*
 * Fills every shown country with one and the same grey, so that the countries merge into a single
 * silhouette of the land. write() draws this at a fixed size and saves it.
 */
#include "PlaceholderThumbnail.h"

#include "EquirectangularProjection.h"
#include "GeoData.h"
#include "VectorMapPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace PlaceholderThumbnail {

namespace {
const QColor kGround(236, 236, 236);
const QColor kLand(168, 168, 168);
// The 2 : 1 shape matches 360 by 180 degrees, so a whole equirectangular world is not stretched.
const QSize kSize(256, 128);
} // namespace

QImage draw(const GeoData &data, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kGround);
    const EquirectangularProjection projection(size);
    const VectorMapPainter countries(data.world, GeoData::countries(data.world), projection);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < countries.featureCount(); ++i) {
        if (countries.isShown(i))
            countries.fill(&painter, i, kLand);
    }
    return picture;
}

bool write(const QString &path, const GeoData &data, QString *error)
{
    // The result is not checked here: without the folder the save below fails and reports the
    // error.
    QDir().mkpath(QFileInfo(path).path());
    if (!draw(data, kSize).save(path, "JPG", 90)) {
        *error = QStringLiteral("cannot write the placeholder thumbnail %1").arg(path);
        return false;
    }
    return true;
}

} // namespace PlaceholderThumbnail
