#include "GlobalMemory.h"

#include <malloc.h>

namespace {

// A tile's decoded pixels are 192 or 256 KB, a draped map segment's up to 1 MB. By default
// the C library maps each such block fresh and unmaps it when freed, and gives the top of
// the heap back once 128 KB of it are free: every arriving tile then touches new pages,
// and their faults cost as much again as its decoding (tile_layer_bench). Blocks below this
// size come from the heap and are reused; larger ones (level-0 textures) are still mapped.
constexpr int kMappedFrom = 4 * 1024 * 1024;
// Free memory at the top of the heap that is kept for reuse: a few positions' tiles.
constexpr int kKeptAtTop = 16 * 1024 * 1024;

} // namespace

void GlobalKeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
}
