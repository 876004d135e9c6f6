// The downloads page's run against the loopback content-server stand-in, with the real
// unzip tool and temporary folders: where each archive is unpacked and installed, the
// failures that leave the rest of the run intact, cancelling, the lock and the free-space
// checks, the update check with its notices, and a whole run on the small sample product.
#include "BoxAnswerer.h"
#include "Button.h"
#include "CContentStandIn.h"
#include "DebianPackage.h"
#include "TestArchive.h"
#include "KartenDLWidget3.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "QProgressIndicator.h"
#include "QuitRequest.h"
#include "SimpleDownloadManager.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "WaitFor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using K = KartenDLWidget3;
const QString kAtlas = QStringLiteral("570310");

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// The test's application: the product's files and the stand-in as its content server.
class RunServices : public TestServices
{
public:
    // The pointer is borrowed from the fixture and stays null until SetUp() sets it.
    ProduktFileStructure *productFiles() override { return files; }
    ProduktFileStructure *files = nullptr;
};

// A page on its own folders: documents (with the download folder), shared public folder,
// material folder, and the stand-in serving "files/".
class Run : public testing::Test
{
public:
    // The order matters: the folder variables are set before publicFolder() is asked, and the
    // server address is in the setting file before the page is made. The page gets its product
    // files, unzip tool and volume provider last, and each test then adds its rows under the top
    // entry "Karten".
    void SetUp() override
    {
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(root.filePath(QStringLiteral("documents"))));
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(root.filePath(QStringLiteral("shared"))));
        services.setSettingFile(root.filePath(QStringLiteral("atlas.ini")));
        // The installation's shared folder exists; the run locks it.
        QDir().mkpath(publicFolder());
        ASSERT_TRUE(server.Listen());
        server.SetRoot(serverRoot.path());
        // The temporary QSettings object writes its file when it is destroyed at the end of this
        // statement, so the address is on disk from here on.
        QSettings(services.settingFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("contentserver/baseurl"), server.BaseUrl());
        material = root.filePath(QStringLiteral("material"));
        QDir().mkpath(material + QStringLiteral("/Ressourcen"));
        files.setAtlasId(kAtlas);
        files.init();
        files.setMaterialPath(material);
        services.files = &files;
        page = std::make_unique<K>();
        page->setProductFiles(&files);
        page->setUnzip(&unzip);
        // The lambda looks up volumeOf at each call instead of copying it, so a test can put in
        // another function after SetUp() has run.
        page->setVolumeProvider([this](const QString &path) { return volumeOf(path); });
        top = page->topLevelItem(QStringLiteral("Karten"));
    }

    // Answers with a default-made Volume unless a test replaces it; the runs that rely on this are
    // expected to start without a refusal for lack of space.
    std::function<K::Volume(const QString &)> volumeOf = [](const QString &) { return K::Volume(); };

    QString download() const { return page->downloadFolder(); }
    QString publicFolder() const { return PlattformFileStructure::defaultPublicPath(); }

    // Zips the entries (path → content) into files/<name> of the stand-in; its hash.
    QByteArray serveArchive(const QString &name, const QMap<QString, QByteArray> &entries)
    {
        const QByteArray hash = zipTestArchive(serverRoot.filePath(QStringLiteral("files/") + name), entries);
        EXPECT_FALSE(hash.isEmpty());
        return hash;
    }
    // Serves bytes that need not be an archive, for slow transfers and for the unpacking that has
    // to fail. The returned hash is the true one, so a row that carries it gets past the hash
    // comparison.
    QByteArray serveBytes(const QString &name, const QByteArray &bytes)
    {
        EXPECT_TRUE(writeTestFile(serverRoot.filePath(QStringLiteral("files/") + name), bytes));
        return sha1(bytes);
    }
    QString link(const QString &name) const { return server.Origin() + QStringLiteral("/files/") + name; }

    // A ticked row under the top entry: a map when `mapId` is given, else a register entry
    // of that target.
    QTreeWidgetItem *addRow(const QString &title, const QString &name, const QByteArray &hash,
                            const QString &mapId = QString(), const QString &target = QString(),
                            const QString &kind = QStringLiteral("theme"))
    {
        // Map rows start as NotLoaded and register entries as New, and the same value goes into
        // InitialStateRole. An empty name gives an empty link, which makes a row with nothing to
        // fetch.
        QTreeWidgetItem *row = page->itemChild(top);
        row->setText(0, title);
        row->setData(K::StatusColumn, K::StateRole, mapId.isEmpty() ? K::New : K::NotLoaded);
        row->setData(K::StatusColumn, K::InitialStateRole, mapId.isEmpty() ? K::New : K::NotLoaded);
        row->setData(K::StatusColumn, K::LinkRole, name.isEmpty() ? QString() : link(name));
        row->setData(K::StatusColumn, K::SizeRole, 1000);
        row->setData(K::StatusColumn, K::HashRole, QString::fromLatin1(hash));
        if (!mapId.isEmpty()) {
            row->setData(K::StatusColumn, K::MapMarkerRole, true);
            row->setData(K::StatusColumn, K::MapIdRole, mapId);
        } else {
            row->setData(K::StatusColumn, K::ExtraMarkerRole, true);
            row->setData(K::StatusColumn, K::TargetRole, target);
            row->setData(K::StatusColumn, K::KindRole, kind);
            row->setData(K::StatusColumn, K::ExtraKeyRole, kind + QStringLiteral("#") + title);
            // Disabled keeps the user from changing the tick, but the entry still takes part in a
            // run, because the check state set below it counts.
            row->setDisabled(true);
        }
        row->setCheckState(0, Qt::Checked);
        return row;
    }

    // Starts a run with "Auswahl laden" and waits until it asks for the product's reload,
    // or until the page stops downloading; the boxes are answered on the way.
    bool runToEnd()
    {
        // The spy is in place before the click, so a reload asked for early is not missed. The
        // wait has two ways out: the reload signal, or a page that no longer downloads, which is
        // how a program update ends. A click that starts no run meets the second condition at
        // once, so a true result alone does not prove that anything was loaded; `reloaded` tells
        // the two apart.
        QSignalSpy reload(page.get(), &K::signalReloadProduct);
        page->checkDownloadSize();
        page->buttonGroup()->button(K::LoadButton)->click();
        const bool ended = waitFor([&] { return reload.count() > 0 || !page->isDownloading(); }, 60000);
        reloaded = reload.count();
        // The product has reloaded: the owner ends the run.
        if (reloaded)
            page->setDownloading(false);
        return ended;
    }

    static int state(const QTreeWidgetItem *row) { return row->data(K::StatusColumn, K::StateRole).toInt(); }
    // Link, size and hash are emptied once a row has been dealt with. The tests expect this after
    // a failure as well as after success, so it says nothing about the outcome; state() does.
    static bool fetchedOnce(const QTreeWidgetItem *row)
    {
        return row->data(K::StatusColumn, K::LinkRole).toString().isEmpty()
            && row->data(K::StatusColumn, K::SizeRole).toInt() == 0
            && row->data(K::StatusColumn, K::HashRole).toString().isEmpty();
    }
    // The blank after the name is the one that ends the path in an HTTP request line, so a longer
    // name that merely begins with this one is not counted.
    int requestsFor(const QString &name) const
    {
        int count = 0;
        for (const QByteArray &head : server.Requests())
            count += head.contains("/files/" + name.toUtf8() + ' ') ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so the page, declared after the services, server,
    // product files and unzip tool, goes before the things it uses.
    QTemporaryDir root;
    QTemporaryDir serverRoot;
    RunServices services;
    CContentStandIn server;
    ProduktFileStructure files;
    QString material;
    Unzip2 unzip;
    std::unique_ptr<K> page;
    QTreeWidgetItem *top = nullptr;
    int reloaded = 0;
};

const QString kMapId = QStringLiteral("570310_020_01_01");

// Puts one map and one register entry for each target into a single run, then checks three stages:
// the unpack jobs, the installed files and the final state of the rows. Each file's content names
// its target, so a mix-up between two archives would show.
TEST_F(Run, EachArchiveIsUnpackedToItsTargetAndInstalled)
{
    const QByteArray map = serveArchive(kMapId + ".zip", {{kMapId + "/K_" + kMapId + ".ini", "VERSION\t1.1\n"}});
    struct Target
    {
        const char *target;
        const char *file;      // what the archive holds
        QString installedAt;   // where it ends up after the run
    };
    // The target text chooses the place. An empty one leads to the Ressourcen folder, while
    // "Andere" stays in the download folder and is not moved into the product.
    const QList<Target> targets{
        {"Theme", "570310/colors.txt", publicFolder() + "/Theme/570310/colors.txt"},
        {"Thumbnails", "Thumbnails/a.jpg", material + "/Thumbnails/a.jpg"},
        {"ThumbnailsSeiten", "ThumbnailsSeiten/b.jpg", material + "/ThumbnailsSeiten/b.jpg"},
        {"Material", "Extra/c.txt", material + "/Extra/c.txt"},
        {"ReduzurUvevev", "vlszenen.zip", material + "/ReduzurUvevev/vlszenen.zip"},
        {"", "vl1_570310.db", material + "/Ressourcen/vl1_570310.db"},
        {"Andere", "andere.txt", download() + "/andere.txt"},
    };
    QList<QTreeWidgetItem *> rows{addRow("Karte", kMapId + ".zip", map, kMapId)};
    for (int i = 0; i < targets.size(); ++i) {
        const QString name = QStringLiteral("R_%1.zip").arg(i);
        rows << addRow(QStringLiteral("Register %1").arg(i), name,
                       serveArchive(name, {{targets[i].file, QByteArray(targets[i].target) + " content"}}), {},
                       targets[i].target);
    }
    // A second row of the same map is fetched again, but unpacked once.
    rows << addRow("Karte noch einmal", kMapId + ".zip", map, kMapId);

    QList<UnzipInfo> jobs;
    QObject context;
    // The job list is copied at the moment unpacking has finished, while the run is still going
    // on, rather than after its end. The local context object ends the connection together with
    // the test.
    QObject::connect(&unzip, &Unzip2::signalFinishedAll, &context, [&] { jobs = page->unzipJobs(); });
    BoxAnswerer boxes({});
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(reloaded, 1);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();

    // Nine ticked rows give eight jobs: one for the map and seven for the targets. The second row
    // of the same map adds none.
    ASSERT_EQ(jobs.size(), targets.size() + 1);
    EXPECT_EQ(jobs[0].name, kMapId);
    EXPECT_EQ(jobs[0].target, download() + "/Material");
    EXPECT_EQ(jobs[0].flags, 0x21);
    // These are the staging folders of the first six targets in row order. Job 0 is the map, hence
    // the i + 1 below. The seventh target, "Andere", is checked by its flags alone, which are 0x1
    // instead of 0x21.
    const QStringList folders{"/Theme", "/Material", "/Material", "/Material", "/Material/ReduzurUvevev",
                              "/Material/Ressourcen"};
    for (int i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(jobs[i + 1].target, download() + folders[i]) << targets[i].target;
        EXPECT_EQ(jobs[i + 1].flags, 0x21) << targets[i].target;
    }
    EXPECT_EQ(jobs.last().flags, 0x1);

    EXPECT_EQ(readTestFile(material + "/" + kMapId + "/K_" + kMapId + ".ini"), "VERSION\t1.1\n");
    for (const Target &t : targets)
        EXPECT_EQ(readTestFile(t.installedAt), QByteArray(t.target) + " content") << t.target;
    for (QTreeWidgetItem *row : rows) {
        SCOPED_TRACE(row->text(0).toStdString());
        EXPECT_EQ(state(row), K::Loaded);
        EXPECT_EQ(row->checkState(0), Qt::Unchecked);
        EXPECT_TRUE(fetchedOnce(row));
    }
    // Staged content has moved on; the lock files are gone with the run.
    EXPECT_FALSE(QFileInfo::exists(download() + "/Material/" + kMapId));
    EXPECT_TRUE(QDir(download()).entryList({"*.lock", "*.zip"}, QDir::Files | QDir::Hidden).isEmpty());
}

struct FailureCase
{
    const char *name;
    // Called after the intact archives are served and before the map's row is made, so it can
    // change the archive name, the announced hash or the server's behaviour. The QString carries
    // the archive name, from which addRow() builds the link.
    std::function<void(Run *, QString *link, QByteArray *hash)> prepare;
    bool requested; // the failing archive was asked for
};

class RunFailures : public Run, public testing::WithParamInterface<FailureCase>
{
};

// A healthy theme and a failing map share one run. The failure must stay with the map's row: the
// theme is still installed, the product still reloads, and the user gets one message for the whole
// run.
TEST_P(RunFailures, TheRowFailsTheOthersAreInstalledAndTheUserIsTold)
{
    const QByteArray good = serveArchive("T_570310.zip", {{"570310/colors.txt", "neu"}});
    QTreeWidgetItem *theme = addRow("Gestaltung", "T_570310.zip", good, {}, "Theme");
    QString name = kMapId + ".zip";
    QByteArray hash = serveArchive(name, {{kMapId + "/K_" + kMapId + ".ini", "VERSION\t1.1\n"}});
    GetParam().prepare(this, &name, &hash);
    QTreeWidgetItem *map = addRow("Karte", name, hash, kMapId);
    // An older map is already installed, 1.0 against the 1.1 being served, so a failed map that
    // reached the product after all would be seen in this file.
    writeTestFile(material + "/" + kMapId + "/K_" + kMapId + ".ini", "VERSION\t1.0\n");

    BoxAnswerer boxes({QMessageBox::Ok});
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(boxes.texts,
              QStringList{"Es ist ein Fehler beim Herunterladen aufgetreten. Bitte wiederholen Sie den Vorgang."});
    // A failed map stays ticked and enabled, unlike a loaded one, whose tick is removed. Its link,
    // size and hash are emptied all the same.
    EXPECT_EQ(state(map), K::Error);
    EXPECT_EQ(map->checkState(0), Qt::Checked);
    EXPECT_FALSE(map->isDisabled());
    EXPECT_TRUE(fetchedOnce(map));
    EXPECT_EQ(requestsFor(name) > 0, GetParam().requested);
    // Nothing of the failed map reached the product; the theme did.
    EXPECT_EQ(readTestFile(material + "/" + kMapId + "/K_" + kMapId + ".ini"), "VERSION\t1.0\n");
    EXPECT_FALSE(QFileInfo::exists(download() + "/" + kMapId + ".zip"));
    EXPECT_EQ(state(theme), K::Loaded);
    EXPECT_EQ(readTestFile(publicFolder() + "/Theme/570310/colors.txt"), "neu");
    EXPECT_EQ(reloaded, 1);
}

// Eight ways to fail, in two groups. Four get as far as a request and fail on a hash, a broken
// transfer or the unpacking. The other four must be turned down before any request: an answer
// without a hash, and the names "-x.zip", ".." and "a b.zip". The function at the end makes the
// case name part of the test name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Download, RunFailures,
    testing::Values(
        FailureCase{"WrongAnswerHash", [](Run *, QString *, QByteArray *hash) { *hash = sha1("other"); }, true},
        FailureCase{"HeaderDisagrees",
                    [](Run *run, QString *name, QByteArray *) {
                        // The announced hash stays correct here, so the fault set on the server is
                        // the sole reason for the failure.
                        run->server.SetFault("/files/" + name->toUtf8(), CContentStandIn::Fault::WrongHash);
                    },
                    true},
        FailureCase{"NoHashInTheAnswer", [](Run *, QString *, QByteArray *hash) { hash->clear(); }, false},
        FailureCase{"TransferClosedMidway",
                    [](Run *run, QString *name, QByteArray *) {
                        run->server.SetFault("/files/" + name->toUtf8(), CContentStandIn::Fault::CloseAfter, "20");
                    },
                    true},
        FailureCase{"UnpackFails",
                    [](Run *run, QString *name, QByteArray *hash) {
                        // Passes every hash, but is no archive.
                        *hash = run->serveBytes(*name, "PK no zip at all");
                    },
                    true},
        FailureCase{"NameLikeAnOption",
                    [](Run *run, QString *name, QByteArray *hash) {
                        *name = "-x.zip";
                        *hash = run->serveBytes(*name, "x");
                    },
                    false},
        FailureCase{"ParentFolder", [](Run *, QString *name, QByteArray *) { *name = ".."; }, false},
        FailureCase{"NameWithBlank",
                    [](Run *run, QString *name, QByteArray *hash) {
                        *name = "a b.zip";
                        *hash = run->serveBytes(*name, "x");
                    },
                    false}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// A failed register entry stays disabled, where a failed map is enabled. The archive is not served
// at all and the hash belongs to other bytes, so the transfer has no way to succeed.
TEST_F(Run, AFailedRegisterEntryStaysDisabledAndKeepsItsVersion)
{
    QTreeWidgetItem *search = addRow("Suche", "S_570310.zip", sha1("other"), {}, QString(), "dbsearch");
    BoxAnswerer boxes({QMessageBox::Ok});
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(state(search), K::Error);
    EXPECT_TRUE(search->isDisabled());
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(Run, ProgressCountsTheRunAndAnEmptyTotalDividesByNothing)
{
    // No run has set a total yet. The received 5 * 1048576 bytes still show as 5.0 MB, while the
    // bar has nothing to relate them to and must stay at 0.
    page->slotBytesReceived(5 * 1048576, 10 * 1048576, 0);
    EXPECT_EQ(page->downloadSizeLabel()->text(), "5.0 MB");
    EXPECT_EQ(page->progressBar()->value(), 0);

    // Two transfers: the second counts on from what the first reported in all.
    const QByteArray slow = serveBytes("big.zip", QByteArray(400000, 'x'));
    // Throttled so that the transfer lasts long enough to be looked at halfway.
    server.SetThrottle("/files/big.zip", 200000);
    QTreeWidgetItem *row = addRow("Gross", "big.zip", slow, {}, "Andere");
    // Replaces the 1000 set by addRow() with the true length. With the smaller size the first
    // bytes received could already fill the bar, and it could not be caught between 0 and 100.
    row->setData(K::StatusColumn, K::SizeRole, 400000);
    page->checkDownloadSize();
    page->buttonGroup()->button(K::LoadButton)->click();
    ASSERT_TRUE(waitFor([&] { return page->progressBar()->value() > 0; }, 10000));
    EXPECT_TRUE(page->isDownloading());
    EXPECT_EQ(page->ladenButton()->text(), "Laden..");
    EXPECT_FALSE(page->ladenButton()->isEnabled());
    EXPECT_EQ(state(row), K::Downloading);
    // The picture is saved for looking at; nothing is compared with it.
    page->grab().save(QStringLiteral(VELMORA_BINARY_DIR "/download-run.png"));
    EXPECT_LT(page->progressBar()->value(), 100);
    // The run's total stays on show while its rows are being fetched, also when the page
    // counts its ticked rows again.
    const QString total = page->allDownloadSizeLabel()->text();
    EXPECT_NE(total, "0.0 MB");
    page->checkDownloadSize();
    EXPECT_EQ(page->allDownloadSizeLabel()->text(), total);
}

// The first archive is complete and the second is in the middle of its transfer when the button is
// clicked. Cancelling must take back just the second row and leave the finished one as Loaded.
TEST_F(Run, CancelRestoresTheRowAndReleasesTheFolders)
{
    const QByteArray first = serveArchive("T_1.zip", {{"1/a.txt", "a"}});
    const QByteArray slow = serveBytes("slow.zip", QByteArray(2000000, 'x'));
    server.SetThrottle("/files/slow.zip", 100000);
    QTreeWidgetItem *done = addRow("Erste", "T_1.zip", first, {}, "Theme");
    QTreeWidgetItem *running = addRow("Zweite", "slow.zip", slow, {}, "Theme");
    page->checkDownloadSize();
    page->buttonGroup()->button(K::LoadButton)->click();
    // Waits for the request to arrive as well as for the state, so the click meets a transfer that
    // the server has really begun to deal with.
    ASSERT_TRUE(waitFor([&] { return state(running) == K::Downloading && requestsFor("slow.zip") > 0; }, 10000));
    page->buttonGroup()->button(K::CancelButton)->click();
    EXPECT_FALSE(page->isDownloading());
    EXPECT_EQ(state(running), K::New);
    EXPECT_EQ(running->data(1, K::ProgressRole).toInt(), -1);
    EXPECT_EQ(running->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(page->queue().isEmpty());
    EXPECT_EQ(state(done), K::Loaded);
    // The folders are free again: another holder takes their locks at once.
    QLockFile other(download() + "/~vlDvow8602.lock");
    EXPECT_TRUE(other.tryLock(0));
    // Outside a transfer the button changes nothing.
    page->buttonGroup()->button(K::CancelButton)->click();
    EXPECT_EQ(state(done), K::Loaded);
}

TEST_F(Run, TooLittleSpaceStopsTheRunBeforeAnyRequest)
{
    QTreeWidgetItem *row = addRow("Karte", kMapId + ".zip", sha1("x"), kMapId);
    row->setData(K::StatusColumn, K::SizeRole, 50 * 1000 * 1000);
    // The selection is 50 million bytes, and the free space below is given in millions. The
    // download volume needs twice that, 100, so 99 is refused. The material volume needs 50, so 49
    // is refused. One shared volume with exactly 100 is enough, and a reported 0 counts as
    // unknown, not as full.
    const struct
    {
        const char *name;
        qint64 downloadFree, materialFree;
        bool sameVolume, refused;
    } cases[] = {
        {"download volume below twice the selection", 99, 1000, false, true},
        {"material volume below the selection", 1000, 49, false, true},
        {"one volume with twice the selection", 100, 100, true, false},
        {"a volume reporting nothing is not checked", 0, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Paths below the download folder get the first figure and other paths the second. The
        // condition reads as (sameVolume || staging), so with sameVolume set both kinds of path
        // report the name "/a" and are taken for one volume.
        volumeOf = [&](const QString &path) {
            const bool staging = path.startsWith(download());
            return K::Volume{c.sameVolume || staging ? "/a" : "/b",
                             (staging ? c.downloadFree : c.materialFree) * 1000 * 1000};
        };
        // Cancelling removes the tick, so it is set anew for each case.
        row->setCheckState(0, Qt::Checked);
        const int before = server.RequestCount();
        // Two answers are ready although at most one box is expected. A second box would then be
        // answered and show up in the comparison of the texts.
        BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Ok});
        page->checkDownloadSize();
        page->buttonGroup()->button(K::LoadButton)->click();
        if (c.refused) {
            EXPECT_EQ(boxes.texts, QStringList{"Es ist nicht genügend Speicherplatz zum Laden der Inhalte vorhanden. "
                                               "Bitte geben Sie Speicherplatz frei und wiederholen Sie den Vorgang."});
            EXPECT_FALSE(page->isDownloading());
            EXPECT_EQ(server.RequestCount(), before);
            EXPECT_FALSE(QFileInfo::exists(download() + "/~vlDvow8602.lock"));
        } else {
            EXPECT_TRUE(boxes.texts.isEmpty());
            EXPECT_TRUE(page->isDownloading());
            page->buttonGroup()->button(K::CancelButton)->click();
            EXPECT_FALSE(page->isDownloading());
        }
    }
}

// The child half of the lock test: a second program holding one lock file until killed.
TEST(RunLockHolder, Holds)
{
    // The variable is set by the lock test alone, so in an ordinary run of all tests this one
    // skips itself.
    const QString name = QString::fromLocal8Bit(qgetenv("VELMORA_RUN_LOCK_FILE"));
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the second program of the lock test";
    QLockFile file(name);
    ASSERT_TRUE(file.tryLock(1000));
    // The condition is never met, so the lock is held until the parent kills this process. The
    // time limit lets a child that was left behind end by itself.
    waitFor([] { return false; }, 120000);
}

// Uses a real second process, since the run has to meet a lock whose holder is another living
// program. The child is this same test program, started with a filter that runs just
// RunLockHolder.Holds.
TEST_F(Run, AFolderHeldByAnotherProgramOnlyTellsSo)
{
    QTreeWidgetItem *row = addRow("Karte", kMapId + ".zip", sha1("x"), kMapId);
    const QString held = material + "/~vlLaqk1640.lock";
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RUN_LOCK_FILE"), held);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RunLockHolder.Holds")});
    // A started process does not hold the lock yet; the lock file's appearance shows that it has
    // got that far.
    ASSERT_TRUE(holder.waitForStarted() && waitFor([&] { return QFileInfo::exists(held); }, 30000));

    BoxAnswerer boxes({QMessageBox::Ok});
    page->checkDownloadSize();
    page->buttonGroup()->button(K::LoadButton)->click();
    // Killed only after the click, so the lock is held for as long as the run tries to take it. A
    // killed process does not tidy up, which is why the checks below look at the lock files of the
    // other two folders and not at this one.
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.value(0).startsWith("Download: ")) << boxes.texts.value(0).toStdString();
    EXPECT_FALSE(page->isDownloading());
    EXPECT_EQ(state(row), K::NotLoaded);
    EXPECT_EQ(server.RequestCount(), 0);
    // The locks taken before the refusal are released.
    EXPECT_FALSE(QFileInfo::exists(download() + "/~vlDvow8602.lock"));
    EXPECT_FALSE(QFileInfo::exists(publicFolder() + "/~vlOfpf5312.lock"));
}

TEST_F(Run, DatabaseAndSearchRows)
{
    // The content database row has nothing to fetch: alone, the run goes straight on to
    // recording and moving.
    QTreeWidgetItem *database = addRow("Datenbasis", QString(), QByteArray(), {}, QString(), "database");
    BoxAnswerer boxes({});
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(state(database), K::Loaded);
    EXPECT_EQ(database->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(database->isDisabled());

    // The search register is closed before its replacement is asked for.
    const QByteArray search = serveArchive("S_570310.zip", {{"vl1_570310.db", "register"}});
    addRow("Suche", "S_570310.zip", search, {}, QString(), "dbsearch");
    // Starts at -1 to tell "the signal never came" from "it came before any request". The expected
    // 0 holds because the run before it fetched nothing, so the server's count has not moved.
    int requestsAtClose = -1;
    QObject context;
    QObject::connect(page.get(), &K::signalCloseSearchDatabase, &context,
                     [&] { requestsAtClose = server.RequestCount(); });
    // A second run on the same page is possible because runToEnd() ended the first one with
    // setDownloading(false).
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(requestsAtClose, 0);
    EXPECT_EQ(readTestFile(material + "/Ressourcen/vl1_570310.db"), "register");
}

TEST_F(Run, AMapOnScreenIsReplacedWhenItsTransferStarts)
{
    const QByteArray map = serveArchive(kMapId + ".zip", {{kMapId + "/K_" + kMapId + ".ini", "VERSION\t1.1\n"}});
    addRow("Karte", kMapId + ".zip", map, kMapId);
    // The signal must come exactly once for the map and carry its id, so that a listener knows
    // which map is about to be replaced.
    QSignalSpy starting(page.get(), &K::signalMapDownloadStarting);
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(starting.count(), 1);
    EXPECT_EQ(starting.at(0).at(0).toString(), kMapId);
}

// Follows a reset through three moments: asked for during the transfer, still pending when the
// reload is requested, and carried out when the owner ends the run. The single top entry has to
// survive the first two, since the run still works on the rows below it.
TEST_F(Run, AResetDuringTheRunWaitsForItsEnd)
{
    const QByteArray slow = serveBytes("slow.zip", QByteArray(300000, 'x'));
    server.SetThrottle("/files/slow.zip", 300000);
    addRow("Langsam", "slow.zip", slow, {}, "Andere");
    QSignalSpy reload(page.get(), &K::signalReloadProduct);
    page->checkDownloadSize();
    page->buttonGroup()->button(K::LoadButton)->click();
    page->reset();
    page->setContent();
    EXPECT_EQ(page->treeWidget()->topLevelItemCount(), 1);
    // The served bytes are no archive, so unpacking fails and the run shows its error message. The
    // prepared answer closes it; otherwise the box would hold up the run.
    BoxAnswerer boxes({QMessageBox::Ok});
    ASSERT_TRUE(waitFor([&] { return reload.count() > 0; }, 20000));
    EXPECT_EQ(page->treeWidget()->topLevelItemCount(), 1);
    page->setDownloading(false);
    // Ending the run carries out the reset that was put off, and the tree becomes empty.
    EXPECT_EQ(page->treeWidget()->topLevelItemCount(), 0);
}

// The update check: an installed content file one level behind the stand-in's.
class Check : public Run
{
public:
    void SetUp() override
    {
        Run::SetUp();
        writeTestFile(material + "/Ressourcen/vl1_570310.xml",
                  "<hrz><extras update=\"7\" version=\"7\"><theme><version>1.0</version></theme></extras></hrz>");
        writeTestFile(serverRoot.filePath("xml/version/570310.xml"),
                  "<hrz><karte><version>1</version><update>8</update></karte></hrz>");
        writeTestFile(serverRoot.filePath("xml/liste/570310.xml"),
                  "<hrz><extras update=\"8\" version=\"8\"><theme><version>1.1</version><title>Gestaltung</title>"
                  "<description>Neue Farben</description><link>@BASE@/files/T_570310.zip</link><size>10</size>"
                  "<hash>ab</hash><target>Theme</target></theme></extras></hrz>");
        updates = std::make_unique<UpdateManager>();
        page->setUpdateManager(updates.get());
    }
    // Counts requests by the header that marks a version question. Fetching the list is not
    // counted: a check that also reads the list is still expected to give 1.
    int checks() const
    {
        int count = 0;
        for (const QByteArray &head : server.Requests())
            count += head.contains("X-License-Request: version") ? 1 : 0;
        return count;
    }
    // Call it after the check has been started, since an indicator that is not spinning ends the
    // wait at once. The message box may come later than the end of the spinning, so tests that
    // expect one wait for it separately.
    bool checkEnded() { return waitFor([&] { return !page->indicator()->isAnimated(); }, 20000); }

    std::unique_ptr<UpdateManager> updates;
};

TEST_F(Check, RefusedWhileDownloading)
{
    // Marks the page as downloading without any transfer, which is enough for the refusal.
    page->setDownloading(true);
    BoxAnswerer boxes({QMessageBox::Ok});
    page->slotCheckForUpdate();
    EXPECT_EQ(boxes.texts, QStringList{"Bitte wiederholen Sie den Vorgang so bald alle Downloads beendet wurden."});
    EXPECT_EQ(server.RequestCount(), 0);
    page->setDownloading(false);
}

TEST_F(Check, TheUsersOwnCheckEndsWithTheInformationOnce)
{
    BoxAnswerer boxes({QMessageBox::Ok});
    page->aktualisierenButton()->click();
    EXPECT_FALSE(page->aktualisierenButton()->isEnabled());
    // A second click while the indicator spins starts nothing.
    emit page->buttonGroup()->idClicked(K::CheckButton);
    ASSERT_TRUE(checkEnded());
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    EXPECT_EQ(boxes.texts, QStringList{"Es sind Aktualisierungen vorhanden. Diese können nun herunterladen werden.\n"
                                       "Neue Farben"});
    EXPECT_EQ(checks(), 1);
    EXPECT_TRUE(page->aktualisierenButton()->isEnabled());
    QTreeWidgetItem *theme = page->treeWidget()->findItems("Gestaltung", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(theme);
    EXPECT_EQ(state(theme), K::Update);
    EXPECT_EQ(theme->checkState(0), Qt::Checked);
}

// A check started at the update manager instead of the button ends with a question, not with plain
// information. Both answers run on the same page, and only Yes may ask for the download page to be
// shown.
TEST_F(Check, AQuietCheckAsksAndYesOpensThePage)
{
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        // Made anew in each round, so the count covers one answer only.
        QSignalSpy opened(page.get(), &K::signalShowDownloadPage);
        BoxAnswerer boxes({answer});
        page->setAktualisierenStatus(true);
        updates->checkForUpdates(false);
        ASSERT_TRUE(checkEnded());
        ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
        EXPECT_EQ(boxes.texts, QStringList{"Es sind Aktualisierungen vorhanden. Möchten Sie diese nun herunterladen?\n"
                                           "Neue Farben"});
        EXPECT_EQ(opened.count(), answer == QMessageBox::Yes ? 1 : 0);
    }
}

TEST_F(Check, ACheckAskedForFromOutsideTellsNothingAndAFailedOneEmptiesTheTree)
{
    BoxAnswerer boxes({});
    page->slotCheckForUpdate();
    ASSERT_TRUE(checkEnded());
    // Gives a late box time to appear; without the pause its absence would prove little.
    QTest::qWait(300);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_GT(page->treeWidget()->topLevelItemCount(), 0);

    // Without the installed content file the next check cannot succeed. It has to empty the tree
    // the previous check filled and leave the button usable.
    QFile::remove(material + "/Ressourcen/vl1_570310.xml");
    page->slotCheckForUpdate();
    ASSERT_TRUE(waitFor([&] { return page->treeWidget()->topLevelItemCount() == 0; }, 5000));
    EXPECT_TRUE(page->aktualisierenButton()->isEnabled());
}

TEST_F(Check, ANewerProgramIsFetchedUnpackedAndHandedToTheInstaller)
{
    // The program package travels zipped; the answer names the zip and its hash.
    QTemporaryDir build;
    // The package carries the name the update manager itself uses, so that it is recognised as
    // this program.
    ASSERT_TRUE(buildDebianPackage(build.path(), QStringLiteral("atlas"), UpdateManager::packageName(),
                                   QStringLiteral("2.7.0.1")));
    const QByteArray hash = serveArchive(QStringLiteral("atlas.zip"),
                                         {{QStringLiteral("atlas.deb"), readTestFile(build.filePath("atlas.deb"))}});
    // Overwrites the list from SetUp() and offers a program and a theme together, so the test can
    // show that the program displaces the theme.
    writeTestFile(serverRoot.filePath("xml/liste/570310.xml"),
              "<hrz><extras update=\"8\" version=\"8\"><program id=\"linux\"><version>2.7.0.1</version>"
              "<title>Programm</title><description>Schneller</description><link>@BASE@/files/atlas.zip</link>"
              "<size>1000</size><hash>" + hash + "</hash></program>"
              "<theme><version>1.1</version><link>@BASE@/files/T_570310.zip</link><hash>ab</hash>"
              "<target>Theme</target></theme></extras></hrz>");
    QList<QUrl> opened;
    // Records the addresses instead of handing them to the desktop, so no installer starts during
    // the test. Returning true reports the opening as successful.
    UpdateManager::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Ok});
    page->aktualisierenButton()->click();
    ASSERT_TRUE(checkEnded());
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    ASSERT_TRUE(page->hasProgramUpdate());
    // A newer program comes alone: the theme waits for the next check.
    EXPECT_TRUE(page->treeWidget()->findItems("Gestaltung", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QTreeWidgetItem *program = nullptr;
    // The row is found by its marker role and not by its title, which is mere display text.
    for (QTreeWidgetItemIterator it(page->treeWidget()); *it; ++it) {
        if ((*it)->data(K::StatusColumn, K::ProgramMarkerRole).toBool())
            program = *it;
    }
    ASSERT_TRUE(program);
    program->setCheckState(0, Qt::Checked);

    // The result is kept and checked one step later, because a failing ASSERT leaves the test at
    // once and would skip takeBackQuitRequest().
    const bool ended = runToEnd();
    takeBackQuitRequest();
    ASSERT_TRUE(ended);
    // The opener is static and refers to the local list `opened`, so it is taken out before that
    // list goes away.
    UpdateManager::setOpener(nullptr);
    // This run ends the other way: the page stops downloading without asking for a product reload,
    // because the package goes to the installer and the product is left as it was.
    EXPECT_EQ(reloaded, 0);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(download() + QStringLiteral("/atlas.deb"))});
    // One box comes from the check and one from the finished run, whose title is compared next.
    ASSERT_EQ(boxes.titles.size(), 2);
    EXPECT_EQ(boxes.titles.value(1), "Neueste Programmversion");
    EXPECT_EQ(boxes.unexpected, 0);
    // The archive is gone once unpacked, and nothing was installed into the product.
    EXPECT_FALSE(QFileInfo::exists(download() + QStringLiteral("/atlas.zip")));
    EXPECT_TRUE(QDir(material).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(page->isDownloading());
}

} // namespace
