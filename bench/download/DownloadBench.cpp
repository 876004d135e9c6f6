// A 256 MiB file from the in-process HTTPS content-server stand-in (on a thread of its
// own) through the single-file downloader (written to disk, hashed, put in place), beside
// a plain QNetworkAccessManager GET that discards the bytes (the floor). Reports the peak
// resident memory and the longest pause of the GUI event loop during a download.
//
//   download_bench [benchmark flags]      (DOWNLOAD_BENCH_PLAIN=1: over plain HTTP)
#include "CContentStandIn.h"
#include "RatioReporter.h"
#include "SimpleDownloadManager.h"
#include "TestServices.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Measures a complete download through SimpleDownloadManager against a bare GET of the same file.
// main writes the file and its SHA-1, starts the content server on a second thread, and stores its
// address and certificate in the settings before any benchmark runs. The globals carry the
// server's origin, the download folder and the expected hash to the benchmarks. Both benchmarks
// pump the main thread's event loop until their transfer ends, which is also what lets the pause
// meter tick.
constexpr qint64 kSize = 256LL * 1024 * 1024;
QString gOrigin;
QString gDownloads;
QByteArray gHash;

// The longest gap between two ticks of a 5 ms timer, as the GUI would feel it.
struct PauseMeter
{
    PauseMeter()
    {
        timer.setInterval(5);
        // restart() returns the milliseconds since the last tick and starts counting anew. An idle
        // loop gives about 5; if the loop is blocked for 40 ms, the next tick reports at least
        // that. The handler holds this object's address, so the meter must stay where it was
        // built.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, clock.restart());
        });
        clock.start();
        timer.start();
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 longest = 0;
};

void BM_Downloader(benchmark::State &state)
{
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(gDownloads);
    bool done = false;
    QObject::connect(&downloader, &SimpleDownloadManager::signalDownloadComplete, [&done] { done = true; });
    qint64 longestPause = 0;
    for (auto _ : state) {
        // Cleared before the start, so that a completion signalled from within slotDownload itself
        // is not lost.
        done = false;
        PauseMeter meter;
        downloader.slotDownload(QUrl(gOrigin + QStringLiteral("/files/big.bin")), 1, gHash);
        // Only signalDownloadComplete ends this wait, and the error state is read after it.
        // WaitForMoreEvents sleeps between events instead of spinning.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (downloader.hasError())
            state.SkipWithError(downloader.errorString().toUtf8().constData());
        longestPause = std::max(longestPause, meter.longest);
    }
    struct rusage usage {};
    // Linux reports ru_maxrss in KiB, hence the division by 1024. It is the peak of the whole
    // process so far, server thread included, so this benchmark is registered ahead of the plain
    // GET to keep that one out of the figure.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["longest_pause_ms"] = double(longestPause);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(state.iterations() * kSize);
}

void BM_PlainGetFloor(benchmark::State &state)
{
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(gOrigin + QStringLiteral("/files/big.bin"))));
        // Draining the reply at each signal keeps the 256 MiB from piling up in its buffer.
        QObject::connect(reply, &QNetworkReply::readyRead, [reply] { benchmark::DoNotOptimize(reply->readAll().size()); });
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

} // namespace

// The fixed count becomes part of the reported name, as "/iterations:3", and the names given to
// printRatio must change with it.
BENCHMARK(BM_Downloader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainGetFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    QTemporaryDir settings;
    QDir(root.path()).mkpath(QStringLiteral("files"));
    {
        QFile big(root.filePath(QStringLiteral("files/big.bin")));
        if (!big.open(QIODevice::WriteOnly))
            return 1;
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QByteArray block(1 << 20, Qt::Uninitialized);
        // The file is written and hashed 1 MiB at a time, so only one block is in memory. written
        // >> 20 is the block number: block 0 starts with byte 0, block 1 with 31.
        for (qint64 written = 0; written < kSize; written += block.size()) {
            for (int i = 0; i < block.size(); ++i)
                block[i] = char((written >> 20) * 31 + i);
            big.write(block);
            hash.addData(block);
        }
        gHash = hash.result().toHex();
    }
    TestServices services;
    services.setSettingFile(settings.filePath(QStringLiteral("atlas.ini")));
    gDownloads = settings.filePath(QStringLiteral("Download"));
    QDir().mkpath(gDownloads);

    QThread serverThread;
    // Has no parent, because Qt refuses to move an object with a parent to another thread.
    auto *server = new CContentStandIn;
    server->SetRoot(root.path());
    server->moveToThread(&serverThread);
    serverThread.start();
    bool listening = false;
    // The call runs on the server's thread while this one waits, so listening can be captured by
    // reference and is set on return. The thread must already be running, or the wait would never
    // end.
    QMetaObject::invokeMethod(
        server,
        [&] {
            listening = qEnvironmentVariableIsSet("DOWNLOAD_BENCH_PLAIN")
                ? server->Listen()
                : server->ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE), QStringLiteral(CONTENTSTANDIN_KEY));
        },
        Qt::BlockingQueuedConnection);
    if (!listening)
        return 1;
    gOrigin = server->Origin();
    // The temporary QSettings writes its value out when it is destroyed at the end of the
    // statement, so the file is complete before the downloader is built.
    QSettings(services.settingFile(), QSettings::IniFormat).setValue(QStringLiteral("contentserver/baseurl"),
                                                                     server->BaseUrl());
    QSettings(services.settingFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("contentserver/cafile"), QStringLiteral(CONTENTSTANDIN_CERTIFICATE));
    // What the network hub does at its creation: trust the stand-in's certificate.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The certificate is added to the existing authorities instead of replacing them. The new
    // default has to be in place before the first request.
    configuration.setCaCertificates(configuration.caCertificates()
                                    + QSslCertificate::fromPath(QStringLiteral(CONTENTSTANDIN_CERTIFICATE)));
    QSslConfiguration::setDefaultConfiguration(configuration);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_Downloader/iterations:3/real_time", "BM_PlainGetFloor/iterations:3/real_time");
    benchmark::Shutdown();

    // The server is deleted on the thread it lives on, as Qt requires for objects with active
    // sockets or timers. Only then may that event loop quit, and wait() keeps the QThread from
    // being destroyed while running.
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
