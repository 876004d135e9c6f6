/*
 * Builds the downloadable products out of the sample atlas's installed files. For each product
 * from products(), write() runs writeProduct, which copies maps, theme, thumbnails and tables into
 * a work folder below ".starter", moves the sample atlas id to the product's id and zips each
 * part. Each zip's link, size and hash travel in a Package, and contentFile turns the collected
 * packages into the "extras" of the product's XML list. The archives therefore have to exist
 * before the list is built. Failures return false with a message in `error`, which has to point to
 * a string because it is dereferenced directly.
 */
#include "SampleStarterPackages.h"

#include "SampleAtlas.h"
#include "SampleDownloads.h"
#include "SampleFileKinds.h"
#include "SampleFiles.h"
#include "SampleLayout.h"
#include "SampleRegister.h"
#include "SampleServer.h"
#include "SampleZip.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using SampleFiles::fail;
using SampleZip::Archive;

// Pictures and picture containers name no id; every other file may, in its text or in
// the entry names of a container. The ids keep their length when moved (six digits), so
// the offsets of a container's index stay right.
const QStringList kPictureSuffixes{QStringLiteral("dat"), QStringLiteral("idx"), QStringLiteral("png"),
                                   QStringLiteral("jpg"), QStringLiteral("ialpha")};

// One package of a starter answer.
struct Package
{
    // Becomes the name of the package's element in "extras", so it must be a valid XML element
    // name.
    QString tag;
    // Written as the element's "id" attribute: the moved entry name for a map or double page, the
    // plain atlas id for the other packages.
    QString id;
    QString target;
    QString title;
    // Starts empty and is handed to zipEntries by pointer; contentFile reads link, size and hash
    // from it, so the zip step comes first.
    Archive archive;
};

// Copies a folder of the sample atlas with every name and text moved to the atlas id.
bool copyMoved(const QString &from, const QString &to, const QString &atlasId, const QStringList &skipFolders,
               QString *error)
{
    // File and folder names go through the same replacement as the contents, so references between
    // the copied files still match.
    const auto rename = [&atlasId](const QString &name) { return SampleStarterPackages::moved(name, atlasId); };
    if (!SampleZip::copyTree(from, to, skipFolders, rename, error))
        return false;
    // The second pass walks the copy, where the names are already moved, and leaves the source
    // folder untouched.
    QDirIterator files(to, QDir::Files, QDirIterator::Subdirectories);
    const QByteArray sample = SampleAtlas::atlasId().toUtf8();
    while (files.hasNext()) {
        const QString path = files.next();
        if (kPictureSuffixes.contains(QFileInfo(path).suffix().toLower()))
            continue;
        // Works on raw bytes instead of decoded text, because a container holds binary data around
        // its entry names. An id of another length would shift everything behind it.
        if (!SampleZip::rewrite(path, [&](QByteArray bytes) { return bytes.replace(sample, atlasId.toUtf8()); }, error))
            return false;
    }
    return true;
}

// Runs the external `unzip` program and waits without a time limit. The option -o overwrites
// without asking, as a prompt would leave the wait hanging. A program that cannot be started makes
// waitForFinished return false, so it ends in the same error as a bad archive. Merged channels put
// the program's error output into the message.
bool unzipTo(const QString &archive, const QString &folder, QString *error)
{
    QDir().mkpath(folder);
    QProcess unzip;
    unzip.setProcessChannelMode(QProcess::MergedChannels);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), folder});
    if (!unzip.waitForFinished(-1) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return fail(error, QStringLiteral("unzip failed on %1: %2").arg(archive, QString::fromLocal8Bit(unzip.readAll())));
    return true;
}

// The sample atlas's own entries of the material folder: its map folders and double pages,
// a packed double page unpacked into `work`. Name of the entry → its folder.
bool sampleEntries(const SampleLayout &layout, const QString &work, QMap<QString, QString> *entries, QString *error)
{
    const QDir material(layout.materialFolder());
    // The underscore belongs to the filter: only names that go on after the atlas id match, such
    // as "570310_010" for the id 570310.
    const QString prefix = SampleAtlas::atlasId() + QLatin1Char('_');
    for (const QFileInfo &entry : material.entryInfoList({prefix + QLatin1Char('*')},
                                                         QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            // A folder is used where it lies and is only read; the moved copy is made later by
            // copyMoved.
            entries->insert(entry.fileName(), entry.filePath());
        } else if (entry.suffix() == QLatin1String("zip") && !material.exists(entry.completeBaseName())) {
            // An archive counts only if no folder of its base name lies beside it, so an entry
            // present in both forms is taken once, from the folder. The archive has to hold a top
            // folder of that same base name, since the path entered below is built from it.
            if (!unzipTo(entry.filePath(), work, error))
                return false;
            entries->insert(entry.completeBaseName(), QDir(work).filePath(entry.completeBaseName()));
        }
    }
    // Without a single map the product would be an empty offer, so this is an error and not an
    // empty result.
    if (entries->isEmpty())
        return fail(error, QStringLiteral("no maps of %1 in %2").arg(SampleAtlas::atlasId(), material.path()));
    return true;
}

// The thumbnails of a thumbnail archive of the sample atlas, moved, in `folder`/<top>.
bool movedThumbnails(const QString &archive, const QString &top, const QString &atlasId, const QString &work,
                     const QString &folder, QString *error)
{
    // The folder name carries `top`, which keeps the two thumbnail archives of a product apart
    // within the same work folder.
    const QString unpacked = work + QStringLiteral("/unpacked-") + top;
    if (!QFileInfo::exists(unpacked) && !unzipTo(archive, unpacked, error))
        return false;
    const QDir from(unpacked + QLatin1Char('/') + top);
    const QString to = folder + QLatin1Char('/') + top;
    if (!QDir().mkpath(to))
        return fail(error, QStringLiteral("cannot create %1").arg(to));
    // Only the atlas's own pictures: shared ones stay the installed atlas's.
    for (const QString &name : from.entryList({QStringLiteral("*") + SampleAtlas::atlasId() + QStringLiteral("*")},
                                              QDir::Files, QDir::Name)) {
        // QFile::copy refuses to overwrite, so the target must be fresh; writeProduct ensures that
        // by clearing the work folder first.
        if (!QFile::copy(from.filePath(name), QDir(to).filePath(SampleStarterPackages::moved(name, atlasId))))
            return fail(error, QStringLiteral("cannot copy %1").arg(from.filePath(name)));
    }
    return true;
}

// The place register with its entries pointing at the atlas's maps.
bool movedRegister(const SampleLayout &layout, const QString &atlasId, const QString &to, QString *error)
{
    const QString source = layout.materialFolder() + QStringLiteral("/Ressourcen/")
        + SampleRegister::fileName(SampleAtlas::atlasId());
    // The update below runs on this copy, so the installed register keeps its own ids. The copy
    // fails if `to` already exists.
    if (!QFile::copy(source, to))
        return fail(error, QStringLiteral("cannot copy %1").arg(source));
    // Qt keeps connections in a table by name; the atlas id in the name keeps this one apart from
    // the other product's.
    const QString connection = QStringLiteral("starter-register-") + atlasId;
    // The result lives outside the block because the database and query objects must be gone
    // before removeDatabase; Qt warns about a connection still in use otherwise.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(to);
        QSqlQuery query(db);
        // The SQL replace() changes the id wherever it occurs in `registerid`, so the remainder of
        // each value stays as it was. The update runs only if the database opened.
        ok = db.open()
            && query.exec(QStringLiteral("UPDATE VelmoraDigital1Register SET registerid = replace(registerid, '%1', '%2')")
                              .arg(SampleAtlas::atlasId(), atlasId));
        if (!ok)
            *error = QStringLiteral("cannot move the register to %1: %2").arg(atlasId, query.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QDomElement textElement(QDomDocument &document, const QString &tag, const QString &text)
{
    QDomElement element = document.createElement(tag);
    element.appendChild(document.createTextNode(text));
    return element;
}

// The content file of the atlas: the sample atlas's catalogue moved to its id, without the
// lessons, block diagrams and globe drapes that are not offered, and with the packages as
// its extras.
QByteArray contentFile(const SampleLayout &layout, const QString &atlasId, const QVector<Package> &packages,
                       QString *error)
{
    QFile installed(layout.productThemeFile(SampleAtlas::atlasId(), kCatalogueFile));
    QDomDocument document;
    // The whole text is moved before parsing, which catches ids in attributes and element texts
    // alike without visiting each node.
    if (!installed.open(QIODevice::ReadOnly)
        || !document.setContent(SampleStarterPackages::moved(QString::fromUtf8(installed.readAll()), atlasId))) {
        fail(error, QStringLiteral("cannot read %1").arg(installed.fileName()));
        return QByteArray();
    }
    QDomElement catalogue = document.documentElement();
    for (QDomElement map = catalogue.firstChildElement(QStringLiteral("karte")); !map.isNull();
         map = map.nextSiblingElement(QStringLiteral("karte"))) {
        // Removes the first child of each name. A map without such a child gives a null element,
        // for which removeChild does nothing.
        for (const char *dropped : {"V1DIGI_AUFGABEN", "erhaelt_3d_blockbild", "ist_im_velmora_ravave_online"})
            map.removeChild(map.firstChildElement(QLatin1String(dropped)));
    }
    const QDomElement old = catalogue.firstChildElement(QStringLiteral("extras"));
    QDomElement extras = document.createElement(QStringLiteral("extras"));
    // The same content version goes into both attributes, "update" and "version".
    const QString level = QString::number(SampleAtlas::contentVersion());
    extras.setAttribute(QStringLiteral("update"), level);
    extras.setAttribute(QStringLiteral("version"), level);
    for (const Package &package : packages) {
        QDomElement element = document.createElement(package.tag);
        element.setAttribute(QStringLiteral("id"), package.id);
        element.appendChild(textElement(document, QStringLiteral("version"), QStringLiteral("1.0")));
        element.appendChild(textElement(document, QStringLiteral("link"), package.archive.link));
        element.appendChild(textElement(document, QStringLiteral("size"), QString::number(package.archive.size)));
        element.appendChild(textElement(document, QStringLiteral("target"), package.target));
        element.appendChild(textElement(document, QStringLiteral("title"), package.title));
        element.appendChild(textElement(document, QStringLiteral("hash"), QString::fromLatin1(package.archive.hash)));
        element.appendChild(textElement(document, QStringLiteral("description"), QString()));
        extras.appendChild(element);
    }
    // The sample catalogue may or may not have its own "extras". An existing one is replaced in
    // its place, so none of the sample's packages remain in the list; otherwise the new one goes
    // in front of the first map.
    if (old.isNull())
        catalogue.insertBefore(extras, catalogue.firstChildElement(QStringLiteral("karte")));
    else
        catalogue.replaceChild(extras, old);
    return document.toByteArray(2);
}

// Makes one product in a fixed order: clear the work folder, build and zip the packages, delete
// the work folder, write the list last. A failure on the way returns before the list is touched,
// though archives finished by then stay.
bool writeProduct(const SampleLayout &layout, const QString &root, const QString &atlasId, const QString &title,
                  QString *error)
{
    const QString work = QDir(root).filePath(QStringLiteral(".starter/") + atlasId);
    // Clears what an aborted run may have left, since the QFile::copy calls below fail on existing
    // files.
    QDir(work).removeRecursively();
    const auto archive = [&root](const QString &name) { return SampleDownloads::archivePath(root, name + QStringLiteral(".zip")); };
    QVector<Package> packages;

    // Each map folder and double page on its own, as a map download comes.
    QMap<QString, QString> entries;
    // QMap sorts by key, so the map packages come in the order of their entry names, whatever
    // order the folder was read in.
    if (!sampleEntries(layout, work + QStringLiteral("/packed"), &entries, error))
        return false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString name = SampleStarterPackages::moved(it.key(), atlasId);
        const QString folder = work + QStringLiteral("/maps");
        Package package{QStringLiteral("material"), name, QStringLiteral("Material"), name, {}};
        // All entries of the product share the "maps" folder, but zipEntries is given a single
        // name, so "M_570320_010.zip" holds just the folder "570320_010".
        if (!copyMoved(it.value(), folder + QLatin1Char('/') + name, atlasId,
                       {QStringLiteral("Aufgaben"), QStringLiteral("Relief")}, error)
            || !SampleZip::zipEntries(folder, {name}, archive(QStringLiteral("M_") + name), &package.archive, error))
            return false;
        packages << package;
    }

    // The theme folder, which lands in the folder of all themes.
    const QFileInfo theme(QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), kCategoryTable)).path());
    Package themePackage{QStringLiteral("theme"), atlasId, QStringLiteral("Theme"),
                         QStringLiteral("Gestaltung des ") + title, {}};
    // Zipping from the parent "theme" makes the atlas id the top folder in the archive, so themes
    // of several atlases can lie side by side after unpacking.
    if (!copyMoved(theme.filePath(), work + QStringLiteral("/theme/") + atlasId, atlasId, {}, error)
        || !SampleZip::zipEntries(work + QStringLiteral("/theme"), {atlasId}, archive(QStringLiteral("T_") + atlasId),
                                  &themePackage.archive, error))
        return false;

    // The thumbnails of the maps and of the double pages.
    Package thumbnails{QStringLiteral("thumbnails"), atlasId, QStringLiteral("Thumbnails"),
                       QStringLiteral("Kartenvorschau"), {}};
    Package pages{QStringLiteral("seiten"), atlasId, QStringLiteral("ThumbnailsSeiten"),
                  QStringLiteral("Seitenvorschau"), {}};
    const QString pictures = work + QStringLiteral("/pictures");
    // Both calls fill the same "pictures" folder under different top folders, and each archive
    // then takes only its own.
    if (!movedThumbnails(layout.productThemeFile(SampleAtlas::atlasId(), kThumbnailArchive),
                         QStringLiteral("Thumbnails"), atlasId, work, pictures, error)
        || !movedThumbnails(layout.productThemeFile(SampleAtlas::atlasId(), kPageThumbnailArchive),
                            QStringLiteral("ThumbnailsSeiten"), atlasId, work, pictures, error)
        || !SampleZip::zipEntries(pictures, {QStringLiteral("Thumbnails")}, archive(QStringLiteral("B_") + atlasId),
                                  &thumbnails.archive, error)
        || !SampleZip::zipEntries(pictures, {QStringLiteral("ThumbnailsSeiten")},
                                  archive(QStringLiteral("S_") + atlasId), &pages.archive, error))
        return false;

    // The product's tables, unpacked into "Ressourcen".
    Package tables{QStringLiteral("tabellen"), atlasId, QString(), QStringLiteral("Register und Signaturen"), {}};
    const QString tableFolder = work + QStringLiteral("/tables");
    QStringList tableFiles;
    QDir().mkpath(tableFolder);
    // The two signature files go in unchanged and under their own names; only the register is
    // renamed and moved. The files lie at the top of the archive, with no folder around them.
    for (int file : {kSignatureDescription, kSignaturePictures}) {
        const QFileInfo source(layout.productThemeFile(SampleAtlas::atlasId(), file));
        if (!QFile::copy(source.filePath(), QDir(tableFolder).filePath(source.fileName())))
            return fail(error, QStringLiteral("cannot copy %1").arg(source.filePath()));
        tableFiles << source.fileName();
    }
    tableFiles << SampleRegister::fileName(atlasId);
    if (!movedRegister(layout, atlasId, QDir(tableFolder).filePath(SampleRegister::fileName(atlasId)), error)
        || !SampleZip::zipEntries(tableFolder, tableFiles, archive(QStringLiteral("D_") + atlasId), &tables.archive,
                                  error))
        return false;
    packages << themePackage << thumbnails << pages << tables;
    // From here on only the data in `packages` is needed, not the copies behind it.
    QDir(work).removeRecursively();

    const QByteArray content = contentFile(layout, atlasId, packages, error);
    const QString list = SampleServer::folder(root) + QStringLiteral("/xml/liste/") + atlasId + QStringLiteral(".xml");
    QDir().mkpath(QFileInfo(list).path());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier list intact.
    QSaveFile out(list);
    // Empty content means contentFile has already set a message, which is kept; the general one is
    // used only while `error` is empty. The string should therefore be empty when write() is
    // called.
    if (content.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        return error->isEmpty() ? fail(error, QStringLiteral("cannot write %1").arg(list)) : false;
    return true;
}

} // namespace

namespace SampleStarterPackages {

// A new id must be as long as the sample atlas's id, because copyMoved replaces ids inside
// containers without adjusting their offsets.
QVector<SampleProductFiles::ListedProduct> products()
{
    return {{QStringLiteral("570320"), QStringLiteral("Velmora Weltatlas Kompakt"),
             QStringLiteral("Die Karten des Weltatlas zum Herunterladen, mit Umschlag")},
            {QStringLiteral("570330"), QStringLiteral("Velmora Weltatlas Unterwegs"),
             QStringLiteral("Die Karten des Weltatlas zum Herunterladen, ohne Umschlag")}};
}

// Has to name one of the ids in products(); change both together.
QString productWithCover()
{
    return QStringLiteral("570320");
}

// Replaces every occurrence, not just a leading one, on a copy because QString::replace works in
// place. With the sample id 570310, "570310_010_01_01" moved to 570320 gives "570320_010_01_01".
// Text without the id comes back unchanged.
QString moved(const QString &text, const QString &atlasId)
{
    return QString(text).replace(SampleAtlas::atlasId(), atlasId);
}

// Stops at the first product that fails; products written before it stay. The common work folder
// is removed only after full success, and leftovers of a failed product are cleared when
// writeProduct next runs for it.
bool write(const SampleLayout &layout, const QString &root, QString *error)
{
    for (const SampleProductFiles::ListedProduct &product : products()) {
        if (!writeProduct(layout, root, product.atlasId, product.title, error))
            return false;
    }
    QDir(QDir(root).filePath(QStringLiteral(".starter"))).removeRecursively();
    return true;
}

} // namespace SampleStarterPackages
