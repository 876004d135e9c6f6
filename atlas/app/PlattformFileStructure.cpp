/*
 * Resolves numeric file ids and folder names to full paths with native separators. init fixes the
 * data folder and fills a table of file names and folder kinds; filePath looks an id up there and
 * filePathIntern turns the kind into a folder at call time. So filePath needs init first, while
 * the static path functions work without it.
 */
#include "PlattformFileStructure.h"

#include "ApplicationServices.h"
#include "DirPrimitives.h"
#include "FilePermissions.h"
#include "PlatformRoots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString applicationName()
{
    return QCoreApplication::applicationName();
}

QString standaloneDownloadFolder()
{
    const QString parent = PlatformRoots::tempPath() + QLatin1Char('/') + applicationName();
    const QString folder = parent + QStringLiteral("/Download");
    // The parent is checked as well, since whoever controls it could replace the folder inside it.
    // An empty result tells the caller that there is no download folder.
    if (!FilePermissions::isPrivateFolder(parent) || !FilePermissions::isPrivateFolder(folder)) {
        ApplicationServices::wLog(Log::Warn, QStringLiteral("Download folder %1 is not a private folder of this user; downloads are off")
                                                 .arg(QDir::toNativeSeparators(folder)));
        return QString();
    }
    return QDir::toNativeSeparators(folder);
}

} // namespace

bool PlattformFileStructure::init()
{
    // Storing the resolved folder makes later calls return it directly instead of asking for the
    // documents folder again.
    m_dataDirectory = defaultDataDirectory(true);
    const QString a = applicationName();
    files.clear();
    // The second value is the folder kind: 2 data folder, 5 platform theme, 8 public folder.
    files.insert(13, {QStringLiteral("uninstall.conf"), 8});
    files.insert(16, {a + QStringLiteral(".conf"), 2});
    files.insert(17, {a + QStringLiteral(".pid"), 2});
    files.insert(20, {QStringLiteral("vz_neutral.png"), 5});
    files.insert(23, {QStringLiteral("res.dat"), 5});
    files.insert(25, {QStringLiteral("colors.txt"), 5});
    files.insert(26, {QStringLiteral("produkte.xml"), 8});
    files.insert(30, {QStringLiteral("index.dat"), 8});
    return true;
}

QString PlattformFileStructure::defaultDataDirectory(bool create) const
{
    QString folder = m_dataDirectory;
    if (folder.isEmpty())
        folder = DirPrimitives::getDir(QStandardPaths::DocumentsLocation, applicationName(), QString(), true);
    folder = QDir::toNativeSeparators(folder);
    if (create && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}

QString PlattformFileStructure::path(const QString &name) const
{
    if (name != QLatin1String("Download"))
        return QString();
    if (ApplicationServices::standalone())
        return standaloneDownloadFolder();
    return DirPrimitives::getDir(QStandardPaths::DocumentsLocation, applicationName(), name, true);
}

QString PlattformFileStructure::defaultPublicPath()
{
    return QDir::toNativeSeparators(PlatformRoots::sharedPath() + QLatin1Char('/') + applicationName());
}

QString PlattformFileStructure::resourcenPath()
{
    // The trailing separator is kept, so a file name can be appended directly.
    return QDir::toNativeSeparators(PlatformRoots::programPath() + QStringLiteral("/Ressourcen/"));
}

QString PlattformFileStructure::themePath(int which)
{
    const QString themes = defaultPublicPath() + QStringLiteral("/Theme");
    return QDir::toNativeSeparators(which == 7 ? themes + QStringLiteral("/Plattform") : themes);
}

QString PlattformFileStructure::filePath(int id) const
{
    const FileEntry entry = files.value(id);
    // Id 26, for example, holds produkte.xml with kind 8 and so ends up directly in the public
    // folder.
    return filePathIntern(entry.name, entry.folderKind);
}

QString PlattformFileStructure::filePathIntern(const QString &name, int folderKind) const
{
    QString folder;
    switch (folderKind) {
    // Asking for a path of this kind also creates the data folder when it is missing.
    case 2: folder = defaultDataDirectory(true); break;
    case 5: folder = themePath(7); break;
    case 8: folder = defaultPublicPath(); break;
    default: return QString();
    }
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
}
