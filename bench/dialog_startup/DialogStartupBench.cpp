// The three dialogs a whiteboard start builds: the main menu (constructor, Init, the
// German texts), the on-screen keyboard and the surface choice, against a QWidget given the
// same number of plain child controls. The budget of all three together is 300 ms.
#include "CG3D_Vars.h"
#include "CQtKeyboardMini.h"
#include "CQtModeSelectDialog.h"
#include "CQtTabDialog.h"
#include "OffscreenBenchmarkMain.h"
#include "SHRZ_Context.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The per-user variables the dialogs read and write live in a folder of their own.
struct Home
{
    QTemporaryDir dir;
    Home()
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(QString::fromStdString(CG3D_Vars::MakeSettingsDir()));
    }
};

int ChildControls()
{
    static const int count = [] {
        QWidget main;
        CQtTabDialog menu(&main);
        CQtKeyboardMini keyboard(&main);
        CQtModeSelectDialog surface(&main);
        return int(menu.findChildren<QWidget *>().size() + keyboard.findChildren<QWidget *>().size()
                   + surface.findChildren<QWidget *>().size());
    }();
    return count;
}

void BM_Dialogs(benchmark::State &state)
{
    static Home home;
    SHRZ_Context whiteboard;
    whiteboard.mSmartGuiMode = 1;
    QWidget main;
    for (auto _ : state) {
        CQtTabDialog menu(&main);
        menu.Init(&whiteboard);
        menu.InitLanguage(ELANGUAGE_GERMAN);
        CQtKeyboardMini keyboard(&main);
        keyboard.Init();
        CQtModeSelectDialog surface(&main);
        surface.Init();
        benchmark::DoNotOptimize(menu.GetTabWidget());
    }
}

void BM_PlainWidget(benchmark::State &state)
{
    const int controls = ChildControls();
    for (auto _ : state) {
        QWidget widget;
        for (int i = 0; i < controls; ++i)
            new QPushButton(&widget);
        benchmark::DoNotOptimize(widget.children().size());
    }
    state.counters["controls"] = controls;
}

BENCHMARK(BM_Dialogs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWidget)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenRatioBenchmarks<QApplication>(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_Dialogs", "BM_PlainWidget");
        const auto dialogs = reporter.times().find("BM_Dialogs");
        if (dialogs != reporter.times().end())
            std::printf("BM_Dialogs: %.1f ms of the 300 ms budget\n", dialogs->second);
    });
}
