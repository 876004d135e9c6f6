// The start of the globe program, run in this process: GlobeMain with its seams set (boxes
// answered, exit recorded, OpenGL versions given) on a temporary resource folder.
#include "CFileOpenRequest.h"
#include "COpenGLVersionCheck.h"
#include "CQGL_VelmoraRavave.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobeMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

QGLFormat::OpenGLVersionFlags gVersions;
// Empty until the exit function is called, so a start that never asked to exit differs from one
// that exited with 0.
std::optional<int> gStartExitStatus;

QGLFormat::OpenGLVersionFlags givenVersions()
{
    return gVersions;
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this function, and the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the running program looked like once its event loop ran.
struct SStartState {
    // Stays false when no main window was found. Several other defaults, such as stereo mode -1
    // and panel height -1, are values no start is expected to give, so an unfilled state does not
    // pass for an observed one.
    bool ran = false;
    bool maximized = false;
    bool fullScreen = false;
    QString title;
    int stereoMode = -1;
    bool redCyan = false;
    bool overlayVisible = true;
    bool townsShown = true;
    float panelHeight = -1;
    QString message;
    int messageTicks = 0;
    float retinaFactor = 0;
    int startOptions = 0;
};

// GlobeMain runs many times in one process here. SetUp therefore points its folders at a temporary
// directory and installs the seams before each test, and TearDown puts the process-wide state
// back, so that no test depends on the one before.
class StartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // Kept because a start makes the resource folder the current one.
        mSavedCurrent = QDir::currentPath();
        mResources = mDir.filePath(QStringLiteral("Resources"));
        for (const char *folder : {"Resource1x", "Resource2x", "daten"})
            QDir().mkpath(mResources + QLatin1Char('/') + QLatin1String(folder));
        // A start needs this sheet: without it GlobeMain ends before its event loop, as a test
        // below shows.
        writeFile(mResources + QStringLiteral("/daten/Stylesheets/main.qss"), "QWidget { color: white; }");
        qputenv("VELMORA_GLOBE_RESOURCES", QFile::encodeName(mResources));
        qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(mDir.filePath(QStringLiteral("log"))));
        mSavedHome = qgetenv("HOME");
        // The program makes its per-user folders below HOME. Redirected, they land in the
        // temporary directory and not in the home of whoever runs the tests.
        qputenv("HOME", QFile::encodeName(mDir.filePath(QStringLiteral("home"))));
        QDir().mkpath(mDir.filePath(QStringLiteral("home")));

        // The set includes 2.1, the lowest version accepted, so tests that do not care about
        // OpenGL get past the check.
        gVersions = QGLFormat::OpenGL_Version_1_1 | QGLFormat::OpenGL_Version_2_0 | QGLFormat::OpenGL_Version_2_1;
        gStartExitStatus.reset();
        COpenGLVersionCheck::SetQuery(givenVersions);
        // Only records the status and returns, so the process lives on and GlobeMain has to come
        // back by its own return.
        GlobalSetExitFunction([](int status) { gStartExitStatus = status; });
        // Answers each box at once with 0, so no test waits for a click, and keeps the text for
        // comparison.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mBoxes << request.text;
            return 0;
        });
        // A start with "-stereo" changes the default format for the whole process.
        mSavedFormat = QGLFormat::defaultFormat();
    }

    void TearDown() override
    {
        // Leaves the temporary directory before mDir, destroyed after this method, removes it.
        QDir::setCurrent(mSavedCurrent);
        qunsetenv("VELMORA_GLOBE_RESOURCES");
        qunsetenv("VELMORA_GLOBE_LOG_DIR");
        qputenv("HOME", mSavedHome);
        COpenGLVersionCheck::SetQuery(nullptr);
        GlobalSetExitFunction(nullptr);
        // The runner captures this fixture and must not outlive it.
        GlobalSetBoxRunner(nullptr);
        QGLFormat::setDefaultFormat(mSavedFormat);
        qApp->setStyleSheet(QString());
        // After a start the pointer may refer to argument bytes that no longer exist.
        GlobalArg1 = nullptr;
        GlobalStickVersion = GlobalWhiteboardFlag = GlobalGrundschule = false;
        SetGlobalRetinaScaleFactor(2.0f);
        GlobalSetPanelHeight(0.0f);
        GlobalSetWidget(nullptr);
    }

    // Runs GlobeMain with the arguments; the program's window is looked at once its event
    // loop runs, then the loop ends.
    int start(QStringList args)
    {
        args.prepend(QStringLiteral("VelmoraRavaveOnline"));
        // Owns the characters that mArgv points to. It lives until this function returns, so the
        // pointers hold for the whole run of GlobeMain.
        std::vector<QByteArray> bytes;
        for (const QString &arg : args)
            bytes.push_back(QFile::encodeName(arg));
        mArgv.clear();
        for (QByteArray &arg : bytes)
            mArgv.push_back(arg.data());
        // The list ends with a null pointer, as C demands of argv, but the count passed below
        // leaves it out: with "-ext" there are three entries and a count of 2.
        mArgv.push_back(nullptr);

        // A timer of 0 ms fires only once events are processed, so the window is seen after the
        // start has set it up. If GlobeMain returns before its loop, the timer is destroyed
        // unfired and mState keeps its defaults.
        QTimer look;
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [this] {
            // Null when there is no main window; then nothing is recorded.
            auto *widget = qobject_cast<CQGL_VelmoraRavave *>(GlobalGetWidget());
            if (widget) {
                mState.ran = true;
                mState.maximized = widget->windowState() & Qt::WindowMaximized;
                mState.fullScreen = widget->windowState() & Qt::WindowFullScreen;
                mState.title = widget->windowTitle();
                mState.stereoMode = widget->StereoMode();
                mState.redCyan = widget->mRedCyan;
                mState.overlayVisible = widget->OverlayVisible();
                mState.townsShown = widget->mTownsShown;
                mState.panelHeight = GlobalPanelHeight();
                mState.message = widget->MessageText();
                mState.messageTicks = widget->MessageCountdown();
                mState.retinaFactor = GlobalRetinaScaleFactor();
                mState.startOptions = widget->mStartOptions;
            }
            // Outside the condition on purpose: without a window the loop must end as well, or the
            // test would hang.
            qApp->quit();
        });
        look.start(0);
        const int status = GlobeMain(int(mArgv.size() - 1), mArgv.data());
        // Copied now, while the argument bytes are still alive.
        mArg1AfterStart = GlobalArg1 ? QByteArray(GlobalArg1) : QByteArray();
        return status;
    }

    // Empty when there is no log yet, so counting its line breaks then gives 0.
    QByteArray errorLog() const
    {
        QFile file(QString::fromStdString(GlobalErrorLogPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mDir;
    QString mResources;
    QString mSavedCurrent;
    QByteArray mSavedHome;
    QGLFormat mSavedFormat;
    std::vector<char *> mArgv;
    QStringList mBoxes;
    SStartState mState;
    QByteArray mArg1AfterStart;
};

TEST_F(StartTest, NormalStartOpensTheWindowMaximised)
{
    EXPECT_EQ(start({}), 0);
    ASSERT_TRUE(mState.ran);
    EXPECT_TRUE(mState.maximized);
    EXPECT_FALSE(mState.fullScreen);
    EXPECT_EQ(mState.title, QStringLiteral("Velmora Ravave Online 4"));
    EXPECT_EQ(mState.stereoMode, ESTEREO_OFF);
    EXPECT_TRUE(mState.overlayVisible);
    EXPECT_FLOAT_EQ(mState.retinaFactor, float(qApp->devicePixelRatio()));
    EXPECT_TRUE(mBoxes.isEmpty());
    EXPECT_TRUE(mArg1AfterStart.isEmpty());
    // The current path comes back with symbolic links resolved, and the temporary directory may
    // lie behind one, hence the canonical form on the other side.
    EXPECT_EQ(QDir::currentPath(), QDir(mResources).canonicalPath());
}

TEST_F(StartTest, StereoPaths)
{
    const struct {
        QStringList args;
        bool fullScreen;
        int stereoMode;
        bool redCyan;
    } cases[] = {
        {{"-stereo", "-fullscreen"}, true, ESTEREO_120HZ, false},
        {{"-stereo", "-fullscreen", "-ana"}, true, ESTEREO_ANAGLYPH, true},
    };
    for (const auto &c : cases) {
        // Puts back the default between rows, so that a right factor afterwards comes from this
        // start and not from the previous one.
        SetGlobalRetinaScaleFactor(2.0f);
        mState = SStartState();
        EXPECT_EQ(start(c.args), 0);
        const QString name = c.args.join(' ');
        ASSERT_TRUE(mState.ran) << name.toStdString();
        EXPECT_EQ(mState.fullScreen, c.fullScreen) << name.toStdString();
        EXPECT_EQ(mState.stereoMode, c.stereoMode) << name.toStdString();
        EXPECT_EQ(mState.redCyan, c.redCyan) << name.toStdString();
        // The screen's own factor, as on the normal path: with the default 2.0 on a plain
        // screen the end dialog's buttons answered only at half their drawn coordinates.
        EXPECT_FLOAT_EQ(mState.retinaFactor, float(qApp->devicePixelRatio())) << name.toStdString();
        EXPECT_FALSE(mState.overlayVisible);
        // 0 is also the value TearDown sets, but the recorded field starts at -1, so this shows
        // that the height was really read.
        EXPECT_FLOAT_EQ(mState.panelHeight, 0.0f);
        EXPECT_FALSE(mState.townsShown);
        EXPECT_EQ(mState.message, QStringLiteral("Stereo Mode"));
        EXPECT_EQ(mState.messageTicks, 200);
        EXPECT_EQ(mState.title, QStringLiteral("Velmora Ravave Online 4"));
        // The per-user folders are made on this path.
        EXPECT_TRUE(QFileInfo::exists(mDir.filePath(QStringLiteral("home/.Velmora Ravave Online 4/settings"))));
    }
}

TEST_F(StartTest, OneStereoOptionAloneLeavesTheNormalPath)
{
    EXPECT_EQ(start({"-fullscreen"}), 0);
    EXPECT_TRUE(mState.maximized);
    EXPECT_FALSE(mState.fullScreen);
    EXPECT_EQ(mState.stereoMode, ESTEREO_OFF);

    // Without a fresh state the values of the first start could satisfy the checks of the second.
    mState = SStartState();
    EXPECT_EQ(start({"-stereo"}), 0);
    EXPECT_TRUE(mState.maximized);
    EXPECT_EQ(mState.stereoMode, ESTEREO_OFF);
    // The option alone still asks for a stereo and alpha format; only the switch to the stereo
    // view needs "-fullscreen" too.
    EXPECT_TRUE(QGLFormat::defaultFormat().stereo());
    EXPECT_TRUE(QGLFormat::defaultFormat().alpha());
}

TEST_F(StartTest, OpenGLBelow21IsRefused)
{
    // The placeholder takes the highest version found: 1.1 to 1.5 give "1.5", and 1.1, 1.5 and 2.0
    // give "2.0". With no version at all the second text is used, which names none.
    const QString first = QStringLiteral(
        "Für diese Anwendung ist ihre Grafikkartenkonfiguration mit der OpenGL Version %1 nicht ausreichend!\n"
        "Bitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder "
        "Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.");
    const QString second = QStringLiteral(
        "Für diese Anwendung ist ihre Grafikkartenkonfiguration nicht ausreichend!\n"
        "Bitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder "
        "Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.");
    using V = QGLFormat;
    const struct {
        QGLFormat::OpenGLVersionFlags versions;
        QString box; // empty: the program starts
    } cases[] = {
        {V::OpenGL_Version_1_1 | V::OpenGL_Version_1_2 | V::OpenGL_Version_1_3 | V::OpenGL_Version_1_4
             | V::OpenGL_Version_1_5,
         first.arg("1.5")},
        {V::OpenGL_Version_1_1 | V::OpenGL_Version_1_5 | V::OpenGL_Version_2_0, first.arg("2.0")},
        {V::OpenGL_Version_None, second},
        {V::OpenGL_Version_1_5 | V::OpenGL_Version_2_0 | V::OpenGL_Version_2_1, QString()},
        {V::OpenGL_Version_2_1 | V::OpenGL_Version_3_0 | V::OpenGL_Version_4_0, QString()},
    };
    for (const auto &c : cases) {
        gVersions = c.versions;
        gStartExitStatus.reset();
        mBoxes.clear();
        mState = SStartState();
        // The log would otherwise grow from row to row, and the count below expects exactly one
        // line for each refusal.
        QFile::remove(QString::fromStdString(GlobalErrorLogPath()));
        const int status = start({});
        // Accepted rows end here: the window opened and no box appeared.
        if (c.box.isEmpty()) {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(mState.ran);
            EXPECT_TRUE(mBoxes.isEmpty());
            continue;
        }
        EXPECT_EQ(status, 1);
        // The status is checked twice, as the return value above and as what the exit function
        // received, because the recorded exit does not end the process.
        EXPECT_EQ(gStartExitStatus, 1);
        EXPECT_FALSE(mState.ran); // no main window
        // An ASSERT, since the next line takes the first box.
        ASSERT_EQ(mBoxes.size(), 1);
        EXPECT_EQ(mBoxes[0], c.box);
        EXPECT_EQ(errorLog().count('\n'), 1);
    }
}

TEST_F(StartTest, StyleSheetIsLatin1UpToTheFirstNul)
{
    // Byte E4 is "ä" in Latin-1 but not valid UTF-8 in this place, so a wrong decoding would show.
    // The rule after the inner NUL must not reach the application.
    const char sheet[] = "/* \xE4 */ QWidget { color: white; }\0QLabel { color: red; }";
    // The length is given explicitly: it leaves out the literal's own terminator but keeps the
    // inner NUL and what follows, which a plain C string would lose.
    writeFile(mResources + QStringLiteral("/daten/Stylesheets/main.qss"), QByteArray(sheet, sizeof sheet - 1));
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("/* \u00e4 */ QWidget { color: white; }"));
}

TEST_F(StartTest, MissingStyleSheetEndsWithoutEventLoop)
{
    // SetUp has written the sheet, so it is taken away again for this case.
    QFile::remove(mResources + QStringLiteral("/daten/Stylesheets/main.qss"));
    EXPECT_EQ(start({}), 1);
    EXPECT_FALSE(mState.ran);
    EXPECT_EQ(gStartExitStatus, 1);
    EXPECT_EQ(mBoxes, QStringList{QStringLiteral("Fehler beim Laden der QSS .")});
    EXPECT_EQ(errorLog().count('\n'), 1);
}

TEST_F(StartTest, PortableMarkerMakesTheLocalCache)
{
    // The file is empty: its presence is what counts, not its content.
    writeFile(mResources + QStringLiteral("/daten/stickversion.txt"), "");
    EXPECT_EQ(start({}), 0);
    EXPECT_TRUE(GlobalStickVersion);
    EXPECT_TRUE(QFileInfo(mResources + QStringLiteral("/LocalCache")).isDir());
}

TEST_F(StartTest, FirstArgumentIsTheHandOffFile)
{
    // The path need not exist for this. It is handed over as given and adds no option bit, while
    // "-ext" in second place is still recognised.
    EXPECT_EQ(start({"/private/hrz.hrzfile", "-ext"}), 0);
    EXPECT_EQ(mArg1AfterStart, QByteArray("/private/hrz.hrzfile"));
    EXPECT_EQ(mState.startOptions, ESTART_REDMODE);
}

// Tests the widget's own parsing without GlobeMain. The fixture is inherited for its temporary
// resources and for the clean-up of the global flags.
class ParseArgsTest : public StartTest
{
protected:
    int optionsOf(const QStringList &args, CQGL_VelmoraRavave &widget)
    {
        std::vector<QByteArray> bytes{"VelmoraRavaveOnline"};
        for (const QString &arg : args)
            bytes.push_back(arg.toUtf8());
        std::vector<char *> argv;
        for (QByteArray &arg : bytes)
            argv.push_back(arg.data());
        // The arguments start with a program name as in a real call, so the options are looked for
        // from index 1.
        widget.ParseArgs(int(argv.size()), argv.data());
        return widget.mStartOptions;
    }
};

TEST_F(ParseArgsTest, OptionsAreExactAndCaseSensitive)
{
    // GlobeMain does not run here, so the test itself makes the resource folder current, as a
    // normal start does.
    QDir::setCurrent(mResources);
    // Each option has a bit of its own. A different case, a second dash or a file name sets none.
    const struct {
        const char *arg;
        int bits;
        bool whiteboard;
        bool grundschule;
        bool redMode;
    } cases[] = {
        {"-fullscreen", 1, false, false, false}, {"-stereo", 2, false, false, false},
        {"-ana", 4, false, false, false},        {"-whiteboard", 8, true, false, false},
        {"-ext", 16, false, false, true},        {"-grundschule", 32, false, true, false},
        {"-Stereo", 0, false, false, false},     {"--stereo", 0, false, false, false},
        {"a.hrzfile", 0, false, false, false},
    };
    for (const auto &c : cases) {
        // These flags outlive the widget. Without the reset, the true of the "-whiteboard" row
        // would still stand in the "-ext" row.
        GlobalWhiteboardFlag = GlobalGrundschule = false;
        CQGL_VelmoraRavave widget;
        EXPECT_EQ(optionsOf({c.arg}, widget), c.bits) << c.arg;
        EXPECT_EQ(GlobalWhiteboardFlag, c.whiteboard) << c.arg;
        EXPECT_EQ(widget.mSmartGuiMode, c.whiteboard ? 1 : 0) << c.arg;
        EXPECT_EQ(GlobalGrundschule, c.grundschule) << c.arg;
        EXPECT_EQ(widget.RedMode(), c.redMode) << c.arg;
    }
}

TEST_F(ParseArgsTest, MarkerFileSetsOnlyTheBit)
{
    writeFile(mResources + QStringLiteral("/daten/grundschulmodus.txt"), "");
    QDir::setCurrent(mResources);
    CQGL_VelmoraRavave widget;
    EXPECT_EQ(optionsOf({}, widget), ESTART_GRUNDSCHULE);
    // The option "-grundschule" sets both the bit and the global flag; the marker file leaves the
    // flag alone.
    EXPECT_FALSE(GlobalGrundschule);
}

TEST_F(ParseArgsTest, TestFileParameter)
{
    CQGL_VelmoraRavave widget;
    const struct {
        const char *arg1;
        bool file;
    } cases[] = {{nullptr, false}, {"-grundschule", false}, {"-stereo", false}, {"a.hrzfile", true}};
    for (const auto &c : cases) {
        // No argument and arguments that are options do not count as a file; a plain name does,
        // whether or not it exists.
        GlobalArg1 = c.arg1;
        EXPECT_EQ(widget.TestFileParameter(), c.file) << (c.arg1 ? c.arg1 : "(none)");
    }
}

TEST_F(ParseArgsTest, FileOpenWaitsUntilRunMode)
{
    CQGL_VelmoraRavave widget;
    // The request below is given no widget, so it can reach this one only through the global
    // pointer.
    GlobalSetWidget(&widget);
    CFileOpenRequest request;
    request.Handle(QStringLiteral("/tmp/first.hrzfile"));
    request.Handle(QStringLiteral("/tmp/second.hrzfile"));
    // The widget is not in run mode yet, so the path only waits in the global argument, and a
    // second path replaces the first.
    EXPECT_STREQ(GlobalArg1, "/tmp/second.hrzfile");
    EXPECT_TRUE(widget.LastHrzMapfile().isEmpty());

    widget.mAppMode = EAPPMODE_RUN;
    // The space and the umlaut check that the path survives unchanged, as UTF-8 in the global
    // argument.
    const QString umlaut = QStringLiteral("/tmp/Karten f\u00fcr Schule/hrz.hrzfile");
    request.Handle(umlaut);
    EXPECT_EQ(widget.LastHrzMapfile(), umlaut);
    EXPECT_EQ(QByteArray(GlobalArg1), umlaut.toUtf8());
}

TEST_F(ParseArgsTest, Stereo120HzSwitchesBackOn)
{
    CQGL_VelmoraRavave widget;
    widget.SwitchStereoMode120Hz();
    EXPECT_EQ(widget.StereoMode(), ESTEREO_120HZ);
    // The same call switches off again. It brings back the overlay and a panel height of 55, but
    // not the towns.
    widget.SwitchStereoMode120Hz();
    EXPECT_EQ(widget.StereoMode(), ESTEREO_OFF);
    EXPECT_TRUE(widget.OverlayVisible());
    EXPECT_FLOAT_EQ(GlobalPanelHeight(), 55.0f);
    EXPECT_FALSE(widget.mTownsShown); // towns stay off
}

} // namespace
