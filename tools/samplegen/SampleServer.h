#pragma once

#include <QString>

// The content server's side of the sample: the folder "server/" of the data folder, from
// which the content-server stand-in (tools/contentserver) answers the atlas program.
//   xml/liste/produkte.xml   the product list: the data folder's product and the two of
//                            SampleStarterPackages, with a version and cover links
//   files/covers/<atlas>.png a product's cover (SampleCover)
//   xml/version/0.xml        the product list's version
//   xml/version/<atlas>.xml  the content version and update level of each atlas
// The update list and the downloads it names are SampleDownloads', the starter answers
// and their packages SampleStarterPackages'.
// In the answers "@BASE@" stands for the stand-in's own address.
namespace SampleServer {

QString folder(const QString &root);
// The answers and the product list of the server folder; the cover comes with SampleCover.
bool write(const QString &root, QString *error);

} // namespace SampleServer
