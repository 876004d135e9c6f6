// The start's merge of the shared public folder into the one of the previous product
// name, with both on one file system: renaming every file into place against copying the
// tree and removing the source (DirPrimitives::movePath).
//
//   app_migration_bench [--files=N] [--megabytes=M] [benchmark flags]
//
// The default folder holds 2,000 files and 200 MB in folders of 100 files; the rename
// merge should stay far below a second whatever the sizes. The trees live in the
// system's temporary folder and are made anew, untimed, before each merge.
#include "DataFolderMigration.h"
#include "DirPrimitives.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int g_fileCount = 2000;
qint64 g_treeBytes = 200LL * 1024 * 1024;
constexpr int FilesPerFolder = 100;

void writeTree(const QString &root)
{
    const QByteArray bytes(int(g_treeBytes / g_fileCount), 'm');
    for (int i = 0; i < g_fileCount; ++i) {
        const QString folder = QStringLiteral("%1/Material/K_%2").arg(root).arg(i / FilesPerFolder);
        if (i % FilesPerFolder == 0)
            QDir().mkpath(folder);
        QFile file(QStringLiteral("%1/T_%2.ialpha").arg(folder).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

// The previous folder holds a little of its own, as after an older installation.
void writePrevious(const QString &root)
{
    QDir().mkpath(root + QStringLiteral("/Material/K_0"));
    QFile file(root + QStringLiteral("/Material/K_0/old.txt"));
    file.open(QIODevice::WriteOnly);
    file.write("old");
}

template <typename Merge>
void runMerge(benchmark::State &state, Merge merge)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        const QString current = root.filePath(QStringLiteral("VelmoraAtlas"));
        const QString previous = root.filePath(QStringLiteral("Razuvaz Aduvuvuza zuvived"));
        writeTree(current);
        writePrevious(previous);
        state.ResumeTiming();
        if (!merge(current, previous))
            state.SkipWithError("the merge failed");
        state.PauseTiming();
        root.remove();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * g_treeBytes);
    state.counters["files"] = g_fileCount;
}

void BM_MergeByRename(benchmark::State &state)
{
    runMerge(state, [](const QString &source, const QString &target) {
        return DataFolderMigration::mergeByRename(source, target);
    });
}

void BM_CopyThenRemove(benchmark::State &state)
{
    runMerge(state, [](const QString &source, const QString &target) {
        return DirPrimitives::movePath(source, target) && QDir(source).removeRecursively();
    });
}

BENCHMARK(BM_MergeByRename)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyThenRemove)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            g_fileCount = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--megabytes=", 12) == 0)
            g_treeBytes = std::max(1LL, std::atoll(argv[i] + 12)) * 1024 * 1024;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
