// Reads arbitrary bytes as a tile container the way the map view does: the picture size,
// the level count, every level's grid, and the tiles of each level, decoded by the
// container's own type (JPEG, TGA or WebP). The input is the index and the data file in
// one: a 32-bit little-endian index length, the index, then the data file.
#include "CPictureContainer.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The index and its data file must share a name: one temporary folder holds both.
class ContainerFiles
{
public:
    ContainerFiles()
    {
        char folder[] = "/tmp/velmora-fuzz-tiles-XXXXXX";
        if (!mkdtemp(folder))
            abort();
        m_folder = folder;
        m_index = m_folder + "/t.idx";
        m_data = m_folder + "/t.dat";
    }
    ~ContainerFiles()
    {
        unlink(m_index.c_str());
        unlink(m_data.c_str());
        rmdir(m_folder.c_str());
    }

    const char *index() const { return m_index.c_str(); }
    bool write(const uint8_t *data, size_t size) const
    {
        if (size < 4)
            return false;
        const size_t claimed = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
        const size_t indexBytes = std::min(claimed, size - 4);
        return put(m_index, data + 4, indexBytes) && put(m_data, data + 4 + indexBytes, size - 4 - indexBytes);
    }

private:
    static bool put(const std::string &path, const uint8_t *data, size_t size)
    {
        FILE *file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const bool ok = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && ok;
    }

    std::string m_folder;
    std::string m_index;
    std::string m_data;
};

// Enough tiles to reach every level's first and last entries without turning one input
// into thousands of decodes.
constexpr int kTilesPerLevel = 24;

void readTile(Tile::CPictureContainer &container, const char *index, int x, int y, int level)
{
    Tile::CDataRect image;
    container.GetSegment(index, &image, x, y, level);
    if (image.mData) {
        // Every byte the decoder promised must be there.
        const size_t bytes = size_t(image.mWidth) * size_t(image.mHeight) * size_t(image.mBits / 8);
        volatile unsigned sum = 0;
        for (size_t i = 0; i < bytes; i += 61)
            sum += static_cast<unsigned char>(image.mData[i]);
        if (bytes > 0)
            sum += static_cast<unsigned char>(image.mData[bytes - 1]);
    }
    image.DeleteData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ContainerFiles files;
    if (!files.write(data, size))
        return 0;
    const char *index = files.index();
    Tile::CPictureContainer container;
    int width = 0;
    int height = 0;
    if (container.GetOrigDim(index, &width, &height) != 0)
        return 0;
    container.GetRealDim(index, &width, &height);
    int count = 0;
    container.GetMipmapCount(index, &count);
    for (int level = 0; level < std::min(count, int(Tile::CPictureContainer::kMaxLevels)); ++level) {
        int across = 0;
        int down = 0;
        if (container.GetMipmapInfo(index, level, &across, &down) != 0)
            continue;
        // A grid the index vouches for holds one entry per tile.
        const long long tiles = static_cast<long long>(across) * down;
        if (tiles < 0 || tiles > static_cast<long long>(size) / 8 + 1)
            abort();
        for (long long t = 0; t < std::min<long long>(tiles, kTilesPerLevel); ++t)
            readTile(container, index, int(t % across), int(t / across), level);
        if (tiles > kTilesPerLevel)
            readTile(container, index, across - 1, down - 1, level);
        // Just outside the grid.
        readTile(container, index, across, 0, level);
        readTile(container, index, 0, down, level);
    }
    return 0;
}
