#pragma once

#include "SOsmTile.h"

#include <QMutex>

#include <deque>
#include <string>

class QByteArray;

// What the tile queue asks of the globe engine and of the tile client. The main widget
// answers it with its engine and its tile client; tests answer it with a recording list.
class COsmTileQueueHost
{
public:
    virtual ~COsmTileQueueHost() = default;

    // --- the engine ---
    virtual int TileSource() const = 0;
    virtual double DistanceKm() const = 0;
    virtual double CentreLongitude() const = 0;
    virtual double CentreLatitude() const = 0;
    virtual double Tilt() const = 0;
    // An atlas map is loaded (the map-XML client is busy).
    virtual bool AtlasMapsLoaded() const = 0;
    virtual void SetTileLayerFlag() = 0;
    virtual void RaiseRedraw() = 0;
    virtual void SetSegmentCountdown(int ticks) = 0;
    // The perspective planes of the level and the load mode that waits for all layers.
    virtual void PrepareLevel(int level) = 0;
    // The tiles the view needs that are not cached, into `queue`.
    virtual void NeededTiles(int source, int level, double lon, double lat, std::deque<SOsmTile> &queue,
                             bool atlasMaps) = 0;
    // The visible tiles of the level, the progress bar's length and the towns of those tiles.
    virtual void VisibleTiles(int level, double lon, double lat, double tilt, int queued) = 0;
    virtual void ResetNewPatches() = 0;
    virtual void StoreTile(const QByteArray &data, const SOsmTile &tile, EContentType type) = 0;
    virtual void StoreEmptyTile(const SOsmTile &tile) = 0;

    // --- the tile client ---
    virtual void RequestTile(const SOsmTile &tile) = 0;
    virtual void ClearResponseSet(bool force) = 0;
};

// The main widget's queue of the street and satellite tiles the view still needs: rebuilt
// from the engine when the view has settled, drained at one request per tick with at most
// eight in flight, and watched for a queue that stops moving. The tile level follows the
// camera distance.
class COsmTileQueue
{
public:
    static constexpr int kMaxPending = 8;
    // Ticks of an empty queue before the view is looked at again.
    static constexpr int kIdleRebuildTicks = 400;
    // Ticks of a queue that does not shrink before the answered set is dropped.
    static constexpr int kStallTicks = 250;
    static constexpr int kReloadCheckPeriod = 251;

    explicit COsmTileQueue(COsmTileQueueHost &host) : mHost(host) {}

    int GetOsmLevel() const;
    void GetNewOsmSegmentList();
    void GetNextOsmSegment();
    // A tile answer; data null for a tile the service does not have.
    void OsmTileReceived(const QByteArray *data, const SOsmTile &tile, EContentType type);

    int OsmTileDequeSize() const { return int(mQueue.size()); }
    // The current tile as "source_level_x_y".
    std::string OsmTileDequeNext() const;
    // Every 251st call asks for a segment choice on the next tick.
    bool TestReloadCounter();

    int PendingCount() const { return mPending; }
    int LastLevel() const { return mLastLevel; }
    const SOsmTile &CurrentTile() const { return mCurrent; }
    const std::deque<SOsmTile> &Queue() const { return mQueue; }

private:
    COsmTileQueueHost &mHost;
    std::deque<SOsmTile> mQueue;
    SOsmTile mCurrent;
    int mPending = 0;
    int mStallCount = 0;
    int mLastSize = 0;
    int mLastLevel = 0;
    int mReloadCalls = 0;
    QMutex mMutex;
};

// The text form of the tile requested last; empty before the first request.
std::string &GlobalTileInfoString();
