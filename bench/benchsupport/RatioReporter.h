#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console reporter that also keeps each benchmark's time per iteration, so that a
// benchmark can print its ratio to a floor measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Real time (file-system work) or CPU time (drawing and look-ups).
    explicit RatioReporter(bool realTime = false) : mRealTime(realTime) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            mTimes[run.benchmark_name()] = mRealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // "name / floor: ratio" when both ran.
    void printRatio(const std::string &name, const std::string &floor) const
    {
        const auto a = mTimes.find(name);
        const auto b = mTimes.find(floor);
        if (a != mTimes.end() && b != mTimes.end() && b->second > 0)
            std::printf("%s / %s: %.2f\n", name.c_str(), floor.c_str(), a->second / b->second);
    }

    const std::map<std::string, double> &times() const { return mTimes; }

private:
    bool mRealTime;
    std::map<std::string, double> mTimes;
};
