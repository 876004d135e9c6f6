/*
 * Measures how long reading a relief file takes compared with decoding its picture alone. One set
 * of scratch files is written before the first run: a JPEG, and two relief files that wrap this
 * JPEG with the same heights, once as a PNG and once as raw samples. Each benchmark opens its file
 * anew in every iteration, and the reporter divides the relief times by the plain decode's. That
 * decode therefore has to be registered, and so run, first.
 */
#include "ReliefImages.h"
#include "ReliefMapSegment.h"
#include "ReliefPngFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kPictureSide = 2048;
constexpr int kProfileSide = 1024;

Bytes ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes v low byte first: 1024 at offset 4 becomes 00 04 00 00. The buffer must already reach at
// + 4, as nothing here grows it.
void Put32(Bytes &b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

void Put64(Bytes &b, std::size_t at, double v)
{
    std::memcpy(&b[at], &v, 8);
}

// The scratch files: the picture alone and the two relief files.
struct Files
{
    std::string folder, picture, pngRelief, rawRelief;

    Files()
    {
        // mkdtemp replaces the XXXXXX in place, so the name has to be a writable array.
        char name[] = "/tmp/relief_load_benchXXXXXX";
        folder = mkdtemp(name) ? name : "/tmp";
        picture = folder + "/picture.jpg";
        Bytes rgb(std::size_t(kPictureSide) * kPictureSide * 3);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                unsigned char *p = &rgb[(std::size_t(y) * kPictureSide + x) * 3];
                p[0] = static_cast<unsigned char>(128 + 100 * std::sin(x * 0.01));
                p[1] = static_cast<unsigned char>(128 + 100 * std::cos(y * 0.013));
                p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
            }
        NMap3D::CGraphicsJpeg().WriteJpeg(picture.c_str(), kPictureSide, kPictureSide, rgb.data(), 85);

        Bytes heights(std::size_t(kProfileSide) * kProfileSide * 2);
        for (int y = 0; y < kProfileSide; ++y)
            for (int x = 0; x < kProfileSide; ++x) {
                const int16_t h = int16_t(1500 * std::sin(x * 0.02) * std::cos(y * 0.015));
                std::memcpy(&heights[(std::size_t(y) * kProfileSide + x) * 2], &h, 2);
            }
        const std::string png = folder + "/profile.png";
        map3d_graphics_png_write(png.c_str(), heights.data(), kProfileSide, kProfileSide, 16);

        // These 16 bytes go ahead of the samples: the side at 4 and again at 8, 16 at 12, the
        // first four left zero. With 1024 x 1024 two-byte samples the block comes to 16 + 2097152
        // = 2097168 bytes.
        Bytes raw(16, 0);
        Put32(raw, 4, kProfileSide);
        Put32(raw, 8, kProfileSide);
        Put32(raw, 12, 16);
        raw.insert(raw.end(), heights.begin(), heights.end());

        pngRelief = folder + "/png.g3dmap";
        rawRelief = folder + "/raw.g3dmap";
        WriteRelief(pngRelief, ReadAll(picture), ReadAll(png), 3);
        WriteRelief(rawRelief, ReadAll(picture), raw, 10);
        std::remove(png.c_str());
    }
    ~Files()
    {
        // rmdir takes only an empty folder, so the files go first.
        for (const std::string &f : { picture, pngRelief, rawRelief })
            std::remove(f.c_str());
        rmdir(folder.c_str());
    }

    // Lays out a 128-byte header, the JPEG and then the profile, with offsets counted from the
    // start of the file. A JPEG of 500000 bytes puts 128 at 72, 500000 at 76 and 500128 at 88.
    static void WriteRelief(const std::string &path, const Bytes &jpeg, const Bytes &profile, uint32_t profType)
    {
        Bytes b(128, 0);
        std::memcpy(b.data(), "MSEG", 4);
        Put32(b, 4, 112);
        Put64(b, 16, 55.5);
        Put64(b, 24, 47);
        Put64(b, 32, 15.5);
        Put64(b, 40, 5.5);
        Put32(b, 72, 128);
        Put32(b, 76, uint32_t(jpeg.size()));
        Put32(b, 88, uint32_t(128 + jpeg.size()));
        Put32(b, 92, uint32_t(profile.size()));
        Put32(b, 96, 1);
        Put32(b, 104, profType);
        b.insert(b.end(), jpeg.begin(), jpeg.end());
        b.insert(b.end(), profile.begin(), profile.end());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
    }
};

Files &files()
{
    static Files f;
    return f;
}

// ru_maxrss is in KiB on Linux. It is the highest value of the whole process so far, so a later
// benchmark's figure also covers the earlier ones and the writing of the scratch files.
void PeakMemory(benchmark::State &state)
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

// The floor: libjpeg alone decoding the same picture into one buffer.
void BM_PlainJpegDecode(benchmark::State &state)
{
    const std::string &path = files().picture;
    for (auto _ : state) {
        FILE *file = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct d;
        jpeg_error_mgr errors;
        // The error handler has to be in place before jpeg_create_decompress, which may already
        // report through it.
        d.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&d);
        jpeg_stdio_src(&d, file);
        jpeg_read_header(&d, TRUE);
        jpeg_start_decompress(&d);
        // The output sizes are valid only after jpeg_start_decompress, so the buffer cannot be
        // made earlier.
        const std::size_t rowBytes = std::size_t(d.output_width) * d.output_components;
        std::vector<unsigned char> pixels(rowBytes * d.output_height);
        while (d.output_scanline < d.output_height) {
            // jpeg_read_scanlines advances output_scanline itself, so the row's address is worked
            // out anew before each call.
            JSAMPROW row = pixels.data() + rowBytes * d.output_scanline;
            jpeg_read_scanlines(&d, &row, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
    PeakMemory(state);
}
BENCHMARK(BM_PlainJpegDecode)->Unit(benchmark::kMillisecond);

void ReadRelief(benchmark::State &state, const std::string &path, int expectedSide)
{
    for (auto _ : state) {
        NMap3D::CMapSegment segment;
        // The order matters: mProfile is looked at only after a return of 0.
        if (segment.ReadMapSegment(path) != 0 || segment.mProfile->mWidth != expectedSide) {
            state.SkipWithError("the relief file was not read");
            break;
        }
        // Freed in every iteration so that the buffers do not pile up; the release counts in the
        // measured time.
        delete[] segment.mTexture->mData;
        delete[] segment.mProfile->mData;
    }
    PeakMemory(state);
}

void BM_ReliefWithPngProfile(benchmark::State &state)
{
    // The PNG profile was written 1024 wide but is expected back at 256, a quarter of the side,
    // while the raw one keeps its 1024.
    ReadRelief(state, files().pngRelief, 256);
}
BENCHMARK(BM_ReliefWithPngProfile)->Unit(benchmark::kMillisecond);

void BM_ReliefWithRawProfile(benchmark::State &state)
{
    ReadRelief(state, files().rawRelief, kProfileSide);
}
BENCHMARK(BM_ReliefWithRawProfile)->Unit(benchmark::kMillisecond);

// Prints each relief read's time as a ratio to the plain decode of the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Called as results come in, so the floor is known once the plain decode is done: 20 ms there
    // and 50 ms for a read print 2.50. Both sides need the same time unit, and without a floor no
    // ratio is printed.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.benchmark_name().find("PlainJpegDecode") != std::string::npos)
                floor = run.GetAdjustedRealTime();
            else if (floor > 0)
                std::printf("%s: ratio to the plain decode %.2f\n", run.benchmark_name().c_str(),
                            run.GetAdjustedRealTime() / floor);
        }
    }

private:
    double floor = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    files();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
