#pragma once

#include "SOsmTile.h"

#include <QMetaObject>
#include <QMutex>

#include <deque>
#include <string>

class CG3D_Engine;
class CQGL_HRZ_Network;
class QByteArray;

// The queue of tiles the current view still needs from the tile services. The engine's tile
// layer owns one for the run (CG3D_OsmTiles::StartRequests) and the main widget drives it: a rebuild when the view has settled, one request per
// tick with at most eight under way, and every answer handed straight to the engine's tile
// layer. It also notices a queue that stalls (answers that never come, or requests the
// client skipped because it had answered them before) and asks for a fresh rebuild then.
class CG3D_OsmTileQueue
{
public:
    static constexpr int kMaxPending = 8;
    static constexpr int kStallTicks = 250; // a queue that keeps its size this long is rebuilt
    static constexpr int kIdleTicks = 400;  // an empty queue is recomputed this often

    // Connects itself to the client's tile signal; both must outlive the queue.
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
    // Tile layer on or off (view flag 49), with a redraw.
    void SetOsmMode(bool on);

    int OsmTileDequeSize() const { return int(mQueue.size()); }
    // The current tile's source, level, x and y joined by "_".
    std::string OsmTileDequeNext() const;
    // Every 251st call sets the segment countdown to 1 and answers true.
    bool TestReloadCounter();
    int Pending() const { return mPending; }
    // True once after the empty queue's periodic look, or the rebuild of a queue that stalled,
    // set the segment countdown while the view stood still: that reload only looks for what is
    // missing, and what arrives asks for its own frame, so the reload itself needs none.
    bool TakeStillLook();
    const std::deque<SOsmTile> &Queue() const { return mQueue; }

    // The key of the tile requested last ("S= L= X= Y="), for the tile information line.
    static std::string &GlobalTileInfoString();

private:
    CG3D_Engine &mEngine;
    CQGL_HRZ_Network &mNetwork;
    QMetaObject::Connection mConnection;
    QMutex mMutex;
    std::deque<SOsmTile> mQueue;
    SOsmTile mCurrent; // source 8 while no tile is current
    int mPending = 0;
    int mStallCount = 0;
    int mLastSize = 0;
    int mLastLevel = 0;
    int mReloadCalls = 0;
    bool mStillLook = false;
};
