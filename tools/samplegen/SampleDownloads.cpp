/*
 * Packs four downloads and then writes the update list that names them. write() stages each one in
 * a scratch folder, and zipEntries() fills an Archive record with the size, hash and link that
 * setDownload() later copies into the list. The list begins as the installed content file read
 * into a DOM document, so entries that are not touched here carry over unchanged. It is written
 * last, after all four archives exist, so a failure on the way leaves an earlier list in place.
 */
#include "SampleDownloads.h"

#include "BasisApplication.h"
#include "GermanyMap.h"
#include "MapDescriptionFile.h"
#include "SampleAtlas.h"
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
#include <QSaveFile>

namespace {

using SampleFiles::fail;
using SampleZip::Archive;
using SampleZip::copyTree;
using SampleZip::rewrite;
using SampleZip::zipEntries;


// The description file's version line set to another version.
QByteArray withVersion(const QByteArray &description, const QByteArray &version)
{
    QList<QByteArray> lines = description.split('\n');
    for (QByteArray &line : lines) {
        // Splitting at the line feed leaves a carriage return at the end of Windows lines, and it
        // is kept: "VERSION\t1.0\r" becomes "VERSION\t1.1\r". A description without such a line
        // comes back unchanged.
        if (line.startsWith("VERSION"))
            line = "VERSION\t" + version + (line.endsWith('\r') ? "\r" : "");
    }
    return lines.join('\n');
}

// Sets the text of the first child with this tag, or appends a new child if there is none, so
// existing elements keep their place. The parent is passed by value, but a QDomElement is a
// handle, and the change reaches the document.
void setText(QDomDocument &document, QDomElement parent, const QString &tag, const QString &text)
{
    QDomElement element = parent.firstChildElement(tag);
    if (element.isNull()) {
        element = document.createElement(tag);
        parent.appendChild(element);
    }
    // Old content goes first; otherwise the new text would be joined to it.
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    element.appendChild(document.createTextNode(text));
}

// Map entries and extras store the same three values under different tag names, and `map` picks
// the set.
void setDownload(QDomDocument &document, QDomElement element, const Archive &archive, bool map)
{
    setText(document, element, map ? QStringLiteral("V1DIGI_SIZE") : QStringLiteral("size"),
            QString::number(archive.size));
    setText(document, element, map ? QStringLiteral("V1DIGI_DL") : QStringLiteral("link"), archive.link);
    setText(document, element, map ? QStringLiteral("V1DIGI_HASH") : QStringLiteral("hash"),
            QString::fromLatin1(archive.hash));
}

// The element is created but not yet part of the tree; the caller has to append it.
QDomElement extra(QDomDocument &document, const QString &tag, const QString &id, const QString &version,
                  const QString &title)
{
    QDomElement element = document.createElement(tag);
    if (!id.isEmpty())
        element.setAttribute(QStringLiteral("id"), id);
    setText(document, element, QStringLiteral("version"), version);
    setText(document, element, QStringLiteral("title"), title);
    return element;
}

// Gives a null element if no map has the id, which the caller must test before editing.
QDomElement mapEntry(const QDomElement &catalogue, const QString &id)
{
    for (QDomElement map = catalogue.firstChildElement(QStringLiteral("karte")); !map.isNull();
         map = map.nextSiblingElement(QStringLiteral("karte"))) {
        if (map.firstChildElement(QStringLiteral("V1DIGI_ID")).text() == id)
            return map;
    }
    return QDomElement();
}

} // namespace

namespace SampleDownloads {

QString newMapId()
{
    return SampleAtlas::atlasId() + QStringLiteral("_090_01_01");
}

QString updatedMapVersion()
{
    return QStringLiteral("1.1");
}

QString archivePath(const QString &root, const QString &fileName)
{
    return SampleServer::folder(root) + QStringLiteral("/files/") + fileName;
}

bool write(const SampleLayout &layout, const QString &root, QString *error)
{
    const QString atlas = SampleAtlas::atlasId();
    const QString germany = GermanyMap().id();
    const QString work = QDir(root).filePath(QStringLiteral(".downloads"));
    // Leftovers of a run that stopped early would get into the archives, and QFile::copy() below
    // refuses to overwrite an existing file.
    QDir(work).removeRecursively();
    const auto keepName = [](const QString &name) { return name; };

    // The Germany map one version on.
    Archive updated;
    const QString updatedFolder = work + QStringLiteral("/updated");
    const QString description = QStringLiteral("%1/%2/%3").arg(updatedFolder, germany,
                                                               QFileInfo(layout.mapFile(germany, 25)).fileName());
    // The version is changed in the staged copy, so the installed map keeps its own. The copy sits
    // in a folder named after the map, which is the entry that gets packed.
    if (!copyTree(layout.mapFile(germany, 18), updatedFolder + QLatin1Char('/') + germany, {}, keepName, error)
        || !rewrite(description, [](const QByteArray &bytes) { return withVersion(bytes, updatedMapVersion().toUtf8()); },
                    error)
        || !zipEntries(updatedFolder, {germany}, archivePath(root, germany + QStringLiteral(".zip")), &updated, error))
        return false;

    // A map the catalogue lacks: the Germany map's pictures under another id.
    Archive added;
    const QString addedFolder = work + QStringLiteral("/added");
    const QString mapFolder = addedFolder + QLatin1Char('/') + newMapId();
    // replace() works in place, so it is given a copy of the name.
    const auto renamed = [&](const QString &name) { return QString(name).replace(germany, newMapId()); };
    if (!copyTree(layout.mapFile(germany, 18), mapFolder, {QStringLiteral("Aufgaben"), QStringLiteral("Relief")},
                  renamed, error))
        return false;
    // Renaming the files is not enough, because the ini and xml files can hold the old id in their
    // text as well. Other kinds of file are left byte for byte as copied.
    QDirIterator texts(mapFolder, {QStringLiteral("*.ini"), QStringLiteral("*.xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (texts.hasNext()) {
        if (!rewrite(texts.next(), [&](QByteArray bytes) { return bytes.replace(germany.toUtf8(), newMapId().toUtf8()); },
                     error))
            return false;
    }
    if (!zipEntries(addedFolder, {newMapId()}, archivePath(root, newMapId() + QStringLiteral(".zip")), &added, error))
        return false;

    // The atlas's theme folder, unpacked into the folder of all themes.
    Archive theme;
    // The folder is found through the category table inside it, and its name is kept as the top
    // entry of the archive.
    const QFileInfo themeFolder(QFileInfo(layout.productThemeFile(atlas, kCategoryTable)).path());
    if (!copyTree(themeFolder.filePath(), work + QStringLiteral("/theme/") + themeFolder.fileName(), {}, keepName, error)
        || !zipEntries(work + QStringLiteral("/theme"), {themeFolder.fileName()},
                       archivePath(root, QStringLiteral("T_") + atlas + QStringLiteral(".zip")), &theme, error))
        return false;

    // The search register as an extra that lands in "Ressourcen".
    Archive search;
    const QString registerFile = SampleRegister::fileName(atlas);
    // mkpath() and QFile::copy() set no message, so an empty text after a failure means one of
    // them failed, while a message from zipEntries() is kept. For this `error` has to come in
    // empty.
    if (!QDir().mkpath(work + QStringLiteral("/search"))
        || !QFile::copy(layout.materialFolder() + QStringLiteral("/Ressourcen/") + registerFile,
                        work + QStringLiteral("/search/") + registerFile)
        || !zipEntries(work + QStringLiteral("/search"), {registerFile},
                       archivePath(root, QStringLiteral("S_") + atlas + QStringLiteral(".zip")), &search, error))
        return error->isEmpty() ? fail(error, QStringLiteral("cannot copy the register")) : false;
    QDir(work).removeRecursively();

    // The update list: the installed content file one level on, naming the downloads.
    QFile installed(layout.productThemeFile(atlas, kCatalogueFile));
    QDomDocument document;
    if (!installed.open(QIODevice::ReadOnly) || !document.setContent(&installed))
        return fail(error, QStringLiteral("cannot read %1").arg(installed.fileName()));
    QDomElement catalogue = document.documentElement();
    // One above the installed content version: with 3 installed, both attributes below become "4".
    const QString level = QString::number(SampleAtlas::contentVersion() + 1);
    QDomElement extras = catalogue.firstChildElement(QStringLiteral("extras"));
    extras.setAttribute(QStringLiteral("update"), level);
    extras.setAttribute(QStringLiteral("version"), level);
    QDomElement themeEntry = extras.firstChildElement(QStringLiteral("theme"));
    setText(document, themeEntry, QStringLiteral("version"), QStringLiteral("1.1"));
    setDownload(document, themeEntry, theme, false);
    setText(document, themeEntry, QStringLiteral("target"), QStringLiteral("Theme"));
    // The register gets a new entry, while the theme entry above is edited in place.
    QDomElement searchEntry = extra(document, QStringLiteral("dbsearch"), atlas, QStringLiteral("1"),
                                    QStringLiteral("Suchregister"));
    setDownload(document, searchEntry, search, false);
    extras.appendChild(searchEntry);
    // The program the server offers is the one running: no program update.
    extras.appendChild(extra(document, QStringLiteral("program"), QStringLiteral("linux"), BasisApplication::version(),
                             QStringLiteral("Programm")));

    QDomElement germanyEntry = mapEntry(catalogue, germany);
    if (germanyEntry.isNull())
        return fail(error, QStringLiteral("the catalogue lacks %1").arg(germany));
    // A deep copy, so edits to one entry do not show in the other. Whatever is not removed or set
    // below is inherited from the Germany map.
    QDomElement addedEntry = germanyEntry.cloneNode(true).toElement();
    setText(document, germanyEntry, QStringLiteral("V1DIGI_VERSION"), updatedMapVersion());
    setDownload(document, germanyEntry, updated, true);

    // A tag the entry lacks gives a null element, and removing that changes nothing.
    for (const char *dropped : {"V1DIGI_AUFGABEN", "erhaelt_3d_blockbild", "link", "link_coach"})
        addedEntry.removeChild(addedEntry.firstChildElement(QLatin1String(dropped)));
    setText(document, addedEntry, QStringLiteral("V1DIGI_ID"), newMapId());
    setText(document, addedEntry, QStringLiteral("untertitel"), QStringLiteral("Bundesländer"));
    // Page and figure agree with the "090" and "01" in newMapId(), so change them together.
    setText(document, addedEntry, QStringLiteral("seite"), QStringLiteral("90"));
    setText(document, addedEntry, QStringLiteral("abbildung"), QStringLiteral("01"));
    setText(document, addedEntry, QStringLiteral("V1DIGI_VERSION"), MapDescriptionFile::version());
    setDownload(document, addedEntry, added, true);
    // The entry joins the document only here, directly behind the Germany map.
    catalogue.insertAfter(addedEntry, germanyEntry);

    const QString list = SampleServer::folder(root) + QStringLiteral("/xml/liste/") + atlas + QStringLiteral(".xml");
    // If the folder cannot be created, opening the file below fails and reports it.
    QDir().mkpath(QFileInfo(list).path());
    QSaveFile out(list);
    const QByteArray bytes = document.toByteArray(2);
    // A short write never reaches commit(), so the earlier list survives instead of being cut off.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(list));
    return true;
}

} // namespace SampleDownloads
