/*
 * Finds out which caches on disk are stale by comparing the stored version numbers with the
 * server's. Both changed flags start true and a matching line clears its flag, so a missing,
 * unreadable or incomplete file counts as changed. The tile cache is reset at once through the
 * callback, while the map folder is only queued for the caller; the version file is written last.
 */
#include "CCacheVersions.h"

#include "TraceHooks.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSaveFile>

namespace {

// Leading digits as a number, as the file was always read: "7x" is 7, "x" is 0.
unsigned Number(const QByteArray &text)
{
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Unsigned arithmetic wraps on overflow, so an overlong number gives a wrong value but no
        // error.
        value = value * 10 + unsigned(c - '0');
    }
    return value;
}

} // namespace

bool CCacheVersions::CacheVersionTest(const std::string &cacheFolder, const SVersions &server,
                                      const std::string &mapFilesFolder, std::vector<std::string> &folders,
                                      const std::function<void()> &resetTileCache)
{
    const QString path = QDir(QString::fromStdString(cacheFolder)).filePath(QLatin1String(kFileName));
    bool texturesChanged = true;
    bool mapsChanged = true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() != 2)
                continue;
            if (fields[0] == "TEXTURES" && Number(fields[1]) == server.mTextures)
                texturesChanged = false;
            else if (fields[0] == "MAPS" && Number(fields[1]) == server.mMaps)
                mapsChanged = false;
        }
        file.close();
    }
    if (texturesChanged && resetTileCache)
        resetTileCache();
    if (mapsChanged)
        folders.push_back(mapFilesFolder);
    if (!texturesChanged && !mapsChanged)
        return false;

    // QSaveFile replaces the old file only at commit. After a failed write the old versions stay,
    // and the next call sees the same differences again.
    QSaveFile out(path);
    const QByteArray text = "TEXTURES\t" + QByteArray::number(server.mTextures) + "\nLINES\t"
        + QByteArray::number(server.mLines) + "\nMAPS\t" + QByteArray::number(server.mMaps) + '\n';
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        GlobalDebug("***** cannot write ", path.toLocal8Bit().constData(), 1);
    return true;
}
