#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

// The few places of the machine below which the atlas program keeps its folders. Each
// can be moved by an environment variable, for tests and portable use:
//
//   VELMORA_DOCUMENTS_DIR  the user's documents       (default: the documents location)
//   VELMORA_SHARED_DIR     the folder shared by users (default: the generic data location)
//   VELMORA_TEMP_DIR       the temporary folder       (default: QDir::tempPath())
//   VELMORA_PROGRAM_DIR    the program's folder       (default: the executable's folder)
//   VELMORA_RESOURCES_DIR  the program's working folder once it runs
//                          (default: "../Resources" beside the program's folder)
//
// Everything that spells a folder of the program asks here, never QStandardPaths itself.
// Header-only, so that libraries below the application core's library can use it too.
class PlatformRoots
{
public:
    static QString documentsPath()
    {
        return fromEnvironment("VELMORA_DOCUMENTS_DIR",
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    // Plays the part of the folder all users of the computer share.
    static QString sharedPath()
    {
        return fromEnvironment("VELMORA_SHARED_DIR",
                               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    }

    static QString tempPath() { return fromEnvironment("VELMORA_TEMP_DIR", QDir::tempPath()); }

    static QString programPath()
    {
        return fromEnvironment("VELMORA_PROGRAM_DIR", QCoreApplication::applicationDirPath());
    }

    static QString resourcesPath()
    {
        return fromEnvironment("VELMORA_RESOURCES_DIR", QDir::cleanPath(programPath() + QStringLiteral("/../Resources")));
    }

    static QString homePath() { return QDir::homePath(); }

    // The writable folder of a standard location, with the roots above in place of the
    // documents, generic data and temporary locations.
    static QString writableLocation(QStandardPaths::StandardLocation location)
    {
        switch (location) {
        case QStandardPaths::DocumentsLocation:
            return documentsPath();
        case QStandardPaths::GenericDataLocation:
            return sharedPath();
        case QStandardPaths::TempLocation:
            return tempPath();
        default:
            return QStandardPaths::writableLocation(location);
        }
    }

private:
    static QString fromEnvironment(const char *name, const QString &fallback)
    {
        const QString value = qEnvironmentVariable(name);
        return value.isEmpty() ? fallback : value;
    }
};
