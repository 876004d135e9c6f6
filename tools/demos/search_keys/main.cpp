// Prints the Soundex key, the primary double metaphone key or a folding stage of a text,
// as the search computes them.
#include "CFilterStringUtf8.h"
#include "NMetaphoneSql.h"
#include "NSoundExSql.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: search_keys soundex|metaphone|fold-pre|fold-post TEXT\n");
        return 2;
    }
    const char *what = argv[1];
    const std::string text = argv[2];
    std::string out;
    if (std::strcmp(what, "soundex") == 0)
        out = NSoundExSql::getSoundExUTF8(text);
    else if (std::strcmp(what, "metaphone") == 0)
        out = NMetaphoneSql::getMetaphoneUTF8(text);
    else if (std::strcmp(what, "fold-pre") == 0)
        out = CFilterStringUtf8::filter(text, eFilterPre);
    else if (std::strcmp(what, "fold-post") == 0)
        out = CFilterStringUtf8::filter(text, eFilterPost);
    else {
        std::fprintf(stderr, "search_keys: unknown key \"%s\"\n", what);
        return 2;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
