// The sample's server folder, answered by the content-server stand-in and read by the
// atlas program's server workers as the running program reads them.
#include "BasisApplication.h"
#include "CContentStandIn.h"
#include "GermanyMap.h"
#include "MapDescriptionFile.h"
#include "ProductDetailInfo.h"
#include "ProduktParser.h"
#include "Request.h"
#include "SampleDownloads.h"
#include "SampleServer.h"
#include "SampleStarterPackages.h"
#include "SmallSampleTest.h"
#include "StarterParser.h"
#include "TestServices.h"
#include "UpdateParser.h"
#include "UpdateTables.h"
#include "VersionParser.h"
#include "WaitFor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Runs the program's own parser workers against a local server and checks what they leave behind.
// Each test gets a fresh settings file whose base URL points at that server, so a worker started
// through run() reaches the sample folder below root(). The worker fills its own fields or a table
// the test handed it beforehand, and the test then compares these with the sample's constants and
// with the archives on disk. Tables and file names therefore have to be set before run(), and
// results read after it.
class Sample_Server : public SmallSampleTest
{
protected:
    void SetUp() override
    {
        SmallSampleTest::SetUp();
        services.setSettingFile(settings.filePath(QStringLiteral("atlas.ini")));
        server.SetRoot(SampleServer::folder(root()));
        ASSERT_TRUE(server.Listen());
        // The address is written only once the server listens. The QSettings object is a
        // temporary, so it is destroyed at the end of the statement and has written the ini file
        // before a worker is started.
        QSettings(services.settingFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("contentserver/baseurl"), server.BaseUrl());
    }

    // The code the worker's one run ends with.
    static int run(Parser2 &worker, const QNetworkRequest &request)
    {
        // Ties the connection to this call: when context goes, the lambda with its reference to
        // the local code is disconnected. A worker may thus be run twice, as the version test
        // does, without the first lambda being called again.
        QObject context;
        // -1 stands for "not finished yet". After ten seconds without a signal it is also what the
        // caller gets, so the caller's own comparison fails as well.
        int code = -1;
        QObject::connect(&worker, &Parser2::finishedAllRequests, &context, [&code](int c) { code = c; });
        worker.addRequest(request);
        // Armed last, when the signal is connected and the request queued, so that the end of the
        // run cannot be missed.
        worker.arm();
        EXPECT_TRUE(waitFor([&code] { return code != -1; }, 10000));
        return code;
    }

    // Declared first and so destroyed last: the folder with the ini file outlasts the services and
    // the server that were set up with it.
    QTemporaryDir settings;
    TestServices services;
    CContentStandIn server;
};

TEST_F(Sample_Server, VersionsAndProductListAreServed)
{
    VersionParser version;
    // One worker is asked twice, and its version field holds the latest answer: first the product
    // list's version under the id "0", then the atlas's content version.
    EXPECT_EQ(run(version, Request::get(5, QStringLiteral("0"))), 10);
    EXPECT_EQ(version.version, QStringLiteral("0.0.%1.0").arg(SampleProductFiles::productListVersion()));
    EXPECT_EQ(run(version, Request::get(5, SampleAtlas::atlasId())), 10);
    EXPECT_EQ(version.version, QStringLiteral("0.0.%1.0").arg(SampleAtlas::contentVersion()));
    // One update level ahead of the installed content.
    EXPECT_EQ(version.update, QStringLiteral("0.0.%1.0").arg(SampleAtlas::contentVersion() + 1));

    ProduktParser products;
    QMap<QString, ProductDetailInfo *> table;
    // The worker fills the test's table with pointers to entries, which the test frees itself
    // further down.
    products.setProductTable(&table);
    EXPECT_EQ(run(products, Request::get(7, QString())), 13);
    ASSERT_TRUE(table.contains(SampleAtlas::atlasId()));
    EXPECT_EQ(table.value(SampleAtlas::atlasId())->title, "Velmora Weltatlas");
    EXPECT_EQ(table.value(SampleAtlas::atlasId())->language, "de");
    // The cover link points back at the stand-in, which serves the drawn cover.
    const QUrl cover(table.value(SampleAtlas::atlasId())->thumbnail);
    EXPECT_EQ(cover.toString(), server.Origin() + QStringLiteral("/files/covers/570310.png"));
    // The download-only products: one with a cover of its own, one without.
    ASSERT_TRUE(table.contains("570320") && table.contains("570330"));
    // Copied into a QUrl of its own, like the cover above, because both are still needed after the
    // table's entries are deleted.
    const QUrl starterCover(table.value("570320")->thumbnail);
    EXPECT_EQ(starterCover.toString(), server.Origin() + QStringLiteral("/files/covers/570320.png"));
    EXPECT_EQ(table.value("570330")->thumbnail, QString());
    EXPECT_EQ(table.size(), 3);
    qDeleteAll(table);
    QNetworkAccessManager network;
    for (const QUrl &url : {cover, starterCover}) {
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        // get() returns before the answer has arrived, so the body is read only once the reply has
        // finished.
        ASSERT_TRUE(waitFor([reply] { return reply->isFinished(); }, 10000));
        QImage picture;
        EXPECT_TRUE(picture.loadFromData(reply->readAll(), "PNG")) << url.toString().toStdString();
        // The covers are upright. A picture that failed to load has height and width 0 and fails
        // here too.
        EXPECT_GT(picture.height(), picture.width());
        delete reply;
    }
}

TEST_F(Sample_Server, StarterAnswersOfferEveryPackageOfTheDownloadOnlyProductsUnderTheirOwnIds)
{
    // Tables, worker and folder are created anew for each product, so no entry of one product can
    // satisfy the checks of the next.
    for (const SampleProductFiles::ListedProduct &product : SampleStarterPackages::products()) {
        const QString atlas = product.atlasId;
        SCOPED_TRACE(atlas.toStdString());
        UpdateTables tables;
        StarterParser starter;
        starter.setTables(&tables);
        starter.setAtlasId(atlas);
        QTemporaryDir saved;
        // Names the file the answer is saved to; the end of the loop body reads it back from
        // there.
        starter.setDataFilename(saved.filePath(QStringLiteral("vl1_") + atlas + QStringLiteral(".xml")));
        EXPECT_EQ(run(starter, Request::get(3, atlas)), StarterParser::Read);
        EXPECT_FALSE(starter.programUpdate);

        // Every map of the sample under the product's id, and one package of each other kind
        // with the target the starter run files it by.
        const QMap<QString, QString> targets{{"theme#" + atlas, "Theme"},
                                             {"thumbnails#" + atlas, "Thumbnails"},
                                             {"seiten#" + atlas, "ThumbnailsSeiten"},
                                             {"tabellen#" + atlas, ""}};
        for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
            // Presence is checked before the target, since value() returns a default entry for a
            // missing key, and its empty target would pass for "tabellen#".
            ASSERT_TRUE(tables.updateInfo.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(tables.updateInfo.value(it.key()).target, it.value());
        }
        for (const auto &map : SampleAtlas::maps()) {
            const QString key = "material#" + SampleStarterPackages::moved(map->id(), atlas);
            ASSERT_TRUE(tables.updateInfo.contains(key)) << key.toStdString();
            EXPECT_EQ(tables.updateInfo.value(key).target, "Material");
        }

        // Goes over everything the run filed, so a package beyond the kinds named above has to
        // match its archive too.
        for (const UpdateInfo &entry : qAsConst(tables.updateInfo)) {
            SCOPED_TRACE(entry.link.toStdString());
            EXPECT_EQ(entry.atlasId, atlas);
            // Section -1 is the text after the last slash: a link ending in "/files/a.zip" gives
            // "a.zip", which is looked up in the sample folder.
            const QString path = SampleDownloads::archivePath(root(), entry.link.section(QLatin1Char('/'), -1));
            QFile archive(path);
            ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
            EXPECT_EQ(entry.size, archive.size());
            // toHex() writes lower-case digits, so the served hash must be the 40 lower-case
            // digits of the SHA-1.
            EXPECT_EQ(entry.hash.toLatin1(), QCryptographicHash::hash(archive.readAll(), QCryptographicHash::Sha1).toHex());
            // The archive holds its content under the folder the target expects, and no name
            // of it still points at the sample atlas.
            QProcess list;
            // -Z1 prints bare entry names, one per line. The unzip tool has to be installed: if it
            // cannot be started, the wait returns false and the test stops.
            list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
            ASSERT_TRUE(list.waitForFinished(10000));
            const QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            // With an empty list the loop over the names would check nothing and pass.
            ASSERT_FALSE(names.isEmpty());
            // The expected top folder is the product's id for a theme, the entry's title for a
            // map, and otherwise the target itself, such as "ThumbnailsSeiten/". The "tabellen#"
            // package has an empty target, so its names are checked only for the sample atlas's
            // id.
            const QString top = entry.target == QLatin1String("Theme") ? atlas
                : entry.target == QLatin1String("Material")              ? entry.title
                : entry.target;
            for (const QString &name : names) {
                EXPECT_FALSE(name.contains(SampleAtlas::atlasId())) << name.toStdString();
                if (!top.isEmpty()) {
                    EXPECT_TRUE(name.startsWith(top + QLatin1Char('/'))) << name.toStdString();
                }
            }
        }

        // A map's legend container names its entries by the map's own id.
        const QString germany = SampleStarterPackages::moved(GermanyMap().id(), atlas);
        QProcess legend;
        // -p sends the entry's bytes to standard output, so nothing is unpacked to disk.
        legend.start(QStringLiteral("unzip"),
                     {QStringLiteral("-p"), SampleDownloads::archivePath(root(), "M_" + germany + ".zip"),
                      germany + "/L_" + germany + ".kxmaps"});
        ASSERT_TRUE(legend.waitForFinished(10000));
        const QByteArray container = legend.readAllStandardOutput();
        // Also proves that something was read: on empty output the check after it would pass by
        // itself.
        EXPECT_TRUE(container.contains(QStringLiteral("L_%1.txt").arg(germany).toUtf8()));
        EXPECT_FALSE(container.contains(SampleAtlas::atlasId().toUtf8()));

        // The saved answer is the product's content file: its maps under the product's ids.
        QFile content(saved.filePath(QStringLiteral("vl1_") + atlas + QStringLiteral(".xml")));
        ASSERT_TRUE(content.open(QIODevice::ReadOnly));
        const QByteArray text = content.readAll();
        EXPECT_FALSE(text.contains(SampleAtlas::atlasId().toUtf8()));
        // The tag is part of the search text, so the moved id must stand at the very start of a
        // V1DIGI_ID element.
        EXPECT_TRUE(text.contains("<V1DIGI_ID>" + SampleStarterPackages::moved(GermanyMap().id(), atlas).toUtf8()));
    }
}

TEST_F(Sample_Server, InstalledListHasNoVersionSoTheServersIsNewer)
{
    QFile local(QDir(root()).filePath(QStringLiteral("produkte.xml")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(local.readAll()));
    // firstChildElement() looks at direct children only and returns a null element when there is
    // none, so this covers a version of the list itself, not one inside a product.
    EXPECT_TRUE(document.documentElement().firstChildElement(QStringLiteral("version")).isNull());
    EXPECT_EQ(document.documentElement().firstChildElement(QStringLiteral("produkt"))
                  .firstChildElement(QStringLiteral("atlasid"))
                  .text(),
              SampleAtlas::atlasId());
}

TEST_F(Sample_Server, UpdateListOffersWhatIsNewer)
{
    UpdateTables tables;
    // Describes an installation for the worker to compare with: content at version N while the
    // server is at N + 1, the theme at 1.0, and the program at its current version.
    // "dbsearch#570310" is left out on purpose, so that it counts as new and not as an update.
    tables.installedVersions = {{"database", QStringLiteral("0.0.%1.0").arg(SampleAtlas::contentVersion())},
                                {"update", QStringLiteral("0.0.%1.0").arg(SampleAtlas::contentVersion())},
                                {"theme#570310", "1.0"},
                                {"program", BasisApplication::version()}};
    // Every installed map at its version, as the running catalogue reports them.
    for (const auto &map : SampleAtlas::maps())
        tables.mapVersions.insert(map->id(), MapDescriptionFile::version());
    UpdateParser updates;
    updates.setTables(&tables);
    EXPECT_EQ(run(updates, Request::get(3, SampleAtlas::atlasId())), 132);
    // The whole key list is compared, so an extra offer fails the test too, for instance one for
    // the program, which is already current.
    EXPECT_EQ(tables.updateInfo.keys(), (QStringList{"database", "dbsearch#570310", "theme#570310"}));
    EXPECT_TRUE(tables.updateInfo.value("dbsearch#570310").isNew);
    EXPECT_TRUE(tables.updateInfo.value("dbsearch#570310").target.isEmpty());
    EXPECT_TRUE(tables.updateInfo.value("theme#570310").updateAvailable);
    EXPECT_TRUE(tables.updateInfo.value("theme#570310").link.startsWith(server.Origin()));
    // All maps were entered at the same version, and only Germany's may come back as an update. A
    // map that is not installed goes into the separate table for new maps.
    EXPECT_EQ(tables.updateMapInfo.keys(), QStringList{GermanyMap().id()});
    EXPECT_EQ(tables.updateNewMapInfo.keys(), QStringList{SampleDownloads::newMapId()});
    EXPECT_EQ(tables.vzNewMap.value("Deutschland"), QStringList{SampleDownloads::newMapId()});
    // Every offered download names its archive with the archive's size and hash.
    const UpdateInfo offered[] = {tables.updateInfo.value("theme#570310"), tables.updateInfo.value("dbsearch#570310"),
                                  tables.updateMapInfo.value(GermanyMap().id()),
                                  tables.updateNewMapInfo.value(SampleDownloads::newMapId())};
    // Covers one archive of each kind offered: theme, search data, updated map and new map.
    for (const UpdateInfo &entry : offered) {
        SCOPED_TRACE(entry.link.toStdString());
        QFile archive(SampleDownloads::archivePath(root(), entry.link.section(QLatin1Char('/'), -1)));
        ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
        EXPECT_EQ(entry.size, archive.size());
        EXPECT_EQ(entry.hash.toLatin1(), QCryptographicHash::hash(archive.readAll(), QCryptographicHash::Sha1).toHex());
    }
}

TEST_F(Sample_Server, UpdatedGermanyArchiveHoldsTheMapAtItsNewVersion)
{
    const QString id = GermanyMap().id();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), SampleDownloads::archivePath(root(), id + ".zip"),
                                          id + QStringLiteral("/K_") + id + QStringLiteral(".ini")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    // A tab separates key and value in the ini file. If unzip does not find the entry, the output
    // is empty and this fails.
    EXPECT_TRUE(unzip.readAllStandardOutput().contains("VERSION\t" + SampleDownloads::updatedMapVersion().toUtf8()));
    // Written twice, the archives are byte for byte the same.
    QFile first(SampleDownloads::archivePath(root(), id + ".zip"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    QTemporaryDir again;
    QProcess generator;
    generator.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                    {QStringLiteral("--small"), QStringLiteral("--out"), again.filePath(QStringLiteral("sample"))});
    // The generator writes a whole sample here, hence five minutes in place of waitForFinished()'s
    // default of 30 seconds.
    ASSERT_TRUE(generator.waitForFinished(300000));
    QFile second(SampleDownloads::archivePath(again.filePath(QStringLiteral("sample")), id + ".zip"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Zip entries carry modification times, so this holds only while the generator writes the same
    // times, order and compression on each run.
    EXPECT_EQ(second.readAll(), before);
}

} // namespace
