#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

// One entry of a static name table; a table ends with an entry whose text is null.
struct SStringId
{
    const char *text;
    int id;
};

// One entry of the lookup by id.
struct SSetElem
{
    int id;
    std::string text;

    bool operator<(const SSetElem &other) const { return id < other.id; }
};

// A two-way map between names and numeric ids, usually filled from a static table.
class CStringMap
{
public:
    // A later id for the same text replaces the earlier one; an id already present
    // keeps its first text.
    void AddString(const char *text, int id);
    // The id of a text (exact, case-sensitive), or -1.
    int Find(const std::string &text) const;
    // The first text entered under an id, or nothing.
    std::optional<std::string> FindText(int id) const;
    // AddString for every entry up to the one with a null text.
    void InitMap(const SStringId *table);

private:
    std::map<std::string, int> mIds;
    std::set<SSetElem> mTexts;
};
