#pragma once

#include <QString>

// The content server's side of the sample: the folder "server/" of the data folder, from
// which the content-server stand-in (tools/contentserver) answers the atlas program.
//   xml/liste/produkte.xml   the product list, the very file the data folder holds
//   xml/version/0.xml        the product list's version
//   xml/version/<atlas>.xml  the content version and update level of the sample atlas
// The update list and the downloads it names are SampleDownloads'.
// In the answers "@BASE@" stands for the stand-in's own address.
namespace SampleServer {

QString folder(const QString &root);
// Call after SampleProductFiles::writeProductList on the same root.
bool write(const QString &root, QString *error);

} // namespace SampleServer
