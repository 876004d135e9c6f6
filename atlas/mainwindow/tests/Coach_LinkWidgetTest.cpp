// The Coach link of a map: user and checksum over the time bucket, the plain link without
// a user or secret, and links that are no web pages.
#include "CoachLink.h"
#include "MapInfoExt.h"
#include "PanelTestServices.h"
#include "Settings.h"
#include "UrlCatcher.h"
#include "VLMapManager.h"
#include "VLSkinManager.h"
#include "WebLink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The query item is the marker open() looks for when a user is set; its value is the map id.
const QString kLink = QStringLiteral("https://coach.example.org/karte?Artikelnr_Seite_Kartennr=570310_105_02_00");
const QString kSalt = QStringLiteral("abcdefghijkl");

// Sends the log to a temporary file, so tests can check messages as well as the links the desktop
// was asked to open.
class CoachLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_logFile = m_dir.filePath(QStringLiteral("program.log"));
        ASSERT_TRUE(m_services.log().open(m_logFile));
        m_services.log().setLogLevel(Log::Debug);
    }
    // Stores the values a CoachLink works from, so it runs before each open(). The bucket is a
    // length in seconds.
    void configure(const QString &user, const QString &salt, int bucket = 3600)
    {
        Settings settings(QStringLiteral("coach"));
        settings.setValue(QStringLiteral("user"), user);
        settings.setValue(QStringLiteral("salt"), salt);
        settings.setValue(QStringLiteral("bucket"), bucket);
    }
    QString logText() const
    {
        QFile file(m_logFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    PanelTestServices m_services;
    QTemporaryDir m_dir;
    QString m_logFile;
    // Catches the web pages (and any other link) the desktop is asked to open.
    UrlCatcher m_catcher{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("velmora")}};
};

TEST_F(CoachLinkTest, UserAndChecksumFollowTheTimeBucket)
{
    // With 3600-second buckets, 1700000000 lies in bucket 472222, which runs from 1699999200 to
    // 1700002799. The second row therefore keeps the sum, while 1700003600 falls into bucket
    // 472223 and changes it. The sums are fixed literals, so a change in how they are computed
    // shows up here.
    const struct {
        QString user;
        qint64 time;
        QString sum;
    } cases[] = {
        { QStringLiteral("schule1"), 1700000000, QStringLiteral("74b2dd7f613338eb1d9d35306f4517c6") },
        // The last second of the same bucket, then the next bucket.
        { QStringLiteral("schule1"), 1700002799, QStringLiteral("74b2dd7f613338eb1d9d35306f4517c6") },
        { QStringLiteral("schule1"), 1700003600, QStringLiteral("3d95966e4e42ff00e84eb64270cb8329") },
        { QStringLiteral("a&b c"), 1700000000, QStringLiteral("cfbabe9346058f52da24e5d614b48fdf") },
    };
    for (const auto &c : cases) {
        // The catcher collects links across rows, and the size check below expects just this
        // row's.
        m_catcher.opened.clear();
        configure(c.user, kSalt);
        // The clock is passed in as a function, which makes the bucket independent of the real
        // time.
        ASSERT_TRUE(CoachLink([&c] { return c.time; }).open(kLink));
        ASSERT_EQ(m_catcher.opened.size(), 1);
        const QUrl opened = m_catcher.opened.first();
        const QUrlQuery query(opened);
        // "a&b c" must arrive as one value. An unescaped ampersand would end the item after "a".
        EXPECT_EQ(query.queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded), c.user);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("cs")), c.sum) << c.time;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("Artikelnr_Seite_Kartennr")), QStringLiteral("570310_105_02_00"));
        // The whole URL, with its order of items, is compared only for the name that needs no
        // escaping.
        if (c.user == QLatin1String("schule1")) {
            EXPECT_EQ(opened, QUrl(kLink + QStringLiteral("&user=schule1&cs=") + c.sum));
        }
    }
    // Checked after all rows, so the secret may not have reached the log in any of them.
    EXPECT_FALSE(logText().contains(kSalt));
}

TEST_F(CoachLinkTest, WithoutUserOrMarkerOrSecret)
{
    const QString noMarker = QStringLiteral("https://coach.example.org/start");
    // Without a user the link opens as it is, marker or not. With a user, a link without the
    // marker is refused, and a missing salt falls back to the plain link plus a log notice.
    const struct {
        QString user;
        QString salt;
        QString link;
        bool opened;
        bool notice;
    } cases[] = {
        { QString(), kSalt, kLink, true, false },
        { QString(), kSalt, noMarker, true, false },
        { QStringLiteral("schule1"), kSalt, noMarker, false, false },
        { QStringLiteral("schule1"), QString(), kLink, true, true },
    };
    for (const auto &c : cases) {
        m_catcher.opened.clear();
        configure(c.user, c.salt);
        EXPECT_EQ(CoachLink([] { return qint64(1700000000); }).open(c.link), c.opened) << c.link.toStdString();
        ASSERT_EQ(m_catcher.opened.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(m_catcher.opened.first(), QUrl(c.link));
        }
        // The log grows from row to row, so the row that expects the notice has to stay last; any
        // row after it would find the notice too.
        EXPECT_EQ(logText().contains(QStringLiteral("Coach salt")), c.notice);
    }
}

TEST_F(CoachLinkTest, LinksThatAreNoWebPagesAreNotOpened)
{
    configure(QString(), kSalt);
    // Both carry the marker and no user is set, which leaves the scheme as the reason for refusal.
    // The catcher listens for these schemes too, so an opened link would be noticed.
    const QString links[] = {
        QStringLiteral("file:///etc/passwd?Artikelnr_Seite_Kartennr=570310_105_02_00"),
        QStringLiteral("velmora://start?Artikelnr_Seite_Kartennr=570310_105_02_00"),
    };
    for (const QString &link : links) {
        EXPECT_FALSE(CoachLink().open(link));
        EXPECT_FALSE(WebLink::open(link));
    }
    EXPECT_TRUE(m_catcher.opened.isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("no web page"))) << logText().toStdString();
}

TEST_F(CoachLinkTest, MapIdFindsTheCataloguesLink)
{
    VLMapManager catalogue;
    auto *entry = new MapInfoExt;
    entry->id = QStringLiteral("570310_105_02_00");
    entry->linkCoach = kLink;
    catalogue.tables().mapInfos.insert(entry->id, entry);
    // No user, so the link found in the catalogue must open unchanged.
    configure(QString(), kSalt);
    // The part from "#" on is not in the catalogue's key, so the lookup has to ignore it. An
    // unknown id and a null catalogue both give false and open nothing.
    EXPECT_TRUE(CoachLink::openForMap(&catalogue, QStringLiteral("570310_105_02_00#3.1")));
    EXPECT_FALSE(CoachLink::openForMap(&catalogue, QStringLiteral("570310_999_02_00")));
    EXPECT_FALSE(CoachLink::openForMap(nullptr, QStringLiteral("570310_105_02_00")));
    ASSERT_EQ(m_catcher.opened.size(), 1);
    EXPECT_EQ(m_catcher.opened.first(), QUrl(kLink));
}

} // namespace

