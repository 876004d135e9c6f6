/*
 * Records the camera as a list of angles, tilt and distance in mCameraRec and plays it back record
 * by record into the view.
 */
#include "CG3D_Engine.h"

void CG3D_Engine::StartRecord()
{
    mCameraRec->Clear();
}

int CG3D_Engine::AddRecord()
{
    // The order latitude, longitude, rotation has to match the x, y, z that GetRecord reads.
    return mCameraRec->AddRecord(CVector3<double>(mRotLati, mRotLong, mRotation), mTilt, mAbstandErde);
}

bool CG3D_Engine::StartReplay()
{
    mCameraRec->Rewind();
    return mCameraRec->Count() > 0;
}

void CG3D_Engine::ReplayRewind()
{
    mCameraRec->Rewind();
}

bool CG3D_Engine::GetRecord(int *index)
{
    CVector3<double> angles;
    double tilt = 0.0;
    double distance = 0.0;
    // Without a further record the view is left as it is, because the values go into locals first.
    if (!mCameraRec->GetRecord(&angles, &tilt, &distance, index))
        return false;
    mRotLati = angles.x;
    mRotLong = angles.y;
    mRotation = angles.z;
    mTilt = tilt;
    SetAbstandErde(distance);
    return true;
}

void CG3D_Engine::ReplaySave(const char *path)
{
    mCameraRec->ReplaySave(path);
}

bool CG3D_Engine::ReplayLoad(const char *path)
{
    return mCameraRec->ReplayLoad(path);
}
