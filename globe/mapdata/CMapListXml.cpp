/*
 * Turns the "karte" elements of a map XML into records and derives groups and themes from them.
 * StoreAndRead or ReadFile fills a document, and GetMapInfoXml then parses each element with
 * ParsenKartenTag, drops repeats with TestUniqueMap, sorts, and groups variants with FindSameMaps.
 * GetSingleMapInfoXml uses the same parser but stops at the first match, and CreateThemenSetXml
 * works on finished records alone. Records keep pointers to nodes of the document they came from.
 */
#include "CMapListXml.h"

#include "CUtf.h"
#include "NRavaveTools.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <map>

namespace {

// The text of the first element called `name` anywhere below `parent`; false when there is none.
bool ChildText(CXml &document, CXml::Node *parent, const char *name, std::string *text)
{
    std::vector<CXml::Node *> found;
    std::vector<int> depths;
    document.Find(parent, name, &found, &depths, -1);
    // The text is left as it was when nothing is found, so callers must test the result before
    // using it.
    if (found.empty())
        return false;
    *text = found.front()->mText;
    return true;
}

std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Leading decimal digits (after blanks) as a number; not a number: 0.
int Number(const std::string &text)
{
    const std::string trimmed = Trimmed(text);
    // At most ten characters are taken, sign included: "12a" gives 12. Ten digits can still exceed
    // an int, as 9999999999 does; stoi then throws and the result is 0. An empty string ends up
    // here as 0 too.
    size_t end = trimmed[0] == '-' ? 1 : 0;
    while (end < trimmed.size() && trimmed[end] >= '0' && trimmed[end] <= '9' && end < 10)
        ++end;
    try {
        return end > 0 && trimmed != "-" ? std::stoi(trimmed.substr(0, end)) : 0;
    } catch (...) {
        return 0;
    }
}

// Only elements below the first "hrz" count; without one the list is empty.
std::vector<CXml::Node *> Karten(CXml &document)
{
    std::vector<CXml::Node *> roots;
    std::vector<int> depths;
    document.Find(nullptr, "hrz", &roots, &depths, -1);
    std::vector<CXml::Node *> karten;
    if (roots.empty())
        return karten;
    depths.clear();
    document.Find(roots.front(), "karte", &karten, &depths, -1);
    return karten;
}

} // namespace

// Made at the first call and shared by all callers, so a new answer read into it replaces the
// previous one for everybody.
CXml &CMapListXml::MapListDocument()
{
    static CXml document;
    return document;
}

CXml &CMapListXml::SingleMapDocument()
{
    static CXml document;
    return document;
}

bool CMapListXml::StoreAndRead(CXml &document, const std::string &path, const char *data, unsigned size)
{
    // Clearing comes first, so a failed write cannot leave the previous answer looking like the
    // new one.
    document.Clear();
    QSaveFile file(QString::fromStdString(path));
    // QSaveFile replaces the target only in commit, so after a short or failed write the file
    // already at the path survives.
    if (!file.open(QIODevice::WriteOnly) || file.write(data, qint64(size)) != qint64(size) || !file.commit())
        return false;
    return document.Read(path.c_str(), 0);
}

bool CMapListXml::ReadFile(CXml &document, const std::string &path)
{
    document.Clear();
    return QFile::exists(QString::fromStdString(path)) && document.Read(path.c_str(), 0);
}

// The record is reset first and filled step by step, so after false it may be partly filled and
// must not be used.
bool CMapListXml::ParsenKartenTag(CXml &document, CXml::Node *karte, CMapInfoXml *map)
{
    *map = CMapInfoXml();
    std::string text;
    if (!ChildText(document, karte, "titel", &text))
        return false;
    map->mTitle = Trimmed(CUtf::XmlToUtf8(text));
    if (ChildText(document, karte, "untertitel", &text))
        map->mSubtitle = Trimmed(CUtf::XmlToUtf8(text));
    if (ChildText(document, karte, "hauptthema", &text))
        map->mTheme = Trimmed(CUtf::XmlToUtf8(text));
    if (ChildText(document, karte, "link", &text))
        map->mLink = CUtf::XmlToUtf8(text);
    if (ChildText(document, karte, "seite", &text))
        map->mPage = Number(text);
    if (ChildText(document, karte, "abbildung", &text))
        map->mMap = Number(text);
    if (ChildText(document, karte, "regionalteil", &text))
        map->mPart = Number(text);
    // A missing or unreadable part counts as 2 as well, because the field is 2 by default and
    // Number gives 0 for text without digits.
    if (map->mPart == 0)
        map->mPart = 2;
    if (ChildText(document, karte, "layer", &text))
        map->mVariant = Number(text);

    // A blank file name counts as missing, and the name is then built from the ISBN's edition.
    // Page and map number go into that name, so they have to be read before this point.
    if (ChildText(document, karte, "kmz-datei", &text) && !Trimmed(text).empty()) {
        map->mKmzName = Trimmed(text);
    } else {
        int edition = 0;
        if (!ChildText(document, karte, "isbn", &text) || !NRavaveTools::ExtractAtlascodeIsbn(Trimmed(text), &edition))
            return false;
        map->mKmzName = NRavaveTools::CreateKmzString(edition, map->mPage, map->mMap, 0) + ".kmz";
    }
    map->mHasKmz = true;
    const std::string &kmz = map->mKmzName;
    // The letter before the extension overrides the "layer" value: a name ending in "b.kmz" gives
    // variant 2. The length check keeps the index of that letter inside the string.
    if (kmz.size() >= 5 && kmz.compare(kmz.size() - 4, 4, ".kmz") == 0) {
        const char letter = kmz[kmz.size() - 5];
        if (letter >= 'a' && letter <= 'd')
            map->mVariant = letter - 'a' + 1;
    }
    map->mElement = karte;
    return true;
}

bool CMapListXml::TestUniqueMap(const std::vector<CMapInfoXml> &maps, const CMapInfoXml &map)
{
    return std::none_of(maps.begin(), maps.end(), [&map](const CMapInfoXml &other) {
        return other.mPart == map.mPart && other.mPage == map.mPage && other.mMap == map.mMap
            && other.mVariant == map.mVariant;
    });
}

// Works on positions in the list it is given and tells `map` from the others by address, so `map`
// must be an element and not a copy. Records with variant 0 neither collect others nor are
// collected.
void CMapListXml::FindSameMaps(CMapInfoXml &map, std::vector<CMapInfoXml> &maps)
{
    if (map.mVariant <= 0)
        return;
    for (size_t i = 0; i < maps.size(); ++i) {
        CMapInfoXml &other = maps[i];
        if (&other == &map || other.mVariant <= 0 || other.mVariant == map.mVariant)
            continue;
        if (other.mPart == map.mPart && other.mPage == map.mPage && other.mMap == map.mMap) {
            other.mGrouped = true;
            map.mVariants.push_back(int(i));
        }
    }
}

void CMapListXml::GetMapInfoXml(CXml &document, std::vector<CMapInfoXml> &maps)
{
    std::vector<CMapInfoXml> found;
    for (CXml::Node *karte : Karten(document)) {
        CMapInfoXml map;
        // Repeats are dropped before sorting, so the first one in document order is kept. Records
        // already in the caller's list are not compared.
        if (ParsenKartenTag(document, karte, &map) && TestUniqueMap(found, map))
            found.push_back(map);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const CMapInfoXml &a, const CMapInfoXml &b) { return a.SortKey() < b.SortKey(); });
    // Indices refer to the caller's list, which may hold records already.
    const size_t offset = maps.size();
    maps.insert(maps.end(), found.begin(), found.end());
    // Grouping runs on a copy of the new records alone, so earlier records in the caller's list
    // are neither grouped nor changed.
    std::vector<CMapInfoXml> added(maps.begin() + long(offset), maps.end());
    // Records already placed under another are skipped; otherwise variant 2 would in turn collect
    // variant 1 and both would be marked as grouped.
    for (CMapInfoXml &map : added)
        if (!map.mGrouped)
            FindSameMaps(map, added);
    // Positions among the new records become positions in the whole list: with 5 earlier records,
    // index 1 becomes 6.
    for (size_t i = 0; i < added.size(); ++i) {
        for (int &index : added[i].mVariants)
            index += int(offset);
        maps[offset + i] = added[i];
    }
}

// The part is counted from 0 here and from 1 in the records, so part 1 finds mPart 2, which
// includes elements naming no part. The output is untouched when nothing matches.
bool CMapListXml::GetSingleMapInfoXml(CXml &document, CMapInfoXml *out, int part, int map)
{
    for (CXml::Node *karte : Karten(document)) {
        CMapInfoXml record;
        if (ParsenKartenTag(document, karte, &record) && record.mPart == part + 1 && record.mMap == map) {
            *out = record;
            return true;
        }
    }
    return false;
}

void CMapListXml::CreateThemenSetXml(const std::vector<CMapInfoXml> &maps, std::vector<SThemenInfo> &themes)
{
    themes.clear();
    std::map<std::string, SThemenInfo> byName;
    for (const CMapInfoXml &map : maps) {
        if (map.mTheme.empty())
            continue;
        auto [entry, added] = byName.try_emplace(map.mTheme);
        SThemenInfo &theme = entry->second;
        // A new theme starts with this map's page, so the minimum below never compares against a
        // default value.
        if (added) {
            theme.mName = map.mTheme;
            theme.mFirstPage = map.mPage;
        }
        theme.mFirstPage = std::min(theme.mFirstPage, map.mPage);
        theme.mPages.insert(map.mPage);
    }
    for (auto &entry : byName)
        themes.push_back(entry.second);
    // The map hands the themes over in name order, and the stable sort keeps that order among
    // themes starting on the same page.
    std::stable_sort(themes.begin(), themes.end(),
                     [](const SThemenInfo &a, const SThemenInfo &b) { return a.mFirstPage < b.mFirstPage; });
}
