// The globe's seed fly path down the Rhine, written by the program's own list and path
// writers and read back by its reader.
#include "CG3D_LocalScene.h"
#include "CGL_ToolDraw.h"
#include "CGlobeServer.h"
#include "CHRZSzene.h"
#include "CQGL_HRZ_Network.h"
#include "CSzeneParser.h"
#include "GlobeFlyPaths.h"
#include "GlobeScenes.h"
#include "GlobalStartState.h"
#include "SFlyParams.h"
#include "SNetworkSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Generates the fly path and the publisher scenes in temporary folders and reads them back with
// the program's own readers. RhinePlaces is the input shared by the tests here: 17 towns in river
// order, five capitals, and two namesakes that must lose. The path tests check the order of towns
// and the message for a missing one. The scene tests parse the generated files directly, then
// fetch their list over a local server and client, which needs the network settings, the
// certificate and a hand-driven event loop in place first.
QVector<GeoPlace> RhinePlaces()
{
    // Each namesake needs another rule to lose: the second Basel has more people (999999 against
    // 164488) and differs only by country, while the second Köln has the same country and loses by
    // population (5 against 963395). Towns whose name is unique get a population of 1.
    const struct {
        const char *name, *country;
        double lon, lat;
        qint64 population;
    } towns[] = {{"Basel", "CH", 7.57327, 47.55839, 164488},  {"Strasbourg", "FR", 7.74553, 48.58392, 274845},
                 {"Karlsruhe", "DE", 8.40444, 49.00937, 1},   {"Speyer", "DE", 8.43111, 49.32083, 1},
                 {"Mannheim", "DE", 8.46694, 49.4891, 1},     {"Worms", "DE", 8.35916, 49.63278, 1},
                 {"Mainz", "DE", 8.2791, 49.98419, 1},        {"Bingen am Rhein", "DE", 7.8992, 49.96675, 1},
                 {"Koblenz", "DE", 7.57883, 50.35357, 1},     {"Bonn", "DE", 7.09549, 50.73438, 1},
                 {"Köln", "DE", 6.95, 50.93333, 963395},      {"Düsseldorf", "DE", 6.77616, 51.22172, 1},
                 {"Duisburg", "DE", 6.76516, 51.43247, 1},    {"Wesel", "DE", 6.62037, 51.6669, 1},
                 {"Emmerich", "DE", 6.24792, 51.83933, 1},    {"Nijmegen", "NL", 5.85278, 51.8425, 1},
                 {"Rotterdam", "NL", 4.47917, 51.9225, 1},
                 {"Berlin", "DE", 13.41053, 52.52437, 1},   {"Paris", "FR", 2.3488, 48.85341, 1},
                 {"Rome", "IT", 12.51133, 41.89193, 1},     {"Vienna", "AT", 16.37208, 48.20849, 1},
                 {"Madrid", "ES", -3.70256, 40.4165, 1},
                 // Namesakes elsewhere and smaller ones are not taken.
                 {"Köln", "DE", 1.0, 1.0, 5},                  {"Basel", "DE", 2.0, 2.0, 999999}};
    QVector<GeoPlace> places;
    for (const auto &t : towns) {
        GeoPlace p;
        // The names hold umlauts and are decoded as UTF-8; the country codes are plain ASCII, so
        // Latin-1 is enough for them.
        p.name = QString::fromUtf8(t.name);
        p.country = QLatin1String(t.country);
        p.lon = t.lon;
        p.lat = t.lat;
        p.population = t.population;
        places.append(p);
    }
    return places;
}
} // namespace

TEST(GlobeFlyPaths, RhinePathReadsBackAsTheProgramReadsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(GlobeFlyPaths::write(QDir(dir.path()), RhinePlaces(), &error)) << error.toStdString();

    CG3D_LocalScene list("flypath_");
    ASSERT_TRUE(list.Read(dir.filePath(GlobeFlyPaths::listPath()).toStdString()));
    QFile listFile(dir.filePath(GlobeFlyPaths::listPath()));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    // The bytes are compared whole: four fields parted by TABs and one line end. Entry 1 gets the
    // file name made of the prefix given to the list above and the number padded to six digits.
    EXPECT_EQ(listFile.readAll(), QByteArray("SCENE\t1\tRhein\tflypath_000001.xml\n"));

    CGL_ToolDraw tool;
    SFlyParams fly;
    // One call fills two targets: the line goes into the tool's polygon list, the camera values
    // into fly.
    ASSERT_TRUE(tool.LoadXml(dir.filePath(GlobeFlyPaths::rhinePathFile()).toStdString(), &fly));
    ASSERT_EQ(tool.mPolygonList.size(), 1u);
    // The vertices follow the order of the towns. The check for northward travel further down
    // still allows a step back of 0.05 degrees, because the river turns: from Mainz to Bingen the
    // latitude falls from 49.98419 to 49.96675, by about 0.017.
    const auto &v = tool.mPolygonList[0]->mVertices;
    ASSERT_EQ(v.size(), 17u);
    EXPECT_NEAR(v.front().x, 7.57327, 1e-4);
    // The input is 47.55839 and the expected value 47.5584, so the tolerance has to absorb a
    // rounding of 0.00001.
    EXPECT_NEAR(v.front().y, 47.5584, 1e-4);
    EXPECT_NEAR(v[10].x, 6.95, 1e-4); // Köln, the large one
    EXPECT_NEAR(v.back().x, 4.47917, 1e-4);
    EXPECT_NEAR(v.back().y, 51.9225, 1e-4);
    for (const auto &p : v)
        EXPECT_EQ(p.z, 0.0);
    // Downstream means northward, town by town.
    for (size_t i = 1; i < v.size(); ++i)
        EXPECT_GT(v[i].y, v[i - 1].y - 0.05) << i;
    EXPECT_EQ(fly.mTilt, 45.0);
    EXPECT_EQ(fly.mAltitude, 300.0);
    // The flight starts at the first vertex, Basel.
    EXPECT_NEAR(fly.mLongitude, 7.57327, 1e-4);
}

TEST(GlobeFlyPaths, MissingTownIsNamed)
{
    QVector<GeoPlace> places = RhinePlaces();
    // Only Mainz is taken out, so the other sixteen towns are still found and the error can come
    // from nothing else.
    places.erase(std::remove_if(places.begin(), places.end(),
                                [](const GeoPlace &p) { return p.name == QLatin1String("Mainz"); }),
                 places.end());
    QVector<QPointF> path;
    QString error;
    EXPECT_FALSE(GlobeFlyPaths::rhineTowns(places, &path, &error));
    // The message has to give the town with its country as well as the reason, so a user can tell
    // which entry of the place data is lacking.
    EXPECT_TRUE(error.contains(QLatin1String("Mainz (DE)"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("no Mainz"))) << error.toStdString();
}

TEST(GlobeScenes, PublisherScenesReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(GlobeScenes::write(dir.path(), RhinePlaces(), &error)) << error.toStdString();
    // The writer puts the scenes into a subfolder named after their owner, and nothing else may
    // lie in it.
    const QDir folder(dir.filePath(QStringLiteral("scenes/") + kPublisherSceneOwner));
    ASSERT_EQ(folder.entryList(QDir::Files).size(), 3);
    for (const QString &name : GlobeScenes::names()) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        ASSERT_TRUE(text.startsWith("HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tvelmora_v3_normal\nNAME\t" + name.toLatin1() + "\n"));
        // Scene and symbol vector are new for every file, so the counts below belong to that file
        // alone.
        CHRZSzene scene;
        std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
        // The scene only gets the address of a vector that the test owns, and it has to be set
        // before parsing, as the symbols read are counted there.
        scene.mSymbolEntryVec = &symbols;
        scene.ParseXmlContent(text.constData(), text.size());
        // The parser's complaints are counted in the scene, so this is where a line it did not
        // accept shows up.
        EXPECT_EQ(scene.mErrorCount, 0);
        EXPECT_EQ(QString::fromLatin1(scene.mName.c_str()), name);
        if (name == QLatin1String("Rhein")) {
            ASSERT_EQ(scene.mLineVec.size(), 1u);
            EXPECT_EQ(scene.mLineVec[0]->mVertex.size(), 7u);
            ASSERT_EQ(scene.mUserTexts.size(), 1u);
            EXPECT_EQ(scene.mUserTexts[0].mText, "Rhein");
            EXPECT_EQ(scene.mLayers.size(), 3u);
        } else if (name == QLatin1String("Alpen")) {
            EXPECT_EQ(scene.mTexture, "sat");
            EXPECT_GT(scene.mTilt, 0.0);
        } else {
            // The one name left over by the two branches above. Its five symbols match the number
            // of capitals in RhinePlaces that do not lie on the river.
            EXPECT_EQ(symbols.size(), 5u);
            EXPECT_EQ(scene.mLayers, std::vector<std::string>{"capitals1"});
        }
    }
}

TEST(GlobeScenes, PublisherListFromTheServerStandIn)
{
    // The generated scenes, listed by the globe-server stand-in and read by the program's list reader.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(GlobeScenes::write(dir.path(), RhinePlaces(), &error)) << error.toStdString();
    // The settings are global to the process, so they start from their defaults here whatever an
    // earlier test has put into them.
    GlobalNetworkSettings() = SNetworkSettings();
    CGlobeServer server;
    server.SetRoot(dir.path());
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(server.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
    // The client checks the server against known authorities, so the test certificate is added to
    // them before the first connection.
    ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT));
    // The port is known only once Listen has succeeded.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.serverPort());
    GlobalNetworkSettings().mGlobeServer = hostPort;
    GlobalSetInitStage(EINITSTAGE_INITIALISED);
    CQGL_HRZ_Network client;
    client.ConnectToServer(hostPort, "");
    QByteArray list;
    // The receiver owns the byte array: it is deleted for every type of answer, and the list is
    // copied out of it beforehand.
    QObject::connect(&client, &CQGL_HRZ_Network::SignalFileData, [&list](QByteArray *data, std::string, ENetDataType type) {
        if (type == ENETDATA_REDUZURUVEVEV)
            list = *data;
        delete data;
    });
    client.ReceiveSzeneList(kPublisherSceneOwner, true);
    QElapsedTimer clock;
    clock.start();
    // No event loop runs inside a test, so events are processed by hand in slices of up to 20 ms
    // until the list arrives or five seconds have passed.
    while (list.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(list.isEmpty());
    std::vector<SSzeneFile> scenes;
    CSzeneParser parser;
    EXPECT_TRUE(parser.ParseUserList(&scenes, list.constData(), list.size()));
    ASSERT_EQ(scenes.size(), 3u);
    const auto listed = [&scenes](const char *name) {
        return std::any_of(scenes.begin(), scenes.end(), [name](const SSzeneFile &s) { return s.mName == name; });
    };
    EXPECT_TRUE(listed("Rhein"));
    EXPECT_TRUE(listed("Alpen"));
}
