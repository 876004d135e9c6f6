#pragma once

#include "COsmTileQueue.h"

class CG3D_Engine;
class CQGL_HRZ_Network;

// The tile queue's engine and tile client in the running program: the globe engine's tile
// layer and the client that loads tiles, towns and segments.
class CRavaveTileHost : public COsmTileQueueHost
{
public:
    CRavaveTileHost(CG3D_Engine &engine, CQGL_HRZ_Network &client) : mEngine(engine), mClient(client) {}

    int TileSource() const override;
    double DistanceKm() const override;
    double CentreLongitude() const override;
    double CentreLatitude() const override;
    double Tilt() const override;
    bool AtlasMapsLoaded() const override { return mAtlasMapsLoaded; }
    void SetTileLayerFlag() override;
    void RaiseRedraw() override;
    void SetSegmentCountdown(int ticks) override;
    void PrepareLevel(int level) override;
    void NeededTiles(int source, int level, double lon, double lat, std::deque<SOsmTile> &queue,
                     bool atlasMaps) override;
    void VisibleTiles(int level, double lon, double lat, double tilt, int queued) override;
    void ResetNewPatches() override;
    void StoreTile(const QByteArray &data, const SOsmTile &tile, EContentType type) override;
    void StoreEmptyTile(const SOsmTile &tile) override;
    void RequestTile(const SOsmTile &tile) override;
    void ClearResponseSet(bool force) override;

    // Set while an atlas map is loaded over the globe.
    bool mAtlasMapsLoaded = false;

private:
    CG3D_Engine &mEngine;
    CQGL_HRZ_Network &mClient;
};
