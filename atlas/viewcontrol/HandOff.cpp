#include "HandOff.h"

#include "CHrzFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kOwnerOnlyFile
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Where the private folder goes: the user's runtime folder, else a temporary folder
// made for this process that lives as long as it.
QString baseFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    static QTemporaryDir fallback(QDir::tempPath() + QStringLiteral("/velmora-handoff-XXXXXX"));
    return fallback.isValid() ? fallback.path() : QString();
}

} // namespace

QString HandOff::folder()
{
    const QString base = baseFolder();
    if (base.isEmpty())
        return QString();
    const QString path = base + QStringLiteral("/velmora-atlas");
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkdir(path))
            return QString();
        info.refresh();
    }
    // A link or a folder of another user could let that user read or swap the file.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return QString();
    if (!QFile::setPermissions(path, kOwnerOnlyFolder))
        return QString();
    return path;
}

QString HandOff::write(const QString &mapId, int variantCount)
{
    const QStringList parts = mapId.split(QLatin1Char('_'));
    if (parts.size() < 4)
        return QString();
    const QString dir = folder();
    if (dir.isEmpty())
        return QString();
    SHrzFileMap record;
    record.value1 = parts.at(0).toInt();
    record.value2 = 1;
    record.value3 = parts.at(1).toInt();
    record.value4 = parts.at(2).toInt();
    record.value5 = parts.at(3).toInt();
    record.value6 = variantCount;

    const QString path = dir + QLatin1Char('/') + fileName();
    // Whatever stands under the name (a link, say) is replaced, never written through.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return QString();
    QSaveFile file(path);
    const std::string bytes = CHrzFile::Encode(record);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit())
        return QString();
    if (!QFile::setPermissions(path, kOwnerOnlyFile))
        return QString();
    return path;
}
