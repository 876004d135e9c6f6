/*
 * Keeps the layer names and their view flag numbers in one table, which feeds both the name lookup
 * and the set of switched-off flags, so a layer added there reaches both.
 */
#include "CLayerMap.h"

namespace {
// The entry with the null text ends the loop in GetFlags and must stay last.
const SStringId kLayers[] = {
    {"graticule", 9},    {"borders1", 10},  {"borders2", 11},  {"road_mo", 12},    {"road_pr", 13},
    {"road_ir", 14},     {"road_mr", 15},   {"rails", 16},     {"country1", 17},   {"country2", 18},
    {"countryside", 19}, {"mountains", 20}, {"ocean", 21},     {"seafloor", 22},   {"waters", 23},
    {"town3m", 24},      {"town1m", 25},    {"town500k", 26},  {"town100k", 27},   {"town20k", 28},
    {"town0k", 29},      {"capitals1", 30}, {"capitals2", 31}, {"townnames", 32},  {"phy", 33},
    {"sat", 34},         {"infolayer", 46}, {nullptr, 0},
};
} // namespace

void CLayerMap::Init()
{
    InitMap(kLayers);
}

void CLayerMap::GetFlags(std::set<SFlagValue> &flags) const
{
    for (const SStringId *layer = kLayers; layer->text; ++layer)
        flags.insert({layer->id, false}); // an existing number keeps its value
}
