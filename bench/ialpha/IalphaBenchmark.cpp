// Read plus RemoveAlphaBorder of 200 map thumbnails of 256 x 192 pixels (target: at most
// 3 ms per thumbnail on one core), against decoding the same JPEG and PNG parts straight
// from memory with libjpeg and libpng.
#include "NLittleEndian.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

constexpr int kThumbnails = 200;
constexpr int kWidth = 256;
constexpr int kHeight = 192;

// Thumbnails with a map-like picture (smooth land and water shades, a few roads) and a
// transparent margin that differs from one to the next.
struct SThumbnails {
    // Writes each picture to a file for the full reader and also keeps its JPEG and PNG parts in
    // memory for the direct decoders, so both benchmarks work on the same data.
    SThumbnails()
    {
        for (int i = 0; i < kThumbnails; ++i) {
            ZEPH_CGraflibAlpha picture;
            picture.mWidth = kWidth;
            picture.mHeight = kHeight;
            picture.mBits = 32;
            picture.mData = new unsigned char[kWidth * kHeight * 4];
            // Runs from 4 to 19 pixels and repeats every 16 pictures. At 19 the visible part is
            // 218 x 154.
            const int margin = 4 + i % 16;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    unsigned char *p = picture.mData + (y * kWidth + x) * 4;
                    // A disc whose centre and size vary with i % 30: 0 gives centre (128, 96) and
                    // radius 50, 20 gives centre (128, 86) and radius about 51.
                    const bool water = (x - 128) * (x - 128) + (y - 96 + i % 30) * (y - 96) < 2500;
                    const bool road = (x + 2 * y + i) % 53 == 0;
                    // The shades stay within a byte: red reaches 120 + 63 = 183 on land, green 150
                    // + 31 = 181.
                    p[0] = road ? 220 : water ? 90 : static_cast<unsigned char>(120 + x / 4);
                    p[1] = road ? 60 : water ? 140 : static_cast<unsigned char>(150 + y / 6);
                    p[2] = road ? 40 : water ? 210 : 90;
                    p[3] = x >= margin && x < kWidth - margin && y >= margin && y < kHeight - margin ? 255 : 0;
                }
            }
            const std::string bytes = picture.Encode();
            const std::string path = dir.filePath(QString("T_%1.ialpha").arg(i)).toStdString();
            // The temporary stream is flushed and closed at the end of this statement, so the file
            // is complete before anything reads it.
            std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
            paths.push_back(path);
            // The JPEG length is at offset 16 of a 32-byte header; the JPEG follows, then the PNG
            // up to the end. With n = 5000 the JPEG takes bytes 32 to 5031 and the PNG starts at
            // 5032.
            const int n = NLittleEndian::Get32(reinterpret_cast<const unsigned char *>(bytes.data()) + 16);
            jpegParts.push_back(bytes.substr(32, size_t(n)));
            pngParts.push_back(bytes.substr(size_t(32 + n)));
        }
    }

    // Deletes the files when destroyed, so it has to live as long as paths is in use.
    QTemporaryDir dir;
    std::vector<std::string> paths;
    std::vector<std::string> jpegParts;
    std::vector<std::string> pngParts;
};

// Built on the first call; both benchmarks fetch it before their loops, so the encoding is not
// timed.
const SThumbnails &Thumbnails()
{
    static const SThumbnails thumbnails;
    return thumbnails;
}

void BM_ReadAndCrop(benchmark::State &state)
{
    const SThumbnails &t = Thumbnails();
    for (auto _ : state) {
        for (const std::string &path : t.paths) {
            ZEPH_CGraflibAlpha thumbnail;
            if (!thumbnail.Read(path.c_str())) {
                state.SkipWithError("unreadable thumbnail");
                // SkipWithError does not leave the function, so the return is what stops the
                // remaining work.
                return;
            }
            thumbnail.RemoveAlphaBorder();
            benchmark::DoNotOptimize(thumbnail.mData);
        }
    }
    // Gives seconds per thumbnail: an iteration of 400 ms over 200 thumbnails shows as 2 ms.
    state.counters["per_thumbnail"] =
        benchmark::Counter(double(kThumbnails), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadAndCrop)->Unit(benchmark::kMillisecond);

// pub must stay the first member, because the error handler casts libjpeg's pointer to it back to
// the whole struct.
struct SJpegJump {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

bool DecodeJpeg(const std::string &part, std::vector<unsigned char> &rgb)
{
    jpeg_decompress_struct d;
    SJpegJump errors;
    d.err = jpeg_std_error(&errors.pub);
    // libjpeg's default handler ends the process; this one jumps back into DecodeJpeg instead.
    errors.pub.error_exit = [](j_common_ptr info) { longjmp(reinterpret_cast<SJpegJump *>(info->err)->jump, 1); };
    jpeg_create_decompress(&d);
    // setjmp returns 0 at first and 1 after a decoding error, which then frees the decoder and
    // reports failure. rgb belongs to the caller, so the jump skips no destructor.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char *>(part.data()), part.size());
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    // The output size is known only after jpeg_start_decompress. Three bytes per pixel fit the RGB
    // that libjpeg gives for colour pictures by default: 256 * 192 * 3 = 147,456 bytes.
    rgb.resize(size_t(d.output_width) * d.output_height * 3);
    while (d.output_scanline < d.output_height) {
        // output_scanline advances with each row read, so it both places the row and ends the
        // loop.
        JSAMPROW row = rgb.data() + size_t(d.output_scanline) * d.output_width * 3;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}

bool DecodePng(const std::string &part, std::vector<unsigned char> &grey)
{
    png_image image;
    // libpng's simplified reader requires a zeroed struct with the version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, part.data(), part.size()))
        return false;
    // Chosen between the two calls so that libpng converts to one grey byte per pixel, 49,152 in
    // all; the row stride of 0 below means tightly packed rows.
    image.format = PNG_FORMAT_GRAY;
    grey.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr) != 0;
}

void BM_DecodePartsDirectly(benchmark::State &state)
{
    const SThumbnails &t = Thumbnails();
    // Both buffers outlive the loops, so they are allocated for the first thumbnail and reused for
    // the rest.
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> grey;
    for (auto _ : state) {
        for (int i = 0; i < kThumbnails; ++i) {
            if (!DecodeJpeg(t.jpegParts[size_t(i)], rgb) || !DecodePng(t.pngParts[size_t(i)], grey)) {
                state.SkipWithError("undecodable part");
                return;
            }
            benchmark::DoNotOptimize(rgb.data());
            benchmark::DoNotOptimize(grey.data());
        }
    }
    state.counters["per_thumbnail"] =
        benchmark::Counter(double(kThumbnails), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodePartsDirectly)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main prints no ratio; compare the per_thumbnail values of the two rows.
BENCHMARK_MAIN();
