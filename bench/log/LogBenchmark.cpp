#include "Log.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

const QString kText = QStringLiteral("map 570310/k12 opened in view 1, zoom level 3");

// One log file shared by all threads of a run; thread 0 sets it up and tears it down.
QTemporaryDir *logDir = nullptr;
Log *sharedLog = nullptr;

void BM_LogLines(benchmark::State &state)
{
    if (state.thread_index() == 0) {
        logDir = new QTemporaryDir;
        sharedLog = new Log;
        sharedLog->open(logDir->filePath("bench.log"));
        sharedLog->setLogLevel(Log::Debug);
    }
    for (auto _ : state)
        sharedLog->log(Log::Debug, kText);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete sharedLog;
        delete logDir;
    }
}
BENCHMARK(BM_LogLines)->Threads(1)->Threads(4)->UseRealTime();

// The same lines, time stamp included, through a bare stream without lock or message
// objects.
void BM_BareTextStream(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("bare.log"));
    file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    for (auto _ : state) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << Log::formatLine(QDateTime::currentDateTime(), Log::Debug, kText) << '\n';
        stream.flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareTextStream)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
