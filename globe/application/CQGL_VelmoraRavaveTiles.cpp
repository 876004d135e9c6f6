// The main widget's side of the street and satellite tiles: the queue of needed tiles,
// the answers of the tile client and the switches of the tile layer.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "COsmTileApi.h"
#include "CRavaveTileHost.h"
#include "RavaveViewFlags.h"

int CQGL_VelmoraRavave::GetOsmLevel() const
{
    return mTileQueue ? mTileQueue->GetOsmLevel() : 0;
}

void CQGL_VelmoraRavave::GetNewOsmSegmentList()
{
    if (mTileQueue)
        mTileQueue->GetNewOsmSegmentList();
}

void CQGL_VelmoraRavave::GetNextOsmSegment()
{
    if (mTileQueue)
        mTileQueue->GetNextOsmSegment();
}

void CQGL_VelmoraRavave::SlotOsmTileReceived(QByteArray *data, const SOsmTile &tile, EContentType type, int)
{
    if (!mTileQueue)
        return;
    makeCurrent(); // the tile becomes a texture of this widget's context
    mTileQueue->OsmTileReceived(data, tile, type);
}

void CQGL_VelmoraRavave::SlotSetOsmMode(bool on)
{
    if (!mG3DEngine)
        return;
    mG3DEngine->SetFlag(EG3D_FLAG_TILELAYER, on);
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotSetOsmServer(EOsmServer source)
{
    if (mG3DEngine)
        mG3DEngine->SetOsmServer(source);
}

void CQGL_VelmoraRavave::SlotOsmTransparenz(int value)
{
    if (mG3DEngine && mG3DEngine->OsmTiles())
        mG3DEngine->OsmTiles()->mTransparency = value;
}
