/*
 * Turns the server's tab-separated text into a sorted list: ParseUserList takes line after line
 * from GetLine, and a set orders the rows and drops duplicates. GetLine reads up to mEnd, which
 * ParseUserList sets first.
 */
#include "CSzeneParser.h"

#include "NStringTool.h"
#include "TraceHooks.h"

#include <cstdlib>
#include <set>

bool CSzeneParser::GetLine(const char **cursor, std::string &line)
{
    const char *p = *cursor;
    while (p < mEnd && *p != '\0' && *p != '\r' && *p != '\n')
        line += *p++;
    // A whole run of breaks is skipped at once, so "A\r\n\r\nB" gives the lines A and B with no
    // empty one between.
    while (p < mEnd && (*p == '\r' || *p == '\n'))
        ++p;
    *cursor = p;
    // False can still come with a filled line, the last one, so the caller handles the line before
    // it tests the result.
    return p < mEnd && *p != '\0';
}

bool CSzeneParser::ParseUserList(std::vector<SSzeneFile> *list, const char *text, int size)
{
    list->clear();
    std::set<SSzeneFile> entries;
    bool ended = false;
    bool inList = false;
    // The size bounds the text whether or not its zero byte is there.
    mEnd = text && size > 0 ? text + size : text;
    const char *cursor = text;
    bool more = text && size > 0;
    while (more && !ended) {
        std::string line;
        more = GetLine(&cursor, line);
        std::vector<std::string> fields;
        NStringTool::Split(line, &fields, '\t');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "USERDIR" && fields[1] == "START") {
            inList = true;
        } else if (fields[0] == "USERDIR" && fields[1] == "END") {
            inList = false;
            ended = true;
        } else if (inList && fields[0] == "FILE" && fields.size() >= 3) {
            SSzeneFile entry;
            entry.mName = fields[1];
            // A field without a number gives 0, and the entry is still kept.
            entry.mNumber = static_cast<unsigned>(std::strtoul(fields[2].c_str(), nullptr, 10));
            entries.insert(entry);
        }
    }
    if (!ended)
        GlobalShowError("USERLIST END tag nicht gefunden!");
    list->assign(entries.begin(), entries.end());
    return ended;
}
