/*
 * Stores each text and id in two indexes, one for each direction of lookup.
 */
#include "CStringMap.h"

void CStringMap::AddString(const char *text, int id)
{
    if (!text)
        return;
    mIds[text] = id;
    // After "a" is added as 1 and then as 2, Find gives 2 while FindText(1) still gives "a".
    mTexts.insert(SSetElem{id, text});
}

int CStringMap::Find(const std::string &text) const
{
    const auto it = mIds.find(text);
    return it == mIds.end() ? -1 : it->second;
}

std::optional<std::string> CStringMap::FindText(int id) const
{
    // Elements compare by id alone, so the text given here plays no part.
    const auto it = mTexts.find(SSetElem{id, std::string()});
    if (it == mTexts.end())
        return std::nullopt;
    return it->text;
}

void CStringMap::InitMap(const SStringId *table)
{
    if (!table)
        return;
    for (const SStringId *entry = table; entry->text; ++entry)
        AddString(entry->text, entry->id);
}
