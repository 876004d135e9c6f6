// Counting and merging a generated folder tree next to std::filesystem's recursive copy
// of the same tree, and the SHA-1 checksum of a large file next to the digest of the same
// bytes in memory.
//
//   dirprimitives_bench [--files=N] [--megabytes=M] [benchmark flags]
//
// The default tree has 2,000 files holding 100 MB; a starter package is about 20,000
// files and 1,000 MB. The trees live in the system's temporary folder.
#include "DirPrimitives.h"
#include "GeneratedTree.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Times DirPrimitives on a generated folder tree and a large generated file, with std::filesystem
// and an in-memory SHA-1 as the yardsticks. main strips the two tree options first, since tree()
// reads these globals once, when a benchmark first asks for it, and keeps that tree for the rest
// of the run. The move and copy benchmarks share one source and one target folder, so each empties
// the target before a timed pass and again at its end. The checksum pair shares a file whose bytes
// also stay in memory.
int g_fileCount = 2000;
qint64 g_treeBytes = 100LL * 1024 * 1024;
constexpr qint64 ChecksumFileBytes = 256LL * 1024 * 1024;

// Byte i is the low 8 bits of i * 31 + seed, so seed 7 starts 7, 38, 69 and the pattern repeats
// every 256 bytes. The size is narrowed to int and has to fit one.
QByteArray patternBytes(qint64 size, int seed)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + seed) & 0xff);
    return bytes;
}

GeneratedTree &tree()
{
    // Integer division sets the size of a file: 104,857,600 / 2000 gives 52,428 bytes, which
    // leaves the tree 1,600 bytes short of the requested total.
    static GeneratedTree instance(g_fileCount, patternBytes(g_treeBytes / g_fileCount, 7));
    return instance;
}

void BM_CountFilesRecursive(benchmark::State &state)
{
    const QString source = tree().source();
    for (auto _ : state)
        benchmark::DoNotOptimize(DirPrimitives::countFilesRecursive(source));
    state.SetItemsProcessed(state.iterations() * g_fileCount);
}

void BM_MovePath(benchmark::State &state)
{
    const QString source = tree().source();
    const QString target = tree().target();
    for (auto _ : state) {
        // Removing the previous result is kept off the clock, and each pass then starts without a
        // target folder.
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!DirPrimitives::movePath(source, target))
            state.SkipWithError("movePath failed");
    }
    QDir(target).removeRecursively();
    tree().setCounters(state);
}

void BM_FilesystemCopy(benchmark::State &state)
{
    const std::filesystem::path source = tree().source().toStdString();
    const std::filesystem::path target = tree().target().toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
        // This overload throws on failure, so no result is checked. Without an overwrite option a
        // file already in the target would be such a failure, hence the remove_all before it.
        std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    }
    std::filesystem::remove_all(target);
    tree().setCounters(state);
}

class ChecksumFile
{
public:
    ChecksumFile() : m_bytes(patternBytes(ChecksumFileBytes, 3))
    {
        m_path = m_dir.filePath(QStringLiteral("download.zip"));
        QFile file(m_path);
        // A short write counts as a failure too, because the two checksum benchmarks must hash the
        // same number of bytes.
        if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size())
            qFatal("cannot write the checksum file");
    }

    const QString &path() const { return m_path; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_bytes;
};

ChecksumFile &checksumFile()
{
    static ChecksumFile instance;
    return instance;
}

void BM_FileChecksumSha1(benchmark::State &state)
{
    // Fetched before the loop, so that creating the 256 MiB file on first use is not timed.
    const QString path = checksumFile().path();
    for (auto _ : state)
        benchmark::DoNotOptimize(DirPrimitives::fileChecksum(path, QCryptographicHash::Sha1));
    state.SetBytesProcessed(state.iterations() * ChecksumFileBytes);
}

void BM_MemorySha1(benchmark::State &state)
{
    const QByteArray &bytes = checksumFile().bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    state.SetBytesProcessed(state.iterations() * ChecksumFileBytes);
}

BENCHMARK(BM_CountFilesRecursive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovePath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilesystemCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FileChecksumSha1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemorySha1)->Unit(benchmark::kMillisecond);

// Takes this program's own options out of the argument list.
void takeTreeOptions(int &argc, char **argv)
{
    // Foreign arguments are moved down in place; kept never overtakes i, and slot 0 keeps the
    // program name. With "--files=10 --benchmark_filter=x" the filter ends up in argv[1] and argc
    // becomes 2. Text that is no number parses as 0 and is raised to 1, which keeps the division
    // in tree() valid.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            g_fileCount = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--megabytes=", 12) == 0)
            g_treeBytes = std::max(1LL, std::atoll(argv[i] + 12)) * 1024 * 1024;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before ReportUnrecognizedArguments, which would reject the tree options and end
    // the program.
    takeTreeOptions(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
