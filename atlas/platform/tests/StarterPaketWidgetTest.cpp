// The starter-package run against the loopback content-server stand-in, with the real
// unzip tool and temporary roots: two atlases installed end to end with their status
// lines, every way a run fails (each ending once, with its code and nothing installed),
// the program update, and a lock held by a second program.
#include "BoxAnswerer.h"
#include "CContentStandIn.h"
#include "DebianPackage.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "Produktansicht.h"
#include "QProgressIndicator.h"
#include "Settings.h"
#include "StarterPaketManager.h"
#include "TestArchive.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "VelmoraResources.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QNetworkProxy>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Fault = CContentStandIn::Fault;

// One package of a starter answer.
struct Package
{
    // The element name in the answer: "extra", "theme" or "program". Together with the id it forms
    // the key by which the packages are ordered, for example "theme#570320".
    QString tag;
    QString id;
    // Decides where the content ends up: the named folders receive it directly, an empty target
    // means the Ressourcen folder, and an unknown one such as "Andere" is only unpacked in the
    // download folder.
    QString target;
    QString link;  // the path below the stand-in's "files/", or a whole URL
    // Hex digits of the archive's SHA-1, written into the answer as they stand. Rows that test a
    // refusal put a wrong or an empty value here.
    QByteArray hash;
    // Only the program update test gives another version.
    QString version = QStringLiteral("1.0");
};

// Ties one manager to one card and to a content server on the loopback address. A test first puts
// archives and an answer below serverRoot, then calls run(), and the connections made in SetUp()
// collect the end codes and the status lines meanwhile. The card is declared before the manager
// and so outlives it, as the manager is handed the card's address.
class StarterPaket : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        initVelmoraResources();
        // Both roots are moved into the temporary folder before material() or the manager asks for
        // a path.
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(dir.filePath(QStringLiteral("shared"))));
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        Settings::reset();
        // Keeps a proxy set on the machine from getting between the manager and the loopback
        // server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ASSERT_TRUE(server.Listen());
        server.SetRoot(serverRoot.path());
        // The address is read only after Listen() has succeeded; a failed ASSERT in SetUp() keeps
        // the test body from running.
        Settings(QStringLiteral("contentserver")).setValue(QStringLiteral("baseurl"), server.BaseUrl());
        // The platform asks for the material folder before a run: it exists.
        QDir().mkpath(material());
        manager.setCardProvider([this] { return &card; });
        QObject::connect(&manager, &StarterPaketManager::signalStarterPaketCode,
                         [this](int code) { codes << code; });
        // The status line as each package is asked for.
        QObject::connect(&server, &CContentStandIn::RequestReceived, [this](const QByteArray &head) {
            // The space before the path ties the match to the start of the request's target, so
            // requests for the product answers are not recorded here.
            if (head.contains(" /files/"))
                statusAtRequest << card.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
        });
    }

    void TearDown() override { Settings::reset(); }

    static QString publicFolder() { return PlattformFileStructure::defaultPublicPath(); }
    static QString material() { return publicFolder() + QStringLiteral("/Material"); }
    static QString download() { return StarterPaketManager::downloadFolder(); }
    static QString themeOf(const QString &atlas)
    {
        ProduktFileStructure files;
        files.setAtlasId(atlas);
        return files.themePath();
    }

    // Zips the entries (path → content) into files/<name> of the stand-in; its hash.
    QByteArray serveArchive(const QString &name, const QMap<QString, QByteArray> &entries)
    {
        const QByteArray hash = zipTestArchive(serverRoot.filePath(QStringLiteral("files/") + name), entries);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns nothing.
        EXPECT_FALSE(hash.isEmpty());
        return hash;
    }

    // Writes the answer for one atlas, replacing an earlier one. An empty list gives an answer
    // that is well formed but has no packages. The values go in unescaped, so they must not hold
    // characters such as "<" or "&".
    void serveAnswer(const QString &atlas, const QList<Package> &packages)
    {
        QByteArray xml = "<hrz><extras update=\"1\" version=\"1\">";
        for (const Package &p : packages) {
            const QString link = p.link.contains(QLatin1Char(':')) || p.link.isEmpty()
                ? p.link
                : QStringLiteral("@BASE@/files/") + p.link;
            // Only a program entry gets a description, which the update question later shows as
            // its last line.
            xml += "<" + p.tag.toUtf8() + " id=\"" + p.id.toUtf8() + "\"><version>" + p.version.toUtf8()
                + "</version><title>" + p.id.toUtf8() + "</title><link>" + link.toUtf8() + "</link><size>10</size>"
                + "<target>" + p.target.toUtf8() + "</target><hash>" + p.hash + "</hash><description>"
                + (p.tag == QLatin1String("program") ? "Neue Version" : "") + "</description></" + p.tag.toUtf8()
                + ">";
        }
        xml += "</extras></hrz>";
        ASSERT_TRUE(writeTestFile(serverRoot.filePath(QStringLiteral("xml/liste/%1.xml").arg(atlas)), xml));
    }

    // A whole product's packages, one per kind of target, and its answer.
    void serveProduct(const QString &atlas)
    {
        // The entries of a theme archive begin below the Theme folder, so this is the theme's path
        // with that front part removed.
        const QString theme = QDir(publicFolder() + QStringLiteral("/Theme")).relativeFilePath(themeOf(atlas));
        // Atlas 570320 gives the map 570320_010_01_01, whose ini file repeats the name:
        // 570320_010_01_01/K_570320_010_01_01.ini.
        const QString map = atlas + QStringLiteral("_010_01_01");
        // Six packages, which is why the status lines of a full run count up to "6 von 6".
        serveAnswer(atlas,
                    {{"extra", "M_" + atlas, "Material", "M_" + atlas + ".zip",
                      serveArchive("M_" + atlas + ".zip", {{map + "/K_" + map + ".ini", "VERSION\t1.0\n"}})},
                     {"theme", atlas, "Theme", "T_" + atlas + ".zip",
                      serveArchive("T_" + atlas + ".zip", {{theme + "/res.dat", "skin"}, {theme + "/colors.txt", "1"}})},
                     {"extra", "S_" + atlas, "ThumbnailsSeiten", "S_" + atlas + ".zip",
                      serveArchive("S_" + atlas + ".zip", {{"ThumbnailsSeiten/T_" + atlas + "_1.ialpha", "t"}})},
                     {"extra", "R_" + atlas, "ReduzurUvevev", "R_" + atlas + ".zip",
                      serveArchive("R_" + atlas + ".zip", {{"r_" + atlas + ".dat", "r"}})},
                     {"extra", "D_" + atlas, "", "D_" + atlas + ".zip",
                      serveArchive("D_" + atlas + ".zip", {{"tab_" + atlas + ".txt", "tab"}})},
                     {"extra", "O_" + atlas, "Andere", "O_" + atlas + ".zip",
                      serveArchive("O_" + atlas + ".zip", {{"andere_" + atlas + ".txt", "o"}})}});
    }

    // Starts a run and waits for its end; the codes heard, a little after the first.
    QList<int> run(const QStringList &atlases)
    {
        // Only the codes are cleared. The status lines and the server's requests add up over all
        // runs of one test, so counts after a second run include the first.
        codes.clear();
        manager.getStarterPaketFromList(atlases);
        EXPECT_TRUE(waitFor([this] { return !codes.isEmpty(); }, 60000));
        // A second end signal would arrive in this pause, so comparing the result with a list of
        // one code also proves that the run ended only once.
        waitFor([] { return false; }, 200);
        return codes;
    }
    // Searches the whole request head, so header lines can be counted as well as paths. It matches
    // parts of strings: a short pattern may hit more than one file.
    int requests(const QByteArray &what) const
    {
        int count = 0;
        for (const QByteArray &head : server.Requests())
            count += head.contains(what) ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    QTemporaryDir serverRoot;
    TestServices services;
    CContentStandIn server;
    Produktansicht card;
    StarterPaketManager manager;
    QList<int> codes;
    QStringList statusAtRequest;
};

TEST_F(StarterPaket, TwoAtlasesAreInstalledWithTheirStatusLines)
{
    const QStringList atlases{QStringLiteral("570320"), QStringLiteral("570330")};
    for (const QString &atlas : atlases)
        serveProduct(atlas);
    // No answers are prepared, because a run without trouble must not open any box.
    BoxAnswerer boxes({});
    // One code for the whole run, not one per atlas. Failed runs end with 3 as well, so the result
    // has to be read from hasError() and errorCode().
    EXPECT_EQ(run(atlases), QList<int>{3});
    EXPECT_FALSE(manager.hasError()) << manager.errorCode();
    EXPECT_EQ(manager.errorCode(), StarterPaketManager::NoError);
    EXPECT_EQ(boxes.texts, QStringList());

    // Two atlases with six packages each make 12 requests: entries 0 to 5 belong to the first
    // atlas, and entry 6 starts counting again at 1 for the second.
    ASSERT_EQ(statusAtRequest.size(), 12);
    EXPECT_EQ(statusAtRequest.first(), "Datensatz 1 von 2\nDownload gestartet:\n1 von 6");
    EXPECT_EQ(statusAtRequest.at(5), "Datensatz 1 von 2\nDownload gestartet:\n6 von 6");
    EXPECT_EQ(statusAtRequest.at(6), "Datensatz 2 von 2\nDownload gestartet:\n1 von 6");
    // The last copy progress reached the whole; the card no longer spins.
    EXPECT_EQ(card.findChild<QProgressBar *>()->value(), 100);
    EXPECT_FALSE(card.findChild<QProgressIndicator *>()->isAnimated());

    for (const QString &atlas : atlases) {
        SCOPED_TRACE(atlas.toStdString());
        const QString map = atlas + QStringLiteral("_010_01_01");
        // The file from the package without a target is expected under Ressourcen. The vl1 file is
        // in none of the served archives, so the run itself must have written it.
        for (const QString &file : {map + "/K_" + map + ".ini", "ThumbnailsSeiten/T_" + atlas + "_1.ialpha",
                                    "ReduzurUvevev/r_" + atlas + ".dat", "Ressourcen/tab_" + atlas + ".txt",
                                    "Ressourcen/vl1_" + atlas + ".xml"})
            EXPECT_TRUE(QFileInfo::exists(material() + QLatin1Char('/') + file)) << file.toStdString();
        EXPECT_TRUE(QFileInfo::exists(themeOf(atlas) + QStringLiteral("/res.dat")));
        // Another target is unpacked where it lies and not installed.
        EXPECT_TRUE(QFileInfo::exists(download() + "/andere_" + atlas + ".txt"));
        // The archive is deleted once it has been unpacked.
        EXPECT_FALSE(QFileInfo::exists(download() + "/M_" + atlas + ".zip"));
        ProduktFileStructure files;
        // Asks the platform's own test for an installed product, beyond the single files checked
        // above.
        EXPECT_TRUE(files.existsContent(atlas));
    }
    // The staging folders were moved, and the folders are free again.
    EXPECT_EQ(QDir(download() + QStringLiteral("/Material")).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(QDir(material()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

TEST_F(StarterPaket, EveryErrorCodeEndsTheRunOnceWithItsCode)
{
    for (const int code : {7516, 7517, 7521, 7522, 7525, 7527, 7528, 7529, 7530}) {
        SCOPED_TRACE(code);
        codes.clear();
        // A manager of its own for each code, so that the error recorded for one code cannot
        // influence the next.
        StarterPaketManager fresh;
        EXPECT_EQ(fresh.errorCode(), StarterPaketManager::NoError);
        QObject::connect(&fresh, &StarterPaketManager::signalStarterPaketCode, [this](int c) { codes << c; });
        BoxAnswerer boxes({QMessageBox::Ok});
        fresh.checkErrorCode(code);
        // The end is reported from the event loop, not from within checkErrorCode(), so a caller
        // can finish its own work before the signal arrives.
        EXPECT_TRUE(codes.isEmpty()) << "reported inside the call";
        ASSERT_TRUE(waitFor([this] { return !codes.isEmpty(); }, 10000));
        // Leaves time for a second signal, which would break the comparison with a single 3.
        waitFor([] { return false; }, 100);
        EXPECT_EQ(codes, QList<int>{3});
        EXPECT_TRUE(fresh.hasError());
        EXPECT_EQ(fresh.errorCode(), code);
    }
    // Codes without a transition change nothing.
    for (const int code : {7513, 7514, 7515, 7518, 7519, 7520, 7531}) {
        codes.clear();
        manager.checkErrorCode(code);
        // Reports come only after the call, so checking at once would pass even if one were on its
        // way.
        waitFor([] { return false; }, 50);
        EXPECT_TRUE(codes.isEmpty()) << code;
        EXPECT_FALSE(manager.hasError()) << code;
    }
    // A new run starts without the last one's error.
    manager.setErrorCode(7529);
    serveProduct(QStringLiteral("570320"));
    EXPECT_EQ(run({QStringLiteral("570320")}), QList<int>{3});
    EXPECT_FALSE(manager.hasError());
}

TEST_F(StarterPaket, FailuresEndWithTheirCodeAndInstallNothing)
{
    const QString atlas = QStringLiteral("570320");
    struct Row
    {
        const char *name;
        // Runs after a complete product has been served and spoils only what its row is about, so
        // the expected code has a single cause.
        std::function<void()> arrange;
        int code;
        QString box; // the message shown before the platform's question, if any
    };
    // Holds a colon, so serveAnswer() passes it on unchanged.
    const QString passwd = QStringLiteral("file:///etc/passwd");
    // The codes follow the stage that fails: 7516 for an answer that cannot be parsed, 7527 for an
    // answer whose hash does not match, 7525 for an answer with nothing to fetch, and 7529 for any
    // trouble with a package, from its link to its unpacking.
    const Row rows[] = {
        {"answer not XML",
         [&] { writeTestFile(serverRoot.filePath("xml/liste/" + atlas + ".xml"), "kein xml"); }, 7516, {}},
        {"answer with wrong hash", [&] { server.SetFault("liste/" + atlas.toUtf8(), Fault::WrongHash); }, 7527, {}},
        {"no extras", [&] { serveAnswer(atlas, {}); }, 7525, {}},
        {"first entry without link", [&] { serveAnswer(atlas, {{"extra", "A", "", "", "00"}}); }, 7525, {}},
        {"package missing",
         [&] {
             // The hash has the right length but no such file is served, so the run fails on the
             // server's 404, which the message must contain.
             serveAnswer(atlas, {{"extra", "A", "", "A.zip", "0123456789abcdef0123456789abcdef01234567"}});
         },
         7529, "404"},
        {"package with wrong hash",
         [&] {
             // The archive itself is intact and arrives; only the hash in the answer belongs to
             // something else.
             serveArchive("A.zip", {{"a.txt", "a"}});
             serveAnswer(atlas, {{"extra", "A", "", "A.zip", "0123456789abcdef0123456789abcdef01234567"}});
         },
         7529, "Das heruntergeladene Startpaket ist beschädigt."},
        {"package without any hash",
         [&] {
             // A hash can come from the answer or from the server. Here both are left out, and a
             // package that cannot be checked must be refused.
             serveArchive("A.zip", {{"a.txt", "a"}});
             server.SetFault("/files/A.zip", Fault::NoHash);
             serveAnswer(atlas, {{"extra", "A", "", "A.zip", ""}});
         },
         7529, {}},
        {"a file link", [&] { serveAnswer(atlas, {{"extra", "A", "", passwd, "00"}}); }, 7529, {}},
        {"name starting with a dash",
         [&] { serveAnswer(atlas, {{"extra", "A", "", "-x.zip", serveArchive("-x.zip", {{"a.txt", "a"}})}}); },
         7529, {}},
        {"name ..", [&] { serveAnswer(atlas, {{"extra", "A", "", "...zip", "00"}}); }, 7529, {}},
        {"archive leading out",
         [&] {
             // Builds an archive by hand whose only entry is named "../x/a.txt": zip runs inside
             // the folder x and reaches the file through the parent folder.
             QTemporaryDir work;
             writeTestFile(work.filePath("x/a.txt"), "a");
             const QString archive = serverRoot.filePath("files/Out.zip");
             QDir().mkpath(QFileInfo(archive).path());
             QProcess zip;
             zip.setWorkingDirectory(work.filePath("x"));
             zip.start("zip", {"-q", archive, "../x/a.txt"});
             zip.waitForFinished(30000);
             // The hash is the archive's true one, so the check of the download passes and the
             // refusal has to come from the unpacking.
             serveAnswer(atlas, {{"extra", "Out", "", "Out.zip",
                                  QCryptographicHash::hash(readTestFile(archive), QCryptographicHash::Sha1).toHex()}});
         },
         7529, {}},
        // A later package fails: the earlier one is unpacked, nothing is installed.
        {"second package with wrong hash",
         [&] {
             // A is valid and comes first, so the run has already unpacked something when B fails.
             const QByteArray good = serveArchive("A.zip", {{"a.txt", "a"}});
             serveArchive("B.zip", {{"b.txt", "b"}});
             serveAnswer(atlas, {{"extra", "A", "", "A.zip", good},
                                 {"extra", "B", "", "B.zip", "0123456789abcdef0123456789abcdef01234567"}});
         },
         7529, "Das heruntergeladene Startpaket ist beschädigt."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what earlier rows have left, as an old archive or unpacked file could otherwise
        // decide the result of this row. The helpers create the folders again when they write.
        QDir(serverRoot.path()).removeRecursively();
        QDir(download()).removeRecursively();
        // These are the two routes on which the rows above set a fault; a row that uses another
        // route has to add it here.
        for (const QByteArray &route : {"liste/" + atlas.toUtf8(), QByteArray("/files/A.zip")})
            server.SetFault(route, Fault::None);
        serveProduct(atlas);
        row.arrange();
        // Answers the one message a row may bring. Rows without a text in box must not open any,
        // which the check on the texts below proves.
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_EQ(run({atlas}), QList<int>{3});
        EXPECT_EQ(manager.errorCode(), row.code);
        EXPECT_TRUE(manager.hasError());
        if (row.box.isEmpty())
            EXPECT_EQ(boxes.texts, QStringList());
        else
            EXPECT_TRUE(boxes.texts.value(0).contains(row.box)) << boxes.texts.join('|').toStdString();
        // Nothing installed, nothing outside the download folder.
        EXPECT_TRUE(QDir(material()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << QDir(material()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
        // Where the entry "../x/a.txt" would land if it were unpacked in the download folder: one
        // level up.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(download()).path() + "/x/a.txt"));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(download()).path() + "/a.txt"));
        // Chosen by the start of the row's name, so renaming that row would silently drop this
        // check. The file from A lies in the staging folder below the download folder, not in the
        // installed material.
        if (QByteArray(row.name).startsWith("second")) {
            EXPECT_TRUE(QFileInfo::exists(download() + "/Material/Ressourcen/a.txt"));
        }
    }
    // Counted over all rows together.
    EXPECT_EQ(requests("/etc/passwd"), 0);
    // The archive with the dash was really on offer, so zero requests mean that its name was
    // refused before any download.
    EXPECT_EQ(requests("/files/-x.zip"), 0);
}

// The run for products nobody asked for yet records its failures without a message.
TEST_F(StarterPaket, AQuietRunRecordsItsFailuresWithoutAMessage)
{
    const QString atlas = QStringLiteral("570320");
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        int code;
    } rows[] = {
        {"package missing",
         [&] { serveAnswer(atlas, {{"extra", "A", "", "A.zip", "0123456789abcdef0123456789abcdef01234567"}}); },
         7529},
        {"package with wrong hash",
         [&] {
             serveArchive("A.zip", {{"a.txt", "a"}});
             serveAnswer(atlas, {{"extra", "A", "", "A.zip", "0123456789abcdef0123456789abcdef01234567"}});
         },
         7529},
    };
    // Stays set for the rest of this test; the same failures bring a message box in the test
    // above.
    manager.setQuiet(true);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // No row here sets a fault on the server, so emptying the two folders is enough to start
        // afresh.
        QDir(serverRoot.path()).removeRecursively();
        QDir(download()).removeRecursively();
        serveProduct(atlas);
        row.arrange();
        BoxAnswerer boxes({});
        EXPECT_EQ(run({atlas}), QList<int>{3});
        EXPECT_EQ(manager.errorCode(), row.code);
        EXPECT_EQ(boxes.texts, QStringList());
        // Together with the empty texts this shows that no box appeared, not even one without a
        // prepared answer.
        EXPECT_EQ(boxes.unexpected, 0);
    }
}

TEST_F(StarterPaket, ANewerProgramIsAskedForAndFetchedAlone)
{
    const QString first = QStringLiteral("570320");
    QTemporaryDir build;
    // A real package file under the update manager's own package name, with the same version that
    // the answer announces below.
    ASSERT_TRUE(buildDebianPackage(build.path(), QStringLiteral("atlas"), UpdateManager::packageName(),
                                   QStringLiteral("2.7.0.1")));
    // The deb travels inside a zip like any other package, and unpacking leaves it as atlas.deb in
    // the download folder.
    const QByteArray program = serveArchive("atlas.zip", {{"atlas.deb", readTestFile(build.filePath("atlas.deb"))}});
    const QByteArray theme = serveArchive("T_570320.zip", {{"570320/res.dat", "skin"}});
    const QByteArray extra = serveArchive("E.zip", {{"e.txt", "e"}});
    // Keys in order: "extra#1", "program#linux", "theme#570320".
    serveAnswer(first, {{"extra", "1", "", "E.zip", extra},
                        {"theme", first, "Theme", "T_570320.zip", theme},
                        {"program", "linux", "", "atlas.zip", program, "2.7.0.1"}});
    serveProduct(QStringLiteral("570330"));
    // Without a table there is no update, and the call must cope with the null.
    EXPECT_EQ(StarterPaketManager::hasProgrammUpdate(nullptr), nullptr);

    {
        SCOPED_TRACE("No");
        // Declining ends the whole run: nothing is fetched for this atlas, and the next one is not
        // started either.
        BoxAnswerer boxes({QMessageBox::No});
        EXPECT_EQ(run({first, QStringLiteral("570330")}), QList<int>{3});
        EXPECT_EQ(manager.errorCode(), 7522);
        EXPECT_EQ(boxes.titles, QStringList{"Information"});
        EXPECT_EQ(boxes.texts, QStringList{"Es ist eine Programmaktualisierung vorhanden. Möchten Sie diese nun "
                                           "herunterladen?\nNeue Version"});
        EXPECT_EQ(requests(" /files/"), 0);
    }
    {
        SCOPED_TRACE("Yes, the installer refuses");
        QList<QUrl> opened;
        // Takes the place of the system's opener, so no installer starts during the test;
        // returning false plays one that refuses.
        UpdateManager::setOpener([&opened](const QUrl &url) {
            opened << url;
            return false;
        });
        BoxAnswerer boxes({QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Ok});
        EXPECT_EQ(run({first, QStringLiteral("570330")}), QList<int>{3});
        // The opener refers to the local list above, so it is removed before the ASSERT below
        // could leave this block early.
        UpdateManager::setOpener(nullptr);
        // The same code as after No: it marks a run that ended because of a program update,
        // whatever the answer was.
        EXPECT_EQ(manager.errorCode(), 7522);
        EXPECT_EQ(boxes.unexpected, 0) << boxes.texts.join('|').toStdString();
        ASSERT_GE(opened.size(), 1) << boxes.texts.join('|').toStdString() << " "
                                    << QDir(download()).entryList().join(' ').toStdString();
        EXPECT_EQ(opened.first(), QUrl::fromLocalFile(download() + QStringLiteral("/atlas.deb")));
        // The program under its own position, then the later theme; never the extra
        // before it, and no further atlas.
        EXPECT_EQ(requests("/files/atlas.zip"), 1);
        EXPECT_EQ(requests("/files/T_570320.zip"), 1);
        // In key order the entries are the extra, the program and the theme. Fetching starts at
        // the program, so the extra at position 1 is passed over while the theme at position 3
        // still comes.
        EXPECT_EQ(requests("/files/E.zip"), 0);
        // Requests made for an atlas carry its id in this header, so zero means that nothing was
        // asked for the second atlas.
        EXPECT_EQ(requests("X-License-Param: 570330"), 0);
        // The earlier run fetched no package, so entry 0 belongs to this one. The program is
        // second of three keys, and the line naming the data set is left out.
        EXPECT_EQ(statusAtRequest.value(0), "Download gestartet:\n2 von 3");
        // Nothing installed in place of the program.
        EXPECT_FALSE(QFileInfo::exists(themeOf(first) + QStringLiteral("/res.dat")));
    }
}

TEST_F(StarterPaket, TwoEntriesOfOnePackageNameAreUnpackedOnce)
{
    const QString atlas = QStringLiteral("570320");
    // The two links differ only in their folder: on disk both downloads are called P.zip.
    serveAnswer(atlas, {{"extra", "A", "", "a/P.zip", serveArchive("a/P.zip", {{"p.txt", "a"}})},
                        {"extra", "B", "", "b/P.zip", serveArchive("b/P.zip", {{"p.txt", "b"}})}});
    // Given to the manager so that the test can listen to its signal; the spy has to be in place
    // before the run starts.
    Unzip2 unzip;
    manager.setUnzip(&unzip);
    QSignalSpy unpacked(&unzip, &Unzip2::signalUnzipped);
    BoxAnswerer boxes({});
    EXPECT_EQ(run({atlas}), QList<int>{3});
    EXPECT_FALSE(manager.hasError()) << manager.errorCode();
    EXPECT_EQ(requests("/files/a/P.zip"), 1);
    EXPECT_EQ(requests("/files/b/P.zip"), 1);
    // Both files were fetched but unpacked only once, and the content is that of b, so the
    // unpacking came after the second download.
    ASSERT_EQ(unpacked.size(), 1);
    EXPECT_EQ(unpacked.first().value(0).toString(), "P");
    // The later download replaced the earlier one under the shared name.
    EXPECT_EQ(readTestFile(material() + QStringLiteral("/Ressourcen/p.txt")), "b");
}

TEST(StarterPaketTable, TheProgramEntryIsTheFirstKeyBeginningWithProgram)
{
    QMap<QString, UpdateInfo> map;
    // The capital letter matters: the key is compared with case, so this entry must not be taken
    // for the program.
    map.insert(QStringLiteral("Program#linux"), UpdateInfo());
    map.insert(QStringLiteral("extra#1"), UpdateInfo());
    EXPECT_EQ(StarterPaketManager::hasProgrammUpdate(&map), nullptr);
    map.insert(QStringLiteral("theme#570320"), UpdateInfo());
    map.insert(QStringLiteral("program#linux"), UpdateInfo());
    // Marks the entry, so that the check below can tell it from the others, whose version is
    // empty.
    map[QStringLiteral("program#linux")].version = QStringLiteral("9");
    ASSERT_NE(StarterPaketManager::hasProgrammUpdate(&map), nullptr);
    EXPECT_EQ(StarterPaketManager::hasProgrammUpdate(&map)->version, "9");
}

TEST_F(StarterPaket, CopyProgressWithNothingToCopyLeavesTheBarAlone)
{
    // No run has started, so there is no total from which a percentage could be worked out, and
    // the bar must stay hidden.
    manager.slotCopyProgess(5);
    EXPECT_TRUE(card.findChild<QProgressBar *>()->isHidden());
}

// The child half of the lock test: a second program holding one lock file until killed.
TEST(StarterLockHolder, Holds)
{
    const QString name = QString::fromLocal8Bit(qgetenv("VELMORA_STARTER_LOCK_FILE"));
    // In an ordinary run of all tests the variable is not set, and the test skips itself.
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the second program of the lock test";
    QLockFile file(name);
    ASSERT_TRUE(file.tryLock(1000));
    // Holds the lock until the parent test kills this process. The limit of two minutes ends it
    // even if the parent is gone.
    waitFor([] { return false; }, 120000);
}

TEST_F(StarterPaket, FoldersHeldByAnotherProgramEndTheRunWithoutARequest)
{
    // A complete product is on offer, so only the held lock can stop the run.
    serveProduct(QStringLiteral("570320"));
    const QString held = material() + "/~vlLaqk1640.lock";
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child alone, with the rest of the environment passed on; this process must not
    // see the variable itself.
    environment.insert(QStringLiteral("VELMORA_STARTER_LOCK_FILE"), held);
    holder.setProcessEnvironment(environment);
    // Starts this same test program again, limited to the one test that takes the lock.
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StarterLockHolder.Holds")});
    // Waits for the lock file to appear, as the run could otherwise take the lock before the child
    // does.
    ASSERT_TRUE(holder.waitForStarted() && waitFor([&] { return QFileInfo::exists(held); }, 30000));
    BoxAnswerer boxes({QMessageBox::Ok});
    const QList<int> heard = run({QStringLiteral("570320")});
    // Ended before the checks, so the child does not outlive the test when one of them fails.
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(heard, QList<int>{3});
    EXPECT_EQ(manager.errorCode(), 7530);
    // Not even the product's answer was requested: the locks are taken before the first contact
    // with the server.
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(boxes.texts.size(), 1);
}

} // namespace
