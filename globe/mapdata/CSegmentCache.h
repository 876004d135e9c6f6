#pragma once

#include "CSegment.h"
#include "CSegmentCacheSegment.h"
#include "SOsmTile.h"

#include <cstdint>
#include <ios>
#include <map>
#include <string>
#include <vector>

// The disk cache of web-map tiles: "osmcache.idx", a sequence of index records
// (CSegmentCacheSegment), and "osmcache.dat", the contents one after the other, each
// followed by 16 zero bytes. Both files only grow. A tile (source, level, x, y) is kept
// under the segment key (x, y, level, type = source); an in-memory map of the index answers
// lookups without touching the disk.
//
// A killed program loses nothing stored: an add writes the content first and its index
// record after it, cuts both files back when a write fails, and cuts a torn record left by
// a crash before appending; loading skips torn, invalid and out-of-bounds records, and marks
// the out-of-bounds ones invalid, so that no later add can make them point at its bytes.
class CSegmentCache
{
public:
    // Points of an add or an invalidation at which a test can stop the process.
    enum ECrashPoint { CRASH_AFTER_DATA, CRASH_MID_INDEX, CRASH_AFTER_INDEX, CRASH_MID_INVALIDATE };
    using CrashCallback = void (*)(ECrashPoint);

    // Sets the folder, empties the map and loads the index file (a missing one is empty).
    // Files grown beyond the bound are cut down to the newest tiles first.
    void Init(const std::string &folder);

    // The most bytes the data file may hold when the cache is opened; 0: no bound. The
    // bound is kept when the cache is opened, so no tile is moved under a reader; a cut
    // keeps the newest tiles that fill three quarters of it, to leave room for a session.
    void SetMaxBytes(int64_t bytes) { mMaxBytes = bytes; }
    int64_t MaxBytes() const { return mMaxBytes; }
    static constexpr int64_t kDefaultMaxBytes = int64_t(1024) * 1024 * 1024;
    // Writes both files anew with the newest tiles whose contents fit in `bytes`; the old
    // files stay as they are when that fails. False on failure.
    bool KeepNewest(int64_t bytes);
    bool IsInitialised() const { return mInitialised; }
    const std::string &DataFile() const { return mDatPath; }
    const std::string &IndexFile() const { return mIdxPath; }

    // Stores a tile; the position of its content in the data file, offset -1 on failure.
    std::streampos AddToCacheOsm(const SOsmTile *tile, const void *data, int size);
    // Stores under `key` with its type replaced by `source`.
    std::streampos AddToCache(const CSegment *key, EOsmServer source, const void *data, int size);

    // Position of the content and, through `size`, its size; -1 and `size` untouched when
    // the key is not cached.
    int64_t HasSegOffset(const SOsmTile &tile, int *size) const;
    int64_t HasSegOffset(const CSegment &key, int *size) const;
    // Whether the segment container in the cache folder (64 x 64 cells) holds the key's block.
    bool HasSeg(const CSegment &key) const;
    bool HasSegOsm(const SOsmTile &tile) const;
    // Fills `rec` with the stored record of the key in `rec`; false when it is not cached.
    bool GetSeg(CSegmentCacheSegment &rec) const;

    // Marks the tile's record invalid in the index file and forgets it; true when it was cached.
    bool MarkInvalid(const SOsmTile &tile);
    bool MarkInvalid(const CSegment &key);

    // Deletes both files and empties the map.
    void ClearCache();
    // Nothing to check: the files are checked when they are loaded.
    void TestCache() const {}

    size_t Count() const { return mMap.size(); }
    // Null in the program; a test tool sets it to end the process at one of the points.
    void SetCrashCallback(CrashCallback callback) { mCrashCallback = callback; }

private:
    static CSegment KeyOf(const SOsmTile &tile);
    void CrashPoint(ECrashPoint point) const;
    bool AppendContent(const void *data, int size, int64_t *position);
    bool AppendRecord(CSegmentCacheSegment *record);
    // Marks the records at these positions of the index file invalid.
    void InvalidateRecords(const std::vector<int64_t> &positions) const;

    std::map<CSegment, CSegmentCacheSegment> mMap;
    int64_t mMaxBytes = kDefaultMaxBytes;
    std::string mFolder;
    std::string mIdxPath;
    std::string mDatPath;
    bool mInitialised = false;
    CrashCallback mCrashCallback = nullptr;
};
