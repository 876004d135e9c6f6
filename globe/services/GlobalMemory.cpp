#include "GlobalMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A tile's decoded pixels are 192 or 256 KB, a draped map segment's up to 1 MB. By default
// the C library maps each such block fresh and unmaps it when freed, and gives the top of
// the heap back once 128 KB of it are free: every arriving tile then touches new pages,
// and their faults cost as much again as its decoding (tile_layer_bench). Blocks below this
// size come from the heap and are reused; larger ones (level-0 textures) are still mapped.
constexpr int kMappedFrom = 4 * 1024 * 1024;
// Free memory at the top of the heap that is kept for reuse: a few positions' tiles.
constexpr int kKeptAtTop = 16 * 1024 * 1024;
// The heap the start fills (the pictures, the renderer's textures and buffers, Qt's
// widgets) is reserved in one growth and marked for huge pages, so that it is touched a huge
// page at a time: page by page it took some 15,000 faults before the first globe. Nothing of
// the reserve is resident before it is written. It stays while less than the reserve and
// the kept memory above is free at the top of the heap; a heap given back below it grows
// again in small pages, as before.
constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr int kStartHeap = 64 * 1024 * 1024;
// The C library's own padding of each growth of the heap.
constexpr int kDefaultTopPad = 128 * 1024;
// Larger than the free memory at the top of the heap before the reserve, so that this
// block is the one that makes the heap grow.
constexpr std::size_t kFirstGrowth = 1024 * 1024;

void ReserveStartHeap()
{
    mallopt(M_TOP_PAD, kStartHeap);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Through a volatile pointer: a block freed unused may be left out by the compiler.
    void *volatile first = std::malloc(kFirstGrowth);
    std::free(first);
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    if (top > from)
        madvise(reinterpret_cast<void *>(from), top - from, MADV_HUGEPAGE);
}

} // namespace

void GlobalKeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kStartHeap + kKeptAtTop);
    ReserveStartHeap();
}
