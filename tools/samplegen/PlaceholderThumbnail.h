#pragma once

#include <QImage>
#include <QString>

struct GeoData;

// The product's placeholder thumbnail, which the navigator shows for a map without a
// thumbnail of its own: the world's land as a grey silhouette on a pale ground.
namespace PlaceholderThumbnail {

QImage draw(const GeoData &data, const QSize &size);
// Writes the picture as a JPEG file.
bool write(const QString &path, const GeoData &data, QString *error);

} // namespace PlaceholderThumbnail
