// The product list manager against the loopback content-server stand-in: which list it
// takes (the server's or the saved copy) on every kind of failure, that a saved list starts
// at once and the server's answers are taken when they come, when it fetches covers and how
// it names and checks them, its lookups, and the current product across runs.
#include "CContentStandIn.h"
#include "PlattformFileStructure.h"
#include "ProductDetailInfo.h"
#include "Produktansicht.h"
#include "ProduktWidget2.h"
#include "Settings.h"
#include "SilentListener.h"
#include "TestServices.h"
#include "VLProduktManager2.h"
#include "VLProduktSelectWidget.h"
#include "VelmoraResources.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

using Fault = CContentStandIn::Fault;

struct Product
{
    QString atlasId;
    QString title;
    QString thumbnail;
    QString language = QStringLiteral("de");
};

// Builds a product list with the root "produkte". A null version leaves the element out, whereas
// an empty but non-null one writes an empty element, and the two are different cases for the
// manager. Texts are inserted without escaping, so titles and addresses must not contain
// characters such as & or <.
QByteArray productList(const QString &version, const QList<Product> &products)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produkte>\n";
    if (!version.isNull())
        xml += "  <version>" + version.toUtf8() + "</version>\n";
    for (const Product &product : products) {
        // The product id gets a "p" in front, so p570310 stands beside the atlas id 570310 and a
        // test can tell which of the two a record was given.
        xml += "  <produkt><productid>p" + product.atlasId.toUtf8() + "</productid><atlasid>"
            + product.atlasId.toUtf8() + "</atlasid><title>" + product.title.toUtf8()
            + "</title><description>Beschreibung</description><thumbnail>" + product.thumbnail.toUtf8()
            + "</thumbnail><regionalteil/><sprache>" + product.language.toUtf8() + "</sprache></produkt>\n";
    }
    return xml + "</produkte>\n";
}

// The answer to the version question has its own root, "hrz", around the "produkte" element,
// unlike the list itself.
QByteArray versionAnswer(const QString &version)
{
    return "<hrz><produkte><version>" + version.toUtf8() + "</version></produkte></hrz>";
}

// Creates the missing folders first, because QFile does not. A short write counts as failure, and
// the file is closed on return, so the next reader finds the whole content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened reads as empty, so a following contains() check
// simply fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of one colour: any single pixel is enough to tell which cover a record ended up with.
// The default width of 120 differs from the width the manager scales to, which makes the scaling
// visible.
QByteArray png(const QColor &colour, int width = 120, int height = 160)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The roots of the program in a temporary folder, the stand-in as the content server and
// its server folder with a product list of version 5 and two covers.
class ProduktManager : public testing::Test
{
protected:
    // The order matters: the folders and the settings file are set before the base address is
    // stored, and the server listens before its address is read. A failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        initVelmoraResources();
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(dir.filePath(QStringLiteral("shared"))));
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        Settings::reset();
        // Without this a proxy configured on the machine could receive the requests meant for the
        // loopback server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ASSERT_TRUE(server.Listen());
        server.SetRoot(serverRoot.path());
        // Kept in a member so that a test can derive another address from it or put it back after
        // changing the setting.
        baseUrl = server.BaseUrl();
        setBaseUrl(baseUrl);

        serve("version/0", versionAnswer(QStringLiteral("5")));
        // Three cases in one list: a cover address with a query, a product without a cover, and a
        // plain cover address.
        serverProducts = {{QStringLiteral("570310"), QStringLiteral("Server Welt"), cover("570310.png?v=3")},
                          {QStringLiteral("570320"), QStringLiteral("Server Europa"), QString()},
                          {QStringLiteral("570330"), QStringLiteral("Server Deutschland"), cover("570330.png")}};
        serve("liste/produkte", productList(QStringLiteral("5"), serverProducts));
        ASSERT_TRUE(writeFile(serverRoot.filePath(QStringLiteral("files/covers/570310.png")), png(Qt::red)));
        ASSERT_TRUE(writeFile(serverRoot.filePath(QStringLiteral("files/covers/570330.png")), png(Qt::green)));
    }

    void TearDown() override { Settings::reset(); }

    static void setBaseUrl(const QString &url)
    {
        Settings(QStringLiteral("contentserver")).setValue(QStringLiteral("baseurl"), url);
    }
    QString cover(const QString &name) const { return server.Origin() + QStringLiteral("/files/covers/") + name; }
    void serve(const char *route, const QByteArray &body)
    {
        ASSERT_TRUE(writeFile(serverRoot.filePath(QStringLiteral("xml/%1.xml").arg(QLatin1String(route))), body));
    }
    static QString listFile() { return PlattformFileStructure::defaultPublicPath() + QStringLiteral("/produkte.xml"); }
    static QString themeFolder() { return PlattformFileStructure::themePath(7); }
    void writeLocalList(const QByteArray &bytes) { ASSERT_TRUE(writeFile(listFile(), bytes)); }
    // Holds a single product that the server's list has too, under another title. "Lokal Welt"
    // against "Server Welt", or the presence of 570320, therefore tells which list is in use.
    QByteArray localList(const QString &version = QStringLiteral("5"))
    {
        return productList(version, {{QStringLiteral("570310"), QStringLiteral("Lokal Welt"), QString()}});
    }

    // Requests that reached the stand-in: XML requests of a kind, or file paths below /files/.
    int requests(const QByteArray &kind) const
    {
        int count = 0;
        // Counts everything since the fixture's server started, over all managers of a test. The
        // kind is matched as a prefix of the header value, so "liste" also finds values that
        // continue after it.
        for (const QByteArray &head : server.Requests())
            count += head.contains("X-License-Request: " + kind) ? 1 : 0;
        return count;
    }
    QList<QByteArray> fileRequests() const
    {
        QList<QByteArray> paths;
        for (const QByteArray &head : server.Requests()) {
            // Only the request line is examined. "GET /files/covers/570310.png?v=3 HTTP/1.1" split
            // at the spaces gives the path, query included, as its second part.
            const QByteArray line = head.left(head.indexOf("\r\n"));
            if (line.contains(" /files/"))
                paths << line.split(' ').value(1);
        }
        return paths;
    }

    // LeaveRunning is for tests whose server answers too late or not at all; waiting for the end
    // of the check would use up the time limit and fail.
    enum class Check { AwaitEnd, LeaveRunning };

    // One start-up check; the codes heard. Waits a little longer after the first code, so
    // that a second one would be seen, and unless told otherwise for the end of the
    // server check that follows a start from the saved list. `listUpdates` counts the
    // lists that check took.
    QList<int> run(VLProduktManager2 &manager, Check check = Check::AwaitEnd)
    {
        QList<int> codes;
        listUpdates = 0;
        // This handler writes to a local variable and must be disconnected before run() returns.
        QObject::connect(&manager, &VLProduktManager2::signalProduktCode, &context, [&codes](int c) { codes << c; });
        // Stays connected after run() returns, so lists that arrive later are still counted in the
        // fixture. Running the same manager twice would count each of them twice.
        QObject::connect(&manager, &VLProduktManager2::signalProduktListUpdated, &context, [this] { ++listUpdates; });
        manager.initialize();
        // The code has to arrive through the event loop, so that a caller can still connect or
        // finish its own set-up after initialize().
        EXPECT_TRUE(codes.isEmpty()) << "reported inside initialize()";
        EXPECT_TRUE(waitFor([&codes] { return !codes.isEmpty(); }, 20000));
        // The condition is never true, so this just lets 200 ms of events pass.
        waitFor([] { return false; }, 200);
        if (check == Check::AwaitEnd) {
            EXPECT_TRUE(waitFor([&manager] { return !manager.isChecking(); }, 20000));
        }
        QObject::disconnect(&manager, &VLProduktManager2::signalProduktCode, &context, nullptr);
        return codes;
    }

    // Members are destroyed in reverse order, so both folders outlive the services and the server
    // that use them.
    QTemporaryDir dir;
    QTemporaryDir serverRoot;
    TestServices services;
    CContentStandIn server;
    QString baseUrl;
    QList<Product> serverProducts;
    QObject context;
    int listUpdates = 0;
};

TEST_F(ProduktManager, NoLocalListAndRefusedServerEndsOnceWithNoList)
{
    ASSERT_TRUE(server.SetRefusing(true));
    VLProduktManager2 manager;
    EXPECT_EQ(run(manager), QList<int>{1});
    EXPECT_TRUE(manager.lastResort());
    // The signal only says whether there is a list (2) or not (1); lastCode() tells the ways there
    // apart. It is 4 when nothing is saved and the server refuses, 5 when both lists are damaged,
    // and 12 when the server's list replaces a damaged copy.
    EXPECT_EQ(manager.lastCode(), 4);
    EXPECT_TRUE(manager.pdiMap().isEmpty());
}

TEST_F(ProduktManager, DamagedLocalListIsReplacedByTheServersWithCovers)
{
    // The first text is not XML at all. The second is well-formed but its root has a capital P,
    // and XML names are case-sensitive; its version 9 is above the server's 5, so accepting it
    // would keep the server's covers from being fetched.
    for (const QByteArray &damaged : {QByteArray("kein xml <"), QByteArray("<Produkte><version>9</version></Produkte>")}) {
        writeLocalList(damaged);
        // Covers from the first pass would otherwise satisfy the check at the end of the second.
        QDir(themeFolder()).removeRecursively();
        VLProduktManager2 manager;
        EXPECT_EQ(run(manager), QList<int>{2}) << damaged.constData();
        EXPECT_EQ(manager.lastCode(), 12);
        EXPECT_EQ(manager.titel(QStringLiteral("570320")), QStringLiteral("Server Europa"));
        EXPECT_TRUE(readFile(listFile()).contains("Server Europa"));
        EXPECT_TRUE(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png")));
    }
}

TEST_F(ProduktManager, FailuresFallBackToTheSavedCopyWithoutCovers)
{
    struct Row
    {
        const char *name;
        const char *route; // the answer that fails, or none
        Fault fault;
        QByteArray body;   // with Fault::None: the answer's own (well hashed) body
        bool online;
        int listRequests;
    };
    // The last column shows how far the check gets: offline, or after a bad version answer, the
    // list is never requested; when the list itself is bad it has been requested once and is not
    // asked for again.
    const Row rows[] = {
        {"same version offline", nullptr, Fault::None, {}, false, 0},
        {"version answer 500", "version/0", Fault::ServerError, {}, true, 0},
        {"version answer wrong hash", "version/0", Fault::WrongHash, {}, true, 0},
        {"version answer not XML", "version/0", Fault::None, "kein xml", true, 0},
        {"server list wrong hash", "liste/produkte", Fault::WrongHash, {}, true, 1},
        {"server list not XML", "liste/produkte", Fault::None, "kein xml", true, 1},
        {"server list wrong root", "liste/produkte", Fault::None, "<hrz/>", true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own folder and server, so faults do not carry over and the request
        // count starts at zero.
        QTemporaryDir rowRoot;
        ASSERT_TRUE(writeFile(rowRoot.filePath(QStringLiteral("xml/version/0.xml")), versionAnswer(QStringLiteral("5"))));
        ASSERT_TRUE(writeFile(rowRoot.filePath(QStringLiteral("xml/liste/produkte.xml")),
                              productList(QStringLiteral("5"), serverProducts)));
        if (row.route && row.fault == Fault::None) {
            // Replaces the good answer written above. The transfer is then in order and only the
            // content is wrong, unlike in the rows that use a fault.
            ASSERT_TRUE(writeFile(rowRoot.filePath(QStringLiteral("xml/%1.xml").arg(QLatin1String(row.route))), row.body));
        }
        CContentStandIn faulty;
        ASSERT_TRUE(faulty.Listen());
        faulty.SetRoot(rowRoot.path());
        if (row.route && row.fault != Fault::None)
            faulty.SetFault(row.route, row.fault);
        setBaseUrl(faulty.BaseUrl());
        // The server list is newer unless the row is about an equal version.
        writeLocalList(localList(row.online ? QStringLiteral("1") : QStringLiteral("5")));
        QDir(themeFolder()).removeRecursively();

        VLProduktManager2 manager;
        manager.setOnlineCheck([&row] { return row.online; });
        // The start is reported from the saved copy, and the failure that follows must neither
        // change the list nor produce a second code.
        EXPECT_EQ(run(manager), QList<int>{2});
        EXPECT_EQ(listUpdates, 0);
        EXPECT_EQ(manager.titel(QStringLiteral("570310")), QStringLiteral("Lokal Welt"));
        EXPECT_FALSE(manager.has(QStringLiteral("570320")));
        int lists = 0;
        // Counted by hand because requests() looks at the fixture's server, not at this row's.
        for (const QByteArray &head : faulty.Requests())
            lists += head.contains("X-License-Request: liste") ? 1 : 0;
        EXPECT_EQ(lists, row.listRequests);
        EXPECT_FALSE(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png")));
    }
}

TEST_F(ProduktManager, ASilentServerHoldsNothingUp)
{
    // What a filtering proxy or a dead host behind a firewall does: it takes the
    // connection and never answers.
    SilentListener silent;
    ASSERT_TRUE(silent.Listen());
    // Only the port is changed, so scheme, host and path remain those of a working content server.
    QUrl url(baseUrl);
    url.setPort(silent.Port());
    setBaseUrl(url.toString());
    writeLocalList(localList(QStringLiteral("1")));

    // Held by pointer so that the destructor can be run, and timed, at a chosen moment.
    auto manager = std::make_unique<VLProduktManager2>();
    manager->setOnlineCheck([] { return true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(*manager, Check::LeaveRunning), QList<int>{2});
    // The saved list's parse and the wait for a second code; nothing of the server.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(manager->titel(QStringLiteral("570310")), QStringLiteral("Lokal Welt"));
    // The server is asked after the start and keeps the question unanswered.
    EXPECT_TRUE(waitFor([&silent] { return silent.ConnectionCount() > 0; }, 5000));
    // The connection is open and the question still pending, which is the state the destruction
    // below has to cope with.
    EXPECT_TRUE(manager->isChecking());
    EXPECT_EQ(listUpdates, 0);
    // Quitting does not wait for the answer either.
    clock.restart();
    manager.reset();
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(ProduktManager, ALateAnswerBringsItsNewerListInTheBackground)
{
    // Stored before the manager is made, so that the saved list's record is the active one when
    // the server's list arrives.
    Settings(QStringLiteral("produktmanager")).setValue(QStringLiteral("id"), QStringLiteral("570310"));
    writeLocalList(localList(QStringLiteral("1")));
    QDir(themeFolder()).removeRecursively();
    // The version answer trickles in for seconds, long after the start went on.
    server.SetThrottle("version/0", 20);
    {
        VLProduktManager2 manager;
        manager.setOnlineCheck([] { return true; });
        // run() drops its own handler for this signal when it returns, so this separate spy
        // watches for a second code during the background update.
        QSignalSpy codes(&manager, &VLProduktManager2::signalProduktCode);
        EXPECT_EQ(run(manager, Check::LeaveRunning), QList<int>{2});
        EXPECT_TRUE(manager.isChecking());
        // Keeps the pointer across the exchange of the lists. The manager must not delete replaced
        // records while it lives, since a window may still be showing one.
        const ProductDetailInfo *shown = manager.pdi(QStringLiteral("570310"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->title, QStringLiteral("Lokal Welt"));
        EXPECT_TRUE(shown->active);
        EXPECT_EQ(listUpdates, 0);

        // Relies on the handler that run() left connected; the counter rises while this wait
        // processes events.
        ASSERT_TRUE(waitFor([this] { return listUpdates == 1; }, 20000));
        EXPECT_FALSE(manager.isChecking());
        EXPECT_EQ(codes.count(), 1) << "the start is not reported again";
        EXPECT_EQ(manager.pdiMap().keys(),
                  (QList<QString>{QStringLiteral("570310"), QStringLiteral("570320"), QStringLiteral("570330")}));
        EXPECT_EQ(manager.titel(QStringLiteral("570310")), QStringLiteral("Server Welt"));
        // The new list has new records, so the active mark has to be carried over by id.
        EXPECT_TRUE(manager.pdi(QStringLiteral("570310"))->active);
        EXPECT_EQ(manager.getActivePdi(), QStringLiteral("570310"));
        // The record a window got at the start is still there to read.
        EXPECT_EQ(shown->title, QStringLiteral("Lokal Welt"));
        // Newer: saved and its covers fetched.
        EXPECT_TRUE(readFile(listFile()).contains("Server Europa"));
        ASSERT_TRUE(QFileInfo::exists(themeFolder() + QStringLiteral("/570330.png")));
        EXPECT_EQ(QColor(manager.pdi(QStringLiteral("570330"))->cover.toImage().pixel(10, 10)), QColor(Qt::green));
    }
    // The next start has the server's list already: the same answer has nothing to say.
    server.SetThrottle("version/0", 0);
    // The server's record of requests goes on growing, so the second start is judged by the
    // difference from here.
    const int files = fileRequests().size();
    VLProduktManager2 manager;
    manager.setOnlineCheck([] { return true; });
    EXPECT_EQ(run(manager), QList<int>{2});
    // One request from each start: the list is fetched even when the versions are equal, and a
    // list with the same content is then not announced as an update.
    EXPECT_EQ(requests("liste"), 2);
    EXPECT_EQ(listUpdates, 0);
    EXPECT_EQ(fileRequests().size(), files);
    EXPECT_EQ(manager.titel(QStringLiteral("570320")), QStringLiteral("Server Europa"));
}

TEST_F(ProduktManager, DamagedServerListAndDamagedLocalListEndWithNoList)
{
    serve("liste/produkte", "kein xml");
    // Changes the opening and the closing tag alike, so the text stays well-formed and only the
    // root name is wrong.
    writeLocalList(localList(QStringLiteral("1")).replace("produkte>", "Produkte>"));
    VLProduktManager2 manager;
    manager.setOnlineCheck([] { return true; });
    EXPECT_EQ(run(manager), QList<int>{1});
    EXPECT_TRUE(manager.lastResort());
    EXPECT_EQ(manager.lastCode(), 5);
    EXPECT_EQ(requests("liste"), 1);
}

TEST_F(ProduktManager, OnlyANewerServerListFetchesCovers)
{
    struct Row
    {
        QString local;   // null: no "version" element
        QString server;
        bool covers;
    };
    // What the rows vary is whether covers are fetched. A saved list without a version counts as
    // older than 5, and 4 is older than 5, while equal versions, 1 against 1.2, and an empty
    // answer fetch nothing.
    const Row rows[] = {{QString(), QStringLiteral("5"), true},
                        {QStringLiteral("5"), QStringLiteral("5"), false},
                        {QStringLiteral("4"), QStringLiteral("5"), true},
                        // Five parts against four: never newer.
                        {QStringLiteral("1"), QStringLiteral("1.2"), false},
                        {QStringLiteral("1"), QString(""), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE((row.local.isNull() ? QStringLiteral("none") : row.local).toStdString() + " / "
                     + row.server.toStdString());
        // Only the version answer changes; the served list keeps version 5. In the row 1 against
        // 1.2 the list's own 5 would be newer, so the missing covers show that the version answer
        // decides.
        serve("version/0", versionAnswer(row.server));
        writeLocalList(localList(row.local));
        QDir(themeFolder()).removeRecursively();
        // Requests add up over the rows, hence the comparison with the count before this one.
        const int before = fileRequests().size();
        VLProduktManager2 manager;
        manager.setOnlineCheck([] { return true; });
        EXPECT_EQ(run(manager), QList<int>{2});
        // Online, the server's list is taken whatever its version when it differs, and saved.
        EXPECT_EQ(listUpdates, 1);
        EXPECT_EQ(manager.titel(QStringLiteral("570310")), QStringLiteral("Server Welt"));
        EXPECT_TRUE(readFile(listFile()).contains("Server Welt"));
        EXPECT_EQ(fileRequests().size() > before, row.covers);
        EXPECT_EQ(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png")), row.covers);
    }
}

TEST_F(ProduktManager, CoversAreFetchedInMapOrderAndScaled)
{
    writeLocalList(localList(QStringLiteral("1")));
    // The first cover is missing on the server: that product keeps the default cover.
    QFile::remove(serverRoot.filePath(QStringLiteral("files/covers/570310.png")));
    services.setScale(1.5);
    VLProduktManager2 manager;
    manager.setOnlineCheck([] { return true; });
    EXPECT_EQ(run(manager), QList<int>{2});
    // 570310 comes first and fails, yet 570330 is still fetched; 570320 has no address and causes
    // no request.
    EXPECT_EQ(fileRequests(),
              (QList<QByteArray>{"/files/covers/570310.png?v=3", "/files/covers/570330.png"}));
    EXPECT_TRUE(manager.coverQueue().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png")));
    ASSERT_TRUE(QFileInfo::exists(themeFolder() + QStringLiteral("/570330.png")));
    // A failed download must not leave its partial file behind either.
    EXPECT_FALSE(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png.part")));

    const QImage fetched = manager.pdi(QStringLiteral("570330"))->cover.toImage();
    // The served picture is 120 pixels wide, so 96 shows that it was scaled on the way in.
    EXPECT_EQ(fetched.width(), 96);
    EXPECT_EQ(QColor(fetched.pixel(10, 10)), QColor(Qt::green));
    const QPixmap defaultCover = manager.defaultCover();
    ASSERT_FALSE(defaultCover.isNull());
    EXPECT_EQ(manager.pdi(QStringLiteral("570310"))->cover.toImage(), defaultCover.toImage());
    EXPECT_EQ(manager.pdi(QStringLiteral("570320"))->cover.toImage(), defaultCover.toImage());

    // A stale report of a finished download changes nothing.
    QSignalSpy codes(&manager, &VLProduktManager2::signalProduktCode);
    // The queue is empty by now, so neither 0, nor 7, nor a negative number refers to a download.
    // The wait that follows gives a code sent through the event loop time to appear.
    manager.slotFinished(0, QByteArray());
    manager.slotFinished(7, QByteArray());
    manager.slotFinished(-1, QByteArray());
    waitFor([] { return false; }, 100);
    EXPECT_EQ(codes.count(), 0);
    services.setScale(1.0);
}

TEST_F(ProduktManager, CoversNeedNoHashButAGivenOneMustMatch)
{
    writeLocalList(localList(QStringLiteral("1")));
    QDir(themeFolder()).removeRecursively();
    // The faults are set on the path alone, although the list's address for 570310 carries "?v=3".
    server.SetFault("/files/covers/570330.png", CContentStandIn::Fault::NoHash);
    server.SetFault("/files/covers/570310.png", CContentStandIn::Fault::WrongHash);
    VLProduktManager2 manager;
    manager.setOnlineCheck([] { return true; });
    EXPECT_EQ(run(manager), QList<int>{2});
    // One request for each cover: a wrong hash is not followed by another attempt.
    EXPECT_EQ(fileRequests().size(), 2);
    ASSERT_TRUE(QFileInfo::exists(themeFolder() + QStringLiteral("/570330.png")));
    EXPECT_EQ(QColor(manager.pdi(QStringLiteral("570330"))->cover.toImage().pixel(10, 10)), QColor(Qt::green));
    EXPECT_FALSE(QFileInfo::exists(themeFolder() + QStringLiteral("/570310.png")));
    EXPECT_EQ(manager.pdi(QStringLiteral("570310"))->cover.toImage(), manager.defaultCover().toImage());
}

TEST_F(ProduktManager, UnsafeCoverAddressesFetchAndWriteNothing)
{
    // The first three have an ordinary picture name, so the scheme has to rule them out. The other
    // four share origin and folder with an address accepted below, so the last part of the path
    // decides: empty, dots only, an encoded space, or an ending that is not a picture's.
    const QStringList unsafe = {QStringLiteral("file:///etc/hosts.png"), QStringLiteral("qrc:/icons/close.png"),
                                QStringLiteral("ftp://127.0.0.1/cover.png"), cover(QString()),
                                cover(QStringLiteral("..")), cover(QStringLiteral("a%20b.png")),
                                cover(QStringLiteral("cover.exe"))};
    for (const QString &address : unsafe)
        EXPECT_FALSE(VLProduktManager2::acceptableCoverUrl(QUrl(address))) << address.toStdString();
    EXPECT_TRUE(VLProduktManager2::acceptableCoverUrl(QUrl(cover(QStringLiteral("570310.png?v=3")))));
    // The query is not part of the file name, so "570310.png?v=3" is stored as 570310.png.
    EXPECT_EQ(VLProduktManager2::coverFileName(QUrl(QStringLiteral("https://h/x/covers/570310.png?v=3"))),
              QStringLiteral("570310.png"));
    // Plain http only while the content server is plain http.
    EXPECT_TRUE(VLProduktManager2::acceptableCoverUrl(QUrl(QStringLiteral("http://127.0.0.1:1/c.jpg"))));
    // The check reads the setting at the time of the call, so changing the base address is enough
    // to change its answer; no connection is made. The address is put back before the manager
    // below needs the server.
    setBaseUrl(QStringLiteral("https://127.0.0.1:1/vlw/xml/desktop/"));
    EXPECT_FALSE(VLProduktManager2::acceptableCoverUrl(QUrl(QStringLiteral("http://127.0.0.1:1/c.jpg"))));
    setBaseUrl(baseUrl);

    QList<Product> products;
    // Gives every address its own product, 570400 to 570406, so each goes through a real list as
    // well.
    for (int i = 0; i < unsafe.size(); ++i)
        products.append({QString::number(570400 + i), QStringLiteral("P%1").arg(i), unsafe.at(i)});
    serve("liste/produkte", productList(QStringLiteral("5"), products));
    // The file does exist on the server, so its absence from the theme folder cannot come from a
    // failed download.
    writeFile(serverRoot.filePath(QStringLiteral("files/covers/cover.exe")), png(Qt::blue));
    VLProduktManager2 manager;
    manager.setOnlineCheck([] { return true; });
    EXPECT_EQ(run(manager), QList<int>{2});
    EXPECT_TRUE(fileRequests().isEmpty());
    EXPECT_TRUE(QDir(themeFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A refused address costs the product only its cover; the record stays in the list.
    for (const ProductDetailInfo *record : manager.pdiMap())
        EXPECT_EQ(record->cover.toImage(), manager.defaultCover().toImage()) << record->thumbnail.toStdString();
}

TEST_F(ProduktManager, RecordsAndLookups)
{
    // 570330 occurs twice and the later entry wins, which leaves two records. The entry for 570310
    // has an empty language and is read as "de".
    writeLocalList(productList(QStringLiteral("5"),
                               {{QStringLiteral("570330"), QStringLiteral("Erster"), QString()},
                                {QStringLiteral("570310"), QStringLiteral("Ohne Sprache"), QString(), QString()},
                                {QStringLiteral("570330"), QStringLiteral("Späterer"), QString(), QStringLiteral("en")}}));
    ASSERT_TRUE(server.SetRefusing(true));
    VLProduktManager2 manager;
    EXPECT_EQ(run(manager), QList<int>{2});
    ASSERT_EQ(manager.pdiMap().size(), 2);
    const ProductDetailInfo *later = manager.pdi(QStringLiteral("570330"));
    ASSERT_NE(later, nullptr);
    // The list says p570330, but the record's product id is the atlas id; that is why lookups by
    // either id find the same record.
    EXPECT_EQ(later->productId, later->atlasId);
    EXPECT_EQ(later->title, QStringLiteral("Späterer"));
    EXPECT_EQ(later->language, QStringLiteral("en"));
    EXPECT_EQ(manager.pdi(QStringLiteral("570310"))->language, QStringLiteral("de"));
    EXPECT_EQ(manager.pdiFromAId(QStringLiteral("570330")), later);
    EXPECT_EQ(manager.pIdFromAId(QStringLiteral("570310")), QStringLiteral("570310"));
    // Unknown and empty ids are ordinary input for the lookups: texts come back empty and records
    // as null.
    EXPECT_EQ(manager.titelFromAId(QStringLiteral("570999")), QString());
    EXPECT_EQ(manager.pdi(QString()), nullptr);
    EXPECT_FALSE(manager.has(QString()));
    EXPECT_EQ(manager.pdiFromAId(QString()), nullptr);
    EXPECT_EQ(manager.getActivePdi(), QString());
    EXPECT_EQ(manager.activPa(), nullptr);
}

TEST_F(ProduktManager, ChoiceIsStoredAndMarkedActiveAtTheNextStart)
{
    writeLocalList(localList());
    ASSERT_TRUE(server.SetRefusing(true));
    {
        Settings(QStringLiteral("produktmanager")).setValue(QStringLiteral("id"), QStringLiteral("570310"));
        VLProduktManager2 manager;
        // The constructor already reads the stored id, before any list is loaded; the active mark
        // on the record follows with the list.
        EXPECT_EQ(manager.getCurrentProdukt(), QStringLiteral("570310"));
        EXPECT_EQ(run(manager), QList<int>{2});
        EXPECT_TRUE(manager.pdi(QStringLiteral("570310"))->active);
        EXPECT_EQ(manager.getActivePdi(), QStringLiteral("570310"));

        // The saved list has one product, so a second is put into the map by hand to have
        // something to switch to.
        manager.pdiMap().insert(QStringLiteral("570320"), new ProductDetailInfo);
        manager.pdi(QStringLiteral("570320"))->productId = QStringLiteral("570320");
        QSignalSpy start(&manager, &VLProduktManager2::signalStart);
        // Button 3 chooses the product without starting it. Button 4, used further down, chooses
        // it and also emits signalStart.
        manager.slotButtonClicked(QStringLiteral("570320"), 3);
        EXPECT_EQ(manager.getActivePdi(), QStringLiteral("570320"));
        EXPECT_FALSE(manager.pdi(QStringLiteral("570310"))->active);
        EXPECT_EQ(manager.getCurrentProdukt(), QStringLiteral("570320"));
        EXPECT_EQ(start.count(), 0);
        // The id passed differs from the current one, so a button that wrongly made a choice would
        // be noticed.
        for (int other : {0, 1, 2, 5})
            manager.slotButtonClicked(QStringLiteral("570310"), other);
        EXPECT_EQ(manager.getCurrentProdukt(), QStringLiteral("570320"));
        manager.slotButtonClicked(QStringLiteral("570310"), 4);
        EXPECT_EQ(start.count(), 1);
        EXPECT_EQ(manager.getActivePdi(), QStringLiteral("570310"));
        // Writes the current id to the settings; the block ends the manager before the value is
        // read back.
        manager.saveData();
    }
    EXPECT_EQ(Settings(QStringLiteral("produktmanager")).value(QStringLiteral("id")).toString(),
              QStringLiteral("570310"));
    // An id the list does not hold is stored as none.
    VLProduktManager2 manager;
    // This manager was never initialized and its list is empty, so the id cannot be found and an
    // empty one is saved over 570310.
    manager.setCurrentProdukt(QStringLiteral("570999"));
    manager.saveData();
    EXPECT_EQ(Settings(QStringLiteral("produktmanager")).value(QStringLiteral("id")).toString(), QString());
}

TEST_F(ProduktManager, NetworkButtonOfTheChooserIsHeardOnce)
{
    VLProduktManager2 manager;
    QSignalSpy network(&manager, &VLProduktManager2::signalNetwork);
    // The chooser can be had before initialize(). A button connected twice would make the count 2.
    auto *button = manager.ps()->findChild<QAbstractButton *>(QStringLiteral("btnNetwork"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(network.count(), 1);
}

} // namespace
