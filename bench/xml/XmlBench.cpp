// How fast the small XML reader takes in a map-list answer of the globe server (1 MB and
// 10 MB), next to libxml2 reading the same bytes into its own tree. The reader should stay
// above 10 MB/s.
#include "CXml.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <map>
#include <string>

namespace {

// An answer shaped like the server's: nested elements, texts with entities, attributes,
// self-closing tags, one element per line.
std::string makeAnswer(size_t bytes)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<answer status=\"ok\">\n<maps>\n";
    for (int id = 0; xml.size() < bytes; ++id) {
        const std::string n = std::to_string(id);
        xml += " <map id=\"" + n + "\" type=\"atlas\" edition=\"2024\">\n";
        xml += "  <title>Karte " + n + ": Europa &amp; Welt, physisch</title>\n";
        xml += "  <bounds><w>-12." + n + "</w><s>34.5</s><e>45.0</e><n>71." + n + "</n></bounds>\n";
        xml += "  <segments><seg level=\"3\">" + n + "_3_1</seg><seg level=\"4\">" + n +
               "_4_2</seg></segments>\n";
        xml += "  <flag visible=\"1\" legend=\"0\"/>\n </map>\n";
    }
    xml += "</maps>\n</answer>\n";
    return xml;
}

const std::string &answer(int64_t megabytes)
{
    static std::map<int64_t, std::string> answers;
    std::string &text = answers[megabytes];
    if (text.empty())
        text = makeAnswer(static_cast<size_t>(megabytes) << 20);
    return text;
}

void BM_CXmlRead(benchmark::State &state)
{
    const std::string &text = answer(state.range(0));
    for (auto _ : state) {
        CXml xml;
        benchmark::DoNotOptimize(xml.Read(text.data(), static_cast<int>(text.size())));
        xml.Clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LibXml2Read(benchmark::State &state)
{
    const std::string &text = answer(state.range(0));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "answer.xml",
                                      nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

// The warm-up and the longer measuring time keep the first growth of the heap (costly page
// faults on some machines) from dominating the large cases, which run only a few times.
BENCHMARK(BM_CXmlRead)->Arg(1)->Arg(10)->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibXml2Read)->Arg(1)->Arg(10)->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
