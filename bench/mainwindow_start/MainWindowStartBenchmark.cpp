// The main window's start on the sample product written by samplegen:
//  - BM_CatalogueLoad: the catalogue reader's load, from `init` to its finished report;
//  - BM_SignalToInitialized: from the catalogue's finished report to the window's
//    signalInitialized (panels set up once, signature files, search items, the map browser
//    opening on the map index), a fresh window each time;
//  - BM_StyleSheetOverWindow: the application style sheet set while the main window and all
//    its panels exist, next to BM_EmptyStyleSheetOverWindow, a re-polish with an empty sheet;
//  - BM_StartToShownBrowser: the whole program start, from starting the process to the map
//    browser painted on the screen (this program again, in a child mode that runs what the
//    atlas's main runs), next to BM_BareWindowShown, bench_bare_window_shown showing a bare
//    window of the browser's size; the ratio of the two is printed. Beside them
//    BM_OpenGLWindowShown, the same window filled by one empty OpenGL widget with the
//    program's OpenGL settings, and its ratio to the bare window. All need an X display
//    (run under xvfb-run); the atlas starts on a fresh home with the federal state and the
//    sample product chosen, so that it goes straight to the map browser.
//
//   bench_mainwindow_start [benchmark flags]   (VELMORA_SAMPLE_DATA: the sample data folder,
//                                                sample-data/ of the checkout by default)
#include "CatalogueLoad.h"
#include "DemoProduct.h"
#include "OffscreenBenchmarkMain.h"
#include "PlatformRoots.h"
#include "ProblemSkip.h"
#include "ProgramSettings.h"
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
#include "VLApplication.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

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

// ---- The start as a user sees it, in a process of its own ----

const char *const kChildSwitch = "--shown-child";

// In the child: once the watched widget has painted and the event loop has turned once
// more (the painted window is on the screen), writes "shown <width> <height>" to stdout and
// ends the process at once.
class ShownWatch : public QObject
{
public:
    explicit ShownWatch(std::function<bool(QObject *)> watched) : m_watched(std::move(watched)) {}

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && m_watched(object)) {
            m_seen = true;
            const QSize size = static_cast<QWidget *>(object)->size();
            QTimer::singleShot(0, [size] {
                std::printf("shown %d %d\n", size.width(), size.height());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_watched;
    bool m_seen = false;
};

// The child: the program's start as its main makes it, watched for the browser's first paint.
int runShownChild(int argc, char **argv)
{
    initVelmoraResources();
    applyProgramSettings();
    VLApplication application(QStringList(), argc, argv);
    ShownWatch watch([](QObject *object) {
        return object->inherits("VLUbersichtenWidget2") && static_cast<QWidget *>(object)->isVisible();
    });
    application.installEventFilter(&watch);
    application.initialize();
    QDir::setCurrent(PlatformRoots::resourcesPath());
    return application.runApp();
}

// A fresh home for one start: the sample product in the shared folder, the federal state
// and the product already chosen, so that the program goes straight to the map browser.
class StartHome
{
public:
    StartHome()
    {
        for (const char *folder : {"home", "documents/VelmoraAtlas", "shared", "temp"})
            QDir(m_dir.path()).mkpath(QLatin1String(folder));
        // Qt wants a runtime folder only its owner may enter.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("temp")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::link(QFileInfo(sampleFolder()).absoluteFilePath(), m_dir.filePath(QStringLiteral("shared/VelmoraAtlas")));
        QFile conf(m_dir.filePath(QStringLiteral("documents/VelmoraAtlas/VelmoraAtlas.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write("[optionen]\n"
                   "plattform\\bundesland=Bayern\n"
                   "plattform\\language=de\n"
                   "plattform\\browserstartup=true\n"
                   // The atlas id of the product samplegen writes.
                   "\n[produktmanager]\n"
                   "id=570310\n");
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("VELMORA_DOCUMENTS_DIR"), m_dir.filePath(QStringLiteral("documents")));
        env.insert(QStringLiteral("VELMORA_SHARED_DIR"), m_dir.filePath(QStringLiteral("shared")));
        env.insert(QStringLiteral("VELMORA_TEMP_DIR"), m_dir.filePath(QStringLiteral("temp")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("temp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// The browser's size as the last atlas start showed it: the bare window takes the same.
QSize &browserSize()
{
    static QSize size(973, 754);
    return size;
}

// Starts `program` with `arguments` and times it until it reports its window shown (30 s at
// most); the time goes to the benchmark as the iteration's time.
void timeShown(benchmark::State &state, const QString &program, const QStringList &arguments, bool atlas)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        StartHome home;
        QProcess child;
        child.setProcessEnvironment(home.environment());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(program, arguments);
        QByteArray line;
        while (!line.contains('\n') && child.waitForReadyRead(30000))
            line += child.readAllStandardOutput();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        child.kill();
        child.waitForFinished();
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() < 3 || words.at(0) != "shown") {
            state.SkipWithError("the child did not report its window shown");
            return;
        }
        if (atlas)
            browserSize() = QSize(words.at(1).toInt(), words.at(2).toInt());
        state.SetIterationTime(seconds);
    }
    state.counters["width"] = browserSize().width();
    state.counters["height"] = browserSize().height();
}

void BM_StartToShownBrowser(benchmark::State &state)
{
    if (!QFileInfo(sampleFolder()).isDir()) {
        state.SkipWithError("no sample data (VELMORA_SAMPLE_DATA)");
        return;
    }
    timeShown(state, QCoreApplication::applicationFilePath(), {QLatin1String(kChildSwitch)}, true);
}
BENCHMARK(BM_StartToShownBrowser)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

QStringList bareWindowArguments()
{
    return {QString::number(browserSize().width()), QString::number(browserSize().height())};
}

void BM_BareWindowShown(benchmark::State &state)
{
    timeShown(state, QStringLiteral(VELMORA_BARE_WINDOW), bareWindowArguments(), false);
}
BENCHMARK(BM_BareWindowShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// What the map view's OpenGL alone adds to a bare window: the driver loaded for the shared
// context and an empty OpenGL widget's first frame composed into the window.
void BM_OpenGLWindowShown(benchmark::State &state)
{
    timeShown(state, QStringLiteral(VELMORA_BARE_WINDOW), bareWindowArguments() << QStringLiteral("opengl"), false);
}
BENCHMARK(BM_OpenGLWindowShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildSwitch) == 0)
        return runShownChild(argc, argv);
    initVelmoraResources();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The starts are timed on the wall clock: the child's work is not this process's.
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_StartToShownBrowser/iterations:10/manual_time",
                        "BM_BareWindowShown/iterations:10/manual_time");
    reporter.printRatio("BM_OpenGLWindowShown/iterations:10/manual_time",
                        "BM_BareWindowShown/iterations:10/manual_time");
    benchmark::Shutdown();
    return 0;
}
