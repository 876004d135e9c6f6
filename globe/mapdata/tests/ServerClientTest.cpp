#include "CGlobeServer.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_HRZ_NetworkTool.h"
#include "GlobalStartState.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"
#include "SServerFileHeader.h"
#include "TraceHooks.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Everything the client hands over, copied as it arrives.
struct SReceived
{
    struct SFile { QByteArray data; std::string name; ENetDataType type; };
    // `null` keeps a missing body apart from an empty one, which the copied array alone could not
    // show.
    struct STile { bool null; QByteArray data; SOsmTile key; EContentType type; int time; };
    std::vector<SFile> files;
    std::vector<STile> tiles;
    std::vector<std::pair<SOsmTile, int>> failedTiles; // with the status
    std::vector<std::pair<QByteArray, CSegment>> segments;
    std::vector<QByteArray> versions, materials, searches;
    // Failed tiles count as well, so zero means that the client neither delivered anything nor
    // reported a tile. Failed segments are not included.
    std::size_t Count() const
    {
        return files.size() + tiles.size() + failedTiles.size() + segments.size() + versions.size() + materials.size()
            + searches.size();
    }
};

class ServerClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test may change these settings, such as the satellite code, so each one starts from
        // the defaults.
        GlobalNetworkSettings() = SNetworkSettings();
        // Has to be saved before any call of TrustServer, or TearDown would restore the extended
        // list.
        mDefaultTls = QSslConfiguration::defaultConfiguration();
        mServer.SetRoot(mRoot.path());
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        // The port is known only after Listen. Globe, satellite and tile host all get this one
        // address, so the server sees every request of the client.
        mHostPort = "127.0.0.1:" + std::to_string(mServer.serverPort());
        SNetworkSettings &settings = GlobalNetworkSettings();
        settings.mGlobeServer = mHostPort;
        settings.mSatServer = mHostPort;
        GlobalVars.mOsmServer = mHostPort;
        // In the error-box stage the client drops its replies, so the stage is set here whatever
        // an earlier test left behind.
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
        // The body repeats the request, so a delivered tile proves which one was made: source 1,
        // level 3, x 2, y 1 gives "tile 1 3 2 1". The type of source 2 is deliberately none of the
        // image types.
        mServer.SetTileMaker([](int source, int level, int x, int y, QByteArray *body, QByteArray *type) {
            *body = QByteArray("tile ") + QByteArray::number(source) + ' ' + QByteArray::number(level) + ' '
                + QByteArray::number(x) + ' ' + QByteArray::number(y);
            *type = source == 1 ? "image/jpeg" : source == 2 ? "application/octet-stream" : "image/png";
            return true;
        });
        Watch(mClient);
    }

    // Except for tiles, the receiver owns the array it is handed, so these handlers copy it and
    // then delete it. The handlers keep a pointer to the fixture, and a further client of a test
    // can be watched by the same record.
    void Watch(CQGL_HRZ_Network &client)
    {
        QObject::connect(&client, &CQGL_HRZ_Network::SignalFileData, [this](QByteArray *data, std::string name, ENetDataType type) {
            mGot.files.push_back({*data, name, type});
            delete data;
        });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalOsmTileReceived,
                         [this](QByteArray *data, const SOsmTile &key, EContentType type, int time) {
                             // The pointer is tested before it is read, because a tile answered
                             // with 204 arrives as a null pointer.
                             mGot.tiles.push_back({data == nullptr, data ? *data : QByteArray(), key, type, time});
                             if (mKeepTileBody)
                                 mKeptBody = data;
                         });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalOsmTileFailed, [this](const SOsmTile &key, int status) {
            mGot.failedTiles.push_back({key, status});
        });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalSegmentData, [this](QByteArray *data, CSegment &segment) {
            mGot.segments.push_back({*data, segment});
            delete data;
        });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalVersionInfo, [this](QByteArray *data) {
            mGot.versions.push_back(*data);
            delete data;
        });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalMaterialReceived, [this](QByteArray *data) {
            mGot.materials.push_back(*data);
            delete data;
        });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalTownSearchData, [this](QByteArray *data) {
            mGot.searches.push_back(*data);
            delete data;
        });
    }

    // The trusted authorities are the process's; a test that trusts the stand-in must not lend
    // that to the next test run in the same process.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(mDefaultTls); }

    // Has to come before the first TLS request of the client that needs it. A failing ASSERT
    // leaves only this helper, not the test that called it.
    void TrustServer() { ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT)); }

    // The host setting holds the port, as the posts, which never add one, need.
    void Connect() { mClient.ConnectToServer(mHostPort, ""); }

    // Runs the event loop until `done` holds or five seconds have passed.
    static bool WaitFor(const std::function<bool()> &done)
    {
        // The condition is tested before the first round and once more for the result, so it must
        // have no side effects and must stay true once reached. Each round is kept to about 20 ms
        // so that the condition is looked at often.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    // Lets replies that might still come arrive.
    static void Settle(int ms = 200)
    {
        // Runs for the full time on purpose: that something does not arrive can only be shown by
        // waiting. Where a result is expected, WaitFor is quicker and does not depend on the speed
        // of the machine.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QByteArray LastLine() const
    {
        // back() must not be called on an empty list, so no request gives an empty line.
        const auto requests = mServer.Requests();
        return requests.isEmpty() ? QByteArray() : requests.back().mLine;
    }
    int RequestCount() const { return mServer.Requests().size(); }

    QSslConfiguration mDefaultTls;
    QTemporaryDir mRoot;
    CGlobeServer mServer;
    std::string mHostPort;
    CQGL_HRZ_Network mClient;
    SReceived mGot;
    bool mKeepTileBody = false;
    QByteArray *mKeptBody = nullptr;
};

// Each call must produce exactly one request line, with its values encoded so that they cannot end
// their parameter: "A&B" travels as A%26B. Bytes go out as they are, so the Latin-1 letter F6
// becomes %F6 and not a UTF-8 pair, and an exclamation mark in a scene name becomes the text 0x21.
TEST_F(ServerClient, RequestsCarryTheirPathsAndEncodedValues)
{
    TrustServer();
    CSegment segment(7, 3, 5, 0);
    mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    Settle(100);
    EXPECT_EQ(RequestCount(), 0) << "no town segment before ConnectToServer";
    Connect();

    struct SCase
    {
        std::function<void()> send;
        QByteArray line;
    };
    SServerFileHeader header;
    ASSERT_NE(header.SetParams(ESERVERFILE_LOAD, "anna", "flights", "tour.xml"), 0u);
    // The position of the cases matters: the check of the Host header below reads request 5, the
    // scene list, and the last check counts on ten cases before it.
    const std::vector<SCase> cases = {
        {[&] { mClient.ReceiveVersionInfo(); }, "GET /cgi-bin/version41.pl HTTP/1.1"},
        {[&] { mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN); },
         "GET /cgi-bin/segloader11tc?orte=1&level=5&xs=7&ys=3&lang=0 HTTP/1.1"},
        {[&] { mClient.ReceiveTownSearchAnswer("New York"); }, "GET /cgi-bin/segloader11tc?find=New%20York HTTP/1.1"},
        {[&] { mClient.ReceiveTownSearchAnswer("K\xF6ln"); }, "GET /cgi-bin/segloader11tc?find=K%F6ln HTTP/1.1"},
        {[&] { mClient.ReceiveTownSearchAnswer("A&B"); }, "GET /cgi-bin/segloader11tc?find=A%26B HTTP/1.1"},
        {[&] { mClient.ReceiveSzeneList("velmora_v3_normal", true); },
         "GET /cgi-bin/ifuserscenes?command=LIST&owner=velmora_v3_normal HTTP/1.1"},
        {[&] { mClient.ReceiveSzeneXml("anna", "Meine Szene!"); },
         "GET /cgi-bin/ifuserscenes?command=LOAD&owner=anna&name=Meine%20Szene0x21 HTTP/1.1"},
        {[&] { mClient.DeleteSzene("anna&x=1", "S"); },
         "GET /cgi-bin/ifuserscenes?command=DELE&owner=anna%26x%3D1&name=S HTTP/1.1"},
        {[&] { mClient.RequestMaterialFile("stein.jpg"); }, "GET /files/stein.jpg HTTP/1.1"},
        {[&] { mClient.PostLoadFile(&header, ENETDATA_FLIGHTPATH); }, "POST /cgi-bin/iffiles HTTP/1.1"},
    };
    for (const SCase &c : cases) {
        // One request at a time, so that the last recorded line surely belongs to this case.
        const int before = RequestCount();
        c.send();
        ASSERT_TRUE(WaitFor([&] { return RequestCount() == before + 1; })) << c.line.constData();
        EXPECT_EQ(LastLine(), c.line);
        const QByteArray headers = mServer.Requests().back().mHeaders;
        EXPECT_TRUE(headers.contains("application/hrz")) << c.line.constData();
    }
    // The version went through TLS; the scene list went to the globe host at the client's port.
    EXPECT_TRUE(WaitFor([&] { return mGot.versions.size() == 1; }));
    EXPECT_TRUE(mServer.Requests()[5].mHeaders.contains("Host: " + QByteArray::fromStdString(mHostPort)));
    // The header is posted as its raw 128 bytes, without any text form.
    EXPECT_EQ(mServer.Requests().back().mBody, QByteArray(reinterpret_cast<const char *>(&header), 128));

    const char data[] = "flugdaten";
    // The length is passed without the terminating zero, so the body is 128 + 9 = 137 bytes: the
    // header and, directly behind it, the data.
    mClient.PostSaveFile(&header, data, 9, ENETDATA_FLIGHTPATH_SAVE);
    ASSERT_TRUE(WaitFor([&] { return RequestCount() == 11; }));
    const QByteArray body = mServer.Requests().back().mBody;
    EXPECT_EQ(body.size(), 128 + 9);
    EXPECT_EQ(body.mid(128), "flugdaten");
}

// Scene owners and names travel as Latin-1 both ways: a scene saved under an umlaut name is listed,
// loaded and deleted under the same name, and a file put there by hand lists the same way.
TEST_F(ServerClient, SceneNamesTravelAsLatin1)
{
    TrustServer();
    Connect();
    const QString owner = QStringLiteral("velmora_v3_normal");
    const QString folder = QDir(mRoot.path()).filePath(QStringLiteral("scenes/") + owner);
    ASSERT_TRUE(QDir().mkpath(folder));
    // On disk the name is a Unicode file name; on the wire the same letter has to appear as the
    // single byte FC.
    QFile byHand(QDir(folder).filePath(QStringLiteral("Flüsse")));
    ASSERT_TRUE(byHand.open(QIODevice::WriteOnly));
    byHand.write("<hrz-szene/>");
    byHand.close();

    // The literal is split after \xE4 because the next letters, d and e among them, are
    // hexadecimal digits and would be read as part of the escape.
    const QByteArray saved = "HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tvelmora_v3_normal\n"
                             "NAME\tHauptst\xE4" "dte Europas\nHEADER\tEND\n<hrz-szene/>";
    mClient.PostSzeneData(saved.constData(), saved.size());
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 1; }));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Hauptstädte Europas"))));
    // Saving is answered with the new list of the folder, sorted and numbered from 1. Only the
    // beginning is compared, so more may follow the list.
    const QByteArray list = "USERDIR\tSTART\nFILE\tFl\xFCsse\t1\nFILE\tHauptst\xE4" "dte Europas\t2\nUSERDIR\tEND\n";
    EXPECT_TRUE(mGot.files[0].data.startsWith(list)) << mGot.files[0].data.constData();

    mClient.ReceiveSzeneList("velmora_v3_normal", true);
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 2; }));
    EXPECT_TRUE(mGot.files[1].data.startsWith(list));

    mClient.ReceiveSzeneXml("velmora_v3_normal", "Hauptst\xE4" "dte Europas");
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 3; }));
    // Loading gives back all that was posted, the header block with its SAVE command included.
    EXPECT_EQ(mGot.files[2].data, saved);

    mClient.DeleteSzene("velmora_v3_normal", "Fl\xFCsse");
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 4; }));
    EXPECT_FALSE(byHand.exists());
    // The entry that is left moves up and is numbered 1.
    EXPECT_TRUE(mGot.files[3].data.startsWith("USERDIR\tSTART\nFILE\tHauptst\xE4" "dte Europas\t1\n"));
}

// Asks for the same tile from each source and compares the request lines, since the source alone
// decides the path. The satellite line holds the access code from the settings, while the path the
// client keeps for LastTilePath must not.
TEST_F(ServerClient, TilePathsBySource)
{
    TrustServer();
    Connect();
    struct SCase
    {
        int source;
        QByteArray line;
    };
    const SNetworkSettings &settings = GlobalNetworkSettings();
    const QByteArray satellite = "GET /maptile/2.1/maptile/newest/satellite.day/12/2145/1434/256/jpg?app_id="
        + QByteArray::fromStdString(settings.mSatAppId) + "&app_code=" + QByteArray::fromStdString(settings.mSatAppCode)
        + " HTTP/1.1";
    // Sources 0 and 3 come a second time after others, so a path left over from the previous
    // source would show. The last case has to stay source 3, because the check after the loop
    // looks for "osmroads".
    const std::vector<SCase> cases = {
        {0, satellite},
        {1, "GET /cgi-bin/VurareTileCache.pl?mergephysical/12/2145/1434.jpg HTTP/1.1"},
        {2, "GET /cgi-bin/getprofile_srtm1_cgi?12&2145&1434 HTTP/1.1"},
        {3, "GET /cgi-bin/VurareTileCache.pl?osmroads/12/2145/1434.png HTTP/1.1"},
        {4, "GET /cgi-bin/VurareTileCache.pl?osmtrains/12/2145/1434.png HTTP/1.1"},
        {5, "GET /cgi-bin/VurareTileCache.pl?osmborders/12/2145/1434.png HTTP/1.1"},
        {6, "GET /cgi-bin/VurareTileCache.pl?osmlocalborders/12/2145/1434.png HTTP/1.1"},
        {0, satellite},
        {3, "GET /cgi-bin/VurareTileCache.pl?osmroads/12/2145/1434.png HTTP/1.1"},
    };
    for (const SCase &c : cases) {
        const int before = RequestCount();
        SOsmTile tile;
        tile.mSource = c.source;
        tile.mLevel = 12;
        tile.mX = 2145;
        tile.mY = 1434;
        ASSERT_TRUE(mClient.ReceiveOsmTile(tile));
        ASSERT_TRUE(WaitFor([&] { return RequestCount() == before + 1; })) << c.line.constData();
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_EQ(mClient.LastTilePath().find(settings.mSatAppCode), std::string::npos);
    }
    EXPECT_NE(mClient.LastTilePath().find("osmroads"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return mGot.tiles.size() == cases.size(); }));

    // An unknown source is refused at once by the return value. Nothing is sent, so the request
    // count stays at the number of cases.
    SOsmTile unknown;
    unknown.mSource = 7;
    EXPECT_FALSE(mClient.ReceiveOsmTile(unknown));
    Settle(100);
    EXPECT_EQ(RequestCount(), static_cast<int>(cases.size()));
}

TEST_F(ServerClient, AnswersReachTheReceiverTheirKindNames)
{
    TrustServer();
    Connect();
    QDir().mkpath(mRoot.filePath("files"));
    QFile material(mRoot.filePath("files/stein.jpg"));
    ASSERT_TRUE(material.open(QIODevice::WriteOnly));
    material.write("steinbytes");
    material.close();
    // The town segment asked for below is column 137, row 83 of level 8. That is Berlin's place in
    // the usual web-map numbering with 256 columns: (13.4 + 180) / 360 * 256 = 137.5. It is not a
    // position in the grid of CSegmentTool, whose level 8 has 4800 columns.
    mServer.mPlaces.Add({1, "Berlin", 13.4f, 52.5f, 34, 3426354, "GM", 1});

    mClient.ReceiveSzeneList("anna", false);
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 1; }));
    EXPECT_EQ(mGot.files[0].name, "userszenen.xml");
    EXPECT_EQ(mGot.files[0].type, ENETDATA_USERSZENEN);
    EXPECT_TRUE(mGot.files[0].data.startsWith("USERDIR\tSTART"));
    // The second argument chooses between the two lists, and the name and type of the delivery
    // follow it, not the owner.
    mClient.ReceiveSzeneList("velmora_v3_normal", true);
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 2; }));
    EXPECT_EQ(mGot.files[1].name, "reduzuruvevev.xml");
    EXPECT_EQ(mGot.files[1].type, ENETDATA_REDUZURUVEVEV);

    // Two requests under way together: each answer has to find its own signal, in whichever order
    // they come.
    mClient.RequestMaterialFile("stein.jpg");
    mClient.ReceiveVersionInfo();
    ASSERT_TRUE(WaitFor([&] { return mGot.materials.size() == 1 && mGot.versions.size() == 1; }));
    EXPECT_EQ(mGot.materials[0], "steinbytes");
    EXPECT_TRUE(mGot.versions[0].startsWith("VERSION\t3003\n"));

    CSegment segment(137, 83, 8, 0);
    mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    // The list holds segments still waiting for an answer: one directly after the request, none
    // once it is delivered.
    EXPECT_EQ(mClient.ReceiveSegListSize(), 1);
    ASSERT_TRUE(WaitFor([&] { return mGot.segments.size() == 1; }));
    EXPECT_EQ(mGot.segments[0].second.mX, 137);
    EXPECT_EQ(mGot.segments[0].second.mY, 83);
    EXPECT_EQ(mGot.segments[0].second.mLevel, 8);
    EXPECT_TRUE(mGot.segments[0].first.contains("Berlin"));
    EXPECT_EQ(mClient.ReceiveSegListSize(), 0);

    // A second search before the first answers: only the second is delivered.
    CGlobeServer::SFault slow;
    slow.mKind = CGlobeServer::FAULT_DELAY;
    slow.mDelayMs = 300;
    mServer.SetFault("/cgi-bin/segloader11tc", slow);
    mClient.ReceiveTownSearchAnswer("Ber");
    // Gives the first search time to reach the server while the delay is set; only then is the
    // fault removed, so that the second search is answered at once and overtakes it.
    Settle(50);
    mServer.SetFault("/cgi-bin/segloader11tc", {});
    mClient.ReceiveTownSearchAnswer("Berl");
    // Waiting for InFlight to reach zero makes sure that the late first answer was sent as well.
    // Without it the test could end before that answer had a chance to be delivered wrongly.
    ASSERT_TRUE(WaitFor([&] { return mGot.searches.size() == 1 && mServer.InFlight() == 0; }));
    Settle(100);
    ASSERT_EQ(mGot.searches.size(), 1u);
    EXPECT_EQ(mServer.Requests().back().mLine, "GET /cgi-bin/segloader11tc?find=Berl HTTP/1.1");
    EXPECT_TRUE(mGot.searches[0].contains("Berlin"));
}

// A tile request ends in one of three ways: 200 delivers the body, 204 delivers a null pointer for
// a tile that does not exist, and anything else, even 202, is reported as failed with its status.
// PendingTiles falls back to zero in each case.
TEST_F(ServerClient, TileStatuses)
{
    struct SCase
    {
        int status;
        bool delivered;
        bool null;
    };
    Connect();
    // What is not delivered is reported as failed, with its status, so that every request ends.
    const std::vector<SCase> cases = {{200, true, false}, {204, true, true}, {202, false, false},
                                      {404, false, false}, {500, false, false}};
    for (const SCase &c : cases) {
        mGot = SReceived();
        CGlobeServer::SFault fault;
        // For 200 the fault stays as constructed, which means none, and so it also clears the one
        // before.
        if (c.status != 200) {
            fault.mKind = CGlobeServer::FAULT_STATUS;
            fault.mStatus = c.status;
        }
        mServer.SetFault("/cgi-bin/VurareTileCache.pl", fault);
        SOsmTile tile;
        tile.mSource = 1;
        tile.mLevel = 3;
        tile.mX = 2;
        tile.mY = 1;
        ASSERT_TRUE(mClient.ReceiveOsmTile(tile));
        // The request counts as pending as soon as the call returns, before the event loop has
        // run.
        EXPECT_EQ(mClient.PendingTiles(), 1);
        ASSERT_TRUE(WaitFor([&] { return mClient.PendingTiles() == 0; })) << c.status;
        ASSERT_EQ(mGot.tiles.size(), c.delivered ? 1u : 0u) << c.status;
        ASSERT_EQ(mGot.failedTiles.size(), c.delivered ? 0u : 1u) << c.status;
        if (!c.delivered) {
            EXPECT_EQ(mGot.failedTiles[0].second, c.status);
            EXPECT_EQ(mGot.failedTiles[0].first.ToString(), tile.ToString());
            continue;
        }
        EXPECT_EQ(mGot.tiles[0].null, c.null) << c.status;
        EXPECT_EQ(mGot.tiles[0].key.mX, 2);
        EXPECT_EQ(mGot.tiles[0].key.mY, 1);
        EXPECT_EQ(mGot.tiles[0].key.mLevel, 3);
        EXPECT_GE(mGot.tiles[0].time, 0);
        if (!c.null) {
            EXPECT_EQ(mGot.tiles[0].data, "tile 1 3 2 1");
            EXPECT_EQ(mGot.tiles[0].type, ECONTENT_JPEG);
        }
    }

    // A content type the client does not know is passed on as JPEG; x outside the level is 204.
    mServer.SetFault("/cgi-bin/VurareTileCache.pl", {});
    mGot = SReceived();
    SOsmTile profile;
    profile.mSource = 2;
    profile.mLevel = 2;
    profile.mX = 1;
    profile.mY = 1;
    mClient.ReceiveOsmTile(profile);
    // Level 2 has four columns, 0 to 3, so x = 4 is the first one outside.
    SOsmTile outside = profile;
    outside.mSource = 3;
    outside.mX = 4;
    mClient.ReceiveOsmTile(outside);
    ASSERT_TRUE(WaitFor([&] { return mGot.tiles.size() == 2; }));
    // The two answers may come in either order, so they are told apart by their source and not by
    // position.
    for (const auto &tile : mGot.tiles) {
        if (tile.key.mSource == 2)
            EXPECT_EQ(tile.type, ECONTENT_JPEG);
        else
            EXPECT_TRUE(tile.null);
    }

    // No service at the tile host: the request ends as failed, with no status.
    mGot = SReceived();
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Set before the second client exists, so that it can know no other tile host. The probe above
    // supplied a port that was free a moment ago and closes it again, so the connection is
    // refused.
    GlobalVars.mOsmServer = "127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    CQGL_HRZ_Network other;
    Watch(other);
    other.ConnectToServer(mHostPort, "");
    other.ReceiveOsmTile(profile);
    ASSERT_TRUE(WaitFor([&] { return other.PendingTiles() == 0; }));
    ASSERT_EQ(mGot.failedTiles.size(), 1u);
    // 0 stands for no HTTP status at all, which keeps a refused connection apart from an error
    // answered by the server.
    EXPECT_EQ(mGot.failedTiles[0].second, 0);
    EXPECT_TRUE(mGot.tiles.empty());
}

TEST_F(ServerClient, RepliesDuringAnErrorBoxAreDroppedAndFailuresLeaveTheirTables)
{
    Connect();
    CSegment segment(1, 1, 2, 0);
    std::vector<CSegment> failedSegments;
    // Watch does not connect this signal, so the test collects failed segments itself.
    QObject::connect(&mClient, &CQGL_HRZ_Network::SignalSegmentFailed,
                     [&](const CSegment &failed) { failedSegments.push_back(failed); });
    GlobalSetInitStage(EINITSTAGE_ERRORBOX);
    mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    mClient.ReceiveSzeneList("anna", false);
    // The answers do arrive and are dropped; the empty tables are the sign that both were dealt
    // with.
    ASSERT_TRUE(WaitFor([&] { return mClient.ReceiveSegListSize() == 0 && mClient.PendingFiles() == 0; }));
    EXPECT_EQ(mGot.Count(), 0u);
    // The dropped town segment is reported as failed, so the town layer asks for it again.
    ASSERT_EQ(failedSegments.size(), 1u);
    EXPECT_TRUE(failedSegments.front().SamePosition(segment));
    failedSegments.clear();
    GlobalSetInitStage(EINITSTAGE_INITIALISED);

    CGlobeServer::SFault failing;
    failing.mKind = CGlobeServer::FAULT_STATUS;
    failing.mStatus = 500;
    mServer.SetFault("/cgi-bin/segloader11tc", failing);
    mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    EXPECT_EQ(mClient.ReceiveSegListSize(), 1);
    ASSERT_TRUE(WaitFor([&] { return mClient.ReceiveSegListSize() == 0; }));
    EXPECT_EQ(mGot.Count(), 0u);

    // Forgotten segments: the late answer is read and dropped.
    mServer.SetFault("/cgi-bin/segloader11tc", {});
    // Counted before the request is sent, so the wait below cannot be satisfied by the requests
    // made earlier.
    const int asked = RequestCount() + 1;
    mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    // The list is emptied while the request still runs. Its size is zero at once, so the end of
    // the request has to be read from the server's side instead.
    mClient.ClearSegList();
    EXPECT_EQ(mClient.ReceiveSegListSize(), 0);
    ASSERT_TRUE(WaitFor([&] { return RequestCount() == asked && mServer.InFlight() == 0; }));
    Settle(150);
    EXPECT_EQ(mGot.segments.size(), 0u);

    // A redirect is an answer for everything but tiles.
    CGlobeServer::SFault moved;
    moved.mKind = CGlobeServer::FAULT_REDIRECT;
    mServer.SetFault("/files/x", moved);
    mClient.RequestMaterialFile("x");
    ASSERT_TRUE(WaitFor([&] { return mGot.materials.size() == 1; }));
    EXPECT_EQ(mGot.materials[0], "moved");
    // Five requests: the segment and the scene list of the error box, the segment answered with
    // 500, the forgotten one and this file. Following the redirect would make a sixth.
    EXPECT_EQ(RequestCount(), 5) << "the redirect is not followed";
}

// Cancelling must leave no trace: the tiles are neither delivered nor reported as failed, and the
// file request running beside them stays pending.
TEST_F(ServerClient, CancelRequestsAbortsTilesOnlyAndSilently)
{
    Connect();
    CGlobeServer::SFault stall;
    stall.mKind = CGlobeServer::FAULT_STALL;
    // Stalled requests are never answered, so all four, three tiles and one scene list, are surely
    // still open when they are cancelled.
    mServer.SetFault("*", stall);
    for (int x = 0; x < 3; ++x) {
        SOsmTile tile;
        tile.mSource = 3;
        tile.mLevel = 2;
        tile.mX = x;
        mClient.ReceiveOsmTile(tile);
    }
    mClient.ReceiveSzeneList("anna", false);
    ASSERT_TRUE(WaitFor([&] { return mServer.InFlight() == 4; }));
    mClient.CancelRequests();
    EXPECT_EQ(mClient.PendingTiles(), 0);
    Settle(200);
    EXPECT_EQ(mGot.Count(), 0u);
    EXPECT_EQ(mClient.PendingFiles(), 1);
}

TEST_F(ServerClient, TlsNeedsTheConfiguredAuthorityAndTheSatelliteItsCode)
{
    Connect();
    mClient.ReceiveVersionInfo();
    // A refused handshake sends no signal this record would show, so the test can only wait and
    // find nothing.
    Settle(500);
    EXPECT_EQ(mGot.versions.size(), 0u) << "an unknown authority ends the request";

    // The program adds its authorities before its clients send anything.
    TrustServer();
    // A new client, because the first one has already tried and failed with the old list of
    // authorities.
    CQGL_HRZ_Network client;
    Watch(client);
    client.ConnectToServer(mHostPort, "");
    client.ReceiveVersionInfo();
    ASSERT_TRUE(WaitFor([&] { return mGot.versions.size() == 1; }));

    GlobalNetworkSettings().mSatAppCode = "Falscher_Code_12345678";
    SOsmTile tile;
    tile.mSource = 0;
    tile.mLevel = 1;
    const int before = RequestCount();
    client.ReceiveOsmTile(tile);
    // The request must have reached the server: the tile is missing because the code was refused,
    // not because nothing was sent.
    ASSERT_TRUE(WaitFor([&] { return client.PendingTiles() == 0 && RequestCount() == before + 1; }));
    EXPECT_EQ(mGot.tiles.size(), 0u);
    // The kept path shows that a code was sent, with stars in its place.
    EXPECT_NE(client.LastTilePath().find("app_code=***"), std::string::npos);
    EXPECT_EQ(client.LastTilePath().find("Falscher"), std::string::npos);
}

// Saves a file and a scene and reads both back. The server stores what was posted, so the file
// comes back without its 128-byte header, while the scene, whose header is part of its text, comes
// back whole.
TEST_F(ServerClient, ServerFilesAndScenesRoundTripThroughTheStandIn)
{
    Connect();
    SServerFileHeader save;
    ASSERT_NE(save.SetParams(ESERVERFILE_SAVE, "anna", "flights", "tour.xml"), 0u);
    mClient.PostSaveFile(&save, "DATA", 4, ENETDATA_FLIGHTPATH_SAVE);
    SServerFileHeader load;
    load.SetParams(ESERVERFILE_LOAD, "anna", "flights", "tour.xml");
    // Loading has to wait for the answer to the save, since the file exists only after it.
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 1; }));
    mClient.PostLoadFile(&load, ENETDATA_FLIGHTPATH);
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 2; }));
    EXPECT_EQ(mGot.files[0].data, "OK/tour.xml");
    EXPECT_EQ(mGot.files[0].type, ENETDATA_FLIGHTPATH_SAVE);
    EXPECT_EQ(mGot.files[1].data, "DATA");

    const QByteArray scene = "HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tanna\nNAME\tMeine Szene!\nHEADER\tEND\n<?xml?>\n";
    mClient.PostSzeneData(scene.constData(), scene.size());
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 3; }));
    // The exclamation mark is stored as such. The load below sends it as 0x21 in the address and
    // must still find this scene.
    EXPECT_TRUE(mGot.files[2].data.contains("FILE\tMeine Szene!\t1\n"));
    mClient.ReceiveSzeneXml("anna", "Meine Szene!");
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 4; }));
    EXPECT_EQ(mGot.files[3].data, scene);
    EXPECT_EQ(mGot.files[3].type, ENETDATA_SZENE);
    // A name that leads upwards is answered with an error naming it, and this answer reaches the
    // same receiver as a scene would.
    mClient.ReceiveSzeneXml("anna", "../../etc");
    ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == 5; }));
    EXPECT_EQ(mGot.files[4].data, "ERROR/../../etc");

    // A damaged header is refused.
    SServerFileHeader damaged = load;
    // The checksum no longer fits the other fields. The server then sends nothing the client would
    // deliver, so the number of files stays at five.
    damaged.mChecksum += 1;
    mClient.PostLoadFile(&damaged, ENETDATA_FLIGHTPATH);
    Settle(300);
    EXPECT_EQ(mGot.files.size(), 5u);
}

// The stand-in reads each command from the header and refuses, by name, every name that
// could lead out of the user's folder; nothing is written or read there.
TEST_F(ServerClient, ServerFileNamesThatLeaveTheUsersFolderAreRefused)
{
    Connect();
    ASSERT_TRUE(QDir(mRoot.path()).mkpath("userfiles/anna/flights"));
    // Lies beside anna's folder, where "../../secret.txt" from userfiles/anna/flights would lead.
    // The first two cases aim at it, one through the file name and one through the folder.
    QFile secret(mRoot.filePath("userfiles/secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    struct Case {
        EServerFileCommand command;
        const char *user;
        const char *folder;
        const char *file;
        QByteArray answer;
    };
    // The answer names the part that was refused: the file, the folder or the user. The last four
    // cases build on each other and must keep their order: save, load, delete, and a load that no
    // longer finds the file.
    const Case cases[] = {
        {ESERVERFILE_LOAD, "anna", "flights", "../../secret.txt", "ERROR/../../secret.txt"},
        {ESERVERFILE_LOAD, "anna", "..", "secret.txt", "ERROR/.."},
        {ESERVERFILE_LOAD, "anna", "flights/..", "x", "ERROR/flights/.."},
        {ESERVERFILE_SAVE, "anna", "flights", "a\\b", "ERROR/a\\b"},
        {ESERVERFILE_DELETE, "..", "anna", "flights", "ERROR/.."},
        {ESERVERFILE_SAVE, "anna", "flights", "tour.xml", "OK/tour.xml"},
        {ESERVERFILE_LOAD, "anna", "flights", "tour.xml", "DATA"},
        {ESERVERFILE_DELETE, "anna", "flights", "tour.xml", "OK/tour.xml"},
        {ESERVERFILE_LOAD, "anna", "flights", "tour.xml", "ERROR/tour.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.constData());
        SServerFileHeader header;
        ASSERT_NE(header.SetParams(c.command, c.user, c.folder, c.file), 0u);
        const size_t before = mGot.files.size();
        // Only saving carries data behind the header. Deleting goes the same way as loading, since
        // the command stands in the header.
        if (c.command == ESERVERFILE_SAVE)
            mClient.PostSaveFile(&header, "DATA", 4, ENETDATA_FLIGHTPATH_SAVE);
        else
            mClient.PostLoadFile(&header, ENETDATA_FLIGHTPATH);
        ASSERT_TRUE(WaitFor([&] { return mGot.files.size() == before + 1; }));
        EXPECT_EQ(mGot.files.back().data, c.answer);
    }
    EXPECT_TRUE(secret.exists());
    // A backslash is an ordinary character in a Unix file name, so without the refusal such a file
    // could have been created.
    EXPECT_FALSE(QFile::exists(mRoot.filePath("userfiles/anna/flights/a\\b")));
    // The list is complete, so a file made anywhere directly below userfiles would show, not just
    // damage to the known one.
    EXPECT_EQ(QDir(mRoot.filePath("userfiles")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"anna", "secret.txt"}));
}

} // namespace

namespace {

// The map-XML route answers only requests signed with its pass phrase, from "mapxml/".
TEST_F(ServerClient, MapXmlRouteChecksTheSignature)
{
    ASSERT_TRUE(QDir(mRoot.path()).mkpath("mapxml"));
    // The file is closed at the end of the call and so is complete before the first request.
    const auto write = [this](const char *name, const QByteArray &text) {
        QFile file(mRoot.filePath(QStringLiteral("mapxml/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("978-0-00-570310-0.xml", "<hrz>liste</hrz>");
    // The page is filled up to three digits and followed by the map number: Seite=20 and Karte=1
    // ask for _020_1.
    write("978-0-00-570310-0_020_1.xml", "<hrz>einzeln</hrz>");
    const std::string phrase = GlobalNetworkSettings().mMapXmlPhrase;
    // The MD5 sum is taken over the parameters with the pass phrase added, but only the parameters
    // and the sum are sent. The order of the parameters counts, since they are hashed as one text.
    const auto sign = [](const QByteArray &parameters, const std::string &key) {
        return "/xml/?" + parameters + "&md5="
            + QCryptographicHash::hash(parameters + "&Passwort=" + QByteArray::fromStdString(key), QCryptographicHash::Md5)
                  .toHex();
    };
    QNetworkAccessManager manager;
    CQGL_HRZ_NetworkTool tool;
    tool.mManager = &manager;
    tool.mHost = QString::fromStdString(mHostPort);
    struct SCase { QByteArray path; int status; QByteArray body; };
    // A wrong signature gives 403 and a missing one 404. A correct signature is not enough: an
    // ISBN with a path in it and one without a file are both answered with 404.
    const std::vector<SCase> cases = {
        {sign("ISBN=978-0-00-570310-0", phrase), 200, "<hrz>liste</hrz>"},
        {sign("ISBN=978-0-00-570310-0&Seite=20&Karte=1", phrase), 200, "<hrz>einzeln</hrz>"},
        {sign("ISBN=978-0-00-570310-0", phrase + "x"), 403, ""},
        {"/xml/?ISBN=978-0-00-570310-0", 404, ""},
        {sign("ISBN=../570310", phrase), 404, ""},
        {sign("ISBN=978-0-00-570999-0", phrase), 404, ""},
    };
    for (const SCase &c : cases) {
        QNetworkReply *reply = tool.Get(c.path.constData());
        ASSERT_TRUE(WaitFor([reply] { return reply->isFinished(); })) << c.path.toStdString();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status) << c.path.toStdString();
        if (c.status == 200) {
            EXPECT_EQ(reply->readAll(), c.body);
        }
        // The reply belongs to the caller, so it is deleted here, after its status and body have
        // been read.
        delete reply;
    }
}

} // namespace

namespace {

// The connection test of the network settings window asks "/cgi-bin/contest.pl" over https.
TEST_F(ServerClient, ConnectionTestRouteAnswersOverBothSchemes)
{
    TrustServer();
    QNetworkAccessManager manager;
    // Sends one request and gives back status and body. The same host and port serve both schemes,
    // so only the flag decides whether the request goes through TLS.
    const auto ask = [&manager, this](bool https) {
        CQGL_HRZ_NetworkTool tool;
        tool.mManager = &manager;
        tool.mHost = QString::fromStdString(mHostPort);
        QNetworkReply *reply = tool.GetHttps("/cgi-bin/contest.pl", https);
        EXPECT_TRUE(WaitFor([reply] { return reply->isFinished(); }));
        const QByteArray body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return std::make_pair(status, body);
    };
    EXPECT_EQ(ask(true), std::make_pair(200, QByteArray("ITWORKS!")));
    EXPECT_EQ(ask(false), std::make_pair(200, QByteArray("ITWORKS!")));
    // The body is looked up for each request, so the change applies without a restart; a caller
    // has to compare the text, not just the status.
    mServer.mContestBody = "NOTHING!";
    EXPECT_EQ(ask(true).second, "NOTHING!");
    CGlobeServer::SFault fault;
    fault.mKind = CGlobeServer::FAULT_STATUS;
    fault.mStatus = 500;
    mServer.SetFault("/cgi-bin/contest.pl", fault);
    EXPECT_EQ(ask(true).first, 500);
}

} // namespace

namespace {

// What the client says of the globe server's presence, counted.
struct SPresence
{
    // The connections refer to the object that called Watch. A copy is a snapshot of the two
    // counts and does not go on counting, which the test below uses. The object has to stay in
    // place while events are processed.
    int away = 0;
    int there = 0;
    void Watch(CQGL_HRZ_Network &client)
    {
        QObject::connect(&client, &CQGL_HRZ_Network::SignalServerUnreachable, [this] { ++away; });
        QObject::connect(&client, &CQGL_HRZ_Network::SignalServerReachable, [this] { ++there; });
    }
};

// A port of the loopback address where nothing listens.
quint16 ClosedPort()
{
    // Listening without a port number lets the system choose a free one, which is released again
    // at once. 0 means that none could be had.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The globe server is named away only when a request to it found no connection: an error
// status is an answer of a server that is there, and another host's silence is not its.
TEST_F(ServerClient, OnlyARequestToTheGlobeServerThatFindsNoConnectionNamesItAway)
{
    TrustServer();
    Connect();
    SPresence presence;
    presence.Watch(mClient);
    // This client is connected to an address other than the globe server of the settings, so its
    // refused requests must not count against that server.
    CQGL_HRZ_Network other;
    presence.Watch(other);
    const quint16 closed = ClosedPort();
    ASSERT_NE(closed, 0);
    other.ConnectToServer("127.0.0.1:" + std::to_string(closed), "");
    // Kept because the server is stopped in between and has to come back under the address the
    // client knows.
    const quint16 port = mServer.serverPort();
    CSegment segment(137, 83, 8, 0);

    struct SCase
    {
        const char *name;
        bool serverUp;
        int status; // a fault status of every route, 0 for none
        std::function<void()> send;
        int away;
        int there;
    };
    // The last two numbers are the expected reports of away and there. An answered request says
    // there once and a refused one says away once. An error status says neither, except for the
    // version request.
    const std::vector<SCase> cases = {
        {"scene list answered", true, 0, [&] { mClient.ReceiveSzeneList("anna", false); }, 0, 1},
        {"town segment answered", true, 0, [&] { mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN); }, 0, 1},
        {"town segment 404", true, 404, [&] { mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN); }, 0, 0},
        {"scene list 500", true, 500, [&] { mClient.ReceiveSzeneList("anna", false); }, 0, 0},
        // The version request keeps its stricter rule: without its answer the globe cannot start.
        {"version 404", true, 404, [&] { mClient.ReceiveVersionInfo(); }, 1, 0},
        {"scene list refused", false, 0, [&] { mClient.ReceiveSzeneList("anna", false); }, 1, 0},
        {"town segment refused", false, 0, [&] { mClient.RequestTownSegment(&segment, ELANGUAGE_GERMAN); }, 1, 0},
        {"another host refused", true, 0, [&] { other.RequestTownSegment(&segment, ELANGUAGE_GERMAN); }, 0, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SPresence before = presence;
        // Without a status the new fault is none and so removes the one the previous case set for
        // every route.
        CGlobeServer::SFault fault;
        if (c.status) {
            fault.mKind = CGlobeServer::FAULT_STATUS;
            fault.mStatus = c.status;
        }
        mServer.SetFault("*", fault);
        if (!c.serverUp)
            mServer.Stop();
        c.send();
        // Waits for the tables to empty and for at least the expected reports; the exact
        // comparison comes after a short pause, so that a report too many is caught as well.
        ASSERT_TRUE(WaitFor([&] {
            return mClient.ReceiveSegListSize() == 0 && mClient.PendingFiles() == 0 && other.ReceiveSegListSize() == 0
                && presence.away - before.away >= c.away && presence.there - before.there >= c.there;
        }));
        Settle(50);
        EXPECT_EQ(presence.away - before.away, c.away);
        EXPECT_EQ(presence.there - before.there, c.there);
        if (!c.serverUp) {
            // Brings the server back on the old port for the next case.
            ASSERT_TRUE(mServer.Listen(port));
        }
    }
}

// A watched server is asked for its small connection-test page when nothing has come from it
// for the interval (for the version while that answer is missing), not while other answers
// come; the look finds it gone, and back.
TEST_F(ServerClient, AWatchedServerIsLookedAtWhenItHasBeenQuiet)
{
    TrustServer();
    Connect();
    SPresence presence;
    presence.Watch(mClient);
    // Counts only looks at the connection-test page, so scene lists and version requests do not
    // disturb the number.
    const auto checks = [this] {
        int count = 0;
        for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
            count += request.mLine.startsWith("GET /cgi-bin/contest.pl ") ? 1 : 0;
        return count;
    };
    constexpr int kInterval = 200;
    mClient.WatchServer(kInterval);
    ASSERT_TRUE(WaitFor([&] { return mGot.versions.size() == 1; })) << "the version answer is missing: it is the look";
    EXPECT_EQ(checks(), 0);
    // Set by hand to end the phase in which the look asks for the version. From here on a look
    // asks for contest.pl.
    mClient.mVersionInfoLoaded = true;

    // Quiet: one look an interval, no more.
    ASSERT_TRUE(WaitFor([&] { return checks() == 1; }));
    const int first = checks();
    // Five intervals, one second, allow at most five looks. The lower bound is only two, so that a
    // slow machine does not fail the test.
    Settle(5 * kInterval);
    EXPECT_GE(checks() - first, 2);
    EXPECT_LE(checks() - first, 5);

    // Answers keep coming: no look is needed. A longer interval, so that a loaded machine's
    // slow answers still come well within it; a look sent before is let arrive first.
    constexpr int kBusyInterval = 1000;
    mClient.WatchServer(kBusyInterval);
    const auto sceneList = [&] {
        const std::size_t files = mGot.files.size();
        mClient.ReceiveSzeneList("anna", false);
        return WaitFor([&] { return mGot.files.size() == files + 1; });
    };
    ASSERT_TRUE(sceneList());
    // Lets a look already under way be recorded before the count is taken.
    Settle(100);
    const int busy = checks();
    // Fifteen rounds of at least 200 ms make three seconds, three busy intervals. If answers did
    // not put off the look, at least two would fall into this time.
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(sceneList());
        Settle(kBusyInterval / 5);
    }
    EXPECT_EQ(checks(), busy);
    mClient.WatchServer(kInterval);

    // Gone, then back: each said by a look.
    const quint16 port = mServer.serverPort();
    mServer.Stop();
    // Every earlier answer has raised this count, so the return is measured from here.
    const int there = presence.there;
    ASSERT_TRUE(WaitFor([&] { return presence.away == 1; }));
    Settle(5 * kInterval);
    // One refused look does not end the watching. The upper bound shows that a missing server is
    // not asked more often than a quiet one.
    EXPECT_GE(presence.away, 2) << "gone, it is looked at again";
    EXPECT_LE(presence.away, 5);
    EXPECT_EQ(presence.there, there);
    ASSERT_TRUE(mServer.Listen(port));
    // The test sends nothing itself, so only the next look can have found the server again.
    ASSERT_TRUE(WaitFor([&] { return presence.there == there + 1; }));
}

} // namespace
