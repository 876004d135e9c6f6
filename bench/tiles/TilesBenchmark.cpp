// GetSegment of level-0 tiles of a 4096 x 4096 container per tile type through one
// container object (its files kept open, as a map view reads them), against decoding the
// same JPEG and WebP tile bytes from memory, so that what reading through the container
// adds shows; and RenderSegment over 1, 3, 5 and 8 layers.
#include "CPictureContainer.h"
#include "CRenderSegment.h"
#include "KRV_CFileIO.h"
#include "TileContainerBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <webp/decode.h>

namespace {

using TileContainerBuilder::SPicture;

// A picture with smooth areas and edges, like a map.
void Paint(SPicture &p)
{
    for (int y = 0; y < p.mHeight; ++y)
        for (int x = 0; x < p.mWidth; ++x) {
            unsigned char *px = p.At(x, y);
            // Rises by one every 3 columns and every 5 rows and wraps at 256: (300, 100) gives 100
            // + 20 = 120, while (900, 0) gives 300 & 255 = 44.
            px[0] = static_cast<unsigned char>((x / 3 + y / 5) & 0xff);
            // Bit 6 of x ^ y makes a chequerboard of 64-pixel squares, and with it the hard edges:
            // (64, 0) gives 200, (64, 64) gives 90.
            px[1] = static_cast<unsigned char>(((x ^ y) & 64) ? 200 : 90);
            // Grows by one every 16 rows, so the 4096 rows run through 0 to 255 exactly once.
            px[2] = static_cast<unsigned char>((y / 16) & 0xff);
        }
}

// Containers are written once per run into one temporary folder.
class Fixture
{
public:
    // The one instance is built on the first call, so the temporary folder exists only once a
    // benchmark asks for it. It lives until the program ends, and QTemporaryDir then removes the
    // folder with its containers.
    static Fixture &Get()
    {
        static Fixture f;
        return f;
    }

    // Returns the index path of the container of this type, painting and writing it only on the
    // first request. Later calls with the same type get the same files, so benchmarks call this
    // before their timed loop and must not change what they read.
    std::string Container(int type)
    {
        auto it = mContainers.find(type);
        if (it != mContainers.end())
            return it->second;
        const std::string index = mDir.path().toStdString() + "/map" + std::to_string(type) + ".idx";
        SPicture picture(4096, 4096);
        Paint(picture);
        TileContainerBuilder::Write(index, picture, 1, type);
        // The path is remembered only after Write has returned, so a later lookup finds a
        // container that has been through the whole writing step.
        return mContainers[type] = index;
    }

    // The stored bytes of tile (x, y) of level 0.
    std::vector<unsigned char> TileBytes(int type, int x, int y)
    {
        // Makes sure the container exists before its index is read directly from disk.
        const std::string index = Container(type);
        int size = 0;
        std::unique_ptr<char[]> idx(KRV_CFileIO::ReadFile(index.c_str(), &size));
        // Entries of 8 bytes start at byte 108 and run row by row, 16 tiles to a row (4096 / 256).
        // Tile (5, 7) is entry 7 * 16 + 5 = 117 and so begins at 108 + 936 = 1044. x and y must
        // lie in 0 to 15.
        const unsigned char *entry = reinterpret_cast<unsigned char *>(idx.get()) + 96 + 12 + 8 * (y * 16 + x);
        // The first four bytes are the offset into the data file, the next four the length, both
        // with the lowest byte first. Reading them through an unsigned pointer keeps bytes of 128
        // and more from being sign-extended and spoiling the sum.
        const int offset = entry[0] | entry[1] << 8 | entry[2] << 16 | entry[3] << 24;
        const int length = entry[4] | entry[5] << 8 | entry[6] << 16 | entry[7] << 24;
        // The whole data file is loaded, but only this tile's range is copied into the result,
        // which therefore stays valid after both buffers are freed.
        std::unique_ptr<char[]> data(KRV_CFileIO::ReadFile(KRV_CFileIO::ReplaceAppStr(index.c_str(), ".dat").c_str(), &size));
        return std::vector<unsigned char>(data.get() + offset, data.get() + offset + length);
    }

    // A container of 16 x 16 tiles that all share one uniform WEBP record.
    std::string Layer(const std::string &name, const std::vector<unsigned char> &record)
    {
        const std::string index = mDir.path().toStdString() + "/" + name + ".idx";
        // Opening with "wb" empties an existing file, so a repeated call with the same name writes
        // the layer afresh. Unlike Container, nothing is cached here.
        std::FILE *f = std::fopen((mDir.path().toStdString() + "/" + name + ".dat").c_str(), "wb");
        std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
        // One entry for each of the 16 x 16 tiles. Only the length is set, to the size of the
        // whole record, so the data file needs to hold that record just once.
        std::vector<Tile::SJpegIndexInfo> tiles(256);
        for (Tile::SJpegIndexInfo &t : tiles)
            t.mLength = int32_t(record.size());
        std::vector<Tile::SMipmapInfo> levels(1);
        levels[0].mTilesAcross = levels[0].mTilesDown = 16;
        Tile::CPictureContainer::WriteIndex(index.c_str(), tiles, levels, Tile::CPictureContainer::TypeWebp, nullptr);
        return index;
    }

private:
    QTemporaryDir mDir;
    std::map<int, std::string> mContainers;
};

void BM_GetSegment(benchmark::State &state)
{
    const std::string index = Fixture::Get().Container(int(state.range(0)));
    // Declared outside the loop so that every iteration reuses it; inside, each pass would also
    // pay for opening the files.
    Tile::CPictureContainer container;
    int i = 0;
    for (auto _ : state) {
        Tile::CDataRect tile;
        // Walks the level row by row: i = 17 reads tile (1, 1), i = 255 reads (15, 15), and i =
        // 256 starts again at (0, 0).
        container.GetSegment(index.c_str(), &tile, i % 16, (i / 16) % 16, 0);
        benchmark::DoNotOptimize(tile.mData);
        // The pixel buffer belongs to the caller and has to be freed on each pass. That happens
        // within the timed part, so its cost counts.
        delete[] tile.mData;
        ++i;
    }
}
BENCHMARK(BM_GetSegment)
    ->ArgName("type")
    ->Arg(Tile::CPictureContainer::TypeJpeg)
    ->Arg(Tile::CPictureContainer::TypeTga32)
    ->Arg(Tile::CPictureContainer::TypeWebp)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegFromMemory(benchmark::State &state)
{
    const std::vector<unsigned char> bytes = Fixture::Get().TileBytes(Tile::CPictureContainer::TypeJpeg, 5, 7);
    // Room for one 256 x 256 tile with three bytes per pixel, allocated once so that the loop
    // measures decoding and not this allocation.
    std::vector<unsigned char> pixels(256 * 256 * 3);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        // The standard handler ends the process on a decoding error, so no return values are
        // checked for that below.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        // libjpeg reads straight from this memory without copying it, so the bytes must outlive
        // the decompressor.
        jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + cinfo.output_scanline * cinfo.output_width * cinfo.output_components;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeJpegFromMemory)->Unit(benchmark::kMillisecond);

void BM_DecodeWebpFromMemory(benchmark::State &state)
{
    const std::vector<unsigned char> record = Fixture::Get().TileBytes(Tile::CPictureContainer::TypeWebp, 5, 7);
    for (auto _ : state) {
        int w = 0, h = 0;
        // The WebP stream starts after the first 8 bytes of the stored record, so these are
        // skipped and taken off the length. The decoder allocates the pixels itself, which is why
        // WebPFree is needed on each pass.
        uint8_t *rgba = WebPDecodeRGBA(record.data() + 8, record.size() - 8, &w, &h);
        benchmark::DoNotOptimize(rgba);
        WebPFree(rgba);
    }
}
BENCHMARK(BM_DecodeWebpFromMemory)->Unit(benchmark::kMillisecond);

// Layer stacks of 1 to 8 containers: base, then ADD, TEXT, SCHUMM (8 bits), MULT in turn.
void BM_RenderSegment(benchmark::State &state)
{
    Fixture &f = Fixture::Get();
    const int count = int(state.range(0));
    const std::string base = f.Container(Tile::CPictureContainer::TypeJpeg);
    const auto uniform = [](unsigned bits, std::vector<unsigned char> value) {
        // Twelve leading bytes, the fourth carrying the bit count, followed by the value: the
        // 32-bit record has 16 bytes, the 8-bit one 13.
        std::vector<unsigned char> r = { 'W', 'P', 1, static_cast<unsigned char>(bits), 0, 1, 0, 0, 0, 1, 0, 0 };
        r.insert(r.end(), value.begin(), value.end());
        return r;
    };
    // Overlays are real bitstreams (not uniform records) so that decoding counts too.
    const std::string add = f.Container(Tile::CPictureContainer::TypeWebp);
    const std::string text = f.Layer("text", uniform(32, { 0, 40, 0, 255 }));
    const std::string shade = f.Layer("shade", uniform(8, { 180 }));
    const std::string mult = f.Container(Tile::CPictureContainer::TypeWebp);
    // Runs parallel to modes: the same index picks a file and its mix mode, so both arrays must
    // keep the same order and length.
    const std::string *cycle[4] = { &add, &text, &shade, &mult };
    const int modes[4] = { SKvLayer::ADD, SKvLayer::TEXT, SKvLayer::SCHUMM, SKvLayer::MULT };
    // The count must be at least 1 because layer 0 is filled unconditionally. With 8 layers, i = 1
    // to 7 gives ADD, TEXT, SCHUMM, MULT, ADD, TEXT, SCHUMM above the base.
    std::vector<SKvLayer> layers(count);
    layers[0].SetFile(base.c_str());
    for (int i = 1; i < count; ++i) {
        layers[i].SetFile(cycle[(i - 1) % 4]->c_str());
        layers[i].mixMode = modes[(i - 1) % 4];
    }
    // One renderer serves all iterations, so whatever it keeps between calls is part of what is
    // measured.
    Tile::CRenderSegment renderer;
    for (auto _ : state) {
        Tile::CDataRect *segment = renderer.RenderSegment(layers.data(), count, 3, 4, 0);
        benchmark::DoNotOptimize(segment->mData);
        // The pixels go first, since their pointer is read from the segment that is deleted next.
        delete[] segment->mData;
        delete segment;
    }
}
BENCHMARK(BM_RenderSegment)->ArgName("layers")->Arg(1)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
