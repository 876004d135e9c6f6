#include "SampleServer.h"

#include "BasisApplication.h"
#include "GermanyMap.h"
#include "MapDescriptionFile.h"
#include "SampleAtlas.h"
#include "SampleCover.h"
#include "SampleProductFiles.h"

#include <QDir>
#include <QFile>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

QByteArray versionAnswer(const QString &block, const QString &version, const QString &update)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n  <" + block.toUtf8() + ">\n    <version>"
        + version.toUtf8() + "</version>\n";
    if (!update.isEmpty())
        xml += "    <update>" + update.toUtf8() + "</update>\n";
    return xml + "  </" + block.toUtf8() + ">\n</hrz>\n";
}

QByteArray extra(const QByteArray &tag, const QByteArray &id, const QByteArray &version, const QByteArray &title,
                 const QByteArray &file, const QByteArray &target)
{
    QByteArray xml = "    <" + tag;
    if (!id.isEmpty())
        xml += " id=\"" + id + "\"";
    return xml + ">\n      <version>" + version + "</version>\n      <title>" + title + "</title>\n      <link>@BASE@/files/"
        + file + "</link>\n      <size>0</size>\n      <target>" + target + "</target>\n    </" + tag + ">\n";
}

QByteArray map(const QString &id, const QByteArray &version, const QByteArray &texts)
{
    return "  <karte>\n    <V1DIGI_ID>" + id.toUtf8() + "</V1DIGI_ID>\n    <V1DIGI_VERSION>" + version
        + "</V1DIGI_VERSION>\n    <V1DIGI_SIZE>0</V1DIGI_SIZE>\n    <V1DIGI_DL>@BASE@/files/" + id.toUtf8()
        + ".zip</V1DIGI_DL>\n" + texts + "  </karte>\n";
}

// The update list of the sample atlas: its installed content one level on, with a newer
// theme, a search extra not installed yet (no target), this program's own version, a newer
// Germany map and one map the installed catalogue lacks. The download hashes come with the
// archives.
QByteArray updateList(int level)
{
    const QByteArray next = QByteArray::number(level);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n  <extras update=\"" + next + "\" version=\"" + next
        + "\">\n" + extra("theme", QByteArray(), "1.1", "Gestaltung des Weltatlas", "T_570310.zip", "Theme")
        + extra("dbsearch", SampleAtlas::atlasId().toUtf8(), "1", "Suchregister", "S_570310.zip", QByteArray())
        + extra("program", "linux", BasisApplication::version().toUtf8(), "Programm", "velmora-atlas.zip", QByteArray())
        + "  </extras>\n"
        + map(GermanyMap().id(), "1.1", QByteArray())
        + map(SampleAtlas::atlasId() + QStringLiteral("_090_01_01"), MapDescriptionFile::version().toUtf8(),
              "    <titel>Deutschland</titel>\n    <untertitel>Bundesl\xc3\xa4nder</untertitel>\n"
              "    <hauptthema>Deutschland</hauptthema>\n")
        + "</hrz>\n";
}

} // namespace

namespace SampleServer {

QString folder(const QString &root)
{
    return QDir(root).filePath(QStringLiteral("server"));
}

bool write(const QString &root, QString *error)
{
    const QString xml = folder(root) + QStringLiteral("/xml/");
    // The server's list holds the products of the installation's copy, with a version and
    // a link to each cover on the server.
    const QMap<QString, QString> covers{
        {SampleAtlas::atlasId(), QStringLiteral("@BASE@/files/") + SampleCover::relativePath(SampleAtlas::atlasId())}};
    const QString content = QString::number(SampleAtlas::contentVersion());
    return SampleProductFiles::writeProductList(xml + QStringLiteral("liste/produkte.xml"),
                                                SampleProductFiles::productListVersion(), covers, error)
        && writeFile(xml + QStringLiteral("version/0.xml"),
                     versionAnswer(QStringLiteral("produkte"), SampleProductFiles::productListVersion(), QString()),
                     error)
        // The server is one update level ahead of the installed content.
        && writeFile(xml + QStringLiteral("version/") + SampleAtlas::atlasId() + QStringLiteral(".xml"),
                     versionAnswer(QStringLiteral("karte"), content, QString::number(SampleAtlas::contentVersion() + 1)),
                     error)
        && writeFile(xml + QStringLiteral("liste/") + SampleAtlas::atlasId() + QStringLiteral(".xml"),
                     updateList(SampleAtlas::contentVersion() + 1), error);
}

} // namespace SampleServer
