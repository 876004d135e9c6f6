/*
 * Writes the XML answers of the sample content server: the product list and one version file for
 * the list and for each product. SampleServer::write() gathers products and cover links, while
 * versionAnswer() shapes the small version documents and writeFile() stores them. It stops at the
 * first failure, and files written until then remain.
 */
#include "SampleServer.h"

#include "SampleAtlas.h"
#include "SampleCover.h"
#include "SampleProductFiles.h"
#include "SampleStarterPackages.h"

#include <QDir>
#include <QFile>

namespace {

// Creates missing folders and replaces an existing file. A short write counts as a failure too,
// hence the comparison of sizes.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// The texts go in unescaped, so they must hold no XML special characters. An empty `update` leaves
// out its element, as the product list's answer does.
QByteArray versionAnswer(const QString &block, const QString &version, const QString &update)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n  <" + block.toUtf8() + ">\n    <version>"
        + version.toUtf8() + "</version>\n";
    if (!update.isEmpty())
        xml += "    <update>" + update.toUtf8() + "</update>\n";
    return xml + "  </" + block.toUtf8() + ">\n</hrz>\n";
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
    // The server's list holds the installation's product and the two that are installed
    // from starter packages, with a version and a link to each cover on the server.
    QVector<SampleProductFiles::ListedProduct> products{SampleProductFiles::installedProduct()};
    products += SampleStarterPackages::products();
    QMap<QString, QString> covers;
    // Only these two products get a cover link; the others have no entry in the map.
    for (const QString &atlas : {SampleAtlas::atlasId(), SampleStarterPackages::productWithCover()})
        covers.insert(atlas, QStringLiteral("@BASE@/files/") + SampleCover::relativePath(atlas));
    const QString content = QString::number(SampleAtlas::contentVersion());
    for (const SampleProductFiles::ListedProduct &product : SampleStarterPackages::products()) {
        // As installed from its starter answer: no update ahead.
        if (!writeFile(xml + QStringLiteral("version/") + product.atlasId + QStringLiteral(".xml"),
                       versionAnswer(QStringLiteral("karte"), content, content), error))
            return false;
    }
    // An update level above the version marks an update ahead: with content version 4 the
    // installed product's answer would hold version 4 and update 5.
    return SampleProductFiles::writeProductList(xml + QStringLiteral("liste/produkte.xml"),
                                                SampleProductFiles::productListVersion(), products, covers, error)
        && writeFile(xml + QStringLiteral("version/0.xml"),
                     versionAnswer(QStringLiteral("produkte"), SampleProductFiles::productListVersion(), QString()),
                     error)
        // The server is one update level ahead of the installed content.
        && writeFile(xml + QStringLiteral("version/") + SampleAtlas::atlasId() + QStringLiteral(".xml"),
                     versionAnswer(QStringLiteral("karte"), content, QString::number(SampleAtlas::contentVersion() + 1)),
                     error);
}

} // namespace SampleServer
