// Reads arbitrary bytes as the globe's tile cache, "osmcache.idx" and "osmcache.dat", as the
// program does at start and whenever it shows a cached tile: the index loaded, every record's
// tile looked up and its content decoded by the tile's source (JPEG, elevation grid or PNG),
// an unreadable tile marked invalid. The input is both files in one: a 32-bit little-endian
// index length, the index, then the data file. Then one tile is added, and a new start must
// find it with its bytes.
#include "CG3D_OsmTiles.h"
#include "CSegmentCache.h"
#include "FuzzFolder.h"
#include "NAppendFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-tilecache");
    folder.Clear();
    folder.WritePair("osmcache.idx", "osmcache.dat", data, size);
    const std::string indexBytes = [&] {
        std::string bytes;
        if (size >= 4) {
            const size_t claimed = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
            bytes.assign(reinterpret_cast<const char *>(data) + 4, std::min(claimed, size - 4));
        }
        return bytes;
    }();

    CSegmentCache cache;
    cache.Init(folder.Path());
    const int64_t dataLength = NAppendFile::RegularFileSize(cache.DataFile());
    for (size_t at = 0; at + CSegmentCacheSegment::kRecordSize <= indexBytes.size(); at += CSegmentCacheSegment::kRecordSize) {
        const CSegmentCacheSegment record =
            CSegmentCacheSegment::Decode(reinterpret_cast<const unsigned char *>(indexBytes.data() + at));
        int contentSize = -1;
        const int64_t position = cache.HasSegOffset(record.mKey, &contentSize);
        if (position < 0)
            continue;
        if (contentSize < 0 || position > dataLength - contentSize)
            std::abort(); // a record that was kept points inside the data file
        if (contentSize == 0)
            continue; // an empty tile: a blank texture, nothing read
        CDataRect image;
        const auto read = CG3D_OsmTiles::ReadCachedTile(cache.DataFile().c_str(), position, contentSize,
                                                        record.mKey.mType, &image);
        if (read == CG3D_OsmTiles::CACHED_TILE_READ && !image.mData)
            std::abort();
        image.DeleteData();
        if (read == CG3D_OsmTiles::CACHED_TILE_UNREADABLE) {
            if (!cache.MarkInvalid(record.mKey) || cache.HasSegOffset(record.mKey, &contentSize) >= 0)
                std::abort(); // an invalidated tile is asked for again, not read again
        }
    }

    static const char kTile[] = "a tile of twenty-six bytes";
    const SOsmTile tile(EOSM_STREETS, 17, 70000, 43000, 0);
    const int64_t stored = std::streamoff(cache.AddToCacheOsm(&tile, kTile, int(sizeof kTile)));
    if (stored < 0)
        std::abort();
    CSegmentCache restarted;
    restarted.Init(folder.Path());
    int storedSize = 0;
    if (restarted.HasSegOffset(tile, &storedSize) != stored || storedSize != int(sizeof kTile))
        std::abort();
    std::string back(sizeof kTile, '\0');
    FILE *file = std::fopen(restarted.DataFile().c_str(), "rb");
    if (!file || fseeko(file, stored, SEEK_SET) != 0 || std::fread(back.data(), 1, back.size(), file) != back.size()
        || std::memcmp(back.data(), kTile, sizeof kTile) != 0)
        std::abort();
    std::fclose(file);
    return 0;
}
