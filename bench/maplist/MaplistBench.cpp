// The map table from a map list of 2,000 maps: reading the XML and turning it into sorted,
// grouped records, against reading the XML alone (the floor).
#include "CMapListXml.h"
#include "CXml.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The text is built on the first call and kept in a local static, so every later call returns the
// same string and both benchmarks parse identical input.
const std::string &MapList()
{
    static const std::string text = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n";
        for (int i = 0; i < 2000; ++i) {
            // Eight entries share a page: four map numbers, each with the letters a and b. For i =
            // 13 the page is 10 + 13 / 8 = 11, the map is 13 / 2 % 4 + 1 = 3 and the letter is b,
            // which gives 570310_11_3b.kmz.
            const int page = 10 + i / 8;
            const int map = i / 2 % 4 + 1;
            const char letter = char('a' + i % 2);
            xml += "<karte><titel>Karte " + std::to_string(i) + " K&#228;rnten</titel><untertitel>Untertitel</untertitel>"
                   "<hauptthema>Thema " + std::to_string(i % 12) + "</hauptthema><link>http://x/" + std::to_string(i)
                + "</link><seite>" + std::to_string(page) + "</seite><abbildung>" + std::to_string(map)
                + "</abbildung><regionalteil>2</regionalteil><layer>0</layer><kmz-datei>570310_" + std::to_string(page)
                + "_" + std::to_string(map) + letter + ".kmz</kmz-datei></karte>\n";
        }
        return xml + "</hrz>\n";
    }();
    return text;
}

void BM_GetMapInfoXml(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh document and vector in each pass keep one pass from adding to the result of the
        // one before.
        CXml document;
        document.Read(MapList().data(), int(MapList().size()));
        std::vector<CMapInfoXml> maps;
        CMapListXml::GetMapInfoXml(document, maps);
        benchmark::DoNotOptimize(maps.data());
    }
}

// Same document set-up and Read call as in BM_GetMapInfoXml, so the difference between the two
// times is the cost of GetMapInfoXml.
void BM_ReadXmlFloor(benchmark::State &state)
{
    for (auto _ : state) {
        CXml document;
        document.Read(MapList().data(), int(MapList().size()));
        benchmark::DoNotOptimize(&document);
    }
}

} // namespace

BENCHMARK(BM_GetMapInfoXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXmlFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names are those of the registered functions, so renaming a benchmark means changing
    // its name here too.
    reporter.printRatio("BM_GetMapInfoXml", "BM_ReadXmlFloor");
    benchmark::Shutdown();
    return 0;
}
