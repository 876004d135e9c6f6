#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The link to the Coach page of a map. With a user name configured for the installation
// the catalogue's link gets the user and a checksum that the Coach service checks: the MD5
// of the map part of the link, the user, a secret shared with the service and the current
// time bucket, so that a link only works for a while.
//
// The settings live in the group "coach": "user" (empty: the plain link), "salt" (the
// shared secret; never logged) and "bucket" (the bucket length in seconds).
class VLMapManager;

class CoachLink
{
public:
    // Seconds since 1970.
    using Clock = std::function<qint64()>;

    struct Config
    {
        QString user;
        QString salt;
        qint64 bucketSeconds = 3600;
    };

    static QString marker() { return QStringLiteral("Artikelnr_Seite_Kartennr="); }

    // The current time by default.
    explicit CoachLink(Clock clock = Clock());

    // The settings of group "coach".
    static Config configFromSettings();

    // The URL to open for a catalogue link; empty when there is none to open (an empty
    // link, or a user but no marker in the link).
    QUrl url(const QString &link, const Config &config) const;
    // The checksum of the map part and user at the given time.
    static QString checksum(const QString &mapPart, const Config &config, qint64 seconds);

    // Builds the URL with the configured settings and opens it as a web page; false when
    // nothing was opened.
    bool open(const QString &link) const;
    // Opens the Coach page of a map of the catalogue; false for a map without a link or
    // without catalogue.
    static bool openForMap(const VLMapManager *maps, const QString &mapId);

private:
    Clock m_clock;
};
