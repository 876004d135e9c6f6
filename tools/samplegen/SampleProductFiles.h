#pragma once

#include <QString>

class SampleLayout;

// The files that make the sample atlas product a product the atlas program starts: the
// installation's product list, the product's catalogue with one entry per map, its skin
// image, and its map thumbnails packed as the product ships them.
namespace SampleProductFiles {

// "produkte.xml" in the data folder (the installation's shared public folder).
bool writeProductList(const QString &root, QString *error);
// The catalogue "vl1_<atlas id>.xml" of the product (product file 8).
bool writeCatalogue(const SampleLayout &layout, QString *error);
// The product's skin image "res.dat" (product file 23).
bool writeProductSkin(const SampleLayout &layout, QString *error);
// "Thumbnails.zip" (product file 9) in the material folder, its entries under
// "Thumbnails/"; the folder itself stays only with `keepFolder`.
bool packThumbnails(const SampleLayout &layout, bool keepFolder, QString *error);

} // namespace SampleProductFiles
