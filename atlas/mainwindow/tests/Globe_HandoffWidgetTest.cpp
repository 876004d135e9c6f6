// Handing a map to the globe program: the private hand-off file, the refused id, a link
// planted in the shared temporary folder, the start of the globe program of a standalone
// installation and the desktop's opening of the file, each with its failure message.
#include "BoxAnswerer.h"
#include "GlobeStarter.h"
#include "PanelTestServices.h"
#include "UrlCatcher.h"

#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// The exact box texts, compared character for character in the failure test: this one belongs to
// the standalone road when no globe program is found, the next to the desktop road when opening
// the file fails.
const QString kMissing = QStringLiteral("\"Velmora Ravave Online\" befindet sich nicht an der erwarteten Stelle.");
const QString kInstall
    = QStringLiteral("Um diese Funktion nutzen zu können, installieren Sie bitte den \"Velmora Ravave Online\".");

// The files the desktop is asked to open.
const QStringList kFileLinks{QStringLiteral("file")};

// The record bytes of "1_02_3_x" with two variants: "mHRZ", 1, 1, 32, 1, then the values
// 1, 1, 2, 3, 0, 2, each a little-endian 32-bit number.
QByteArray expectedRecord()
{
    QByteArray bytes("mHRZ");
    // Ten numbers of four bytes follow the four-byte tag, so a record is 4 + 10 * 4 = 44 bytes
    // long, the size the failure test checks.
    for (int value : { 1, 1, 32, 1, 1, 1, 2, 3, 0, 2 }) {
        // The lowest byte goes first whatever the byte order of the machine: 32 becomes 20 00 00
        // 00 in hex.
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    }
    return bytes;
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also proves
// that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GlobeHandoff : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // The runtime and temporary folders of the test, so that nothing lands in the
        // real ones; Qt wants a runtime folder only the user may enter.
        QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")) && root.mkpath(QStringLiteral("tmp"))
                    && root.mkpath(QStringLiteral("home")) && root.mkpath(QStringLiteral("Atlas")));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The slots are fixed by position: 0 runtime folder, 1 temporary folder, 2 home. TearDown
        // puts them back by the same numbers.
        m_saved[0] = qgetenv("XDG_RUNTIME_DIR");
        m_saved[1] = qgetenv("TMPDIR");
        m_saved[2] = qgetenv("HOME");
        // The variables must point into the test's tree before a test makes its GlobeStarter or
        // asks for QDir::tempPath(), which follows TMPDIR.
        qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
        qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
        m_logFile = root.filePath(QStringLiteral("program.log"));
        ASSERT_TRUE(m_services.log().open(m_logFile));
        // The lowest threshold the tests need: the refused id is looked up in this log, so its
        // message must not be filtered out.
        m_services.log().setLogLevel(Log::Debug);
    }
    void TearDown() override
    {
        // The log file lies inside m_root, and m_root is destroyed before m_services because it is
        // declared after it. Closing here makes sure the file is no longer open when the folder is
        // removed.
        m_services.log().close();
        qputenv("XDG_RUNTIME_DIR", m_saved[0]);
        qputenv("TMPDIR", m_saved[1]);
        qputenv("HOME", m_saved[2]);
    }

    QString atlasFolder() const { return m_root.filePath(QStringLiteral("Atlas")); }
    QString logText() const { return QString::fromUtf8(readAll(m_logFile)); }
    // Puts the stand-in where a standalone installation keeps the globe program.
    void installStandIn()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("Velmora Ravave Online"));
        const QString target = m_root.filePath(QStringLiteral("Velmora Ravave Online/VelmoraRavaveOnline"));
        // QFile::copy does not overwrite an existing target, so this works once per test. The
        // execute permission set afterwards is what lets the copy be started.
        ASSERT_TRUE(QFile::copy(QStringLiteral(GLOBE_STANDIN), target));
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    PanelTestServices m_services;
    QTemporaryDir m_root;
    QByteArray m_saved[3];
    QString m_logFile;
};

TEST_F(GlobeHandoff, DesktopGetsThePrivateFileWithTheRecord)
{
    UrlCatcher catcher(kFileLinks);
    GlobeStarter starter(atlasFolder());
    EXPECT_EQ(starter.start(QStringLiteral("1_02_3_x"), 2, false), GlobeStarter::Opened);
    const QString path = starter.handOffFile();
    const QFileInfo file(path);
    EXPECT_EQ(file.fileName(), QStringLiteral("hrz.hrzfile"));
    struct stat folder;
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check. The mask
    // 07777 also covers the set-id and sticky bits: the mode must be exactly 0700, open to the
    // owner alone.
    ASSERT_EQ(::lstat(QFile::encodeName(file.path()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(readAll(path), expectedRecord());
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(path));
}

TEST_F(GlobeHandoff, ShortIdIsRefusedWithoutFileOrStart)
{
    installStandIn();
    UrlCatcher catcher(kFileLinks);
    const QString standInLog = m_root.filePath(QStringLiteral("standin.log"));
    qputenv("GLOBE_STANDIN_LOG", standInLog.toLocal8Bit());
    // The id has to be refused before the two roads part, so both are tried. With no answers
    // prepared, any message box would show up in texts or unexpected.
    for (bool standalone : { false, true }) {
        BoxAnswerer answers({});
        GlobeStarter starter(atlasFolder());
        EXPECT_EQ(starter.start(QStringLiteral("570310_12"), 0, standalone), GlobeStarter::Refused);
        EXPECT_TRUE(starter.handOffFile().isEmpty());
        EXPECT_EQ(answers.unexpected, 0);
        EXPECT_TRUE(answers.texts.isEmpty());
    }
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("runtime/velmora-atlas/hrz.hrzfile"))));
    EXPECT_FALSE(QFileInfo::exists(standInLog));
    // No box appears for a refused id, so the log is where the refusal must leave its trace, with
    // the id in it.
    EXPECT_TRUE(logText().contains(QStringLiteral("570310_12"))) << logText().toStdString();
}

TEST_F(GlobeHandoff, LinkInTheSharedTemporaryFolderIsNotWrittenThrough)
{
    const QString canary = m_root.filePath(QStringLiteral("canary.txt"));
    {
        // The inner block closes the file, so its text is on disk before it is read back below.
        QFile file(canary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString planted = QDir(QDir::tempPath()).filePath(QStringLiteral("hrz.hrzfile"));
    // The link stands in the temporary folder under the hand-off file's own name and points at the
    // canary. Code that wrote to that predictable path would replace "keep me" with a record.
    ASSERT_TRUE(QFile::link(canary, planted));
    UrlCatcher catcher(kFileLinks);
    GlobeStarter starter(atlasFolder());
    EXPECT_EQ(starter.start(QStringLiteral("570310_105_02_00"), 0, false), GlobeStarter::Opened);
    EXPECT_EQ(readAll(canary), QByteArray("keep me"));
    // Canonical paths resolve links, so this fails if the hand-off path leads to the canary by a
    // detour. The last check wants the planted link left in place, neither removed nor replaced by
    // a file.
    EXPECT_NE(QFileInfo(starter.handOffFile()).canonicalFilePath(), QFileInfo(canary).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

TEST_F(GlobeHandoff, StandaloneStartsTheGlobeProgramWithTheFile)
{
    installStandIn();
    const QString standInLog = m_root.filePath(QStringLiteral("standin.log"));
    qputenv("GLOBE_STANDIN_LOG", standInLog.toLocal8Bit());
    UrlCatcher catcher(kFileLinks);
    BoxAnswerer answers({});
    GlobeStarter starter(atlasFolder());
    EXPECT_EQ(QFileInfo(starter.programPath()).canonicalFilePath(),
              QFileInfo(m_root.filePath(QStringLiteral("Velmora Ravave Online/VelmoraRavaveOnline"))).canonicalFilePath());
    EXPECT_EQ(starter.start(QStringLiteral("1_02_3_x"), 2, true), GlobeStarter::Started);
    // The globe program is a separate process and start() does not wait for its work, so the test
    // polls for the log.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(standInLog); }));
    const QStringList lines = QString::fromUtf8(readAll(standInLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("argc 1"));
    EXPECT_EQ(lines.at(1), QStringLiteral("arg ") + starter.handOffFile());
    EXPECT_EQ(lines.at(2), QStringLiteral("bytes ") + QString::fromLatin1(expectedRecord().toHex()));
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(answers.texts.isEmpty());
}

// A build run in place, or a desktop without the installed association: the globe program
// beside the atlas program gets the file, and the user is not told to install anything.
TEST_F(GlobeHandoff, WithoutAnAssociationTheProgramBesideGetsTheFile)
{
    installStandIn();
    // The fixture does not cover these two variables, so the test saves and restores them itself.
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    // Desktop data folders that associate nothing.
    qputenv("XDG_DATA_DIRS", m_root.filePath(QStringLiteral("tmp")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("home")).toLocal8Bit());
    EXPECT_FALSE(GlobeStarter::desktopKnowsHandOff());
    const QString standInLog = m_root.filePath(QStringLiteral("standin.log"));
    qputenv("GLOBE_STANDIN_LOG", standInLog.toLocal8Bit());
    UrlCatcher catcher(kFileLinks);
    BoxAnswerer answers({});
    GlobeStarter starter(atlasFolder());
    // The standalone flag is false, yet the result is Started and not Opened: with no association
    // known, the program beside the atlas is preferred to the desktop, and the catcher stays
    // empty.
    EXPECT_EQ(starter.start(QStringLiteral("1_02_3_x"), 2, false), GlobeStarter::Started);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(standInLog); }));
    const QStringList lines = QString::fromUtf8(readAll(standInLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.at(1), QStringLiteral("arg ") + starter.handOffFile());
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(answers.texts.isEmpty());
    qputenv("XDG_DATA_DIRS", savedDirs);
    qputenv("XDG_DATA_HOME", savedHome);
}

// The failures of both roads: each its information box, and the file stays written.
TEST_F(GlobeHandoff, FailuresTellTheUserAndKeepTheFile)
{
    const struct {
        bool standalone;
        GlobeStarter::Result result;
        QString text;
    } cases[] = {
        { true, GlobeStarter::ProgramMissing, kMissing },
        { false, GlobeStarter::OpenFailed, kInstall },
    };
    for (const auto &c : cases) {
        // No handler for "file": the desktop cannot open it here.
        BoxAnswerer answers({ QMessageBox::Ok });
        GlobeStarter starter(atlasFolder());
        EXPECT_EQ(starter.start(QStringLiteral("570310_105_02_00"), 0, c.standalone), c.result);
        // Stops the test before first() is called on an empty list; the printed flag tells which
        // case failed.
        ASSERT_EQ(answers.texts.size(), 1) << c.standalone;
        EXPECT_EQ(answers.titles.first(), QStringLiteral("Information"));
        EXPECT_EQ(answers.texts.first(), c.text);
        EXPECT_EQ(answers.unexpected, 0);
        // An unreadable file would give 0, so 44 shows that the whole record outlives the failure.
        EXPECT_EQ(readAll(starter.handOffFile()).size(), 44);
    }
}

} // namespace

