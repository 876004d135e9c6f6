/*
 * Tests the application classes: command line, log, message handler, startup file, process id
 * file, shortcuts and interface style. Most of this state is static, so the AppBaseTest fixture
 * sets the language before each test and resets the log and the argument table after it. Tests of
 * the command line go through start(), which parses first and lets initialize() set up the log
 * from the result. Output is checked in two places, in the log file and on the descriptors 1 and
 * 2, which DescriptorCapture redirects.
 */
#include "Application.h"
#include "ApplicationSettings.h"
#include "BasisApplication.h"
#include "FileStructure.h"
#include "ProcessHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Sends what the process writes to a file descriptor into a temporary file while it lives.
class DescriptorCapture
{
public:
    explicit DescriptorCapture(int fd)
        : m_fd(fd)
    {
        // Empties the stdio buffers first, so that text printed earlier does not end up in the
        // captured file.
        std::fflush(nullptr);
        m_file.open();
        // Keeps a second descriptor on the old target, because dup2() closes what fd referred to.
        m_saved = ::dup(fd);
        ::dup2(m_file.handle(), fd);
    }
    ~DescriptorCapture() { restore(); }

    QByteArray text()
    {
        // Reading ends the capture; whatever is written afterwards goes to the old target again.
        restore();
        QFile file(m_file.fileName());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    void restore()
    {
        // Makes a second call harmless: the destructor runs this again after text() has done so.
        if (m_saved < 0)
            return;
        // Buffered text has to reach the temporary file before the descriptor is switched back.
        std::fflush(nullptr);
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
        m_saved = -1;
    }

    int m_fd;
    // -1 means that nothing is redirected.
    int m_saved = -1;
    QTemporaryFile m_file;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString tempFolder()
{
    return FileStructure::userDocumentPath(QStringLiteral("Temp"));
}

// The cast is unchecked, so the test program has to create an Application as its application
// object.
Application *app()
{
    return static_cast<Application *>(QCoreApplication::instance());
}

class AppBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The error texts are compared in the program's source language.
        ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    }

    void TearDown() override
    {
        // Closes the file before the member dir removes its folder, and gives the next test a
        // closed log at level notice and an empty argument table.
        Application::programLog().close();
        Application::programLog().setLogLevel(Log::Notice);
        Application::parseArguments({});
    }

    // parseArguments, then initialize, as the application object does at start.
    static void start(const QStringList &arguments)
    {
        Application::parseArguments(arguments);
        app()->initialize();
    }

    QTemporaryDir dir;
};

struct ArgumentCase
{
    const char *name;
    QStringList arguments;
    QMap<QString, QString> table;
    QString error;            // empty: the arguments are valid
    bool withLogError = false; // the log file's error text follows the error
};

// The test framework finds this by its name and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const ArgumentCase &c, std::ostream *os)
{
    *os << c.name;
}

class ArgumentTableTest : public AppBaseTest, public testing::WithParamInterface<ArgumentCase>
{
};

TEST_P(ArgumentTableTest, ParsesAndValidates)
{
    ArgumentCase c = GetParam();
    // An absolute path that cannot be opened: a folder below a regular file.
    const QString plainFile = dir.filePath("plainfile");
    QFile(plainFile).open(QIODevice::WriteOnly);
    // The cases are built before any temporary folder exists, so they carry the placeholder @DIR@,
    // which is filled in here for the arguments, the table and the error.
    for (QString &argument : c.arguments)
        argument.replace("@DIR@", dir.path());
    QMap<QString, QString> table;
    // Works on a copy of the value, since replace() changes the string in place and the table is
    // read through const iterators.
    for (auto it = c.table.cbegin(); it != c.table.cend(); ++it)
        table.insert(it.key(), QString(it.value()).replace("@DIR@", dir.path()));
    c.error.replace("@DIR@", dir.path());

    start(c.arguments);
    EXPECT_EQ(Application::argumentTable(), table);
    QString error;
    // start() may have seen another language, as in the case with "-lang fr", but the expected
    // errors are German.
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    const bool valid = Application::validateArguments(error);
    EXPECT_EQ(valid, c.error.isEmpty());
    // The log supplies the last part of this message, so it is taken from there and not written
    // into the case. It must not be empty, or the check would prove nothing about it.
    if (c.withLogError) {
        EXPECT_FALSE(Application::programLog().errorString().isEmpty());
        c.error += Application::programLog().errorString();
    }
    EXPECT_EQ(error, c.error);
}

// Keys are lower-cased but values are not, so "-LANG" is accepted while the value "DE" is
// rejected. With two invalid values only the language is reported. A key that ends the line
// without its value gets an empty one, which then fails validation.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentTableTest,
    testing::Values(
        ArgumentCase{"LangKeyIsLowerCased", {"-LANG", "en"}, {{"lang", "en"}}, {}},
        ArgumentCase{"LastLangWins", {"-lang", "de", "-lang", "en"}, {{"lang", "en"}}, {}},
        ArgumentCase{"PlainWordIsAKey", {"word"}, {{"word", ""}}, {}},
        ArgumentCase{"LogLevelWithoutValue", {"--loglevel"}, {{"loglevel", ""}}, "Ungültiges Logging level spezifiziert: "},
        ArgumentCase{"UpperCaseLevelIsRejected", {"-lang", "fr", "-loglevel", "DEBUG"},
                     {{"lang", "fr"}, {"loglevel", "DEBUG"}},
                     "Ungültiges Logging level spezifiziert: DEBUG"},
        ArgumentCase{"LevelOffIsRejected", {"-loglevel", "off"}, {{"loglevel", "off"}}, "Ungültiges Logging level spezifiziert: off"},
        ArgumentCase{"LanguageIsCheckedFirst", {"-lang", "xx", "-loglevel", "off"},
                     {{"lang", "xx"}, {"loglevel", "off"}},
                     "Ungültiger Sprachcode spezifiziert: xx"},
        ArgumentCase{"LanguageCodeIsExact", {"-lang", "DE"}, {{"lang", "DE"}}, "Ungültiger Sprachcode spezifiziert: DE"},
        ArgumentCase{"LogFileWithoutValue", {"-logfile"}, {{"logfile", ""}}, "Die Logdatei '' kann nicht geöffnet werden: ", true},
        ArgumentCase{"UnopenableLogFile", {"-logfile", "@DIR@/plainfile/x.txt"},
                     {{"logfile", "@DIR@/plainfile/x.txt"}},
                     "Die Logdatei '@DIR@/plainfile/x.txt' kann nicht geöffnet werden: ",
                     true},
        // Only lang, logfile, loadfile and loglevel take the next entry as their value.
        ArgumentCase{"OnlyFourKeysTakeValues", {"-loadfile", "maps/a.vl", "-tutor", "on", "-clientmode", "x"},
                     {{"loadfile", "maps/a.vl"}, {"tutor", ""}, {"on", ""}, {"clientmode", ""}, {"x", ""}},
                     {}},
        ArgumentCase{"LangWithoutValue", {"-loglevel", "info", "-lang"}, {{"loglevel", "info"}, {"lang", ""}},
                     "Ungültiger Sprachcode spezifiziert: "}),
    [](const testing::TestParamInfo<ArgumentCase> &info) { return std::string(info.param.name); });

// Expects the bare lower-case key, so the dash and capitals have to be removed before the call.
TEST(AppBaseArguments, OnlyFourKeysTakeAValue)
{
    for (const char *key : {"lang", "logfile", "loadfile", "loglevel"})
        EXPECT_TRUE(Application::argNeedsValue(key)) << key;
    for (const char *key : {"LANG", "-lang", "tutor", "autor", "clientmode", "logvl", ""})
        EXPECT_FALSE(Application::argNeedsValue(key)) << key;
}

TEST_F(AppBaseTest, WithoutLogArgumentsNothingIsLogged)
{
    start({});
    EXPECT_EQ(Application::programLog().logLevel(), Log::Off);
    EXPECT_FALSE(Application::programLog().isOpen());
    DescriptorCapture out(1);
    // Even an error is dropped at level off, the highest level these tests write.
    Application::wLog(Log::Error, "nowhere");
    EXPECT_TRUE(out.text().isEmpty());
}

TEST_F(AppBaseTest, LogFileLiesInTheTempFolderAtLevelNotice)
{
    start({"-logfile", "x.txt"});
    EXPECT_EQ(Application::programLog().logLevel(), Log::Notice);
    Application::wLog(Log::Info, "not written");
    Application::wLog(Log::Notice, "written");
    const QByteArray text = readFile(QDir(tempFolder()).filePath("x.txt"));
    // Searched with its level tag, because "not written" contains the word as well.
    EXPECT_TRUE(text.contains("[notice] written"));
    EXPECT_FALSE(text.contains("not written"));
}

TEST_F(AppBaseTest, LogLevelAloneWritesToStandardOutput)
{
    // Begins before start(), so that output from the initialization is captured too.
    DescriptorCapture out(1);
    start({"-loglevel", "info"});
    EXPECT_EQ(Application::programLog().logLevel(), Log::Info);
    Application::wLog(Log::Debug, "too low");
    Application::wLog(Log::Info, "on standard output");
    const QByteArray text = out.text();
    EXPECT_TRUE(text.contains("[info] on standard output"));
    EXPECT_FALSE(text.contains("too low"));
}

TEST_F(AppBaseTest, RelativeLogFileNeverLeavesTheTempFolder)
{
    const QString outside = QDir(tempFolder()).absoluteFilePath("../../x.txt");
    // A file left by an earlier run would make the last check on it fail.
    QFile::remove(outside);
    start({"-logfile", "../../x.txt"});
    Application::wLog(Log::Error, "kept inside");
    EXPECT_TRUE(readFile(QDir(tempFolder()).filePath("x.txt")).contains("kept inside"));
    EXPECT_FALSE(QFile::exists(outside));
    // Folders in a relative path are dropped: "sub/../y.txt" becomes y.txt directly in the temp
    // folder. A path of only ".." leaves no file name, so the folder with a slash remains.
    EXPECT_EQ(Application::logFilePath("sub/../y.txt"), QDir(tempFolder()).filePath("y.txt"));
    EXPECT_EQ(Application::logFilePath(".."), tempFolder() + "/");
}

TEST_F(AppBaseTest, AbsoluteLogFileIsUsedAsGiven)
{
    const QString path = dir.filePath("own.log");
    start({"-logfile", path});
    Application::wLog(Log::Warn, "absolute");
    EXPECT_TRUE(readFile(path).contains("[warn] absolute"));
}

struct MessageCase
{
    const char *name;
    QtMsgType type;
    const char *text;
    const char *standardError; // the whole line, empty for none
    const char *logLine;       // a part of the log line, empty for none
};

void PrintTo(const MessageCase &c, std::ostream *os)
{
    *os << c.name;
}

// Passes each message straight to the handler with a fixed context, so the file, line and function
// in the expected text do not depend on the build.
class MessageHandlerTest : public AppBaseTest, public testing::WithParamInterface<MessageCase>
{
};

TEST_P(MessageHandlerTest, WritesStandardErrorAndLog)
{
    const MessageCase c = GetParam();
    const QString logPath = dir.filePath("messages.log");
    ASSERT_TRUE(Application::programLog().open(logPath));
    // With the lowest level used here let through, an empty log means that the handler dropped the
    // message and not that the level did.
    Application::programLog().setLogLevel(Log::Debug);

    DescriptorCapture err(2);
    const QMessageLogContext context("viewer.cpp", 42, "void Viewer::paint()", "default");
    Application::myMsgHandler(c.type, context, QString::fromUtf8(c.text));
    EXPECT_EQ(err.text(), QByteArray(c.standardError));
    const QByteArray log = readFile(logPath);
    // Without an expected line the file must be completely empty, so opening the log may not write
    // anything either.
    if (*c.logLine)
        EXPECT_TRUE(log.contains(c.logLine)) << log.constData();
    else
        EXPECT_TRUE(log.isEmpty()) << log.constData();
}

// The log level lies below Qt's own: a warning is logged as notice and a critical message as warn.
// Info messages and the PNG profile warning appear in neither place.
INSTANTIATE_TEST_SUITE_P(
    MessageTypes, MessageHandlerTest,
    testing::Values(
        MessageCase{"Debug", QtDebugMsg, "hello", "Debug: hello (viewer.cpp:42, void Viewer::paint())\n",
                    "[debug] QtDebugMsg: hello"},
        MessageCase{"Warning", QtWarningMsg, "careful", "Warning: careful (viewer.cpp:42, void Viewer::paint())\n",
                    "[notice] QtWarningMsg: careful"},
        MessageCase{"Critical", QtCriticalMsg, "broken", "Critical: broken (viewer.cpp:42, void Viewer::paint())\n",
                    "[warn] QtCriticalMsg: broken"},
        MessageCase{"Info", QtInfoMsg, "just so", "", ""},
        MessageCase{"PngProfileWarning", QtWarningMsg, "libpng warning: iCCP: known incorrect sRGB profile", "", ""}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST_F(AppBaseTest, ContextWithoutFileOrFunctionPrintsEmptyFields)
{
    DescriptorCapture err(2);
    Application::myMsgHandler(QtWarningMsg, QMessageLogContext(), "plain");
    EXPECT_EQ(err.text(), QByteArray("Warning: plain (:0, )\n"));
}

TEST_F(AppBaseTest, TheHandlerIsInstalledByTheApplication)
{
    const QString logPath = dir.filePath("installed.log");
    // Sets no level and relies on the log letting notice through, the level TearDown() restores.
    ASSERT_TRUE(Application::programLog().open(logPath));
    DescriptorCapture err(2);
    qWarning("through Qt");
    // Compared only up to the bracket, since Qt fills in the place of the call depending on the
    // build settings.
    EXPECT_TRUE(err.text().startsWith("Warning: through Qt ("));
    EXPECT_TRUE(readFile(logPath).contains("[notice] QtWarningMsg: through Qt"));
}

TEST_F(AppBaseTest, WarningsFromSeveralThreadsGiveWholeLines)
{
    const QString logPath = dir.filePath("threads.log");
    ASSERT_TRUE(Application::programLog().open(logPath));
    constexpr int threads = 4;
    constexpr int perThread = 250;
    {
        // Keeps the 1000 warnings off the terminal; the block ends only after all workers have
        // been joined.
        DescriptorCapture err(2);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // Takes t by value, because the loop changes it while the threads run.
            workers.emplace_back([t] {
                for (int i = 0; i < perThread; ++i)
                    qWarning("worker %d message %d of a line long enough to be written in pieces", t, i);
            });
        }
        for (std::thread &worker : workers)
            worker.join();
    }
    const QStringList lines = QString::fromUtf8(readFile(logPath)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), threads * perThread);
    // Anchored at both ends, so a line with pieces of another one fails. The worker number is a
    // single digit, which allows at most ten threads.
    const QRegularExpression whole(
        R"(^\w{3} \d\d \d\d:\d\d:\d\d\.\d{3} \[notice\] QtWarningMsg: worker \d message \d+ of a line long enough to be written in pieces$)");
    for (const QString &line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

TEST_F(AppBaseTest, FatalMessageIsLoggedBeforeTheAbort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs in a new process of this program: the log's path reaches it
    // through the environment.
    const char *variable = "VELMORA_TEST_FATAL_LOG";
    // The new process runs this test from its start with a temporary folder of its own. It finds
    // the variable already set and keeps the first process's path, so the file can be read below.
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QFile::encodeName(dir.filePath("fatal.log")));
    const QString logPath = qEnvironmentVariable(variable);
    EXPECT_DEATH(
        {
            Application::programLog().open(logPath);
            qFatal("no way on %d", 7);
        },
        "Fatal: no way on 7");
    EXPECT_TRUE(readFile(logPath).contains("[error] QtFatalMsg: no way on 7"));
    // Otherwise a repeated run in the same process would reuse the path of a folder that is gone.
    qunsetenv(variable);
}

TEST_F(AppBaseTest, VersionAndInternalName)
{
    EXPECT_EQ(BasisApplication::version(), "2.6.1.10047");
    EXPECT_EQ(BasisApplication::internApplicationName(), "vl");
    EXPECT_EQ(QCoreApplication::applicationName(), "VelmoraAtlas");
}

// A mode is recognised with or without the dash, and parsing again replaces the table, so tutor
// mode ends with the second call.
TEST_F(AppBaseTest, ModesFollowTheArgumentTable)
{
    Application::parseArguments({"tutor"});
    EXPECT_TRUE(BasisApplication::isTutorMode());
    EXPECT_FALSE(BasisApplication::isAutorMode());
    Application::parseArguments({"-autor"});
    EXPECT_FALSE(BasisApplication::isTutorMode());
    EXPECT_TRUE(BasisApplication::isAutorMode());
}

TEST_F(AppBaseTest, LoadFileOnStartup)
{
    Application::parseArguments({"-loadfile", "maps/berlin.vl"});
    // Clears a path set earlier, so that the one from the arguments applies.
    BasisApplication::setLoadFileOnStartup(QString());
    EXPECT_TRUE(BasisApplication::hasLoadFileOnStartup());
    EXPECT_EQ(BasisApplication::getLoadFileOnStartup(), "maps/berlin.vl");
    // A path set explicitly takes precedence over the argument.
    BasisApplication::setLoadFileOnStartup("maps/rom.vl");
    EXPECT_EQ(BasisApplication::getLoadFileOnStartup(), "maps/rom.vl");
    // Removal covers the argument too: "maps/berlin.vl" does not come back.
    BasisApplication::removeLoadFileOnStartup();
    EXPECT_FALSE(BasisApplication::hasLoadFileOnStartup());
    EXPECT_EQ(BasisApplication::getLoadFileOnStartup(), QString());
}

TEST_F(AppBaseTest, IsAppRunningReadsTheProcessIdFile)
{
    EXPECT_FALSE(isAppRunning(dir.filePath("missing.pid")));

    const QString own = dir.filePath("own.pid");
    QString error;
    ASSERT_TRUE(WritePidfile(own, &error)) << error.toStdString();
    EXPECT_TRUE(isAppRunning(own));

    QProcess child;
    child.start("true", QStringList());
    ASSERT_TRUE(child.waitForStarted(60000));
    // Has to be read while the child counts as running, because QProcess returns 0 afterwards.
    const qint64 pid = child.processId();
    // Also collects the child's exit status; until then the ended process would keep its id.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString reaped = dir.filePath("reaped.pid");
    QFile file(reaped);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(pid));
    // Flushes the number to disk before isAppRunning() reads it.
    file.close();
    EXPECT_FALSE(isAppRunning(reaped));
}

// Needs the moc file included at the end of this source, since SLOT(fire()) is looked up by name
// at run time.
class ShortcutReceiver : public QObject
{
    Q_OBJECT
public:
    int count = 0;
public slots:
    void fire() { ++count; }
};

TEST_F(AppBaseTest, ShortcutFiresTheSlotOnItsKey)
{
    QWidget window;
    ShortcutReceiver receiver;
    Application::createShortcut(QKeySequence("Ctrl+W"), &window, &receiver, SLOT(fire()));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(receiver.count, 1);
    // Another key with the same modifier must leave the count at 1.
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(receiver.count, 1);
}

TEST_F(AppBaseTest, InterfaceStyleDependsOnTheStylesQtOffers)
{
    // Qt's list of styles depends on the installation, so the expected value is chosen at run
    // time, ignoring case.
    const bool cleanlooks = QStyleFactory::keys().contains("CleanLooks", Qt::CaseInsensitive);
    EXPECT_EQ(ApplicationSettings().getInterfaceStyle(), cleanlooks ? "cleanlooks" : "plastique");
}

} // namespace

#include "AppBaseTest.moc"
