/*
 * Feeds the globe with map tiles. A rebuild asks the host which tiles the view needs, a per-tick
 * step requests them one at a time, and an answer frees a slot and goes to the host for storing.
 * When the step sees no progress for long enough, it asks for a new tile choice through the host's
 * segment countdown.
 */
#include "COsmTileQueue.h"

#include "CG3D_Engine.h"

#include <QByteArray>
#include <QMutexLocker>

std::string &GlobalTileInfoString()
{
    static std::string text;
    return text;
}

int COsmTileQueue::GetOsmLevel() const
{
    return CG3D_Engine::OsmLevelFor(mHost.DistanceKm(), mHost.CentreLatitude(), mHost.TileSource());
}

void COsmTileQueue::GetNewOsmSegmentList()
{
    QMutexLocker lock(&mMutex);
    // Open requests are written off; OsmTileReceived stops at zero, so late answers cannot make
    // the count negative.
    mPending = 0;
    mHost.SetTileLayerFlag();
    mQueue.clear();
    const int level = GetOsmLevel();
    if (level != mLastLevel) {
        // Answers of another level say nothing about this one.
        mHost.ClearResponseSet(true);
        mLastLevel = level;
    }
    mHost.PrepareLevel(level);
    const double lon = mHost.CentreLongitude();
    const double lat = mHost.CentreLatitude();
    mHost.NeededTiles(mHost.TileSource(), level, lon, lat, mQueue, mHost.AtlasMapsLoaded());
    mHost.VisibleTiles(level, lon, lat, mHost.Tilt(), int(mQueue.size()));
    mHost.RaiseRedraw();
}

void COsmTileQueue::GetNextOsmSegment()
{
    const int size = int(mQueue.size());
    if (size == 0) {
        // Nothing moves: look at the view again now and then.
        if (mStallCount++ == kIdleRebuildTicks) {
            // The test above compares before it increments, so from zero it takes 401 calls.
            mHost.SetSegmentCountdown(1);
            mStallCount = 0;
        }
    } else if (size == mLastSize) {
        // Answers stopped coming: the client may be holding requests it thinks answered.
        if (mStallCount++ == kStallTicks) {
            mHost.ClearResponseSet(true);
            mHost.SetSegmentCountdown(1);
            mStallCount = 0;
            // Zero differs from a non-empty size, so the next tick starts a new count.
            mLastSize = 0;
        }
    } else {
        mLastSize = size;
        mStallCount = 0;
    }

    // Tested after the stall check, so a queue held up by eight unanswered requests is still
    // noticed.
    if (mPending >= kMaxPending)
        return;
    if (!mQueue.empty()) {
        mCurrent = mQueue.front();
        GlobalTileInfoString() = mCurrent.ToString();
        ++mPending;
        mHost.RequestTile(mCurrent);
        mQueue.pop_front();
        if (mQueue.empty())
            mHost.ClearResponseSet(false);
    } else if (mCurrent.mSource != EOSM_NONE) {
        // Runs once per drained queue, because mCurrent then becomes EOSM_NONE.
        mHost.ResetNewPatches();
        mCurrent = SOsmTile(EOSM_NONE, 0, 0, 0, 0);
    }
}

void COsmTileQueue::OsmTileReceived(const QByteArray *data, const SOsmTile &tile, EContentType type)
{
    // Counted before the source check, so a discarded answer also frees its slot.
    if (mPending > 0)
        --mPending;
    // The base source was switched while this tile was under way.
    if (tile.mSource <= EOSM_PHYSICAL && tile.mSource != mHost.TileSource())
        return;
    QMutexLocker lock(&mMutex);
    if (data)
        mHost.StoreTile(*data, tile, type);
    else
        mHost.StoreEmptyTile(tile);
}

std::string COsmTileQueue::OsmTileDequeNext() const
{
    return std::to_string(mCurrent.mSource) + "_" + std::to_string(mCurrent.mLevel) + "_" +
           std::to_string(mCurrent.mX) + "_" + std::to_string(mCurrent.mY);
}

bool COsmTileQueue::TestReloadCounter()
{
    if (++mReloadCalls % kReloadCheckPeriod != 0)
        return false;
    mHost.SetSegmentCountdown(1);
    return true;
}
