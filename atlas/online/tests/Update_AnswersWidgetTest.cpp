// The readers of the content server's starter and update answers (request kind 3): which
// extras, content database, maps and pictures they offer against what is installed, and
// what they save, against the loopback content-server stand-in and as local data.
#include "BasisApplication.h"
#include "CContentStandIn.h"
#include "MapFileStructure.h"
#include "Request.h"
#include "StarterParser.h"
#include "TestServices.h"
#include "UpdateParser.h"
#include "UpdateTables.h"
#include "WaitFor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QNetworkProxy>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Services on a settings file of their own, with an installed atlas 570311 (its content
// file in the material folder) and an installed theme of atlas 570321.
struct AnswerInstallation : TestServices
{
    // Sets up the installation in the order the steps depend on each other: the settings file is
    // named before QSettings opens it through settingFile(), and the server listens before its
    // BaseUrl() is stored as the content server's address.
    AnswerInstallation()
    {
        setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        // Requests to the loopback server must go there directly, whatever proxy the machine
        // running the tests has configured.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // Moves the shared folder below `dir`, where the theme is created further down. The
        // variable holds for the whole process, so the destructor has to remove it again.
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(dir.filePath(QStringLiteral("shared"))));
        const QString material = dir.filePath(QStringLiteral("Material"));
        QDir().mkpath(material + QStringLiteral("/Ressourcen"));
        // An empty file is enough to make atlas 570311 count as installed; nothing is written into
        // it. The empty res.dat does the same for theme 570321 below.
        touch(material + QStringLiteral("/Ressourcen/vl1_570311.xml"));
        const QString theme = dir.filePath(QStringLiteral("shared/")) + QCoreApplication::applicationName()
                              + QStringLiteral("/Theme/570321");
        QDir().mkpath(theme);
        touch(theme + QStringLiteral("/res.dat"));
        listening = server.Listen();
        server.SetRoot(root.path());
        QSettings settings(settingFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("produkt/materialpath"), material);
        settings.setValue(QStringLiteral("contentserver/baseurl"), server.BaseUrl());
    }
    // Runs before the members are destroyed. Left set, the variable would point later tests at a
    // folder that `dir` has already deleted.
    ~AnswerInstallation() override { qunsetenv("VELMORA_SHARED_DIR"); }

    static void touch(const QString &path)
    {
        // Opening with WriteOnly creates the file, or empties one that is already there; the file
        // closes when it goes out of scope.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }

    void serve(const QByteArray &answer)
    {
        // The file lies where a list request for atlas 570310 is looked up below `root`. A second
        // call replaces the earlier answer.
        QDir(root.path()).mkpath(QStringLiteral("xml/liste"));
        QFile file(root.filePath(QStringLiteral("xml/liste/570310.xml")));
        file.open(QIODevice::WriteOnly);
        file.write(answer);
    }

    // Holds the installed side: settings, material and shared folder. `root` holds what the server
    // hands out, so a file saved by a reader cannot be mixed up with the answer served.
    QTemporaryDir dir;
    QTemporaryDir root;
    CContentStandIn server;
    bool listening = false;
};

// The code a worker ends its run with.
int runOnce(Parser2 &worker, const std::function<void()> &start)
{
    // The connection is made before start() runs, so a worker that ends inside that call is heard
    // too. It is bound to `context` and ends with this function; without that, a later run of the
    // same worker would call a lambda whose `codes` no longer exists.
    QObject context;
    QList<int> codes;
    QObject::connect(&worker, &Parser2::finishedAllRequests, &context, [&codes](int code) { codes << code; });
    start();
    EXPECT_TRUE(waitFor([&] { return !codes.isEmpty(); }, 10000));
    // The first code counts. When none came in time the result is -1, which no test here expects,
    // so the caller's comparison fails as well.
    return codes.value(0, -1);
}

QByteArray extra(const char *tag, const char *id, const char *version, const char *link,
                 const char *more = "")
{
    // Builds one extras entry whose title, size, hash and target are fixed, so the callers vary
    // just the tag, id, version and link. A null id leaves the attribute out, which is not the
    // same as an empty id; `more` goes in after the target.
    QByteArray text = QByteArray("<") + tag;
    if (id)
        text += QByteArray(" id=\"") + id + "\"";
    return text + "><version>" + version + "</version><link>" + link + "</link><title>T " + tag
           + "</title><size>4096</size><hash>abc</hash><target>ziel</target>" + more + "</" + tag + ">";
}

QByteArray answer(const QByteArray &extras, const QByteArray &update = "8", const QByteArray &maps = QByteArray())
{
    // `update` is the database level and defaults to 8. `maps` is placed beside the extras element
    // and not inside it, where the map and picture entries belong.
    return "<hrz><extras update=\"" + update + "\">" + extras + "</extras>" + maps + "</hrz>";
}

} // namespace

TEST(UpdateAnswers, UniqueKeyword)
{
    // An empty id is filled in with 570310, the atlas these tests run for; a given id is taken as
    // it is.
    EXPECT_EQ(UpdateParser::uniqueKeyword(QStringLiteral("theme"), QString()), "theme#570310");
    EXPECT_EQ(UpdateParser::uniqueKeyword(QStringLiteral("program"), QStringLiteral("linux")), "program#linux");
    // Ids that could leave a folder or carry characters outside the permitted set are refused. "."
    // and ".." fail as whole names, while dots inside a name are allowed, as "..a" in the next
    // list shows.
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a b", "ä"})
        EXPECT_FALSE(UpdateParser::isUsableMapId(QString::fromUtf8(bad))) << bad;
    for (const char *good : {"1001", "K_12.a-b", "..a"})
        EXPECT_TRUE(UpdateParser::isUsableMapId(QString::fromUtf8(good))) << good;
}

TEST(UpdateAnswers, MapIdsFollowTheFileLayoutsRule)
{
    // A line end after the id once passed the answer's own check but not the file layout's.
    const struct {
        QString id;
        bool usable;
    } cases[] = {
        { QStringLiteral("570310_012_01_01"), true }, { QStringLiteral("570310_-01_00.v2"), true },
        { QStringLiteral("570310_012\n"), false },    { QStringLiteral("570310_012 "), false },
        { QStringLiteral("570310_012\r"), false },    { QStringLiteral("570310_012#2.1"), false },
        { QStringLiteral(".."), false },               { QString(), false },
    };
    // Each id is checked twice: against the table, and against MapFileStructure::isSafeId. The
    // second check fails as soon as one of the two rules is changed without the other.
    for (const auto &c : cases) {
        EXPECT_EQ(UpdateParser::isUsableMapId(c.id), c.usable) << c.id.toStdString();
        EXPECT_EQ(UpdateParser::isUsableMapId(c.id), MapFileStructure::isSafeId(c.id)) << c.id.toStdString();
    }
}

TEST(UpdateAnswers, StarterAnswerTable)
{
    // The program's own version, so that the row using it offers an equal version and must produce
    // no entry.
    const QByteArray own = BasisApplication::version().toLatin1();
    const struct Row {
        const char *what;
        QByteArray body;
        // Keys come back sorted, links in the order of the answer. In the first row atlas#570312
        // therefore stands before theme#570320, although T_570320.zip comes before A.zip in
        // `links`.
        QStringList keys;
        QStringList links;
        bool saved;
        bool programUpdate;
        // 7526 ends a run that read the answer and also one stopped by a newer program, so `saved`
        // and `programUpdate` have to tell the two apart. 7516 ends a run whose answer is not XML
        // or has another root; root names are case-sensitive.
        int code;
    } rows[] = {
        {"missing theme and extra, installed ones skipped",
         answer(extra("theme", "570320", "1", "@BASE@/files/T_570320.zip")
                + extra("theme", "570321", "1", "@BASE@/files/T_570321.zip")
                + extra("dbsearch", "570311", "1", "@BASE@/files/S.zip")
                + extra("atlas", "570312", "1", "@BASE@/files/A.zip")),
         {"atlas#570312", "theme#570320"}, {"files/T_570320.zip", "files/A.zip"}, true, false, 7526},
        {"two extras of one link: the first only",
         answer(extra("dbsearch", "1", "1", "@BASE@/files/P.zip") + extra("dbindex", "1", "1", "@BASE@/files/P.zip")),
         {"dbsearch#1"}, {"files/P.zip"}, true, false, 7526},
        {"own program version, and another system's program",
         answer(extra("program", "linux", own.constData(), "@BASE@/files/prog.zip")
                + extra("program", "mac", "99.0", "@BASE@/files/mac.zip")),
         {}, {}, true, false, 7526},
        {"newer program stops the reading, nothing saved",
         answer(extra("program", "linux", "99.0.0.0", "@BASE@/files/prog.zip")
                + extra("theme", "570320", "1", "@BASE@/files/T_570320.zip")),
         {"program#linux"}, {"files/prog.zip"}, false, true, 7526},
        {"not XML", "kein xml", {}, {}, false, false, 7516},
        {"another root", "<Hrz/>", {}, {}, false, false, 7516},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A new installation for each row; a content file saved by an earlier row would otherwise
        // satisfy or spoil the check for `saved`.
        AnswerInstallation f;
        ASSERT_TRUE(f.listening);
        f.serve(row.body);
        const QString dataFile = f.dir.filePath(QStringLiteral("vl1_570310.xml"));
        // Declared before the parser that gets its address, so it is destroyed after it.
        UpdateTables tables;
        StarterParser starter;
        starter.setTables(&tables);
        starter.setAtlasId(QStringLiteral("570310"));
        starter.setDataFilename(dataFile);
        EXPECT_EQ(runOnce(starter, [&] {
                      // The request is queued before arm() starts the worker, and both happen
                      // inside runOnce's start function, when the listener for the code is already
                      // connected.
                      starter.addRequest(Request::get(3, QStringLiteral("570310")));
                      starter.arm();
                  }),
                  row.code);
        EXPECT_EQ(tables.updateInfo.keys(), row.keys);
        QStringList links;
        // The part before "files/" is the server's address and can differ from run to run, so it
        // is cut off before comparing.
        for (const QString &link : tables.starterLinks)
            links << link.mid(link.indexOf(QLatin1String("files/")));
        EXPECT_EQ(links, row.links);
        EXPECT_EQ(QFileInfo::exists(dataFile), row.saved);
        EXPECT_EQ(starter.programUpdate, row.programUpdate);
        for (const UpdateInfo &info : tables.updateInfo) {
            // The entry names the atlas that was asked for, not the extra's own id: atlas#570312
            // carries 570310 here too.
            EXPECT_EQ(info.atlasId, "570310");
            // The starter reader sets this for extras that are not installed at all. The update
            // reader marks those with isNew instead and leaves updateAvailable false.
            EXPECT_TRUE(info.updateAvailable);
            EXPECT_EQ(info.fileName, info.link.mid(info.link.lastIndexOf('/') + 1));
            EXPECT_EQ(info.size, 4096);
        }
    }
}

TEST(UpdateAnswers, StarterAnswerFailures)
{
    AnswerInstallation f;
    ASSERT_TRUE(f.listening);
    f.serve(answer(extra("theme", "570320", "1", "@BASE@/files/T.zip")));
    UpdateTables tables;
    StarterParser starter;
    starter.setTables(&tables);
    // Each call queues a new request on the same starter and the same tables, so what one run
    // leaves behind is still there in the next.
    auto run = [&] {
        return runOnce(starter, [&] {
            starter.addRequest(Request::get(3, QStringLiteral("570310")));
            starter.arm();
        });
    };
    // A list whose hash does not match is dropped before reading: code 7527, and the theme it
    // offers never reaches the tables. A server error ends with a code of its own, 7521.
    f.server.SetFault("liste/570310", CContentStandIn::Fault::WrongHash);
    EXPECT_EQ(run(), 7527);
    EXPECT_TRUE(tables.updateInfo.isEmpty());
    f.server.SetFault("liste/570310", CContentStandIn::Fault::ServerError);
    EXPECT_EQ(run(), 7521);
    // A fault stays set until it is replaced, so it has to be cleared before the run that should
    // get as far as saving.
    f.server.SetFault("liste/570310", CContentStandIn::Fault::None);
    // A content file that cannot be written: the entries read stay.
    starter.setDataFilename(f.dir.filePath(QStringLiteral("fehlt/vl1.xml")));
    // A plain file takes the name of the folder that the content file would need. Neither opening
    // the file nor creating the folder can succeed then.
    QFile blocker(f.dir.filePath(QStringLiteral("fehlt")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(run(), 7528);
    EXPECT_EQ(tables.updateInfo.keys(), QStringList{"theme#570320"});
}

namespace {

// One local run of the update reader over `body` with the installed versions given.
int readUpdate(UpdateParser &reader, UpdateTables &tables, const QByteArray &body)
{
    // No request and no arm() here: addData() alone sets the reader going on local data. `tables`
    // brings the installed versions in and takes the results out.
    reader.setTables(&tables);
    return runOnce(reader, [&] { reader.addData(body); });
}

} // namespace

TEST(UpdateAnswers, UpdateReaderExtrasAndDatabase)
{
    // Nothing is served in this test; the object provides the services and settings while the
    // reader works on the bodies of the table.
    AnswerInstallation f;
    const struct Row {
        const char *what;
        QByteArray body;
        QMap<QString, QString> installed;
        // An extra without an installed version is new, as theme#570320 is; 1.1 over 1.0 is an
        // update; 1.0 over 1.0 gives no entry. The program's key is plain "program" here, whereas
        // the starter reader uses "program#linux".
        QMap<QString, QPair<bool, bool>> entries; // key → (new, update available)
        int code;
    } rows[] = {
        {"database level 8 over 7", answer(""), {{"database", "0.0.7.0"}}, {{"database", {false, true}}}, 132},
        {"database level equal", answer("", "7"), {{"database", "0.0.7.0"}}, {}, 132},
        {"no level attribute", "<hrz><extras/></hrz>", {{"database", "0.0.7.0"}}, {}, 132},
        {"extras: new, newer, equal",
         answer(extra("theme", "570320", "2", "l/a.zip") + extra("dbsearch", "7", "1.1", "l/b.zip")
                + extra("dbindex", "7", "1.0", "l/c.zip")),
         {{"database", "0.0.8.0"}, {"dbsearch#7", "1.0"}, {"dbindex#7", "1.0"}},
         {{"theme#570320", {true, false}}, {"dbsearch#7", {false, true}}},
         132},
        {"newer program ends before the maps",
         answer(extra("program", "linux", "99.0.0.0", "l/p.zip") + extra("theme", "570320", "2", "l/a.zip"), "8",
                "<karte><V1DIGI_ID>1</V1DIGI_ID><V1DIGI_VERSION>2.0</V1DIGI_VERSION></karte>"),
         {{"database", "0.0.8.0"}, {"program", "2.6.1.10047"}},
         {{"program", {false, true}}},
         132},
        {"another system's program is ignored",
         answer(extra("program", "mac", "99.0.0.0", "l/p.zip")), {{"database", "0.0.8.0"}, {"program", "2.6.1.10047"}},
         {}, 132},
        {"not XML", "kein xml", {}, {}, 126},
        {"empty", "", {}, {}, 126},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        UpdateTables tables;
        tables.installedVersions = row.installed;
        // An extra offered before and up to date now loses its entry, key and all.
        if (row.installed.contains(QStringLiteral("dbindex#7")))
            tables.updateInfo.insert(QStringLiteral("dbindex#7"), UpdateInfo());
        UpdateParser reader;
        EXPECT_EQ(readUpdate(reader, tables, row.body), row.code);
        // The rows ending with 126 had no readable answer, so there are no results to compare.
        if (row.code != 132)
            continue;
        EXPECT_TRUE(reader.fromLocalFile);
        // The sets of keys are compared first, since value() below would return a default entry
        // for a missing key. For the row with dbindex#7 this also shows that the entry inserted
        // above was taken out.
        EXPECT_EQ(tables.updateInfo.keys(), row.entries.keys());
        for (auto it = row.entries.cbegin(); it != row.entries.cend(); ++it) {
            const UpdateInfo info = tables.updateInfo.value(it.key());
            EXPECT_EQ(info.isNew, it.value().first) << it.key().toStdString();
            EXPECT_EQ(info.updateAvailable, it.value().second) << it.key().toStdString();
        }
        if (row.entries.contains(QStringLiteral("database"))) {
            const UpdateInfo database = tables.updateInfo.value(QStringLiteral("database"));
            // The answer gives nothing but the level 8 for the database. Title, size and element
            // name come from the reader itself, and the level appears in its long form 0.0.8.0.
            EXPECT_EQ(database.title, "Datenbasis");
            EXPECT_EQ(database.version, "0.0.8.0");
            EXPECT_EQ(database.size, 1058816);
            EXPECT_EQ(database.elementName, "database");
        }
        EXPECT_TRUE(tables.updateMapInfo.isEmpty());
    }
}

TEST(UpdateAnswers, UpdateReaderMaps)
{
    AnswerInstallation f;
    // The title's bold marks are escaped, so the XML parser delivers them as plain text within the
    // title. The reader has to remove them itself, which the checks on `fresh` confirm.
    auto map = [](const char *id, const char *version, const char *theme = "Europa") {
        return QByteArray("<karte><V1DIGI_ID>") + id + "</V1DIGI_ID><V1DIGI_VERSION>" + version
               + "</V1DIGI_VERSION><V1DIGI_SIZE>77</V1DIGI_SIZE><V1DIGI_DL>l/" + id
               + ".zip</V1DIGI_DL><V1DIGI_HASH>h" + id + "</V1DIGI_HASH><titel>&lt;b&gt;Deutschland&lt;/b&gt;</titel>"
               + "<untertitel>Politisch</untertitel><hauptthema>" + theme + "</hauptthema></karte>";
    };
    UpdateTables tables;
    tables.installedVersions.insert(QStringLiteral("database"), QStringLiteral("0.0.8.0"));
    // 1001 and 1002 are installed and 1003 is listed as missing. Ids found in neither table count
    // as new.
    tables.mapVersions = {{"1001", "1.0"}, {"1002", "1.0"}};
    tables.missingMaps = QStringList{QStringLiteral("1003")};
    UpdateParser reader;
    // Expected outcome: 1001 goes from 1.0 to 1.1 and is an update; 1002 with 1.0.1 over 1.0 gives
    // no entry; 1003 is listed as missing; 2001 and 2002 are new; "../x" is refused as an id;
    // picture 3001 is new although it has nothing but an id.
    const QByteArray body = answer("", "8",
                                   map("1001", "1.1") + map("1002", "1.0.1") + map("1003", "1.0") + map("2001", "1.0")
                                       + map("2002", "1.0", "") + map("../x", "1.0")
                                       + "<bild><V1DIGI_ID>3001</V1DIGI_ID></bild>");
    ASSERT_EQ(readUpdate(reader, tables, body), 132);

    EXPECT_EQ(tables.updateMapInfo.keys(), (QStringList{"1001", "1003"}));
    const UpdateInfo newer = tables.updateMapInfo.value(QStringLiteral("1001"));
    EXPECT_TRUE(newer.updateAvailable);
    EXPECT_FALSE(newer.isNew);
    EXPECT_EQ(newer.size, 77);
    EXPECT_EQ(newer.link, "l/1001.zip");
    EXPECT_EQ(newer.hash, "h1001");
    const UpdateInfo missing = tables.updateMapInfo.value(QStringLiteral("1003"));
    // A missing map stands in the same table as the updates, but with both flags false; that is
    // how it is told from 1001.
    EXPECT_FALSE(missing.updateAvailable);
    EXPECT_FALSE(missing.isNew);

    EXPECT_EQ(tables.updateNewMapInfo.keys(), (QStringList{"2001", "2002", "3001"}));
    const UpdateInfo fresh = tables.updateNewMapInfo.value(QStringLiteral("2001"));
    EXPECT_TRUE(fresh.isNew);
    EXPECT_FALSE(fresh.title.contains('<'));
    EXPECT_TRUE(fresh.title.contains(QStringLiteral("Deutschland")));
    // For maps the element name holds the main theme, not the name of the XML element.
    EXPECT_EQ(fresh.elementName, "Europa");
    // New ids are grouped by main theme. 2002 has an empty theme and 3001 has none, and both end
    // up under the empty key, in the order of the answer.
    EXPECT_EQ(tables.vzNewMap.value(QStringLiteral("Europa")), QStringList{"2001"});
    EXPECT_EQ(tables.vzNewMap.value(QString()), (QStringList{"2002", "3001"}));
}
