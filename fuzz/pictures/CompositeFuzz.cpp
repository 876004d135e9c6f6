// Composes the segments of one to three layers' tile containers the way the map view does:
// the base container's tile with the others mixed in by their modes (alpha, text, hill
// shading, multiplication). The input: a byte with the layer count and the modes of layers
// 2 and 3, three bytes of text colour, then per layer a 32-bit little-endian length and that
// many bytes in the form the tile target reads (index length, index, data file).
#include "CRenderSegment.h"
#include "SKvLayer.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kMaxLayers = 3;

size_t readLength(const uint8_t *data)
{
    return size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
}

bool put(const std::string &path, const uint8_t *data, size_t size)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// One index and data file per layer in a temporary folder of the process.
class LayerFiles
{
public:
    LayerFiles()
    {
        char folder[] = "/tmp/velmora-fuzz-composite-XXXXXX";
        if (!mkdtemp(folder))
            abort();
        m_folder = folder;
    }
    ~LayerFiles()
    {
        for (int i = 0; i < kMaxLayers; ++i) {
            unlink(index(i).c_str());
            unlink(dataFile(i).c_str());
        }
        rmdir(m_folder.c_str());
    }

    std::string index(int layer) const { return m_folder + "/l" + std::to_string(layer) + ".idx"; }
    std::string dataFile(int layer) const { return m_folder + "/l" + std::to_string(layer) + ".dat"; }

    // Writes one layer's container from its part of the input; an empty part is no files.
    bool write(int layer, const uint8_t *data, size_t size) const
    {
        unlink(index(layer).c_str());
        unlink(dataFile(layer).c_str());
        if (size < 4)
            return true;
        const size_t indexBytes = std::min(readLength(data), size - 4);
        return put(index(layer), data + 4, indexBytes)
            && put(dataFile(layer), data + 4 + indexBytes, size - 4 - indexBytes);
    }

private:
    std::string m_folder;
};

void render(Tile::CRenderSegment &renderer, SKvLayer *layers, int count, int x, int y, int level)
{
    Tile::CDataRect *segment = renderer.RenderSegment(layers, count, x, y, level);
    if (!segment)
        return;
    if (segment->mData && segment->mWidth > 0 && segment->mHeight > 0) {
        const size_t bytes = size_t(segment->mWidth) * size_t(segment->mHeight) * (segment->mBits / 8);
        volatile unsigned char last = bytes ? segment->mData[bytes - 1] : 0; // the whole segment is there
        (void)last;
    }
    segment->DeleteData();
    delete segment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const LayerFiles files;
    if (size < 4)
        return 0;
    const int count = 1 + data[0] % kMaxLayers;
    SKvLayer layers[kMaxLayers];
    size_t at = 4;
    for (int i = 0; i < count; ++i) {
        size_t part = 0;
        if (at + 4 <= size) {
            part = std::min(readLength(data + at), size - at - 4);
            at += 4;
        }
        if (!files.write(i, data + at, part))
            return 0;
        at += part;
        layers[i].SetFile(files.index(i).c_str());
        // The base is laid down as it is; the others take their mode from the first byte.
        layers[i].mixMode = i == 0 ? SKvLayer::ADD : (data[0] >> (2 * i)) & 3;
        layers[i].rgb.Set(data[1], data[2], data[3]);
    }
    Tile::CRenderSegment renderer;
    render(renderer, layers, count, 0, 0, 0);
    render(renderer, layers, count, 1, 0, 0);
    render(renderer, layers, count, 0, 1, 0);
    render(renderer, layers, count, 0, 0, 1);
    return 0;
}
