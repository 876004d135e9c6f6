// The content-server requests and the workers that fetch and read their answers on
// threads of their own, against the loopback content-server stand-in (HTTP and HTTPS).
#include "CContentStandIn.h"
#include "CProxyStandIn.h"
#include "KartenParser.h"
#include "ProductDetailInfo.h"
#include "ProduktParser.h"
#include "StarterParser.h"
#include "ProxyAuthentication.h"
#include "ProxyInfo.h"
#include "Request.h"
#include "TestServices.h"
#include "VersionCheck.h"
#include "UpdateParser.h"
#include "VersionParser.h"
#include "VLNetworkManager.h"
#include "WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QSettings>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Fault = CContentStandIn::Fault;

const QByteArray VersionAnswer = "<hrz><karte><version>12</version><update>3</update></karte></hrz>";
// The first entry carries escaped markup in its title, to be stripped when read. The second has no
// product id and an empty language, for which "de" is expected.
const QByteArray ProductList =
    "<produkte><version>4</version>"
    "<produkt><productid>p1</productid><atlasid>570310</atlasid><title>&lt;b&gt;Weltatlas&lt;/b&gt;</title>"
    "<description>Karten</description><thumbnail>t.png</thumbnail><regionalteil>NRW</regionalteil>"
    "<sprache>en</sprache></produkt>"
    "<produkt><atlasid>570311</atlasid><title>Heimat</title><sprache></sprache></produkt>"
    "</produkte>";

// Services on a settings file of their own, with a network hub whose proxy settings
// answer the workers' managers.
class Services : public TestServices
{
public:
    Services()
    {
        // A new folder for each instance, so no setting of another test is seen.
        setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        // Process-wide, so a proxy set by an earlier test is cleared before a worker connects.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }
    // Runs before the members go, so the hub ends while the settings folder still exists.
    ~Services() override { delete hub; }

    // Made on the first call only, so a test can write settings before the hub exists. To have
    // changed settings read, delete `hub`, set it to null and call this again.
    VLNetworkManager *networkManager()
    {
        if (!hub)
            hub = new VLNetworkManager;
        return hub;
    }
    void connectProxyAuthentication(QNetworkAccessManager *manager) override
    {
        networkManager()->proxyAuthentication()->connectManager(manager);
    }
    // The temporary QSettings writes the value to the file as it is destroyed, so it is there when
    // set() returns.
    void set(const QString &key, const QVariant &value)
    {
        QSettings(settingFile(), QSettings::IniFormat).setValue(key, value);
    }

    QTemporaryDir dir;
    // Owned here; public so that a test can replace it.
    VLNetworkManager *hub = nullptr;
};

// The stand-in on a root folder of its own with the answers of the sample.
struct Server
{
    // The answers lie in the root folder before the server starts to listen.
    explicit Server(bool tls = false)
    {
        writeXml("version", "0", "<hrz><produkte><version>4</version></produkte></hrz>");
        writeXml("version", "570310", VersionAnswer);
        writeXml("liste", "produkte", ProductList);
        standIn.SetRoot(root.path());
        const bool listening = tls ? standIn.ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE),
                                                       QStringLiteral(CONTENTSTANDIN_KEY))
                                   : standIn.Listen();
        // Only an EXPECT, as a constructor can't use the fatal macros.
        EXPECT_TRUE(listening);
    }

    // Request and parameter form the path, for example xml/version/570310.xml for a request of
    // kind 5 with "570310". A second call replaces the earlier answer, so a running server can be
    // given new content.
    void writeXml(const QString &request, const QString &param, const QByteArray &body)
    {
        QDir(root.path()).mkpath(QStringLiteral("xml/") + request);
        QFile file(root.filePath(QStringLiteral("xml/%1/%2.xml").arg(request, param)));
        file.open(QIODevice::WriteOnly);
        file.write(body);
    }

    QTemporaryDir root;
    CContentStandIn standIn;
};

// The codes a worker reports, received on this thread.
struct Reports
{
    explicit Reports(Parser2 &worker)
    {
        // `context` is the receiver, so codes sent from a worker's thread are queued to the thread
        // that made this object. The connection ends with it, and each Reports sees only codes
        // delivered during its own life.
        QObject::connect(&worker, &Parser2::finishedAllRequests, &context, [this](int code) { codes << code; });
    }
    // Waits for at least `count` codes, so a test that forbids further ones compares the list
    // itself. Returns false when the time is up.
    bool waitFor(int count, int timeoutMs = 10000)
    {
        // The leading :: is needed: inside this struct the plain name would find this method
        // instead of the free function.
        return ::waitFor([&] { return codes.size() >= count; }, timeoutMs);
    }

    QObject context;
    QList<int> codes;
};

// One run: the requests, arming, and the one code it ends with.
int runRequests(Parser2 &worker, const QList<QNetworkRequest> &requests)
{
    // Connected before the first request, so that no report can be missed.
    Reports reports(worker);
    for (const QNetworkRequest &request : requests)
        worker.addRequest(request);
    // Requests start when they are added, but the worker reports only once it is armed.
    worker.arm();
    EXPECT_TRUE(reports.waitFor(1));
    // -1 stands for a run that never reported; no test expects it as a code.
    return reports.codes.value(0, -1);
}

TEST(Request, KindsHeadersAndAddress)
{
    Services services;
    services.set(QStringLiteral("contentserver/baseurl"), QStringLiteral("https://inhalte.test/vlw/xml/desktop/"));
    struct Row
    {
        int kind;
        QString param;
        QString url;
        QString expectedUrl;
        QByteArray request;
        QByteArray license;
    };
    // Kinds 3 and 5 pass the parameter on; kind 7 asks for liste/produkte whatever the parameter
    // is. A given address replaces the configured one, and its %20 must stay encoded. Kind 4
    // yields an empty address and no licence headers.
    const QList<Row> rows = {
        { 3, "570310", "", "https://inhalte.test/vlw/xml/desktop/", "liste", "570310" },
        { 5, "0", "", "https://inhalte.test/vlw/xml/desktop/", "version", "0" },
        { 5, "570310", "", "https://inhalte.test/vlw/xml/desktop/", "version", "570310" },
        { 7, "beliebig", "", "https://inhalte.test/vlw/xml/desktop/", "liste", "produkte" },
        { 7, "", "http://anders.test/a%20b", "http://anders.test/a%20b", "liste", "produkte" },
        { 4, "x", "", "", "", "" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        const QNetworkRequest request = Request::get(row.kind, row.param, row.url);
        EXPECT_EQ(request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(),
                  int(QNetworkRequest::AlwaysNetwork));
        EXPECT_EQ(QString::fromLatin1(request.url().toEncoded()), row.expectedUrl);
        // The list is compared in order, so headers that are added, missing or moved all fail
        // here.
        QList<QByteArray> expected = { "Cache-Control", "X-Application-ID", "X-Application-Version" };
        if (!row.request.isEmpty())
            expected << "X-License-Request" << "X-License-Param";
        EXPECT_EQ(request.rawHeaderList(), expected);
        EXPECT_EQ(request.rawHeader("Cache-Control"), "no-cache");
        EXPECT_EQ(request.rawHeader("X-Application-ID"), "vlp_desktop");
        EXPECT_EQ(request.rawHeader("X-Application-Version"), "2.6.1.10047");
        // A header that was not set reads as empty, which fits the empty columns of kind 4.
        EXPECT_EQ(request.rawHeader("X-License-Request"), row.request);
        EXPECT_EQ(request.rawHeader("X-License-Param"), row.license);
        // The request itself carries no user agent, although Request offers a text for one.
        EXPECT_FALSE(request.hasRawHeader("User-Agent"));
    }
    // For C strings this compares the pointers: both calls must return the same text in memory.
    // The characters are compared by the line after it.
    EXPECT_EQ(Request::userAgent(), Request::userAgent());
    EXPECT_STREQ(Request::userAgent(),
                 "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.10; rv:50.0) Gecko/20100101 Firefox/50.0");
}

TEST(Request, DefaultAddressIsHttpsOnTheContentServer)
{
    Services services;
    // The settings file holds no address at this point, so the built-in one is used.
    const QUrl url = Request::get(5, QStringLiteral("0")).url();
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.path(), "/vlw/xml/desktop/");
}

TEST(ServerWorkers, RunSemantics)
{
    Services services;
    Server server;
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());

    // One worker and one server serve the first four blocks, and each block builds on the one
    // before: the last code, the number of requests and the version read are carried on. Changing
    // their order changes what they expect.
    VersionParser version;
    {
        // Nothing queued: the previous code at once, 0 for a new worker.
        Reports reports(version);
        version.arm();
        ASSERT_TRUE(reports.waitFor(1));
        EXPECT_EQ(reports.codes, QList<int>{ 0 });
    }
    {
        // Two requests, one report after both answers.
        Reports reports(version);
        version.addRequest(Request::get(5, QStringLiteral("0")));
        version.addRequest(Request::get(5, QStringLiteral("570310")));
        version.arm();
        ASSERT_TRUE(reports.waitFor(1));
        EXPECT_EQ(reports.codes, QList<int>{ 10 });
        EXPECT_EQ(server.standIn.RequestCount(), 2);
        // A wrong second report would be queued to this thread. The pause gives the worker time to
        // send it, and processEvents() delivers it before the count is checked.
        QThread::msleep(100);
        QCoreApplication::processEvents();
        EXPECT_EQ(reports.codes.size(), 1);
    }
    {
        // An answer after the run ended is read and reports nothing.
        Reports reports(version);
        // Version 13 instead of 12 makes it visible that this answer was read, although nothing
        // announces it.
        server.writeXml("version", "570310", "<hrz><karte><version>13</version></karte></hrz>");
        version.addRequest(Request::get(5, QStringLiteral("570310")));
        // Two requests came from the block before, so this is the third.
        EXPECT_TRUE(waitFor([&] { return server.standIn.RequestCount() == 3; }));
        // The count shows only that the request arrived at the server; the worker still has to
        // receive and read the answer.
        QThread::msleep(300);
        QCoreApplication::processEvents();
        EXPECT_TRUE(reports.codes.isEmpty());
        // Nothing is outstanding now, so this reports at once, and the version from the
        // unannounced answer is already in place.
        version.arm();
        ASSERT_TRUE(reports.waitFor(1));
        EXPECT_EQ(version.version, "0.0.13.0");
    }
    {
        // Local data to a worker without a local parse: the previous code, nothing changed.
        Reports reports(version);
        version.addData("<hrz><karte><version>99</version></karte></hrz>");
        ASSERT_TRUE(reports.waitFor(1));
        // 10 is left over from the last run; the data itself was not looked at, or the version
        // would have become 99.
        EXPECT_EQ(reports.codes, QList<int>{ 10 });
        EXPECT_EQ(version.version, "0.0.13.0");
    }
    {
        // Local data is parsed and reported at once; arming data reports only while none
        // is held.
        ProduktParser products;
        QMap<QString, ProductDetailInfo *> table;
        products.setProductTable(&table);
        Reports reports(products);
        // No arm() is needed here: addData() leads to a report by itself.
        products.addData(ProductList);
        ASSERT_TRUE(reports.waitFor(1));
        EXPECT_EQ(reports.codes, QList<int>{ 13 });
        EXPECT_TRUE(products.fromLocalFile);
        // This worker already holds data and has reported on it, so arming must not add a second
        // report.
        products.armData();
        QThread::msleep(100);
        QCoreApplication::processEvents();
        EXPECT_EQ(reports.codes.size(), 1);
        ProduktParser fresh;
        Reports freshReports(fresh);
        // A new worker holds no data and answers with its starting code 0.
        fresh.armData();
        ASSERT_TRUE(freshReports.waitFor(1));
        EXPECT_EQ(freshReports.codes, QList<int>{ 0 });
        // The table holds plain pointers, so the test frees the entries.
        qDeleteAll(table);
    }
}

TEST(ServerWorkers, SilentServerTimesOutEachRequestOnItsOwn)
{
    Services services;
    Server server;
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
    // Faults are set by request and parameter, the same pair that names the answer's file.
    server.standIn.SetFault("version/0", Fault::NoAnswer);
    server.standIn.SetFault("version/570310", Fault::NoAnswer);

    VersionParser version;
    // Short enough to end both runs quickly, far below the ten seconds that Reports waits.
    version.setTimeoutMs(200);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("0")) }), 9);
    // Qt's code for a reply that was cancelled on this side, here by the time-out, as the server
    // neither answers nor refuses.
    EXPECT_EQ(version.errorCode(), int(QNetworkReply::OperationCanceledError));
    // Both in flight: the first one's time-out is not lost to the second's.
    EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("0")), Request::get(5, QStringLiteral("570310")) }),
              9);
    // A wide limit: it only rules out a run that hangs until another time-out ends it.
    EXPECT_LT(clock.elapsed(), 10000);
}

// The log-in dialog is answered only after the request's time-out has long passed.
TEST(ServerWorkers, ProxyLogInIsNotCutOff)
{
    Services services;
    Server server;
    CProxyStandIn proxy;
    ASSERT_TRUE(proxy.Listen());
    proxy.SetCredentials(QStringLiteral("lehrer"), QStringLiteral("geheim"));
    // Only the proxy can resolve this name, so the request has to take the way that asks for the
    // log-in.
    proxy.MapHost(QStringLiteral("inhalte.test"), server.standIn.Port());
    services.set(QStringLiteral("contentserver/baseurl"),
                 QStringLiteral("http://inhalte.test:%1/vlw/xml/desktop/").arg(server.standIn.Port()));
    // No user name or password is stored, and so the proxy's challenge must lead to the dialog.
    ProxyInfo *info = services.networkManager()->proxyAuthentication()->proxyInfo();
    info->use = ProxyInfo::DefinedProxy;
    info->hostName = QStringLiteral("127.0.0.1");
    info->port = proxy.Port();
    services.networkManager()->proxyAuthentication()->setProxyInfo(info);

    QElapsedTimer openFor;
    // The dialog runs an event loop of its own while the test waits. A repeating timer keeps
    // firing in that loop and can find and answer it.
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Another modal window, or none, is left alone and looked at again 20 ms later.
        if (!dialog || dialog->objectName() != QLatin1String("ProxyAuthentication"))
            return;
        // Started at the first sight of the dialog and not restarted, so it also records that the
        // dialog appeared at all.
        if (!openFor.isValid())
            openFor.start();
        // 800 ms is four times the request's time-out of 200 ms. If the time-out kept running
        // during the log-in, the run would end with 9 instead of 10.
        if (openFor.elapsed() < 800)
            return;
        dialog->findChild<QLineEdit *>(QStringLiteral("u1"))->setText(QStringLiteral("lehrer"));
        dialog->findChild<QLineEdit *>(QStringLiteral("u2"))->setText(QStringLiteral("geheim"));
        // The button's signal is emitted directly, without a mouse event.
        emit dialog->findChild<QAbstractButton *>(QStringLiteral("btnOkay"))->pressed();
    });
    answerer.start();

    VersionParser version;
    version.setTimeoutMs(200);
    EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), 10);
    // Without this check a run that never showed the dialog would pass as well.
    EXPECT_TRUE(openFor.isValid());
    EXPECT_EQ(version.version, "0.0.12.0");
    EXPECT_GE(proxy.mChallenges, 1);
    // The proxy settings of this test must not reach later tests through the process-wide proxy.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

TEST(ServerWorkers, ResultCodesAgainstTheServer)
{
    Services services;
    struct Row
    {
        const char *name;
        bool products;
        Fault fault;
        // The answer's new content, used by the ReplaceBody rows alone.
        QByteArray argument;
        int code;
    };
    // A missing or empty hash is accepted, a wrong one gives 7 or 3. The version worker answers 8
    // both to text that is no XML and to a wrong root, while the product worker tells them apart
    // as 4 and 5. Root names are case-sensitive. Network and HTTP errors give 9 and 11.
    const QList<Row> rows = {
        { "version good", false, Fault::None, {}, 10 },
        { "version without hash", false, Fault::NoHash, {}, 10 },
        { "version empty hash", false, Fault::EmptyHash, {}, 10 },
        { "version wrong hash", false, Fault::WrongHash, {}, 7 },
        { "version not xml", false, Fault::ReplaceBody, "x", 8 },
        { "version root karte", false, Fault::ReplaceBody, "<karte><version>1</version></karte>", 8 },
        { "version 500", false, Fault::ServerError, {}, 9 },
        { "products good", true, Fault::None, {}, 13 },
        { "products wrong hash", true, Fault::WrongHash, {}, 3 },
        { "products not xml", true, Fault::ReplaceBody, "<produkte", 4 },
        { "products root Produkte", true, Fault::ReplaceBody, "<Produkte/>", 5 },
        { "products 404", true, Fault::NotFound, {}, 11 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new server for each row, so neither a fault nor a replaced file carries over to the
        // next.
        Server server;
        services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
        QByteArray body = row.argument;
        if (row.fault == Fault::ReplaceBody) {
            // The replaced body comes with its own right hash: only its content is wrong.
            server.writeXml(row.products ? "liste" : "version", row.products ? "produkte" : "570310", body);
        } else {
            server.standIn.SetFault(row.products ? "liste/produkte" : "version/570310", row.fault, body);
        }
        if (row.products) {
            ProduktParser products;
            QMap<QString, ProductDetailInfo *> table;
            products.setProductTable(&table);
            EXPECT_EQ(runRequests(products, { Request::get(7, QString()) }), row.code);
            // Holds for the failing rows too: the flag tells where the data came from, not whether
            // it could be read.
            EXPECT_FALSE(products.fromLocalFile);
            qDeleteAll(table);
        } else {
            VersionParser version;
            EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), row.code);
        }
    }
    // Nobody listening.
    quint16 closedPort = 0;
    {
        Server gone;
        // Read while the server still exists. When the block ends the port is closed and a
        // connection to it is refused.
        closedPort = gone.standIn.Port();
    }
    services.set(QStringLiteral("contentserver/baseurl"),
                 QStringLiteral("http://127.0.0.1:%1/vlw/xml/desktop/").arg(closedPort));
    VersionParser version;
    EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("0")) }), 9);
    // The run's code 9 covers every network failure; errorCode() keeps Qt's own reason.
    EXPECT_EQ(version.errorCode(), int(QNetworkReply::ConnectionRefusedError));
    EXPECT_FALSE(version.errorText().isEmpty());
}

// A worker's thread must end while the whole worker still exists: an answer that finishes
// on the thread meanwhile calls the subclass's `work`. The thread's last signal runs on the
// thread while the deleting thread waits for it, so the class the worker still is then is
// the one whose destructor stopped the thread.
TEST(ServerWorkers, EachWorkerStopsItsThreadBeforeItsOwnPartGoes)
{
    struct Row
    {
        const char *className;
        // A function instead of an object, so that each worker is made only when its row is
        // reached.
        std::function<Parser2 *()> make;
    };
    const QList<Row> rows = {
        {"VersionParser", [] { return new VersionParser; }},
        {"ProduktParser", [] { return new ProduktParser; }},
        {"StarterParser", [] { return new StarterParser; }},
        {"UpdateParser", [] { return new UpdateParser; }},
        {"KartenParser", [] { return new KartenParser(nullptr); }},
    };
    for (const Row &row : rows) {
        Parser2 *worker = row.make();
        // The thread must be running before the worker is deleted, as one that never started would
        // not emit finished.
        ASSERT_TRUE(waitFor([worker] { return worker->workerThread()->isRunning(); }));
        QByteArray stoppedAs;
        // The direct connection runs the lambda on the ending thread, before the delete goes on. A
        // queued call would come after the worker is gone.
        QObject::connect(
            worker->workerThread(), &QThread::finished, worker->workerThread(),
            [worker, &stoppedAs] { stoppedAs = worker->metaObject()->className(); }, Qt::DirectConnection);
        delete worker;
        // During destruction metaObject() answers for the class whose destructor is running. Had
        // the base class stopped the thread, the name here would be Parser2.
        EXPECT_EQ(stoppedAs, row.className);
    }
}

// The access manager, its replies and their connections belong to the worker's thread; taken
// down from another thread they raced with Qt's own network thread as the program ended.
TEST(ServerWorkers, TheAccessManagerGoesOnItsWorkerThread)
{
    auto *worker = new VersionParser;
    ASSERT_TRUE(waitFor([worker] { return worker->workerThread()->isRunning(); }));
    // Fetched beforehand, because the worker can't be asked after its deletion. Only the address
    // is compared later.
    QThread *const workerThread = worker->workerThread();
    QThread *deletedOn = nullptr;
    // `destroyed` is emitted from the object's destructor, and a direct connection runs on the
    // emitting thread. The lambda thus records the thread on which the manager is deleted.
    QObject::connect(
        worker->nam(), &QObject::destroyed, worker->nam(), [&deletedOn] { deletedOn = QThread::currentThread(); },
        Qt::DirectConnection);
    delete worker;
    EXPECT_EQ(deletedOn, workerThread);
}

TEST(ServerWorkers, VersionAnswerBlocks)
{
    Services services;
    Server server;
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
    struct Row
    {
        QByteArray body;
        int code;
        QString version;
        QString update;
    };
    // With both blocks present the one named karte is used: 12, not 4. Without it the produkte
    // block is read. An empty hrz root is still a good answer with empty fields, whereas a
    // different root fails with 8.
    const QList<Row> rows = {
        { "<hrz><produkte><version>4</version></produkte><karte><version>12</version></karte></hrz>", 10,
          "0.0.12.0", "" },
        { "<hrz><produkte><version>4</version><update>2</update></produkte></hrz>", 10, "0.0.4.0", "0.0.2.0" },
        { "<hrz/>", 10, "", "" },
        { "<karte><version>12</version></karte>", 8, "", "" },
    };
    VersionParser version;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.body.constData());
        // Each row starts from a good answer that fills both fields, so a value that is not
        // cleared would show up in the comparison.
        server.writeXml("version", "570310", VersionAnswer);
        EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), 10);
        ASSERT_EQ(version.update, "0.0.3.0");
        // Emptied at the start of every answer, also of one that fails.
        server.writeXml("version", "570310", row.body);
        EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), row.code);
        EXPECT_EQ(version.version, row.version);
        EXPECT_EQ(version.update, row.update);
    }
}

TEST(ServerWorkers, HasNewVersion)
{
    struct Row
    {
        QString installed;
        QString offered;
        bool newer;
    };
    // Parts are compared as numbers, so 1.9 is not newer than 1.10. An empty or non-numeric part
    // is lower than 1 or 5, an additional part at the end does not make a version newer, and with
    // either side empty the answer is no.
    const QList<Row> rows = {
        { "0.0.12.0", "0.0.13.0", true }, { "0.0.13.0", "0.0.12.0", false }, { "2.6.1", "2.6.1.1", false },
        { "1.10", "1.9", false },         { "", "1", false },                { "1", "", false },
        { "0.0..0", "0.0.5.0", true },    { "1.a", "1.1", true },            { "1.2", "1.2", false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(VersionCheck::hasNewVersion(row.installed, row.offered), row.newer)
            << row.installed.toStdString() << " / " << row.offered.toStdString();
    // A bare number is placed third of four parts, the form that the version worker's results
    // have; an empty text stays empty.
    EXPECT_EQ(VersionCheck::normalised(QStringLiteral("12")), "0.0.12.0");
    EXPECT_EQ(VersionCheck::normalised(QString()), "");
}

TEST(ServerWorkers, ProductListFillsTheTableAndIsSaved)
{
    Services services;
    Server server;
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
    const QString listFile = services.dir.filePath(QStringLiteral("produkte.xml"));

    ProduktParser products;
    QMap<QString, ProductDetailInfo *> table;
    products.setProductTable(&table);
    // Must be set before the run, as the list is saved while the answer is handled.
    products.setListFile(listFile);
    ASSERT_EQ(runRequests(products, { Request::get(7, QString()) }), 13);
    ASSERT_EQ(table.size(), 2);
    const ProductDetailInfo *world = table.value(QStringLiteral("570310"));
    // Fatal, since the lines below read through the pointer.
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->atlasId, "570310");
    // The XML reader turns the escaped text into <b>Weltatlas</b>, and the tags are then removed.
    EXPECT_EQ(world->title, "Weltatlas");
    EXPECT_EQ(world->thumbnail, "t.png");
    EXPECT_EQ(world->regionalPart, "NRW");
    EXPECT_EQ(world->language, "en");
    // The entry's language element is present but empty.
    EXPECT_EQ(table.value(QStringLiteral("570311"))->language, "de");

    QFile saved(listFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    saved.close();
    // Either the XML declaration names UTF-8 or there is none, in which case UTF-8 is the default.
    EXPECT_TRUE(written.contains("encoding=\"UTF-8\"") || !written.startsWith("<?xml"));
    // The server's answer is a single line, so the saved file is written anew with two spaces per
    // level and not copied byte for byte.
    EXPECT_TRUE(written.contains("\n  <produkt>\n    <productid>p1</productid>"));

    // A second entry of one atlas replaces the first; the file read locally is saved again.
    const QByteArray twice = "<produkte><produkt><atlasid>1</atlasid><title>alt</title></produkt>"
                             "<produkt><atlasid>1</atlasid><title>neu</title></produkt></produkte>";
    // Keeps the pointers of the first list, so that they can be freed at the end even if the
    // second list removes them from the table.
    QList<ProductDetailInfo *> replaced = table.values();
    Reports reports(products);
    products.addData(twice);
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_EQ(reports.codes.first(), 13);
    EXPECT_TRUE(products.fromLocalFile);
    EXPECT_EQ(table.value(QStringLiteral("1"))->title, "neu");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<title>neu</title>"));
    saved.close();

    // A wrong hash changes neither the table nor the file.
    server.standIn.SetFault("liste/produkte", Fault::WrongHash);
    const int before = table.size();
    EXPECT_EQ(runRequests(products, { Request::get(7, QString()) }), 3);
    EXPECT_EQ(table.size(), before);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<title>neu</title>"));
    saved.close();

    // Empty local data: no data, and it counts as the local file's failure.
    Reports empty(products);
    // Empty data is not ignored: it is reported with the same code 4 as a list that is no XML.
    products.addData(QByteArray());
    ASSERT_TRUE(empty.waitFor(1));
    EXPECT_EQ(empty.codes.first(), 4);
    EXPECT_TRUE(products.fromLocalFile);

    // An entry may be in both lists. Joining them as sets frees each pointer once.
    qDeleteAll(QSet<ProductDetailInfo *>(table.cbegin(), table.cend()) + QSet<ProductDetailInfo *>(replaced.cbegin(), replaced.cend()));
}

TEST(ServerWorkers, UnwritableListFileStillReadsTheList)
{
    Services services;
    Server server;
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
    const QString listFile = services.dir.filePath(QStringLiteral("produkte.xml"));
    // A folder at the file's own path makes it impossible to open for writing.
    ASSERT_TRUE(QDir().mkpath(listFile));
    ProduktParser products;
    QMap<QString, ProductDetailInfo *> table;
    products.setProductTable(&table);
    products.setListFile(listFile);
    // The failed saving does not change the code, and the table is filled all the same.
    EXPECT_EQ(runRequests(products, { Request::get(7, QString()) }), 13);
    EXPECT_EQ(table.size(), 2);
    // The folder has not been removed or replaced to make room for the file.
    EXPECT_TRUE(QFileInfo(listFile).isDir());
    qDeleteAll(table);
}

TEST(ServerWorkers, TlsTrustsOnlyTheConfiguredAuthority)
{
    Services services;
    Server server(true);
    services.set(QStringLiteral("contentserver/baseurl"), server.standIn.BaseUrl());
    {
        services.networkManager();
        VersionParser version;
        EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), 9);
        EXPECT_EQ(version.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
        ProduktParser products;
        // The same handshake failure as above, reported with the product worker's own code.
        EXPECT_EQ(runRequests(products, { Request::get(7, QString()) }), 11);
        EXPECT_EQ(products.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    }
    // The hub made above knows nothing of the authority file. It is replaced after the setting is
    // written, and the null pointer makes networkManager() build a new one.
    delete services.hub;
    services.hub = nullptr;
    services.set(QStringLiteral("contentserver/cafile"), QStringLiteral(CONTENTSTANDIN_CERTIFICATE));
    services.networkManager();
    // A new worker too: those from before the change ended with their block.
    VersionParser version;
    EXPECT_EQ(runRequests(version, { Request::get(5, QStringLiteral("570310")) }), 10);
    EXPECT_EQ(version.version, "0.0.12.0");
}

} // namespace
