// The run view of the globe program on the generated sample resources: one whole frame
// through the main widget (globe pass, towns, symbols, graticule labels, overlay with the
// navigation globe, attribution) with the tile layer on, as a ratio to the same frame with
// only the globe pass. Needs an X display with OpenGL (xvfb-run) and the sample generator.
//
// QuadFloor: the floor of a frame, the window filled by textured quads (see there). Tick: one
// tick of run mode without a repaint, next to the empty tick of the interface choice.
//
// StartGlobe: the program's start in a child process (this program again, running what the
// globe's main runs) on the full sample resources, from the process's beginning to the
// first globe drawn in run mode, as the child's processor time (all its threads, the
// software renderer's included; the 2-second splash waits on the clock). The frame that
// leaves the splash draws the first globe; the counter run_tick_ms adds the first tick of
// run mode, which draws it once more. Its floor, StartFloor: bench_bare_window_shown with
// one empty OpenGL widget of the globe's kind and window size, to its first frame. The
// counters faults and resident_MiB are the child's page faults and resident memory at the
// first globe.
#include "CG3D_Engine.h"
#include "COsmApi.h"
#include "CQGL_VelmoraRavave.h"
#include "GlobalErrorLog.h"
#include "GlobalMemory.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "GlobeBenchStart.h"
#include "RatioReporter.h"
#include "SOsmTile.h"

#include <benchmark/benchmark.h>

#include "CMyApplication.h"
#include "GlobeMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr const char *kStartChild = "--start-child";

double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3
           + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
}

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ResidentMiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Watches the main widget's tick. The frame that leaves the splash draws the first globe
// and ends in run mode, so the first tick that begins in run mode comes after it: there the
// child reports its processor time and window size. That tick draws the globe again
// (run-mode entry asks for a redraw on each of the next ticks); once it has returned, the
// child reports its processor time once more and ends.
class FirstGlobeFrame : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || mSeen)
            return false;
        auto *tick = qobject_cast<QTimer *>(object);
        auto *widget = tick ? qobject_cast<CQGL_VelmoraRavave *>(tick->parent()) : nullptr;
        if (!widget || tick->interval() != CQGL_VelmoraRavave::kTickMs || widget->mAppMode != EAPPMODE_RUN)
            return false;
        mSeen = true;
        const double cpuMs = ProcessCpuMs();
        std::printf("faults %ld %.1f\n", PageFaults(), ResidentMiB());
        std::printf("shown %d %d %.1f\n", widget->width(), widget->height(), cpuMs);
        std::fflush(stdout);
        QTimer::singleShot(0, [] {
            std::printf("tick %.1f\n", ProcessCpuMs());
            std::fflush(stdout);
            _exit(0);
        });
        return false;
    }

private:
    bool mSeen = false;
};

// The child: the globe program's start as its main makes it, watched for the first globe.
int RunStartChild(int argc, char **argv)
{
    // The program's main sets the C library's handling of freed blocks before anything else;
    // without it every decoded picture and tile lands on fresh pages.
    GlobalKeepFreedMemory();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    CMyApplication application(argc, argv);
    FirstGlobeFrame watch;
    application.installEventFilter(&watch);
    return GlobeMain(argc, argv);
}

// The full sample resources (the 4000 x 2000 base textures) and a home for the starts.
struct StartInputs
{
    QTemporaryDir dir;
    QString resources;
    QString problem;
    bool written = false;
};

StartInputs &Starts()
{
    static StartInputs inputs;
    if (!inputs.written) {
        inputs.written = true;
        inputs.resources = inputs.dir.filePath(QStringLiteral("Resources"));
        QDir().mkpath(inputs.dir.filePath(QStringLiteral("home")));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral(SAMPLEGEN_PROGRAM), {QStringLiteral("--globe"), inputs.resources});
        if (!run.waitForFinished(900000) || run.exitCode() != 0)
            inputs.problem = QStringLiteral("samplegen --globe failed: ") + QString::fromLocal8Bit(run.readAll());
    }
    return inputs;
}

QSize &GlobeWindowSize()
{
    static QSize size(1095, 600);
    return size;
}

// Starts `program` and waits for its line "shown <width> <height> <cpu ms>"; the child's
// processor time becomes the iteration's time, its wall time a counter. The globe's child
// also writes "tick <cpu ms>" after its first tick in run mode, which is waited for too.
void TimeStart(benchmark::State &state, const QString &program, const QStringList &arguments, bool globe)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    StartInputs &inputs = Starts();
    if (!inputs.problem.isEmpty()) {
        state.SkipWithError(inputs.problem.toStdString().c_str());
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_GLOBE_RESOURCES"), inputs.resources);
    env.insert(QStringLiteral("VELMORA_GLOBE_LOG_DIR"), inputs.dir.filePath(QStringLiteral("log")));
    env.insert(QStringLiteral("HOME"), inputs.dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    double wallMs = 0;
    double tickMs = 0;
    double faults = 0;
    double residentMiB = 0;
    int starts = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(program, arguments);
        // The program may write lines of its own before.
        QByteArray output;
        const auto line = [&output](const char *start) {
            const QList<QByteArray> lines = output.split('\n');
            for (int i = 0; i + 1 < lines.size(); ++i) { // whole lines only
                if (lines[i].startsWith(start))
                    return lines[i];
            }
            return QByteArray();
        };
        const auto shownLine = [&line] { return line("shown "); };
        while (shownLine().isEmpty() && child.waitForReadyRead(120000))
            output += child.readAllStandardOutput();
        wallMs += double(clock.nsecsElapsed()) / 1e6;
        while (globe && !shownLine().isEmpty() && line("tick ").isEmpty() && child.waitForReadyRead(120000))
            output += child.readAllStandardOutput();
        child.kill();
        child.waitForFinished();
        const QList<QByteArray> words = shownLine().trimmed().split(' ');
        if (words.size() != 4 || words.at(0) != "shown") {
            state.SkipWithError("the child did not report its first frame");
            return;
        }
        if (globe) {
            GlobeWindowSize() = QSize(words.at(1).toInt(), words.at(2).toInt());
            const QList<QByteArray> tick = line("tick ").trimmed().split(' ');
            if (tick.size() != 2) {
                state.SkipWithError("the child did not report its first tick in run mode");
                return;
            }
            tickMs += tick.at(1).toDouble();
            const QList<QByteArray> memory = line("faults ").trimmed().split(' ');
            if (memory.size() == 3) {
                faults += memory.at(1).toDouble();
                residentMiB += memory.at(2).toDouble();
            }
        }
        state.SetIterationTime(words.at(3).toDouble() / 1e3);
        ++starts;
    }
    state.counters["wall_ms"] = starts ? wallMs / starts : 0.0;
    if (globe) {
        state.counters["run_tick_ms"] = starts ? tickMs / starts : 0.0;
        state.counters["faults"] = starts ? faults / starts : 0.0;
        state.counters["resident_MiB"] = starts ? residentMiB / starts : 0.0;
    }
    state.counters["width"] = GlobeWindowSize().width();
    state.counters["height"] = GlobeWindowSize().height();
}

void StartGlobe(benchmark::State &state)
{
    TimeStart(state, QCoreApplication::applicationFilePath(), {QLatin1String(kStartChild)}, true);
}
// The first start makes the per-user folders and writes the first-run marker: a start of a
// returning user is measured, after one start that is not.
BENCHMARK(StartGlobe)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartGlobe)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void StartFloor(benchmark::State &state)
{
    TimeStart(state, QStringLiteral(BARE_WINDOW_PROGRAM),
              {QString::number(GlobeWindowSize().width()), QString::number(GlobeWindowSize().height()),
               QStringLiteral("globe")},
              false);
}
BENCHMARK(StartFloor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

CQGL_VelmoraRavave *gWidget = nullptr;

// The view over central Europe, where the level-3 tiles lie.
bool LookAtCentralEurope(const QString &resources)
{
    QFile settings(resources + QStringLiteral("/daten/settings3.txt"));
    if (!settings.open(QIODevice::Append))
        return false;
    settings.write("Longitude\tDBL\t-100\nLatitude\tDBL\t-50\n");
    return true;
}

// Shows the main widget until its run view is there, with the tiles of the view loaded.
bool StartWidget(CQGL_VelmoraRavave *widget)
{
    if (!GlobeBench::ShowUntilRunView(widget))
        return false;
    // The tiles of the view arrive from the load thread over a few seconds of frames.
    widget->Engine()->mOsmApi->SwitchFlag(EOSM_LAYER_BASE, true);
    QElapsedTimer timer;
    for (int size : {1280, 1920}) {
        widget->resize(size, size * 9 / 16);
        timer.restart();
        while (timer.elapsed() < 4000) {
            widget->updateGL();
            GlobeBench::SpinEvents(10);
        }
    }
    return true;
}

// Arguments: width, height, and 1 for the whole run view or 0 for the globe pass alone.
void RunView(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->resize(int(state.range(0)), int(state.range(1)));
    GlobeBench::SpinEvents(100);
    CG3D_Engine &engine = *gWidget->Engine();
    engine.mOsmApi->SwitchFlag(EOSM_LAYER_BASE, true);
    const bool whole = state.range(2) != 0;
    // The first frames load the tiles and lay out the labels.
    for (int i = 0; i < 20; ++i) {
        gWidget->updateGL();
        GlobeBench::SpinEvents(10);
    }
    gWidget->makeCurrent();
    const auto draw = [whole] {
        if (whole)
            gWidget->DrawRunView();
        else
            gWidget->DrawRavaveNormal();
        glFinish();
    };
    // Tiles that arrive during the first draws are decoded and uploaded there: not measured.
    for (int i = 0; i < 10; ++i)
        draw();
    for (auto _ : state)
        draw();
    state.counters["width"] = gWidget->width();
}

// The floor of a frame: the window cleared and filled by a grid of 9 x 6 textured quads,
// each with a 256 x 256 texture of its own, every pixel textured once: what software
// rendering needs for any picture of the window's size. The textures are filtered as the
// globe's tiles are (the tile size, trilinear mipmaps and the strongest anisotropy the driver
// offers): at both sizes a quad shows its texture smaller than it is, as the globe shows
// most of its tiles from afar. Arguments: width, height.
void QuadFloor(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->resize(int(state.range(0)), int(state.range(1)));
    GlobeBench::SpinEvents(100);
    gWidget->makeCurrent();
    constexpr int kColumns = 9, kRows = 6, kSide = 256;
    static std::vector<GLuint> textures;
    if (textures.empty()) {
        textures.resize(kColumns * kRows);
        glGenTextures(GLsizei(textures.size()), textures.data());
        std::vector<unsigned char> pixels(kSide * kSide * 3);
        GLfloat anisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        for (std::size_t t = 0; t < textures.size(); ++t) {
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<unsigned char>((i * 7 + t * 31) & 0xff);
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, kSide, kSide, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        }
    }
    const int width = int(gWidget->width() * gWidget->devicePixelRatioF());
    const int height = int(gWidget->height() * gWidget->devicePixelRatioF());
    const auto draw = [&] {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, kColumns, 0, kRows, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, width, height);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_FOG);
        glEnable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                glBindTexture(GL_TEXTURE_2D, textures[std::size_t(row * kColumns + column)]);
                glBegin(GL_QUADS);
                glTexCoord2f(0, 0);
                glVertex2i(column, row);
                glTexCoord2f(1, 0);
                glVertex2i(column + 1, row);
                glTexCoord2f(1, 1);
                glVertex2i(column + 1, row + 1);
                glTexCoord2f(0, 1);
                glVertex2i(column, row + 1);
                glEnd();
            }
        }
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
        glFinish();
    };
    for (int i = 0; i < 10; ++i)
        draw();
    for (auto _ : state)
        draw();
    state.counters["width"] = gWidget->width();
}

// One 16 ms tick in run mode on the sample, with the interface loaded and the tile queue
// filled, that asks for no repaint (flags 2 and 3 clear); its floor, the tick of the
// interface-choice mode, which does nothing.
void Tick(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->resize(1280, 720);
    QElapsedTimer settle;
    settle.start();
    while ((gWidget->RedrawCount() > 0 || gWidget->MessageCountdown() > 0) && settle.elapsed() < 20000)
        GlobeBench::SpinEvents(50);
    CG3D_Engine &engine = *gWidget->Engine();
    for (auto _ : state) {
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        engine.ClrFlag(EG3D_FLAG_TILT);
        gWidget->Timer50hzRun();
    }
}

void TickEmpty(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    const int mode = gWidget->mAppMode;
    gWidget->mAppMode = EAPPMODE_MODESELECT;
    for (auto _ : state)
        gWidget->SlotTimer50hz();
    gWidget->mAppMode = mode;
}

BENCHMARK(Tick)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickEmpty)->Unit(benchmark::kMicrosecond);

BENCHMARK(RunView)
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(QuadFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kStartChild) == 0)
        return RunStartChild(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString resources = GlobeBench::PrepareFolders(dir, "bench_globe_runview");
    if (resources.isEmpty() || !LookAtCentralEurope(resources))
        return 1;
    auto widget = GlobeBench::StartMainWidget("bench_globe_runview", StartWidget);
    gWidget = widget.get();
    const int status = GlobeBench::RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        for (const char *size : {"1280/720", "1920/1080"})
            reporter.printRatio(std::string("RunView/") + size + "/1/min_time:2.000/real_time",
                                std::string("RunView/") + size + "/0/min_time:2.000/real_time");
        for (const char *size : {"1280/720", "1920/1080"})
            reporter.printRatio(std::string("RunView/") + size + "/1/min_time:2.000/real_time",
                                std::string("QuadFloor/") + size + "/min_time:2.000/real_time");
        reporter.printRatio("StartGlobe/iterations:5/manual_time", "StartFloor/iterations:5/manual_time");
        reporter.printRatio("Tick", "TickEmpty");
    });
    gWidget = nullptr;
    return status;
}
