// Reads arbitrary bytes as an answer of the map-XML server, as the program stores and reads
// both of its kinds: the map list of an edition into the sorted records of the map table with
// their variants grouped and the themes of the filter, and the single-map answer for one part
// and map number (taken from the first two bytes).
#include "CMapListXml.h"
#include "CXml.h"
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-maplist");
    const char *bytes = reinterpret_cast<const char *>(data);

    CXml list;
    if (!CMapListXml::StoreAndRead(list, folder.Path("maplist.xml"), bytes, unsigned(size)))
        return 0;
    std::vector<CMapInfoXml> maps;
    CMapListXml::GetMapInfoXml(list, maps);
    for (size_t i = 0; i < maps.size(); ++i) {
        const CMapInfoXml &map = maps[i];
        if (map.mKmzName.empty() || !map.mHasKmz)
            std::abort(); // a record without a file to load is skipped
        if (i > 0 && maps[i - 1].SortKey() > map.SortKey())
            std::abort();
        for (const int variant : map.mVariants)
            if (variant < 0 || size_t(variant) >= maps.size() || !maps[size_t(variant)].mGrouped)
                std::abort();
        for (size_t j = 0; j < i; ++j)
            if (maps[j].mPart == map.mPart && maps[j].mPage == map.mPage && maps[j].mMap == map.mMap
                && maps[j].mVariant == map.mVariant)
                std::abort(); // the first of equal maps wins
    }
    std::vector<SThemenInfo> themes;
    CMapListXml::CreateThemenSetXml(maps, themes);
    for (size_t i = 1; i < themes.size(); ++i)
        if (themes[i - 1].mFirstPage > themes[i].mFirstPage)
            std::abort();

    CXml single;
    if (!CMapListXml::StoreAndRead(single, folder.Path("singlemap.xml"), bytes, unsigned(size)))
        return 0;
    CMapInfoXml found;
    const int part = size > 0 ? data[0] % 4 : 1;
    const int number = size > 1 ? data[1] % 8 : 1;
    if (CMapListXml::GetSingleMapInfoXml(single, &found, part, number)
        && (found.mPart != part + 1 || found.mMap != number))
        std::abort();
    return 0;
}
