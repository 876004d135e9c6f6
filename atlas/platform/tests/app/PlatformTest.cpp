// The platform's start-up steps and the running product, one step at a time: the
// uninstall record, the product list's report, the starter check and its errors, the
// dialog parent by state, the product start, cursors, the start's end and the shutdown.
#include "BoxAnswerer.h"
#include "DirPrimitives.h"
#include "VLHomeWidget.h"
#include "VLResultWidget.h"
#include "LocationDialog.h"
#include "PageProdukte.h"
#include "PlatformTestApplication.h"
#include "ProductDetailInfo.h"
#include "ProductFolder.h"
#include "ProduktWidget2.h"
#include "SCol.h"
#include "Settings.h"
#include "StarterPaketManager.h"
#include "Szene.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLProduktManager2.h"
#include "VLProduktSelectWidget.h"
#include "VLResultWidget.h"
#include "VLPsdManager.h"
#include "VLSkinManager.h"
#include "VLSplashScreen.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

// The downcast is unchecked: it holds because the test program runs with a TestServices as its
// services instance, and the fixture needs the setters of that class.
TestServices *services()
{
    return static_cast<TestServices *>(ApplicationServices::instance());
}

// The variable has to be set by the test environment. With an unset one the result is an empty
// string, and the paths built by appending to it would begin at the root of the file system.
QString root(const char *variable)
{
    return QFile::decodeName(qgetenv(variable));
}

// Runs the event loop until the program quits it; 0 when it did, -1 when it did not
// within a minute.
int runUntilQuit()
{
    // The guard lives on the stack, so it ends with this call and cannot quit a later loop. The
    // return value is the code given to exit, so a test may also expect another one, such as 2 for
    // a missing product list. Qt ignores a quit while no loop is running, which is why callers
    // queue the step that quits with a zero timer before they call this.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(60000);
    return QCoreApplication::exec();
}

// Processes events until the condition holds; false when it does not within a minute.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the first turn, so one that already holds returns without
    // handling an event. The time limit is looked at between turns only: a handler that runs a
    // loop of its own holds up both checks until it returns.
    while (!condition()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The record is allocated here and the caller takes it over: addProducts puts the bare pointer
// into the product manager's map, while ProductStart keeps its records in a unique_ptr. Product id
// and atlas id are the same text, so a test can use one id for both.
ProductDetailInfo *record(const QString &atlasId)
{
    auto *info = new ProductDetailInfo;
    info->productId = atlasId;
    info->atlasId = atlasId;
    info->title = QStringLiteral("Atlas ") + atlasId;
    return info;
}

class PlatformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        app()->reset();
        services()->setStandalone(false);
        services()->setScale(1.0);
        Settings::reset();
        // No content server answers: the product list's check falls back at once.
        Settings(QStringLiteral("contentserver"))
            .setValue(QStringLiteral("baseurl"), QStringLiteral("http://127.0.0.1:9/vlw/xml/desktop/"));
        // Tests that need several users' folders set this variable again before they create their
        // platform.
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documentsRoot + QStringLiteral("/default")));
        // Both trees are removed so that an uninstall record, product list or content written by
        // an earlier test cannot decide the outcome of this one.
        QDir(root("VELMORA_SHARED_DIR")).removeRecursively();
        QDir(documentsRoot).removeRecursively();
        // Only the path is set here; the folder does not exist yet. Tests that need it create it
        // or let ProductFolder write content into it, and the others rely on its absence.
        material = root("VELMORA_SHARED_DIR") + QStringLiteral("/VelmoraAtlas/Material");
        // With a federal state chosen, the start of a German edition opens no LocationDialog,
        // which would otherwise block the tests in its own loop. The test of that dialog overrides
        // this value.
        app()->optionenManager()->bundesland = QStringLiteral("Bayern");
    }

    // The platforms given to setPlattform are local variables of the test bodies and are gone by
    // now, so the pointer must be dropped before the next test begins.
    void TearDown() override { app()->setPlattform(nullptr); }

    // State 1; the product list's check runs to its end, heard here and not by the platform.
    static void enterStart(VLPlattform2 &platform)
    {
        // The platform is cut off from the report before slotRunning, because code 2 would take it
        // on to the starter check and out of state 1. The spy also exists before the call: a
        // report sent within slotRunning is found by count, a later one by wait, and wait alone
        // would miss the first kind. The connection is restored at the end, so later reports reach
        // the platform again.
        VLProduktManager2 *manager = platform.produktManager();
        QObject::disconnect(manager, &VLProduktManager2::signalProduktCode, &platform, &VLPlattform2::slotProduktCode);
        QSignalSpy report(manager, &VLProduktManager2::signalProduktCode);
        platform.slotRunning();
        EXPECT_TRUE(report.count() > 0 || report.wait(60000));
        QObject::connect(manager, &VLProduktManager2::signalProduktCode, &platform, &VLPlattform2::slotProduktCode);
    }

    // Call this after enterStart where the start is part of the test, so that the check of the
    // product list has ended before the records go in. The id is the key, so adding the same id
    // again replaces the pointer in the map without deleting the old record.
    static void addProducts(VLPlattform2 &platform, const QStringList &ids)
    {
        for (const QString &id : ids)
            platform.produktManager()->pdiMap().insert(id, record(id));
    }

    // This is initialised with the fixture object and so before SetUp, which already builds the
    // default documents folder from it.
    const QString documentsRoot = root("VELMORA_TEMP_DIR") + QStringLiteral("/documents-roots");
    QString material;
};

TEST_F(PlatformTest, UninstallRecordAddsEachUsersFolderOnce)
{
    struct Run
    {
        const char *documents;
        bool appended;
    };
    // Three starts against one record file: the first writes d1's folder, the second finds it
    // there and leaves the record alone, the third appends d2's folder. The expected text grows
    // from "d1" over "d1" to "d1#d2", each standing for the full folder path.
    const Run runs[] = {{"d1", true}, {"d1", false}, {"d2", true}};
    QString expected;
    for (const Run &run : runs) {
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documentsRoot + QLatin1Char('/') + run.documents));
        const QString folder = DirPrimitives::getDir(QStandardPaths::DocumentsLocation,
                                                     QStringLiteral("VelmoraAtlas"), QString(), true);
        if (run.appended)
            expected += (expected.isEmpty() ? QString() : QStringLiteral("#")) + folder;
        // Each run gets a new platform, as a new program start would, so what carries over from
        // run to run is the file and not the state of an object.
        VLPlattform2 platform;
        enterStart(platform);
        EXPECT_EQ(platform.state(), 1);

        const QString file = ProductFolder::publicFolder() + QStringLiteral("/uninstall.conf");
        Settings uninstall(file, true, QStringLiteral("userpath"));
        EXPECT_EQ(uninstall.value(QStringLiteral("path")).toString().toStdString(), expected.toStdString())
            << run.documents;
        // The data folder of a default installation is the same folder.
        EXPECT_EQ(uninstall.value(QStringLiteral("appdata")).toString().toStdString(), expected.toStdString())
            << run.documents;
        // The mask holds the bits that must be clear: writing for group and others, and executing
        // for everyone. Reading by others is left out of it and so is not tested, and neither is
        // the owner's right to write.
        const QFileDevice::Permissions others = QFileDevice::WriteGroup | QFileDevice::WriteOther
            | QFileDevice::ExeGroup | QFileDevice::ExeOther | QFileDevice::ExeOwner;
        EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions()) << run.documents;
    }

    // A recorded folder that holds the new one as text (here with a further character at
    // its end) counts as recorded.
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documentsRoot + QStringLiteral("/d3")));
    // The last part calls writeUninstallPath directly, without a start. The record is preset to
    // the d3 folder with a "2" appended; since that text contains the d3 folder, nothing may be
    // added, and the value has to come back unchanged without a "#".
    const QString file = ProductFolder::publicFolder() + QStringLiteral("/uninstall.conf");
    const QString longer = DirPrimitives::getDir(QStandardPaths::DocumentsLocation, QStringLiteral("VelmoraAtlas"),
                                                 QString(), true)
        + QStringLiteral("2");
    // The temporary Settings object ends with this statement, before the platform works on the
    // same file.
    Settings(file, true, QStringLiteral("userpath")).setValue(QStringLiteral("path"), longer);
    VLPlattform2 prefix;
    prefix.writeUninstallPath();
    Settings uninstall(file, true, QStringLiteral("userpath"));
    EXPECT_EQ(uninstall.value(QStringLiteral("path")).toString(), longer);
}

TEST_F(PlatformTest, StandaloneInstallationWritesNoUninstallRecord)
{
    // The flag is set before the platform exists. State 1 is checked as well, so that a missing
    // file shows a start that left the record out and not one that did not get that far.
    services()->setStandalone(true);
    VLPlattform2 platform;
    enterStart(platform);
    EXPECT_EQ(platform.state(), 1);
    EXPECT_FALSE(QFileInfo::exists(ProductFolder::publicFolder() + QStringLiteral("/uninstall.conf")));
}

TEST_F(PlatformTest, NoProductListSaysWhatIsMissingAndEndsWithAnError)
{
    // Only the platform theme and no server: the user learns what is missing and how to
    // get it, and the program ends with an error instead of silently with success.
    VLPlattform2 platform;
    app()->setPlattform(&platform);
    BoxAnswerer answerer({QMessageBox::Ok});
    platform.showSplashScreen();
    // The start is queued so that it runs inside the loop, where its exit takes effect. Exit code
    // 2 comes from the program, while the guard's timeout would give -1, so the two ways out of
    // the loop cannot be confused.
    QTimer::singleShot(0, &platform, &VLPlattform2::slotRunning);
    EXPECT_EQ(runUntilQuit(), 2);
    EXPECT_TRUE(app()->exitWithoutAsking);
    EXPECT_TRUE(app()->exiting);
    EXPECT_EQ(app()->deinitializeCount, 1);
    // This has to be an ASSERT: first() below must not be called on an empty list.
    ASSERT_EQ(answerer.texts.size(), 1);
    const QString text = answerer.texts.first();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(VLProduktManager2::productListFile()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("http://127.0.0.1:9/vlw/xml/desktop/"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Installationsprogramm"))) << text.toStdString();
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST_F(PlatformTest, OnlyAReadyProductListLeadsToTheStarterCheck)
{
    // These codes must leave the platform where it is: still in state 1 and without a chooser.
    // Each code gets a new platform, so no code builds on the effect of the one before.
    for (int code : {0, 3, 12, 13}) {
        VLPlattform2 platform;
        enterStart(platform);
        platform.slotProduktCode(code);
        EXPECT_EQ(platform.state(), 1) << code;
        EXPECT_FALSE(platform.produktManager()->hasPs()) << code;
    }
    // Code 2 with nothing to check goes on to the chooser: no product is current.
    VLPlattform2 platform;
    enterStart(platform);
    // The whole step happens within the call: code 2 runs the starter check, which has no products
    // to look at, and the chooser is up when the slot returns.
    platform.slotProduktCode(2);
    EXPECT_EQ(platform.state(), 2);
    EXPECT_TRUE(platform.produktManager()->ps()->isVisible());
}

TEST_F(PlatformTest, PresentContentOrNoProductsGoStraightOn)
{
    // The first round has two products whose content is on disk, the second has none at all; both
    // must reach state 2 without a question or a request. The answerer is given no answers, since
    // no box is expected.
    for (const QStringList &ids : {QStringList{QStringLiteral("570310"), QStringLiteral("570320")}, QStringList()}) {
        for (const QString &id : ids)
            ASSERT_TRUE(ProductFolder(id, material).writeContent());
        VLPlattform2 platform;
        enterStart(platform);
        platform.produktManager()->setMaterialPath(material);
        addProducts(platform, ids);
        BoxAnswerer answerer({});
        platform.checkStarterPaket();
        EXPECT_TRUE(answerer.texts.isEmpty());
        EXPECT_TRUE(platform.starterPaketManager()->requestedIds().isEmpty());
        EXPECT_EQ(platform.state(), 2) << ids.join(',').toStdString();
        // value(0) is used because the second list is empty: it returns a default string there,
        // where at(0) would be out of range. No card may be found for it.
        EXPECT_EQ(platform.produktManager()->produktWidget()->produktAnsicht(ids.value(0)) != nullptr,
                  !ids.isEmpty());
    }
}

TEST_F(PlatformTest, UnreachableMaterialFolderAsksForAnother)
{
    const QString missing = root("VELMORA_TEMP_DIR") + QStringLiteral("/no-such-material");
    const QString expectedText = QStringLiteral(
        "Auf das Materialverzeichnis (\"%1\") kann nicht zugegriffen werden. Bitte überprüfen Sie die Angaben.\n\n"
        "Möchten Sie ein neues Materialverzeichnis angeben?").arg(missing);

    {
        // No: quits at once, without the question whether to quit.
        VLPlattform2 platform;
        app()->setPlattform(&platform);
        enterStart(platform);
        addProducts(platform, {QStringLiteral("570310")});
        platform.produktManager()->setMaterialPath(missing);
        BoxAnswerer answerer({QMessageBox::No});
        // The answer No ends the program, so the check has to run inside the event loop. The third
        // block below calls it directly instead, because a usable folder leads on to state 2 and
        // not to a quit.
        QTimer::singleShot(0, &platform, [&platform] { platform.checkStarterPaket(); });
        EXPECT_EQ(runUntilQuit(), 0);
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Achtung")});
        EXPECT_EQ(answerer.texts, QStringList{expectedText});
        EXPECT_TRUE(app()->exitWithoutAsking);
    }
    {
        // Yes without a folder chosen: the same.
        app()->reset();
        VLPlattform2 platform;
        app()->setPlattform(&platform);
        enterStart(platform);
        addProducts(platform, {QStringLiteral("570310")});
        platform.produktManager()->setMaterialPath(missing);
        // The replaced chooser returns an empty path, as a cancelled folder dialog does. The
        // answer is then taken like No: one question, no second one, and the program quits with 0.
        platform.produktManager()->setFolderChooser([](QWidget *, const QString &) { return QString(); });
        BoxAnswerer answerer({QMessageBox::Yes});
        QTimer::singleShot(0, &platform, [&platform] { platform.checkStarterPaket(); });
        EXPECT_EQ(runUntilQuit(), 0);
        EXPECT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(answerer.unexpected, 0);
    }
    {
        // Yes with a folder that holds the content: stored, and the check runs again.
        app()->reset();
        ASSERT_TRUE(ProductFolder(QStringLiteral("570310"), material).writeContent());
        VLPlattform2 platform;
        enterStart(platform);
        addProducts(platform, {QStringLiteral("570310")});
        VLProduktManager2 *manager = platform.produktManager();
        manager->setMaterialPath(missing);
        QString caption;
        manager->setFolderChooser([&](QWidget *, const QString &text) {
            caption = text;
            return material;
        });
        BoxAnswerer answerer({QMessageBox::Yes});
        platform.checkStarterPaket();
        EXPECT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(caption, QStringLiteral("Materialverzeichnis auswählen"));
        // The new folder must arrive in two places: in the manager, where the repeated check reads
        // it at once, and in the settings, where the next start finds it. State 2 shows that the
        // check did run again and found the content in the new folder.
        EXPECT_EQ(manager->materialPath(), material);
        EXPECT_EQ(Settings(QStringLiteral("produkt")).value(QStringLiteral("materialpath")).toString(), material);
        EXPECT_EQ(platform.state(), 2);
        EXPECT_FALSE(app()->exiting);
    }
}

TEST_F(PlatformTest, MissingContentGoesToTheStarterPackagesFromState1On)
{
    // The folder exists but is empty. Were it absent, the question for another material folder
    // would come first and the starter packages would not be reached.
    ASSERT_TRUE(QDir().mkpath(material));
    const QStringList ids{QStringLiteral("570310"), QStringLiteral("570320")};
    {
        VLPlattform2 platform;
        app()->setPlattform(&platform);
        enterStart(platform);
        platform.produktManager()->setMaterialPath(material);
        // The ids go in backwards, yet the request must list them in ascending order, 570310
        // before 570320.
        addProducts(platform, {ids.at(1), ids.at(0)});
        // The starter packages cannot be fetched here: the retry question follows.
        BoxAnswerer answerer({QMessageBox::No});
        QTimer::singleShot(0, &platform, [&platform] { platform.checkStarterPaket(); });
        EXPECT_EQ(runUntilQuit(), 0);
        EXPECT_EQ(platform.starterPaketManager()->requestedIds(), ids);
        EXPECT_EQ(answerer.texts.size(), 1);
    }
    {
        app()->reset();
        // This platform has not been through enterStart. The same content is missing as above, but
        // outside state 1 the check requests nothing, asks nothing and goes straight on to the
        // chooser.
        VLPlattform2 platform;
        platform.produktManager()->setMaterialPath(material);
        addProducts(platform, ids);
        BoxAnswerer answerer({});
        platform.checkStarterPaket();
        EXPECT_TRUE(platform.starterPaketManager()->requestedIds().isEmpty());
        EXPECT_TRUE(answerer.texts.isEmpty());
        EXPECT_EQ(platform.state(), 2);
    }
}

// The product list's background check can bring its list at any time: during the start it
// waits for the chooser (or the product), which then shows it; its missing content is
// fetched without a question, and a failure there neither asks nor starts anything.
TEST_F(PlatformTest, AListTakenInTheBackgroundWaitsForTheStartAndStartsNothing)
{
    ASSERT_TRUE(ProductFolder(QStringLiteral("570310"), material).writeContent());
    VLPlattform2 platform;
    app()->setPlattform(&platform);
    enterStart(platform);
    VLProduktManager2 *manager = platform.produktManager();
    manager->setMaterialPath(material);
    addProducts(platform, {QStringLiteral("570310")});
    BoxAnswerer answerer({});

    // A list taken while the start runs waits for its end.
    platform.slotProduktListUpdated();
    // The list has been announced but nothing may follow yet: the state stays at 1, no card is
    // made and no download begins. The card appears when code 2 below ends the start, and as that
    // product's content is on disk, nothing is installed then either.
    EXPECT_EQ(platform.state(), 1);
    EXPECT_EQ(manager->produktWidget()->cardCount(), 0);
    EXPECT_FALSE(platform.isInstallingNewProducts());
    platform.slotProduktCode(2);
    EXPECT_EQ(platform.state(), 2);
    EXPECT_EQ(manager->produktWidget()->cardCount(), 1);
    EXPECT_FALSE(platform.isInstallingNewProducts());

    // In the chooser a list brings a product whose content is missing.
    addProducts(platform, {QStringLiteral("570320")});
    platform.slotProduktListUpdated();
    // The chooser is already up, so this list takes effect within the call: the second card is
    // there and the installation is under way when the slot returns. Only 570320 is requested,
    // since the content of 570310 is present.
    EXPECT_EQ(manager->produktWidget()->cardCount(), 2);
    EXPECT_TRUE(platform.isInstallingNewProducts());
    EXPECT_EQ(platform.starterPaketManager()->requestedIds(), QStringList{QStringLiteral("570320")});
    // No server answers here: the run fails, quietly.
    EXPECT_TRUE(waitFor([&platform] { return !platform.isInstallingNewProducts(); }));
    // The failed run is kept as an error in the starter package manager, but unlike a failure
    // during the start it opens no retry question, does not leave the chooser and does not quit.
    EXPECT_TRUE(platform.starterPaketManager()->hasError());
    EXPECT_EQ(answerer.unexpected, 0);
    EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.state(), 2);
    EXPECT_TRUE(manager->ps()->isVisible());
    EXPECT_FALSE(platform.produkt()->isRunning());
    EXPECT_FALSE(app()->exiting);
}

TEST_F(PlatformTest, StarterErrorsAskToRetry)
{
    // Each code selects the first sentence of the message; the invitation to repeat or quit that
    // follows is the same for all of them and is appended in the comparison.
    const std::pair<int, const char *> cases[] = {
        {7516, "Die Kartenliste kann nicht gelesen werden."},
        {7517, "Die Kartenliste konnte nicht ausgewertet werden."},
        {7521, "Das Herunterladen der Kartenliste ist fehlgeschlagen."},
        {7522, "Die notwendige Programmaktualisierung wurde nicht durchgeführt."},
        {7525, "Es konnten keine Download Informationen extrahiert werden."},
        {7529, "Der Download des Startpaketes ist fehlgeschlagen."},
        {7530, "Das Zielverzeichnis konnte nicht geblockt werden."},
        {7599, "Es wurde ein Fehler beim Herunterladen der Startpakete festgestellt."},
    };
    for (const auto &[code, text] : cases) {
        VLPlattform2 platform;
        enterStart(platform);
        // The code is set by hand in place of a real failed download. slotStarterPaketCode reads
        // it from the manager to choose the text; its own argument is just the kind of report,
        // where 3 stands for the error.
        platform.starterPaketManager()->setErrorCode(code);
        BoxAnswerer answerer({QMessageBox::Yes});
        // Codes other than 3 are not acted on.
        platform.slotStarterPaketCode(2);
        EXPECT_TRUE(answerer.texts.isEmpty());
        // Yes runs the check again, which now finds nothing missing.
        platform.slotStarterPaketCode(3);
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Achtung")}) << code;
        EXPECT_EQ(answerer.texts,
                  QStringList{QString::fromUtf8(text)
                              + QStringLiteral(" Wählen Sie \"Ja\", um den Vorgang zu wiederholen. Wählen Sie "
                                               "\"Nein\", um das Programm zu beenden.")})
            << code;
        // This platform knows no products, so the repeated check finds nothing missing and ends in
        // state 2 before the slot returns.
        EXPECT_EQ(platform.state(), 2) << code;
    }

    VLPlattform2 platform;
    app()->setPlattform(&platform);
    enterStart(platform);
    platform.starterPaketManager()->setErrorCode(7529);
    BoxAnswerer answerer({QMessageBox::No});
    // No quits the program, so this case needs the running loop and the registered platform, which
    // the Yes cases above do without.
    QTimer::singleShot(0, &platform, [&platform] { platform.slotStarterPaketCode(3); });
    EXPECT_EQ(runUntilQuit(), 0);
    EXPECT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.unexpected, 0);
    EXPECT_TRUE(app()->exitWithoutAsking);
}

TEST_F(PlatformTest, DialogParentAndSkinImagesFollowTheState)
{
    VLPlattform2 platform;
    // The parent of dialogs follows the state: none before the start, the splash screen in state
    // 1, the chooser in state 2 and the main window in state 3. The skin images come from the
    // application before the start and in the chooser, and from the product in states 1 and 3.
    EXPECT_EQ(platform.parentWidget(), nullptr);
    EXPECT_EQ(platform.psdManager(), app()->psdManager());

    platform.showSplashScreen();
    enterStart(platform);
    EXPECT_EQ(platform.parentWidget(), platform.splashScreen());
    EXPECT_EQ(platform.psdManager(), platform.produkt()->psdManager());

    // The slot is called directly in place of a product's report, so the change of state can be
    // tested without content on disk. It also has to hand the product cards over to the home page
    // of the main window.
    platform.slotProduktInitialized();
    EXPECT_EQ(platform.state(), 3);
    EXPECT_FALSE(platform.splashScreen()->isVisible());
    EXPECT_EQ(platform.parentWidget(), platform.produkt()->skinManager());
    EXPECT_EQ(platform.psdManager(), platform.produkt()->psdManager());
    EXPECT_EQ(platform.produkt()->skinManager()->homeWidget()->produktWidget(),
              platform.produktManager()->produktWidget());

    // A second platform takes the other way into state 3, through the chooser instead of straight
    // from the splash screen. The chooser must then be hidden and its exitOnClose cleared, as the
    // main window takes its place.
    VLPlattform2 choosing;
    choosing.showPs();
    EXPECT_EQ(choosing.state(), 2);
    EXPECT_EQ(choosing.parentWidget(), choosing.produktManager()->ps());
    EXPECT_EQ(choosing.psdManager(), app()->psdManager());
    choosing.slotProduktInitialized();
    EXPECT_EQ(choosing.state(), 3);
    EXPECT_FALSE(choosing.produktManager()->ps()->exitOnClose);
    EXPECT_FALSE(choosing.produktManager()->ps()->isVisible());
}

TEST_F(PlatformTest, SwitchOfAtlasNeedsAKnownAtlas)
{
    VLPlattform2 platform;
    addProducts(platform, {QStringLiteral("570310"), QStringLiteral("570320")});
    // The cards have to be built from the map first, because the switch works by choosing the card
    // of the wanted atlas.
    platform.produktManager()->produktWidget()->initialize(&platform.produktManager()->pdiMap());
    {
        BoxAnswerer answerer({QMessageBox::Ok});
        // A refused switch must leave no file to load behind, or the next product start would open
        // a scene that belongs to another atlas.
        EXPECT_FALSE(platform.handleProduktSwitch(QStringLiteral("570999"), QStringLiteral("/x/s.vl")));
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Information")});
        EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Der gewünschte Atlaswechsel kann nicht vollzogen "
                                                             "werden. Der gewählte Atlas ist unbekannt.")});
        EXPECT_FALSE(BasisApplication::hasLoadFileOnStartup());
    }
    // The switch ends in the product manager's start report; the start itself is another test's.
    QObject::disconnect(platform.produktManager(), &VLProduktManager2::signalStart, &platform, nullptr);
    // The disconnect above names no slot, so it removes every connection from signalStart to this
    // platform. The spy is a separate receiver and still hears the signal.
    QSignalSpy start(platform.produktManager(), &VLProduktManager2::signalStart);
    EXPECT_TRUE(platform.handleProduktSwitch(QStringLiteral("570320"), QStringLiteral("/x/s.vl")));
    EXPECT_EQ(BasisApplication::getLoadFileOnStartup(), QStringLiteral("/x/s.vl"));
    // The card reports the choice after the switch has returned.
    EXPECT_EQ(start.count(), 0);
    ASSERT_TRUE(start.wait(10000));
    EXPECT_EQ(platform.produktManager()->getCurrentProdukt(), QStringLiteral("570320"));
}

class ProductStart : public PlatformTest
{
protected:
    void SetUp() override
    {
        // The base class comes first: it deletes the shared folder and resets the settings, so
        // content, tables and material path written before it would be lost. A failed ASSERT here
        // makes GoogleTest skip the test body.
        PlatformTest::SetUp();
        folder = std::make_unique<ProductFolder>(QStringLiteral("570310"), material);
        ASSERT_TRUE(folder->writeContent());
        ASSERT_TRUE(folder->writeTables());
        Settings(QStringLiteral("produkt")).setValue(QStringLiteral("materialpath"), material);
    }

    std::unique_ptr<ProductFolder> folder;
    // The products in the tests get the bare pointer. They are local to the test bodies and so end
    // before this fixture member does.
    std::unique_ptr<ProductDetailInfo> info{record(QStringLiteral("570310"))};
};

TEST_F(ProductStart, WithoutArchivesTheStartGoesOnAtOnce)
{
    VLProdukt product;
    // The colour table is emptied beforehand, so that the colour checked below must come from this
    // product's start and not from an earlier test.
    SCol::reset();
    product.initialize(info.get());
    // Colour table, tables and skin are in place before initialize returns.
    EXPECT_EQ(SCol::c(240), QColor(10, 20, 30));
    EXPECT_EQ(product.aId(), QStringLiteral("570310"));
    EXPECT_EQ(product.titel(), QStringLiteral("Atlas 570310"));
    EXPECT_TRUE(product.psdManager()->skin.loaded);
    EXPECT_TRUE(product.viewControl()->isInitialized());
    EXPECT_FALSE(product.isRunning());
    // The spy may be created after initialize because the main window reports from the event loop,
    // as the check above that the product is not yet running confirms.
    QSignalSpy ready(product.skinManager(), &VLSkinManager::signalInitialized);
    EXPECT_TRUE(ready.wait(10000));
    EXPECT_TRUE(product.isRunning());
}

TEST_F(ProductStart, ArchivesAreUnpackedInOrderAndDeleted)
{
    // Only the thumbnails and the scenes arrived.
    VLProdukt probe;
    probe.setAtlasId(QStringLiteral("570310"));
    probe.ProduktFileStructure::init();
    const QString thumbnails = probe.filePath(9);
    const QString scenes = probe.filePath(18);
    ASSERT_TRUE(ProductFolder::zipFiles(thumbnails, QStringLiteral("Thumbnails"), {QStringLiteral("T_a.ialpha")}));
    ASSERT_TRUE(ProductFolder::zipFiles(scenes, QStringLiteral("vlszenen"), {QStringLiteral("a.vl")}));
    ASSERT_FALSE(QFileInfo::exists(probe.filePath(10)));

    VLProdukt product;
    // Both spies are in place before initialize, which may begin to unpack at once. Exactly two
    // signals are expected, thumbnails before scenes: the archive at number 10 is absent and must
    // be passed over without holding up the one after it.
    QSignalSpy unpacked(app()->unzip(), &Unzip2::signalUnzipped);
    QSignalSpy ready(product.skinManager(), &VLSkinManager::signalInitialized);
    product.initialize(info.get());
    ASSERT_TRUE(ready.wait(30000));
    ASSERT_EQ(unpacked.size(), 2);
    EXPECT_EQ(unpacked.at(0).at(0).toString(), QStringLiteral("Thumbnails"));
    EXPECT_EQ(unpacked.at(1).at(0).toString(), QStringLiteral("vlszenen"));
    EXPECT_TRUE(unpacked.at(0).at(1).toBool());
    EXPECT_FALSE(QFileInfo::exists(thumbnails));
    EXPECT_FALSE(QFileInfo::exists(scenes));
    // The content lands in a folder beside its archive, and the archive itself is gone, so a later
    // start has nothing left to unpack.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(thumbnails).dir().filePath(QStringLiteral("Thumbnails/T_a.ialpha"))));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(scenes).dir().filePath(QStringLiteral("vlszenen/a.vl"))));
}

TEST_F(ProductStart, TheRunningProductChosenAgainIsOnlySelected)
{
    VLProdukt product;
    QSignalSpy codes(&product, &VLProdukt::signalAtlasCode);
    // A null record is ignored: the product keeps its empty id and the view control stays
    // uninitialised, so the real start below begins from an untouched product.
    product.initialize(nullptr);
    EXPECT_TRUE(product.aId().isEmpty());
    EXPECT_FALSE(product.viewControl()->isInitialized());

    product.initialize(info.get());
    ASSERT_TRUE(QSignalSpy(product.skinManager(), &VLSkinManager::signalInitialized).wait(10000));
    ASSERT_TRUE(product.isRunning());
    QSignalSpy unpacking(app()->unzip(), &Unzip2::signalFinishedAll);
    // The products page shows the running product; the user has pressed another one.
    PageProdukte *page = product.skinManager()->ubersichtenWidget()->pageProdukte();
    std::unique_ptr<ProductDetailInfo> other{record(QStringLiteral("570320"))};
    // QMap sorts by key, so 570310, the running product, is row 0 and 570320 is row 1. Selecting
    // row 1 below imitates a press on the other product.
    const QMap<QString, ProductDetailInfo *> products = {{info->productId, info.get()},
                                                        {other->productId, other.get()}};
    page->setProducts(&products);
    page->setCurrentProdukt(info->productId);
    page->initialize();
    QItemSelectionModel *selection = page->listView()->selectionModel();
    selection->select(page->listView()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    // The selection is copied while signalAtlasCode is being sent, not after initialize returns.
    // That proves the page is back on row 0 before anyone who hears the signal looks at it.
    QModelIndexList selectedWhenAnswered;
    QObject::connect(&product, &VLProdukt::signalAtlasCode, page,
            [&] { selectedWhenAnswered = selection->selectedIndexes(); });
    product.initialize(info.get());
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(unpacking.isEmpty());
    ASSERT_EQ(selectedWhenAnswered.size(), 1);
    EXPECT_EQ(selectedWhenAnswered.first().row(), 0);
    // The page holds a pointer to the local map, which is destroyed before the product that owns
    // the page, so the pointer is taken back here.
    page->setProducts(nullptr);
}

TEST_F(ProductStart, CursorsScaleTheirHotSpots)
{
    // The scale is set before initializeCursor, which works the hot spots out from it.
    services()->setScale(1.5);
    VLProdukt product;
    product.initializeCursor();
    EXPECT_EQ(product.ownCursor(8).hotSpot(), QPoint(10, 40));
    EXPECT_EQ(product.ownCursor(16).hotSpot(), QPoint(0, 33));
    // These four ids share one cursor image. Equal cache keys mean the same pixmap data, which a
    // comparison of the hot spots alone would not show.
    for (int id : {3, 2, 1, 7}) {
        EXPECT_EQ(product.ownCursor(id).shape(), Qt::BitmapCursor) << id;
        EXPECT_EQ(product.ownCursor(id).hotSpot(), QPoint(10, 39)) << id;
        EXPECT_EQ(product.ownCursor(id).pixmap().cacheKey(), product.ownCursor(3).pixmap().cacheKey()) << id;
    }
    EXPECT_EQ(product.ownCursor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(product.ownCursor(99).shape(), Qt::ArrowCursor);
    // The ids mean different things to the two methods: 7 and 3 are bitmaps as own cursors, but an
    // open hand and a wait cursor here. Unknown ids such as 99 give the arrow in both.
    const std::pair<int, Qt::CursorShape> standard[] = {
        {8, Qt::OpenHandCursor},  {5, Qt::OpenHandCursor},     {7, Qt::OpenHandCursor},
        {6, Qt::OpenHandCursor},  {17, Qt::OpenHandCursor},    {9, Qt::SizeAllCursor},
        {18, Qt::ClosedHandCursor}, {13, Qt::PointingHandCursor}, {3, Qt::WaitCursor},
        {0, Qt::ArrowCursor},     {99, Qt::ArrowCursor},
    };
    for (const auto &[id, shape] : standard)
        EXPECT_EQ(product.qtCursor(id).shape(), shape) << id;
}

TEST_F(ProductStart, UnreadableSkinIsReportedAndOnlyADamagedOneDeleted)
{
    const QString skin = folder->themeFolder() + QStringLiteral("/res.dat");
    for (bool damaged : {true, false}) {
        // The damaged file comes first because the start deletes it, which leaves the path free
        // for the blocked one in the second round. That one must still be there afterwards.
        ASSERT_TRUE(damaged ? folder->writeDamagedSkin() : folder->blockSkin());
        VLProdukt product;
        BoxAnswerer answerer({QMessageBox::Ok});
        product.initialize(info.get());
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("VelmoraAtlas")}) << damaged;
        EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Die Initialisierung des Themen Design ist "
                                                             "fehlgeschlagen.")});
        EXPECT_EQ(QFileInfo::exists(skin), !damaged);
        // A failed skin is reported but does not break off the rest of the set-up: both kinds of
        // cursor must still be available.
        EXPECT_EQ(product.ownCursor(8).shape(), Qt::BitmapCursor) << damaged;
        EXPECT_EQ(product.qtCursor(9).shape(), Qt::SizeAllCursor) << damaged;
    }
}

TEST_F(ProductStart, FederalStateDialogOnlyForGermanEditionsWithoutAChoice)
{
    struct Case
    {
        const char *atlasId;
        const char *state;
        bool dialog;
    };
    // Only 570310 without a chosen state needs the dialog. The same edition with "Bayern" already
    // has its answer, and 570400 and 480310 are not asked even though theirs is empty.
    const Case cases[] = {
        {"570310", "", true}, {"570400", "", false}, {"480310", "", false}, {"570310", "Bayern", false}};
    for (const Case &c : cases) {
        app()->optionenManager()->bundesland = QString::fromLatin1(c.state);
        std::unique_ptr<ProductDetailInfo> edition(record(QString::fromLatin1(c.atlasId)));
        VLProdukt product;
        product.setAtlasId(edition->atlasId);
        // The catalogue's report: the window sets itself up and announces itself, and the
        // product goes on with its start.
        product.skinManager()->slotInitialize();
        EXPECT_TRUE(product.isRunning());
        const QList<LocationDialog *> dialogs = product.skinManager()->findChildren<LocationDialog *>();
        EXPECT_EQ(dialogs.size(), c.dialog ? 1 : 0) << c.atlasId << c.state;
        if (c.dialog) {
            // The dialog runs its own loop: it is answered from a timer inside that loop.
            QTimer answer;
            // The timer keeps firing every 5 ms, because the dialog may not be open yet at the
            // first tick. Until then there is no active modal widget, the cast gives null and
            // nothing is done.
            QObject::connect(&answer, &QTimer::timeout, [] {
                if (auto *dialog = qobject_cast<LocationDialog *>(QApplication::activeModalWidget()))
                    dialog->slotClose();
            });
            answer.start(5);
            EXPECT_TRUE(waitFor([] { return !app()->optionenManager()->bundesland.isEmpty(); }));
        }
        // The main window's start follows from the event loop: the map browser opens.
        QAbstractButton *browser = product.skinManager()->topBarButtonGroup()->button(1);
        EXPECT_TRUE(waitFor([browser] { return browser->isChecked(); })) << c.atlasId;
    }
}

TEST_F(ProductStart, ShutdownKeepsOrDeletesTheLastScene)
{
    struct Case
    {
        bool option;
        const char *mapId;
        bool fileAfterwards;
        bool rewritten;
    };
    // With the option on, the map "default" means there is no scene to keep, so the old file is
    // deleted; with a real map it is written anew. With the option off the file is left as it was,
    // "old" bytes included.
    const Case cases[] = {
        {true, "default", false, false}, {true, "570310_012_01_01", true, true}, {false, "570310_012_01_01", true, false}};
    for (const Case &c : cases) {
        app()->reset();
        app()->optionenManager()->lastScene = c.option;
        VLPlattform2 platform;
        app()->setPlattform(&platform);
        VLProdukt *product = platform.produkt();
        product->setAtlasId(QStringLiteral("570310"));
        product->viewControl()->setMapId(QString::fromLatin1(c.mapId));
        const QString file = product->szene()->saveFile(QStringLiteral("letzte Szene"));
        {
            // The inner block closes the file, so the bytes are on disk and no handle is open when
            // the shutdown deletes or replaces it.
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QTimer::singleShot(0, product, &VLProdukt::slotShutdown);
        EXPECT_EQ(runUntilQuit(), 0);
        EXPECT_EQ(app()->deinitializeCount, 1);
        EXPECT_EQ(QFileInfo::exists(file), c.fileAfterwards) << c.mapId << c.option;
        QFile written(file);
        // In the first case the file is gone and does not open, so the check of its content is
        // left out there.
        if (written.open(QIODevice::ReadOnly)) {
            const QByteArray content = written.readAll();
            // The views write themselves into the scene; here the product has none, so a
            // rewritten file is a new, empty scene file in place of the old bytes.
            EXPECT_EQ(content.startsWith("<?xml version=\"1.0\" ?>\n<vl "), c.rewritten) << content.constData();
        }
        // The scene is written at once, without a snapshot.
        EXPECT_EQ(product->szene()->preview(), !c.rewritten);
        EXPECT_FALSE(product->skinManager()->interceptClose);
    }
}

TEST_F(ProductStart, DecliningToQuitRestoresTheWindows)
{
    VLPlattform2 platform;
    VLProdukt *product = platform.produkt();
    product->setAtlasId(QStringLiteral("570310"));
    product->skinManager()->slotInitialize();
    VLSkinManager *window = product->skinManager();
    QButtonGroup *topBar = window->topBarButtonGroup();
    // The start opens the map browser from the event loop. Without waiting for it, a late start
    // could change the buttons after the test has arranged them.
    ASSERT_TRUE(waitFor([topBar] { return topBar->button(1)->isChecked(); }));
    topBar->button(0)->setChecked(true);
    window->vlResultWidget()->show();

    BoxAnswerer answerer({QMessageBox::No});
    // These are the conditions under which slotExitApplication asks at all. If one failed, the
    // program could quit without the question, and the checks below would say nothing about
    // declining it.
    ASSERT_FALSE(app()->exiting);
    ASSERT_FALSE(app()->exitWithoutAsking);
    ASSERT_TRUE(product->isRunning());
    platform.slotExitApplication();
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Beenden")});
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Programm beenden?")});
    // Both buttons must be checked again, the one pressed by the test and the one from the start,
    // and the result window must be visible as before the question.
    EXPECT_TRUE(topBar->button(0)->isChecked());
    EXPECT_TRUE(topBar->button(1)->isChecked());
    EXPECT_TRUE(window->vlResultWidget()->isVisible());
    EXPECT_FALSE(app()->exiting);
}

} // namespace
