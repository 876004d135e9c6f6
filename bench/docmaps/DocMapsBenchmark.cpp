// Atlas maps on the globe: (a) one 512 x 512 map segment (JPEG, 8-bit TGA mask, 64 x 64
// relief) read from a segment package and decoded as the engine does before it builds the
// patch, without OpenGL, beside plain libjpeg and TGA decodes of the same bytes from memory
// (the floor); a 64-segment map costs 64 times (a). Target under 15 ms a segment.
// (b) The maps at a point among 5,000 map rectangles. Target under 100 us.
//
//   xvfb-run -a bench_docmaps [benchmark flags]
#include "CG3D_Engine.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapSegment.h"
#include "PlainJpegDecode.h"
#include "RatioReporter.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>


#include <cstring>
#include <random>
#include <vector>

namespace {

// Builds one synthetic map segment in a temporary package and times CMapSegment reading it, next
// to bare decodes of the same JPEG and TGA bytes. TheSegment() creates the package on first use,
// and both decode benchmarks share it. The lookup benchmark is independent of it: it fills the
// global map list with random rectangles, queries one point and clears the list again. main makes
// an OpenGL context current before anything runs, then derives the cost of a 64-segment map from
// the measured time.
constexpr int kSide = 512;
constexpr int kRelief = 64;
constexpr int kPackageOffset = 4096; // the segment lies inside a package, as on disk

// Writes the low byte first whatever the host's byte order: 512 becomes 0, 2, 0, 0. The array must
// already reach to at + 4.
void PutInt(QByteArray &bytes, int at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

void PutDouble(QByteArray &bytes, int at, double value)
{
    // Copying the bits into an integer allows the same low-byte-first shifts as in PutInt, which a
    // double does not support.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = char((bits >> (8 * i)) & 0xFF);
}

// Owns the temporary folder, so the package file exists as long as this object. The JPEG and TGA
// bytes are kept as well, for the floor benchmark to decode from memory.
struct Segment {
    QTemporaryDir dir;
    std::string package;
    QByteArray jpeg;
    QByteArray tga;

    Segment()
    {
        QImage picture(kSide, kSide, QImage::Format_RGB32);
        // The fixed seed gives the same picture on every run. The noise keeps the JPEG from
        // shrinking to a few smooth blocks, and the sums stay below 256: red reaches at most 80 +
        // 102 + 29 = 211.
        std::mt19937 random(5);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                picture.setPixel(x, y, qRgb(int(80 + x / 5 + random() % 30), int(120 + y / 6 + random() % 30),
                                            int(90 + random() % 40)));
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 85);
        // An uncompressed 8-bit grey TGA, top row first: opaque inside a frame.
        tga = QByteArray(18, '\0');
        tga[2] = 3;
        // Width and height are stored low byte first, so 512 becomes 0 and 2.
        tga[12] = char(kSide & 0xFF);
        tga[13] = char(kSide >> 8);
        tga[14] = char(kSide & 0xFF);
        tga[15] = char(kSide >> 8);
        tga[16] = 8;
        tga[17] = 0x20;
        // Pixels 9 to 503 in both directions are opaque, which leaves a transparent border around
        // 495 x 495 pixels.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                tga += char(x > 8 && y > 8 && x < kSide - 8 && y < kSide - 8 ? 255 : 0);
        QByteArray relief(16, '\0');
        PutInt(relief, 4, kRelief);
        PutInt(relief, 8, kRelief);
        PutInt(relief, 12, 16);
        // The 4,096 samples climb from 0 to 2999 and start again, ending at 1095. At two bytes
        // each they bring the relief block to 16 + 8,192 = 8,208 bytes.
        for (int i = 0; i < kRelief * kRelief; ++i) {
            const int16_t h = int16_t(i % 3000);
            relief += QByteArray(reinterpret_cast<const char *>(&h), 2);
        }
        QByteArray header(CMapSegment::kHeaderSize, '\0');
        std::memcpy(header.data(), "MSEG", 4);
        PutInt(header, 4, CMapSegment::kStructSize);
        PutInt(header, 8, 1);
        PutDouble(header, 16, 55.0);
        PutDouble(header, 24, 47.0);
        PutDouble(header, 32, 15.0);
        PutDouble(header, 40, 5.0);
        // Block positions count from the start of the segment header, not of the package, so
        // kPackageOffset is not added. Each position is the previous one plus the previous length,
        // and has to follow the order in which the blocks are written below.
        const int jpegAt = CMapSegment::kHeaderSize;
        PutInt(header, 72, jpegAt);
        PutInt(header, 76, jpeg.size());
        PutInt(header, 80, jpegAt + jpeg.size());
        PutInt(header, 84, tga.size());
        PutInt(header, 88, jpegAt + jpeg.size() + tga.size());
        PutInt(header, 92, relief.size());
        PutInt(header, 96, 2);
        PutInt(header, 100, 5);
        package = dir.filePath(QStringLiteral("map.dat")).toStdString();
        QFile file(QString::fromStdString(package));
        file.open(QIODevice::WriteOnly);
        // The filler puts the header at exactly the offset that BM_SegmentDecode passes to
        // ReadMapSegment. The file is closed when the constructor ends, before a reader opens it.
        file.write(QByteArray(kPackageOffset, 'p') + header + jpeg + tga + relief);
    }
};

Segment &TheSegment()
{
    static Segment segment;
    return segment;
}

void BM_SegmentDecode(benchmark::State &state)
{
    Segment &s = TheSegment();
    for (auto _ : state) {
        // New objects in each pass make every read start from nothing. The pixel data is released
        // inside the loop, so the measured time includes freeing it.
        CMapSegment segment;
        CGraflibJpeg graphics;
        CGraflibTga alpha;
        CGraflibTga profile;
        if (!segment.ReadMapSegment(s.package.c_str(), kPackageOffset, &graphics, &alpha, &profile))
            state.SkipWithError("the segment was not read");
        benchmark::DoNotOptimize(graphics.mData);
        graphics.DeleteData();
        alpha.DeleteData();
        profile.DeleteData();
    }
}

void BM_PlainDecodeFloor(benchmark::State &state)
{
    Segment &s = TheSegment();
    // Both buffers live outside the loop; the mask keeps its capacity, so only the first pass has
    // to allocate it. The relief has no counterpart in this floor.
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> mask;
    for (auto _ : state) {
        PlainJpegDecode(s.jpeg, pixels);
        // An uncompressed TGA is its header and the rows.
        mask.assign(s.tga.constData() + 18, s.tga.constData() + s.tga.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(mask.data());
    }
}

void BM_InsideMapinfo(benchmark::State &state)
{
    CG3D_Engine engine;
    // The list is global, so it is emptied before filling and again at the end; otherwise entries
    // from elsewhere would add to the 5,000 or these would remain.
    CG3D_Engine::ClearMapInfoVec();
    std::mt19937 random(3);
    for (int i = 0; i < 5000; ++i) {
        SMapInfoFile map;
        map.mKmzFile = "m" + std::to_string(i);
        // The ranges keep each rectangle within the globe: west is at most 159 and the width at
        // most 20, so east ends at 179 and none crosses the date line. North ends at 79 in the
        // same way.
        map.mWest = -180.0 + double(random() % 340);
        map.mEast = map.mWest + 1.0 + double(random() % 20);
        map.mSouth = -80.0 + double(random() % 150);
        map.mNorth = map.mSouth + 1.0 + double(random() % 10);
        GlobalMapInfoVec().push_back(map);
    }
    engine.mAbstandErde = 5000.0;
    std::vector<SMapInfoFile *> found;
    for (auto _ : state) {
        engine.InsideMapinfo(10.0, 50.0, &found);
        benchmark::DoNotOptimize(found.data());
    }
    CG3D_Engine::ClearMapInfoVec();
}

} // namespace

BENCHMARK(BM_SegmentDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDecodeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsideMapinfo)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // UseRealTime appends "/real_time" to the reported name, so the lookups have to include it.
    reporter.printRatio("BM_SegmentDecode/real_time", "BM_PlainDecodeFloor/real_time");
    const auto segment = reporter.times().find("BM_SegmentDecode/real_time");
    // A benchmark filter can leave the segment benchmark out, and then there is no time to scale.
    // At 10 ms a segment the line would show 640 ms.
    if (segment != reporter.times().end())
        std::printf("a map of 64 segments: %.1f ms\n", 64.0 * segment->second);
    benchmark::Shutdown();
    return 0;
}
