// DownScaleFix2 against QImage::scaled(..., Qt::SmoothTransformation) on the same pixels:
// a whole-map reduction (4096 x 2048 to 1024 x 512) and a logo-sized one (1024 x 1024 to
// 16 x 16), for 24- and 32-bit pictures.
#include "CGraflib.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// The codec base is abstract; reductions need no file format.
class CPicture : public CGraflib
{
public:
    bool Read(const char *, SFileReadInfo *) override { return false; }

protected:
    int WriteImage(const char *, FileIO *) override { return 0; }
};

std::vector<unsigned char> Pattern(int w, int h, int bpp)
{
    // Widening w first makes the whole product size_t, so large pictures do not overflow int.
    std::vector<unsigned char> px(size_t(w) * h * bpp);
    // i * 7 alone repeats every 256 bytes; the second term shifts the pattern by one every 4,096
    // bytes, so byte 0 is 0 and byte 4096 is 1.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<unsigned char>((i * 7 + i / 4096) & 0xff);
    return px;
}

void Args(benchmark::internal::Benchmark *b)
{
    // The order of the names and values must match the state.range(0) to state.range(4) reads in
    // both benchmarks.
    b->ArgNames({ "w", "h", "nw", "nh", "bits" });
    for (int bits : { 24, 32 }) {
        b->Args({ 4096, 2048, 1024, 512, bits });
        b->Args({ 1024, 1024, 16, 16, bits });
    }
    b->Unit(benchmark::kMillisecond);
}

void BM_DownScaleFix2(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const int nw = int(state.range(2)), nh = int(state.range(3));
    const int bits = int(state.range(4));
    const std::vector<unsigned char> source = Pattern(w, h, bits / 8);
    CPicture picture;
    for (auto _ : state) {
        // Each pass needs the full-size pixels and dimensions again, so the picture is refilled
        // off the clock. DeleteData, also untimed, releases its buffer before the next pass.
        state.PauseTiming();
        picture.mData = new unsigned char[source.size()];
        std::memcpy(picture.mData, source.data(), source.size());
        picture.mWidth = w;
        picture.mHeight = h;
        picture.mBits = unsigned(bits);
        state.ResumeTiming();
        benchmark::DoNotOptimize(picture.DownScaleFix2(nw, nh));
        state.PauseTiming();
        picture.DeleteData();
        state.ResumeTiming();
    }
    // Throughput counts source bytes, not result bytes: 4096 x 2048 at 24 bits is 25,165,824 a
    // pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(BM_DownScaleFix2)->Apply(Args);

void BM_QImageSmooth(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const int nw = int(state.range(2)), nh = int(state.range(3));
    const int bits = int(state.range(4));
    const std::vector<unsigned char> source = Pattern(w, h, bits / 8);
    // This QImage constructor uses the vector's memory without copying, so source has to outlive
    // image. The row length is passed because the rows are packed, 4096 * 24 / 8 = 12,288 bytes,
    // while Qt would otherwise assume rows aligned to 4 bytes.
    const QImage image(source.data(), w, h, w * bits / 8,
                       bits == 24 ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    for (auto _ : state) {
        QImage scaled = image.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(BM_QImageSmooth)->Apply(Args);

} // namespace

BENCHMARK_MAIN();
