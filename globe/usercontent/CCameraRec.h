#pragma once

#include "CVector3.h"
#include "SCameraRecord.h"

#include <vector>

// A recorded sequence of camera states that plays back one record per tick. Files
// (".g3dreplay") hold a signed 32-bit count followed by that many records, little-endian,
// nothing after.
class CCameraRec
{
public:
    // angles: the two view angles and the heading. Returns the number of records.
    int AddRecord(const CVector3<double> &angles, const double &tilt, const double &distance);
    // The record at the read position; false (nothing written) when the recording is
    // played out. Advances the read position.
    bool GetRecord(CVector3<double> *angles, double *tilt, double *distance, int *index);

    void Clear();
    void Rewind() { mReadPos = 0; }
    int Count() const { return int(mRecords.size()); }
    const std::vector<SCameraRecord> &Records() const { return mRecords; }

    // Nothing is written when the file cannot be opened.
    void ReplaySave(const char *path) const;
    // Replaces the recording by the file's; a file that cannot be opened, or whose count
    // promises more records than it holds, leaves the recording as it was. A count of 0
    // or less gives an empty recording. The read position stays; callers rewind.
    bool ReplayLoad(const char *path);

private:
    int mReadPos = 0;
    std::vector<SCameraRecord> mRecords;
};
