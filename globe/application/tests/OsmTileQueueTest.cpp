// The main widget's tile queue against a recording engine and tile client: rebuilding,
// sending at most eight, the stall watch and the answers.
#include "COsmTileQueue.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <deque>
#include <string>
#include <vector>

namespace {

// Stands in for the engine and the tile client. The queue's questions are answered from plain
// fields that a test sets, and its commands are kept in counters and vectors for checking
// afterwards.
class RecordingHost : public COsmTileQueueHost
{
public:
    int TileSource() const override { return mSource; }
    double DistanceKm() const override { return mDistance; }
    double CentreLongitude() const override { return 10.0; }
    double CentreLatitude() const override { return mLatitude; }
    double Tilt() const override { return 0.0; }
    bool AtlasMapsLoaded() const override { return false; }
    void SetTileLayerFlag() override { mTileLayer = true; }
    void RaiseRedraw() override { ++mRedraws; }
    void SetSegmentCountdown(int ticks) override { mCountdown = ticks; }
    void PrepareLevel(int level) override { mPrepared.push_back(level); }
    void NeededTiles(int, int level, double, double, std::deque<SOsmTile> &queue, bool) override
    {
        // The tiles differ only in x, counted up from 0, so the x of a request tells its place in
        // the queue.
        for (int i = 0; i < mNeeded; ++i)
            queue.emplace_back(mSource, level, i, 0, 0);
    }
    void VisibleTiles(int, double, double, double, int queued) override { mProgressMax = queued; }
    void ResetNewPatches() override { ++mResets; }
    void StoreTile(const QByteArray &data, const SOsmTile &tile, EContentType) override
    {
        // Tile and body go into one string, so a single comparison checks which tile was stored
        // and with what; an empty tile gets the body "empty".
        mStored.push_back(tile.ToString() + "=" + data.toStdString());
    }
    void StoreEmptyTile(const SOsmTile &tile) override { mStored.push_back(tile.ToString() + "=empty"); }
    void RequestTile(const SOsmTile &tile) override { mRequested.push_back(tile); }
    void ClearResponseSet(bool force) override { mClears.push_back(force); }

    int mSource = 0;
    double mDistance = 800.0;
    double mLatitude = 70.0;
    int mNeeded = 0;
    bool mTileLayer = false;
    int mRedraws = 0;
    // -1 stands for never set, so a countdown the queue has set to 1 can be told from none at all.
    int mCountdown = -1;
    int mProgressMax = -1;
    int mResets = 0;
    std::vector<int> mPrepared;
    std::vector<std::string> mStored;
    std::vector<SOsmTile> mRequested;
    std::vector<bool> mClears;
};

TEST(OsmTileQueue, LevelFollowsDistanceLatitudeAndSource)
{
    RecordingHost host;
    COsmTileQueue queue(host);
    const struct {
        double distance;
        double latitude;
        int source;
        int level;
    } cases[] = {
        {800.0, 70.0, 0, 7},   // the latitude rule applies only between 1000 and 10000 km
        {2000.0, 70.0, 0, 4},  // base 16 above 60 degrees: 16 - 12
        {2000.0, 55.0, 0, 5},  // base 17 above 50 degrees
        {0.01, 0.0, 0, 19},    // capped for the satellite source
        {0.01, 0.0, 3, 12},    // and for every other source
        {20000.0, 0.0, 0, 3},
    };
    // One queue serves all rows: the level is worked out from the host's values at each call and
    // does not depend on the row before.
    for (const auto &c : cases) {
        host.mDistance = c.distance;
        host.mLatitude = c.latitude;
        host.mSource = c.source;
        EXPECT_EQ(queue.GetOsmLevel(), c.level) << c.distance << " km at " << c.latitude;
    }
}

TEST(OsmTileQueue, RebuildFillsTheQueueAndForgetsAnswersOnlyOnANewLevel)
{
    RecordingHost host;
    host.mNeeded = 3;
    COsmTileQueue queue(host);
    queue.GetNewOsmSegmentList();
    EXPECT_TRUE(host.mTileLayer);
    EXPECT_EQ(queue.OsmTileDequeSize(), 3);
    EXPECT_EQ(queue.LastLevel(), 7);
    EXPECT_EQ(host.mPrepared, std::vector<int>{7});
    EXPECT_EQ(host.mProgressMax, 3);
    // The first rebuild counts as a new level, so the answered set is cleared by force although
    // nothing was answered yet.
    EXPECT_EQ(host.mClears, std::vector<bool>{true});
    EXPECT_EQ(host.mRedraws, 1);

    // Same level: the answered set stays; pending requests start again from 0.
    queue.GetNextOsmSegment();
    // One tick has sent one tile. The rebuild below sets the count back to 0 without waiting for
    // its answer.
    EXPECT_EQ(queue.PendingCount(), 1);
    queue.GetNewOsmSegmentList();
    EXPECT_EQ(queue.PendingCount(), 0);
    EXPECT_EQ(host.mClears, std::vector<bool>{true});
    // 100 km gives level 11 instead of 7, and that change alone adds the second forced clear.
    host.mDistance = 100.0;
    queue.GetNewOsmSegmentList();
    EXPECT_EQ(host.mClears, (std::vector<bool>{true, true}));
    EXPECT_EQ(queue.LastLevel(), 11);
}

TEST(OsmTileQueue, OneRequestPerTickAndAtMostEightInFlight)
{
    RecordingHost host;
    host.mNeeded = 10;
    COsmTileQueue queue(host);
    queue.GetNewOsmSegmentList();
    // The rebuild has already recorded its forced clear. It is dropped here so that the check
    // further down sees only what the ticks cause.
    host.mClears.clear();
    // Twelve ticks meet ten tiles: the first eight send x 0 to 7, the last four send nothing
    // because eight requests are unanswered and two tiles stay queued.
    for (int tick = 0; tick < 12; ++tick)
        queue.GetNextOsmSegment();
    // An ASSERT, because the lines below index into the requests and would read past the end if
    // fewer had been sent.
    ASSERT_EQ(host.mRequested.size(), 8u);
    EXPECT_EQ(host.mRequested.front().mX, 0);
    EXPECT_EQ(host.mRequested.back().mX, 7);
    EXPECT_EQ(GlobalTileInfoString(), host.mRequested.back().ToString());
    EXPECT_EQ(queue.OsmTileDequeNext(), "0_7_7_0");

    // Two answers make room for the last two; the emptied queue trims the answered set.
    const QByteArray body("jpeg");
    queue.OsmTileReceived(&body, host.mRequested[0], ECONTENT_JPEG);
    // A null body is an answer too: the tile is stored as empty and its place becomes free, which
    // leaves 8 - 2 = 6 pending.
    queue.OsmTileReceived(nullptr, host.mRequested[1], ECONTENT_JPEG);
    EXPECT_EQ(queue.PendingCount(), 6);
    queue.GetNextOsmSegment();
    queue.GetNextOsmSegment();
    EXPECT_EQ(host.mRequested.size(), 10u);
    // The clear that comes with the emptied queue is not forced, unlike the one of a rebuild on a
    // new level.
    EXPECT_EQ(host.mClears, std::vector<bool>{false});
    ASSERT_EQ(host.mStored.size(), 2u);
    EXPECT_EQ(host.mStored[1], host.mRequested[1].ToString() + "=empty");

    // The next free tick with an empty queue ends the current tile once.
    for (int i = 0; i < 6; ++i)
        queue.OsmTileReceived(&body, host.mRequested[2 + i], ECONTENT_JPEG);
    // After six more answers only two requests are pending, so the tick is free. The second call
    // must not reset the patches again.
    queue.GetNextOsmSegment();
    queue.GetNextOsmSegment();
    EXPECT_EQ(host.mResets, 1);
    EXPECT_EQ(queue.CurrentTile().mSource, EOSM_NONE);
    EXPECT_EQ(queue.OsmTileDequeNext(), "8_0_0_0");
}

TEST(OsmTileQueue, StallWatch)
{
    // An empty queue looks at the view again on every 401st tick.
    {
        RecordingHost host;
        COsmTileQueue queue(host);
        // No rebuild came first, so the queue is empty from the start and each tick only counts.
        for (int tick = 1; tick <= 400; ++tick)
            queue.GetNextOsmSegment();
        EXPECT_EQ(host.mCountdown, -1);
        queue.GetNextOsmSegment();
        EXPECT_EQ(host.mCountdown, 1);
    }
    // A queue that stops shrinking while eight requests hang: the answered set is forced
    // out and the view rebuilt on the 251st tick without change.
    {
        RecordingHost host;
        host.mNeeded = 20;
        COsmTileQueue queue(host);
        queue.GetNewOsmSegmentList();
        // Eight ticks send eight of the twenty tiles. Twelve remain, and none of them can go out
        // until an answer arrives.
        for (int tick = 0; tick < 8; ++tick)
            queue.GetNextOsmSegment();
        host.mClears.clear();
        queue.GetNextOsmSegment(); // notes the size 12
        for (int tick = 1; tick <= 250; ++tick)
            queue.GetNextOsmSegment();
        // 250 ticks at the unchanged size 12 are still tolerated; the next one acts.
        EXPECT_TRUE(host.mClears.empty());
        queue.GetNextOsmSegment();
        EXPECT_EQ(host.mClears, std::vector<bool>{true});
        EXPECT_EQ(host.mCountdown, 1);
    }
}

TEST(OsmTileQueue, LateAnswersOfASwitchedBaseSourceAreDropped)
{
    RecordingHost host;
    COsmTileQueue queue(host);
    const QByteArray body("x");
    host.mSource = 1;
    const struct {
        int source;
        bool taken;
    } cases[] = {{0, false}, {1, true}, {3, true}, {5, true}};
    // The host now shows source 1, so an answer for source 0 comes too late and is dropped.
    // Sources 3 and 5 are stored although they differ from 1 as well.
    for (const auto &c : cases) {
        host.mStored.clear();
        queue.OsmTileReceived(&body, SOsmTile(c.source, 9, 1, 2, 0), ECONTENT_JPEG);
        EXPECT_EQ(host.mStored.size(), c.taken ? 1u : 0u) << "source " << c.source;
    }
    // The answers above were never requested, so a plain decrement would have gone negative.
    EXPECT_EQ(queue.PendingCount(), 0); // never below 0
}

TEST(OsmTileQueue, ReloadCounterEvery251Calls)
{
    RecordingHost host;
    COsmTileQueue queue(host);
    int hits = 0;
    // 502 is twice 251, so the second hit proves that the counter starts again from 0 after the
    // first.
    for (int call = 1; call <= 502; ++call) {
        if (queue.TestReloadCounter()) {
            ++hits;
            EXPECT_EQ(call % 251, 0);
        }
    }
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(host.mCountdown, 1);
}

} // namespace
