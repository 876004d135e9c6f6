// 200 map thumbnails of 512 × 512 through the thumbnail loader, timed to the last picture
// with the time to the first and the longest pause of the GUI thread as counters, beside
// the same files read one after the other on one thread (the floor).
//
//   thumbnails_bench [benchmark flags]
#include "RatioReporter.h"
#include "ThumbnailLoader.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int Count = 200;
constexpr int Side = 512;

// The pictures, written once: a soft gradient inside a transparent margin, as thumbnails are.
class Pictures
{
public:
    Pictures()
    {
        for (int i = 0; i < Count; ++i) {
            ZEPH_CGraflibAlpha picture;
            picture.mWidth = Side;
            picture.mHeight = Side;
            picture.mBits = 32;
            // The trailing parentheses zero the buffer, which is what makes the 16-pixel margin
            // transparent, as the loops below skip it.
            picture.mData = new unsigned char[Side * Side * 4]();
            for (int y = 16; y < Side - 16; ++y) {
                for (int x = 16; x < Side - 16; ++x) {
                    unsigned char *p = picture.mData + (y * Side + x) * 4;
                    // Adding i makes the pictures differ from one another. The sum wraps at 256: x
                    // = 495 and i = 199 give 446, stored as 190.
                    p[0] = uchar(x / 2 + i);
                    p[1] = uchar(y / 2);
                    p[2] = uchar((x + y) / 4);
                    p[3] = 255;
                }
            }
            // Three digits with leading zeros, so i = 7 becomes T_007.ialpha.
            const QString path = m_dir.filePath(QStringLiteral("T_%1.ialpha").arg(i, 3, 10, QLatin1Char('0')));
            if (!picture.Write(QFile::encodeName(path).constData()))
                qFatal("cannot write a thumbnail");
            m_table.insert(QString::number(i), path);
        }
    }

    const StringMap &table() const { return m_table; }

private:
    // Deletes the folder with its files when destroyed, so the paths in the table are good only as
    // long as this object lives.
    QTemporaryDir m_dir;
    StringMap m_table;
};

Pictures &pictures()
{
    static Pictures instance;
    return instance;
}

void BM_Loader(benchmark::State &state)
{
    const StringMap &table = pictures().table();
    ThumbnailLoader loader;
    // As the context of the connection, it makes a signal emitted on another thread run the lambda
    // on this thread, inside processEvents, so the counters need no locking.
    QObject receiver;
    int received = 0;
    qint64 first = 0;
    qint64 longestPause = 0;
    QElapsedTimer clock;
    QObject::connect(&loader, &ThumbnailLoader::signalImageReady, &receiver, [&](const QString &, const QImage &) {
        // Only the first picture of an iteration counts, and the slowest first picture of all
        // iterations is kept.
        if (received++ == 0)
            first = std::max(first, clock.elapsed());
    });
    for (auto _ : state) {
        received = 0;
        QTimer tick;
        QElapsedTimer sinceTick;
        tick.setInterval(5);
        // restart() returns the time since the last tick and begins anew. An idle thread shows
        // about 5 ms, while a 40 ms block shows up as at least 40.
        QObject::connect(&tick, &QTimer::timeout, [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
        clock.start();
        sinceTick.start();
        tick.start();
        loader.requestImage(table);
        // Sleeps until an event comes and leaves only after all 200 pictures have been delivered.
        while (received < Count)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["first_ms"] = double(first);
    state.counters["longest_pause_ms"] = double(longestPause);
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_ReadAloneFloor(benchmark::State &state)
{
    const StringMap &table = pictures().table();
    for (auto _ : state) {
        for (const QString &path : table) {
            ZEPH_CGraflibAlpha picture;
            if (!picture.Read(QFile::encodeName(path).constData()))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(picture.mData);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

} // namespace

// Wall time is needed because this thread mostly waits, and waiting hardly shows in its CPU time.
BENCHMARK(BM_Loader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadAloneFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Timers and processEvents need the application object, so it comes before the benchmarks.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The fixed iteration count and the real-time setting become part of the benchmark names, so a
    // change to either registration must be repeated here.
    reporter.printRatio("BM_Loader/iterations:3/real_time", "BM_ReadAloneFloor/iterations:3/real_time");
    benchmark::Shutdown();
    return 0;
}
