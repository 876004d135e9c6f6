#include "KartenParser.h"

#include "VLMapManager.h"

#include <QDomDocument>
#include <QNetworkReply>

namespace {

constexpr int kNotACatalogue = 2;
constexpr int kRead = 4;

} // namespace

KartenParser::KartenParser(VLMapManager *manager, QObject *parent)
    : Parser2(parent)
    , m_manager(manager)
{
}

VLMapManager *KartenParser::manager() const
{
    return m_manager;
}

void KartenParser::work(QNetworkReply *reply)
{
    if (!reply)
        return;
    setNetworkError(reply->error(), QString());
    if (reply->error() != QNetworkReply::NoError) {
        setNetworkError(reply->error(), reply->errorString());
        setResultCode(3);
        return;
    }
    QByteArray body = reply->readAll();
    QByteArray hash = reply->rawHeader("Content-Hash");
    parse(&body, &hash, false, false);
}

void KartenParser::parse(QByteArray *data, QByteArray *, bool, bool)
{
    QDomDocument document;
    if (!data || data->isEmpty() || !document.setContent(*data)
        || document.documentElement().tagName() != QLatin1String("hrz")) {
        setResultCode(kNotACatalogue);
        return;
    }
    setRunning(true);
    // The root is all that is read so far: the file counts as a catalogue without entries.
    setResultCode(kRead);
}
