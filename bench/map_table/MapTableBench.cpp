// The globe menu's map table for an atlas of 1,000 maps on 500 pages in ten topics:
// `FillMapTable` (the map list read from the engine, the topics, both tables, the labels and
// titles) followed by one topic filter pass, in a shown menu. The floor is a bare, shown
// QTableWidget filled with the same 2,000 texts. The target is under 100 ms for the menu.
//
//   map_table_bench [benchmark flags]
#include "CG3D_Engine.h"
#include "CMapInfoXml.h"
#include "CQtTabDialog.h"
#include "OffscreenBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kMaps = 1000;

// Two maps a page, topics of 50 pages each, titles of a typical length.
QByteArray MapList()
{
    QByteArray xml = "<hrz>";
    for (int i = 0; i < kMaps; ++i) {
        const int page = 1 + i / 2;
        const int map = 1 + i % 2;
        xml += "<karte><titel>Karte " + QByteArray::number(i) + " – Bevölkerung und Wirtschaft</titel><seite>"
             + QByteArray::number(page) + "</seite><abbildung>" + QByteArray::number(map)
             + "</abbildung><hauptthema>Thema " + QByteArray::number(page / 50) + "</hauptthema><kmz-datei>570310_"
             + QByteArray::number(page).rightJustified(3, '0') + "_" + QByteArray::number(map)
             + ".kmz</kmz-datei></karte>";
    }
    return xml + "</hrz>";
}

struct Atlas
{
    Atlas()
    {
        engine.mPaths.mTemp = temp.path().toStdString();
        const QByteArray xml = MapList();
        engine.ParseMapXml(xml.constData(), unsigned(xml.size()));
        engine.GetMapInfoXml(maps);
    }
    QTemporaryDir temp;
    CG3D_Engine engine;
    std::vector<CMapInfoXml> maps;
};

Atlas &atlas()
{
    static Atlas instance;
    return instance;
}

void BM_MenuMapTable(benchmark::State &state)
{
    QWidget main;
    CQtTabDialog menu(&main);
    menu.SetEngine(&atlas().engine);
    menu.Init(nullptr);
    menu.show();
    menu.SlotCurrentChanged(3);
    for (auto _ : state) {
        menu.FillMapTable(100000);
        menu.SlotThemaActivated(1);
    }
    state.counters["rows"] = menu.Ui().VelmoraMapsTableWidgetA->rowCount();
}
BENCHMARK(BM_MenuMapTable)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The floor: the labels and titles as plain items of a bare, shown table.
void BM_BareTableFill(benchmark::State &state)
{
    QStringList labels;
    QStringList titles;
    for (const CMapInfoXml &map : atlas().maps) {
        labels << CQtTabDialog::MapLabel(map);
        titles << QString::fromStdString(map.mTitle);
    }
    QTableWidget table(0, 2);
    table.resize(380, 400);
    table.show();
    for (auto _ : state) {
        table.clearContents();
        table.setRowCount(labels.size());
        for (int row = 0; row < labels.size(); ++row) {
            table.setItem(row, 0, new QTableWidgetItem(labels[row]));
            table.setItem(row, 1, new QTableWidgetItem(titles[row]));
        }
        table.repaint();
    }
    state.counters["rows"] = table.rowCount();
}
BENCHMARK(BM_BareTableFill)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenRatioBenchmarks<QApplication>(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_MenuMapTable/min_time:1.000", "BM_BareTableFill/min_time:1.000");
    });
}
