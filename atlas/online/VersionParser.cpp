#include "VersionParser.h"

#include "DirPrimitives.h"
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
    setNetworkError(reply->error(), errorText());
    if (reply->error() != QNetworkReply::NoError) {
        setNetworkError(reply->error(), reply->errorString());
        setResultCode(NetworkFailure);
        return;
    }
    const QByteArray body = reply->readAll();
    if (!DirPrimitives::isConsistent(body, reply->rawHeader("Content-Hash"))) {
        setResultCode(HashMismatch);
        return;
    }
    QDomDocument document;
    if (!document.setContent(body) || document.documentElement().tagName() != QLatin1String("hrz")) {
        setResultCode(NotAnAnswer);
        return;
    }
    const QDomElement root = document.documentElement();
    QDomElement block = root.firstChildElement(QStringLiteral("karte"));
    if (block.isNull())
        block = root.firstChildElement(QStringLiteral("produkte"));
    version = VersionCheck::normalised(block.firstChildElement(QStringLiteral("version")).text());
    update = VersionCheck::normalised(block.firstChildElement(QStringLiteral("update")).text());
    setResultCode(Read);
}
