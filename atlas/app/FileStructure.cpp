/*
 * Locates the program's folders in the user's documents and checks that the data folder can be
 * written. The functions are static and keep no state; DirPrimitives supplies the paths, except in
 * standalone mode, where userDocumentPath builds them below the working folder.
 */
#include "FileStructure.h"

#include "ApplicationServices.h"
#include "DirPrimitives.h"
#include "MessageWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FileStructure::userDocumentPath(const QString &subfolder)
{
    QString path;
    if (ApplicationServices::standalone()) {
        path = QDir::currentPath() + QStringLiteral("/Benutzer/") + subfolder;
    } else {
        path = DirPrimitives::getDir(QStandardPaths::DocumentsLocation,
                                     QCoreApplication::applicationName(), subfolder, true);
    }
    path = QDir::toNativeSeparators(path);
    // mkpath creates missing parents too, so "Benutzer" need not exist beforehand.
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString FileStructure::findDir()
{
    const QString folder = DirPrimitives::getDir(QStandardPaths::DocumentsLocation,
                                                 QCoreApplication::applicationName(), QString(), true);
    // An empty path goes back without a message. The notice below is for a folder that was found
    // but fails the write check.
    if (folder.isEmpty() || DirPrimitives::hasDirWritePermission(folder))
        return folder;

    // Without services or a message widget the notice is left out, and the result is still empty.
    if (ApplicationServices *services = ApplicationServices::instance()) {
        if (MessageWidget *messages = services->messageWidget()) {
            messages->information(
                services->parentWidget(), QCoreApplication::applicationName(),
                QCoreApplication::translate(
                    "QObject",
                    "Bitte überprüfen Sie Ihre Sicherheitseinstellungen für den Ordner: \"%1\".Es wird Vollzugriff benötigt.")
                    .arg(folder),
                QMessageBox::Ok);
        }
    }
    return QString();
}
