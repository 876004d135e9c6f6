// What setting the application style sheet costs once a product has started: the text alone,
// setting the same sheet a second time (every widget is re-polished against all its rules),
// a sheet without rules (the re-polish machinery alone) and dropping the sheet.
#include "QssSkin.h"
#include "SCol.h"
#include "StandInServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A panel as the forms build it: a frame "widget1" around a body "widget" with a title bar,
// a second area "widget_2" and the panel's content.
QWidget *panel(const char *form, int rows)
{
    QWidget *root = named(new QWidget, form);
    auto *outer = new QVBoxLayout(root);
    QWidget *frame = named(new QWidget, "widget1");
    outer->addWidget(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    QWidget *body = named(new QWidget, "widget");
    frameLayout->addWidget(body);
    auto *layout = new QVBoxLayout(body);

    QWidget *title = named(new QWidget, "tabwidget");
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->addWidget(new QLabel(QStringLiteral("Ebenen")));
    for (int i = 0; i < 3; ++i)
        titleLayout->addWidget(new QToolButton);
    layout->addWidget(title);

    QWidget *second = named(new QWidget, "widget_2");
    auto *secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(new QLineEdit);
    auto *tree = new QTreeWidget;
    for (int i = 0; i < rows; ++i) {
        auto *item = new QTreeWidgetItem(tree, {QStringLiteral("Ebene %1").arg(i)});
        item->setCheckState(0, Qt::Checked);
    }
    secondLayout->addWidget(tree);
    auto *list = new QListWidget;
    for (int i = 0; i < rows; ++i)
        list->addItem(QStringLiteral("Karte %1").arg(i));
    secondLayout->addWidget(list);

    // A scroll area of legend rows: the bulk of the widgets, as in the legend panel.
    auto *scroll = new QScrollArea;
    QWidget *rowsWidget = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rowsWidget);
    for (int i = 0; i < rows; ++i) {
        QWidget *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->addWidget(new QLabel(QStringLiteral("■")));
        rowLayout->addWidget(new QLabel(QStringLiteral("Legendeneintrag %1").arg(i)));
        rowLayout->addWidget(new QToolButton);
        rowsLayout->addWidget(row);
    }
    scroll->setWidget(rowsWidget);
    secondLayout->addWidget(scroll);
    layout->addWidget(second);
    return root;
}

// The main window: logo and top bars, tool bar, map area with zoom slider, five panels.
std::unique_ptr<QWidget> mainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QVBoxLayout(window.get());
    QWidget *topBar = named(new QWidget, "topBarWidget");
    auto *topLayout = new QHBoxLayout(topBar);
    topLayout->addWidget(named(new QLabel(QStringLiteral("Atlas")), "lblLogoBar"));
    for (int i = 0; i < 12; ++i)
        topLayout->addWidget(new QToolButton);
    topLayout->addWidget(named(new QLineEdit, "searchLine"));
    layout->addWidget(topBar);

    auto *splitter = new QSplitter;
    QWidget *zoom = named(new QWidget, "zoomwidget");
    auto *zoomLayout = new QVBoxLayout(zoom);
    zoomLayout->addWidget(new QSlider(Qt::Vertical));
    splitter->addWidget(zoom);
    for (const char *form : {"ebenenwidget", "legendewidget", "suchergebniswidget", "palettewidget",
                             "textwerkzeugwidget"})
        splitter->addWidget(panel(form, 12));
    layout->addWidget(splitter);
    window->resize(1600, 1000);
    window->show();
    return window;
}

struct Fixture
{
    Fixture()
    {
        QFile file(dir.filePath(QStringLiteral("colors.txt")));
        file.open(QIODevice::WriteOnly);
        for (int id = 10; id <= 291; ++id)
            file.write(QByteArray::number(id) + "\t" + QByteArray::number(id % 256) + ",90,140\n");
        file.close();
        SCol::init(file.fileName(), true);
        window = mainWindow();
        widgets = window->findChildren<QWidget *>().size() + 1;
        sheet = QssSkin::skinString(QString());
    }

    StandInServices services{1.5};
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    int widgets = 0;
    QString sheet;
};

Fixture *fixture = nullptr;

void BM_BuildSheetText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QssSkin::skinString(QString()));
    state.counters["chars"] = double(fixture->sheet.size());
}

void BM_SetSheetAgain(benchmark::State &state)
{
    qApp->setStyleSheet(fixture->sheet);
    for (auto _ : state)
        qApp->setStyleSheet(fixture->sheet);
    state.counters["widgets"] = fixture->widgets;
    qApp->setStyleSheet(QString());
}

// A blank sheet keeps the style-sheet style but has no rules: the cost of re-polishing the
// tree as such.
void BM_SetSheetWithoutRules(benchmark::State &state)
{
    qApp->setStyleSheet(QStringLiteral(" "));
    for (auto _ : state)
        qApp->setStyleSheet(QStringLiteral(" "));
    state.counters["widgets"] = fixture->widgets;
    qApp->setStyleSheet(QString());
}

// setStyleSheet("") after a sheet: back to the plain style, every widget re-polished.
void BM_ClearSheet(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        qApp->setStyleSheet(fixture->sheet);
        state.ResumeTiming();
        qApp->setStyleSheet(QString());
    }
    state.counters["widgets"] = fixture->widgets;
}

BENCHMARK(BM_BuildSheetText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetSheetAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetSheetWithoutRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture shared;
    fixture = &shared;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
