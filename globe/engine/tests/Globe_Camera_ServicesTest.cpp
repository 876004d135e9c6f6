// Flight interpolation, the camera recorder's ".g3dreplay" files and the fail-safe marker.
#include "CCameraRec.h"
#include "CFlyPosition.h"
#include "CG3D_Engine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr double kPi = 3.14159265358979323846;

// One flight that starts at latitude 0, with the step count and arc height it must get; positions
// are in degrees.
struct StepCase {
    double startLong, targetLong, targetLati;
    int steps;
    double arc;
};

TEST(FlyPosition, StepsAndArcHeight)
{
    // The span is the straight line over longitude and latitude: 3 and 4 give 5, and at 100 per
    // degree an arc of 500. The case 120 and 160 spans 200 but expects 12800 rather than 20000, so
    // the arc height is limited. The step count runs from 100 for short ways over 150 at 7.5
    // degrees to 200 for the long ones.
    const StepCase cases[] = {
        {0, 1, 0, 100, 100},        {0, 7.5, 0, 150, 750}, {0, 40, 0, 200, 4000},
        {170, -170, 0, 200, 2000},  {0, 0, 0, 100, 0},     {0, 120, 160, 200, 12800},
        {0, 3, 4, 100, 500},
    };
    for (const StepCase &c : cases) {
        CFlyPosition fly;
        fly.InitFly(0, c.startLong, c.targetLong, c.targetLati, 1000, 1000);
        EXPECT_EQ(fly.mSteps, c.steps) << c.startLong << " -> " << c.targetLong;
        EXPECT_DOUBLE_EQ(fly.mArcHeight, c.arc) << c.startLong << " -> " << c.targetLong;
    }
}

TEST(FlyPosition, CrossesTheDateLineTheShortWay)
{
    CFlyPosition fly;
    fly.InitFly(0, 170, -170, 0, 500, 500);
    EXPECT_EQ(fly.mSteps, 200);
    EXPECT_EQ(fly.Run(), 1);
    // The short way is 20 degrees east, so each of the 200 steps adds 0.1. Going west over 340
    // degrees would give 168.3 instead.
    EXPECT_NEAR(fly.mLong, 170.1, 1e-12);
}

TEST(FlyPosition, DistanceFollowsTheArcAndLandsOnTheTarget)
{
    CFlyPosition fly;
    fly.InitFly(10, 20, 30, 10, 100, 300);
    const int n = fly.mSteps;
    ASSERT_EQ(n, 200);
    double highest = 0;
    int highestStep = -1;
    for (int k = 0; k < n; ++k) {
        const int result = fly.Run();
        EXPECT_EQ(result, k + 1 == n ? 2 : 1);
        // Run moves first and reports afterwards, hence k + 1. The distance climbs evenly from 100
        // to 300, and a half sine wave on top of it is back at 0 on landing.
        const double base = 100 + 200.0 * (k + 1) / n;
        EXPECT_NEAR(fly.mDist, base + fly.mArcHeight * std::sin(kPi * (k + 1) / n), 1e-9);
        if (fly.mDist > highest) {
            highest = fly.mDist;
            highestStep = k;
        }
    }
    // The rising base shifts the peak behind the middle: with an arc of 1000 it lies near step 104
    // of 200, which is index 103, so 5 either side of 100 is allowed.
    EXPECT_NEAR(highestStep, n / 2, 5);
    EXPECT_NEAR(fly.mDist, 300, 1e-9);
    EXPECT_NEAR(fly.mLong, 30, 1e-9);
    EXPECT_NEAR(fly.mLati, 10, 1e-9);
    // Played out: nothing moves any more.
    EXPECT_EQ(fly.Run(), 0);
    EXPECT_EQ(fly.Run(), 0);
    EXPECT_NEAR(fly.mLong, 30, 1e-9);
}

TEST(FlyPosition, IdenticalTargetAndStop)
{
    CFlyPosition fly;
    fly.InitFly(45, 9, 9, 45, 777, 777);
    EXPECT_EQ(fly.mSteps, 100);
    // A flight without any way still plays its 100 steps; the loop ends with the 0 that follows
    // the landing step.
    while (fly.Run() != 0) {
        EXPECT_DOUBLE_EQ(fly.mLati, 45);
        EXPECT_DOUBLE_EQ(fly.mLong, 9);
        EXPECT_DOUBLE_EQ(fly.mDist, 777);
    }
    fly.InitFly(0, 0, 50, 0, 100, 100);
    EXPECT_EQ(fly.Run(), 1);
    const double longitude = fly.mLong;
    EXPECT_EQ(fly.Stop(), -1);
    EXPECT_EQ(fly.Run(), 0);
    // Stop leaves the view where the last step put it and does not jump to the target.
    EXPECT_DOUBLE_EQ(fly.mLong, longitude);
}

class Replay : public ::testing::Test
{
protected:
    std::string Path(const char *name) const { return (mDir.path() + "/" + name).toStdString(); }
    void Write(const char *name, const QByteArray &bytes) const
    {
        // The file is closed when f leaves scope, so a load after this helper sees all bytes.
        QFile f(QString::fromStdString(Path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Count(int32_t n) { return QByteArray(reinterpret_cast<const char *>(&n), 4); }
    void Record3(CCameraRec &rec) const
    {
        for (int i = 0; i < 3; ++i)
            rec.AddRecord(CVector3<double>(-i, -90 - i, 10 * i), 5.0 + i, 1000.0 + i);
    }
    QTemporaryDir mDir;
};

TEST_F(Replay, SaveAndLoadThreeRecords)
{
    CCameraRec rec;
    Record3(rec);
    rec.ReplaySave(Path("a.g3dreplay").c_str());
    QFile f(QString::fromStdString(Path("a.g3dreplay")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A count of 4 bytes and three records of five doubles make 4 + 3 * 40 = 124. The check must
    // stop the test on failure, because the copy below reads bytes 44 to 83, the second record.
    ASSERT_EQ(bytes.size(), 124);
    EXPECT_EQ(bytes.left(4), QByteArray("\x03\x00\x00\x00", 4));
    double second[5];
    std::memcpy(second, bytes.constData() + 44, 40);
    EXPECT_EQ(second[0], -1);
    EXPECT_EQ(second[1], -91);
    EXPECT_EQ(second[2], 10);
    EXPECT_EQ(second[3], 6);
    EXPECT_EQ(second[4], 1001);

    CCameraRec loaded;
    ASSERT_TRUE(loaded.ReplayLoad(Path("a.g3dreplay").c_str()));
    CVector3<double> angles;
    double tilt = 0, distance = 0;
    int index = -1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(loaded.GetRecord(&angles, &tilt, &distance, &index));
        EXPECT_EQ(index, i);
        EXPECT_EQ(angles, CVector3<double>(-i, -90 - i, 10 * i));
        EXPECT_EQ(tilt, 5.0 + i);
        EXPECT_EQ(distance, 1000.0 + i);
    }
    EXPECT_FALSE(loaded.GetRecord(&angles, &tilt, &distance, &index));
    loaded.Rewind();
    ASSERT_TRUE(loaded.GetRecord(&angles, &tilt, &distance, &index));
    EXPECT_EQ(index, 0);
}

TEST_F(Replay, CountsOfZeroOrLessEmptyTheRecording)
{
    // A negative count is not an error: the load succeeds and drops the three old records, just as
    // for 0.
    for (int32_t n : {0, -2}) {
        Write("e.g3dreplay", Count(n));
        CCameraRec rec;
        Record3(rec);
        EXPECT_TRUE(rec.ReplayLoad(Path("e.g3dreplay").c_str()));
        EXPECT_EQ(rec.Count(), 0) << n;
    }
}

TEST_F(Replay, MissingAndHostileFilesKeepTheRecording)
{
    // 1000 records need 40000 bytes but only 120 follow. The load must notice this before it gives
    // up the old recording.
    Write("big.g3dreplay", Count(1000) + QByteArray(120, '\0'));
    Write("short.g3dreplay", Count(5));
    for (const char *name : {"missing.g3dreplay", "big.g3dreplay", "short.g3dreplay"}) {
        CCameraRec rec;
        Record3(rec);
        EXPECT_FALSE(rec.ReplayLoad(Path(name).c_str())) << name;
        EXPECT_EQ(rec.Count(), 3) << name;
        CVector3<double> angles;
        double tilt = 0, distance = 0;
        int index = -1;
        EXPECT_TRUE(rec.GetRecord(&angles, &tilt, &distance, &index)) << name;
    }
}

TEST_F(Replay, FailSafeMarker)
{
    const QByteArray oldHome = qgetenv("HOME");
    // The marker lives below HOME, so pointing HOME at the temporary folder keeps the test away
    // from the user's own files.
    qputenv("HOME", mDir.path().toUtf8());
    const char *app = "Velmora Ravave Online 4";
    const QString marker = mDir.path() + "/.Velmora Ravave Online 4/failsafe.txt";
    ASSERT_TRUE(QDir().mkpath(mDir.path() + "/.Velmora Ravave Online 4"));
    // Mode 0 reports whether a marker was already there and leaves one behind, so the first call
    // is false and the second true. Mode 1 removes it.
    EXPECT_FALSE(CG3D_Engine::FailSafe(app, 0));
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Velmora Ravave Online - failsafe file \n"));
    f.close();
    EXPECT_TRUE(CG3D_Engine::FailSafe(app, 0)); // the last run did not end cleanly
    EXPECT_FALSE(CG3D_Engine::FailSafe(app, 1));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(CG3D_Engine::FailSafe(app, 7));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(CG3D_Engine::FailSafe(app, 0));
    qputenv("HOME", oldHome);
}
} // namespace
