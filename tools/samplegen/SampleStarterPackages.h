#pragma once

#include "SampleProductFiles.h"

#include <QString>
#include <QVector>

class SampleLayout;

// Two products that the sample's content server offers for download only: the sample
// atlas's maps, double pages, theme and tables under the atlas ids 570320 (listed with a
// cover) and 570330 (without). An installation whose product list names them installs
// them through its starter run. The server answers the starter request of each with its
// content file "xml/liste/<atlas id>.xml", whose "extras" name the packages below "files/":
//   M_<entry>.zip  one map folder or double page each ("material", target "Material")
//   T_<atlas>.zip  the theme folder ("theme", target "Theme")
//   B_<atlas>.zip  the map thumbnails ("thumbnails", target "Thumbnails")
//   S_<atlas>.zip  the page thumbnails ("seiten", target "ThumbnailsSeiten")
//   D_<atlas>.zip  the product tables: place register and signature tables ("tabellen",
//                  no target, so they land in "Ressourcen")
// Lessons, block diagrams and the globe's drapes stay the sample atlas's own: the content
// files do not offer them.
namespace SampleStarterPackages {

QVector<SampleProductFiles::ListedProduct> products();
// The product whose list entry links a cover; the other one has none.
QString productWithCover();
// A name or text of the sample atlas with its atlas id, and so its map and page ids, moved
// to another atlas id.
QString moved(const QString &text, const QString &atlasId);
// Call after the sample atlas's content, thumbnail archives, signatures and register are
// written on the same root.
bool write(const SampleLayout &layout, const QString &root, QString *error);

} // namespace SampleStarterPackages
