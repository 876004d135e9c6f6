/*
 * Works on files and folder trees in two layers: local helpers list, create and copy, and the
 * public methods check their arguments before calling them. copyPath and movePath both make their
 * paths absolute, require an existing source folder and refuse overlapping trees; copyPath then
 * fills a fresh target, while movePath merges into what is there. The content checks compare a hex
 * digest with the expected text. No state is kept between calls.
 */
#include "DirPrimitives.h"

#include "FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int ChecksumChunkSize = 8192;

// Hidden entries and symbolic links are left out of every tree operation.
QStringList subFolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

QStringList plainFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

QString childPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

QString absolutePath(const QString &path)
{
    // An empty path stays empty so that the callers' isEmpty() tests can refuse it.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// The path with links resolved where it exists, so that two spellings of one folder
// compare equal; a path that does not exist yet is only cleaned.
QString resolvedFolder(const QString &path)
{
    QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = QDir::cleanPath(path);
    // The closing slash keeps siblings apart in the prefix test: "/a/bc" starts with "/a/b", but
    // "/a/bc/" does not start with "/a/b/".
    if (!resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

// Copying or merging a tree into itself would recurse into what it has just made, and
// replacing a target that holds the source would delete the source first.
bool treesOverlap(const QString &a, const QString &b)
{
    const QString ra = resolvedFolder(a);
    const QString rb = resolvedFolder(b);
    return ra.startsWith(rb) || rb.startsWith(ra);
}

// Creates the folder with its missing parents, each with the shared permissions.
bool makeFolder(const QString &folder)
{
    // An existing folder is accepted as it is; only folders made here get the shared permissions.
    if (QFileInfo(folder).isDir())
        return true;
    // The recursion climbs to the nearest existing folder and creates downwards from there. The
    // root is its own parent, which is what the comparison below stops at.
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !makeFolder(parent))
        return false;
    return QDir().mkdir(folder) && FilePermissions::setShared(folder);
}

bool copyTree(const QString &source, const QString &target)
{
    if (!makeFolder(target))
        return false;
    bool ok = true;
    // The copy stands before `&& ok`, so the remaining entries are still copied after a failure;
    // the other way round, the first false would skip them.
    for (const QString &name : subFolders(source))
        ok = copyTree(childPath(source, name), childPath(target, name)) && ok;
    // QFile::copy refuses an existing target, so this relies on copyPath having made sure that the
    // target tree is new.
    for (const QString &name : plainFiles(source))
        ok = QFile::copy(childPath(source, name), childPath(target, name)) && ok;
    return ok && QFileInfo(target).isDir();
}

bool mergeTree(const QString &source, const QString &target)
{
    if (!makeFolder(target))
        return false;
    bool ok = true;
    for (const QString &name : subFolders(source))
        ok = mergeTree(childPath(source, name), childPath(target, name)) && ok;
    for (const QString &name : plainFiles(source)) {
        const QString to = childPath(target, name);
        // QFile::copy does not overwrite, so the old file has to go first. exists() follows links
        // and is false for a broken one, hence the separate isSymLink() test.
        const QFileInfo existing(to);
        if ((existing.exists() || existing.isSymLink()) && !QFile::remove(to)) {
            ok = false;
            continue;
        }
        ok = QFile::copy(childPath(source, name), to) && ok;
    }
    return ok && QFileInfo(target).isDir();
}

} // namespace

QString DirPrimitives::standardLocation(QStandardPaths::StandardLocation location)
{
    return PlatformRoots::writableLocation(location);
}

QStringList DirPrimitives::findFiles(const QString &nameFilter, const QString &folder,
                                     bool fullPaths)
{
    QStringList result;
    // QDir takes an empty path for the current folder, which would be listed instead.
    if (folder.isEmpty())
        return result;

    const QFileInfoList entries = QDir(folder).entryInfoList(
        QStringList(nameFilter), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries)
        result << (fullPaths ? QDir::toNativeSeparators(entry.absoluteFilePath())
                             : entry.baseName());
    return result;
}

bool DirPrimitives::hasFileWritePermission(const QString &file, bool removeAfterwards)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    // Asked before the probe, because opening creates a missing file. A broken link counts as
    // existing, so it is not removed afterwards.
    const bool existed = info.exists() || info.isSymLink();

    // Appending neither truncates nor changes a byte of a file that is already there.
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    probe.close();
    if (removeAfterwards && !existed)
        probe.remove();
    return true;
}

QByteArray DirPrimitives::fileChecksum(const QString &file,
                                       QCryptographicHash::Algorithm algorithm)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return QByteArray();

    QCryptographicHash hash(algorithm);
    QByteArray chunk(ChecksumChunkSize, Qt::Uninitialized);
    for (;;) {
        // A file of 20000 bytes is hashed in pieces of 8192, 8192 and 3616 bytes before a read of
        // 0 ends the loop.
        const qint64 read = input.read(chunk.data(), chunk.size());
        // A read error gives an empty result, not the digest of the part read so far.
        if (read < 0)
            return QByteArray();
        if (read == 0)
            break;
        hash.addData(chunk.constData(), int(read));
    }
    return hash.result().toHex();
}

bool DirPrimitives::filesEqual(const QByteArray &a, const QByteArray &b)
{
    return a == b;
}

bool DirPrimitives::isConsistent(const QString &file, const QByteArray &expectedHash)
{
    if (expectedHash.isEmpty())
        return true;
    const QByteArray checksum = fileChecksum(file, QCryptographicHash::Sha1);
    // An unreadable file has an empty checksum and fails here.
    return !checksum.isEmpty() && filesEqual(checksum, expectedHash);
}

bool DirPrimitives::isConsistent(const QByteArray &content, const QByteArray &expectedHash)
{
    if (expectedHash.isEmpty())
        return true;
    // The raw digest has 20 bytes; toHex() turns it into the 40 characters that the expected text
    // is compared with.
    return filesEqual(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex(),
                      expectedHash);
}

bool DirPrimitives::copyPath(const QString &source, const QString &target, bool replaceExisting)
{
    const QString from = absolutePath(source);
    const QString to = absolutePath(target);
    // These tests come before the removal below, so a call refused here leaves the target
    // untouched.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir() || treesOverlap(from, to))
        return false;

    const QFileInfo targetInfo(to);
    // A broken link is caught by isSymLink() and then refused, since isDir() is false for it.
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        // Only a folder is replaced; a file in its place is not ours to delete.
        if (!replaceExisting || !targetInfo.isDir())
            return false;
        // A link is removed as a link: emptying it would empty the folder it points to.
        const bool removed = targetInfo.isSymLink() ? QFile::remove(to)
                                                    : QDir(to).removeRecursively();
        if (!removed)
            return false;
    }
    return copyTree(from, to);
}

bool DirPrimitives::movePath(const QString &source, const QString &target)
{
    const QString from = absolutePath(source);
    const QString to = absolutePath(target);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir() || treesOverlap(from, to))
        return false;
    // A target that is a plain file makes this fail in makeFolder, whose mkdir cannot replace it.
    return mergeTree(from, to);
}

int DirPrimitives::countFilesRecursive(const QString &folder)
{
    // Two files here, three in a subfolder and four in "__MACOSX" give 5; a missing folder gives
    // 0.
    int count = plainFiles(folder).size();
    for (const QString &name : subFolders(folder)) {
        // Only subfolder names are tested, so a start folder of that name is itself counted.
        if (QFileInfo(name).baseName() != QLatin1String("__MACOSX"))
            count += countFilesRecursive(childPath(folder, name));
    }
    return count;
}
