#pragma once

#include <QMap>
#include <QString>
#include <QVector>

struct GeoData;
class SampleLayout;

// The files that make the sample atlas product a product the atlas program starts: the
// installation's product list, the product's catalogue with one entry per map, its skin
// image, and its map thumbnails packed as the product ships them.
namespace SampleProductFiles {

// One product of a product list.
struct ListedProduct
{
    QString atlasId;
    QString title;
    QString description;
};

// The product installed with the sample: the sample atlas.
ListedProduct installedProduct();
// "produkte.xml" in the data folder (the installation's shared public folder): the copy an
// installation starts with, without a version, so that the server's list counts as newer.
// It names the installed product alone, so that an offline start has nothing to install.
bool writeProductList(const QString &root, QString *error);
// The products as a list file at `path`, with a "version" unless it is empty and with
// `covers` as the cover link of each atlas id that it names.
bool writeProductList(const QString &path, const QString &version, const QVector<ListedProduct> &products,
                      const QMap<QString, QString> &covers, QString *error);
// The "version" of that list, which the server's version answer repeats.
QString productListVersion();
// The catalogue "vl1_<atlas id>.xml" of the product (product file 8): one "karte" per
// map with its themes, page, figure, scale at the centre, projection, contents themes,
// blend group and keywords (the country names of the political map, the largest places
// of the Germany map).
bool writeCatalogue(const SampleLayout &layout, const GeoData &data, QString *error);
// The product's skin image "res.dat" (product file 23).
bool writeProductSkin(const SampleLayout &layout, QString *error);
// "Thumbnails.zip" (product file 9) in the material folder, its entries under
// "Thumbnails/"; the folder itself stays only with `keepFolder`.
bool packThumbnails(const SampleLayout &layout, bool keepFolder, QString *error);
// "ThumbnailsSeiten.zip" (product file 10) of the page thumbnails, entries under
// "ThumbnailsSeiten/"; the folder itself stays only with `keepFolder`.
bool packPageThumbnails(const SampleLayout &layout, bool keepFolder, QString *error);

// "<page id>.zip" beside the page's folder in the material folder, its entries (page
// picture, its data and the frame file) under "<page id>/", as a packed double page ships;
// the folder itself stays only with `keepFolder`.
bool packDoublePage(const SampleLayout &layout, const QString &pageId, bool keepFolder, QString *error);

} // namespace SampleProductFiles
