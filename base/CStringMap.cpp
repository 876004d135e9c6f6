#include "CStringMap.h"

void CStringMap::AddString(const char *text, int id)
{
    if (!text)
        return;
    m_ids[text] = id;
    m_texts.insert(SSetElem{id, text});
}

int CStringMap::Find(const std::string &text) const
{
    const auto it = m_ids.find(text);
    return it == m_ids.end() ? -1 : it->second;
}

std::optional<std::string> CStringMap::FindText(int id) const
{
    const auto it = m_texts.find(SSetElem{id, std::string()});
    if (it == m_texts.end())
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
