/*
 * Lays out a tree holding just DEBIAN/control in a temporary folder, which goes away on return,
 * and has dpkg-deb pack it.
 */
#include "DebianPackage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

bool buildDebianPackage(const QString &folder, const QString &name, const QString &package, const QString &version)
{
    QTemporaryDir tree;
    QDir().mkpath(tree.filePath(QStringLiteral("DEBIAN")));
    QFile control(tree.filePath(QStringLiteral("DEBIAN/control")));
    if (!control.open(QIODevice::WriteOnly))
        return false;
    control.write(QStringLiteral("Package: %1\nVersion: %2\nArchitecture: all\nMaintainer: Test <t@localhost>\n"
                                 "Description: test\n")
                      .arg(package, version)
                      .toUtf8());
    // Closing flushes the control file, which dpkg-deb has to find complete on disk.
    control.close();
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg-deb"), {QStringLiteral("--build"), tree.path(), QDir(folder).filePath(name + ".deb")});
    // If the tool cannot be started, waitForFinished() gives false as well.
    return dpkg.waitForFinished(30000) && dpkg.exitCode() == 0;
}
