// Opening a container of 1,000 entries, and reading 100 entries of 50 KB from it next to
// reading the same byte ranges from one open QFile.
#include "CReadContainer.h"
#include "ContainerWriter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int EntryCount = 1000;
constexpr int EntrySize = 50 * 1024;
constexpr int ReadCount = 100;

QByteArray entryName(int i)
{
    return "picture_" + QByteArray::number(i) + ".png";
}

class ContainerFile
{
public:
    // Writes the container once, 1,000 entries of 51,200 bytes each filled with one letter, and
    // then notes where the data of every tenth entry starts: 0, 10, up to 990.
    ContainerFile()
    {
        ContainerWriter writer;
        for (int i = 0; i < EntryCount; ++i)
            writer.addEntry(entryName(i), QByteArray(EntrySize, char('a' + i % 26)));
        m_path = m_dir.filePath("bench.kxmaps");
        writer.writeFile(m_path);
        for (int i = 0; i < ReadCount; ++i)
            m_offsets.append(writer.dataOffset(i * (EntryCount / ReadCount)));
    }

    std::string path() const { return m_path.toStdString(); }
    const QString &qpath() const { return m_path; }
    const QVector<int> &offsets() const { return m_offsets; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QVector<int> m_offsets;
};

// Built on first use and shared by the benchmarks. The object owns the temporary folder, so the
// container stays on disk until the program ends.
const ContainerFile &containerFile()
{
    static const ContainerFile file;
    return file;
}

void BM_OpenContainer(benchmark::State &state)
{
    // Converted once outside the loop, so that only constructing, opening and destroying the
    // container is timed.
    const std::string path = containerFile().path();
    for (auto _ : state) {
        CReadContainer container;
        benchmark::DoNotOptimize(container.OpenContainer(path.c_str()));
    }
}
BENCHMARK(BM_OpenContainer);

void BM_GetFile(benchmark::State &state)
{
    CReadContainer container;
    container.OpenContainer(containerFile().path().c_str());
    QVector<QByteArray> names;
    // Uses the same step of ten as the stored offsets, so both read benchmarks fetch the same
    // entries in the same order. Building the names beforehand keeps that work out of the timing.
    for (int i = 0; i < ReadCount; ++i)
        names.append(entryName(i * (EntryCount / ReadCount)));
    for (auto _ : state) {
        for (const QByteArray &name : names) {
            int size = 0;
            // GetFile hands over an array that the caller must free, which the unique_ptr does
            // after each read.
            const std::unique_ptr<char[]> data(container.GetFile(name.constData(), nullptr, &size));
            benchmark::DoNotOptimize(data.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * ReadCount * EntrySize);
}
BENCHMARK(BM_GetFile);

void BM_QFileRanges(benchmark::State &state)
{
    QFile file(containerFile().qpath());
    file.open(QIODevice::ReadOnly);
    for (auto _ : state) {
        for (int offset : containerFile().offsets()) {
            file.seek(offset);
            const QByteArray data = file.read(EntrySize);
            benchmark::DoNotOptimize(data.constData());
        }
    }
    // 100 reads of 51,200 bytes make 5,120,000 bytes per round, the same amount as in BM_GetFile,
    // so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * ReadCount * EntrySize);
}
BENCHMARK(BM_QFileRanges);

} // namespace

BENCHMARK_MAIN();
