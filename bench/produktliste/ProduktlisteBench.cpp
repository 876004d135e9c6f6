// The product list check at a first start (no saved list) against the in-process
// content-server stand-in on a thread of its own, which offers ten products with a cover
// each: from initialize() to the list being ready, covers saved and scaled. Beside it the
// floor: the same eleven requests (the list, then the ten covers) made one after another
// with a plain QNetworkAccessManager.
//
//   produktliste_bench [benchmark flags]
#include "ContentStandInThread.h"
#include "PlattformFileStructure.h"
#include "RatioReporter.h"
#include "Request.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLProduktManager2.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Sets the length of the served list, the result BM_ListCheck expects and the item count of both
// benchmarks. File names and ids pad the index to two digits, and the cover hues step by 36, so
// ten covers stay below the hue limit of 360.
constexpr int kProducts = 10;
QString gOrigin;
QString gBaseUrl;

// Creates missing parent folders first, since QFile::open() does not; a short write counts as
// failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray coverPng(int product)
{
    QImage image(240, 320, QImage::Format_ARGB32);
    // A hue of its own for each product: 0 for the first, 324 for the tenth.
    image.fill(QColor::fromHsv(product * 36, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString coverName(int product)
{
    // Product 7 gives "570307.png", the same digits as the atlas id built in writeServerFolder().
    return QStringLiteral("5703%1.png").arg(product, 2, 10, QLatin1Char('0'));
}

// The server folder: version answer, a list of ten products and their covers.
bool writeServerFolder(const QString &root)
{
    QByteArray list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produkte>\n<version>5</version>\n";
    for (int i = 0; i < kProducts; ++i) {
        const QByteArray id = "5703" + QByteArray::number(i).rightJustified(2, '0');
        list += "<produkt><productid>p" + id + "</productid><atlasid>" + id + "</atlasid><title>Atlas " + id
            + "</title><description>Beschreibung</description><thumbnail>@BASE@/files/covers/"
            + coverName(i).toUtf8() + "</thumbnail><regionalteil/><sprache>de</sprache></produkt>\n";
        // The cover is stored under the path that the list entry names after @BASE@.
        if (!writeFile(root + QStringLiteral("/files/covers/") + coverName(i), coverPng(i)))
            return false;
    }
    list += "</produkte>\n";
    // The list and the version answer carry the same version, 5; change them together.
    return writeFile(root + QStringLiteral("/xml/liste/produkte.xml"), list)
        && writeFile(root + QStringLiteral("/xml/version/0.xml"),
                     "<hrz><produkte><version>5</version></produkte></hrz>");
}

// A first start: neither a saved list nor saved covers.
void forgetSavedList()
{
    // The results are ignored because the first iteration has nothing to delete.
    QFile::remove(PlattformFileStructure::defaultPublicPath() + QStringLiteral("/produkte.xml"));
    QDir(PlattformFileStructure::themePath(7)).removeRecursively();
}

void BM_ListCheck(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        forgetSavedList();
        VLProduktManager2 manager;
        // Replaces the online check with a constant yes, so the outcome does not depend on the
        // machine's connection.
        manager.setOnlineCheck([] { return true; });
        int code = 0;
        // Connected before initialize(), so a code emitted during that call is not missed. Zero
        // means nothing reported yet, and the first other value ends the wait below.
        QObject::connect(&manager, &VLProduktManager2::signalProduktCode, [&code](int c) { code = c; });
        state.ResumeTiming();
        manager.initialize();
        while (code == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        // Checked with the clock stopped. Of the covers only the last, 570309.png, is looked up on
        // disk.
        if (code != 2 || manager.pdiMap().size() != kProducts
            || !QFileInfo::exists(PlattformFileStructure::themePath(7) + QLatin1Char('/') + coverName(kProducts - 1)))
            state.SkipWithError("the list check did not end with ten products and their covers");
        state.ResumeTiming();
    }
    // Counts products, not requests: three iterations give 30 items here and in the floor,
    // although the floor sends 33 requests.
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_PlainRequestsFloor(benchmark::State &state)
{
    // One manager serves all iterations and is created outside the timed loop, so its setup is not
    // measured and connections can be reused.
    QNetworkAccessManager network;
    QList<QNetworkRequest> requests{Request::get(7, QStringLiteral("produkte"), gBaseUrl)};
    for (int i = 0; i < kProducts; ++i)
        requests << QNetworkRequest(QUrl(gOrigin + QStringLiteral("/files/covers/") + coverName(i)));
    for (auto _ : state) {
        for (const QNetworkRequest &request : requests) {
            QNetworkReply *reply = network.get(request);
            // Waits for each reply before the next request starts, which keeps the floor strictly
            // sequential.
            while (!reply->isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (reply->error() != QNetworkReply::NoError)
                state.SkipWithError(reply->errorString().toUtf8().constData());
            // Reading the body is part of the measured work.
            benchmark::DoNotOptimize(reply->readAll().size());
            reply->deleteLater();
        }
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

} // namespace

// Wall-clock time, because the thread mostly waits for the server and CPU time would miss that.
// UseRealTime() also adds the "/real_time" suffix that printRatio() in main() looks up.
BENCHMARK(BM_ListCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRequestsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform on construction; a platform already set
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initVelmoraResources();
    QTemporaryDir home;
    QTemporaryDir serverRoot;
    if (!home.isValid() || !serverRoot.isValid() || !writeServerFolder(serverRoot.path()))
        return 1;
    qputenv("VELMORA_SHARED_DIR", QFile::encodeName(home.filePath(QStringLiteral("shared"))));
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(home.filePath(QStringLiteral("documents"))));
    TestServices services;
    services.setSettingFile(home.filePath(QStringLiteral("atlas.ini")));
    Settings::reset();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    ContentStandInThread standIn;
    if (!standIn.Start(serverRoot.path(), false))
        return 1;
    gOrigin = standIn.Server()->Origin();
    gBaseUrl = standIn.Server()->BaseUrl();
    // BM_ListCheck hands its manager no address; the setting holds the same base URL that the
    // floor uses directly.
    Settings(QStringLiteral("contentserver")).setValue(QStringLiteral("baseurl"), gBaseUrl);

    // Initialize() removes the flags it knows from argv, so whatever is left is a mistyped
    // argument and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ListCheck/real_time", "BM_PlainRequestsFloor/real_time");
    benchmark::Shutdown();
    Settings::reset();
    return 0;
}
