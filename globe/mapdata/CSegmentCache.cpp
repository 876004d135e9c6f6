#include "CSegmentCache.h"

#include "CSegmentContainer.h"
#include "NAppendFile.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace NAppendFile;

namespace {

constexpr int kTraceLevel = 1;
// Cells per side of the segment containers beside the cache: 2^6.
constexpr int kContainerBits = 6;
constexpr int kZeroTail = 16;
const std::streampos kFailed = std::streampos(std::streamoff(-1));

void TraceFailure(const char *what, const CSegment &key)
{
    GlobalDebug(what, key.info().c_str(), kTraceLevel);
}

} // namespace

void CSegmentCache::Init(const std::string &folder)
{
    mFolder = folder;
    mIdxPath = folder + GlobalPathDif() + "osmcache.idx";
    mDatPath = folder + GlobalPathDif() + "osmcache.dat";
    mMap.clear();
    const int64_t dataLength = std::max<int64_t>(RegularFileSize(mDatPath), 0);
    // Records that point at bytes the data file does not hold.
    std::vector<int64_t> lost;
    if (std::FILE *index = std::fopen(mIdxPath.c_str(), "rb")) {
        constexpr size_t kChunk = 4096;
        std::vector<unsigned char> buffer(kChunk * CSegmentCacheSegment::kRecordSize);
        size_t records = 0;
        int64_t position = 0;
        // Whole records only: a record torn by a crash at the end is left out.
        while ((records = std::fread(buffer.data(), CSegmentCacheSegment::kRecordSize, kChunk, index)) > 0) {
            for (size_t i = 0; i < records; ++i, position += CSegmentCacheSegment::kRecordSize) {
                CSegmentCacheSegment record =
                    CSegmentCacheSegment::Decode(buffer.data() + i * CSegmentCacheSegment::kRecordSize);
                // Where the record lies is where it was read, whatever its own field says: an
                // invalidation must change this record and nothing else.
                record.mOwnPos = position;
                // An invalid record would equal every source at its position and hide a
                // valid replacement.
                if (record.mKey.mType == CSegment::kAnyType)
                    continue;
                // One beyond the data file points at lost bytes, which later tiles would fill.
                if (record.mSize < 0 || record.mContentPos < 0 || record.mContentPos > dataLength - record.mSize) {
                    lost.push_back(position);
                    continue;
                }
                mMap.emplace(record.mKey, record); // the first record of a key wins
            }
            if (records < kChunk)
                break;
        }
        std::fclose(index);
    }
    InvalidateRecords(lost);
    mInitialised = true;
    if (mMaxBytes > 0 && dataLength > mMaxBytes && !KeepNewest(mMaxBytes / 4 * 3))
        GlobalDebug("***** tile cache above its bound and not cut:", mDatPath.c_str(), kTraceLevel);
}

bool CSegmentCache::KeepNewest(int64_t bytes)
{
    std::vector<CSegmentCacheSegment> records;
    records.reserve(mMap.size());
    for (const auto &entry : mMap)
        records.push_back(entry.second);
    // The newest tile was appended last.
    std::sort(records.begin(), records.end(), [](const CSegmentCacheSegment &a, const CSegmentCacheSegment &b) {
        return a.mContentPos > b.mContentPos;
    });
    int64_t total = 0;
    size_t keep = 0;
    while (keep < records.size() && total + records[keep].mSize + kZeroTail <= bytes)
        total += records[keep++].mSize + kZeroTail;
    records.resize(keep);
    std::reverse(records.begin(), records.end());

    std::vector<SRange> ranges;
    for (const CSegmentCacheSegment &record : records)
        ranges.push_back({record.mContentPos, record.mSize});
    const std::string newDat = mDatPath + ".new";
    const std::string newIdx = mIdxPath + ".new";
    std::vector<int64_t> starts;
    bool written = CopyRanges(mDatPath, newDat, ranges, kZeroTail, &starts);
    const int idx = written ? open(newIdx.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666) : -1;
    written = written && idx >= 0;
    for (size_t i = 0; written && i < records.size(); ++i) {
        CSegmentCacheSegment &record = records[i];
        record.mContentPos = starts[i];
        record.mOwnPos = int64_t(i) * CSegmentCacheSegment::kRecordSize;
        unsigned char encoded[CSegmentCacheSegment::kRecordSize];
        record.Encode(encoded);
        written = WriteAt(idx, encoded, sizeof encoded, record.mOwnPos);
    }
    written = written && fsync(idx) == 0;
    if (idx >= 0)
        close(idx);
    // The index goes first: a crash between the steps leaves an empty cache, never an index
    // that points into the other data file.
    written = written && (std::remove(mIdxPath.c_str()) == 0 || Missing(mIdxPath))
              && std::rename(newDat.c_str(), mDatPath.c_str()) == 0
              && std::rename(newIdx.c_str(), mIdxPath.c_str()) == 0;
    if (!written) {
        std::remove(newDat.c_str());
        std::remove(newIdx.c_str());
        // A failure after the old index went leaves the cache empty, as on disk.
        if (Missing(mIdxPath))
            mMap.clear();
        return false;
    }
    mMap.clear();
    for (const CSegmentCacheSegment &record : records)
        mMap.emplace(record.mKey, record);
    return true;
}

void CSegmentCache::InvalidateRecords(const std::vector<int64_t> &positions) const
{
    if (positions.empty())
        return;
    const int fd = open(mIdxPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const unsigned char invalid[4] = {CSegment::kAnyType, 0, 0, 0};
    for (const int64_t position : positions)
        WriteAt(fd, invalid, sizeof invalid, position + CSegmentCacheSegment::kTypeOffset);
    close(fd);
}

CSegment CSegmentCache::KeyOf(const SOsmTile &tile)
{
    return CSegment(tile.mX, tile.mY, tile.mLevel, tile.mSource);
}

void CSegmentCache::CrashPoint(ECrashPoint point) const
{
    if (mCrashCallback)
        mCrashCallback(point);
}

std::streampos CSegmentCache::AddToCacheOsm(const SOsmTile *tile, const void *data, int size)
{
    const CSegment key = KeyOf(*tile);
    return AddToCache(&key, EOsmServer(tile->mSource), data, size);
}

bool CSegmentCache::AppendContent(const void *data, int size, int64_t *position)
{
    int64_t length = 0;
    const int fd = OpenRegular(mDatPath, O_WRONLY, &length);
    if (fd < 0)
        return false;
    static const unsigned char zeros[kZeroTail] = {};
    const bool written = WriteAt(fd, data, size_t(size), length) && WriteAt(fd, zeros, kZeroTail, length + size);
    if (!written)
        CutBack(fd, length); // nothing of a failed add stays behind
    close(fd);
    *position = length;
    return written;
}

bool CSegmentCache::AppendRecord(CSegmentCacheSegment *record)
{
    int64_t length = 0;
    const int fd = OpenRegular(mIdxPath, O_RDWR | O_CREAT, &length);
    if (fd < 0)
        return false;
    // A record torn by a crash is cut off, so that every record starts at a multiple of
    // the record size.
    const int64_t whole = length - length % CSegmentCacheSegment::kRecordSize;
    bool written = whole == length || ftruncate(fd, whole) == 0;
    record->mOwnPos = whole;
    unsigned char bytes[CSegmentCacheSegment::kRecordSize];
    record->Encode(bytes);
    if (written && mCrashCallback) {
        constexpr size_t kFirstPart = 100;
        written = WriteAt(fd, bytes, kFirstPart, whole);
        CrashPoint(CRASH_MID_INDEX);
        written = written && WriteAt(fd, bytes + kFirstPart, sizeof bytes - kFirstPart, whole + kFirstPart);
    } else if (written) {
        written = WriteAt(fd, bytes, sizeof bytes, whole);
    }
    if (!written)
        CutBack(fd, whole);
    close(fd);
    return written;
}

std::streampos CSegmentCache::AddToCache(const CSegment *key, EOsmServer source, const void *data, int size)
{
    if (!mInitialised) {
        GlobalDebug("****** FileCache nicht initialisiert", kTraceLevel);
        return kFailed;
    }
    CSegmentCacheSegment record;
    record.mKey = *key;
    record.mKey.mType = source;
    record.mSize = size;
    // A record of type 8 would be an invalid one; a size without bytes would point at
    // bytes that were never written.
    if (source == EOSM_NONE || size < 0 || (size > 0 && !data)) {
        TraceFailure("***** datfile ERROR=", record.mKey);
        return kFailed;
    }
    if (Missing(mDatPath)) {
        // The data file went away: the records of the index point at nothing now.
        ClearCache();
        const int fd = open(mDatPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0)
            close(fd);
    }
    int64_t position = 0;
    int64_t dataLength = 0;
    if (size > 0) {
        if (!AppendContent(data, size, &position)) {
            TraceFailure("***** datfile ERROR=", record.mKey);
            return kFailed;
        }
        dataLength = position;
    } else {
        position = dataLength = RegularFileSize(mDatPath);
        if (position < 0) {
            TraceFailure("***** datfile ERROR=", record.mKey);
            return kFailed;
        }
    }
    CrashPoint(CRASH_AFTER_DATA);
    record.mContentPos = position;
    if (!AppendRecord(&record)) {
        if (size > 0)
            CutBack(mDatPath, dataLength);
        TraceFailure("***** idxfile ERROR=", record.mKey);
        return kFailed;
    }
    CrashPoint(CRASH_AFTER_INDEX);
    mMap.emplace(record.mKey, record);
    return std::streampos(std::streamoff(position));
}

bool CSegmentCache::HasSeg(const CSegment &key) const
{
    return NSegCont::CSegmentContainer::HasSegment(mFolder, kContainerBits, &key);
}

bool CSegmentCache::HasSegOsm(const SOsmTile &tile) const
{
    return HasSeg(KeyOf(tile));
}

int64_t CSegmentCache::HasSegOffset(const SOsmTile &tile, int *size) const
{
    return HasSegOffset(KeyOf(tile), size);
}

int64_t CSegmentCache::HasSegOffset(const CSegment &key, int *size) const
{
    const auto it = FindSegmentMatch(mMap, key);
    if (it == mMap.end())
        return -1;
    *size = it->second.mSize;
    return it->second.mContentPos;
}

bool CSegmentCache::GetSeg(CSegmentCacheSegment &rec) const
{
    const auto it = FindSegmentMatch(mMap, rec.mKey);
    if (it == mMap.end())
        return false;
    rec = it->second;
    return true;
}

bool CSegmentCache::MarkInvalid(const SOsmTile &tile)
{
    return MarkInvalid(KeyOf(tile));
}

bool CSegmentCache::MarkInvalid(const CSegment &key)
{
    GlobalDebug("Segment:", key.Text().c_str(), kTraceLevel);
    const auto it = FindSegmentMatch(mMap, key);
    if (it == mMap.end())
        return false;
    const int fd = open(mIdxPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        // Only the type field changes, so a crash cannot tear the rest of the record.
        const unsigned char invalid[4] = {CSegment::kAnyType, 0, 0, 0};
        const int64_t at = it->second.mOwnPos + CSegmentCacheSegment::kTypeOffset;
        if (mCrashCallback) {
            WriteAt(fd, invalid, 2, at);
            CrashPoint(CRASH_MID_INVALIDATE);
            WriteAt(fd, invalid + 2, 2, at + 2);
        } else {
            WriteAt(fd, invalid, sizeof invalid, at);
        }
        close(fd);
    }
    mMap.erase(it);
    return true;
}

void CSegmentCache::ClearCache()
{
    std::remove(mIdxPath.c_str());
    std::remove(mDatPath.c_str());
    mMap.clear();
}
