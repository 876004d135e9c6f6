// 200 version round trips through a server worker (request, answer read and checked on the
// worker's thread, one report back) against the in-process content-server stand-in on a
// thread of its own, beside plain QNetworkAccessManager GETs of the same answer on the main
// thread (the floor the worker can approach); and the shutdown of ten idle workers.
//
//   server_workers_bench [benchmark flags]
#include "CContentStandIn.h"
#include "RatioReporter.h"
#include "Request.h"
#include "VersionParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRoundTrips = 200;
QString gBaseUrl;

void BM_WorkerRoundTrips(benchmark::State &state)
{
    VersionParser worker;
    int reports = 0;
    QObject context;
    QObject::connect(&worker, &Parser2::finishedAllRequests, &context, [&reports](int) { ++reports; });
    const QNetworkRequest request = Request::get(5, QStringLiteral("0"), gBaseUrl);
    for (auto _ : state) {
        reports = 0;
        for (int i = 0; i < kRoundTrips; ++i) {
            worker.addRequest(request);
            worker.arm();
            while (reports <= i)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        benchmark::DoNotOptimize(worker.version);
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}

void BM_PlainGetFloor(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const QNetworkRequest request = Request::get(5, QStringLiteral("0"), gBaseUrl);
    for (auto _ : state) {
        for (int i = 0; i < kRoundTrips; ++i) {
            QNetworkReply *reply = manager.get(request);
            while (!reply->isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            benchmark::DoNotOptimize(reply->readAll().size());
            reply->deleteLater();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}

void BM_ShutdownTenIdleWorkers(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<VersionParser>> workers;
        for (int i = 0; i < 10; ++i)
            workers.push_back(std::make_unique<VersionParser>());
        state.ResumeTiming();
        for (auto &worker : workers)
            worker->deinitialize();
        workers.clear();
    }
}

} // namespace

BENCHMARK(BM_WorkerRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainGetFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShutdownTenIdleWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("xml/version"));
    QFile answer(root.filePath(QStringLiteral("xml/version/0.xml")));
    if (!answer.open(QIODevice::WriteOnly))
        return 1;
    answer.write("<hrz><produkte><version>12</version><update>3</update></produkte></hrz>");
    answer.close();

    // The stand-in serves from a thread of its own, as a real server would answer beside
    // the program.
    QThread serverThread;
    auto *server = new CContentStandIn;
    server->SetRoot(root.path());
    server->moveToThread(&serverThread);
    serverThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(server, [&] { listening = server->Listen(); }, Qt::BlockingQueuedConnection);
    if (!listening)
        return 1;
    gBaseUrl = server->BaseUrl();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_WorkerRoundTrips/real_time", "BM_PlainGetFloor/real_time");
    benchmark::Shutdown();

    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
