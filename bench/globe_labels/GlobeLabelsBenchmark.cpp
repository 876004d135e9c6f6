/*
 * Times CheckVisible of the label list on 10,000 and 100,000 generated labels, once with every
 * tenth label curved and once with all of them straight. LayoutFile builds a label file in memory,
 * and LabelSet writes it to a temporary folder and reads it back through the list's own loader.
 * VisibleSegments supplies the same 209 segments to each run, and only the CheckVisible calls are
 * timed. main then prints each mixed set's time as a ratio to its straight one.
 */
#include "CGL_FontTableau.h"
#include "CGL_StringList.h"
#include "CGL_TableauList.h"
#include "CSegmentTool.h"
#include "RatioReporter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kLevel = 2;
constexpr int kVisibleSegments = 209;
constexpr double kDistance = 5000;

// The 209 segments of level 2 nearest to a view centre over Europe.
std::set<CSegment> VisibleSegments()
{
    std::vector<std::pair<double, CSegment>> all;
    const int columns = CSegmentTool::GetMaxSegmentX(kLevel), rows = CSegmentTool::GetMaxSegmentY(kLevel);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            // The half step picks the middle of a cell, away from borders where rounding could
            // choose the neighbour. With 36 columns, say, x = 0 would give -175.
            const double lon = -180 + (x + 0.5) * 360.0 / columns, lat = -90 + (y + 0.5) * 180.0 / rows;
            CSegment segment(0, 0, 0, 0);
            segment.GetSegment(kLevel, lon, lat);
            // The distance is in plain degrees from 10 east, 50 north, without wrapping at 180 or
            // narrowing towards the poles.
            all.push_back({std::hypot(lon - 10, lat - 50), segment});
        }
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::set<CSegment> visible;
    for (const auto &entry : all) {
        // Counts the set and not the entries walked, so a segment found twice does not use up one
        // of the 209 places.
        if (int(visible.size()) == kVisibleSegments)
            break;
        visible.insert(entry.second);
    }
    return visible;
}

// A layout file of `count` labels "Ortsnamen" spread over the globe; every tenth label
// follows a curve of 10 control points when `curves` is set.
QByteArray LayoutFile(int count, bool curves)
{
    QByteArray bytes("SLST");
    // Writes the lowest byte first whatever the machine's own order: 259 in four bytes becomes 03
    // 01 00 00.
    auto u = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char(value >> (8 * i)));
    };
    // Sends the bits of a 32-bit float through u, so floats get the same byte order as integers.
    auto f = [&](double value) {
        const float single = float(value);
        uint32_t bits;
        std::memcpy(&bits, &single, 4);
        u(bits, 4);
    };
    u(259, 4);
    u(uint32_t(count), 4);
    const char text[] = "Ortsnamen";
    for (int i = 0; i < count; ++i) {
        // The two unrelated step widths scatter the labels while repeating exactly from run to
        // run. Label 100 lies at -175 + 31 = -144 and -80 + 157 = 77.
        const double lon = -175 + std::fmod(i * 7.31, 350.0), lat = -80 + std::fmod(i * 3.17, 160.0);
        const bool curve = curves && i % 10 == 0;
        u(sizeof text - 1, 2);
        // This flag, the point count below and the ten pairs at the end of the record all depend
        // on curve and must change together. A straight record takes 30 + 9 * 13 = 147 bytes, a
        // curved one 80 more.
        u(curve ? 0x400 : 0, 4);
        u(1, 2);
        f(0.002);
        f(0.002);
        u(0, 2);
        u(20000, 2);
        f(kDistance / 1.2);
        u(curve ? 10 : 0, 1);
        u(0, 1);
        u(1, 4);
        for (size_t c = 0; c + 1 < sizeof text; ++c) {
            u(uint8_t(text[c]), 1);
            f(lon + c * 0.02);
            f(lat);
            f(0);
        }
        if (curve)
            for (int k = 0; k < 10; ++k) {
                f(lon + k * 0.05);
                f(lat + std::sin(k * 0.7) * 0.1);
            }
    }
    return bytes;
}

// The list and the tableau list are given addresses of other members, so those are declared first
// and outlive them, and a LabelSet must stay where it was built.
struct LabelSet {
    CGL_FontTableau tableau;
    CGL_TableauList tableaux;
    SRavaveParams view;
    CGL_StringList list;

    LabelSet(int count, bool curves)
    {
        tableau.mId = 1;
        tableau.mWidth = tableau.mHeight = 256;
        // Lays the glyphs out in 16 x 16 cells of 16 pixels, each box 10 wide: glyph 65 covers
        // 16,64 to 26,80.
        for (int g = 0; g < 256; ++g)
            tableau.Rect(g, (g % 16) * 16, (g / 16) * 16, (g % 16) * 16 + 10, (g / 16) * 16 + 16);
        tableaux.AddTableau(&tableau);
        list.Init(&view, 25.001, 25.001, CGL_StringList::kFirstId, 0);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("labels.lst")));
        if (file.open(QIODevice::WriteOnly))
            file.write(LayoutFile(count, curves));
        // Closing flushes the data before Load opens the file by name; the folder is deleted when
        // the constructor ends.
        file.close();
        list.Load(file.fileName().toLocal8Bit().constData(), &tableaux, kDistance);
        list.SetAllVisible();
    }
};

void CheckVisible(benchmark::State &state, int count, bool curves)
{
    LabelSet set(count, curves);
    const std::set<CSegment> visible = VisibleSegments();
    for (auto _ : state)
        set.list.CheckVisible(&visible, kLevel, kDistance, kDistance / 90);
    // Shows how many labels the last call chose, which tells whether two timings did comparable
    // work.
    state.counters["visible"] = double(set.list.VisibleStrings().size());
}

void BM_Labels10000(benchmark::State &state) { CheckVisible(state, 10000, true); }
void BM_Labels10000Straight(benchmark::State &state) { CheckVisible(state, 10000, false); }
void BM_Labels100000(benchmark::State &state) { CheckVisible(state, 100000, true); }
void BM_Labels100000Straight(benchmark::State &state) { CheckVisible(state, 100000, false); }
BENCHMARK(BM_Labels10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels10000Straight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels100000Straight)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names must match the reported ones exactly; these benchmarks do not use real time, so there
    // is no suffix.
    reporter.printRatio("BM_Labels10000", "BM_Labels10000Straight");
    reporter.printRatio("BM_Labels100000", "BM_Labels100000Straight");
    // The 10,000-label choice should fit within a few 16 ms ticks.
    const auto it = reporter.times().find("BM_Labels10000");
    // The entry is missing when a filter skipped this benchmark. A time of 40 would print 2.50
    // ticks.
    if (it != reporter.times().end())
        std::printf("BM_Labels10000 in 16 ms ticks: %.2f\n", it->second / 16.0);
    return 0;
}
