// 500 source-1 tile round trips through the globe's server client against the in-process
// globe-server stand-in, 8 in flight as the tile queue keeps them, beside plain
// QNetworkAccessManager GETs of the same URLs (the floor the client can approach).
//
//   globe_client_bench [benchmark flags]
#include "CGlobeServer.h"
#include "CQGL_HRZ_Network.h"
#include "GlobalStartState.h"
#include "RatioReporter.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTiles = 500;
constexpr int kInFlight = 8;

QByteArray gTile(20000, 'j');

// The tile (level 9) of the n-th request: a run along a row, as a pan would ask.
SOsmTile TileOf(int n)
{
    SOsmTile tile;
    tile.mSource = 1;
    tile.mLevel = 9;
    tile.mX = 200 + n % 100;
    tile.mY = 150 + n / 100;
    return tile;
}

void BM_ClientTiles(benchmark::State &state)
{
    CQGL_HRZ_Network client;
    client.ConnectToServer(GlobalVars.mOsmServer, "");
    int received = 0;
    QObject::connect(&client, &CQGL_HRZ_Network::SignalOsmTileReceived,
                     [&](QByteArray *data, const SOsmTile &, EContentType, int) {
                         benchmark::DoNotOptimize(data ? data->size() : 0);
                         ++received;
                     });
    for (auto _ : state) {
        received = 0;
        int sent = 0;
        while (received < kTiles) {
            while (sent < kTiles && sent - received < kInFlight)
                client.ReceiveOsmTile(TileOf(sent++));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        CQGL_HRZ_Network::ClearResponseSet(true);
    }
    state.SetItemsProcessed(state.iterations() * kTiles);
}

void BM_PlainGetFloor(benchmark::State &state)
{
    QNetworkAccessManager manager;
    int received = 0;
    QObject::connect(&manager, &QNetworkAccessManager::finished, [&](QNetworkReply *reply) {
        benchmark::DoNotOptimize(reply->readAll().size());
        reply->deleteLater();
        ++received;
    });
    for (auto _ : state) {
        received = 0;
        int sent = 0;
        while (received < kTiles) {
            while (sent < kTiles && sent - received < kInFlight) {
                const SOsmTile tile = TileOf(sent++);
                const QString url = QStringLiteral("http://%1/cgi-bin/VurareTileCache.pl?mergephysical/%2/%3/%4.jpg")
                                        .arg(QString::fromStdString(GlobalVars.mOsmServer))
                                        .arg(tile.mLevel).arg(tile.mX).arg(tile.mY);
                manager.get(QNetworkRequest(QUrl(url)));
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTiles);
}

} // namespace

BENCHMARK(BM_ClientTiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainGetFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CGlobeServer server;
    // A fixed 20 KB tile, so that the two runs measure the requests and not the tile maker.
    server.SetTileMaker([](int, int, int, int, QByteArray *body, QByteArray *type) {
        *body = gTile;
        *type = "image/jpeg";
        return true;
    });
    if (!server.Listen())
        return 1;
    GlobalVars.mOsmServer = "127.0.0.1:" + std::to_string(server.serverPort());
    GlobalSetInitStage(EINITSTAGE_INITIALISED);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ClientTiles/real_time", "BM_PlainGetFloor/real_time");
    benchmark::Shutdown();
    return 0;
}
