/*
 * Compares two ways of writing 10000 log lines per iteration: opening and closing the file around
 * each line, and the engine's log, which keeps its file open. Each benchmark gets its own scratch
 * path and cleans up after its loop. The reporter takes the first as the floor, so it has to run
 * before the second; without a floor no ratio is printed.
 */
#include "NGlobalLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLines = 10000;

std::string ScratchFile(const char *name)
{
    char folder[] = "/tmp/relief_log_benchXXXXXX";
    const char *made = mkdtemp(folder);
    return std::string(made ? made : "/tmp") + "/" + name;
}

// Also removes the sibling with .1 before the extension: debug_maplib3d.txt gives
// debug_maplib3d.1.txt. A file that does not exist is passed over, and the folder goes last
// because rmdir needs it empty.
void RemoveScratch(const std::string &path)
{
    std::remove(path.c_str());
    std::remove((path.substr(0, path.rfind('.')) + ".1.txt").c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
}

// Open, append and close for every line.
void BM_OpenAppendClosePerLine(benchmark::State &state)
{
    const std::string path = ScratchFile("per_line.txt");
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            FILE *file = std::fopen(path.c_str(), "a");
            if (file) {
                std::fprintf(file, "CMap3DViewer::Draw3D() START w=%d h=%d\n", 800, 600);
                std::fclose(file);
            }
        }
    }
    // One item is one line, so the reported rate reads as lines per second.
    state.SetItemsProcessed(state.iterations() * kLines);
    RemoveScratch(path);
}
BENCHMARK(BM_OpenAppendClosePerLine)->Unit(benchmark::kMillisecond);

// The engine's log with its kept handle.
void BM_KeptHandle(benchmark::State &state)
{
    const std::string path = ScratchFile("debug_maplib3d.txt");
    NMap3D::NGlobalLog::SetLogFile(path);
    NMap3D::NGlobalLog::SetEnabled(true);
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            NMap3D::gdstr << "CMap3DViewer::Draw3D() START w=" << 800 << " h=" << 600;
            NMap3D::gdlog();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    // The log is switched off and its path cleared before the file is deleted; both settings are
    // static and outlast this function.
    NMap3D::NGlobalLog::SetEnabled(false);
    NMap3D::NGlobalLog::SetLogFile(std::string());
    RemoveScratch(path);
}
BENCHMARK(BM_KeptHandle)->Unit(benchmark::kMillisecond);

// Ratio of the kept handle's time to the floor measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.benchmark_name().find("OpenAppendClose") != std::string::npos)
                floor = run.GetAdjustedRealTime();
            else if (floor > 0)
                std::printf("ratio to the per-line open/close floor: %.3f\n", run.GetAdjustedRealTime() / floor);
        }
    }

private:
    double floor = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
