// tilecache-tool dump FOLDER: one line per index record of the tile cache in FOLDER:
//   key, own position, content position, size, and "invalid" for a marked record.
// tilecache-tool stress FOLDER COUNT [--crash-at STEP]: adds COUNT tiles whose bytes are a
//   function of their key and prints each key once its add has returned. With --crash-at
//   the process ends at once at that step of an add (after-data, mid-index, after-index)
//   or, after the adds, in the middle of marking the first tile invalid (mid-invalidate).
#include "CSegmentCache.h"
#include "CSegmentCacheSegment.h"
#include "StressTile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tilecache-tool dump FOLDER\n"
                         "       tilecache-tool stress FOLDER COUNT [--crash-at after-data|mid-index|"
                         "after-index|mid-invalidate]\n");
    return 2;
}

bool gCrash = false;
CSegmentCache::ECrashPoint gCrashAt = CSegmentCache::CRASH_AFTER_DATA;
int gCrashAdd = 0;    // the add during which the process ends
int gCurrentAdd = -1; // -1 while invalidating

void CrashHere(CSegmentCache::ECrashPoint point)
{
    if (!gCrash || point != gCrashAt)
        return;
    if (point == CSegmentCache::CRASH_MID_INVALIDATE || gCurrentAdd == gCrashAdd) {
        std::fflush(stdout);
        _exit(3);
    }
}

int Dump(const std::string &folder)
{
    const std::string path = folder + "/osmcache.idx";
    std::FILE *index = std::fopen(path.c_str(), "rb");
    if (!index) {
        std::fprintf(stderr, "tilecache-tool: cannot open %s\n", path.c_str());
        return 1;
    }
    unsigned char bytes[CSegmentCacheSegment::kRecordSize];
    while (std::fread(bytes, sizeof bytes, 1, index) == 1) {
        const CSegmentCacheSegment r = CSegmentCacheSegment::Decode(bytes);
        std::printf("%s own=%lld content=%lld size=%d%s\n", r.mKey.info().c_str(), (long long)r.mOwnPos,
                    (long long)r.mContentPos, r.mSize, r.mKey.mType == CSegment::kAnyType ? " invalid" : "");
    }
    std::fclose(index);
    return 0;
}

int Stress(const std::string &folder, int count)
{
    CSegmentCache cache;
    cache.Init(folder);
    cache.SetCrashCallback(CrashHere);
    for (int n = 0; n < count; ++n) {
        const SOsmTile tile = StressTile::Key(n);
        const std::vector<unsigned char> content = StressTile::Content(tile);
        gCurrentAdd = n;
        if (cache.AddToCacheOsm(&tile, content.data(), int(content.size())) < 0) {
            std::fprintf(stderr, "tilecache-tool: add failed: %s\n", tile.ToString().c_str());
            return 1;
        }
        std::printf("%s\n", tile.ToString().c_str());
        std::fflush(stdout);
    }
    gCurrentAdd = -1;
    if (gCrash && gCrashAt == CSegmentCache::CRASH_MID_INVALIDATE && count > 0) {
        std::printf("invalidate %s\n", StressTile::Key(0).ToString().c_str());
        std::fflush(stdout);
        cache.MarkInvalid(StressTile::Key(0));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0)
        return Dump(argv[2]);
    if ((argc == 4 || argc == 6) && std::strcmp(argv[1], "stress") == 0) {
        const int count = std::atoi(argv[3]);
        if (count < 0)
            return Usage();
        if (argc == 6) {
            if (std::strcmp(argv[4], "--crash-at") != 0)
                return Usage();
            const char *step = argv[5];
            if (std::strcmp(step, "after-data") == 0)
                gCrashAt = CSegmentCache::CRASH_AFTER_DATA;
            else if (std::strcmp(step, "mid-index") == 0)
                gCrashAt = CSegmentCache::CRASH_MID_INDEX;
            else if (std::strcmp(step, "after-index") == 0)
                gCrashAt = CSegmentCache::CRASH_AFTER_INDEX;
            else if (std::strcmp(step, "mid-invalidate") == 0)
                gCrashAt = CSegmentCache::CRASH_MID_INVALIDATE;
            else
                return Usage();
            // In the middle of the run, so that the adds before it have stored their tiles.
            gCrash = true;
            gCrashAdd = count / 2;
        }
        return Stress(argv[2], count);
    }
    return Usage();
}
