// The downloads page inside the running sample product on a real display, against the
// content-server stand-in over TLS: the user's check offers the sample's updates, the
// load installs them, the product reloads itself, and the reloaded catalogue lists the
// new map while the page has let go of its folders. Before all that the start has taken
// the server's list after the saved one and installed its two download-only products from
// their starter packages.
#include "BoxAnswerer.h"
#include "Button.h"
#include "CContentStandIn.h"
#include "ContentServer.h"
#include "VLHomeWidget.h"
#include "KartenDLWidget3.h"
#include "KartenbrowserState.h"
#include "PlatformTestApplication.h"
#include "ProductFolder.h"
#include "ProductServices.h"
#include "ProduktFileStructure.h"
#include "ProduktWidget2.h"
#include "QProgressIndicator.h"
#include "StarterPaketManager.h"
#include "Settings.h"
#include "VLMapManager.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLProduktManager2.h"
#include "VLViewControl.h"
#include "VLSkinManager.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using K = KartenDLWidget3;
const QString kGermany = QStringLiteral("570310_020_01_01");
const QString kNewMap = QStringLiteral("570310_090_01_01");
const QString kWorld = QStringLiteral("570310_010_01_01"); // not part of the update

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloadFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString problem = ProductFolder::writeFreshSmallSample();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_TRUE(server.ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE), QStringLiteral(CONTENTSTANDIN_KEY)));
        server.SetRoot(ProductFolder::publicFolder() + QStringLiteral("/server"));
        Settings content(QStringLiteral("contentserver"));
        content.setValue(QStringLiteral("baseurl"), server.BaseUrl());
        content.setValue(QStringLiteral("cafile"), QStringLiteral(CONTENTSTANDIN_CERTIFICATE));
        ContentServer::trustCaFile();

        const QString notRunning = app()->startProduct(platform);
        ASSERT_TRUE(notRunning.isEmpty()) << notRunning.toStdString();
        window = platform.produkt()->skinManager();
        ASSERT_TRUE(waitFor([this] { return window->isInitialised(); }, 60000));
        // The product started from the saved list; the server's list came after it and
        // brought the download-only products, whose starter packages are fetched meanwhile.
        ASSERT_TRUE(waitFor(
            [this] { return !platform.produktManager()->isChecking() && !platform.isInstallingNewProducts(); },
            120000));
        downloads = window->homeWidget()->dlwidget();
    }

    void TearDown() override
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        platform.slotExitApplication();
        app()->setPlattform(nullptr);
    }

    QString material() const { return ProductFolder::publicFolder() + QStringLiteral("/Material"); }
    QString description(const QString &id) const
    {
        return material() + QLatin1Char('/') + id + QStringLiteral("/K_") + id + QStringLiteral(".ini");
    }
    QTreeWidgetItem *mapRow(const QString &mapId) const
    {
        for (QTreeWidgetItemIterator it(downloads->treeWidget()); *it; ++it) {
            if ((*it)->data(K::StatusColumn, K::MapIdRole).toString() == mapId)
                return *it;
        }
        return nullptr;
    }

    VLPlattform2 platform;
    ProductServices services{platform, ApplicationServices::instance()};
    CContentStandIn server;
    VLSkinManager *window = nullptr;
    K *downloads = nullptr;
};

TEST_F(DownloadFlow, TheRunningProductInstallsTheOfferedUpdatesAndListsTheNewMapAfterItsReload)
{
    VLMapManager *maps = platform.produkt()->mapManager();
    ASSERT_FALSE(maps->has(kNewMap));
    // The user looks at a map while the update replaces others.
    VLViewControl *views = platform.produkt()->viewControl();
    views->slotChangeMapView(kWorld);
    ASSERT_TRUE(waitFor([&] { return views->mapId() == kWorld; }, 20000));
    const QString shown = views->mapId();
    EXPECT_TRUE(readFile(description(kGermany)).contains("VERSION\t1.0"));

    BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Ok});
    downloads->aktualisierenButton()->click();
    ASSERT_TRUE(waitFor([this] { return !downloads->indicator()->isAnimated(); }, 30000));
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    EXPECT_EQ(boxes.texts.first(), "Es sind Aktualisierungen vorhanden. Diese können nun herunterladen werden.");
    QTreeWidgetItem *germany = mapRow(kGermany);
    QTreeWidgetItem *newMap = mapRow(kNewMap);
    ASSERT_TRUE(germany && newMap);
    EXPECT_EQ(germany->checkState(0), Qt::Checked);
    newMap->setCheckState(0, Qt::Checked);
    downloads->slotItemClicked(newMap, 0);

    QSignalSpy reload(downloads, &K::signalReloadProduct);
    downloads->ladenButton()->click();
    EXPECT_TRUE(downloads->isDownloading());
    ASSERT_TRUE(waitFor([&] { return reload.count() > 0; }, 120000));
    // The product sets itself up again and, once running, releases the page's folders and
    // tells the user.
    ASSERT_TRUE(waitFor([this] { return window->lastState().cleared && !downloads->isDownloading(); }, 60000));
    ASSERT_TRUE(waitFor([&] { return boxes.texts.size() == 2; }, 10000));
    EXPECT_EQ(boxes.texts.last(), "Download abgeschlossen. Die Aktualisierungen wurden übernommen.");
    EXPECT_EQ(boxes.unexpected, 0);
    // The map shown before is shown again, and counts as shown: the map page's panels come
    // back when the user leaves the home panel.
    EXPECT_EQ(views->mapId(), shown);

    EXPECT_TRUE(readFile(description(kGermany)).contains("VERSION\t1.1"));
    EXPECT_TRUE(maps->has(kNewMap));
    EXPECT_FALSE(maps->isMissing(kNewMap));
    EXPECT_EQ(maps->mapVersions(true).value(kGermany), "1.1");
    EXPECT_TRUE(readFile(material() + QStringLiteral("/Ressourcen/vl1_570310.xml")).contains(kNewMap.toUtf8()));
}

TEST_F(DownloadFlow, TheServersListAfterTheStartInstallsTheDownloadOnlyProductsFromTheirStarterPackages)
{
    const QStringList installed{QStringLiteral("570320"), QStringLiteral("570330")};
    StarterPaketManager *starter = platform.starterPaketManager();
    EXPECT_EQ(starter->requestedIds(), installed);
    EXPECT_FALSE(starter->hasError()) << starter->errorCode();
    // The start went on to the current product, and its home panel lists the new ones.
    EXPECT_EQ(platform.produktManager()->pdiMap().keys(),
              (QList<QString>{QStringLiteral("570310"), QStringLiteral("570320"), QStringLiteral("570330")}));
    EXPECT_EQ(platform.produktManager()->produktWidget()->cardCount(), 3);
    for (const QString &atlas : installed)
        EXPECT_NE(platform.produktManager()->produktWidget()->produktAnsicht(atlas), nullptr);
    EXPECT_EQ(platform.produkt()->aId(), QStringLiteral("570310"));
    for (const QString &atlas : installed) {
        SCOPED_TRACE(atlas.toStdString());
        ProduktFileStructure files;
        EXPECT_TRUE(files.existsContent(atlas));
        const QString germany = atlas + kGermany.mid(atlas.size());
        EXPECT_TRUE(readFile(material() + QStringLiteral("/Ressourcen/vl1_") + atlas + QStringLiteral(".xml"))
                        .contains(germany.toUtf8()));
        EXPECT_TRUE(readFile(description(germany)).contains("VERSION\t1.0"));
        EXPECT_TRUE(QFileInfo::exists(material() + QStringLiteral("/Ressourcen/vl1_") + atlas + QStringLiteral(".db")));
        EXPECT_FALSE(QDir(material() + QStringLiteral("/ThumbnailsSeiten"))
                         .entryList({QStringLiteral("T_") + atlas + QStringLiteral("_*")}, QDir::Files)
                         .isEmpty());
    }
    // Nothing is left in the download folder's staging folders.
    EXPECT_EQ(QDir(StarterPaketManager::downloadFolder() + QStringLiteral("/Material"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
