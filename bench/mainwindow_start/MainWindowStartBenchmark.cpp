// The main window's start on the sample product written by samplegen:
//  - BM_CatalogueLoad: the catalogue reader's load, from `init` to its finished report;
//  - BM_SignalToInitialized: from the catalogue's finished report to the window's
//    signalInitialized (panels set up once, signature files, search items, the map browser
//    opening on the map index), a fresh window each time;
//  - BM_StyleSheetOverWindow: the application style sheet set while the main window and all
//    its panels exist, next to BM_EmptyStyleSheetOverWindow, a re-polish with an empty sheet.
//
//   bench_mainwindow_start [benchmark flags]   (VELMORA_SAMPLE_DATA: the sample data folder,
//                                                sample-data/ of the checkout by default)
#include "CatalogueLoad.h"
#include "DemoProduct.h"
#include "OffscreenBenchmarkMain.h"
#include "ProblemSkip.h"
#include "QssSkin.h"
#include "VLHomeWidget.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLTabMenu.h"
#include "VLUbersichtenWidget2.h"
#include "Toolbar.h"
#include "UtilsWidget.h"
#include "ZoomWidget.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {

QString sampleFolder()
{
    const QString given = qEnvironmentVariable("VELMORA_SAMPLE_DATA");
    return given.isEmpty() ? QStringLiteral(VELMORA_SOURCE_DIR "/sample-data") : given;
}

// The sample product, loaded once for every benchmark.
struct Sample
{
    Sample()
    {
        if (!QFileInfo(sampleFolder()).isDir())
            problem = QStringLiteral("no sample data in %1 (run samplegen --out there)").arg(sampleFolder());
        else if (!product.load(sampleFolder()))
            problem = QStringLiteral("the sample catalogue did not load");
    }

    DemoProduct product;
    QString problem;
};

Sample &sample()
{
    static Sample s;
    return s;
}

bool ready(benchmark::State &state)
{
    return !skippedFor(sample().problem, state);
}

void BM_CatalogueLoad(benchmark::State &state)
{
    if (!ready(state))
        return;
    VLMapManager &maps = sample().product.maps;
    for (auto _ : state)
        loadCatalogue(maps);
    state.counters["maps"] = double(maps.tables().mapInfos.size());
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

void BM_SignalToInitialized(benchmark::State &state)
{
    if (!ready(state))
        return;
    VLMapManager &maps = sample().product.maps;
    int announced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        window->ubersichtenWidget()->setMapManager(&maps);
        QObject::connect(&maps, &VLMapManager::signalMapManagerFinished, window.get(), &VLSkinManager::slotInitialize);
        QObject::connect(window.get(), &VLSkinManager::signalInitialized, [&announced] { ++announced; });
        state.ResumeTiming();
        emit maps.signalMapManagerFinished();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    if (announced != int(state.iterations()))
        state.SkipWithError("the window did not announce itself after every load");
}
BENCHMARK(BM_SignalToInitialized)->Unit(benchmark::kMillisecond);

// The main window with every panel made, as it stands when the product sets its style.
std::unique_ptr<VLSkinManager> builtWindow()
{
    auto window = std::make_unique<VLSkinManager>(nullptr, nullptr);
    window->ubersichtenWidget()->setMapManager(&sample().product.maps);
    window->slotInitialize();
    window->mapView();
    window->homeWidget();
    window->vlResultWidget();
    window->toolbarWidget();
    window->zoomWidget();
    window->utilsWidget();
    window->legendeWidget();
    window->vlLocatorWidget();
    window->tabMenu();
    return window;
}

// Times the application style sheet `to` set over the built window; `from` is set before
// each step, untimed.
void timeStyleSheetChange(benchmark::State &state, const QString &from, const QString &to)
{
    const std::unique_ptr<VLSkinManager> window = builtWindow();
    for (auto _ : state) {
        state.PauseTiming();
        qApp->setStyleSheet(from);
        state.ResumeTiming();
        qApp->setStyleSheet(to);
    }
}

void BM_StyleSheetOverWindow(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString sheet = QssSkin::skinString(QString());
    timeStyleSheetChange(state, QString(), sheet);
    state.counters["sheet_chars"] = double(sheet.size());
}
BENCHMARK(BM_StyleSheetOverWindow)->Unit(benchmark::kMillisecond);

void BM_EmptyStyleSheetOverWindow(benchmark::State &state)
{
    if (!ready(state))
        return;
    timeStyleSheetChange(state, QssSkin::skinString(QString()), QString());
}
BENCHMARK(BM_EmptyStyleSheetOverWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    initVelmoraResources();
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
