// The downloads page from check to install on the small sample product, as the running
// atlas does it: the sample's installed catalogue and content file, its server folder
// answered by the content-server stand-in over TLS, the real update service, unzip and
// the copying worker; the catalogue is read again afterwards, as the product's reload does.
#include "BoxAnswerer.h"
#include "Button.h"
#include "CContentStandIn.h"
#include "ContentServer.h"
#include "KartenDLWidget3.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "QProgressIndicator.h"
#include "SharedSmallSample.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using K = KartenDLWidget3;
// Germany is installed in version 1.0 and offered as 1.1; the new map has no entry in the
// installed catalogue and must come from the server.
const QString kSampleAtlas = QStringLiteral("570310");
const QString kGermany = QStringLiteral("570310_020_01_01");
const QString kNewMap = QStringLiteral("570310_090_01_01");

// An unreadable file gives the same empty array as an empty one, so a missing description makes
// the contains() checks fail instead of stopping the test.
QByteArray readSampleFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SampleServices : public TestServices
{
public:
    // Hands out a pointer it does not own; it is null until SetUp() stores the fixture's files
    // there.
    ProduktFileStructure *productFiles() override { return files; }
    ProduktFileStructure *files = nullptr;
};

// One small sample product per suite, copied fresh for each test as the installation's
// shared public folder: the one the test run writes for all (the CTest fixture
// velmora_small_sample, named in VELMORA_SMALL_SAMPLE), or, run by hand, one of its own.
class SampleRun : public testing::Test
{
public:
    // Failures are kept in problem instead of being asserted here, so SetUp() can fail every test
    // with the generator's own output. A shared sample ends the method early and no generator
    // runs.
    static void SetUpTestSuite()
    {
        problem.clear();
        shared = sharedSmallSample(&problem);
        if (!shared.isEmpty())
            return;
        sample = new QTemporaryDir;
        QProcess generator;
        // With the channels merged, readAll() below also returns what the generator wrote to its
        // error output.
        generator.setProcessChannelMode(QProcess::MergedChannels);
        generator.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                        {QStringLiteral("--small"), QStringLiteral("--out"), sample->filePath("sample")});
        if (!generator.waitForFinished(300000) || generator.exitCode() != 0)
            problem = QString::fromUtf8(generator.readAll());
    }
    // With a shared sample the pointer is still null and the delete does nothing; otherwise
    // deleting the QTemporaryDir removes the generated folder too.
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        // Both folders are redirected into this test's temporary root before publicFolder() is
        // first asked, as its answer is the target of the copy.
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(root.filePath("documents")));
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(root.filePath("shared")));
        // The parent is created but not the target itself: if the target folder existed, cp would
        // put the sample inside it as a subfolder and all the paths below would be one level off.
        QDir().mkpath(root.filePath("shared"));
        QProcess copy;
        copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), sampleFolder(), publicFolder()});
        ASSERT_TRUE(copy.waitForFinished(120000) && copy.exitCode() == 0);

        services.setSettingFile(root.filePath("atlas.ini"));
        ASSERT_TRUE(server.ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE), QStringLiteral(CONTENTSTANDIN_KEY)));
        // The server answers from the copied sample, so each test has its own server folder as
        // well as its own installation.
        server.SetRoot(publicFolder() + "/server");
        QSettings settings(services.settingFile(), QSettings::IniFormat);
        settings.setValue("contentserver/baseurl", server.BaseUrl());
        settings.setValue("contentserver/cafile", QStringLiteral(CONTENTSTANDIN_CERTIFICATE));
        // Writes address and certificate to the ini file before trustCaFile() is called and before
        // the page makes its first request.
        settings.sync();
        ContentServer::trustCaFile();

        // Id and material path are set before init(), and the initialised files are in place
        // before the catalogue is loaded from them.
        files.setAtlasId(kSampleAtlas);
        files.setMaterialPath(material());
        files.init();
        services.files = &files;
        ASSERT_TRUE(loadCatalogue(maps));

        // The page is built after the services, settings and catalogue are ready, and then
        // receives plain pointers to the fixture's members.
        page = std::make_unique<K>();
        page->setCatalogue(&maps, &categories);
        page->setProductFiles(&files);
        // The product hands its catalogue to the update service.
        updates.setMapManager(&maps);
        page->setUpdateManager(&updates);
        page->setUnzip(&unzip);
    }

    QString publicFolder() const { return PlattformFileStructure::defaultPublicPath(); }
    QString material() const { return publicFolder() + "/Material"; }
    QString description(const QString &id) const { return material() + "/" + id + "/K_" + id + ".ini"; }

    // Used for the page's catalogue and again for the reload. It refills the shared categories
    // first, because the manager turns category names into keys through them; the lambda captures
    // the fixture, so the manager must not outlive it.
    bool loadCatalogue(VLMapManager &manager)
    {
        categories.initialize(files.filePath(ProduktFileStructure::CategoryTable));
        manager.setProdukt(&files);
        manager.setVzKeyFrom([this](const QString &name) { return categories.keyFrom(name); });
        QSignalSpy finished(&manager, &VLMapManager::signalMapManagerFinished);
        manager.init();
        // wait() reacts to a signal that arrives after it is called, so this relies on init()
        // finishing through the event loop. After 60 seconds the result is false.
        return finished.wait(60000);
    }

    // A title can occur on more than one row, for instance a map and a category of the same name;
    // the map id then decides. Without an id the first match is taken, and without a match the
    // result is null.
    QTreeWidgetItem *row(const QString &title, const QString &mapId = QString()) const
    {
        for (QTreeWidgetItem *item :
             page->treeWidget()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive, 0)) {
            if (mapId.isEmpty() || item->data(K::StatusColumn, K::MapIdRole).toString() == mapId)
                return item;
        }
        return nullptr;
    }
    static int state(const QTreeWidgetItem *item) { return item->data(K::StatusColumn, K::StateRole).toInt(); }

    // "Auf Aktualisierungen prüfen", then the new map ticked and "Auswahl laden", up to
    // the product's reload.
    void checkAndLoad(BoxAnswerer &boxes)
    {
        // The click has to start the indicator before it returns, otherwise the first wait would
        // end at once. The message may open after the indicator stops, hence the second wait.
        page->aktualisierenButton()->click();
        ASSERT_TRUE(waitFor([&] { return !page->indicator()->isAnimated(); }, 30000));
        ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
        EXPECT_EQ(boxes.texts.first(), "Es sind Aktualisierungen vorhanden. Diese können nun herunterladen werden.");

        QTreeWidgetItem *germany = row(maps.titelFrom(kGermany), kGermany);
        QTreeWidgetItem *theme = row("Gestaltung des Weltatlas");
        QTreeWidgetItem *search = row("Suchregister");
        ASSERT_TRUE(germany && theme && search);
        EXPECT_EQ(state(germany), K::Update);
        EXPECT_EQ(germany->checkState(0), Qt::Checked);
        EXPECT_EQ(state(theme), K::Update);
        EXPECT_EQ(theme->checkState(0), Qt::Checked);
        EXPECT_EQ(state(search), K::New);
        EXPECT_EQ(search->checkState(0), Qt::Checked);
        QTreeWidgetItem *newMap = nullptr;
        // The installed catalogue has no title for this map, so all rows are searched by their map
        // id instead of by text.
        for (QTreeWidgetItem *item : page->treeWidget()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
            if (item->data(K::StatusColumn, K::MapIdRole).toString() == kNewMap)
                newMap = item;
        }
        ASSERT_TRUE(newMap);
        EXPECT_EQ(state(newMap), K::New);
        // Updates and new register entries come ticked, but a new map is left to the user.
        EXPECT_EQ(newMap->checkState(0), Qt::Unchecked);
        newMap->setCheckState(0, Qt::Checked);
        // setCheckState() does not emit a click, so the page's slot is called directly to apply
        // its tick rules and recount.
        page->slotItemClicked(newMap, 0);

        // The spy is set up before the click so that no reload signal can be missed.
        QSignalSpy reload(page.get(), &K::signalReloadProduct);
        page->ladenButton()->click();
        ASSERT_TRUE(waitFor([&] { return reload.count() > 0; }, 60000));
        // No product is connected to answer the reload signal, so the test ends the downloading
        // state itself.
        page->setDownloading(false);
    }

    static QString sampleFolder() { return shared.isEmpty() ? sample->filePath("sample") : shared; }

    static inline QString shared;
    static inline QTemporaryDir *sample = nullptr;
    static inline QString problem;
    QTemporaryDir root;
    SampleServices services;
    CContentStandIn server;
    ProduktFileStructure files;
    VLVzInfo categories;
    VLMapManager maps;
    UpdateManager updates;
    Unzip2 unzip;
    // Declared last and so destroyed first, while the catalogue, files, update service and unzip
    // it points to still exist.
    std::unique_ptr<K> page;
};

TEST_F(SampleRun, TheOfferedUpdatesAreInstalledAndTheCatalogueListsTheNewMap)
{
    // Fixes the starting point; without it the checks for 1.1 and the new map could pass on a
    // sample that already contained them.
    EXPECT_TRUE(readSampleFile(description(kGermany)).contains("VERSION\t1.0"));
    EXPECT_FALSE(maps.has(kNewMap));
    BoxAnswerer boxes({QMessageBox::Ok});
    checkAndLoad(boxes);
    // A second text would be an error message from the download or the installation.
    EXPECT_EQ(boxes.texts.size(), 1);

    EXPECT_TRUE(readSampleFile(description(kGermany)).contains("VERSION\t1.1"));
    EXPECT_TRUE(QFileInfo::exists(description(kNewMap)));
    const QByteArray content = readSampleFile(material() + "/Ressourcen/vl1_570310.xml");
    EXPECT_TRUE(content.contains("<theme>\n      <version>1.1</version>") || content.contains("<version>1.1</version>"));
    EXPECT_TRUE(content.contains(kNewMap.toUtf8()));
    EXPECT_TRUE(content.contains("<dbsearch id=\"570310\">"));

    // The product's reload: the new map is listed and present.
    VLMapManager reloaded;
    // A separate manager reads the files from disk, so nothing remembered by maps can make the new
    // map appear. The page and the update service keep working with maps.
    ASSERT_TRUE(loadCatalogue(reloaded));
    EXPECT_TRUE(reloaded.has(kNewMap));
    EXPECT_FALSE(reloaded.isMissing(kNewMap));
    EXPECT_EQ(reloaded.mapVersions(true).value(kGermany), "1.1");

    // Nothing is left to fetch: the next check offers none of it again.
    BoxAnswerer none({});
    page->aktualisierenButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->indicator()->isAnimated(); }, 30000));
    EXPECT_EQ(updates.updateMapInfo().size(), 0);
}

TEST_F(SampleRun, ABrokenGermanyArchiveFailsAloneAndKeepsTheInstalledMap)
{
    // The server sends other bytes for Germany's archive alone; the new map's archive is served
    // unchanged.
    server.SetFault("/files/" + kGermany.toUtf8() + ".zip", CContentStandIn::Fault::ReplaceBody, "other bytes");
    // Two answers are needed: one for the notice that updates exist, one for the error after
    // loading.
    BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Ok});
    checkAndLoad(boxes);
    // value(1) gives an empty string if no second box came, so the comparison fails without
    // reading past the list.
    EXPECT_EQ(boxes.texts.value(1), "Es ist ein Fehler beim Herunterladen aufgetreten. Bitte wiederholen Sie den Vorgang.");
    QTreeWidgetItem *germany = row(maps.titelFrom(kGermany), kGermany);
    ASSERT_TRUE(germany);
    EXPECT_EQ(state(germany), K::Error);
    // The old description must survive the failed download, while the new map from the same run is
    // installed.
    EXPECT_TRUE(readSampleFile(description(kGermany)).contains("VERSION\t1.0"));
    EXPECT_TRUE(QFileInfo::exists(description(kNewMap)));
}

} // namespace
