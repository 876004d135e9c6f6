/*
 * Passes the questions and orders of the tile loading on to the engine, its tile layer, the town
 * engine and the network client. Where the engine has no tile layer, tile API or town engine, the
 * step that needs it is skipped without telling the caller.
 */
#include "CRavaveTileHost.h"

#include "CG3D_Engine.h"
#include "CG3D_OsmTiles.h"
#include "CG3D_TownEngine.h"
#include "COsmApi.h"
#include "COsmTileApi.h"
#include "CQGL_HRZ_Network.h"
#include "RavaveViewFlags.h"

#include <QByteArray>

int CRavaveTileHost::TileSource() const
{
    return mEngine.mOsmServerKind;
}

double CRavaveTileHost::DistanceKm() const
{
    return mEngine.mAbstandErde;
}

double CRavaveTileHost::CentreLongitude() const
{
    return mEngine.mFrontLong;
}

double CRavaveTileHost::CentreLatitude() const
{
    return mEngine.mFrontLati;
}

double CRavaveTileHost::Tilt() const
{
    return mEngine.mTilt;
}

void CRavaveTileHost::SetTileLayerFlag()
{
    mEngine.SetFlag(EG3D_FLAG_TILELAYER, true);
}

void CRavaveTileHost::RaiseRedraw()
{
    mEngine.SetFlag(EG3D_FLAG_REDRAW, true);
}

// The widget's tick counts this down and reloads the view when it reaches zero, so 30 means about
// 480 ms at 16 ms a tick; setting 0 starts no reload.
void CRavaveTileHost::SetSegmentCountdown(int ticks)
{
    mEngine.mReloadCount = ticks;
}

void CRavaveTileHost::PrepareLevel(int level)
{
    COsmApi::SetPerspMinMax(level);
    if (COsmTileApi *tiles = mEngine.OsmTiles()) {
        tiles->mTileLevel = level;
        tiles->mLoadMode = 1;
    }
}

// Without a tile layer the queue stays as it was passed in, so an unchanged queue does not prove
// that no tiles are needed.
void CRavaveTileHost::NeededTiles(int source, int level, double lon, double lat, std::deque<SOsmTile> &queue,
                                  bool atlasMaps)
{
    if (CG3D_OsmTiles *layer = mEngine.OsmTileLayer())
        layer->GetNeededOsmTiles(EOsmServer(source), level, lon, lat, queue, atlasMaps);
}

void CRavaveTileHost::VisibleTiles(int level, double lon, double lat, double tilt, int queued)
{
    // Has to come first: the town engine below is given the visible tiles of this level.
    COsmApi::CalcVisibleOsmTiles(level, lon, lat, tilt);
    mEngine.SetProgressBarMax(float(queued));
    // The towns of the visible tiles are the next ones the tick asks for.
    if (mEngine.mTownEngine)
        mEngine.mTownEngine->NewVisibleSegmentsOsm(COsmApi::GetVisibleOsmTiles(), level);
}

void CRavaveTileHost::ResetNewPatches()
{
    if (COsmTileApi *tiles = mEngine.OsmTiles())
        tiles->ResetNewOsmPatches();
}

void CRavaveTileHost::StoreTile(const QByteArray &data, const SOsmTile &tile, EContentType type)
{
    if (CG3D_OsmTiles *layer = mEngine.OsmTileLayer())
        layer->SetOsmTile(data.constData(), unsigned(data.size()), tile, type);
}

void CRavaveTileHost::StoreEmptyTile(const SOsmTile &tile)
{
    if (CG3D_OsmTiles *layer = mEngine.OsmTileLayer())
        layer->SetOsmTileEmpty(tile);
}

void CRavaveTileHost::RequestTile(const SOsmTile &tile)
{
    mClient.ReceiveOsmTile(tile);
}

void CRavaveTileHost::ClearResponseSet(bool force)
{
    // Called on the network class itself, not through mClient like the tile request.
    CQGL_HRZ_Network::ClearResponseSet(force);
}
