#include "SingleApplication.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QDir>

#include <csignal>
#include <pwd.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

// A first instance that was killed leaves its shared-memory segment and semaphore
// behind (the program clears them at its next start under the same key). Every test
// uses a key folder of its own, so the test removes them itself, or each run would leak
// system IPC objects and later keys could collide with them.
void removeIpcObjects(const QString &keyFolder)
{
    const QFileInfoList keyFiles = QDir(keyFolder).entryInfoList({"qipc_*"}, QDir::Files);
    for (const QFileInfo &file : keyFiles) {
        const key_t key = ftok(QFile::encodeName(file.absoluteFilePath()).constData(), 'Q');
        if (key == -1)
            continue;
        if (file.fileName().startsWith("qipc_sharedmemory_")) {
            const int id = shmget(key, 0, 0);
            if (id != -1)
                shmctl(id, IPC_RMID, nullptr);
        } else if (file.fileName().startsWith("qipc_systemsem_")) {
            const int id = semget(key, 1, 0);
            if (id != -1)
                semctl(id, 0, IPC_RMID);
        }
    }
}

// Each test runs its instances with their own temporary folder, where the socket and
// the shared-memory key file live, so runs never meet each other.
class SingleApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(files.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void TearDown() override
    {
        for (QProcess *p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        removeIpcObjects(runtime.path());
        removeIpcObjects(tmp.path() + "/runtime-" + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    }

    // Starts the first instance and reads its start-up lines.
    void startFirst()
    {
        first.setProcessEnvironment(env);
        first.start(SINGLEAPP_PROBE, QStringList());
        ASSERT_TRUE(first.waitForStarted(10000));
        output = QString::fromLocal8Bit(first.readAllStandardOutput());
        while (!output.contains("ready\n")) {
            ASSERT_TRUE(first.waitForReadyRead(10000))
                << output.toStdString() << first.readAllStandardError().toStdString();
            output += QString::fromLocal8Bit(first.readAllStandardOutput());
        }
        output.remove("ready\n");
    }

    QString startupValue(const QString &name) const
    {
        for (const QString &line : output.split('\n')) {
            if (line.startsWith(name + ' '))
                return line.mid(name.size() + 1);
        }
        return QString();
    }

    int runSecond(const QStringList &arguments)
    {
        second.setProcessEnvironment(env);
        second.start(SINGLEAPP_PROBE, arguments);
        EXPECT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(second.readAllStandardOutput().isEmpty()) << "the second start must end early";
        return second.exitCode();
    }

    // Waits until the first instance has printed one more received file.
    QString nextShowUp()
    {
        // The line may already sit in the process buffer, read while waiting before.
        QString shown = QString::fromLocal8Bit(first.readAllStandardOutput());
        while (!shown.endsWith('\n') && first.waitForReadyRead(10000))
            shown += QString::fromLocal8Bit(first.readAllStandardOutput());
        return shown.trimmed();
    }

    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir tmp;
    QTemporaryDir runtime;
    QTemporaryDir files;
    QProcessEnvironment env;
    QProcess first;
    QProcess second;
    QString output;
};

TEST_F(SingleApplicationTest, SecondStartHandsSceneFileToFirst)
{
    startFirst();
    const QString scene = makeFile("x.vl");
    EXPECT_EQ(runSecond({scene}), 0);
    EXPECT_EQ(nextShowUp().toStdString(), ("showup " + scene).toStdString());

    EXPECT_EQ(runSecond({"loadfile", scene}), 0);
    EXPECT_EQ(nextShowUp().toStdString(), ("showup " + scene).toStdString());
}

TEST_F(SingleApplicationTest, OnlyExistingSceneFilesAreDelivered)
{
    startFirst();
    const QString other = makeFile("notes.txt");
    const QString scene = makeFile("y.vl");
    EXPECT_EQ(runSecond({files.filePath("missing.vl")}), 0);
    EXPECT_EQ(runSecond({"loadfile", other}), 0);
    EXPECT_EQ(runSecond({}), 0);
    // The next delivered file is the valid one: nothing came before it.
    EXPECT_EQ(runSecond({scene}), 0);
    EXPECT_EQ(nextShowUp().toStdString(), ("showup " + scene).toStdString());
}

TEST_F(SingleApplicationTest, KeyAndSocketBelongToTheUser)
{
    startFirst();
    const passwd *entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const QString key = startupValue("key");
    EXPECT_TRUE(key.startsWith("dezera_de_vadide_r2"));
    EXPECT_TRUE(key.contains(QString::fromLocal8Bit(entry->pw_name))) << key.toStdString();
    EXPECT_EQ(key, SingleApplication::instanceKey());

    const QFileInfo socket(startupValue("server"));
    ASSERT_TRUE(socket.exists()) << socket.filePath().toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFile::Permissions());
}

// Names in the shared temporary folder can be taken first by another local user: the
// socket and the segment's key file lie in the user's private runtime folder, and without
// XDG_RUNTIME_DIR in a 0700 folder of the user's own.
TEST_F(SingleApplicationTest, SocketAndKeyLieInThePrivateRuntimeFolder)
{
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const bool xdg : {true, false}) {
        SCOPED_TRACE(xdg ? "XDG_RUNTIME_DIR" : "own folder");
        if (!xdg)
            env.remove("XDG_RUNTIME_DIR");
        const QString folder = xdg ? runtime.path() : tmp.path() + "/runtime-" + user;
        startFirst();
        const QFileInfo socket(startupValue("server"));
        EXPECT_EQ(socket.absolutePath(), folder);
        EXPECT_EQ(QDir(folder).entryList({"qipc_sharedmemory_*"}, QDir::Files).size(), 1);
        EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());
        EXPECT_TRUE(QDir(tmp.path()).entryList({"qipc_*", "dezera*"}, QDir::AllEntries | QDir::System).isEmpty());
        // One instance per user still.
        const QString scene = makeFile("w.vl");
        EXPECT_EQ(runSecond({scene}), 0);
        EXPECT_EQ(nextShowUp().toStdString(), ("showup " + scene).toStdString());
        first.kill();
        first.waitForFinished(10000);
    }
}

// Logout, shutdown and Ctrl+C quit through the event loop: the normal shutdown frees the
// segment and the socket, and the next start is the first instance again.
TEST_F(SingleApplicationTest, TerminationQuitsThroughTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        startFirst();
        const QString server = startupValue("server");
        ASSERT_EQ(::kill(pid_t(first.processId()), signal), 0);
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(server));
        EXPECT_TRUE(QDir(runtime.path()).entryList({"qipc_*"}, QDir::Files).isEmpty());
    }
    startFirst();
    EXPECT_FALSE(startupValue("server").isEmpty());
}

// The crash signals keep their default action, so that core dumps and the sanitizers'
// reports still happen; the next start clears what the crash left.
TEST_F(SingleApplicationTest, CrashSignalsKeepTheirDefaultAction)
{
    first.setWorkingDirectory(files.path());
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL}) {
        SCOPED_TRACE(signal);
        startFirst();
        ASSERT_EQ(::kill(pid_t(first.processId()), signal), 0);
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    }
    startFirst();
    EXPECT_FALSE(startupValue("server").isEmpty());
}

TEST_F(SingleApplicationTest, StartsAgainAfterACrashedFirstInstance)
{
    startFirst();
    first.kill(); // no handler runs: the segment and the socket file stay behind
    ASSERT_TRUE(first.waitForFinished(10000));
    output.clear();

    startFirst();
    EXPECT_FALSE(startupValue("server").isEmpty()) << "the new start must be the first instance";
    const QString scene = makeFile("z.vl");
    EXPECT_EQ(runSecond({scene}), 0);
    EXPECT_EQ(nextShowUp().toStdString(), ("showup " + scene).toStdString());
}

TEST(SingleApplicationArguments, GetArgument)
{
    struct Case { QStringList list; const char *key; QString value; };
    const Case cases[] = {
        {{"-LoadFile", "a.vl"}, "loadfile", "a.vl"},
        {{"loadfile"}, "loadfile", ""},
        {{"--lang", "en", "loadfile", "B.VL"}, "loadfile", "B.VL"},
        {{"-lang", "loadfile", "loadfile", "c.vl"}, "loadfile", "c.vl"}, // a value is skipped
        {{}, "loadfile", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SingleApplication::getArgument(c.list, c.key), c.value) << c.list.join(' ').toStdString();
}

} // namespace
