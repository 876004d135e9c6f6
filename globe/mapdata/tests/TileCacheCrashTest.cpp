// The tile cache after its writer was killed: runs tilecache-tool, stops it at each step of
// an add and at many points of a running stress, and checks what a fresh start finds.
#include "CSegmentCache.h"
#include "FileBytes.h"
#include "StressTile.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

namespace {

const QString kTool = QStringLiteral(VELMORA_BINARY_DIR "/tools/mapdata/tilecache-tool");

struct StressRun {
    std::set<std::string> printed;   // keys whose add had returned
    std::string invalidated;         // the key the run was marking invalid, if any
};

void TakeLines(const QByteArray &out, StressRun *run)
{
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("S="))
            run->printed.insert(line.toStdString());
        else if (line.startsWith("invalidate "))
            run->invalidated = line.mid(11).toStdString();
    }
}

using FileBytes::ReadAll;

QByteArray Expected(const SOsmTile &tile)
{
    const std::vector<unsigned char> bytes = StressTile::Content(tile);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// What a fresh start of the program finds in the folder.
void CheckAfterRestart(const QString &folder, const StressRun &run, int count)
{
    CSegmentCache cache;
    cache.Init(folder.toStdString());
    const QByteArray data = ReadAll(cache.DataFile());
    const auto stored = [&](const SOsmTile &tile, bool *found) {
        int size = -1;
        const int64_t at = cache.HasSegOffset(tile, &size);
        *found = at >= 0;
        if (at < 0 || at + size > data.size())
            return QByteArray();
        return QByteArray(data.constData() + at, size);
    };

    // (a) every tile whose add returned is there with its bytes; (b) every tile the cache
    // serves has its own bytes.
    for (int n = 0; n < count; ++n) {
        const SOsmTile tile = StressTile::Key(n);
        bool found = false;
        const QByteArray bytes = stored(tile, &found);
        const bool mustBeThere = run.printed.count(tile.ToString()) && run.invalidated != tile.ToString();
        if (mustBeThere) {
            EXPECT_TRUE(found) << tile.ToString();
        }
        if (found) {
            EXPECT_EQ(bytes, Expected(tile)) << tile.ToString();
        }
    }

    // (c) the next add lands on a whole record and is found after another start.
    const SOsmTile next = StressTile::Key(count + 1000);
    const QByteArray content = Expected(next);
    ASSERT_GE(std::streamoff(cache.AddToCacheOsm(&next, content.constData(), content.size())), 0);
    CSegmentCacheSegment rec;
    rec.mKey = CSegment(next.mX, next.mY, next.mLevel, next.mSource);
    ASSERT_TRUE(cache.GetSeg(rec));
    EXPECT_EQ(rec.mOwnPos % CSegmentCacheSegment::kRecordSize, 0);
    EXPECT_EQ(ReadAll(cache.IndexFile()).size() % CSegmentCacheSegment::kRecordSize, 0);
    CSegmentCache again;
    again.Init(folder.toStdString());
    int size = -1;
    const int64_t at = again.HasSegOffset(next, &size);
    ASSERT_GE(at, 0);
    EXPECT_EQ(ReadAll(again.DataFile()).mid(int(at), size), content);
}

TEST(TileCacheCrash, EachStepOfAnAdd)
{
    for (const char *step : {"after-data", "mid-index", "after-index", "mid-invalidate"}) {
        SCOPED_TRACE(step);
        QTemporaryDir dir;
        QProcess tool;
        tool.start(kTool, {"stress", dir.path(), "20", "--crash-at", step});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 3) << tool.readAllStandardError().constData();
        StressRun run;
        TakeLines(tool.readAllStandardOutput(), &run);
        EXPECT_GE(run.printed.size(), 10u);
        CheckAfterRestart(dir.path(), run, 20);
    }
}

TEST(TileCacheCrash, KilledWhileRunning)
{
    const int count = 5000;
    // After so many printed keys, then by time alone.
    const int afterKeys[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        QTemporaryDir dir;
        QProcess tool;
        tool.start(kTool, {"stress", dir.path(), QString::number(count)});
        ASSERT_TRUE(tool.waitForStarted());
        StressRun run;
        QByteArray out;
        if (i < 10) {
            while (int(run.printed.size()) < afterKeys[i] && tool.waitForReadyRead(10000)) {
                out += tool.readAllStandardOutput();
                run = StressRun();
                TakeLines(out.left(out.lastIndexOf('\n') + 1), &run);
            }
        } else {
            QThread::msleep(2 + 3 * (i - 10));
        }
        tool.kill();
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
        out += tool.readAllStandardOutput();
        run = StressRun();
        TakeLines(out.left(out.lastIndexOf('\n') + 1), &run);
        CheckAfterRestart(dir.path(), run, count);
    }
}

TEST(TileCacheCrash, StressAndDump)
{
    QTemporaryDir dir;
    QProcess stress;
    stress.start(kTool, {"stress", dir.path(), "1000"});
    ASSERT_TRUE(stress.waitForFinished(60000));
    EXPECT_EQ(stress.exitCode(), 0);
    QProcess dump;
    dump.start(kTool, {"dump", dir.path()});
    ASSERT_TRUE(dump.waitForFinished(30000));
    const QList<QByteArray> lines = dump.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1000);
    EXPECT_EQ(lines[0], "xs=1000 ys=2000 L=12 Type=0 own=0 content=0 size="
                            + QByteArray::number(int(Expected(StressTile::Key(0)).size())));
}

} // namespace
