/*
 * Tests the way of the proxy settings from the file on disk to a request on the wire. Settings are
 * saved, read back and applied to the process, and requests are then either recorded before they
 * leave or sent through a local proxy to a local server. Most of the state involved is global:
 * HOME, the proxy variables, Qt's application proxy, GlobalProxyConf and the network settings. The
 * fixture therefore resets it before each test and collects error box texts instead of showing
 * boxes. A test that changes such state midway depends on the order of its own steps.
 */
#include "CConfig.h"
#include <QAuthenticator>
#include "CProxyStandIn.h"
#include "CQGL_HRZ_NetworkTool.h"
#include "CQGL_HRZ_Proxy.h"
#include "CQGL_HRZ_ProxySettings.h"
#include "GlobalBoxes.h"
#include "GlobalSystem.h"
#include "SNetworkSettings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Records the requests instead of sending them.
class CRecordingManager : public QNetworkAccessManager
{
public:
    // Holds a copy of the request, so URL and headers can be checked after the tool's call has
    // returned.
    struct SRecord
    {
        Operation operation;
        QNetworkRequest request;
    };
    std::vector<SRecord> mRecords;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoing) override
    {
        mRecords.push_back({op, request});
        // An empty data: URL is answered inside Qt without any network, so the caller still gets a
        // genuine reply object. It goes out as a GET even for a recorded POST, which a data: URL
        // does not support.
        QNetworkRequest nowhere(QUrl(QStringLiteral("data:,")));
        return QNetworkAccessManager::createRequest(GetOperation, nowhere, outgoing);
    }
};

// Answers every request with one fixed body and counts them.
class CFixedAnswerServer : public QObject
{
public:
    // Port 0 lets the system choose a free one, so servers of several tests never collide. Port()
    // tells which it was.
    explicit CFixedAnswerServer(QByteArray body)
        : mBody(std::move(body))
    {
        mServer.listen(QHostAddress::LocalHost, 0);
        connect(&mServer, &QTcpServer::newConnection, this, [this]() {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // emptied until it returns null.
            while (QTcpSocket *socket = mServer.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    // A request can arrive in pieces. The bytes are gathered, and nothing is sent
                    // before the blank line that ends the header.
                    mRequests += socket->readAll();
                    if (!mRequests.contains("\r\n\r\n"))
                        return;
                    // The length is computed from the body, for example 16 for "Globus antwortet",
                    // so the client knows when the answer is complete.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: "
                                  + QByteArray::number(mBody.size())
                                  + "\r\nConnection: close\r\n\r\n" + mBody);
                    // Closes only after the pending bytes have been written, so the answer is not
                    // cut off.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    quint16 Port() const { return mServer.serverPort(); }
    QByteArray mRequests;

private:
    QTcpServer mServer;
    QByteArray mBody;
};

// A temporary HOME with the program's settings folder, and a clean proxy state.
class NetProxy : public ::testing::Test
{
protected:
    // HOME is moved first, because the settings path is derived from it and the folder below must
    // be created inside the temporary one. The proxy variables are removed so that the settings of
    // the machine running the tests have no influence.
    void SetUp() override
    {
        mOldHome = qgetenv("HOME");
        qputenv("HOME", mHome.path().toUtf8());
        qunsetenv("HTTP_PROXY");
        qunsetenv("http_proxy");
        ASSERT_TRUE(QDir().mkpath(SettingsDir()));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        GlobalProxyConf = SProxyConf();
        GlobalNetworkSettings() = SNetworkSettings();
        // Replaces the modal box, which would block the test waiting for a click, by a list of its
        // texts. The runner holds `this`, so TearDown has to remove it before the fixture is
        // destroyed.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mBoxes.push_back(request.text);
            return 0;
        });
    }
    void TearDown() override
    {
        GlobalSetBoxRunner(nullptr);
        qputenv("HOME", mOldHome);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }
    static QString SettingsDir()
    {
        return QString::fromStdString(GlobalGetAccountFilename(""));
    }
    static QString ProxyFile()
    {
        return QString::fromStdString(GlobalGetAccountFilename("proxy.txt"));
    }
    // Opening for writing empties an existing file, so each call leaves exactly `content`. The
    // file is flushed and closed when the function returns, before a reader opens it.
    static void WriteProxyFile(const QByteArray &content)
    {
        QFile file(ProxyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir mHome;
    QByteArray mOldHome;
    std::vector<QString> mBoxes;
};

// Fixes how host, port and scheme become a URL. Each row sets up a new tool, makes one call and
// compares the single URL the recording manager saw.
TEST_F(NetProxy, UrlsFollowPortAndSchemeRules)
{
    struct SCase
    {
        const char *name;
        bool noPort;
        bool https;
        QString host;
        std::function<void(CQGL_HRZ_NetworkTool &)> call;
        const char *url;
    };
    const QByteArray body("x");
    const std::vector<SCase> cases = {
        {"no port: Get", true, false, "h", [](CQGL_HRZ_NetworkTool &t) { t.Get("/a?b=1"); }, "http://h/a?b=1"},
        {"no port: GetAlt", true, false, "h", [](CQGL_HRZ_NetworkTool &t) { t.GetAlt("o", "/p"); }, "http://o/p"},
        {"no port: GetHttps", true, false, "h", [](CQGL_HRZ_NetworkTool &t) { t.GetHttps("/p", true); }, "https://h/p"},
        {"port: Get", false, false, "h", [](CQGL_HRZ_NetworkTool &t) { t.Get("/a?b=1"); }, "http://h:8080/a?b=1"},
        {"port: GetAlt", false, false, "h", [](CQGL_HRZ_NetworkTool &t) { t.GetAlt("o", "/a?b=1"); }, "http://o:8080/a?b=1"},
        {"port: Post", false, true, "h", [&](CQGL_HRZ_NetworkTool &t) { t.Post("/s.php", body); }, "http://h/s.php"},
        {"port: PostAlt", false, true, "h", [&](CQGL_HRZ_NetworkTool &t) { t.PostAlt("o", "/s.php", body); }, "http://o/s.php"},
        {"GetHttps false beats mHttps", true, true, "h", [](CQGL_HRZ_NetworkTool &t) { t.GetHttps("/p", false); }, "http://h/p"},
        {"Get with mHttps", true, true, "h", [](CQGL_HRZ_NetworkTool &t) { t.Get("/p"); }, "https://h/p"},
        {"host with port, no port", true, false, "127.0.0.1:4711", [](CQGL_HRZ_NetworkTool &t) { t.Get("/a"); }, "http://127.0.0.1:4711/a"},
    };
    for (const SCase &c : cases) {
        CRecordingManager manager;
        CQGL_HRZ_NetworkTool tool(&manager);
        tool.mHost = c.host;
        tool.mNoPort = c.noPort;
        tool.mHttps = c.https;
        if (!c.noPort)
            tool.mPort = QStringLiteral("8080");
        c.call(tool);
        // Must hold before the record is read: without a request there would be no element 0.
        ASSERT_EQ(manager.mRecords.size(), 1u) << c.name;
        EXPECT_EQ(manager.mRecords[0].request.url().toString().toStdString(), c.url) << c.name;
    }
}

// Sends one request of each kind and compares the headers. The order of the five calls matters,
// since the checks below go by index.
TEST_F(NetProxy, HeadersOfEveryOperation)
{
    CRecordingManager manager;
    CQGL_HRZ_NetworkTool tool(&manager);
    tool.mHost = QStringLiteral("H");
    tool.Get("/1");
    tool.GetHttps("/2", false);
    tool.GetAlt("O", "/3");
    tool.Post("/4", "a");
    tool.PostAlt("O", "/5", "b");
    ASSERT_EQ(manager.mRecords.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const QNetworkRequest &request = manager.mRecords[i].request;
        EXPECT_EQ(request.header(QNetworkRequest::ContentTypeHeader).toString(), "application/hrz") << i;
        EXPECT_EQ(request.rawHeader("User-Agent"), QByteArray(GlobalUserAgent())) << i;
        // Only the first two, Get and GetHttps, ask to keep the connection open. A header that was
        // not set reads as an empty array, which is what the other three must give.
        const bool keepAlive = i < 2;
        EXPECT_EQ(request.rawHeader("Keep-Alive"), keepAlive ? QByteArray("timeout=5, max=100") : QByteArray()) << i;
        EXPECT_EQ(request.rawHeader("Connection"), keepAlive ? QByteArray("Keep-Alive") : QByteArray()) << i;
        // An invalid attribute means the tool sets no redirect policy, so Qt's own default
        // decides.
        EXPECT_FALSE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid()) << i;
    }
    EXPECT_EQ(manager.mRecords[3].operation, QNetworkAccessManager::PostOperation);
    EXPECT_EQ(manager.mRecords[0].operation, QNetworkAccessManager::GetOperation);
}

// Pins down the file format: six lines in a fixed order, plain values for mode, host and port, hex
// text for the credentials, and access for the owner only.
TEST_F(NetProxy, SavedFileHasSixLinesHexCredentialsAndOwnerOnlyMode)
{
    CQGL_HRZ_ProxySettings settings;
    settings.mProxyConf = {1, "proxy.schule.example", 3128, "", "geheim123"};
    ASSERT_TRUE(settings.SaveProxySettings());

    QFile file(ProxyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.endsWith('\n'));
    EXPECT_FALSE(content.contains('\r'));
    // The final newline is cut off first; splitting with it would give a seventh, empty entry.
    const QList<QByteArray> lines = content.left(content.size() - 1).split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "SAFETYLEVEL\t1");
    EXPECT_EQ(lines[1], "PROXYMODE\t1");
    EXPECT_EQ(lines[2], "PROXY\tproxy.schule.example");
    EXPECT_EQ(lines[3], "PORT\t3128");
    // An empty user stays an empty field and is not turned into cipher text, although the level is
    // 1.
    EXPECT_EQ(lines[4], "USER\t");
    ASSERT_TRUE(lines[5].startsWith("PASS\t"));
    // Skips the five characters of "PASS" and the tab, leaving just the value.
    const QByteArray pass = lines[5].mid(5);
    EXPECT_FALSE(pass.contains("geheim123"));
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(QString::fromLatin1(pass)).hasMatch()) << pass.constData();

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(ProxyFile()).constData(), &info), 0);
    // The mask removes the file type bits that stat also reports. 0600 lets the owner read and
    // write and gives nobody else anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Saves over the existing file. Everything differs from the first save, and proxy and port are
    // now empty, so leftovers of the old content would show. The mode bits are checked again
    // because a rewrite could loosen them.
    settings.mProxyConf = {2, "", 0, "Lehrer", "anders"};
    ASSERT_TRUE(settings.SaveProxySettings());
    // Reading into a new object makes sure the values come from the file and not from memory.
    CQGL_HRZ_ProxySettings reread;
    ASSERT_TRUE(reread.GetProxySettings());
    EXPECT_EQ(reread.mProxyConf.mProxyMode, 2);
    EXPECT_EQ(reread.mProxyConf.mProxy, "");
    EXPECT_EQ(reread.mProxyConf.mProxyPort, 0);
    EXPECT_EQ(reread.mProxyConf.mUser, "Lehrer");
    EXPECT_EQ(reread.mProxyConf.mPass, "anders");
    ASSERT_EQ(::stat(QFile::encodeName(ProxyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A file enciphered under another key gives other credentials back, and no crash.
    GlobalNetworkSettings().mProxyKey = "ANOTHERKEY0123456789ANOTHERKEY0123456789ABCDEFGH";
    CQGL_HRZ_ProxySettings otherKey;
    // Reading still succeeds, because nothing in the six lines tells which key was used. Only the
    // credentials come out different; the mode is stored plainly and stays 2.
    ASSERT_TRUE(otherKey.GetProxySettings());
    EXPECT_NE(otherKey.mProxyConf.mUser, "Lehrer");
    EXPECT_NE(otherKey.mProxyConf.mPass, "anders");
    EXPECT_EQ(otherKey.mProxyConf.mProxyMode, 2);
}

// Feeds the reader hand-written files, from both safety levels to damaged lines, and ends with no
// file at all.
TEST_F(NetProxy, ReaderTable)
{
    struct SCase
    {
        const char *name;
        QByteArray content;
        SProxyConf expected;
    };
    // Enciphered here with the key in force, so the table stays valid whatever the default key is.
    const QByteArray hexUser = QByteArray::fromStdString(CQGL_HRZ_ProxySettings::EnCrypt("u"));
    // Without a SAFETYLEVEL line the credentials count as plain text. A line with three fields is
    // dropped as a whole, so PROXY stays empty there. Of a repeated key the last one wins, text in
    // place of a number gives 0, and a carriage return at the line end does not become part of the
    // value.
    const std::vector<SCase> cases = {
        {"level 0: plain", "SAFETYLEVEL\t0\nPROXYMODE\t1\nPROXY\tp\nPORT\t8\nUSER\tu\nPASS\tpw\n", {1, "p", 8, "u", "pw"}},
        {"no level: plain", "USER\tu\nPASS\tpw\n", {0, "", 0, "u", "pw"}},
        {"level 1: deciphered", "SAFETYLEVEL\t1\nUSER\t" + hexUser + "\n", {0, "", 0, "u", ""}},
        {"three fields ignored", "PROXY\ta\tb\nPORT\t7\n", {0, "", 7, "", ""}},
        {"last of twice", "PROXY\ta\nPROXY\tb\nPROXYMODE\t2\nPROXYMODE\t1\n", {1, "b", 0, "", ""}},
        {"port not a number", "PORT\tabc\nPROXYMODE\tx\n", {0, "", 0, "", ""}},
        {"CRLF lines", "PROXY\tp\r\nPORT\t9\r\n", {0, "p", 9, "", ""}},
    };
    for (const SCase &c : cases) {
        WriteProxyFile(c.content);
        // Starts from default values in each row, so a key missing in the file shows as 0 or empty
        // and not as the previous row's value.
        CQGL_HRZ_ProxySettings settings;
        ASSERT_TRUE(settings.GetProxySettings()) << c.name;
        EXPECT_EQ(settings.mProxyConf.mProxyMode, c.expected.mProxyMode) << c.name;
        EXPECT_EQ(settings.mProxyConf.mProxy, c.expected.mProxy) << c.name;
        EXPECT_EQ(settings.mProxyConf.mProxyPort, c.expected.mProxyPort) << c.name;
        EXPECT_EQ(settings.mProxyConf.mUser, c.expected.mUser) << c.name;
        EXPECT_EQ(settings.mProxyConf.mPass, c.expected.mPass) << c.name;
    }

    QFile::remove(ProxyFile());
    CQGL_HRZ_ProxySettings settings;
    settings.mProxyConf = {1, "keep", 5, "a", "b"};
    // A missing file returns false and leaves the configuration untouched, so the values set just
    // before are still there.
    EXPECT_FALSE(settings.GetProxySettings());
    EXPECT_EQ(settings.mProxyConf.mProxy, "keep");
    EXPECT_EQ(settings.mProxyConf.mProxyPort, 5);
    EXPECT_EQ(settings.mProxyConf.mUser, "a");
}

// The steps build on each other: the manual proxy applied first must still be in force after modes
// 0 and 7, until mode 2 replaces it.
TEST_F(NetProxy, ApplyTable)
{
    CQGL_HRZ_ProxySettings settings;
    settings.mProxyConf = {1, "proxy.example", 3128, "nutzer", "pw"};
    settings.ApplyProxySettings();
    QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.hostName(), "proxy.example");
    EXPECT_EQ(proxy.port(), 3128);
    EXPECT_EQ(proxy.user(), "nutzer");
    EXPECT_EQ(proxy.password(), "pw");
    // Setting an application proxy explicitly turns off Qt's use of the system configuration, and
    // this confirms it.
    EXPECT_FALSE(QNetworkProxyFactory::usesSystemConfiguration());
    EXPECT_EQ(GlobalProxyConf.mProxy, "proxy.example");
    EXPECT_EQ(GlobalProxyConf.mPass, "pw");

    // Modes 0 and 7 leave the manual proxy but still hand their fields to GlobalProxyConf.
    for (int mode : {0, 7}) {
        settings.mProxyConf = {mode, "other", 1, "x", "y"};
        settings.ApplyProxySettings();
        EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), "proxy.example") << mode;
        EXPECT_EQ(GlobalProxyConf.mProxyMode, mode);
        EXPECT_EQ(GlobalProxyConf.mProxy, "other");
        EXPECT_EQ(GlobalProxyConf.mProxyPort, 1);
        EXPECT_EQ(GlobalProxyConf.mUser, "x");
        EXPECT_EQ(GlobalProxyConf.mPass, "y");
    }

    // The variable has to exist before the settings are applied, because mode 2 looks it up at
    // that moment.
    qputenv("HTTP_PROXY", "sys.example:8081");
    settings.mProxyConf = {2, "", 0, "", ""};
    settings.ApplyProxySettings();
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), "sys.example");
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 8081);
    EXPECT_EQ(GlobalProxyConf.mProxyMode, 2);
}

// Covers which of the two variables counts and how its text is split into host and port.
TEST_F(NetProxy, SystemProxyFromEnvironment)
{
    struct SCase
    {
        const char *upper;
        const char *lower;
        const char *host;
        int port;
    };
    // HTTP_PROXY goes first, and an empty one gives way to http_proxy, as in the row that ends
    // with q and 2. "host:abc" gives port 0, while a URL without a port gets 80, the default for
    // http. When both are unset or empty, the proxy stays as it was.
    const std::vector<SCase> cases = {
        {"proxy.local:8080", nullptr, "proxy.local", 8080},
        {"host:abc", nullptr, "host", 0},
        {"http://proxy:3128", nullptr, "proxy", 3128},
        {"http://proxy", nullptr, "proxy", 80},
        {nullptr, "p:1", "p", 1},
        {"", "q:2", "q", 2},
        {nullptr, nullptr, "unchanged", 9},
        {"", "", "unchanged", 9},
    };
    for (const SCase &c : cases) {
        // A recognisable proxy is put in before each row, so that "nothing was changed" can be
        // told apart from "set to something empty".
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "unchanged", 9));
        // Unset and empty are different cases here: a null pointer removes the variable, ""
        // defines it without content.
        c.upper ? qputenv("HTTP_PROXY", c.upper) : qunsetenv("HTTP_PROXY");
        c.lower ? qputenv("http_proxy", c.lower) : qunsetenv("http_proxy");
        CQGL_HRZ_Proxy::SetSystemProxy();
        const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
        EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy) << c.host;
        EXPECT_EQ(proxy.hostName(), c.host);
        EXPECT_EQ(proxy.port(), c.port) << c.host;
        EXPECT_TRUE(proxy.user().isEmpty());
    }
}

// Runs the whole chain with the right and then a wrong password: save, read, apply, and a plain
// http request through a proxy that asks for credentials.
TEST_F(NetProxy, StoredManualProxyCarriesTheStoredPairThroughTheStandIn)
{
    CFixedAnswerServer target("Globus antwortet");
    CProxyStandIn standIn;
    ASSERT_TRUE(standIn.Listen());
    standIn.SetCredentials("lehrerin", "Kreide!42");
    // The name exists only in the proxy's map, so an answer from the target proves that the
    // request went through the proxy.
    standIn.MapHost("globus.test", target.Port());

    // Writer and reader are separate objects, so the password has to survive the file and its
    // cipher before it reaches the proxy. The reply's error and body are returned as a pair.
    const auto run = [&](const char *user, const char *password) {
        CQGL_HRZ_ProxySettings writer;
        writer.mProxyConf = {1, "127.0.0.1", standIn.Port(), user, password};
        EXPECT_TRUE(writer.SaveProxySettings());
        CQGL_HRZ_ProxySettings settings;
        EXPECT_TRUE(settings.GetProxySettings());
        settings.ApplyProxySettings();

        QNetworkAccessManager manager;
        QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                         [](const QNetworkProxy &, QAuthenticator *authenticator) {
                             GlobalAnswerProxyAuthentication(authenticator);
                         });
        CQGL_HRZ_NetworkTool tool(&manager);
        tool.mHost = QStringLiteral("globus.test");
        QNetworkReply *reply = tool.Get("/x");
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after 10 seconds if the reply never finishes. The check of isFinished()
        // below then tells a time-out from an answer.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(reply->isFinished());
        // Error and body are taken while the reply still exists, since both the reply and its
        // manager are gone once the lambda has returned.
        const auto result = std::make_pair(reply->error(), reply->readAll());
        reply->deleteLater();
        return result;
    };

    const auto good = run("lehrerin", "Kreide!42");
    EXPECT_EQ(good.first, QNetworkReply::NoError);
    EXPECT_EQ(good.second, "Globus antwortet");
    EXPECT_EQ(standIn.mAuthenticated, 1);
    EXPECT_EQ(standIn.mForwarded, 1);
    // A client asks a proxy for the full URL, but the target must see only the path. The
    // credentials meant for the proxy must not be passed on to it either.
    EXPECT_TRUE(target.mRequests.startsWith("GET /x HTTP/1.1\r\n")) << target.mRequests.constData();
    EXPECT_FALSE(target.mRequests.toLower().contains("proxy-authorization"));

    // The proxy counts over both runs, so the second is measured by the difference.
    const int challengesBefore = standIn.mChallenges;
    const auto bad = run("lehrerin", "falsch");
    EXPECT_EQ(bad.first, QNetworkReply::ProxyAuthenticationRequiredError);
    EXPECT_EQ(static_cast<int>(bad.first), 105);
    EXPECT_GE(standIn.mChallenges - challengesBefore, 1);
    // The upper limit guards against an endless exchange: a rejected pair may be tried again a
    // little but must then end in error 105.
    EXPECT_LE(standIn.mChallenges - challengesBefore, 3);
    // Both counters keep the 1 of the good run, so the wrong password was neither accepted nor
    // forwarded.
    EXPECT_EQ(standIn.mAuthenticated, 1);
    EXPECT_EQ(standIn.mForwarded, 1);
}

// Checks the proxy helper itself over raw sockets, without Qt's proxy support, since other tests
// rely on its tunnels and its refusals.
TEST_F(NetProxy, StandInTunnelsConnectAndRefusesUnmappedHosts)
{
    CFixedAnswerServer target("getunnelt");
    CProxyStandIn standIn;
    ASSERT_TRUE(standIn.Listen());
    standIn.SetCredentials("u", "p");
    standIn.MapHost("globus.test", target.Port());
    // Basic authentication sends user and password joined by a colon in base64, here "u:p" as
    // "dTpw". It is sent unasked with each request, which is why no challenge may be counted at
    // the end.
    const QByteArray authorization = "Proxy-Authorization: Basic " + QByteArray("u:p").toBase64() + "\r\n";

    // Sends `request` and gathers everything until the other side closes or 5 seconds pass. `then`
    // is sent into the tunnel, and only after a complete 200 header, because the tunnel is not
    // open before that.
    const auto exchange = [&](const QByteArray &request, const QByteArray &then = {}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, standIn.Port());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(request);
        QByteArray received;
        QEventLoop loop;
        // The loop is the context of both connections and is declared last. It is destroyed first,
        // so no handler runs while the socket is being torn down.
        QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&]() {
            received += socket.readAll();
            if (!then.isEmpty() && received.endsWith("\r\n\r\n") && received.startsWith("HTTP/1.1 200")) {
                socket.write(then);
            }
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        return received;
    };

    // The map goes by host name, so port 443 in the request still leads to the target's own port.
    const QByteArray tunnelled = exchange("CONNECT globus.test:443 HTTP/1.1\r\n" + authorization + "\r\n",
                                          "GET /t HTTP/1.1\r\nHost: globus.test\r\n\r\n");
    EXPECT_TRUE(tunnelled.startsWith("HTTP/1.1 200 Connection established\r\n\r\n")) << tunnelled.constData();
    // The received bytes hold both answers in a row: the proxy's 200 first, then the target's
    // response ending in its body.
    EXPECT_TRUE(tunnelled.endsWith("getunnelt")) << tunnelled.constData();
    EXPECT_EQ(standIn.mTunnels, 1);
    EXPECT_TRUE(target.mRequests.startsWith("GET /t HTTP/1.1\r\n"));

    // The credentials are right here, so the 502 is due to the unmapped name alone, and the
    // counter for unknown hosts confirms it.
    const QByteArray unknown = exchange("GET http://anders.test/ HTTP/1.1\r\n" + authorization + "\r\n");
    EXPECT_TRUE(unknown.startsWith("HTTP/1.1 502")) << unknown.constData();
    EXPECT_EQ(standIn.mUnknownHosts, 1);

    // A mapped target that does not listen is a bad gateway too, not a hang.
    quint16 closedPort = 0;
    {
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        // The port is noted while the server still listens. At the end of the block the server is
        // destroyed, which leaves a number that was just free and has no listener.
        closedPort = gone.serverPort();
    }
    standIn.MapHost("tot.test", closedPort);
    const QByteArray dead = exchange("GET http://tot.test/ HTTP/1.1\r\n" + authorization + "\r\n");
    EXPECT_TRUE(dead.startsWith("HTTP/1.1 502")) << dead.constData();
    EXPECT_EQ(standIn.mChallenges, 0);
}

// Makes saving fail and checks three things: exactly one box, no password in its text, and
// settings kept in memory for another try.
TEST_F(NetProxy, UnwritableFileShowsTheErrorBoxAndKeepsTheSettings)
{
    // A folder cannot be opened as a file by any user, so this fails even where the tests run with
    // full rights and access bits would not stop them.
    ASSERT_TRUE(QDir().mkpath(ProxyFile()));  // a folder where the file should be
    CQGL_HRZ_ProxySettings settings;
    settings.mProxyConf = {1, "p.example", 80, "u", "geheim"};
    EXPECT_FALSE(settings.SaveProxySettings());
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0], "Die Proxy-Einstellungen konnten nicht gespeichert werden: " + ProxyFile());
    EXPECT_FALSE(mBoxes[0].contains("geheim"));
    EXPECT_EQ(settings.mProxyConf.mProxy, "p.example");
    EXPECT_EQ(settings.mProxyConf.mPass, "geheim");

    ASSERT_TRUE(QDir(ProxyFile()).removeRecursively());
    // The same object saves again without its fields being filled anew, which works only because
    // the failed attempt kept them.
    EXPECT_TRUE(settings.SaveProxySettings());
    CQGL_HRZ_ProxySettings reread;
    ASSERT_TRUE(reread.GetProxySettings());
    EXPECT_EQ(reread.mProxyConf.mPass, "geheim");
    // Still the one box from the failure: a successful save stays silent.
    EXPECT_EQ(mBoxes.size(), 1u);
}

// First looks at the built-in defaults, then at what a configuration with only three keys changes.
TEST_F(NetProxy, NetworkSettingsTakeConfigKeysAndKeepDefaultsOtherwise)
{
    const SNetworkSettings defaults;
    EXPECT_TRUE(QString::fromStdString(defaults.mGlobeServer).endsWith(".example"));
    EXPECT_TRUE(QString::fromStdString(defaults.mMapXmlServer).endsWith(".example"));
    EXPECT_TRUE(QString::fromStdString(defaults.mSatServer).endsWith(".example"));
    // Only length and character set are checked for the keys and phrases, so their values can
    // change without touching the test.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{20}$").match(QString::fromStdString(defaults.mSatAppId)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_]{22}$").match(QString::fromStdString(defaults.mSatAppCode)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[A-Za-z]{23}$").match(QString::fromStdString(defaults.mMapXmlPhrase)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{48}$").match(QString::fromStdString(defaults.mProxyKey)).hasMatch());
    EXPECT_TRUE(defaults.mSatHttps);
    EXPECT_TRUE(defaults.mCaFile.empty());

    CConfig config;
    config.Set("GLOBESERVER", std::string("127.0.0.1:4711"));
    // The default is true, so a 0 that was ignored would be noticed.
    config.Set("SATHTTPS", 0);
    config.Set("PROXYKEY", std::string("ABC"));
    ReadNetworkSettings(config);
    const SNetworkSettings &read = GlobalNetworkSettings();
    EXPECT_EQ(read.mGlobeServer, "127.0.0.1:4711");
    EXPECT_FALSE(read.mSatHttps);
    EXPECT_EQ(read.mProxyKey, "ABC");
    // Keys absent from the configuration keep their defaults, compared with the separate object
    // made at the top.
    EXPECT_EQ(read.mMapXmlServer, defaults.mMapXmlServer);
    EXPECT_EQ(read.mSatAppId, defaults.mSatAppId);

    // An empty path means that there is nothing to add and counts as success, which fits the empty
    // default of mCaFile.
    EXPECT_TRUE(AddCaCertificates(""));
    const QString notPem = mHome.filePath("nocert.pem");
    QFile file(notPem);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no certificate here\n");
    file.close();
    // The file exists and can be read but holds no certificate, and that must be reported as a
    // failure instead of passing silently.
    EXPECT_FALSE(AddCaCertificates(notPem.toStdString()));
}

} // namespace
