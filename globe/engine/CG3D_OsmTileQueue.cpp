#include "CG3D_OsmTileQueue.h"

#include "CG3D_Engine.h"
#include "CG3D_OsmTiles.h"
#include "COsmApi.h"
#include "CQGL_HRZ_Network.h"
#include "RavaveViewFlags.h"

#include <QByteArray>
#include <QMutexLocker>

#include <utility>

namespace {

// What the queue remembers of failed and absent tiles is forgotten beyond this many: a long
// roam at one level would otherwise keep every tile it ever missed.
constexpr size_t kRememberedTiles = 4096;

} // namespace

CG3D_OsmTileQueue::CG3D_OsmTileQueue(CG3D_Engine &engine, CQGL_HRZ_Network &network)
    : mEngine(engine), mNetwork(network)
{
    mConnection = QObject::connect(&network, &CQGL_HRZ_Network::SignalOsmTileReceived,
                                   [this](QByteArray *data, const SOsmTile &tile, EContentType type, int) {
                                       OsmTileReceived(data, tile, type);
                                   });
    mFailConnection = QObject::connect(&network, &CQGL_HRZ_Network::SignalOsmTileFailed,
                                       [this](const SOsmTile &tile, int status) { OsmTileFailed(tile, status); });
}

CG3D_OsmTileQueue::~CG3D_OsmTileQueue()
{
    QObject::disconnect(mConnection);
    QObject::disconnect(mFailConnection);
}

std::string &CG3D_OsmTileQueue::GlobalTileInfoString()
{
    static std::string text;
    return text;
}

int CG3D_OsmTileQueue::GetOsmLevel() const
{
    return CG3D_Engine::OsmLevelFor(mEngine.mAbstandErde, -mEngine.mRotLati, mEngine.GetOsmServer());
}

void CG3D_OsmTileQueue::GetNewOsmSegmentList(bool atlasMapBusy)
{
    QMutexLocker lock(&mMutex);
    mUnderWay.clear();
    mEngine.SetFlag(EG3D_FLAG_TILELAYER, true);
    mQueue.clear();
    mEngine.GetFrontSegment(nullptr);
    const int level = GetOsmLevel();
    if (level != mLastLevel) {
        // Tiles answered at another level may be needed again.
        CQGL_HRZ_Network::ClearResponseSet(true);
        mLastLevel = level;
    }
    COsmApi::SetPerspMinMax(level);
    // The tile manager draws and accepts tiles up to this level.
    mEngine.SetOsmLevel(level);
    // Requests in the tile manager's order: coarse to fine around the centre.
    mEngine.SetOsmLoadMode(1);
    mEngine.GetNeededOsmTiles(mEngine.GetOsmServer(), level, mEngine.mFrontLong, mEngine.mFrontLati, mQueue,
                              atlasMapBusy);
    NoteWantedTiles();
    LeaveOutUnavailable();
    COsmApi::CalcVisibleOsmTiles(level, mEngine.mFrontLong, mEngine.mFrontLati, mEngine.mTilt);
    mEngine.SetProgressBarMax(float(mQueue.size()));
    mEngine.GetTownsOsm(COsmApi::GetVisibleOsmTiles(), level);
    mEngine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_OsmTileQueue::GetNextOsmSegment()
{
    const int size = int(mQueue.size());
    if (size == 0) {
        if (mStallCount == kIdleTicks) {
            // A countdown under way belongs to a view that moved; that reload draws.
            mStillLook = mEngine.mReloadCount == 0;
            mEngine.mReloadCount = 1;
            mStallCount = 0;
        } else {
            ++mStallCount;
        }
    } else if (size == mLastSize) {
        if (mStallCount == kStallTicks) {
            // Requests that got no answer in all this time count as failed attempts, so that
            // a service that never answers is not asked for the same tiles for ever.
            for (const RequestKey &key : mUnderWay)
                CountFailure(key);
            CQGL_HRZ_Network::ClearResponseSet(true);
            // Nothing arrived, so a still view looks the same: the rebuild asks again and
            // draws no frame of its own (over a view with unanswered tiles it drew two every
            // five seconds).
            mStillLook = mEngine.mReloadCount == 0;
            mEngine.mReloadCount = 1;
            mStallCount = 0;
            mLastSize = 0;
        } else {
            ++mStallCount;
        }
    } else {
        mLastSize = size;
        mStallCount = 0;
    }

    if (Pending() >= kMaxPending)
        return;
    if (!mQueue.empty()) {
        mCurrent = mQueue.front();
        GlobalTileInfoString() = mCurrent.ToString();
        // A source without a tile path sends nothing, and nothing would end the request.
        mUnderWay.insert(KeyOf(mCurrent));
        if (!mNetwork.ReceiveOsmTile(mCurrent))
            mUnderWay.erase(KeyOf(mCurrent));
        mQueue.pop_front();
        if (mQueue.empty())
            CQGL_HRZ_Network::ClearResponseSet(false);
    } else if (mCurrent.mSource != EOSM_NONE) {
        mEngine.ResetNewOsmPatches();
        mCurrent = SOsmTile();
    }
}

void CG3D_OsmTileQueue::OsmTileReceived(const QByteArray *data, const SOsmTile &tile, EContentType type)
{
    EndRequest(tile);
    // The services answer again (after an outage, say): what failed meanwhile is asked for
    // afresh at the next rebuild.
    mFailures.clear();
    // Imagery of a source switched away from while it was under way.
    if ((tile.mSource == EOSM_SATELLITE || tile.mSource == EOSM_PHYSICAL) && tile.mSource != mEngine.GetOsmServer())
        return;
    CG3D_OsmTiles *layer = mEngine.OsmTileLayer();
    if (!layer)
        return;
    QMutexLocker lock(&mMutex);
    if (data)
        layer->SetOsmTile(data->constData(), unsigned(data->size()), tile, type);
    else
        layer->SetOsmTileEmpty(tile);
}

void CG3D_OsmTileQueue::OsmTileFailed(const SOsmTile &tile, int status)
{
    EndRequest(tile);
    const RequestKey key = KeyOf(tile);
    if (status == 404) {
        // The services have no such tile: asking again brings nothing, and the coarser
        // tiles under it are drawn in its place.
        if (mAbsent.size() >= kRememberedTiles)
            mAbsent.clear();
        mAbsent.insert(key);
        mFailures.erase(key);
    } else {
        CountFailure(key);
    }
}

void CG3D_OsmTileQueue::EndRequest(const SOsmTile &tile)
{
    mUnderWay.erase(KeyOf(tile));
}

void CG3D_OsmTileQueue::CountFailure(const RequestKey &key)
{
    if (mFailures.size() >= kRememberedTiles && mFailures.count(key) == 0)
        mFailures.clear();
    ++mFailures[key];
}

void CG3D_OsmTileQueue::NoteWantedTiles()
{
    std::set<RequestKey> wanted;
    for (const SOsmTile &tile : mQueue)
        wanted.insert(KeyOf(tile));
    // A view that moved to other tiles, or to another level, asks for all of them afresh.
    if (wanted != mWanted)
        mFailures.clear();
    mWanted = std::move(wanted);
}

void CG3D_OsmTileQueue::LeaveOutUnavailable()
{
    if (mAbsent.empty() && mFailures.empty())
        return;
    std::deque<SOsmTile> asked;
    const SOsmTile *probe = nullptr;
    for (const SOsmTile &tile : mQueue) {
        const RequestKey key = KeyOf(tile);
        if (mAbsent.count(key) != 0)
            continue;
        const auto failed = mFailures.find(key);
        if (failed != mFailures.end() && failed->second >= kMaxAttempts) {
            if (!probe)
                probe = &tile;
            continue;
        }
        asked.push_back(tile);
    }
    // With nothing else asked for, nothing would tell that the services answer again: the
    // first tile that used its attempts is asked once a rebuild, so a still view gets its
    // tiles when the network comes back, and an offline one sends one request a rebuild.
    if (asked.empty() && probe)
        asked.push_back(*probe);
    mQueue.swap(asked);
}

void CG3D_OsmTileQueue::SetOsmMode(bool on)
{
    mEngine.SetFlag(EG3D_FLAG_TILELAYER, on);
    mEngine.SetFlag(EG3D_FLAG_REDRAW, true);
}

bool CG3D_OsmTileQueue::TakeStillLook()
{
    const bool still = mStillLook;
    mStillLook = false;
    return still;
}

std::string CG3D_OsmTileQueue::OsmTileDequeNext() const
{
    return std::to_string(mCurrent.mSource) + "_" + std::to_string(mCurrent.mLevel) + "_"
        + std::to_string(mCurrent.mX) + "_" + std::to_string(mCurrent.mY);
}

bool CG3D_OsmTileQueue::TestReloadCounter()
{
    if (++mReloadCalls % 251 != 0)
        return false;
    mEngine.mReloadCount = 1;
    return true;
}
