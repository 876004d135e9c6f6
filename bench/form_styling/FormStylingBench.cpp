// What the styling of one form costs when its owner runs it again (a language change): each
// form's initUi once, against as many setStyleSheet("") calls on the widgets it styles,
// each clearing a sheet the styling had set (put back outside the timed part), so that the
// floor pays for the restyling Qt does when a sheet goes. Prints the time per form and its
// ratio to that floor for the slowest five.
#include "EbenenPage.h"
#include "KartenDLWidget3.h"
#include "LegendePage.h"
#include "LektionWidget.h"
#include "LektionenWidget.h"
#include "PageDoppelseiten2.h"
#include "PageSzenen2.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageSachgruppen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "ProxySettingWidget.h"
#include "RatioReporter.h"
#include "SCol.h"
#include "StandInServices.h"
#include "SzeneInputWidget2.h"
#include "TableWidgetUi2.h"
#include "UbersichtenWidget2.h"
#include "VLLocatorWidget2.h"
#include "VLNetworkInfo.h"
#include "VLNetworkWidget.h"
#include "VLTabMenu.h"
#include "VelmoraResources.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"
#include "WirtschaftTabMenu.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Form
{
    std::string name;
    std::unique_ptr<QWidget> widget;
    std::function<void()> restyle;
    QList<QWidget *> styled; // the widgets that carry a sheet after styling
};

template<typename T>
Form make(const char *name, T *widget = new T)
{
    Form form;
    form.name = name;
    form.widget.reset(widget);
    form.restyle = [widget] { widget->initUi(); };
    form.restyle();
    for (QWidget *child : widget->template findChildren<QWidget *>())
        if (!child->styleSheet().isEmpty())
            form.styled << child;
    if (!widget->styleSheet().isEmpty())
        form.styled << widget;
    return form;
}

void styleForm(benchmark::State &state, const Form *form)
{
    for (auto _ : state)
        form->restyle();
    state.counters["widgets"] = double(form->styled.size());
}

void clearSheets(benchmark::State &state, const Form *form)
{
    QStringList sheets;
    for (QWidget *widget : form->styled)
        sheets << widget->styleSheet();
    for (auto _ : state) {
        // Clearing an empty sheet costs nothing: each round clears the styled sheets.
        state.PauseTiming();
        for (int i = 0; i < form->styled.size(); ++i)
            form->styled.at(i)->setStyleSheet(sheets.at(i));
        state.ResumeTiming();
        for (QWidget *widget : form->styled)
            widget->setStyleSheet(QString());
    }
    // Outside the timed loop: the form gets its look back for the next benchmark.
    form->restyle();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initVelmoraResources();
    QTemporaryDir dir;
    StandInServices services(1.5, dir.filePath(QStringLiteral("atlas.ini")));
    QFile colours(dir.filePath(QStringLiteral("colors.txt")));
    colours.open(QIODevice::WriteOnly);
    for (int id = 10; id <= 291; ++id)
        colours.write(QByteArray::number(id) + "\t" + QByteArray::number(id % 256) + ",90,140\n");
    colours.close();
    SCol::init(colours.fileName(), true);

    std::vector<Form> all;
    all.push_back(make<UbersichtenWidget2>("UbersichtenWidget2"));
    all.push_back(make<PageVerzeichnis2>("PageVerzeichnis2"));
    all.push_back(make<PageDoppelseiten2>("PageDoppelseiten2"));
    all.push_back(make<PageSachgruppen2>("PageSachgruppen2"));
    all.push_back(make<PageFavoriten2>("PageFavoriten2"));
    all.push_back(make<PageVerlauf>("PageVerlauf"));
    all.push_back(make<TableWidgetUi2>("TableWidgetUi2"));
    all.push_back(make<ViewsWidgetUi2>("ViewsWidgetUi2"));
    all.push_back(make<ViewSelection>("ViewSelection"));
    all.push_back(make<PageProdukte>("PageProdukte"));
    all.push_back(make<ProxySettingWidget>("ProxySettingWidget"));
    all.push_back(make<VLNetworkWidget>("VLNetworkWidget"));
    all.push_back(make<VLNetworkInfo>("VLNetworkInfo", new VLNetworkInfo(nullptr, nullptr)));
    all.push_back(make<PageSzenen2>("PageSzenen2"));
    all.push_back(make<SzeneInputWidget2>("SzeneInputWidget2"));
    all.push_back(make<VLTabMenu>("VLTabMenu", new VLTabMenu(new LegendePage, new LegendePage)));
    all.push_back(make<EbenenPage>("EbenenPage"));
    all.push_back(make<WirtschaftTabMenu>("WirtschaftTabMenu"));
    all.push_back(make<VLLocatorWidget2>("VLLocatorWidget2"));
    all.push_back(make<LektionenWidget>("LektionenWidget"));
    all.push_back(make<LektionWidget>("LektionWidget", new LektionWidget(QStringLiteral("Lektion"))));
    all.push_back(make<KartenDLWidget3>("KartenDLWidget3"));
    for (const Form &form : all) {
        benchmark::RegisterBenchmark(("style/" + form.name).c_str(), styleForm, &form)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("clear/" + form.name).c_str(), clearSheets, &form)->Unit(benchmark::kMicrosecond);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<std::pair<double, std::string>> slowest;
    for (const Form &form : all) {
        const auto time = reporter.times().find("style/" + form.name);
        if (time != reporter.times().end())
            slowest.emplace_back(time->second, form.name);
    }
    std::sort(slowest.rbegin(), slowest.rend());
    slowest.resize(std::min<size_t>(slowest.size(), 5));
    std::printf("slowest forms (time per styling run):\n");
    for (const auto &[time, name] : slowest) {
        std::printf("  %-20s %.1f us\n", name.c_str(), time);
        reporter.printRatio("style/" + name, "clear/" + name);
    }
    benchmark::Shutdown();
    return 0;
}
