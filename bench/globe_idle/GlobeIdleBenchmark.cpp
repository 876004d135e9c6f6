// The globe program at rest, with the globe-server stand-in on loopback serving real towns
// (and answering the tile requests, satellite ones included):
// an idle minute of the main widget (its own timers, nothing moving) in processor seconds
// and town requests, against the same minute with the town layer off (the floor); then the
// resident memory after a scripted tour. Needs an X display with OpenGL (xvfb-run), the
// sample generator and the GeoNames places of scripts/bootstrap.
// VELMORA_IDLE_TOUR_SECONDS shortens the tour (default 300; it ends with a whole round);
// VELMORA_IDLE_TOUR_ROUNDS=N goes round exactly N times instead.
#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "CGlobeServer.h"
#include "CQGL_VelmoraRavave.h"
#include "CQGL_HRZ_Network.h"
#include "GlobeBenchStart.h"
#include "GlobeServerPlaces.h"
#include "RavaveViewFlags.h"
#include "GeoNamesPlaceReader.h"
#include "SampleInputs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

CQGL_VelmoraRavave *gWidget = nullptr;
CGlobeServer *gServer = nullptr;

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

int TownRequests()
{
    int count = 0;
    for (const CGlobeServer::SRequestRecord &request : gServer->Requests())
        count += request.mLine.contains("segloader11tc?orte=1") ? 1 : 0;
    return count;
}

// The town segments asked for from request `from` on, each counted once: as many as the
// requests when nothing is asked twice.
int DistinctTownSegments(int from)
{
    QSet<QByteArray> segments;
    const QVector<CGlobeServer::SRequestRecord> requests = gServer->Requests();
    for (int i = from; i < requests.size(); ++i)
        if (requests[i].mLine.contains("segloader11tc?orte=1"))
            segments.insert(requests[i].mLine);
    return segments.size();
}

// Moves the view and lets the widget settle on it for `ms`.
void Visit(double longitude, double latitude, double km, int ms)
{
    CG3D_Engine &engine = *gWidget->Engine();
    engine.GotoPosition(longitude, latitude);
    engine.SetAbstandErde(km);
    engine.GetLevelParams();
    engine.mReloadCount = 1;
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    GlobeBench::SpinEvents(ms);
}

// Argument: 1 with the town layer, 0 without (the floor). The time of the one iteration is
// the processor time of the idle minute.
void IdleMinute(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->mTownsShown = state.range(0) != 0;
    // Over Germany at 1,500 km, the view's segments loaded before the minute starts: until
    // two seconds go by without a town request (on a loaded machine the first load of a
    // view full of towns takes longer than the ten seconds given to every view).
    Visit(10.0, 51.0, 1500.0, 10000);
    QElapsedTimer settling;
    settling.start();
    for (int quiet = 0, asked = TownRequests(); quiet < 2 && settling.elapsed() < 120000;) {
        GlobeBench::SpinEvents(1000);
        const int now = TownRequests();
        quiet = now == asked ? quiet + 1 : 0;
        asked = now;
    }
    const double settleSeconds = settling.elapsed() / 1000.0;
    for (auto _ : state) {
        const int requests = TownRequests();
        const int all = gServer->Requests().size();
        const double cpu = ProcessorSeconds();
        GlobeBench::SpinEvents(60000);
        state.SetIterationTime(ProcessorSeconds() - cpu);
        state.counters["town_requests"] = TownRequests() - requests;
        state.counters["requests"] = gServer->Requests().size() - all;
        state.counters["town_segments"] = DistinctTownSegments(all);
        state.counters["settle_s"] = settleSeconds;
    }
    gWidget->mTownsShown = true;
}

BENCHMARK(IdleMinute)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap the program holds (allocated and not freed), apart from what the allocator keeps.
double HeapInUseMegabytes()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The resident memory after the tour, next to the memory when it starts. The tour goes
// round the same places again and again: a cache fills in the first round and then stays,
// growth goes on round after round, so the figures after each round tell them apart.
void TourMemory(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    const int seconds = qEnvironmentVariableIsSet("VELMORA_IDLE_TOUR_SECONDS")
                            ? qEnvironmentVariableIntValue("VELMORA_IDLE_TOUR_SECONDS")
                            : 300;
    const struct {
        double longitude, latitude;
    } places[] = {{13.4, 52.5}, {2.35, 48.86}, {-0.13, 51.5}, {12.5, 41.9}, {-74.0, 40.7}, {139.7, 35.7}};
    constexpr int kStepsPerRound = 24;
    const int rounds = qEnvironmentVariableIntValue("VELMORA_IDLE_TOUR_ROUNDS");
    // The night globe's pictures take long to make on a loaded machine; VELMORA_IDLE_TOUR_NIGHT=0 leaves it out.
    const bool withNight = qEnvironmentVariable("VELMORA_IDLE_TOUR_NIGHT") != QLatin1String("0");
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        const double heapBefore = HeapInUseMegabytes();
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        const auto goOn = [&] {
            if (rounds > 0)
                return step < rounds * kStepsPerRound;
            return clock.elapsed() < seconds * 1000LL || step % kStepsPerRound != 0;
        };
        while (goOn()) {
            const auto &place = places[step % 6];
            switch (step % 4) {
            case 0: Visit(place.longitude, place.latitude, 40.0, 4000); break;
            case 1: Visit(place.longitude + 0.3, place.latitude + 0.2, 40.0, 3000); break;
            case 2: Visit(place.longitude, place.latitude, 800.0, 3000); break;
            default:
                if (withNight) {
                    gWidget->SlotActivateNightGlobe();
                    GlobeBench::SpinEvents(3000);
                    gWidget->SlotDeactivateNightGlobe();
                }
                Visit(10.0, 30.0, 12800.0, 2000);
                break;
            }
            ++step;
            if (step % kStepsPerRound == 0) {
                const CG3D_TownEngine &towns = *gWidget->Engine()->mTownEngine;
                std::fprintf(stderr, "tour round %d: RSS %.1f MB, heap in use %.1f MB, towns %zu in %zu segments\n",
                             step / kStepsPerRound, ResidentMegabytes(), HeapInUseMegabytes(), towns.TownCount(),
                             towns.SegmentCount());
            }
        }
        state.counters["rss_start_MB"] = before;
        state.counters["rss_after_tour_MB"] = ResidentMegabytes();
        state.counters["heap_start_MB"] = heapBefore;
        state.counters["heap_after_tour_MB"] = HeapInUseMegabytes();
        state.counters["tour_s"] = clock.elapsed() / 1000.0;
        state.counters["rounds"] = step / kStepsPerRound;
    }
}

BENCHMARK(TourMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString resources = GlobeBench::PrepareFolders(dir, "bench_globe_idle");
    if (resources.isEmpty())
        return 1;
    QString error;
    const QString serverRoot = dir.filePath(QStringLiteral("server"));
    GeoNamesPlaceReader places;
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    if (!places.read(inputs.places())) {
        std::fprintf(stderr, "bench_globe_idle: %s\n", qPrintable(places.errorString()));
        return 1;
    }
    if (!QDir().mkpath(serverRoot) || !GlobeServerPlaces::write(serverRoot, places.places(), QImage(), &error)) {
        std::fprintf(stderr, "bench_globe_idle: %s\n", qPrintable(error));
        return 1;
    }
    CGlobeServer server;
    server.SetRoot(serverRoot);
    if (!server.Listen() || !server.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY))
        return 1;
    gServer = &server;
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.serverPort());
    QFile config(resources + QStringLiteral("/daten/config3.txt"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    // The satellite tiles are asked of the stand-in too, which has none and says so (404):
    // the default host does not resolve here, and its failing requests would fill the idle
    // minute with a pass of retries.
    config.write("ATLASCODE\tINT\t570310\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t" + host + "\nSATSERVER\tSTR\t"
                 + host + "\nCAFILE\tSTR\t" GLOBESERVER_TEST_CERT "\n");
    config.close();

    auto widget = GlobeBench::StartMainWidget("bench_globe_idle");
    gWidget = widget.get();
    const int status = GlobeBench::RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("IdleMinute/1/iterations:1/manual_time", "IdleMinute/0/iterations:1/manual_time");
    });
    gWidget = nullptr;
    return status;
}
