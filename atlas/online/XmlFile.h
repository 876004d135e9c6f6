#pragma once

#include <QString>

class QDomDocument;

// Saves a server answer or content file as UTF-8, indented by 2, written whole beside the
// old file and then put in its place with the user's umask: a failed write keeps the old
// file. False when the file could not be written.
bool saveXmlFile(const QDomDocument &document, const QString &path);
