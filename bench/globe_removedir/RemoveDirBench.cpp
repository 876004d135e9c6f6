// Emptying the globe's cache folder: NQTools::RemoveDir at depth 0 over 10,000 files in
// 100 folders, next to QDir::removeRecursively on the same tree (the floor). Prints the
// ratio of the two at the end.
//
//   globe_removedir_bench [benchmark flags]
#include "NQTools.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

// Created on the first call and removed with its contents when the process exits normally.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The tree is a child of the scratch folder, so a measured removal can take the whole tree and
// still leave the place for the next one.
QString treePath()
{
    return scratch().filePath(QStringLiteral("cache"));
}

// Has to run before each removal, since that leaves nothing behind. mkpath also creates the
// missing parent, and a failed write aborts the process, because an incomplete tree would falsify
// the time.
void writeTree()
{
    const QByteArray content(64, 'x');
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = treePath() + QStringLiteral("/folder%1").arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            QFile file(folder + QStringLiteral("/tile%1.dat").arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                qFatal("cannot write the benchmark tree");
        }
    }
}

void BM_NQToolsRemoveDir(benchmark::State &state)
{
    const std::string path = QFile::encodeName(treePath()).toStdString();
    for (auto _ : state) {
        // Writing 10,000 files is kept out of the measured time; only the removal counts.
        state.PauseTiming();
        writeTree();
        state.ResumeTiming();
        if (!NQTools::RemoveDir(path, 0))
            state.SkipWithError("RemoveDir failed");
    }
    // Counts files, so the items per second are files removed per second: 3 iterations make 30,000
    // items.
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_NQToolsRemoveDir)->Unit(benchmark::kMillisecond);

void BM_QDirRemoveRecursively(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        writeTree();
        state.ResumeTiming();
        if (!QDir(treePath()).removeRecursively())
            state.SkipWithError("removeRecursively failed");
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_QDirRemoveRecursively)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered ones; neither benchmark adds a suffix.
    reporter.printRatio("BM_NQToolsRemoveDir", "BM_QDirRemoveRecursively");
    benchmark::Shutdown();
    return 0;
}
