// The update reader on an update answer with 2,000 maps against 2,000 installed maps (every
// tenth offered newer, every twentieth not in the catalogue), beside the XML parse of the
// same bytes alone (the floor).
//
//   update_answer_bench [benchmark flags]
#include "RatioReporter.h"
#include "UpdateParser.h"
#include "UpdateTables.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr int Maps = 2000;

// Holds both sides of the comparison, the answer's bytes and the installed versions, built in one
// loop so that their ids agree.
struct Answer
{
    Answer()
    {
        body = "<hrz><extras update=\"8\"><theme><version>1.1</version><link>l/T.zip</link></theme></extras>";
        for (int i = 0; i < Maps; ++i) {
            const QByteArray id = "5703_" + QByteArray::number(i);
            const bool isNew = i % 20 == 0;
            // Multiples of 10 are offered as 1.1, all others as 1.0. The title carries its bold
            // tags escaped, so the XML parser hands them on as text and not as elements.
            body += "<karte><V1DIGI_ID>" + id + "</V1DIGI_ID><V1DIGI_VERSION>" + (i % 10 == 0 ? "1.1" : "1.0")
                    + "</V1DIGI_VERSION><V1DIGI_SIZE>123456</V1DIGI_SIZE><V1DIGI_DL>https://x/" + id
                    + ".zip</V1DIGI_DL><V1DIGI_HASH>0123456789abcdef0123456789abcdef01234567</V1DIGI_HASH>"
                    + "<titel>&lt;b&gt;Karte " + id + "&lt;/b&gt;</titel><untertitel>Physisch</untertitel>"
                    + "<hauptthema>Thema " + QByteArray::number(i % 12) + "</hauptthema></karte>";
            // Multiples of 20 stay out of the installed list. So map 0 is new, map 10 is installed
            // as 1.0 and offered as 1.1, and map 1 is up to date. That gives 100 new maps and 100
            // updates out of 2,000.
            if (!isNew)
                installed.insert(QString::fromLatin1(id), QStringLiteral("1.0"));
        }
        body += "</hrz>";
    }
    QByteArray body;
    QMap<QString, QString> installed;
};

// Built once on the first call; in BM_UpdateReader that call falls into the paused part.
const Answer &answer()
{
    static Answer instance;
    return instance;
}

void BM_UpdateReader(benchmark::State &state)
{
    UpdateParser reader;
    UpdateTables tables;
    reader.setTables(&tables);
    // Serves as the connection's context, so the handler runs in this thread, where the event loop
    // below waits.
    QObject context;
    bool done = false;
    QObject::connect(&reader, &Parser2::finishedAllRequests, &context, [&done](int) { done = true; });
    for (auto _ : state) {
        state.PauseTiming();
        // The reader keeps working on this same object, so it is reset in place. Without the reset
        // the next pass would start from the previous results, and the counts checked after the
        // loop would not describe a single pass.
        tables = UpdateTables();
        tables.installedVersions = {{"database", "0.0.7.0"}, {"theme#570310", "1.0"}};
        tables.mapVersions = answer().installed;
        // Cleared before addData, so that a finish signal from this pass cannot be lost.
        done = false;
        state.ResumeTiming();
        reader.addData(answer().body);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Every twentieth map is new; of the installed ones every twentieth is offered newer.
    if (tables.updateNewMapInfo.size() != Maps / 20 || tables.updateMapInfo.size() != Maps / 20)
        state.SkipWithError("unexpected tables");
    state.SetItemsProcessed(state.iterations() * Maps);
}

void BM_DomParseFloor(benchmark::State &state)
{
    for (auto _ : state) {
        // A new document for each pass, so building and freeing the tree both belong to the floor.
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(answer().body));
    }
    state.SetItemsProcessed(state.iterations() * Maps);
}

} // namespace

// With no fixed iteration count, the reported name is just "BM_UpdateReader/real_time", as
// printRatio in main expects it.
BENCHMARK(BM_UpdateReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DomParseFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The application object must exist before the benchmarks process events.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_UpdateReader/real_time", "BM_DomParseFloor/real_time");
    benchmark::Shutdown();
    return 0;
}
