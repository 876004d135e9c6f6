#pragma once

#include "PlatformRoots.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// Folder and file operations of the atlas program: its folders below the user's standard
// locations, write probes, listings, checksums and the Content-Hash check, and copying,
// merging and counting folder trees. Stateless; every operation reports by its result and
// shows no message. Standard locations are asked through PlatformRoots, so the roots that
// it lets move move here too.
//
// Content-Hash: an expected hash is the SHA-1 digest of the content as lower-case hex
// text. Content is consistent when the expected hash is empty or equals that digest byte
// for byte (an upper-case digest does not match).
//
// Tree operations (copyPath, movePath, countFilesRecursive) leave out hidden entries and
// never follow symbolic links, so a link can neither lead them out of the tree nor round
// in a cycle. Folders they create get the shared permissions of FilePermissions (0755).
//
// getDir and hasDirWritePermission are defined here in the header: the application core,
// whose library lies below this one, needs them without linking this library.
class DirPrimitives
{
public:
    DirPrimitives() = delete;

    // The writable folder of `location` (the home folder when it has none) + "/" + `name`
    // with every "_" as a blank, + "/" + `subfolder` when given; native separators and no
    // trailing one. Created with its parents when missing and `create` is set; a failure
    // to create shows only when the caller uses the path.
    static QString getDir(QStandardPaths::StandardLocation location, const QString &name,
                          const QString &subfolder, bool create)
    {
        const QString base = PlatformRoots::writableLocation(location);
        QString folderName = name;
        folderName.replace(QLatin1Char('_'), QLatin1Char(' '));
        QString path = (base.isEmpty() ? PlatformRoots::homePath() : base) + QLatin1Char('/')
            + folderName;
        if (!subfolder.isEmpty())
            path += QLatin1Char('/') + subfolder;
        path = QDir::toNativeSeparators(QDir::cleanPath(path));
        if (create && !QFileInfo::exists(path))
            QDir().mkpath(path);
        return path;
    }

    static QString standardLocation(QStandardPaths::StandardLocation location);

    // The files (hidden ones too, no links) directly in `folder` that match `nameFilter`,
    // ordered by name ignoring case: absolute native paths with `fullPaths`, otherwise the
    // names up to their first dot.
    static QStringList findFiles(const QString &nameFilter, const QString &folder,
                                 bool fullPaths);

    // Whether a file can be created in the folder. The probe has a name of its own, so a
    // file of the user's is never touched.
    static bool hasDirWritePermission(const QString &folder)
    {
        if (folder.isEmpty())
            return false;
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
        return probe.open();
    }

    // Whether `file` can be written. An existing file is opened for appending and left as
    // it was; a file that the probe had to create is removed again when `removeAfterwards`.
    static bool hasFileWritePermission(const QString &file, bool removeAfterwards);

    // Lower-case hex digest of the file's bytes; empty when it cannot be read.
    static QByteArray fileChecksum(const QString &file, QCryptographicHash::Algorithm algorithm);
    static bool filesEqual(const QByteArray &a, const QByteArray &b);
    static bool isConsistent(const QString &file, const QByteArray &expectedHash);
    static bool isConsistent(const QByteArray &content, const QByteArray &expectedHash);

    // Copies the tree `source` to `target`. An existing target folder is refused, or with
    // `replaceExisting` removed first. False when anything could not be copied.
    static bool copyPath(const QString &source, const QString &target, bool replaceExisting);

    // Merges the tree `source` into `target` (created when missing): every file is copied
    // over a target file of the same name, others in the target are kept, and the source
    // stays in place. False when the source is missing or anything could not be copied,
    // so a caller never removes a source that was not copied completely; what could be
    // copied is copied.
    static bool movePath(const QString &source, const QString &target);

    // Files in the tree, leaving out anything below a folder named "__MACOSX" (the
    // resource forks some archivers add).
    static int countFilesRecursive(const QString &folder);
};
