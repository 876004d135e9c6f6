// The package index, the reference decoder and the file digest on inputs of the
// size the globe program meets. The digest reads its whole file into memory, so
// its peak memory is reported next to a streaming digest of the same file.
#include "CFilePackage.h"
#include "CMd5.h"
#include "CUtf.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Created on first use and shared by all inputs; the folder is removed when the program ends.
QTemporaryDir &workFolder()
{
    static QTemporaryDir folder;
    return folder;
}

std::string workPath(const char *name)
{
    return workFolder().filePath(name).toStdString();
}

// Peak resident memory since the last reset, in MiB (Linux: VmHWM, reset through
// clear_refs).
void resetPeakMemory()
{
    // The temporary stream is closed at the end of the statement, which pushes the value out
    // before the measuring starts.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The kernel gives the value in kB, so "VmHWM: 204800 kB" yields 200. std::stod skips the leading
// blanks and stops at the unit. Without such a line the result is 0.
double peakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Writes the index once and returns the same path afterwards; the stream closes when the lambda
// returns, before a reader opens the file. Offsets are running sums of the sizes: entry 0 has
// offset 0 and size 1000, entry 1 has 1000 and 1037, entry 2 starts at 2037. Entry 301 is named
// seg_1_1.mseg.
const std::string &packageIndex()
{
    static const std::string path = [] {
        const std::string index = workPath("segments.idx");
        std::ofstream out(index, std::ios::binary);
        long offset = 0;
        for (int i = 0; i < 100000; ++i) {
            const int size = 1000 + (i * 37) % 20000;
            out << "seg_" << i / 300 << "_" << i % 300 << ".mseg\t" << offset << '\t' << size << '\n';
            offset += size;
        }
        return index;
    }();
    return path;
}

// 256 blocks of 1 MiB give the 256 MiB that both digest benchmarks use for their byte rate, so the
// two numbers must change together.
const std::string &bigFile()
{
    static const std::string path = [] {
        const std::string file = workPath("big.bin");
        std::ofstream out(file, std::ios::binary);
        std::string block(1 << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((i * 131) >> 3);
        for (int i = 0; i < 256; ++i)
            out << block;
        return file;
    }();
    return path;
}

void PackageInit(benchmark::State &state)
{
    // Fetched before the loop, so that writing the index on first use is not timed.
    const std::string &index = packageIndex();
    for (auto _ : state) {
        CFilePackage package;
        benchmark::DoNotOptimize(package.Init(index.c_str(), false));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(PackageInit)->Unit(benchmark::kMillisecond);

void XmlToUtf8(benchmark::State &state)
{
    // 1 MB with a reference every 20 bytes.
    std::string text;
    // Mixes decimal, hexadecimal and named references. With the 14 letters before it, each piece
    // is 19 or 20 bytes long.
    const char *refs[] = {"&#228;", "&#xF6;", "&amp;", "&#x96;", "&#39;"};
    for (int i = 0; text.size() < 1000000; ++i)
        text += std::string(14, 'a' + i % 26) + refs[i % 5];
    for (auto _ : state)
        benchmark::DoNotOptimize(CUtf::XmlToUtf8(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(XmlToUtf8)->Unit(benchmark::kMillisecond);

void Md5UpdateFile(benchmark::State &state)
{
    const std::string &file = bigFile();
    // Comes after bigFile(), so that the peak of writing the file does not count. The figure
    // covers the whole process, not just the digest.
    resetPeakMemory();
    for (auto _ : state) {
        CMd5 md5;
        md5.UpdateFile(file.c_str());
        md5.Final();
        benchmark::DoNotOptimize(md5.GetDigestString());
    }
    state.SetBytesProcessed(state.iterations() * (256LL << 20));
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(Md5UpdateFile)->Unit(benchmark::kMillisecond);

void QtMd5OfFile(benchmark::State &state)
{
    const std::string &file = bigFile();
    resetPeakMemory();
    for (auto _ : state) {
        QFile in(QString::fromStdString(file));
        in.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        // Reads the device piece by piece, so the peak stays independent of the file's size.
        hash.addData(&in);
        benchmark::DoNotOptimize(hash.result());
    }
    state.SetBytesProcessed(state.iterations() * (256LL << 20));
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(QtMd5OfFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
