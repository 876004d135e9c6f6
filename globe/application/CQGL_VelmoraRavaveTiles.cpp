// The main widget's side of the street and satellite tiles: the tile queue it drives from
// the tick and the switches of the tile layer.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CG3D_OsmTiles.h"
#include "CQGL_HRZ_MapsXml.h"
#include "RavaveViewFlags.h"

CG3D_OsmTileQueue *CQGL_VelmoraRavave::TileQueue() const
{
    CG3D_OsmTiles *layer = mG3DEngine ? mG3DEngine->OsmTileLayer() : nullptr;
    return layer ? layer->Requests() : nullptr;
}

int CQGL_VelmoraRavave::GetOsmLevel() const
{
    CG3D_OsmTileQueue *queue = TileQueue();
    return queue ? queue->GetOsmLevel() : 0;
}

void CQGL_VelmoraRavave::GetNewOsmSegmentList()
{
    if (CG3D_OsmTileQueue *queue = TileQueue())
        queue->GetNewOsmSegmentList(mMapsXml && mMapsXml->mBusy);
}

void CQGL_VelmoraRavave::GetNextOsmSegment()
{
    if (CG3D_OsmTileQueue *queue = TileQueue())
        queue->GetNextOsmSegment();
}

void CQGL_VelmoraRavave::SlotSetOsmMode(bool on)
{
    if (CG3D_OsmTileQueue *queue = TileQueue())
        queue->SetOsmMode(on);
}

void CQGL_VelmoraRavave::SlotSetOsmServer(EOsmServer source)
{
    if (mG3DEngine)
        mG3DEngine->SetOsmServer(source);
}

void CQGL_VelmoraRavave::SlotOsmTransparenz(int value)
{
    if (mG3DEngine)
        mG3DEngine->SetOsmTransparenz(value);
}
