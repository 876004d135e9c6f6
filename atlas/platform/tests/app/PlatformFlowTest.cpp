// The whole start on a real display: from the event loop's first turn through the
// product list, the starter check and the product start to the running main window,
// and out again through the quit question and the shutdown; a content server that never
// answers holds none of it up.
#include "BoxAnswerer.h"
#include "PlatformTestApplication.h"
#include "ProductFolder.h"
#include "SampleAtlas.h"
#include "SamplePages.h"
#include "Settings.h"
#include "SilentListener.h"
#include "Szene.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLProduktManager2.h"
#include "VLSkinManager.h"
#include "VLSplashScreen.h"
#include "VLViewControl.h"
#include "WaitFor.h"

#include <csignal>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

namespace {

struct FlowResult
{
    int exitCode = -1;
    bool splashShown = false;
    bool choserShown = false;
    bool running = false;
    int finalState = -1;
    QStringList questions;
    int unpacked = 0;
};

// Starts as the program does and quits once the product's main window is up, by
// default through the quit question.
FlowResult runProgram(const std::function<void(VLPlattform2 &)> &quit = [](VLPlattform2 &platform) {
    platform.slotExitApplication();
})
{
    app()->reset();
    app()->optionenManager()->bundesland = QStringLiteral("Bayern");
    FlowResult result;
    VLPlattform2 platform;
    app()->setPlattform(&platform);
    platform.produktManager();
    platform.showSplashScreen();
    result.splashShown = platform.splashScreen()->isVisible();
    QSignalSpy unpacked(app()->unzip(), &Unzip2::signalUnzipped);
    BoxAnswerer answerer({QMessageBox::Yes});
    QTimer::singleShot(0, &platform, &VLPlattform2::slotRunning);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (platform.state() == 3 && platform.produkt()->isRunning()) {
            poll.stop();
            result.running = true;
            quit(platform);
        }
    });
    poll.start(10);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(120000);
    result.exitCode = QCoreApplication::exec();
    result.choserShown = platform.produktManager()->hasPs();
    result.finalState = platform.state();
    result.questions = answerer.texts;
    result.unpacked = unpacked.size();
    app()->setPlattform(nullptr);
    return result;
}

TEST(PlatformFlow, StartsTheCurrentProductAndQuitsThroughTheQuestion)
{
    ProductFolder::resetRoots();
    const QString material = ProductFolder::publicFolder() + QStringLiteral("/Material");
    ASSERT_TRUE(ProductFolder(QStringLiteral("570310"), material).writeContent());
    ASSERT_TRUE(ProductFolder::writeProductList({QStringLiteral("570310")}));
    Settings(QStringLiteral("produktmanager")).setValue(QStringLiteral("id"), QStringLiteral("570310"));

    const FlowResult flow = runProgram();
    EXPECT_EQ(flow.exitCode, 0);
    EXPECT_TRUE(flow.splashShown);
    EXPECT_TRUE(flow.running);
    EXPECT_FALSE(flow.choserShown);
    EXPECT_EQ(flow.finalState, 3);
    EXPECT_EQ(flow.questions, QStringList{QStringLiteral("Programm beenden?")});
    EXPECT_EQ(app()->deinitializeCount, 1);

    Settings uninstall(ProductFolder::publicFolder() + QStringLiteral("/uninstall.conf"), true,
                       QStringLiteral("userpath"));
    const QString documents = QDir::toNativeSeparators(QFile::decodeName(qgetenv("VELMORA_DOCUMENTS_DIR"))
                                                       + QStringLiteral("/VelmoraAtlas"));
    EXPECT_EQ(uninstall.value(QStringLiteral("path")).toString(), documents);
    EXPECT_EQ(uninstall.value(QStringLiteral("appdata")).toString(), documents);
    // The current product is kept for the next start.
    EXPECT_EQ(Settings(QStringLiteral("produktmanager")).value(QStringLiteral("id")).toString(),
              QStringLiteral("570310"));
}

// Logout and shutdown send SIGTERM, Ctrl+C SIGINT: the program quits without asking and
// through its normal shutdown, which keeps the shown map as the last scene.
TEST(PlatformFlow, TerminationSignalsQuitThroughTheNormalShutdown)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ProductFolder::resetRoots();
        const QString problem = ProductFolder::writeSmallSample();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        QString lastScene;
        const FlowResult flow = runProgram([&](VLPlattform2 &platform) {
            app()->optionenManager()->lastScene = true;
            VLProdukt *produkt = platform.produkt();
            produkt->viewControl()->slotChangeMapView(SampleAtlas::maps().front()->id());
            lastScene = produkt->szene()->saveFile(QStringLiteral("letzte Szene"));
            QFile::remove(lastScene);
            std::raise(signal);
        });
        EXPECT_EQ(flow.exitCode, 0);
        EXPECT_TRUE(flow.running);
        EXPECT_TRUE(flow.questions.isEmpty()) << flow.questions.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(app()->deinitializeCount, 1);
        EXPECT_TRUE(QFileInfo::exists(lastScene)) << lastScene.toStdString();
    }
}

TEST(PlatformFlow, SampleProductUnpacksItsThumbnailsOnTheFirstStartOnly)
{
    ProductFolder::resetRoots();
    const QString problem = ProductFolder::writeSmallSample();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    const QString material = ProductFolder::publicFolder() + QStringLiteral("/Material");
    QStringList mapIds;
    for (const auto &map : SampleAtlas::maps())
        mapIds << map->id();
    // The map thumbnails and the double-page thumbnails, each shipped as an archive.
    const struct
    {
        QString folder;
        int count;
    } archives[] = {
        {QStringLiteral("Thumbnails"), int(mapIds.size())},
        {QStringLiteral("ThumbnailsSeiten"), int(SamplePages::doublePages(SampleAtlas::atlasId(), mapIds).size())},
    };
    // The small sample also carries the folders: the first start replaces them from the archives.
    for (const auto &archive : archives) {
        ASSERT_TRUE(QFileInfo::exists(material + QLatin1Char('/') + archive.folder + QStringLiteral(".zip")))
            << archive.folder.toStdString();
        QDir(material + QLatin1Char('/') + archive.folder).removeRecursively();
    }
    const auto thumbnails = [&material](const QString &folder) {
        return QDir(material + QLatin1Char('/') + folder).entryList({QStringLiteral("T_*.ialpha")}, QDir::Files);
    };

    const FlowResult first = runProgram();
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.running);
    EXPECT_EQ(first.unpacked, int(std::size(archives)));
    QList<QStringList> unpacked;
    for (const auto &archive : archives) {
        EXPECT_FALSE(QFileInfo::exists(material + QLatin1Char('/') + archive.folder + QStringLiteral(".zip")))
            << archive.folder.toStdString();
        unpacked << thumbnails(archive.folder);
        EXPECT_EQ(unpacked.last().size(), archive.count) << archive.folder.toStdString();
    }

    const FlowResult second = runProgram();
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.running);
    EXPECT_EQ(second.unpacked, 0);
    for (int i = 0; i < int(std::size(archives)); ++i)
        EXPECT_EQ(thumbnails(archives[i].folder), unpacked.at(i)) << archives[i].folder.toStdString();
}

// A school's filtering proxy or a dead host behind a firewall takes the connection and
// never answers: the installed product starts from the saved list all the same, and the
// question to the server is still open when the user quits.
TEST(PlatformFlow, ASilentContentServerHoldsNothingUp)
{
    ProductFolder::resetRoots();
    const QString problem = ProductFolder::writeSmallSample();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    SilentListener silent;
    ASSERT_TRUE(silent.Listen());
    Settings(QStringLiteral("contentserver"))
        .setValue(QStringLiteral("baseurl"),
                  QStringLiteral("http://127.0.0.1:%1/vlw/xml/desktop/").arg(silent.Port()));

    QElapsedTimer clock;
    clock.start();
    qint64 shownAfter = -1;
    bool asking = false;
    bool windowShown = false;
    const FlowResult flow = runProgram([&](VLPlattform2 &platform) {
        shownAfter = clock.elapsed();
        windowShown = platform.produkt()->skinManager()->isVisible();
        // Give the background question time to reach the server before looking.
        waitFor([&silent] { return silent.ConnectionCount() > 0; }, 5000);
        asking = platform.produktManager()->isChecking();
        platform.slotExitApplication();
    });
    EXPECT_EQ(flow.exitCode, 0);
    EXPECT_TRUE(flow.running);
    EXPECT_FALSE(flow.choserShown);
    EXPECT_TRUE(windowShown);
    // The request time-out is a minute; the start of the small sample takes seconds.
    EXPECT_LT(shownAfter, 30000);
    EXPECT_GT(silent.ConnectionCount(), 0);
    EXPECT_TRUE(asking);
    EXPECT_EQ(flow.questions, QStringList{QStringLiteral("Programm beenden?")});
    // Quitting did not wait for the answer either.
    EXPECT_LT(clock.elapsed() - shownAfter, 30000);
}

} // namespace
