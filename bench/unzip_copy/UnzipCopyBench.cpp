// The unpacking worker with its four processes at once beside the same archives unpacked by
// one unzip process after the other (the floor), and the copying worker's move of a large
// tree within one volume (file by file renamed) beside the same tree copied and deleted.
//
//   unzip_copy_bench [--archives=N] [--archive-megabytes=M] [--files=N] [--megabytes=M]
//                    [benchmark flags]
//
// The defaults are those of a full content update: 50 archives of 20 MB, and a tree of
// 10,000 files holding 1,000 MB. Everything lives in the system's temporary folder.
#include "Copier.h"
#include "DirPrimitives.h"
#include "GeneratedTree.h"
#include "RatioReporter.h"
#include "Unzip2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// These four values are defaults that takeOptions may overwrite. It has to run before the first
// call of archives() or tree(), because both build their data from them once and keep it.
int g_archives = 50;
qint64 g_archiveBytes = 20LL * 1024 * 1024;
int g_fileCount = 10000;
qint64 g_treeBytes = 1000LL * 1024 * 1024;
constexpr int FilesPerArchive = 10;

// Bytes that deflate about as well as map tiles do: some repetition, no long runs.
QByteArray patternBytes(qint64 size, int seed)
{
    // The memory can stay uninitialised because the loop writes every byte.
    QByteArray bytes(int(size), Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < bytes.size(); ++i) {
        // A new 32-bit state is drawn for every four bytes, and those bytes are then cut from it,
        // lowest first. The arithmetic wraps and depends only on the seed, so each run gets the
        // same content.
        if (i % 4 == 0)
            state = state * 1664525u + 1013904223u;
        // The mask leaves only 64 different values, which lets deflate save space. The lowest six
        // bits of the state also recur every 64 draws, so the first byte of each group repeats
        // every 256 bytes.
        bytes[i] = char((state >> ((i % 4) * 8)) & 0x3f);
    }
    return bytes;
}

// A short write counts as a failure too, since the number of bytes written must equal the full
// size.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The archives "k0.zip" … in one folder, made once with the system's zip.
class Archives
{
public:
    // Writes ten files of equal content once and packs them g_archives times, so all archives hold
    // the same data. Any failure ends the program, as there would be nothing valid to measure.
    Archives()
    {
        // With the defaults each file gets 20,971,520 / 10 = 2,097,152 bytes. The division drops a
        // remainder.
        const QByteArray content = patternBytes(g_archiveBytes / FilesPerArchive, 11);
        const QString files = m_dir.filePath(QStringLiteral("content"));
        QDir().mkpath(files);
        QStringList names;
        for (int i = 0; i < FilesPerArchive; ++i) {
            names << QStringLiteral("tile%1.bin").arg(i);
            if (!writeFile(QDir(files).filePath(names.last()), content))
                qFatal("cannot write the archive content");
        }
        m_folder = m_dir.filePath(QStringLiteral("archives"));
        QDir().mkpath(m_folder);
        for (int i = 0; i < g_archives; ++i) {
            QProcess zip;
            // Running zip inside the content folder lets the names be passed without a path, so
            // the archives hold plain entries such as "tile0.bin".
            zip.setWorkingDirectory(files);
            zip.start(QStringLiteral("zip"),
                      QStringList{QStringLiteral("-q1"), QDir(m_folder).filePath(name(i) + ".zip")} + names);
            // The wait has no time limit, as a large archive may take long. It also returns false
            // when zip could not be started, and the exit code is then not looked at.
            if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
                qFatal("zip failed");
        }
        // Only the archives are needed from here on, so the unpacked content is deleted to free
        // the disk space.
        QDir(files).removeRecursively();
    }

    static QString name(int i) { return QStringLiteral("k%1").arg(i); }
    const QString &folder() const { return m_folder; }
    // Archive 3, "k3.zip", is unpacked into "out/k3". All targets share the folder "out", so
    // removeTargets can drop them in one call.
    QString target(int i) const { return m_dir.filePath(QStringLiteral("out/") + name(i)); }
    void removeTargets() const { QDir(m_dir.filePath(QStringLiteral("out"))).removeRecursively(); }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// Built on the first call, which both unzip benchmarks make before their timed loop, so making the
// archives is not measured.
Archives &archives()
{
    static Archives instance;
    return instance;
}

void setArchiveCounters(benchmark::State &state)
{
    // Items are archives and bytes are their unpacked size: three iterations of 50 archives count
    // as 150 items.
    state.SetItemsProcessed(state.iterations() * g_archives);
    state.SetBytesProcessed(state.iterations() * g_archives * g_archiveBytes);
}

void BM_UnzipWorker(benchmark::State &state)
{
    Archives &set = archives();
    Unzip2 unzip;
    bool done = false;
    int failed = 0;
    QObject::connect(&unzip, &Unzip2::signalFinishedAll, [&done] { done = true; });
    // Failures are added up over all iterations and never reset, so a single failed archive in any
    // of them marks the whole benchmark as failed.
    QObject::connect(&unzip, &Unzip2::signalUnzipped, [&failed](const QString &, bool ok, int) {
        failed += ok ? 0 : 1;
    });
    for (auto _ : state) {
        // Clearing the targets is not timed, and it makes each iteration unpack into an empty
        // place. The flag is reset here, before any job is queued; resetting it after arm() could
        // wipe out a finish already reported and leave the loop below waiting for ever.
        state.PauseTiming();
        set.removeTargets();
        done = false;
        state.ResumeTiming();
        for (int i = 0; i < g_archives; ++i) {
            UnzipInfo job;
            job.folder = set.folder();
            job.name = Archives::name(i);
            job.flags = UnzipInfo::ToTarget;
            job.target = set.target(i);
            unzip.add(job);
        }
        // Called once after all jobs have been added, so one finished signal is awaited for the
        // whole batch.
        unzip.arm();
        // Sleeps until events arrive instead of spinning, which would take processor time from the
        // unpacking. The flag is checked again after each round, since other events wake the loop
        // as well.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (failed > 0)
        state.SkipWithError("an archive failed");
    set.removeTargets();
    setArchiveCounters(state);
}

void BM_UnzipOneAtATimeFloor(benchmark::State &state)
{
    Archives &set = archives();
    for (auto _ : state) {
        state.PauseTiming();
        set.removeTargets();
        state.ResumeTiming();
        for (int i = 0; i < g_archives; ++i) {
            QDir().mkpath(set.target(i));
            QProcess unzip;
            unzip.setWorkingDirectory(set.folder());
            // The option -o overwrites without asking; a question on the console would block the
            // unlimited wait below. Target folder and -d form one argument, and the archive path
            // is relative to the working folder.
            unzip.start(QStringLiteral("unzip"), QStringList{QStringLiteral("-qo"), "-d" + set.target(i),
                                                             "./" + Archives::name(i) + ".zip"});
            // Waiting here before the next process starts is what keeps this floor to one archive
            // at a time.
            if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
                state.SkipWithError("unzip failed");
        }
    }
    set.removeTargets();
    setArchiveCounters(state);
}

// Built on first use from the options. By default each file gets 1,048,576,000 / 10,000 = 104,857
// bytes, the fraction being dropped.
GeneratedTree &tree()
{
    static GeneratedTree instance(g_fileCount, patternBytes(g_treeBytes / g_fileCount, 7));
    return instance;
}

void BM_CopierMove(benchmark::State &state)
{
    const GeneratedTree &files = tree();
    Copier copier;
    bool done = false;
    // Queued onto this thread, so that the event loop below wakes up for it.
    QObject receiver;
    QObject::connect(&copier, &Copier::signalCopyFinished, &receiver, [&done] { done = true; });
    for (auto _ : state) {
        done = false;
        copier.add({files.source(), files.target(), CopyInfo::Move});
        copier.arm();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        // The check and the restoring are not timed. A source that still exists would mean the
        // tree was only copied, which is not the work to be compared. restore() must come before
        // the next pass, which moves from the same source again.
        if (QFileInfo::exists(files.source()))
            state.SkipWithError("the move kept its source");
        files.restore();
        state.ResumeTiming();
    }
    tree().setCounters(state);
}

void BM_CopyAndDeleteFloor(benchmark::State &state)
{
    const GeneratedTree &files = tree();
    for (auto _ : state) {
        if (!DirPrimitives::copyPath(files.source(), files.target(), false))
            state.SkipWithError("copyPath failed");
        // Deleting the source is timed along with the copy, because both together stand for the
        // move.
        QDir(files.source()).removeRecursively();
        state.PauseTiming();
        files.restore();
        state.ResumeTiming();
    }
    tree().setCounters(state);
}

// Takes this program's own options out of argv and closes the gaps, keeping the rest in order:
// "bench --files=5 --benchmark_filter=X" leaves argc at 2 with the filter in argv[1]. Text that is
// not a number reads as 0 and is raised to 1, which also keeps the divisor g_fileCount from being
// zero.
void takeOptions(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--archives=", 11) == 0)
            g_archives = std::max(1, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--archive-megabytes=", 20) == 0)
            g_archiveBytes = std::max(1LL, std::atoll(argv[i] + 20)) * 1024 * 1024;
        else if (std::strncmp(argv[i], "--files=", 8) == 0)
            g_fileCount = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--megabytes=", 12) == 0)
            g_treeBytes = std::max(1LL, std::atoll(argv[i] + 12)) * 1024 * 1024;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

// Real time is used because much of the work runs in child processes, which this thread's
// processor time would not show. The fixed three iterations become part of the reported name.
BENCHMARK(BM_UnzipWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnzipOneAtATimeFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CopierMove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CopyAndDeleteFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Must come first: the benchmark library would report these options as unrecognised, and the
    // program would stop.
    takeOptions(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registrations exactly, including "/iterations:3/real_time";
    // changing the iteration count there means changing it here too.
    reporter.printRatio("BM_UnzipWorker/iterations:3/real_time", "BM_UnzipOneAtATimeFloor/iterations:3/real_time");
    reporter.printRatio("BM_CopierMove/iterations:3/real_time", "BM_CopyAndDeleteFloor/iterations:3/real_time");
    benchmark::Shutdown();
    return 0;
}
