/*
 * Checks a log whose lines are written by message handles. Calling log() returns a handle that
 * takes more text through <<, and the line reaches the file when the last copy of the handle is
 * destroyed. The fixture opens a log on a temporary file with a fixed clock, so whole lines can be
 * compared. Its lines() closes the log before reading, so a test calls it last, after the handles
 * it expects to see written are gone.
 */
#include "Log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Month names come from the system locale; pin it before Qt reads it.
const bool cLocale = [] {
    setenv("LC_ALL", "C", 1);
    return true;
}();

// Small values show the padding: day 3 prints as 03, hour 9 as 09 and 42 milliseconds as .042.
const QDateTime pinnedTime(QDate(2021, 3, 3), QTime(9, 5, 7, 42));

class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cLocale);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("atlas.log");
        log.setClock([] { return pinnedTime; });
        ASSERT_TRUE(log.open(path));
    }

    // Closes the log and returns its lines, so nothing logged afterwards reaches the file. Each
    // line ends in a line end, which makes split() return one empty string at the end; an empty
    // file gives just that string and so an empty list.
    QStringList lines()
    {
        log.close();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        QStringList result = text.split('\n');
        EXPECT_EQ(result.takeLast(), QString()) << "every line ends with a line end";
        return result;
    }

    QTemporaryDir dir;
    QString path;
    Log log;
};

TEST_F(LogTest, LineHasTimeLevelAndText)
{
    log.log(Log::Notice, "text");
    // A level outside the enumeration is neither filtered out nor an error; its line is labelled
    // unknown.
    log.log(Log::LogLevel(9), "odd");
    EXPECT_EQ(lines(), QStringList({"Mar 03 09:05:07.042 [notice] text",
                                    "Mar 03 09:05:07.042 [unknown] odd"}));
}

TEST_F(LogTest, FiltersByLevelAtMaking)
{
    log.setLogLevel(Log::Warn);
    log.log(Log::Info, "quiet");
    log.log(Log::Error, "loud");
    EXPECT_EQ(lines(), QStringList({"Mar 03 09:05:07.042 [error] loud"}));
}

TEST_F(LogTest, MessageBelowLevelStaysUnwrittenAfterLevelIsLowered)
{
    log.setLogLevel(Log::Error);
    {
        // The level is judged when the message is made. The inner block destroys the handle while
        // Debug is in force, and the line still stays out.
        Log::LogMessage message = log.log(Log::Info, "made too early");
        log.setLogLevel(Log::Debug);
        message << " and appended later";
    }
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(LogTest, EmptyTextWritesNothing)
{
    log.log(Log::Error, QString());
    log.log(Log::Error, "") << "";
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(LogTest, CopiedHandleWritesOnceAtLastDestruction)
{
    auto first = std::make_unique<Log::LogMessage>(log.log(Log::Warn, "one"));
    // The copies share one text: words appended through different handles end up in the same line,
    // in the order of the calls.
    auto second = std::make_unique<Log::LogMessage>(*first);
    auto third = std::make_unique<Log::LogMessage>(*second);
    *second << " two";
    *third << " three";
    first.reset();
    second.reset();
    {
        // The file is read directly here because lines() would close the log before the last
        // handle has written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().isEmpty()) << "written before the last handle went";
    }
    third.reset();
    EXPECT_EQ(lines(), QStringList({"Mar 03 09:05:07.042 [warn] one two three"}));
}

TEST_F(LogTest, AssignmentReleasesTheOldMessage)
{
    Log::LogMessage message = log.log(Log::Error, "first");
    message = log.log(Log::Error, "second");
    // Assigning a handle to itself must neither write nor lose its text. The one line counted
    // below is "first", released by the assignment before; "second" is still held when lines()
    // closes the log.
    message = message;
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(message.text(), "second");
}

TEST_F(LogTest, LevelOffClosesAndUnknownLevelIsIgnored)
{
    // 6 lies just past Off, which is 5, so the call changes nothing and the initial level Notice
    // remains.
    log.setLogLevel(Log::LogLevel(6));
    EXPECT_EQ(log.logLevel(), Log::Notice);
    log.setLogLevel(Log::Off);
    EXPECT_FALSE(log.isOpen());
    // Lowering the level again does not reopen the log, so the error below is dropped.
    log.setLogLevel(Log::Debug);
    log.log(Log::Error, "after off");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(LogTest, OpenAppends)
{
    log.log(Log::Error, "one");
    // Opening the same path again on an open log keeps the line already written.
    ASSERT_TRUE(log.open(path));
    log.log(Log::Error, "two");
    EXPECT_EQ(lines().size(), 2);
}

TEST(LogLevelNames, ParseAndList)
{
    struct Case { const char *name; int level; };
    // Case does not matter. Unknown and empty names give 6, one past "off", and setLogLevel
    // ignores that value.
    const Case cases[] = {{"debug", 0}, {"INFO", 1}, {"Notice", 2}, {"WARN", 3},
                          {"error", 4}, {"off", 5}, {"verbose", 6}, {"", 6}};
    for (const Case &c : cases)
        EXPECT_EQ(Log::stringToLogLevel(c.name), c.level) << c.name;
    EXPECT_EQ(Log::logLevels(), QStringList({"debug", "info", "notice", "warn", "error"}));
}

TEST(LogOpen, MissingFolderFailsAndDropsMessages)
{
    QTemporaryDir dir;
    Log log;
    EXPECT_FALSE(log.open(dir.filePath("missing/atlas.log")));
    EXPECT_FALSE(log.isOpen());
    log.log(Log::Error, "dropped");
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/atlas.log")));
}

TEST(LogOpen, StreamIsNotClosedByTheLog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stream.log");
    FILE *stream = fopen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(stream, nullptr);
    {
        // The block destroys the log before the stream is used again, so a log that closed the
        // stream in its destructor would be caught.
        Log log;
        ASSERT_TRUE(log.open(stream));
        log.log(Log::Error, "via stream");
    }
    EXPECT_GE(fputs("after\n", stream), 0) << "the stream must still be usable";
    fclose(stream);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("[error] via stream"));
    EXPECT_EQ(lines[1], "after");
}

// Workers write their own messages; some also hand a message to another thread,
// which must still be written exactly once.
class Writer : public QThread
{
public:
    Writer(Log *log, int id, int count) : m_log(log), m_id(id), m_count(count) {}
    // Filled by run() on the worker thread without a lock, so other threads may touch it only
    // after wait() has returned.
    std::vector<Log::LogMessage> handedOver;

protected:
    void run() override
    {
        for (int i = 0; i < m_count; ++i) {
            Log::LogMessage message = m_log->log(Log::Debug, QString("w%1 m%2").arg(m_id).arg(i));
            message << " end";
            // Every hundredth message is copied, 20 of 2000 per thread. Its line is not written
            // when the loop variable goes, but when handedOver is cleared.
            if (i % 100 == 0)
                handedOver.push_back(message);
        }
    }

private:
    Log *m_log;
    int m_id;
    int m_count;
};

TEST_F(LogTest, FourThreadsWriteWholeLines)
{
    log.setLogLevel(Log::Debug);
    const int perThread = 2000;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int id = 0; id < 4; ++id)
        writers.push_back(std::make_unique<Writer>(&log, id, perThread));
    for (auto &w : writers)
        w->start();
    for (auto &w : writers)
        w->wait();
    // Release the handed-over handles here on the main thread.
    for (auto &w : writers)
        w->handedOver.clear();

    const QStringList all = lines();
    ASSERT_EQ(all.size(), 4 * perThread);
    // Each text holds its own worker and message number, so 8000 different lines prove that none
    // was written twice.
    QSet<QString> seen;
    for (const QString &line : all) {
        ASSERT_TRUE(line.startsWith("Mar 03 09:05:07.042 [debug] w")) << line.toStdString();
        ASSERT_TRUE(line.endsWith(" end")) << line.toStdString();
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), 4 * perThread) << "each message is written once";
}

} // namespace
