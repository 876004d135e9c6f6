// Flights and jumps to a place, the numbered position files and the replay file list.
// The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "GlTestContext.h"
#include "RavaveViewFlags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Fixture for flights, position files and replays. The engine looks for its "szenen" and replay
// files relative to the working directory, so each case moves into a temporary folder and back
// again afterwards.
class FlightGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mOldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(mDir.path()));
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mLandscape = ELANDSCAPE_PHYSICAL;
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted; otherwise the process would remain in a
        // directory that no longer exists.
        QDir::setCurrent(mOldDir);
        mEngine.reset();
        GlTestContext::TearDown();
    }
    void View(double longitude, double latitude, double distance)
    {
        // Inverse of the way the view centre is derived from the two turns: longitude 10 and
        // latitude 20 become the turns -100 and -20.
        mEngine->mRotLati = -latitude;
        mEngine->mRotLong = -90.0 - longitude;
        mEngine->mAbstandErde = distance;
    }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A replay file of `count` records with first value `tag`.
    static QByteArray Replay(int32_t count, double tag)
    {
        // The file is a 4-byte count in the machine's byte order followed by 40 bytes, five
        // doubles, per record.
        QByteArray bytes(reinterpret_cast<const char *>(&count), 4);
        for (int i = 0; i < count; ++i) {
            const double r[5] = {tag, 0, 0, 0, 1000};
            bytes.append(reinterpret_cast<const char *>(r), 40);
        }
        return bytes;
    }
    double FirstRecordTag()
    {
        mEngine->ReplayRewind();
        mEngine->mMinAbstand = 0;
        int index = -1;
        // The tag comes back as mRotLati, which tells which file's recording is loaded. Without a
        // record the result is NaN, which equals nothing and so fails a comparison.
        return mEngine->GetRecord(&index) ? mEngine->mRotLati : std::nan("");
    }
    QTemporaryDir mDir;
    QString mOldDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};

struct FlyCase {
    double fromLong, fromLati, toLong, toLati;
    int steps;
    double arc, firstLong;
};

TEST_F(FlightGl, FlightSetUp)
{
    // The arc rises by 100 per degree travelled, and the first tick covers one step of the way.
    // From 170 to -170 the short way over the date line is 20 degrees: arc 2000, and 20 / 200 =
    // 0.1 gives 170.1. A flight to the same spot takes 100 steps and has no arc.
    const FlyCase cases[] = {
        {170, 0, -170, 0, 200, 2000, 170.1},
        {0, 0, 90, 0, 200, 9000, 0.45},
        {0, 0, 128, 0, 200, 12800, 0.64},
        {10, 20, 10, 20, 100, 0, 10},
    };
    for (const FlyCase &c : cases) {
        View(c.fromLong, c.fromLati, 3000);
        mEngine->StartFly(c.toLong, c.toLati, 3000);
        EXPECT_EQ(mEngine->mFly.mSteps, c.steps) << c.toLong;
        EXPECT_NEAR(mEngine->mFly.mArcHeight, c.arc, 1e-9) << c.toLong;
        EXPECT_EQ(mEngine->mFly.Run(), 1);
        EXPECT_NEAR(mEngine->mFly.mLong, c.firstLong, 1e-9) << c.toLong;
    }
    // A box is flown to at its centre, and the target distance grows with its width: 36 degrees
    // give 5000, and 100 degrees reach the upper limit of 12800.
    for (auto [width, distance] : {std::pair<double, double>{36, 5000}, {100, 12800}}) {
        View(0, 0, 3000);
        SLatLonBox box;
        box.mWest = 0;
        box.mEast = width;
        box.mNorth = 50;
        box.mSouth = 40;
        mEngine->StartFly(&box);
        EXPECT_NEAR(mEngine->mFly.mTargetDist, distance, 1e-9);
        EXPECT_NEAR(mEngine->mFly.mTargetLong, width / 2, 1e-12);
        EXPECT_NEAR(mEngine->mFly.mTargetLati, 45, 1e-12);
    }
}

TEST_F(FlightGl, RunFlyTickByTickAndHeldByFlag51)
{
    View(0, 0, 3000);
    EXPECT_EQ(mEngine->RunFly(), 0); // no flight yet
    mEngine->StartFly(10, 0, 5000);
    const int n = mEngine->mFly.mSteps;
    ASSERT_EQ(n, 200);
    const double arc = mEngine->mFly.mArcHeight;
    for (int k = 0; k < n; ++k) {
        // Fifty ticks have run by now. While the flag is set the flight neither moves nor counts,
        // and RunFly returns 0 just as it does without a flight, so the return value cannot tell
        // the two apart.
        if (k == 50) {
            mEngine->SetFlag(EG3D_FLAG_RELIEFSCALE, true);
            const double rotLong = mEngine->mRotLong;
            EXPECT_EQ(mEngine->RunFly(), 0);
            EXPECT_EQ(mEngine->RunFly(), 0);
            EXPECT_EQ(mEngine->mRotLong, rotLong);
            EXPECT_EQ(mEngine->mFly.mCounter, 50);
            mEngine->ClrFlag(EG3D_FLAG_RELIEFSCALE);
        }
        // Preset to the opposite, so that each tick has to request a redraw and invalidate the
        // segments itself.
        mEngine->mSegmentsValid = true;
        mEngine->ClrFlag(EG3D_FLAG_REDRAW);
        // 1 means under way and 2 marks the last tick; after that it is 0 again.
        ASSERT_EQ(mEngine->RunFly(), k + 1 == n ? 2 : 1) << k;
        // The distance goes evenly from 3000 to 5000 with half a sine wave on top. Halfway, that
        // is 4000 plus the full arc; at the end the sine is 0 and the target remains.
        const double expected = 3000 + 2000.0 * (k + 1) / n + std::sin(kPi * (k + 1) / n) * arc;
        EXPECT_NEAR(mEngine->mAbstandErde, std::min(12800.0, expected), 1e-6) << k;
        EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW));
        EXPECT_FALSE(mEngine->mSegmentsValid);
        EXPECT_NEAR(-90.0 - mEngine->mRotLong, 10.0 * (k + 1) / n, 1e-9);
    }
    EXPECT_NEAR(mEngine->mAbstandErde, 5000, 1e-6);
    EXPECT_EQ(mEngine->RunFly(), 0);
}

TEST_F(FlightGl, LongFlightStaysBelowTheHighestDistance)
{
    View(0, 0, 12000);
    mEngine->StartFly(150, 0, 12000);
    double highest = 0;
    while (mEngine->RunFly() != 0)
        highest = std::max(highest, mEngine->mAbstandErde);
    // The start is 800 below the limit, so the arc would go beyond it; the distance must stop at
    // exactly 12800.
    EXPECT_DOUBLE_EQ(highest, 12800);
}

TEST_F(FlightGl, GotoPosition)
{
    struct Case {
        double longitude, latitude, wantLong, wantLati;
    };
    // Longitude wraps by 360 and latitude by 180: 200 becomes -160 and 95 becomes -85. The limits
    // keep their sign, so 540 ends at 180 and -540 at -180.
    for (const Case &c : {Case{200, 95, -160, -85}, Case{-200, -95, 160, 85}, Case{10, 20, 10, 20},
                          Case{540, 270, 180, 90}, Case{-540, -270, -180, -90}, Case{720, 0, 0, 0}}) {
        mEngine->mSegmentsValid = true;
        mEngine->mReloadCount = 0;
        mEngine->ClrFlag(EG3D_FLAG_REDRAW);
        mEngine->GotoPosition(c.longitude, c.latitude);
        EXPECT_DOUBLE_EQ(-90.0 - mEngine->mRotLong, c.wantLong);
        EXPECT_DOUBLE_EQ(-mEngine->mRotLati, c.wantLati);
        EXPECT_EQ(mEngine->mReloadCount, 30);
        EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW));
        EXPECT_FALSE(mEngine->mSegmentsValid);
    }
    // Numbers as typed into the position line: far out of range they still end in range at
    // once (counting down by whole turns never ended); what is no number moves nothing.
    for (const auto &[longitude, latitude] : {std::pair<double, double>{1e20, 10}, {10, -1e300}, {-1e17, 3e16}}) {
        mEngine->GotoPosition(longitude, latitude);
        const double centreLong = -90.0 - mEngine->mRotLong, centreLati = -mEngine->mRotLati;
        // Just the range is checked. At 1e20 neighbouring doubles lie 16384 apart, so subtracting
        // 360 changes nothing and the exact remainder has no meaning.
        EXPECT_TRUE(centreLong >= -180 && centreLong <= 180) << longitude << ", " << latitude << ": " << centreLong;
        EXPECT_TRUE(centreLati >= -90 && centreLati <= 90) << longitude << ", " << latitude << ": " << centreLati;
    }
    // Gives the invalid numbers below a known position from which they must not move the view. One
    // bad coordinate is enough to reject the pair.
    mEngine->GotoPosition(10, 20);
    for (const auto &[longitude, latitude] : {std::pair<double, double>{std::numeric_limits<double>::infinity(), 5},
                                              {5, std::nan("")}}) {
        mEngine->GotoPosition(longitude, latitude);
        EXPECT_DOUBLE_EQ(-90.0 - mEngine->mRotLong, 10);
        EXPECT_DOUBLE_EQ(-mEngine->mRotLati, 20);
    }
    mEngine->mAbstandErde = 1000;
    mEngine->GotoPosition(8, 47, 50000, 30, 20);
    // The distance is clamped at both ends: 50000 to 12800, and 0.0001 to the minimum that holds
    // at the new place.
    EXPECT_EQ(mEngine->mAbstandErde, 12800);
    EXPECT_EQ(mEngine->mRotation, 30);
    EXPECT_EQ(mEngine->mTilt, 20);
    mEngine->GotoPosition(8, 47, 0.0001, 0, 0);
    EXPECT_EQ(mEngine->mAbstandErde, mEngine->mMinAbstand);
}

TEST_F(FlightGl, PositionFiles)
{
    EXPECT_EQ(mEngine->GetSavedPositions(), 0);
    EXPECT_EQ(mEngine->SavePosition(), -1); // no folder
    ASSERT_TRUE(QDir().mkdir("szenen"));
    View(7.123456789, 47.5, 12800);
    EXPECT_EQ(mEngine->SavePosition(), 1);
    // Numbers are written with six significant digits, so 7.123456789 becomes 7.12346 and 1234567
    // becomes 1.23457e+06.
    EXPECT_EQ(Read("szenen/szene1.txt"), QByteArray("LONG\t7.12346\nLATI\t47.5\nALTI\t12800\nTITEL\tohne Titel\n"));
    EXPECT_EQ(Read("szenen/szenecount.txt"), QByteArray("1"));
    View(1, 2, 1234567);
    EXPECT_EQ(mEngine->SavePosition(), 2);
    EXPECT_TRUE(Read("szenen/szene2.txt").contains("ALTI\t1.23457e+06\n"));
    EXPECT_EQ(mEngine->GetSavedPositions(), 2);

    ASSERT_TRUE(QDir().mkdir("szenen/szene3.txt")); // cannot be written as a file
    // A failed save must not raise the counter, or the count would include a position that has no
    // file.
    EXPECT_EQ(mEngine->SavePosition(), -1);
    EXPECT_EQ(Read("szenen/szenecount.txt"), QByteArray("2"));

    // The last LONG line wins. "LATI 4" has no tab and the ALTI line has a field too many, so both
    // leave the caller's values, while an empty TITEL field gives an empty title.
    Write("szenen/szene5.txt", "LONG\t9.5\r\nLATI 4\r\nALTI\t1\t2\r\nTITEL\t\r\nLONG\t10.5\r\n");
    double longitude = -1, latitude = -1, distance = -1;
    std::string title = "x";
    // Number 5 lies beyond the stored count of 2, so loading depends on the file alone.
    ASSERT_TRUE(mEngine->LoadPosition(5, &longitude, &latitude, &distance, &title));
    EXPECT_EQ(longitude, 10.5);
    EXPECT_EQ(latitude, -1);
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(title, "");
    Write("szenen/szene6.txt", "LATI\t3\nTITEL\tAlpen\nALTI\t700");
    ASSERT_TRUE(mEngine->LoadPosition(6, &longitude, &latitude, &distance, &title));
    EXPECT_EQ(latitude, 3);
    EXPECT_EQ(title, "Alpen");
    EXPECT_EQ(distance, -1); // a last line without its end is not read
    EXPECT_FALSE(mEngine->LoadPosition(9, &longitude, &latitude, &distance, &title));
}

TEST_F(FlightGl, ReplayFileList)
{
    std::string text;
    mEngine->GetReplayFiles("missing");
    EXPECT_FALSE(mEngine->ReplayNextFile(&text));
    EXPECT_EQ(text, "No Replayfile found");
    EXPECT_FALSE(mEngine->ReplayPrevFile(&text));

    ASSERT_TRUE(QDir().mkdir("replays"));
    Write("replays/x.G3DREPLAY", Replay(1, 1));
    Write("replays/y.g3dreplay", Replay(1, 2));
    Write("replays/w.g3dreplay", Replay(2, 3));
    Write("replays/z.g3dreplay.bak", Replay(1, 4));
    mEngine->GetReplayFiles("replays");
    // The ending matches in upper and lower case, but it has to be the end of the name, which
    // rules out the .bak file.
    ASSERT_EQ(mEngine->mReplayFiles.size(), 3u);
    // The order is taken from the engine and not assumed, since it may depend on the file system.
    const std::vector<std::string> order = mEngine->mReplayFiles;
    auto tagOf = [](const std::string &name) { return name[0] == 'x' ? 1.0 : name[0] == 'y' ? 2.0 : 3.0; };

    // The first file counts as current after listing, so the next ones are 1 and 2, and then the
    // list wraps to 0.
    for (int i : {1, 2, 0}) {
        ASSERT_TRUE(mEngine->ReplayNextFile(&text));
        EXPECT_EQ(text, "replays/" + order[size_t(i)]);
        EXPECT_EQ(FirstRecordTag(), tagOf(order[size_t(i)]));
    }
    mEngine->GetReplayFiles("replays");
    // Listing again returns to index 0, and going back from there wraps to the last file.
    ASSERT_TRUE(mEngine->ReplayPrevFile(&text));
    EXPECT_EQ(text, "replays/" + order[2]);

    // An index outside the list is refused without changing the current one.
    EXPECT_FALSE(mEngine->ReplayFile(-1));
    EXPECT_FALSE(mEngine->ReplayFile(3));
    EXPECT_EQ(mEngine->mReplayIndex, 2);
    ASSERT_TRUE(mEngine->ReplayFile(0));
    EXPECT_EQ(FirstRecordTag(), tagOf(order[0]));

    // A count promising more than the file holds is refused; a count of 0 empties.
    Write("replays/y.g3dreplay", Replay(1, 2).left(4) + QByteArray(10, '\0'));
    // The file y now promises one record of 40 bytes but holds 10, while x holds a count of 0.
    Write("replays/x.G3DREPLAY", Replay(0, 0));
    auto indexOf = [&order](char first) {
        return int(std::find_if(order.begin(), order.end(), [first](const std::string &n) { return n[0] == first; })
                   - order.begin());
    };
    ASSERT_TRUE(mEngine->ReplayFile(indexOf('w')));
    // True means that the index was valid, not that a recording was loaded: the contents of y are
    // refused and the tag of w is still there.
    ASSERT_TRUE(mEngine->ReplayFile(indexOf('y')));
    EXPECT_EQ(FirstRecordTag(), 3.0); // the recording of w stays
    ASSERT_TRUE(mEngine->ReplayFile(indexOf('x')));
    // The empty recording has replaced the one of w, so there is nothing to play.
    EXPECT_FALSE(mEngine->StartReplay());
}
} // namespace
