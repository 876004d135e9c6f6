#pragma once

#include <QString>

class SampleLayout;

// What the sample's content server offers beyond the installed content, as archives that
// hold their installed layout under "server/files/" and the update list that names them
// with their sizes and hashes:
//   <Germany map id>.zip  the Germany map at version 1.1
//   570310_090_01_01.zip  a map the installed catalogue lacks (in "Deutschland")
//   T_570310.zip          the theme of the atlas, version 1.1 (unpacked into "Theme")
//   S_570310.zip          the search register as a new extra (unpacked into "Ressourcen")
// The update list is the installed content file one update level on: the program keeps it
// as its content file after an install, so it lists every map of the catalogue. Equal
// input gives equal archives (fixed entry times, entries in name order).
namespace SampleDownloads {

QString newMapId();
QString updatedMapVersion();
// The archive of a download under the server folder's "files/".
QString archivePath(const QString &root, const QString &fileName);
// Call after the catalogue, the theme and the register are written on the same root.
bool write(const SampleLayout &layout, const QString &root, QString *error);

} // namespace SampleDownloads
