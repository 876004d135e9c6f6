#include "KRV_NStringTool.h"

int KRV_NStringTool::Split(std::string text, std::vector<std::string> *parts, char separator, char quote)
{
    if (!parts)
        return 0;
    // Separators inside quotes are hidden as '*' during the split and put back after it.
    bool quoted = false;
    for (auto &c : text) {
        if (c == quote)
            quoted = !quoted;
        else if (c == separator && quoted)
            c = '*';
    }
    const auto first = parts->size();
    Split(text, parts, separator);
    for (auto i = first; i < parts->size(); ++i)
        for (auto &c : (*parts)[i])
            if (c == '*')
                c = separator;
    return static_cast<int>(parts->size());
}
