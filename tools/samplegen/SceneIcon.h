#pragma once

#include <QImage>
#include <QString>

// The sample atlas's scene icon: a small globe, the day texture (equirectangular, whole
// world) seen from above Europe and Africa, on a transparent square with a thin dark rim.
// The scenes page shows it beside every scene of the atlas, at half the display scale.
namespace SceneIcon {

// The icon's side in pixels.
constexpr int kSide = 64;
// The point of the earth in the middle of the globe, degrees.
constexpr double kCentreLongitude = 10.0;
constexpr double kCentreLatitude = 30.0;

// The globe drawn from the texture; null when the texture is null.
QImage draw(const QImage &dayTexture);
// "szeneicon<atlas id>.png" in the sub-folder <atlas id> of the theme folder.
QString fileName(const QString &atlasId);
// Reads the texture, draws the globe and writes it as PNG; false with `error` set when
// something fails.
bool write(const QString &path, const QString &dayTexturePath, QString *error);

} // namespace SceneIcon
