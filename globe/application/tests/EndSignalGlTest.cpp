// The globe program as its own process, ended from outside: a logout or a kill (SIGTERM) and
// Ctrl+C (SIGINT) end it as its end dialog does, so the next start keeps the tile and map
// caches; a run that dies without a word still counts as a crash and the next start clears
// them.
#include "CFileCache.h"
#include "CSegmentCache.h"
#include "SampleInterface.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

const QString kProgram = QStringLiteral(VELMORA_BINARY_DIR "/atlas/Velmora Ravave Online/VelmoraRavaveOnline");

QByteArray Checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

class EndSignal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mResources = SampleGlobeResources();
        ASSERT_FALSE(mResources.isEmpty());
        ASSERT_TRUE(QFile::exists(kProgram));
        mBase = mDir.filePath(QStringLiteral("home/.Velmora Ravave Online 4"));
        // No server answers: the start must not depend on one.
        QDir().mkpath(mBase + QStringLiteral("/settings"));
        QFile config(mBase + QStringLiteral("/settings/config3.txt"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("ATLASCODE\tINT\t570310\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t127.0.0.1:9\n"
                     "MAPXMLSERVER\tSTR\t127.0.0.1:9\nSATSERVER\tSTR\t127.0.0.1:9\n");
        config.close();
        FillCaches();
    }

    // A tile and a map document as earlier runs stored them.
    void FillCaches()
    {
        QDir().mkpath(mBase + QStringLiteral("/cache/OsmCache"));
        QDir().mkpath(mBase + QStringLiteral("/velmoramaps"));
        CSegmentCache tiles;
        tiles.Init((mBase + QStringLiteral("/cache/OsmCache")).toStdString());
        const SOsmTile tile(EOSM_PHYSICAL, 6, 33, 21, 0);
        ASSERT_GE(std::streamoff(tiles.AddToCacheOsm(&tile, "not really a JPEG", 17)), 0);
        CFileCache maps;
        maps.Init((mBase + QStringLiteral("/velmoramaps/mapcache.idx")).toLocal8Bit().constData());
        ASSERT_EQ(maps.AddFile("570310_012_1.kmz", "DMAP and more", 13), 0);
        for (const QString &file : CacheFiles())
            mChecksums << Checksum(file);
    }

    QStringList CacheFiles() const
    {
        return {mBase + QStringLiteral("/cache/OsmCache/osmcache.idx"), mBase + QStringLiteral("/cache/OsmCache/osmcache.dat"),
                mBase + QStringLiteral("/velmoramaps/mapcache.idx"), mBase + QStringLiteral("/velmoramaps/mapcache.dat")};
    }

    // Which cache files are still there as the first run left them.
    int CachesKept() const
    {
        int kept = 0;
        const QStringList files = CacheFiles();
        for (int i = 0; i < files.size(); ++i)
            kept += Checksum(files[i]) == mChecksums[i];
        return kept;
    }

    QString Marker() const { return mBase + QStringLiteral("/failsafe.txt"); }
    bool MarkerWritten() const
    {
        QFile marker(Marker());
        return marker.open(QIODevice::ReadOnly) && marker.readAll() == "Velmora Ravave Online - failsafe file \n";
    }

    // Starts the program and waits until its engine has been set up (it writes the fail-safe
    // marker then); false when it ended or did not get there in time. A marker already there
    // must hold other bytes.
    bool Start(QProcess &program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), mDir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("VELMORA_GLOBE_RESOURCES"), mResources);
        environment.insert(QStringLiteral("VELMORA_GLOBE_LOG_DIR"), mDir.filePath(QStringLiteral("log")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(kProgram, QStringList());
        if (!program.waitForStarted(30000))
            return false;
        return waitFor([&] { return MarkerWritten() || program.state() == QProcess::NotRunning; }, 120000)
            && program.state() == QProcess::Running;
    }

    bool End(QProcess &program, int signal)
    {
        ::kill(pid_t(program.processId()), signal);
        return program.waitForFinished(60000);
    }

    QTemporaryDir mDir;
    QString mResources;
    QString mBase;
    QList<QByteArray> mChecksums;
};

TEST_F(EndSignal, SigtermAndSigintEndTheRunCleanlyAndKeepTheCaches)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QProcess first;
        ASSERT_TRUE(Start(first)) << first.readAll().constData();
        QFile::remove(mBase + QStringLiteral("/settings/settings3.txt"));
        ASSERT_TRUE(End(first, signal));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << first.readAll().constData();
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(Marker()));
        EXPECT_TRUE(QFile::exists(mBase + QStringLiteral("/settings/settings3.txt")));

        // The next start finds no marker, takes the run for a clean one and keeps the caches.
        QProcess next;
        ASSERT_TRUE(Start(next)) << next.readAll().constData();
        ASSERT_TRUE(End(next, SIGTERM));
        EXPECT_EQ(next.exitCode(), 0);
        EXPECT_EQ(CachesKept(), 4);
    }
}

TEST_F(EndSignal, ARunThatDiesUnannouncedStillCountsAsACrash)
{
    QProcess first;
    ASSERT_TRUE(Start(first)) << first.readAll().constData();
    ASSERT_TRUE(End(first, SIGKILL));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFile::exists(Marker()));

    // The next start finds the marker (changed here, so that its writing can be seen).
    QFile marker(Marker());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("left by a crash\n");
    marker.close();
    QProcess next;
    ASSERT_TRUE(Start(next)) << next.readAll().constData();
    ASSERT_TRUE(End(next, SIGTERM));
    EXPECT_EQ(CachesKept(), 0);
}

} // namespace
