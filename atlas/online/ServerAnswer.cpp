/*
 * Checks a server answer in two steps, hash first and XML second, so a body that fails its hash is
 * never parsed.
 */
#include "ServerAnswer.h"

#include "DirPrimitives.h"

#include <QDomDocument>
#include <QDomElement>

int ServerAnswer::read(const QByteArray &body, const QByteArray &hash, QDomDocument *document,
                       int hashMismatchCode, int notAnAnswerCode)
{
    if (!DirPrimitives::isConsistent(body, hash))
        return hashMismatchCode;
    if (!document->setContent(body) || document->documentElement().tagName() != QLatin1String("hrz"))
        return notAnAnswerCode;
    return 0;
}
