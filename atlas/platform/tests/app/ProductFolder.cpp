/*
 * Puts test content on disk through small file writes and through child processes: zip for
 * archives, cp or the sample generator for the small sample. Theme files go below the public
 * folder by atlas id, the catalogue into the material folder given to the constructor. Failures
 * come back as false or as a text, and files written before a failure stay.
 */
#include "ProductFolder.h"

#include "PlatformTheme.h"
#include "PlattformFileStructure.h"
#include "Settings.h"
#include "SharedSmallSample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Makes missing parent folders and replaces the content of an existing file; a short write counts
// as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

ProductFolder::ProductFolder(const QString &atlasId, const QString &materialFolder)
    : m_atlasId(atlasId)
    , m_material(materialFolder)
{
}

QString ProductFolder::publicFolder()
{
    return PlattformFileStructure::defaultPublicPath();
}

QString ProductFolder::themeFolder() const
{
    return publicFolder() + QStringLiteral("/Theme/") + m_atlasId;
}

bool ProductFolder::writeContent() const
{
    QString error;
    // writeSkin() gets a path inside the theme folder, so that folder is made first. The
    // writeFile() call prepares just the catalogue's folder.
    QDir().mkpath(themeFolder());
    return writeFile(m_material + QStringLiteral("/Ressourcen/vl1_") + m_atlasId + QStringLiteral(".xml"),
                     "<?xml version=\"1.0\"?>\n<hrz><impressum>Test</impressum></hrz>\n")
        && PlatformTheme::writeSkin(themeFolder() + QStringLiteral("/res.dat"), &error);
}

bool ProductFolder::writeTables() const
{
    return writeFile(themeFolder() + QStringLiteral("/colors.txt"), "240\t10,20,30\tTest\n")
        && writeFile(themeFolder() + QStringLiteral("/vz_titel.txt"),
                     "# Symbol\tFarbe\tText\tPosition\nvz_welt\t255,100,0\tWelt\t0\nvz_europa\t0,100,255\tEuropa\t1\n")
        && writeFile(themeFolder() + QStringLiteral("/sg_titel.txt"), "sg_klima\t0,0,0\tKlima\t5\n");
}

bool ProductFolder::writeDamagedSkin() const
{
    return writeFile(themeFolder() + QStringLiteral("/res.dat"), "this is no layered picture");
}

bool ProductFolder::blockSkin() const
{
    const QString path = themeFolder() + QStringLiteral("/res.dat");
    // A file of this name would make mkpath() fail. If the folder is already there, remove() does
    // nothing and the call still succeeds.
    QFile::remove(path);
    return QDir().mkpath(path);
}

bool ProductFolder::zipFiles(const QString &archive, const QString &folderName, const QStringList &entries)
{
    const QString base = QFileInfo(archive).absolutePath();
    QStringList names;
    for (const QString &entry : entries) {
        // With folder "X", the entry "a/b.txt" becomes the file X/a/b.txt, whose content is its
        // own entry name "a/b.txt".
        const QString name = folderName + QLatin1Char('/') + entry;
        if (!writeFile(QDir(base).filePath(name), entry.toUtf8()))
            return false;
        names << name;
    }
    QProcess zip;
    // Running in the archive's folder lets zip store the relative names, beginning with
    // folderName, instead of absolute paths.
    zip.setWorkingDirectory(base);
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QFileInfo(archive).fileName()} + names);
    const bool ok = zip.waitForFinished(60000) && zip.exitCode() == 0;
    // Only the archive stays: unpacking must bring the files back.
    QDir(QDir(base).filePath(folderName)).removeRecursively();
    return ok;
}

bool ProductFolder::writeProductList(const QStringList &atlasIds)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<produkte><version>1</version>\n";
    // The id serves as product id and atlas id alike: "7" is titled "Atlas 7". An empty list still
    // gives a valid file with just the version.
    for (const QString &id : atlasIds)
        xml += "<produkt><productid>" + id.toUtf8() + "</productid><atlasid>" + id.toUtf8()
            + "</atlasid><title>Atlas " + id.toUtf8() + "</title><sprache>de</sprache></produkt>\n";
    xml += "</produkte>\n";
    return writeFile(publicFolder() + QStringLiteral("/produkte.xml"), xml);
}

void ProductFolder::resetRoots()
{
    Settings::reset();
    // Deletes both folders with all they hold, so the variables must name the temporary roots that
    // the tests' main sets.
    QDir(QFile::decodeName(qgetenv("VELMORA_SHARED_DIR"))).removeRecursively();
    QDir(QFile::decodeName(qgetenv("VELMORA_DOCUMENTS_DIR"))).removeRecursively();
}

QString ProductFolder::writeFreshSmallSample()
{
    resetRoots();
    return writeSmallSample();
}

QString ProductFolder::writeSmallSample()
{
    // The test run writes the small sample once (the CTest fixture velmora_small_sample);
    // a copy of it is what a run of the generator would write here. Run by hand, without
    // it, the generator writes the folder itself.
    QString problem;
    const QString shared = sharedSmallSample(&problem);
    if (!problem.isEmpty())
        return problem;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!shared.isEmpty()) {
        QDir().mkpath(publicFolder());
        // The trailing "/." copies what the folder holds, hidden files included, rather than the
        // folder itself, so the public folder has to exist beforehand.
        process.start(QStringLiteral("cp"), {QStringLiteral("-a"), shared + QStringLiteral("/."), publicFolder()});
    } else {
        process.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                      {QStringLiteral("--small"), QStringLiteral("--out"), publicFolder()});
    }
    if (!process.waitForFinished(300000))
        return QStringLiteral("the sample was not written in time");
    // The exit status is asked first because the exit code means nothing after a crash. The merged
    // channels put error output into the returned text too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll());
    // Set last, so a failed copy or generator run leaves the current product setting as it was.
    Settings(QStringLiteral("produktmanager")).setValue(QStringLiteral("id"), QStringLiteral("570310"));
    return QString();
}
