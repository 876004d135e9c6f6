/*
 * Checks the start of the program at three depths. Static functions such as the argument rewriting
 * and the OpenGL version text are called directly, whole starts run in a separate driver process,
 * and the folder migration works on temporary folders. For a whole start the fixture points the
 * program's folders to a temporary directory through environment variables; run() starts the
 * driver with a scenario and prepared answers for its boxes, then reads back the report it wrote.
 * The tests compare that report, the boxes in their order and the files left on disk.
 */
#include "DataFolderMigration.h"
#include "PlatformTheme.h"
#include "VLApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Has to equal previousProductName in VLApplication.cpp: the driver looks for the old folders
// under that name, and the start tests build them with this one.
const QString oldName = QStringLiteral("Razuvaz Aduvuvuza zuvived");

bool writeFile(const QString &path, const QByteArray &content)
{
    // Creates the parent folders as well, so a test can name a deep path that does not exist yet.
    // The content is flushed when the QFile is destroyed at the return, before a driver reads it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(content);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison with expected text fails when
    // it is not there.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run of the application object in the driver, in temporary roots of its own whose
// paths do not hold the application's name.
class AppStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(roots.isValid());
        documents = roots.filePath("documents");
        shared = roots.filePath("shared");
        program = roots.filePath("program");
        for (const QString &folder : {documents, shared, program, roots.filePath("temp")})
            QDir().mkpath(folder);
        // Only the name is set; the data folder itself is not created. The start or a test makes
        // it, and the migration can so find it missing.
        data = documents + "/VelmoraAtlas";
        publicFolder = shared + "/VelmoraAtlas";
        theme = publicFolder + "/Theme/Plattform";
        QDir().mkpath(theme);
        QString error;
        ASSERT_TRUE(PlatformTheme::writeColourTable(theme + "/colors.txt", &error)) << error.toStdString();
        ASSERT_TRUE(PlatformTheme::writeSkin(theme + "/res.dat", &error)) << error.toStdString();
        // A saved product list: without one the start ends with its own error as soon as the
        // (absent) server has answered, which would race with what each test does at run time.
        ASSERT_TRUE(writeFile(publicFolder + "/produkte.xml",
                              "<?xml version=\"1.0\"?>\n<produkte><version>1</version>\n<produkt><productid>570310"
                              "</productid><atlasid>570310</atlasid><title>Atlas 570310</title><sprache>de</sprache>"
                              "</produkt>\n</produkte>\n"));
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELMORA_DOCUMENTS_DIR", documents);
        environment.insert("VELMORA_SHARED_DIR", shared);
        environment.insert("VELMORA_TEMP_DIR", roots.filePath("temp"));
        environment.insert("VELMORA_PROGRAM_DIR", program);
        // Needs no display but still has a primary screen, so a start with too low an OpenGL
        // version shows its box and does not take the console branch.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // A German system: the program's texts stay in their source language.
        environment.insert("LC_ALL", "de_DE.UTF-8");
        // OpenGL 1.1 to 2.1, enough for the program.
        environment.insert("VELMORA_TEST_GL_FLAGS", QString::number(0x7f));
    }

    void TearDown() override
    {
        // The process that plays a running instance sleeps for ten minutes. It is killed here even
        // when an assertion left the test early.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(60000);
        }
    }

    // Runs the driver and returns its report, key to values in order.
    QMultiMap<QString, QString> run(const QStringList &arguments, const QString &scenario = "run",
                                    const QString &answers = QString())
    {
        const QString reportPath = roots.filePath("report.txt");
        // An earlier run in the same test left its report here. If it stayed, a driver that dies
        // before writing would pass with the old results.
        QFile::remove(reportPath);
        // A copy, so scenario and answers hold for this run alone, while changes a test makes to
        // environment carry over to its later runs.
        QProcessEnvironment env = environment;
        env.insert("VELMORA_TEST_REPORT", reportPath);
        env.insert("VELMORA_TEST_SCENARIO", scenario);
        env.insert("VELMORA_TEST_ANSWERS", answers);
        QProcess driver;
        driver.setProcessEnvironment(env);
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(APPSTART_DRIVER, arguments);
        // Waits up to four minutes. This has to be an EXPECT, because an ASSERT returns without a
        // value and this function has one to return.
        EXPECT_TRUE(driver.waitForFinished(240000));
        lastOutput = driver.readAllStandardOutput();
        QMultiMap<QString, QString> report;
        order.clear();
        // A report line is key, tab, value, with a line break inside the value written as a
        // backslash and an n. Lines without a tab, such as the empty one after the last break, are
        // skipped.
        for (const QByteArray &line : readFile(reportPath).split('\n')) {
            const int tab = line.indexOf('\t');
            if (tab < 0)
                continue;
            const QString key = QString::fromUtf8(line.left(tab));
            const QString value = QString::fromUtf8(line.mid(tab + 1)).replace("\\n", "\n");
            // A key may appear several times: value() then gives the line read last, and values()
            // the newest first. order keeps the lines as they came, for tests that care about the
            // sequence.
            report.insert(key, value);
            order << key + "\t" + value;
        }
        EXPECT_EQ(report.value("done"), "true") << "the driver did not finish";
        return report;
    }

    // Covers the latest run, since run() clears order first. mid(4) cuts "box" and the tab, which
    // leaves "kind | title | text".
    QStringList boxes() const
    {
        QStringList all;
        for (const QString &line : order) {
            if (line.startsWith("box\t"))
                all << line.mid(4);
        }
        return all;
    }

    QString logFile() const { return data + "/Temp/log.txt"; }

    QTemporaryDir roots;
    QString documents, shared, program, data, publicFolder, theme;
    QProcessEnvironment environment;
    QProcess child;
    QStringList order;
    QByteArray lastOutput;
};

TEST(AppStartArguments, RewritingBeforeParsing)
{
    struct Case
    {
        QStringList arguments;
        QMap<QString, QString> table;
    };
    // For "-tutor" the parsed list is "-tutor", "tutor", "on": the first two fall on the key
    // "tutor", and "on" becomes a key of its own. "-Tutor" gives the same key but is not
    // rewritten, so "on" is absent. A scene path counts as loadfile only in first place; after
    // "-lang" it is just the value.
    const QList<Case> cases = {
        {{"maps/berlin.vl"}, {{"loadfile", "maps/berlin.vl"}}},
        {{"-lang", "maps/berlin.vl"}, {{"lang", "maps/berlin.vl"}}},
        {{"x", "maps/berlin.vl"}, {{"x", ""}, {"maps/berlin.vl", ""}}},
        {{"-tutor"}, {{"tutor", ""}, {"on", ""}}},
        {{"-autor"}, {{"autor", ""}, {"on", ""}}},
        {{"-logvl"}, {{"logvl", ""}, {"logfile", "logfile.txt"}, {"loglevel", "debug"}}},
        {{"-Tutor"}, {{"tutor", ""}}},
        {{"-clientmode"}, {{"clientmode", ""}}},
    };
    for (const Case &c : cases) {
        Application::parseArguments(VLApplication::rewriteArguments(c.arguments));
        EXPECT_EQ(Application::argumentTable(), c.table) << c.arguments.join(' ').toStdString();
    }
    Application::parseArguments(VLApplication::rewriteArguments({"-tutor"}));
    EXPECT_TRUE(BasisApplication::isTutorMode());
    EXPECT_FALSE(BasisApplication::isAutorMode());
    // The argument table is static, so it is emptied for the tests that follow in this process.
    Application::parseArguments({});
}

TEST(AppStartOpenGL, HighestVersionWins)
{
    EXPECT_EQ(VLApplication::openGLVersion(QGLFormat::OpenGLVersionFlags()), QString());
    const QList<QPair<QGLFormat::OpenGLVersionFlag, QString>> versions = {
        {QGLFormat::OpenGL_Version_1_1, "1.1"}, {QGLFormat::OpenGL_Version_1_2, "1.2"},
        {QGLFormat::OpenGL_Version_1_3, "1.3"}, {QGLFormat::OpenGL_Version_1_4, "1.4"},
        {QGLFormat::OpenGL_Version_1_5, "1.5"}, {QGLFormat::OpenGL_Version_2_0, "2.0"},
        {QGLFormat::OpenGL_Version_2_1, "2.1"}, {QGLFormat::OpenGL_Version_3_0, "3.0"},
        {QGLFormat::OpenGL_Version_3_1, "3.1"}, {QGLFormat::OpenGL_Version_3_2, "3.2"},
        {QGLFormat::OpenGL_Version_3_3, "3.3"}, {QGLFormat::OpenGL_Version_4_0, "4.0"},
        {QGLFormat::OpenGL_Version_4_1, "4.1"}, {QGLFormat::OpenGL_Version_4_2, "4.2"},
        {QGLFormat::OpenGL_Version_4_3, "4.3 oder höher"},
    };
    QGLFormat::OpenGLVersionFlags all;
    // Works because the list ascends: with the flags from 1.1 to 2.0 collected, adding 2.1 must
    // change the name to "2.1".
    for (const auto &version : versions) {
        EXPECT_EQ(VLApplication::openGLVersion(version.first), version.second);
        all |= version.first;
        EXPECT_EQ(VLApplication::openGLVersion(all), version.second);
    }
    EXPECT_EQ(VLApplication::openGLVersion(QGLFormat::OpenGL_Version_1_1 | QGLFormat::OpenGL_Version_3_2), "3.2");
}

TEST_F(AppStartTest, LogVlWritesADebugLogInTheTempFolder)
{
    const auto report = run({"-logvl"});
    EXPECT_EQ(report.value("runApp"), "0");
    const QByteArray log = readFile(data + "/Temp/logfile.txt");
    EXPECT_TRUE(log.contains("[info] //=====")) << log.constData();
    EXPECT_TRUE(log.contains("[notice] VelmoraAtlas 2.6.1.10047 using Qt " + QByteArray(qVersion())));
}

TEST_F(AppStartTest, ClientModeFollowsTheCodeFile)
{
    // There is no index.dat yet, and checkCodeFile() then clears the mode the command line has
    // set.
    EXPECT_EQ(run({"-clientmode"}).value("clientmode"), "false");

    ASSERT_TRUE(writeFile(publicFolder + "/index.dat", "CLIENTMODE\t1\n"));
    auto report = run({});
    EXPECT_EQ(report.value("clientmode"), "true");
    EXPECT_TRUE(report.values("argument").contains("clientmode="));
    EXPECT_TRUE(report.value("splash").contains("\nClient Modus\n")) << report.value("splash").toStdString();

    // A file other users may change is not applied: the command line decides.
    ASSERT_TRUE(writeFile(publicFolder + "/index.dat", "CLIENTMODE\t0\n"));
    // Group write permission makes init() fail, so checkCodeFile() returns early and the mode
    // stays as the constructor left it: on with "-clientmode", off without.
    QFile::setPermissions(publicFolder + "/index.dat", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    EXPECT_EQ(run({"-clientmode"}).value("clientmode"), "true");
    EXPECT_EQ(run({}).value("clientmode"), "false");
}

TEST_F(AppStartTest, CodeFileGivesTheMaterialFolder)
{
    // The quotes are gone from the stored value. It is read from the settings file after the
    // driver has ended, which shows that checkCodeFile() saved it.
    ASSERT_TRUE(writeFile(publicFolder + "/index.dat", "MATERIALPATH\t\"/x\"\n"));
    run({});
    QSettings settings(data + "/VelmoraAtlas.conf", QSettings::IniFormat);
    EXPECT_EQ(settings.value("produkt/materialpath").toString(), "/x");
}

TEST_F(AppStartTest, NoDataFolderEndsTheStart)
{
    ASSERT_TRUE(writeFile(roots.filePath("plainfile"), "x"));
    // A path below a regular file cannot be created whatever the permissions, so the default data
    // folder fails for a privileged user too.
    environment.insert("VELMORA_DOCUMENTS_DIR", roots.filePath("plainfile/documents"));
    const QString log = roots.filePath("start.log");
    const auto report = run({"-logfile", log});
    EXPECT_EQ(report.value("initialize"), "1");
    EXPECT_EQ(report.value("runApp"), "-4");
    const QStringList shown = boxes();
    // The first box comes up during initialize(), through the program's own message box, which
    // therefore has to work this early. The second is the plain box of runApp().
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.at(0).startsWith("program | VelmoraAtlas | Bitte überprüfen Sie Ihre Sicherheitseinstellungen"));
    EXPECT_EQ(shown.at(1), "plain | VelmoraAtlas | Es wurde kein gültiger Datenordner angegeben. Bitte starten Sie das Programm neu.");
    EXPECT_EQ(report.value("language"), QString()) << "the options were read";
    EXPECT_FALSE(QFile::exists(log)) << "the log was opened";
}

TEST_F(AppStartTest, SkinThatIsNoPhotoshopFileEndsTheStart)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // A valid PNG replaces the skin, so the file exists and can be read but is not in the format
    // the skin needs. The message names the folder, not the file.
    ASSERT_TRUE(picture.save(theme + "/res.dat", "PNG"));
    const auto report = run({});
    EXPECT_EQ(report.value("runApp"), "-3");
    EXPECT_EQ(boxes(), QStringList("plain | VelmoraAtlas | Die Initialisierung des Themen Design ist fehlgeschlagen: \""
                                         + QDir(theme).absolutePath() + "\""));
}

TEST_F(AppStartTest, OpenGLBelow21EndsTheStart)
{
    environment.insert("VELMORA_TEST_GL_FLAGS", QString::number(0x3f)); // up to 2.0
    auto report = run({});
    // The exit code alone would look like a normal run, because a start that showed this box ends
    // with 0. signalRunning at 0 shows that the loop was not reached.
    EXPECT_EQ(report.value("runApp"), "0");
    EXPECT_EQ(report.value("signalRunning"), "0");
    QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).startsWith("information | Fehler beim Starten der Software! | Für diese Anwendung ist ihre "
                                       "Grafikkartenkonfiguration mit der OpenGL Version 2.0 nicht ausreichend!\nBitte"))
        << shown.at(0).toStdString();

    environment.insert("VELMORA_TEST_GL_FLAGS", "0");
    report = run({});
    shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).startsWith("information | Fehler beim Starten der Software! | Für diese Anwendung ist ihre "
                                       "Grafikkartenkonfiguration nicht ausreichend!\n"));
}

TEST_F(AppStartTest, InvalidArgumentEndsTheStart)
{
    const auto report = run({"-lang", "xx"});
    EXPECT_EQ(report.value("runApp"), "1");
    EXPECT_EQ(boxes(), QStringList("critical | VelmoraAtlas : Ungültiges Argument | Ungültiger Sprachcode spezifiziert: xx"));
}

TEST_F(AppStartTest, SecondInstanceAsksWhetherToGoOn)
{
    // The check is satisfied by a live process with the pid in the file, whatever its program, so
    // a sleeping command can play the first instance.
    child.start("sleep", {"600"});
    ASSERT_TRUE(child.waitForStarted(60000));
    const QByteArray livePid = QByteArray::number(child.processId());
    ASSERT_TRUE(writeFile(data + "/VelmoraAtlas.pid", livePid));

    auto report = run({"-logfile", "log.txt"}, "run", "No");
    EXPECT_EQ(report.value("runApp"), "1");
    EXPECT_EQ(boxes(), QStringList("critical | VelmoraAtlas wird bereits ausgeführt | Diese Anwendung läuft "
                                         "möglicherweise bereits. Möchten Sie dennoch fortfahren?"));
    EXPECT_EQ(readFile(data + "/VelmoraAtlas.pid"), livePid);
    const QByteArray log = readFile(logFile());
    EXPECT_TRUE(log.contains("[warn] Detected another process with pid " + livePid + ". Is VelmoraAtlas already running?"));
    EXPECT_TRUE(log.contains("[error] Exiting duplicate VelmoraAtlas process."));

    // The sleeping process still lives and its pid is still in the file, so the question comes
    // again; after Yes the start writes its own pid over it.
    report = run({}, "run", "Yes");
    EXPECT_EQ(report.value("runApp"), "0");
    EXPECT_EQ(report.value("pidAtRun"), report.value("ownPid"));
}

TEST_F(AppStartTest, StalePidFileGivesTheCrashOptions)
{
    QProcess gone;
    gone.start("true", QStringList());
    ASSERT_TRUE(gone.waitForFinished(60000));
    ASSERT_TRUE(writeFile(data + "/VelmoraAtlas.pid", QByteArray::number(gone.processId())));
    // Options of a user who wants the last scene back.
    ASSERT_TRUE(writeFile(data + "/VelmoraAtlas.conf", "[optionen]\nplattform\\lastScene=true\n"));

    const auto report = run({});
    EXPECT_EQ(report.value("runApp"), "0");
    EXPECT_EQ(boxes(), QStringList("information | Information | Das Programm wurde möglicherweise nicht korrekt "
                                         "beendet. Es werden nun die Standardeinstellungen geladen."));
    // The saved value is true; false at run time shows that the crash defaults took its place.
    EXPECT_EQ(report.value("lastSceneAtRun"), "false");
    EXPECT_EQ(report.value("pidAtRun"), report.value("ownPid"));
}

TEST_F(AppStartTest, SilentExitEndsCleanly)
{
    const auto report = run({"-logfile", "log.txt", "-loglevel", "info"});
    EXPECT_EQ(report.value("runApp"), "0");
    EXPECT_EQ(report.value("signalRunning"), "1");
    // A level of at least one means the signal came from inside run(), through the zero timer, and
    // not while runApp() was still setting up.
    EXPECT_GE(report.value("loopLevel").toInt(), 1) << "signalRunning came from outside the event loop";
    EXPECT_EQ(report.value("state"), "1");
    EXPECT_EQ(report.value("pidExists"), "false");
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(report.value("splash"),
              "Version 2.6.1.10047\nBitte warten ... Das Programm wird für den Start vorbereitet.");

    const QString separator = "//" + QString(69, '=') + "//";
    QStringList lines;
    for (const QString &line : QString::fromUtf8(readFile(logFile())).split('\n', Qt::SkipEmptyParts))
        lines << line.section(' ', 3); // without the time stamp
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "[info] " + separator);
    EXPECT_EQ(lines.at(1), "[notice] VelmoraAtlas 2.6.1.10047 using Qt " + QString::fromLatin1(qVersion()));
    EXPECT_EQ(lines.at(lines.size() - 2), "[notice] VelmoraAtlas is exiting cleanly (return code 0).");
    EXPECT_EQ(lines.last(), "[info] " + separator);
}

// Logout sends SIGTERM: the run ends through the normal shutdown, so the next start finds
// no crash and keeps the user's options.
TEST_F(AppStartTest, TerminationSignalEndsCleanlyAndKeepsTheOptions)
{
    ASSERT_TRUE(writeFile(data + "/VelmoraAtlas.conf", "[optionen]\nplattform\\lastScene=true\n"));
    const auto terminated = run({}, "term");
    EXPECT_EQ(terminated.value("runApp"), "0");
    EXPECT_EQ(terminated.value("signalRunning"), "1");
    EXPECT_EQ(terminated.value("pidExists"), "false");

    const auto next = run({});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    EXPECT_EQ(next.value("lastSceneAtRun"), "true");
}

TEST_F(AppStartTest, FileOpenEventLoadsTheSceneOnceTheProductRuns)
{
    const auto report = run({}, "fileopen");
    EXPECT_EQ(report.value("consumedBefore"), "true");
    EXPECT_EQ(report.value("loadfileBefore"), "/scenes/before.vl");
    EXPECT_EQ(report.value("startScene"), "/scenes/before.vl");
    EXPECT_EQ(report.value("consumedAfter"), "true");
    EXPECT_EQ(report.value("loadfileAfter"), "/scenes/after.vl");
    // One entry although two files were opened: the first event only stored the argument, which
    // the start used as its scene, and szeneLaden() ran for the second alone.
    EXPECT_EQ(report.values("szeneLaden"), QStringList("/scenes/after.vl false"));
    EXPECT_EQ(report.value("consumedOther"), "false");
    EXPECT_EQ(report.value("loadfileOther"), "/scenes/after.vl");
}

TEST_F(AppStartTest, ServicesAreMadeOnceAndGoInOrder)
{
    ASSERT_TRUE(writeFile(data + "/VelmoraAtlas.conf", "[optionen]\nstandalone=1\n"));
    const auto report = run({}, "services");
    for (const char *key : {"sameOptions", "sameNetwork", "sameUpdates", "sameNam", "sameCopier", "sameLoader",
                            "sameProdukt", "copierThreadRunning", "loaderThreadRunning", "standalone",
                            "copierThreadEnded", "loaderThreadEnded"})
        EXPECT_EQ(report.value(key), "true") << key;
    EXPECT_EQ(report.value("networkName"), "VLNetworkManager");
    EXPECT_EQ(report.value("scale"), "1.5");
    EXPECT_EQ(report.value("halfScale"), "0.75");
    QStringList destroyed;
    // Read from order, because values() of the report would give the newest entry first. mid(10)
    // cuts "destroyed" and the tab.
    for (const QString &line : order) {
        if (line.startsWith("destroyed\t"))
            destroyed << line.mid(10);
    }
    // The platform goes first: its windows still use the options and the other services
    // while they are taken down.
    EXPECT_EQ(destroyed, QStringList({"plattform", "nam", "copier", "thumbnailLoader", "updateManager", "networkManager"}));
}

// Each migration case has roots of its own: the documents and shared folders of the
// fixture, with the data folders of the previous name beside the current ones.
class MigrationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(roots.isValid());
        // previousPath() replaces the name wherever it occurs, so the two folders are siblings
        // only as long as the temporary path does not contain it. Neither folder is created here;
        // the tests make what they need.
        current = roots.filePath("VelmoraAtlas");
        previous = roots.filePath(oldName);
    }

    QTemporaryDir roots;
    QString current;
    QString previous;
    const DataFolderMigration migration{"VelmoraAtlas", oldName};
};

TEST_F(MigrationTest, PreviousNameIsEveryOccurrenceReplaced)
{
    EXPECT_EQ(migration.previousPath("/a/VelmoraAtlas/b/VelmoraAtlas"), "/a/" + oldName + "/b/" + oldName);
    EXPECT_EQ(migration.previousPath("/a/velmoraatlas"), "/a/velmoraatlas");
}

TEST_F(MigrationTest, OnlyThePreviousPublicFolderTakesTheNewName)
{
    ASSERT_TRUE(writeFile(previous + "/Material/Ressourcen/vl1_570310.xml", "catalogue"));
    ASSERT_TRUE(writeFile(previous + "/Material/Ressourcen/vl1_570311.xml", "other"));
    ASSERT_TRUE(writeFile(previous + "/Material/a.zip", "zip"));
    ASSERT_TRUE(writeFile(previous + "/Material/K_1/b.zip", "zip"));
    ASSERT_TRUE(writeFile(previous + "/Material/K_1/b.zipx", "kept"));
    ASSERT_TRUE(writeFile(previous + "/Material/__MACOSX/c.zip", "kept"));
    ASSERT_TRUE(writeFile(previous + "/d.zip", "outside the material"));

    // There is no current folder, so nothing has to be merged: the previous one is cleaned and
    // renamed. What stays marks the limits of the cleaning: another catalogue number, the longer
    // suffix zipx, the __MACOSX folder and an archive outside Material.
    migration.migratePublic(current);
    EXPECT_FALSE(QFile::exists(previous));
    EXPECT_FALSE(QFile::exists(current + "/Material/Ressourcen/vl1_570310.xml"));
    EXPECT_FALSE(QFile::exists(current + "/Material/a.zip"));
    EXPECT_FALSE(QFile::exists(current + "/Material/K_1/b.zip"));
    for (const char *kept : {"/Material/Ressourcen/vl1_570311.xml", "/Material/K_1/b.zipx", "/Material/__MACOSX/c.zip", "/d.zip"})
        EXPECT_TRUE(QFile::exists(current + kept)) << kept;
}

TEST_F(MigrationTest, BothPublicFoldersAreMerged)
{
    ASSERT_TRUE(writeFile(previous + "/Material/old.txt", "old"));
    ASSERT_TRUE(writeFile(previous + "/produkte.xml", "old list"));
    // The current folder is merged into the previous one and the result renamed, so for a name
    // found in both the current file replaces the older one.
    ASSERT_TRUE(writeFile(current + "/produkte.xml", "new list"));
    ASSERT_TRUE(writeFile(current + "/Theme/Plattform/colors.txt", "colours"));
    ASSERT_TRUE(writeFile(current + "/Material/new.txt", "new"));

    migration.migratePublic(current);
    EXPECT_FALSE(QFile::exists(previous));
    EXPECT_EQ(readFile(current + "/produkte.xml"), "new list");
    EXPECT_EQ(readFile(current + "/Theme/Plattform/colors.txt"), "colours");
    EXPECT_EQ(readFile(current + "/Material/old.txt"), "old");
    EXPECT_EQ(readFile(current + "/Material/new.txt"), "new");
}

TEST_F(MigrationTest, FailedMergeLosesNothing)
{
    // x is a file on one side and a folder on the other, so it cannot be merged, while y can. The
    // current folder then keeps x and is not removed, the rename does not happen, and the content
    // is found spread over both folders.
    ASSERT_TRUE(writeFile(current + "/x", "a file"));
    ASSERT_TRUE(writeFile(current + "/y", "moved"));
    ASSERT_TRUE(writeFile(previous + "/x/inside", "a folder"));

    migration.migratePublic(current);
    EXPECT_EQ(readFile(current + "/x"), "a file");
    EXPECT_EQ(readFile(previous + "/x/inside"), "a folder");
    EXPECT_EQ(readFile(previous + "/y"), "moved");
}

TEST_F(MigrationTest, DocumentsFolderIsRenamedWhenTheNewOneIsEmpty)
{
    // In the first round the new folder is missing, in the second it exists but is empty. Both
    // must end in the rename.
    for (bool newExists : {false, true}) {
        ASSERT_TRUE(writeFile(previous + "/Szenen/berlin.vl", "scene"));
        if (newExists)
            QDir().mkpath(current);
        migration.migrateDocuments(current);
        EXPECT_FALSE(QFile::exists(previous));
        EXPECT_EQ(readFile(current + "/Szenen/berlin.vl"), "scene");
        // Without this the second round would find the scene of the first in the new folder and
        // would not rename.
        QDir(current).removeRecursively();
    }
}

TEST_F(MigrationTest, DocumentsFoldersWithContentAreBothKept)
{
    ASSERT_TRUE(writeFile(previous + "/Szenen/berlin.vl", "old scene"));
    ASSERT_TRUE(writeFile(current + "/Szenen/rom.vl", "new scene"));
    // Unlike the public folder, documents are not merged: with content on both sides neither is
    // changed.
    migration.migrateDocuments(current);
    EXPECT_EQ(readFile(previous + "/Szenen/berlin.vl"), "old scene");
    EXPECT_EQ(readFile(current + "/Szenen/rom.vl"), "new scene");
    EXPECT_FALSE(QFile::exists(current + "/Szenen/berlin.vl"));
}

TEST_F(AppStartTest, StartMigratesTheFoldersOfThePreviousName)
{
    const QString oldDocuments = documents + "/" + oldName;
    const QString oldPublic = shared + "/" + oldName;
    ASSERT_TRUE(writeFile(oldDocuments + "/Szenen/berlin.vl", "scene"));
    ASSERT_TRUE(writeFile(oldPublic + "/Material/a.zip", "zip"));
    // The fixture's public folder already holds the theme, so this start takes the merge: the
    // theme moves into the old folder and comes back to its place with the rename. The documents
    // folder of the current name does not exist, so there the rename alone is enough.
    run({});
    EXPECT_EQ(readFile(data + "/Szenen/berlin.vl"), "scene");
    EXPECT_FALSE(QFile::exists(oldPublic));
    EXPECT_TRUE(QFile::exists(theme + "/res.dat"));
}

TEST_F(AppStartTest, PortableInstallationTouchesNoFolderOfThePreviousName)
{
    // An empty file is enough, since hasLocalConfFile() tests only its existence. It marks the
    // installation as portable, and initialize() then skips the migration.
    ASSERT_TRUE(writeFile(program + "/VelmoraAtlas.conf", ""));
    const QString oldDocuments = documents + "/" + oldName;
    const QString oldPublic = shared + "/" + oldName;
    ASSERT_TRUE(writeFile(oldDocuments + "/Szenen/berlin.vl", "scene"));
    ASSERT_TRUE(writeFile(oldPublic + "/Material/a.zip", "zip"));
    run({});
    EXPECT_EQ(readFile(oldDocuments + "/Szenen/berlin.vl"), "scene");
    EXPECT_EQ(readFile(oldPublic + "/Material/a.zip"), "zip");
    EXPECT_FALSE(QFile::exists(data + "/Szenen/berlin.vl"));
}

} // namespace
