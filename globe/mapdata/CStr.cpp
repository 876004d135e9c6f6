/*
 * Loads the interface texts from tab-separated lines and looks them up by number; Init must run
 * before t() can find an entry.
 */
#include "CStr.h"

#include "NStringTool.h"
#include "NTabLines.h"

#include <fstream>
#include <vector>

std::map<uint32_t, CStr::SEntry> CStr::sTexts;
ELanguage CStr::sLanguage = ELANGUAGE_GERMAN;

bool CStr::Init(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bool read = false;
    NTabLines::ForEach(in, [&](const std::vector<std::string> &fields) {
        if (fields.size() < 2)
            return;
        SEntry &entry = sTexts[NStringTool::Cast<uint32_t>(fields[0])];
        // Appending lets one long text be spread over several lines with the same id.
        entry.text[0] += fields[1];
        if (fields.size() > 2)
            entry.text[1] += fields[2];
        read = true;
    });
    return read;
}

void CStr::SetLanguage(ELanguage language)
{
    sLanguage = language;
}

const char *CStr::t(unsigned id)
{
    const auto it = sTexts.find(id);
    if (it == sTexts.end())
        return "?";
    // Every language other than English falls back to German.
    return it->second.text[sLanguage == ELANGUAGE_ENGLISH ? 1 : 0].c_str();
}
