/*
 * Builds the URL of a map's Coach page and opens it. openForMap() takes the link from the
 * catalogue, open() reads the settings anew on each call, and url() adds the user and the sum from
 * checksum() when both a user and a salt are configured. An empty URL comes back to the caller as
 * false.
 */
#include "CoachLink.h"

#include "ApplicationServices.h"
#include "MapInfoExt.h"
#include "Settings.h"
#include "VLMapManager.h"
#include "WebLink.h"

#include <QCryptographicHash>
#include <QDateTime>

CoachLink::CoachLink(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentSecsSinceEpoch(); };
}

CoachLink::Config CoachLink::configFromSettings()
{
    Settings settings(QStringLiteral("coach"));
    Config config;
    config.user = settings.value(QStringLiteral("user"), QString()).toString();
    config.salt = settings.value(QStringLiteral("salt"), QString()).toString();
    bool ok = false;
    const qint64 bucket = settings.value(QStringLiteral("bucket"), 3600).toLongLong(&ok);
    // Text that is no number, zero and negative values fall back to 3600, which keeps a zero
    // divisor out of checksum().
    config.bucketSeconds = ok && bucket > 0 ? bucket : 3600;
    return config;
}

QString CoachLink::checksum(const QString &mapPart, const Config &config, qint64 seconds)
{
    // Whole buckets since 1970: with 3600, second 7199 gives 1 and second 7200 gives 2, so the sum
    // changes at the bucket's edge, however shortly before it was made.
    const quint64 bucket = quint64(seconds) / quint64(config.bucketSeconds);
    const QString input = marker() + mapPart + QStringLiteral("user=") + config.user + config.salt
        + QString::number(bucket);
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Md5).toHex());
}

QUrl CoachLink::url(const QString &link, const Config &config) const
{
    if (link.isEmpty())
        return QUrl();
    if (config.user.isEmpty())
        return QUrl(link);
    // Part 1 is the text after the first marker, up to a second marker or the end of the link; it
    // enters the sum as it stands.
    const QStringList parts = link.split(marker());
    if (parts.size() < 2)
        return QUrl();
    if (config.salt.isEmpty()) {
        // Without the shared secret the service could not check a checksum.
        ApplicationServices::wLog(Log::Notice, QStringLiteral("no Coach salt configured: the plain link is opened"));
        return QUrl(link);
    }
    const QString sum = checksum(parts.at(1), config, m_clock());
    // The name goes into the query encoded; the checksum is over the name as it is.
    return QUrl(link + QStringLiteral("&user=") + QString::fromLatin1(QUrl::toPercentEncoding(config.user))
                + QStringLiteral("&cs=") + sum);
}

bool CoachLink::open(const QString &link) const
{
    const QUrl target = url(link, configFromSettings());
    if (target.isEmpty())
        return false;
    return WebLink::open(target);
}

bool CoachLink::openForMap(const VLMapManager *maps, const QString &mapId)
{
    const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr;
    if (!entry || entry->linkCoach.isEmpty())
        return false;
    return CoachLink().open(entry->linkCoach);
}
