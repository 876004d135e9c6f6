#pragma once

#include "SOsmTile.h"

#include <QMetaObject>
#include <QMutex>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

class CG3D_Engine;
class CQGL_HRZ_Network;
class QByteArray;

// The queue of tiles the current view still needs from the tile services. The engine's tile
// layer owns one for the run (CG3D_OsmTiles::StartRequests) and the main widget drives it: a rebuild when the view has settled, one request per
// tick with at most eight under way, and every answer handed straight to the engine's tile
// layer. A request that ends without a tile ends all the same: a tile the service does not
// have is not asked for again, one that failed is asked again at later rebuilds, a few times
// at most until the services answer again or the view moves to other tiles. It also notices
// a queue that stalls (answers that never come, or requests the client skipped because it
// had answered them before) and asks for a fresh rebuild then.
class CG3D_OsmTileQueue
{
public:
    static constexpr int kMaxPending = 8;
    static constexpr int kStallTicks = 250; // a queue that keeps its size this long is rebuilt
    static constexpr int kIdleTicks = 400;  // an empty queue is recomputed this often
    // A tile is asked for this often when its requests fail (an error, no connection, or no
    // answer before the queue stalled); then it is left out until a tile arrives or the view
    // wants other tiles. While every wanted tile is left out so, the first of them is still
    // asked for once a rebuild.
    static constexpr int kMaxAttempts = 3;

    // Connects itself to the client's tile signals; both must outlive the queue.
    CG3D_OsmTileQueue(CG3D_Engine &engine, CQGL_HRZ_Network &network);
    ~CG3D_OsmTileQueue();
    CG3D_OsmTileQueue(const CG3D_OsmTileQueue &) = delete;
    CG3D_OsmTileQueue &operator=(const CG3D_OsmTileQueue &) = delete;

    // The tile level of the engine's current view.
    int GetOsmLevel() const;
    // Fills the queue anew for the current view; `atlasMapBusy`: the map-XML client is
    // loading an atlas map.
    void GetNewOsmSegmentList(bool atlasMapBusy = false);
    // Once per tick: the stall watch, then the next request.
    void GetNextOsmSegment();
    // An answer of the tile services; `data` is null for a tile that does not exist.
    void OsmTileReceived(const QByteArray *data, const SOsmTile &tile, EContentType type);
    // A request that brought no tile: `status` 404 (the service has none), another status,
    // or 0 (no connection).
    void OsmTileFailed(const SOsmTile &tile, int status);
    // Tile layer on or off (view flag 49), with a redraw.
    void SetOsmMode(bool on);

    int OsmTileDequeSize() const { return int(mQueue.size()); }
    // The current tile's source, level, x and y joined by "_".
    std::string OsmTileDequeNext() const;
    // Every 251st call sets the segment countdown to 1 and answers true.
    bool TestReloadCounter();
    // Requests of the current list sent and not yet ended.
    int Pending() const { return int(mUnderWay.size()); }
    // True once after the empty queue's periodic look, or the rebuild of a queue that stalled,
    // set the segment countdown while the view stood still: that reload only looks for what is
    // missing, and what arrives asks for its own frame, so the reload itself needs none.
    bool TakeStillLook();
    const std::deque<SOsmTile> &Queue() const { return mQueue; }

    // The key of the tile requested last ("S= L= X= Y="), for the tile information line.
    static std::string &GlobalTileInfoString();

private:
    // A request as the services see it: source, level, x, y (the layer flags ask nothing).
    using RequestKey = std::array<int32_t, 4>;
    static RequestKey KeyOf(const SOsmTile &tile) { return {tile.mSource, tile.mLevel, tile.mX, tile.mY}; }
    // Ends the request of `tile` when the current list sent it; the late answer to a request
    // of an older list that this one did not repeat ends nothing.
    void EndRequest(const SOsmTile &tile);
    // One more failed attempt at the tile.
    void CountFailure(const RequestKey &key);
    // Remembers the tiles of the freshly built queue; other tiles than last time forget the
    // failed attempts.
    void NoteWantedTiles();
    // Takes the tiles that are not to be asked for out of the freshly built queue.
    void LeaveOutUnavailable();

    CG3D_Engine &mEngine;
    CQGL_HRZ_Network &mNetwork;
    QMetaObject::Connection mConnection;
    QMetaObject::Connection mFailConnection;
    QMutex mMutex;
    std::deque<SOsmTile> mQueue;
    SOsmTile mCurrent; // source 8 while no tile is current
    std::set<RequestKey> mUnderWay;
    std::set<RequestKey> mAbsent;        // the services have no such tile (kept for the run)
    std::map<RequestKey, int> mFailures; // failed attempts since a tile last arrived
    std::set<RequestKey> mWanted;        // the tiles the last rebuild listed, before leaving any out
    int mStallCount = 0;
    int mLastSize = 0;
    int mLastLevel = 0;
    int mReloadCalls = 0;
    bool mStillLook = false;
};
