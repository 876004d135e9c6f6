#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Area-average reduction of a raster in integer fixed point with S fraction bits. Each
// destination pixel is the weighted mean of the source pixels under its box; the weights
// are the covered fractions of rows and columns. The accumulator is 32-bit per channel,
// which is why the caller picks fewer fraction bits the more source pixels fall under one
// destination pixel.
namespace NAreaReduce {

// The source rows (or columns) under one destination row (or column) and the weights of
// the first and last of them; every row between has weight 2^S.
struct SSpan {
    int first;
    int last;
    int32_t firstWeight;
    int32_t lastWeight;
};

// Box i covers [i * step, (i + 1) * step) in fixed point, cut at the source's far edge.
inline void MakeSpans(std::vector<SSpan> &spans, int count, int64_t step, int sourceSize, int S)
{
    const int64_t end = int64_t(sourceSize) << S;
    spans.resize(count);
    for (int i = 0; i < count; ++i) {
        const int64_t lo = i * step;
        const int64_t hi = (i + 1) * step < end ? (i + 1) * step : end;
        SSpan &s = spans[i];
        s.first = int(lo >> S);
        s.last = hi > lo ? int((hi - 1) >> S) : s.first;
        if (s.last >= sourceSize)
            s.last = sourceSize - 1;
        if (s.first > s.last)
            s.first = s.last;
        // A box that ends on a pixel border weights its last pixel fully.
        const int64_t firstEnd = (int64_t(s.first) + 1) << S;
        s.firstWeight = int32_t((hi < firstEnd ? hi : firstEnd) - lo);
        s.lastWeight = int32_t(hi - (int64_t(s.last) << S));
        if (s.first == s.last)
            s.lastWeight = s.firstWeight;
    }
}

template <class Sample>
inline int32_t Load(const unsigned char *p)
{
    Sample v;
    std::memcpy(&v, p, sizeof v);
    return int32_t(v);
}

template <class Sample>
inline void Store(unsigned char *p, int32_t v)
{
    const Sample s = Sample(v);
    std::memcpy(p, &s, sizeof s);
}

// Sample is the type of one channel value (unsigned char, or int16_t for 16-bit
// samples); Channels byte positions per pixel are averaged on their own.
// heightDivisor is the number of boxes the source height is cut into (normally
// newHeight); only the first newHeight of them are computed.
template <class Sample, int Channels, int S>
void Reduce(const unsigned char *src, int width, int height, unsigned char *dst,
            int newWidth, int newHeight, int heightDivisor)
{
    const int64_t stepX = (int64_t(width) << S) / newWidth;
    const int64_t stepY = (int64_t(height) << S) / heightDivisor;
    int64_t area = (stepX * stepY) >> S;
    if (area < 1)
        area = 1;
    constexpr int32_t kOne = int32_t(1) << S;
    constexpr int kPixel = int(sizeof(Sample)) * Channels;

    std::vector<SSpan> cols;
    std::vector<SSpan> rows;
    MakeSpans(cols, newWidth, stepX, width, S);
    MakeSpans(rows, newHeight, stepY, height, S);
    const int64_t srcRow = int64_t(width) * kPixel;

    unsigned char *out = dst;
    for (const SSpan &rs : rows) {
        for (const SSpan &cs : cols) {
            // Unsigned adds: the sum keeps 32-bit wrap-around semantics without
            // undefined behaviour where a huge box would overflow it.
            uint32_t sum[Channels] = {};
            for (int r = rs.first; r <= rs.last; ++r) {
                const int64_t rw = r == rs.first ? rs.firstWeight : (r == rs.last ? rs.lastWeight : kOne);
                const unsigned char *p = src + r * srcRow + int64_t(cs.first) * kPixel;
                for (int c = cs.first; c <= cs.last; ++c, p += kPixel) {
                    const int64_t cw = c == cs.first ? cs.firstWeight : (c == cs.last ? cs.lastWeight : kOne);
                    const int32_t w = int32_t((rw * cw) >> S);
                    for (int k = 0; k < Channels; ++k)
                        sum[k] += uint32_t(Load<Sample>(p + k * sizeof(Sample)) * w);
                }
            }
            for (int k = 0; k < Channels; ++k) {
                const int32_t q = int32_t(int64_t(int32_t(sum[k])) * (int64_t(1) << S) / area);
                Store<Sample>(out + k * sizeof(Sample), (q >> S) + ((q >> (S - 1)) & 1));
            }
            out += kPixel;
        }
    }
}

// The fraction bits for a reduction ratio (source pixels per destination pixel): the
// more pixels under one box, the fewer bits, so the 32-bit sums of 8-bit samples fit.
inline int FractionBits(float ratio)
{
    if (ratio < 16.0f)
        return 16;
    if (ratio < 256.0f)
        return 8;
    if (ratio < 1024.0f)
        return 4;
    return 2;
}

template <class Sample, int Channels>
void Reduce(int S, const unsigned char *src, int width, int height, unsigned char *dst,
            int newWidth, int newHeight, int heightDivisor)
{
    switch (S) {
    case 16:
        Reduce<Sample, Channels, 16>(src, width, height, dst, newWidth, newHeight, heightDivisor);
        break;
    case 8:
        Reduce<Sample, Channels, 8>(src, width, height, dst, newWidth, newHeight, heightDivisor);
        break;
    case 4:
        Reduce<Sample, Channels, 4>(src, width, height, dst, newWidth, newHeight, heightDivisor);
        break;
    default:
        Reduce<Sample, Channels, 2>(src, width, height, dst, newWidth, newHeight, heightDivisor);
        break;
    }
}

} // namespace NAreaReduce
