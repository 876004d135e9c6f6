// The update manager: a whole check against the loopback content-server stand-in (which
// requests it sends, when it falls back to the installed content file, when it fails), the
// content file written back after an install, and the checks before a downloaded program
// package is handed to the system's software installer.
#include "BoxAnswerer.h"
#include "CContentStandIn.h"
#include "DebianPackage.h"
#include "ProduktFileStructure.h"
#include "QuitRequest.h"
#include "TestServices.h"
#include "UpdateManager.h"
#include "UpdateParser.h"
#include "VLNetworkInfo.h"
#include "VLNetworkManager.h"
#include "WaitFor.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QNetworkProxy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The installed state at level 7. The theme has no id and is therefore known as theme#570310,
// after the atlas. Two dbsearch entries make sure that the id, and not just the tag, picks the
// right one.
const QByteArray InstalledContent = "<hrz><extras update=\"7\" version=\"7\">"
                                    "<theme><version>1.0</version><link>l/T.zip</link></theme>"
                                    "<dbsearch id=\"6\"><version>1</version></dbsearch>"
                                    "<dbsearch id=\"7\"><version>2</version></dbsearch>"
                                    "</extras></hrz>";

// Differs from the installed content in three places: level 8 instead of 7, theme 1.1 instead of
// 1.0, and dbsearch 7 at 3 instead of 2. dbsearch 6 is equal on both sides and must never be
// offered.
const QByteArray UpdateList = "<hrz><extras update=\"8\" version=\"8\">"
                              "<theme><version>1.1</version><link>l/T.zip</link></theme>"
                              "<dbsearch id=\"6\"><version>1</version></dbsearch>"
                              "<dbsearch id=\"7\"><version>3</version></dbsearch>"
                              "</extras></hrz>";

// An installed atlas 570310 (content file in the material folder), the stand-in as its
// content server and the network hub for the connection dialog.
class Installation : public TestServices
{
public:
    // The order matters: material path and server address have to be in the settings file before
    // the file structure is created and initialised, and the atlas id is set before init(). The
    // content file is written last, into the folder made at the start.
    Installation()
    {
        setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        material = dir.filePath(QStringLiteral("Material"));
        QDir().mkpath(material + QStringLiteral("/Ressourcen"));
        listening = server.Listen();
        server.SetRoot(root.path());
        QSettings settings(settingFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("produkt/materialpath"), material);
        settings.setValue(QStringLiteral("contentserver/baseurl"), server.BaseUrl());
        // Puts the values into the file now, since `settings` itself lives until the end of the
        // constructor.
        settings.sync();
        files = std::make_unique<ProduktFileStructure>();
        files->setAtlasId(QStringLiteral("570310"));
        files->init();
        writeFile(contentFile(), InstalledContent);
        // The server reports level 7, the same as installed, so by default a check has no reason
        // to fetch the list. Tests that need the list serve a version answer with level 8.
        serve(QStringLiteral("version"), "<hrz><karte><version>1</version><update>7</update></karte></hrz>");
        serve(QStringLiteral("liste"), UpdateList);
    }
    // The hub has no other owner. It is deleted here, while the server and the folders still
    // exist; deleting null is fine when no test asked for it.
    ~Installation() override { delete hub; }

    ProduktFileStructure *productFiles() override { return files.get(); }
    // The program's hub, which the program hands to its update service.
    VLNetworkManager *networkManager()
    {
        // Created on first use and the same object from then on, so the manager and the dialog
        // answerer work with one dialog. The tests declare their UpdateManager after the
        // installation, so it is destroyed before the hub it points to.
        if (!hub)
            hub = new VLNetworkManager;
        return hub;
    }

    QString contentFile() const { return material + QStringLiteral("/Ressourcen/vl1_570310.xml"); }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // ASSERT_TRUE needs a function returning void and leaves just this one. The test goes on
        // after a failed write, with the failure recorded.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void serve(const QString &request, const QByteArray &body)
    {
        // The request kind is the folder and the atlas id the file name: "liste" becomes
        // xml/liste/570310.xml. Serving the same kind again replaces the answer.
        QDir(root.path()).mkpath(QStringLiteral("xml/") + request);
        writeFile(root.filePath(QStringLiteral("xml/%1/570310.xml").arg(request)), body);
    }
    // How many requests of that kind ("version", "liste") reached the stand-in.
    int sent(const QByteArray &kind) const
    {
        // Counts since the server started, not since the last check, so a test with several checks
        // compares differences or running totals.
        int count = 0;
        for (const QByteArray &head : server.Requests())
            count += head.contains("X-License-Request: " + kind) ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    QTemporaryDir root;
    QString material;
    // A pointer, because the object may be created only after the constructor has written the
    // settings.
    std::unique_ptr<ProduktFileStructure> files;
    CContentStandIn server;
    bool listening = false;
    VLNetworkManager *hub = nullptr;
};

// A check from start to its one signal; false when the signal did not come.
bool runCheck(UpdateManager &manager, bool interactive, int *heard)
{
    // Ends the connection when this function returns. Without it a second check on the same
    // manager would be counted twice, as both connections would raise the caller's counter.
    QObject context;
    *heard = 0;
    QObject::connect(&manager, &UpdateManager::signalUpdates, &context, [heard] { ++*heard; });
    manager.checkForUpdates(interactive);
    // The signal never arrives inside the call that started the check.
    EXPECT_EQ(*heard, 0);
    const bool ended = waitFor([&] { return *heard > 0; }, 20000);
    // Gives a second signal that is already queued the chance to arrive, so that the tests
    // expecting exactly one would notice it.
    QCoreApplication::processEvents();
    return ended;
}

// Answers the connection dialog each time it opens, in order: accepted or rejected.
class DialogAnswerer : public QObject
{
public:
    // Looks for the dialog by timer, because the test is waiting inside runCheck while the dialog
    // is open and cannot answer it itself. `hub` is kept as a bare pointer and must outlive this
    // object.
    DialogAnswerer(VLNetworkManager *hub, QList<bool> answers)
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this, hub] {
            VLNetworkInfo *dialog = hub->networkInfo();
            // Once the answers are used up, a further dialog is left open and not counted; the
            // check then has nobody to answer it.
            if (!dialog->isVisible() || m_answers.isEmpty())
                return;
            // Counts the dialogs answered, which is how the test knows that the second one
            // appeared.
            ++shown;
            m_answers.takeFirst() ? dialog->accept() : dialog->reject();
        });
        m_timer.start();
    }
    int shown = 0;

private:
    QList<bool> m_answers;
    QTimer m_timer;
};

} // namespace

TEST(UpdateManager, EqualLevelsEvaluateTheInstalledFile)
{
    Installation f;
    ASSERT_TRUE(f.listening);
    UpdateManager manager;
    manager.setNetworkManager(f.networkManager());
    int heard = 0;
    ASSERT_TRUE(runCheck(manager, false, &heard));
    EXPECT_EQ(heard, 1);
    // The version request is sent, but its level 7 equals the installed one, so the list is not
    // asked for and the installed file is evaluated instead.
    EXPECT_EQ(f.sent("version"), 1);
    EXPECT_EQ(f.sent("liste"), 0);
    EXPECT_FALSE(manager.hasFailed());
    EXPECT_TRUE(manager.isQuiet());
    // The installed file offers what is installed: nothing.
    EXPECT_TRUE(manager.updateInfo().isEmpty());
    EXPECT_EQ(manager.installedVersions().value("database"), "0.0.7.0");
    EXPECT_EQ(manager.installedVersions().value("dbsearch#7"), "2");
    EXPECT_EQ(manager.installedVersions().value("theme#570310"), "1.0");
}

TEST(UpdateManager, NewerLevelFetchesTheUpdateList)
{
    Installation f;
    ASSERT_TRUE(f.listening);
    // Replaces the default answer. Level 8 is above the installed 7, which makes the manager go on
    // to the list.
    f.serve(QStringLiteral("version"), "<hrz><karte><version>1</version><update>8</update></karte></hrz>");
    UpdateManager manager;
    manager.setNetworkManager(f.networkManager());
    int heard = 0;
    ASSERT_TRUE(runCheck(manager, false, &heard));
    EXPECT_EQ(f.sent("liste"), 1);
    EXPECT_FALSE(manager.hasFailed());
    // Three entries for the three differences between the two files; dbsearch#6 is missing because
    // its version is 1 in both.
    EXPECT_EQ(manager.updateInfo().keys(), (QStringList{"database", "dbsearch#7", "theme#570310"}));

    // A wrong hash on the list falls back to the installed file.
    f.server.SetFault("liste/570310", CContentStandIn::Fault::WrongHash);
    ASSERT_TRUE(runCheck(manager, false, &heard));
    // The total of both checks: the list was requested again and then rejected. The three offers
    // of the first check are gone too, because the installed file offers nothing over itself.
    EXPECT_EQ(f.sent("liste"), 2);
    EXPECT_FALSE(manager.hasFailed());
    EXPECT_TRUE(manager.updateInfo().isEmpty());
}

TEST(UpdateManager, FailuresAndTheConnectionDialog)
{
    Installation f;
    ASSERT_TRUE(f.listening);
    UpdateManager manager;
    manager.setNetworkManager(f.networkManager());
    int heard = 0;

    // Quiet, the version request failing: the installed file, and no failure.
    f.server.SetFault("version/570310", CContentStandIn::Fault::ServerError);
    ASSERT_TRUE(runCheck(manager, false, &heard));
    EXPECT_FALSE(manager.hasFailed());
    EXPECT_EQ(heard, 1);

    // Interactive: the dialog; OK asks again, Abbrechen evaluates locally.
    {
        // The fault set above is still active. OK sends the version request again, which fails and
        // opens the dialog a second time; rejecting that one ends the asking. Hence two dialogs
        // and two requests.
        DialogAnswerer dialog(f.networkManager(), {true, false});
        // sent() also counts the request of the quiet check before, so the difference is taken.
        const int before = f.sent("version");
        ASSERT_TRUE(runCheck(manager, true, &heard));
        EXPECT_EQ(dialog.shown, 2);
        EXPECT_EQ(f.sent("version") - before, 2);
        EXPECT_FALSE(manager.isQuiet());
        EXPECT_FALSE(manager.hasFailed());
        EXPECT_EQ(heard, 1);
    }

    // An unusable installed file after a failed list: failure.
    f.server.SetFault("version/570310", CContentStandIn::Fault::None);
    f.serve(QStringLiteral("version"), "<hrz><karte><version>1</version><update>8</update></karte></hrz>");
    f.server.SetFault("liste/570310", CContentStandIn::Fault::WrongHash);
    Installation::writeFile(f.contentFile(), "<hrz><extras update=\"7\"/>kaputt");
    ASSERT_TRUE(runCheck(manager, false, &heard));
    EXPECT_TRUE(manager.hasFailed());

    // No content file: failure at once, nothing sent.
    QFile::remove(f.contentFile());
    // Taken after the earlier checks, so that an unchanged count proves that this one sent
    // nothing. The failure is still announced by the signal, once and after the call has returned.
    const int requests = f.server.RequestCount();
    ASSERT_TRUE(runCheck(manager, false, &heard));
    EXPECT_TRUE(manager.hasFailed());
    EXPECT_EQ(f.server.RequestCount(), requests);
    EXPECT_EQ(heard, 1);
}

TEST(UpdateManager, WritingBackTheContentFile)
{
    // The long form loses its leading "0.0." and its trailing ".0". Zeros further inside stay, as
    // in 1.0.5 and in the 10, and a value with nothing in between becomes empty.
    EXPECT_EQ(UpdateManager::denormalised("0.0.10.0"), "10");
    EXPECT_EQ(UpdateManager::denormalised("0.0.1.0.5.0"), "1.0.5");
    EXPECT_EQ(UpdateManager::denormalised("0.0..0"), "");

    Installation f;
    ASSERT_TRUE(f.listening);
    f.serve(QStringLiteral("version"), "<hrz><karte><version>1</version><update>8</update></karte></hrz>");
    UpdateManager manager;
    manager.setNetworkManager(f.networkManager());
    int heard = 0;
    // With level 8 served, the document the parser holds afterwards is the fetched list, with its
    // newer versions. That is what gets written back below.
    ASSERT_TRUE(runCheck(manager, false, &heard));
    ASSERT_NE(manager.updateParser()->document(), nullptr);

    // Only the theme was installed: the levels stay the installed ones, dbsearch#7 and
    // the theme get their installed versions back, an absent key changes nothing.
    manager.writeModDatabase({QStringLiteral("theme#570310"), QStringLiteral("dbsearch#7"), QStringLiteral("atlas#1")});
    QFile file(f.contentFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument written;
    ASSERT_TRUE(written.setContent(file.readAll()));
    // The file now has the list's content with installed values put back: the levels 8 return to
    // 7, the theme's 1.1 to 1.0 and dbsearch 7 from 3 to 2. dbsearch 6 was not named and keeps its
    // 1.
    const QDomElement extras = written.documentElement().firstChildElement("extras");
    EXPECT_EQ(extras.attribute("update"), "7");
    EXPECT_EQ(extras.attribute("version"), "7");
    EXPECT_EQ(extras.firstChildElement("theme").firstChildElement("version").text(), "1.0");
    QDomElement search = extras.firstChildElement("dbsearch");
    EXPECT_EQ(search.firstChildElement("version").text(), "1");
    EXPECT_EQ(search.nextSiblingElement("dbsearch").firstChildElement("version").text(), "2");

    // An unwritable file keeps the old one and the parser.
    ASSERT_TRUE(runCheck(manager, false, &heard));
    // The path leads below the content file, which is a plain file and no folder, so nothing can
    // be created there.
    manager.setDataFilename(f.dir.filePath(QStringLiteral("Material/Ressourcen/vl1_570310.xml/x")));
    manager.writeDatabase();
    EXPECT_NE(manager.updateParser()->document(), nullptr);
}

TEST(UpdateManager, ProgramPackageTable)
{
    Installation f;
    const QString folder = f.dir.filePath(QStringLiteral("Download"));
    QDir().mkpath(folder);
    // atlas.deb is the one valid package. fremd.deb has the same version under another package
    // name, so the name inside the package must decide and not the file's name.
    ASSERT_TRUE(buildDebianPackage(folder, QStringLiteral("atlas"), UpdateManager::packageName(), QStringLiteral("2.7.0.1")));
    ASSERT_TRUE(buildDebianPackage(folder, QStringLiteral("fremd"), QStringLiteral("other"), QStringLiteral("2.7.0.1")));
    // Points to the valid package in the same folder, so being a link is the one thing that can
    // get it refused.
    QFile::link(QDir(folder).filePath(QStringLiteral("atlas.deb")), QDir(folder).filePath(QStringLiteral("link.deb")));
    // A copy of the valid package, so that the permissions changed next are its single difference.
    // They let the group and others write to it.
    QFile::copy(QDir(folder).filePath(QStringLiteral("atlas.deb")), QDir(folder).filePath(QStringLiteral("offen.deb")));
    QFile::setPermissions(QDir(folder).filePath(QStringLiteral("offen.deb")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteGroup
                              | QFileDevice::WriteOther | QFileDevice::ReadOther);
    const QString outside = f.dir.filePath(QStringLiteral("Outside"));
    QDir().mkpath(outside);
    ASSERT_TRUE(buildDebianPackage(outside, QStringLiteral("draussen"), UpdateManager::packageName(), QStringLiteral("2.7.0.1")));
    // The target is a valid package too, but it lies outside the download folder and is reached
    // through a link within it.
    QFile::link(QDir(outside).filePath(QStringLiteral("draussen.deb")), QDir(folder).filePath(QStringLiteral("draussen.deb")));

    // The defaults describe the valid package, and each row changes what it tests. Records name
    // the downloaded archive: atlas.zip stands for the package atlas.deb beside it.
    auto record = [](const char *file, const char *version = "2.7.0.1", const char *hash = "abc") {
        UpdateInfo info;
        info.fileName = QString::fromLatin1(file);
        info.version = QString::fromLatin1(version);
        info.hash = QString::fromLatin1(hash);
        return info;
    };
    const struct Row {
        const char *what;
        // False passes a null pointer instead of a record; `info` is then not used.
        bool hasRecord;
        UpdateInfo info;
        QList<QMessageBox::StandardButton> answers;
        // What the opener set for the row returns. False plays a system that cannot open the
        // package.
        bool opens;
        bool result;
        // Problems with the record or the file itself end without a box. A package with the wrong
        // name or version inside gives one box, as does the question before installing, and a
        // failing opener adds a second.
        int boxes;
    } rows[] = {
        {"no record", false, {}, {}, true, false, 0},
        {"no hash", true, record("atlas.zip", "2.7.0.1", ""), {}, true, false, 0},
        {"package missing", true, record("fehlt.zip"), {}, true, false, 0},
        {"bad name", true, record("-atlas.zip"), {}, true, false, 0},
        {"symbolic link", true, record("link.zip"), {}, true, false, 0},
        {"outside the folder", true, record("draussen.zip"), {}, true, false, 0},
        {"writable by others", true, record("offen.zip"), {}, true, false, 0},
        {"another package", true, record("fremd.zip"), {QMessageBox::Ok}, true, false, 1},
        {"another version", true, record("atlas.zip", "2.8"), {QMessageBox::Ok}, true, false, 1},
        {"valid, Cancel", true, record("atlas.zip"), {QMessageBox::Cancel}, true, false, 1},
        {"valid, opener fails", true, record("atlas.zip"), {QMessageBox::Ok, QMessageBox::Ok}, false, false, 2},
        // Last: the program is asked to quit, after which no box would open any more.
        {"valid, Ok", true, record("atlas.zip"), {QMessageBox::Ok}, true, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QList<QUrl> opened;
        // The opener is shared by the whole class and captures this row's variables by reference,
        // so each row has to set its own.
        UpdateManager::setOpener([&](const QUrl &url) {
            opened << url;
            return row.opens;
        });
        BoxAnswerer boxes(row.answers);
        EXPECT_EQ(UpdateManager::runProgramUpdate(folder, row.hasRecord ? &row.info : nullptr), row.result);
        // A successful run asks the program to quit. The request is taken back, or it would reach
        // the tests that run afterwards in the same process.
        if (row.result)
            takeBackQuitRequest();
        EXPECT_EQ(boxes.texts.size(), row.boxes);
        EXPECT_EQ(boxes.unexpected, 0);
        if (row.result) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("atlas.deb"))));
        } else if (row.boxes == 2) {
            // The package was tried first; when that failed, the download folder was opened in its
            // place.
            ASSERT_EQ(opened.size(), 2);
            // `folder` is absolute and begins with a slash itself, so the expected text has four
            // slashes after "file:".
            EXPECT_EQ(opened.last().toString(), QStringLiteral("file:///") + folder);
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
        // Applies to the valid rows with a single box, Cancel and Ok; the row with the failing
        // opener has two boxes and is left out.
        if (row.boxes == 1 && QString::fromLatin1(row.what).startsWith("valid")) {
            EXPECT_EQ(boxes.titles.value(0), "Neueste Programmversion");
            EXPECT_TRUE(boxes.texts.value(0).contains(QStringLiteral("\"%1\".\n\r").arg(folder)));
        }
        if (QString::fromLatin1(row.what).startsWith("another")) {
            EXPECT_EQ(boxes.texts.value(0),
                      "Das heruntergeladene Programmpaket ist ungültig und wird nicht installiert.");
        }
    }
    // The last opener refers to variables of a finished row and must not remain set after the
    // test.
    UpdateManager::setOpener(nullptr);
}
