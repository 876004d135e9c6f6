// A scroll list of 1,000 text rows in fine-scroll mode: drawing and the click look-up with
// the list scrolled to its end (every row is walked) next to the same list at its top (the
// floor). The difference is the row walk; the ratios are printed at the end.
//
//   xvfb-run -a interface3d_scrolllist_bench [benchmark flags]
#include "CG3DGlobals.h"
#include "CG3DResourceScrollList.h"

#include "GlRatioBenchmarkMain.h"

#include <string>

namespace {

constexpr int kRows = 1000;

struct SList {
    CG3DGlobals globals;
    CG3DResourceScrollList list;

    SList()
    {
        globals.mWindowWidth = 1920;
        globals.mWindowHeight = 1080;
        gGlobals = &globals;
        list.mRect.Set(0, 0, 300, 400);
        list.mLineHeight = 20;
        for (int i = 0; i < kRows; ++i)
            list.AddText("Szene " + std::to_string(i));
        list.mFineScrollMode = true;
    }

    // The offset that shows the last rows (the lower limit).
    void toEnd()
    {
        list.mFineOffset = -1e9f;
        list.TestFinescrollLimit();
    }
    void toTop() { list.mFineOffset = 0.0f; }
};

SList &rows()
{
    static SList instance;
    return instance;
}

void drawAt(benchmark::State &state, bool end)
{
    SList &s = rows();
    for (auto _ : state) {
        end ? s.toEnd() : s.toTop();
        SG3DDrawParams p;
        s.list.DrawFinescroll(&p);
    }
}

void BM_DrawFinescrollTop(benchmark::State &state) { drawAt(state, false); }
BENCHMARK(BM_DrawFinescrollTop)->Unit(benchmark::kMicrosecond);
void BM_DrawFinescrollEnd(benchmark::State &state) { drawAt(state, true); }
BENCHMARK(BM_DrawFinescrollEnd)->Unit(benchmark::kMicrosecond);

void clickAt(benchmark::State &state, bool end)
{
    SList &s = rows();
    end ? s.toEnd() : s.toTop();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.list.GetClickedIndex(end ? 390 : 10));
}

void BM_GetClickedIndexTop(benchmark::State &state) { clickAt(state, false); }
BENCHMARK(BM_GetClickedIndexTop)->Unit(benchmark::kMicrosecond);
void BM_GetClickedIndexEnd(benchmark::State &state) { clickAt(state, true); }
BENCHMARK(BM_GetClickedIndexEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_DrawFinescrollEnd", "BM_DrawFinescrollTop");
        reporter.printRatio("BM_GetClickedIndexEnd", "BM_GetClickedIndexTop");
    });
}
