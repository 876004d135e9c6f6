// The downloads page's tree: building it for 2,000 maps in 20 categories and one tick
// click on a category with the size recount, against building 2,000 plain tree items
// with titles only (the floor).
#include "DownloadCatalogue.h"
#include "KartenDLWidget3.h"
#include "RatioReporter.h"
#include "UpdateTables.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// Times filling the downloads page from a synthetic catalogue, followed by one simulated tick,
// against creating bare tree items with the same titles. The catalogue computes its answers from
// the map number, and benchTables() keys its update entries with the same ids, so the page finds
// an entry for each map. Both benchmarks count 2,000 items a pass, which makes their rates
// comparable.
constexpr int Categories = 20;
constexpr int MapsPerCategory = 100;

// 20 categories of two sub-themes with 50 maps each; every third map is missing.
class BenchCatalogue : public DownloadCatalogue
{
public:
    QList<QPair<int, QString>> categories() const override
    {
        QList<QPair<int, QString>> result;
        for (int i = 0; i < Categories; ++i)
            result.append({i, QStringLiteral("Kategorie %1").arg(i)});
        return result;
    }
    QStringList subThemes(int) const override { return {QStringLiteral("a"), QStringLiteral("b")}; }
    QStringList mapIds(int category, int subTheme) const override
    {
        QStringList ids;
        // Ids run on without gaps or repeats: category 3, sub-theme 1 gives 3 * 100 + 50 = 350 up
        // to 399. The last category ends at 1999, the last key in benchTables().
        for (int j = 0; j < MapsPerCategory / 2; ++j)
            ids << id(category * MapsPerCategory + subTheme * (MapsPerCategory / 2) + j);
        return ids;
    }
    QString title(const QString &mapId) const override { return QStringLiteral("Karte ") + mapId; }
    bool isMissing(const QString &mapId) const override { return mapId.toInt() % 3 == 0; }
    bool has(const QString &) const override { return true; }
    QStringList variants(const QString &) const override { return {}; }

    static QString id(int n) { return QString::number(n); }
};

UpdateTables benchTables()
{
    UpdateTables tables;
    for (int n = 0; n < Categories * MapsPerCategory; ++n) {
        UpdateInfo info;
        info.size = 1 << 20;
        info.link = QStringLiteral("https://127.0.0.1/files/%1.zip").arg(n);
        // Maps 1, 6, 11 and so on have an update, 400 in all. Some of them, such as 6, are also
        // missing in the catalogue, so the two states overlap.
        info.updateAvailable = n % 5 == 1;
        tables.updateMapInfo.insert(BenchCatalogue::id(n), info);
    }
    return tables;
}

void BM_SetContentAndClick(benchmark::State &state)
{
    BenchCatalogue catalogue;
    // The page is given pointers to the catalogue and the tables; both are declared before it and
    // are therefore destroyed after it.
    const UpdateTables tables = benchTables();
    KartenDLWidget3 page;
    page.setCatalogue(&catalogue);
    page.setUpdateTables(&tables);
    for (auto _ : state) {
        page.setContent();
        // Looked up again in each pass, since setContent fills the tree anew. The path takes the
        // first child of the second top-level item, so the page has to build at least that much.
        QTreeWidgetItem *category = page.treeWidget()->topLevelItem(1)->child(0);
        category->setCheckState(0, Qt::Checked);
        // Setting the check state in code does not raise a click, so the slot is called directly
        // to start the size recount.
        page.slotItemClicked(category, 0);
        benchmark::DoNotOptimize(page.lastDownloadSize());
    }
    state.SetItemsProcessed(state.iterations() * Categories * MapsPerCategory);
}

void BM_PlainItemsFloor(benchmark::State &state)
{
    BenchCatalogue catalogue;
    QTreeWidget tree;
    for (auto _ : state) {
        // Deletes the items of the previous pass, which the tree owns. This is inside the timed
        // part, so the floor covers removal as well as creation.
        tree.clear();
        for (int n = 0; n < Categories * MapsPerCategory; ++n)
            new QTreeWidgetItem(&tree, QStringList{catalogue.title(BenchCatalogue::id(n))});
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * Categories * MapsPerCategory);
}

} // namespace

BENCHMARK(BM_SetContentAndClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_PlainItemsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, as that is when Qt picks its platform
    // plugin. It replaces a value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names carry the suffixes that Iterations(10) and UseRealTime() append; with another
    // count they would no longer match.
    reporter.printRatio("BM_SetContentAndClick/iterations:10/real_time", "BM_PlainItemsFloor/iterations:10/real_time");
    benchmark::Shutdown();
    return 0;
}
