#pragma once

#include "CMapInfoXml.h"
#include "SThemenInfo.h"

#include <string>
#include <vector>

class CXml;

// Which shipped map XML ParseSavedMapXml reads.
enum EXmlMapMode { EXML_MAP_MODE_LIST = 0, EXML_MAP_MODE_SINGLE = 1 };

// The map-XML server's map list of an atlas edition and its single-map answers, read from
// their process-wide documents into map records sorted for the map table, with the variants
// of one map grouped under its first record, and the main themes of the maps.
class CMapListXml
{
public:
    // The two documents; they live as long as the process.
    static CXml &MapListDocument();
    static CXml &SingleMapDocument();

    // Writes the bytes to `path`, empties `document` and reads the file into it; false when
    // the file cannot be written or read (the document then stays empty).
    static bool StoreAndRead(CXml &document, const std::string &path, const char *data, unsigned size);
    // Empties `document` and reads a file into it.
    static bool ReadFile(CXml &document, const std::string &path);

    // One "karte" element; false when it gives no record (no title, or neither a KMZ name
    // nor an ISBN with an edition number).
    static bool ParsenKartenTag(CXml &document, CXml::Node *karte, CMapInfoXml *map);
    // Appends the records of the map list: first of equal (part, page, map, variant) wins,
    // sorted by SortKey, variants grouped.
    static void GetMapInfoXml(CXml &document, std::vector<CMapInfoXml> &maps);
    // The first record whose part is part + 1 and whose map number is map.
    static bool GetSingleMapInfoXml(CXml &document, CMapInfoXml *out, int part, int map);
    static void CreateThemenSetXml(const std::vector<CMapInfoXml> &maps, std::vector<SThemenInfo> &themes);
    // Groups under `map` (an element of `maps`) the other variants of its map.
    static void FindSameMaps(CMapInfoXml &map, std::vector<CMapInfoXml> &maps);
    // False when `maps` holds a record of the same part, page, map and variant.
    static bool TestUniqueMap(const std::vector<CMapInfoXml> &maps, const CMapInfoXml &map);
};
