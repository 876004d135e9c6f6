/*
 * Keeps a list of camera states, plays it back through a read position, and saves or loads it as
 * one block of raw records behind a count. Adding and loading leave the read position alone; Clear
 * sets it to 0, and GetRecord moves it on by one.
 */
#include "CCameraRec.h"

#include "CFileIO.h"

#include <cstdint>
#include <ios>

int CCameraRec::AddRecord(const CVector3<double> &angles, const double &tilt, const double &distance)
{
    mRecords.push_back({angles.x, angles.y, angles.z, tilt, distance});
    return Count();
}

bool CCameraRec::GetRecord(CVector3<double> *angles, double *tilt, double *distance, int *index)
{
    if (mReadPos < 0 || mReadPos >= Count())
        return false;
    const SCameraRecord &r = mRecords[size_t(mReadPos)];
    // Undoes the mapping of AddRecord: x is mRotLati, y is mRotLong, z is mRotation.
    angles->Set(r.mRotLati, r.mRotLong, r.mRotation);
    *tilt = r.mTilt;
    *distance = r.mDistance;
    // The index is optional and is taken before the step forward, so the first record reports 0.
    if (index)
        *index = mReadPos;
    ++mReadPos;
    return true;
}

void CCameraRec::Clear()
{
    mReadPos = 0;
    mRecords.clear();
}

void CCameraRec::ReplaySave(const char *path) const
{
    CFileIO file;
    if (!file.OpenFileWrite(path, std::ios::binary))
        return;
    // A fixed 32-bit count keeps the file layout independent of the width of size_t.
    const int32_t count = int32_t(mRecords.size());
    file.WriteBytes(&count, sizeof count);
    if (count > 0)
        file.WriteBytes(mRecords.data(), int(mRecords.size() * sizeof(SCameraRecord)));
    file.CloseFile();
}

bool CCameraRec::ReplayLoad(const char *path)
{
    CFileIO file;
    if (!path || !file.OpenFileRead(path, std::ios::binary))
        return false;
    int32_t count = 0;
    if (!file.ReadBytes(&count, sizeof count)) {
        file.CloseFile();
        return false;
    }
    if (count <= 0) {
        file.CloseFile();
        mRecords.clear();
        return true;
    }
    // A count that the file cannot hold is refused before anything is allocated.
    const int64_t size = CFileIO::GetFileSize(path);
    // Computed in 64 bits, so a huge count cannot wrap round and pass the test.
    if (int64_t(sizeof count) + int64_t(count) * int64_t(sizeof(SCameraRecord)) > size) {
        file.CloseFile();
        return false;
    }
    // Read into a separate vector that is swapped in only after a full read; a failed read leaves
    // the old recording in place.
    std::vector<SCameraRecord> records(static_cast<size_t>(count));
    const bool ok = file.ReadBytes(records.data(), int(records.size() * sizeof(SCameraRecord)));
    file.CloseFile();
    if (!ok)
        return false;
    mRecords.swap(records);
    return true;
}
