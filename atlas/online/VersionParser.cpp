/*
 * Turns a version reply into two normalised texts and a result code. Both texts are emptied before
 * any check, so a failed answer leaves none of an earlier one's values behind.
 */
#include "VersionParser.h"

#include "ServerAnswer.h"
#include "VersionCheck.h"

#include <QDomDocument>
#include <QDomElement>

VersionParser::VersionParser(QObject *parent)
    : Parser2(parent)
{
}

void VersionParser::work(QNetworkReply *reply)
{
    version.clear();
    update.clear();
    if (!reply)
        return;
    if (recordNetworkError(reply, NetworkFailure))
        return;
    QDomDocument document;
    // A non-zero return is itself the result code and ends the work.
    if (const int failure = ServerAnswer::read(reply->readAll(), reply->rawHeader("Content-Hash"), &document,
                                               HashMismatch, NotAnAnswer)) {
        setResultCode(failure);
        return;
    }
    const QDomElement root = document.documentElement();
    QDomElement block = root.firstChildElement(QStringLiteral("karte"));
    if (block.isNull())
        block = root.firstChildElement(QStringLiteral("produkte"));
    // A missing element has an empty text, which normalised() leaves empty.
    version = VersionCheck::normalised(block.firstChildElement(QStringLiteral("version")).text());
    update = VersionCheck::normalised(block.firstChildElement(QStringLiteral("update")).text());
    setResultCode(Read);
}
