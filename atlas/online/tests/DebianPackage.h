#pragma once

#include <QString>

// Builds the Debian package "<folder>/<name>.deb" of the given package name and version,
// holding nothing but its control file, with dpkg-deb; false when that fails.
bool buildDebianPackage(const QString &folder, const QString &name, const QString &package, const QString &version);
