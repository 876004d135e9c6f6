#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Files and zip archives for the download tests.
bool writeTestFile(const QString &path, const QByteArray &bytes);
QByteArray readTestFile(const QString &path);
// Zips the entries (relative path → content) into `archive` with the system's zip and
// returns the archive's lower-case hex SHA-1; empty when zip fails.
QByteArray zipTestArchive(const QString &archive, const QMap<QString, QByteArray> &entries);
