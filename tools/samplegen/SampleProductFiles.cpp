#include "SampleProductFiles.h"

#include "PlatformTheme.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <functional>

namespace {

constexpr int kCatalogueFile = 8;
constexpr int kThumbnailArchive = 9;
constexpr int kSkinFile = 23;

bool writeXml(const QString &path, const std::function<void(QXmlStreamWriter &)> &body, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

namespace SampleProductFiles {

bool writeProductList(const QString &root, QString *error)
{
    return writeXml(QDir(root).filePath(QStringLiteral("produkte.xml")), [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("produkte"));
        xml.writeTextElement(QStringLiteral("version"), QStringLiteral("1"));
        xml.writeStartElement(QStringLiteral("produkt"));
        xml.writeTextElement(QStringLiteral("productid"), SampleAtlas::atlasId());
        xml.writeTextElement(QStringLiteral("atlasid"), SampleAtlas::atlasId());
        xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Velmora Weltatlas"));
        xml.writeTextElement(QStringLiteral("description"),
                             QStringLiteral("Beispielatlas aus freien Geodaten: Welt und Deutschland"));
        xml.writeTextElement(QStringLiteral("thumbnail"), QString());
        xml.writeTextElement(QStringLiteral("regionalteil"), QString());
        xml.writeTextElement(QStringLiteral("sprache"), QStringLiteral("de"));
        xml.writeEndElement();
        xml.writeEndElement();
    }, error);
}

bool writeCatalogue(const SampleLayout &layout, QString *error)
{
    const QString path = layout.productThemeFile(SampleAtlas::atlasId(), kCatalogueFile);
    return writeXml(path, [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("hrz"));
        xml.writeTextElement(QStringLiteral("impressum"),
                             QStringLiteral("Kartengrundlagen: Natural Earth (gemeinfrei); Ortsnamen: GeoNames "
                                            "(CC BY 4.0); Relief und Satellitenbild: Daten des Globusprogramms."));
        xml.writeTextElement(QStringLiteral("basis"), QString());
        for (const auto &map : SampleAtlas::maps()) {
            xml.writeStartElement(QStringLiteral("karte"));
            xml.writeTextElement(QStringLiteral("V1DIGI_ID"), map->id());
            xml.writeTextElement(QStringLiteral("titel"), map->title());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }, error);
}

bool writeProductSkin(const SampleLayout &layout, QString *error)
{
    const QString path = layout.productThemeFile(SampleAtlas::atlasId(), kSkinFile);
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    return PlatformTheme::writeSkin(path, error);
}

bool packThumbnails(const SampleLayout &layout, bool keepFolder, QString *error)
{
    const QString archive = layout.productThemeFile(SampleAtlas::atlasId(), kThumbnailArchive);
    const QFileInfo folder(layout.thumbnailFolder());
    if (QFileInfo(archive).absolutePath() != folder.absolutePath()) {
        *error = QStringLiteral("the thumbnail archive %1 does not lie beside %2").arg(archive, folder.filePath());
        return false;
    }
    QFile::remove(archive);
    // Equal thumbnails give an equal archive: the entries in name order, one fixed time
    // stamp, no folder entries (-D) and no extra attributes (-X).
    const QDateTime stamp(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QStringList entries;
    const QStringList names = QDir(folder.absoluteFilePath()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(QDir(folder.absoluteFilePath()).filePath(name));
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(stamp, QFileDevice::FileModificationTime)) {
            *error = QStringLiteral("cannot set the time of %1").arg(file.fileName());
            return false;
        }
        entries << folder.fileName() + QLatin1Char('/') + name;
    }
    QProcess zip;
    zip.setWorkingDirectory(folder.absolutePath());
    zip.setProcessChannelMode(QProcess::MergedChannels);
    zip.start(QStringLiteral("zip"),
              QStringList{QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-D"), QFileInfo(archive).fileName()}
                  + entries);
    if (!zip.waitForFinished(-1) || zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0) {
        *error = QStringLiteral("zip failed on %1: %2").arg(archive, QString::fromLocal8Bit(zip.readAll()));
        return false;
    }
    if (!keepFolder && !QDir(folder.absoluteFilePath()).removeRecursively()) {
        *error = QStringLiteral("cannot remove %1").arg(folder.absoluteFilePath());
        return false;
    }
    return true;
}

} // namespace SampleProductFiles
