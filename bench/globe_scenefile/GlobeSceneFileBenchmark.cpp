/*
 * Times the parsing of a scene's XML text into a CHRZSzene against CXml reading the same text
 * alone. The input is made by filling a scene with polygons and symbols and letting it write
 * itself as text; Text keeps that string for both benchmarks. The ratio printed at the end shows
 * how much the scene's parsing costs relative to the bare XML read.
 */
#include "CHRZSzene.h"
#include "CXml.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string SceneText()
{
    CHRZSzene scene;
    scene.mName = "Bench";
    std::vector<std::unique_ptr<CHRZSzene::Polygon>> polygons;
    for (int d = 0; d < 20; ++d) {
        auto polygon = std::make_unique<CHRZSzene::Polygon>();
        // 20 polygons of 500 vertices make 10,000 in all; the first coordinate runs from 5.00 to
        // 9.99, the second from 45.0 to 46.9.
        for (int i = 0; i < 500; ++i)
            polygon->mVertices.emplace_back(5.0 + i * 0.01, 45.0 + d * 0.1, 0.001 * i, 0);
        polygons.push_back(std::move(polygon));
    }
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
    for (int i = 0; i < 100; ++i) {
        auto entry = std::make_unique<CG3D_SymbolEntry>();
        entry->mId = 3000 + i;
        entry->mPos.Set(i * 0.1, 50.0, 25.0);
        entry->mTitel = "Symbol " + std::to_string(i);
        symbols.push_back(std::move(entry));
    }
    // The scene gets plain pointers to these local vectors, so they must stay alive until
    // SceneText has returned.
    scene.mPolygonList = &polygons;
    scene.mSymbolEntryVec = &symbols;
    return scene.SceneText(true);
}

const std::string &Text()
{
    static const std::string text = SceneText();
    return text;
}

void BM_ParseXmlContent(benchmark::State &state)
{
    for (auto _ : state) {
        // A new scene and symbol list for each pass keep results from piling up; making and
        // destroying them is part of the time.
        CHRZSzene scene;
        std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
        scene.mSymbolEntryVec = &symbols;
        scene.ParseXmlContent(Text().data(), static_cast<int>(Text().size()));
        benchmark::DoNotOptimize(scene.mLineVec.size());
    }
}
BENCHMARK(BM_ParseXmlContent)->Unit(benchmark::kMillisecond);

void BM_XmlReadOnly(benchmark::State &state)
{
    for (auto _ : state) {
        CXml xml;
        xml.Read(Text().data(), static_cast<int>(Text().size()));
        benchmark::DoNotOptimize(&xml);
    }
}
BENCHMARK(BM_XmlReadOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ParseXmlContent", "BM_XmlReadOnly");
    return 0;
}
