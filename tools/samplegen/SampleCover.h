#pragma once

#include <QImage>
#include <QString>

// The product's cover on the content server: the world map under the product title, as a
// book cover in portrait format. The product list links it by its address below "files/".
namespace SampleCover {

// "covers/<atlas id>.png", the path below the server's "files/" folder.
QString relativePath(const QString &atlasId);
QImage draw(const QImage &worldMap, const QString &title);
// Writes the cover of the map picture into the server folder of the data folder `root`.
bool write(const QString &root, const QString &atlasId, const QImage &worldMap, const QString &title,
           QString *error);

} // namespace SampleCover
