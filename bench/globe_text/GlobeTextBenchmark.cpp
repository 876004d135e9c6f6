/*
 * Times CalcVertexParams over sets of labels: straight ones, ones along curves of 5 or 50 control
 * points, and the 5-point set with its curve flag cleared as the floor. Labels builds the glyph
 * table and the label objects before the clock starts, and Layout runs the timed passes. The
 * reporter divides the CPU times of both curve runs by the floor's; all three use 1000 labels, so
 * the ratios compare equal amounts of text.
 */
#include "CGL_FontTableau.h"
#include "CGL_TextString.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The labels point to params, and static pointers of two classes point to view, so the object must
// stay in place while its labels are laid out. Constructing another one redirects those statics.
struct Labels {
    CGL_FontTableau tableau;
    SCharParams params;
    SRavaveParams view;
    std::vector<std::unique_ptr<CGL_TextString>> labels;

    Labels(int count, int controlPoints)
    {
        tableau.mWidth = tableau.mHeight = 256;
        // Glyphs sit in a 16 x 16 grid of 16-pixel cells, each 10 wide: g = 65 is column 1, row 4,
        // so its box runs from (16, 64) to (26, 80).
        for (int g = 0; g < 256; ++g)
            tableau.Rect(g, (g % 16) * 16, (g / 16) * 16, (g % 16) * 16 + 10, (g / 16) * 16 + 16);
        params.mRadiusBase = params.mRadius = 25.001;
        CGL_TextString::mRavaveParams = &view;
        CGL_TextChar::mRavaveParams = &view;
        for (int i = 0; i < count; ++i) {
            auto label = std::make_unique<CGL_TextString>();
            label->mParams = &params;
            // Longitude advances one degree per label and latitude one degree per 340 labels: i =
            // 999 lands at (149, -58).
            const double lon = -170 + (i % 340), lat = -60 + (i / 340) % 120;
            if (controlPoints > 0) {
                // The points step 0.1 eastwards and swing by at most 0.2 around the label's
                // latitude, so the curve really bends.
                std::vector<CVector2<double>> points;
                for (int k = 0; k < controlPoints; ++k)
                    points.push_back({lon + k * 0.1, lat + std::sin(k * 0.7) * 0.2});
                label->StoreBezierCurve(points.data(), controlPoints);
                label->mFlags = 0x400;
            }
            label->Init("Ortsnamen1", &tableau, lon, lat, 0.01);
            labels.push_back(std::move(label));
        }
    }
};

void Layout(benchmark::State &state, int count, int controlPoints, bool curve)
{
    Labels set(count, controlPoints);
    // Only the flag goes; the stored curve and the text stay, so the floor lays out the same
    // labels as BM_Curve5.
    if (!curve)
        for (auto &label : set.labels)
            label->mFlags &= ~0x400u;
    for (auto _ : state)
        for (auto &label : set.labels)
            label->CalcVertexParams(false);
    // Seconds per label (shown with the benchmark's unit prefix, e.g. "u" for microseconds).
    state.counters["per_label"] = benchmark::Counter(
        double(count) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Straight10000(benchmark::State &state) { Layout(state, 10000, 0, false); }
void BM_Curve5(benchmark::State &state) { Layout(state, 1000, 5, true); }
void BM_Curve50(benchmark::State &state) { Layout(state, 1000, 50, true); }
void BM_CurveFloor(benchmark::State &state) { Layout(state, 1000, 5, false); }
BENCHMARK(BM_Straight10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curve5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curve50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveFloor)->Unit(benchmark::kMillisecond);

// Prints the curve layouts as ratios to the straight layout of the same labels.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            mTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // operator[] yields 0 for a floor that was not run, so the one comparison covers both a
        // missing and a zero time.
        for (const char *name : {"BM_Curve5", "BM_Curve50"})
            if (mTimes.count(name) && mTimes["BM_CurveFloor"] > 0)
                std::printf("%s / BM_CurveFloor = %.2f\n", name, mTimes[name] / mTimes["BM_CurveFloor"]);
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
