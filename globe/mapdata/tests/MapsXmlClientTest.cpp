// The map-XML client against the loopback stand-in: signed map-list and single-map
// requests, map names, segment lists, segments one at a time, and which answers are
// handed on when requests overlap.
#include "CGlobeServer.h"
#include "CProxyStandIn.h"
#include "CQGL_HRZ_MapsXml.h"
#include "GlobalStartState.h"
#include "NRavaveTools.h"
#include "SNetworkSettings.h"
#include "SProxyConf.h"
#include "TraceRecorder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Client and server must hold the same phrase for a signature to match. Tests also search requests
// and traces for it, so it has to be a text that would not turn up there by chance.
const char kPhrase[] = "AbcdefghijklmnopqrstuvW"; // 23 letters
const char kIsbn[] = "978-0-00-570210-0";

// Creates the parent folders first, since opening a file for writing does not. The bytes are
// flushed when the QFile goes out of scope, before the server is asked for them.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Client and server live in one process. A test calls the client, turns the event loop with
// WaitFor(), and then compares mGot, the answers handed on, with mServer.Requests(), the requests
// that arrived. Comparing the two shows which answers were dropped.
class MapsXmlClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalNetworkSettings() = SNetworkSettings();
        GlobalNetworkSettings().mMapXmlPhrase = kPhrase;
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
        TraceRecorder::clear();
        ASSERT_TRUE(mRoot.isValid());
        Write(mRoot.filePath(QStringLiteral("mapxml/%1.xml").arg(kIsbn)), "<maps/>");
        // The page is padded to three digits in the file name, while requests carry it as 59.
        Write(mRoot.filePath(QStringLiteral("mapxml/%1_059_6.xml").arg(kIsbn)), "<map seite=\"59\"/>");
        const QString map = mRoot.filePath(QStringLiteral("mapdata/570210/570210_059_6a/"));
        Write(map + "570210_059_6a.txt", "FILE\ts1\nFILE\ts2\nDATE\t3\n");
        Write(map + "s1", "MSEG-one");
        Write(map + "s2", "MSEG-two");
        Write(map + "legende.jpg", "legend");
        // An empty segment list, for the case in which an answer arrives but has nothing to hand
        // on.
        Write(mRoot.filePath(QStringLiteral("mapdata/570210/570210_001_1/570210_001_1.txt")), "");
        mServer.SetRoot(mRoot.path());
        // The server gets its own copy, taken after the phrase was set. A test can therefore
        // change the phrase on one side and make the signatures disagree.
        mServer.mSettings = GlobalNetworkSettings();
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT));
        // The port is known only once Listen() has succeeded, so the host text cannot be built
        // earlier.
        mHost = "127.0.0.1:" + std::to_string(mServer.serverPort());
        GlobalNetworkSettings().mMapXmlServer = mHost;
        mClient.mHost = mHost;

        // The signals pass a raw pointer that the receiver owns, and Got() deletes it. A second
        // receiver on the same signal would be left with a deleted array.
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalMapXmlRead, [this](QByteArray *d) { Got("maplist", d); });
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalSingleMapReadXml, [this](QByteArray *d) { Got("single", d); });
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalSegListRead, [this](QByteArray *d) { Got("seglist", d); });
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalSegInfoRead,
                         [this](QByteArray *d, SMapInfoFile f) { Got("seginfo " + f.mTitle, d); });
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalLegendeRead, [this](QByteArray *d) { Got("legend", d); });
        QObject::connect(&mClient, &CQGL_HRZ_MapsXml::SignalSegmentRead,
                         [this](QByteArray *d, const std::string &name) { Got("segment " + name, d); });
    }
    // The trusted authorities are the process's: a later test must not find the stand-in's.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(mDefaultTls); }

    // Stores the kind and content as one string, so a single comparison covers both and the vector
    // keeps the order of arrival.
    void Got(const std::string &kind, QByteArray *data)
    {
        mGot.push_back(kind + ":" + data->toStdString());
        delete data;
    }
    // The condition is tested before events are handled, so one that already holds costs no time.
    // It is tested once more at the end, which still counts an answer that came in during the last
    // round before the time ran out.
    static bool WaitFor(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    // Returns an empty line when nothing was requested, because back() must not be called on an
    // empty list.
    QByteArray LastLine() const
    {
        const auto requests = mServer.Requests();
        return requests.isEmpty() ? QByteArray() : requests.back().mLine;
    }
    // The phrase is appended for the hash alone, and just the hex digest travels in the address.
    // The parameters must have the same text and order as in the request, or the digest differs.
    static QByteArray Md5(const QByteArray &params)
    {
        return QCryptographicHash::hash(params + "&Passwort=" + kPhrase, QCryptographicHash::Md5).toHex();
    }

    // Read while the fixture is constructed, before SetUp() adds the test certificate, so it is
    // the state TearDown() can go back to.
    const QSslConfiguration mDefaultTls = QSslConfiguration::defaultConfiguration();
    QTemporaryDir mRoot;
    CGlobeServer mServer;
    std::string mHost;
    // Declared after mServer and so destroyed before it.
    CQGL_HRZ_MapsXml mClient;
    std::vector<std::string> mGot;
};

TEST_F(MapsXmlClient, MapListRequestsAreSignedAndTheSecretStaysHome)
{
    mClient.GetMaplistXml(kIsbn);
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 1; }));
    EXPECT_EQ(mGot[0], "maplist:<maps/>");
    const QByteArray params = QByteArray("ISBN=") + kIsbn;
    EXPECT_EQ(LastLine(), "GET /xml/?" + params + "&md5=" + Md5(params) + " HTTP/1.1");
    // Goes through the whole record and not just the last request, so a leak in any request or its
    // headers is found.
    for (const auto &request : mServer.Requests()) {
        EXPECT_FALSE(request.mLine.contains(kPhrase));
        EXPECT_FALSE(request.mHeaders.contains(kPhrase));
    }
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        EXPECT_EQ(line.find(kPhrase), std::string::npos) << line;

    // Another phrase on the server: refused, and the (non-list) answer is still handed on.
    mServer.mSettings.mMapXmlPhrase = "ZbcdefghijklmnopqrstuvW";
    // The client does not judge the content: the refusal text arrives through the same signal as a
    // list, and whoever receives it has to cope with that.
    mClient.GetMaplistXml(kIsbn);
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 2; }));
    EXPECT_EQ(mGot[1], "maplist:forbidden");
}

TEST_F(MapsXmlClient, ASingleMapGoesOverPlainHttpUntilAMapListWasAskedFor)
{
    // The 2 is the part. It is kept in mPart but does not appear in the request, which names just
    // the ISBN, page and map.
    mClient.GetSingleMap(kIsbn, 2, 59, 6);
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 1; }));
    EXPECT_EQ(mGot[0], "single:<map seite=\"59\"/>");
    const QByteArray params = QByteArray("ISBN=") + kIsbn + "&Seite=59&Karte=6";
    EXPECT_EQ(LastLine(), "GET /xml/?" + params + "&md5=" + Md5(params) + " HTTP/1.1");
    EXPECT_EQ(mClient.mPart, 2);
    EXPECT_EQ(mClient.mPage, 59);
    EXPECT_EQ(mClient.mMap, 6);
    // One request in total, so the answer came at the first attempt.
    EXPECT_EQ(mServer.Requests().size(), 1);
}

// These functions are static, so no server or client is needed.
TEST(MapsXmlNames, KmzNamesAndPageCodes)
{
    EXPECT_EQ(CQGL_HRZ_MapsXml::MapNameOfKmz("570210_059_6a.kmz"), "570210_059_6a");
    EXPECT_EQ(CQGL_HRZ_MapsXml::MapNameOfKmz("570210_059_6a"), "570210_059_6a");
    // Only the ending is cut, not everything from the first dot.
    EXPECT_EQ(CQGL_HRZ_MapsXml::MapNameOfKmz("a.b.kmz"), "a.b");
    struct Case {
        int page, map, letter;
        const char *name;
    };
    // Letter 0 adds nothing, 1 adds a and 2 adds b. CVelmoraMaps::SeitenzahlAusDateiname counts b
    // as 1, so its codes must not be passed here unchanged.
    for (const Case c : {Case{5, 2, 0, "570210_005_2"}, Case{123, 4, 2, "570210_123_4b"}, Case{59, 6, 1, "570210_059_6a"}})
        EXPECT_EQ(CQGL_HRZ_MapsXml::MapNameOf(570210, c.page << 16 | c.map << 8 | c.letter), c.name);
}

TEST_F(MapsXmlClient, OneMapItsListSegmentsAndLegend)
{
    const std::string server = mHost;
    // Names that lead out of the map folder are refused before anything is sent, as the empty
    // request record below confirms.
    EXPECT_FALSE(mClient.GetSeglist(server.c_str(), "../x.kmz", true));
    EXPECT_FALSE(mClient.GetSeglist(server.c_str(), "/x.kmz", true));
    EXPECT_TRUE(mServer.Requests().isEmpty());

    // Two lists in a row: only the second answer counts.
    ASSERT_TRUE(mClient.GetSeglist(server.c_str(), 570210, 1 << 16 | 1 << 8));
    ASSERT_TRUE(mClient.GetSeglist(server.c_str(), "570210_059_6a.kmz", true));
    // Waits for both requests, so the outdated one has really been made. The extra round of events
    // then gives a surplus answer time to show up.
    ASSERT_TRUE(WaitFor([&] { return mServer.Requests().size() == 2 && mGot.size() == 1; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    ASSERT_EQ(mGot.size(), 1u);
    EXPECT_EQ(mGot[0], "seglist:FILE\ts1\nFILE\ts2\nDATE\t3\n");
    EXPECT_EQ(mClient.mMapName, "570210_059_6a");

    // The segments one at a time from the queue.
    mClient.mMapSegDeque = {"s1", "s2"};
    // The queue filled just before survives this call. What changes is which answers count:
    // segments asked for earlier no longer do.
    mClient.NewSegList();
    // Starts at most one request and returns true if it did. The caller has to call it again after
    // each arrival, and gets false once the queue is empty.
    ASSERT_TRUE(mClient.TestSegDeque());
    EXPECT_TRUE(mClient.mBusy);
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 2; }));
    // The file parameter is the map name kept from the last GetSeglist, so a segment cannot be
    // asked for sensibly before a list was.
    EXPECT_EQ(LastLine(), "GET /cgi-bin/ImMapfiles?seg=s1&file=570210_059_6a HTTP/1.1");
    EXPECT_EQ(mGot[1], "segment s1:MSEG-one");
    ASSERT_TRUE(mClient.TestSegDeque());
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 3; }));
    EXPECT_EQ(mGot[2], "segment s2:MSEG-two");
    EXPECT_FALSE(mClient.TestSegDeque());

    // A segment still under way when a new list arrived is dropped.
    mClient.GetSegment("s1");
    // No events are handled between the two calls, so the segment is certain to be still under
    // way.
    mClient.NewSegList();
    // Five requests so far: two lists and three segments. Waiting until none is in flight makes
    // sure the dropped answer was really sent.
    ASSERT_TRUE(WaitFor([&] { return mServer.InFlight() == 0 && mServer.Requests().size() == 5; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(mGot.size(), 3u);

    mClient.GetLegende();
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 4; }));
    EXPECT_EQ(mGot[3], "legend:legend");

    // Segment information keeps the current map; an empty list is not handed on.
    SMapInfoFile info;
    info.mTitle = "Deutschland";
    info.mKmzFile = "570210_059_6a.kmz";
    // The info travels with the request and comes back with the answer, which is how the title
    // reaches the signal. The legend was the sixth request, this is the seventh.
    ASSERT_TRUE(mClient.GetSeglistInfo(server.c_str(), info));
    ASSERT_TRUE(WaitFor([&] { return mGot.size() == 5; }));
    EXPECT_EQ(mGot[4], "seginfo Deutschland:FILE\ts1\nFILE\ts2\nDATE\t3\n");
    ASSERT_TRUE(mClient.GetSeglist(server.c_str(), "570210_001_1.kmz", true));
    ASSERT_TRUE(WaitFor([&] { return mServer.InFlight() == 0 && mServer.Requests().size() == 8; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    // The eighth request was answered with an empty list, so the count stays at five.
    EXPECT_EQ(mGot.size(), 5u);
}

TEST_F(MapsXmlClient, SwitchingTheMapsOffAbortsThePendingSegment)
{
    // Holds back segment answers alone, so lists still work. Without it the segment could be
    // finished before KartenAus() is called, and there would be nothing to abort.
    mServer.SetFault("/cgi-bin/ImMapfiles", {CGlobeServer::FAULT_STALL, 0, 0});
    ASSERT_TRUE(mClient.GetSeglist(mHost.c_str(), "570210_059_6a.kmz", true));
    mClient.mMapSegDeque = {"s1", "s2"};
    mClient.NewSegList();
    ASSERT_TRUE(mClient.TestSegDeque());
    // The list and the first segment must both have reached the server, otherwise the abort would
    // meet a request that was not yet sent.
    ASSERT_TRUE(WaitFor([&] { return mServer.Requests().size() == 2; }));
    mClient.KartenAus();
    // Queue, map name and busy flag are reset by the time the call returns. The signal for the
    // aborted segment comes through the event loop and has to be waited for.
    EXPECT_FALSE(mClient.mBusy);
    EXPECT_TRUE(mClient.mMapSegDeque.empty());
    EXPECT_TRUE(mClient.mMapName.empty());
    ASSERT_TRUE(WaitFor([&] { return !mGot.empty(); }));
    EXPECT_EQ(mGot[0], "segment s1:") << "the aborted segment arrives empty";
}

TEST_F(MapsXmlClient, ThroughAProxyThatAsksForCredentials)
{
    CProxyStandIn proxy;
    ASSERT_TRUE(proxy.Listen());
    proxy.SetCredentials(QStringLiteral("Lehrer"), QStringLiteral("geheim"));
    // Qt sends no loopback address through a proxy: the map-data host gets a name.
    proxy.MapHost(QStringLiteral("globus.test"), mServer.serverPort());
    GlobalProxyConf = SProxyConf();
    GlobalProxyConf.mProxyMode = 1;
    // User and password must equal those given to the proxy above, or it would go on refusing.
    GlobalProxyConf.mUser = "Lehrer";
    GlobalProxyConf.mPass = "geheim";
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.Port()));
    ASSERT_TRUE(mClient.GetSeglist("globus.test", "570210_059_6a.kmz", true));
    // The result is kept and asserted later. An ASSERT here would leave the test at once, and the
    // proxy settings, which belong to the whole process, would stay in force for the tests that
    // follow.
    const bool arrived = WaitFor([&] { return !mGot.empty(); });
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    GlobalProxyConf = SProxyConf();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(mGot[0], "seglist:FILE\ts1\nFILE\ts2\nDATE\t3\n");
    // A lower bound, because how often the proxy asks depends on how many connections Qt opens.
    EXPECT_GE(proxy.mChallenges, 1);
    EXPECT_GE(proxy.mAuthenticated, 1);
}

} // namespace
