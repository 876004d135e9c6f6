// The main widget's side of the street and satellite tiles: the tile queue it drives from
// the tick and the switches of the tile layer.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_MapsXml.h"
#include "RavaveViewFlags.h"

int CQGL_VelmoraRavave::GetOsmLevel() const
{
    return mTileQueue ? mTileQueue->GetOsmLevel() : 0;
}

void CQGL_VelmoraRavave::GetNewOsmSegmentList()
{
    if (mTileQueue)
        mTileQueue->GetNewOsmSegmentList(mMapsXml && mMapsXml->mBusy);
}

void CQGL_VelmoraRavave::GetNextOsmSegment()
{
    if (mTileQueue)
        mTileQueue->GetNextOsmSegment();
}

void CQGL_VelmoraRavave::SlotSetOsmMode(bool on)
{
    if (mTileQueue)
        mTileQueue->SetOsmMode(on);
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
