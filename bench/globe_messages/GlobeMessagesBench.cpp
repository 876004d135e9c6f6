// Decoding the globe server's town messages: one type-8 message of 10,000 towns into town
// labels (label extents included) against a loop that only copies the records out of the
// message (the floor), and the sort of a place-search answer of 5,000 places.
#include "CGL_FontTableau.h"
#include "COrtSuchErgebnis.h"
#include "CSegment.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "RatioReporter.h"

#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the message from made-up towns that are the same in every run, so timings can be
// compared.
QByteArray TownMessage(int type, int count)
{
    std::vector<SOrt> towns(static_cast<size_t>(count));
    unsigned population = 12345;
    for (int i = 0; i < count; ++i) {
        SOrt &town = towns[size_t(i)];
        // Unsigned arithmetic wraps on overflow, which this generator relies on; the remainder
        // below keeps populations under 5,000,000.
        population = population * 1103515245u + 12345u;
        // Longitudes run from -180 to 179 and latitudes from -85 to 84. Town 400 gets 40 - 180 =
        // -140 and 60 - 85 = -25.
        town.mLongitude = float(i % 360) - 180.0f;
        town.mLatitude = float(i % 170) - 85.0f;
        town.mHeight = 100.0f;
        town.mPopulation = population % 5000000;
        town.mId = i + 1;
        town.mCountry[0] = 'G';
        town.mCountry[1] = 'M';
        town.mCapital = 1;
        town.mName = "Ort Nummer " + std::to_string(i);
    }
    return CServerMessages::TownMessage(type, towns);
}

// Built on first use and then shared, so the decoder and its floor read the very same bytes.
const QByteArray &Towns()
{
    static const QByteArray message = TownMessage(8, 10000);
    return message;
}

void BM_ProcessTownData(benchmark::State &state)
{
    CGL_FontTableau font;
    // Gives the glyphs widths from 6 to 10, so a label's width depends on its letters: 'O' (79) is
    // 6 + 4 = 10 wide.
    for (int c = 0; c < 256; ++c)
        font.mRects[c] = CRectT<int>(0, 0, 6 + c % 5, 14);
    const CSegment segment(1, 1, 5, CSegment::kTypeTowns);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CTown>> towns;
        towns.reserve(10000);
        CServerMessages::STownReceiver receiver;
        receiver.insertSegment = [](const CSegment &) { return true; };
        // Takes over the town it is handed; the vector, declared before the receiver, frees the
        // towns at the end of each pass.
        receiver.addTown = [&towns](CTown *town) {
            towns.emplace_back(town);
            return true;
        };
        receiver.font = &font;
        CServerMessages messages(receiver, nullptr, std::string());
        messages.ProcessTownData(Towns().constData(), Towns().size(), &segment);
        benchmark::DoNotOptimize(towns.back()->mLabelWidth);
    }
}

// The floor: each record's head and name copied out, nothing decoded.
void BM_CopyRecordsFloor(benchmark::State &state)
{
    const QByteArray &message = Towns();
    for (auto _ : state) {
        std::vector<std::unique_ptr<CTown>> towns;
        towns.reserve(10000);
        // Skips the 12 bytes ahead of the first record. A record is a 32-byte head and then the
        // name, so a name length of 12 moves from 12 to 56.
        int at = 12;
        while (at + 32 <= message.size()) {
            auto town = std::make_unique<CTown>();
            std::memcpy(&town->mLongitude, message.constData() + at + 4, 4);
            quint32 length = qFromLittleEndian<quint32>(message.constData() + at + 20);
            // The limit of 63 applies only to the copy; the step to the next record uses the full
            // length, or the following heads would be misread.
            std::memcpy(town->mName, message.constData() + at + 32, std::min<quint32>(length, 63));
            towns.push_back(std::move(town));
            at += 32 + int(length);
        }
        benchmark::DoNotOptimize(towns.back()->mName[0]);
    }
}

// Each pass fills a new result with timing paused, because sorting the list left by the pass
// before would measure input already in order.
void BM_SortSearchResults(benchmark::State &state)
{
    const QByteArray message = TownMessage(13, 5000);
    for (auto _ : state) {
        state.PauseTiming();
        COrtSuchErgebnis result;
        const char *copy = result.SetMessageData(message.constData(), message.size());
        // Walks the pointer returned by SetMessageData, not the original message.
        CServerMessages::WalkTownRecords(copy, message.size(),
                                         [&result](const SOrt &place) { result.Append(std::make_unique<SOrt>(place)); });
        state.ResumeTiming();
        result.Sort();
        benchmark::DoNotOptimize(result.GetTown(0));
    }
}

} // namespace

BENCHMARK(BM_ProcessTownData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyRecordsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSearchResults)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only the decoder has a floor to be compared with; the sort is reported as a plain time.
    reporter.printRatio("BM_ProcessTownData", "BM_CopyRecordsFloor");
    benchmark::Shutdown();
    return 0;
}
