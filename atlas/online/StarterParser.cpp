/*
 * Turns a starter answer into download entries: network error, hash and document type are checked
 * first, then each extra goes through checkServerExtras(), which adds missing ones to the owner's
 * tables. A newer program ends the walk at once and leaves the answer unsaved. Otherwise the
 * answer is written to the data file, if one is set, before success is reported. The tables must
 * be set beforehand, or the reply is ignored.
 */
#include "StarterParser.h"

#include "BasisApplication.h"
#include "ServerAnswer.h"
#include "ProduktFileStructure.h"
#include "ProgramEntry.h"
#include "UpdateParser.h"
#include "UpdateTables.h"
#include "VersionCheck.h"
#include "XmlFile.h"

#include <QDomDocument>
#include <QDomElement>

StarterParser::StarterParser(QObject *parent)
    : Parser2(parent)
{
}

void StarterParser::work(QNetworkReply *reply)
{
    // Reset for each reply, or an earlier program offer would end this walk at its first extra.
    programUpdate = false;
    if (!reply || !m_tables)
        return;
    if (recordNetworkError(reply, NetworkFailure))
        return;
    QDomDocument document;
    if (const int failure = ServerAnswer::read(reply->readAll(), reply->rawHeader("Content-Hash"), &document,
                                               HashMismatch, NotAnAnswer)) {
        setResultCode(failure);
        return;
    }
    const QDomElement extras = document.documentElement().firstChildElement(QStringLiteral("extras"));
    for (QDomElement extra = extras.firstChildElement(); !extra.isNull(); extra = extra.nextSiblingElement()) {
        checkServerExtras(extra, UpdateParser::uniqueKeyword(extra.tagName(), extra.attribute(QStringLiteral("id"))));
        if (programUpdate) {
            // The new program comes first; the answer is saved once it runs.
            setResultCode(Read);
            return;
        }
    }
    if (!m_dataFilename.isEmpty() && !saveXmlFile(document, m_dataFilename)) {
        setResultCode(NotWritable);
        return;
    }
    setResultCode(Read);
}

bool StarterParser::checkServerExtras(const QDomElement &element, const QString &key)
{
    if (element.isNull())
        return false;
    const QString id = element.attribute(QStringLiteral("id"));
    if (element.tagName() == QLatin1String("program")) {
        // Program entries with another id are passed over and do not stop the walk.
        if (id != programEntryId())
            return false;
        const QString offered = element.firstChildElement(QStringLiteral("version")).text();
        if (!VersionCheck::hasNewVersion(BasisApplication::version(), offered))
            return false;
        programUpdate = true;
    }
    // A file structure of this worker's own: the GUI thread's is never touched from here.
    ProduktFileStructure files;
    // Themes and other content are looked up separately; what is already on disk gets no entry.
    if (element.tagName() == QLatin1String("theme") ? files.existsThemeFile(id)
                                                     : files.existsContentFile(QString(), id))
        return false;

    UpdateInfo info;
    UpdateParser::fillExtra(info, element);
    // The installer checks a program package against the version offered.
    info.version = element.firstChildElement(QStringLiteral("version")).text();
    // Two extras in one package: the first one's entry stands for both.
    if (m_tables->starterLinks.contains(info.link))
        return false;
    info.atlasId = m_atlasId;
    info.updateAvailable = true;
    // The link is remembered with the entry, so that a later extra from the same package is
    // recognised above.
    m_tables->starterLinks.append(info.link);
    m_tables->updateInfo.insert(key, info);
    return true;
}
