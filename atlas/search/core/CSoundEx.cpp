/*
 * Codes a word as its first ASCII letter and three digits. getSoundex looks up each letter through
 * findEntry, writes a digit when the code is neither 0 nor that of the letter before, and stops
 * after three.
 */
#include "CSoundEx.h"

#include <cstring>

namespace {

struct CodeEntry
{
    const char *pattern;
    int code;
};

// One entry a letter, scanned in order; the first matching pattern wins, and the scan
// moves past it. A negative code ends the table.
const CodeEntry s_table0[] = {
    {"a", 0}, {"e", 0}, {"h", 0}, {"i", 0}, {"o", 0}, {"u", 0}, {"w", 0}, {"y", 0},
    {"b", 1}, {"f", 1}, {"p", 1}, {"v", 1},
    {"c", 2}, {"g", 2}, {"j", 2}, {"k", 2}, {"q", 2}, {"s", 2}, {"x", 2}, {"z", 2},
    {"d", 3}, {"t", 3},
    {"l", 4},
    {"m", 5}, {"n", 5},
    {"r", 6},
    {"", -1},
};

// A further table also needs the check in getSoundex widened, which lets only 0 through.
const CodeEntry *const s_tables[] = {s_table0};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool matchesAt(const char *text, const char *pattern)
{
    for (; *pattern; ++pattern, ++text) {
        if (!*text || lower(*text) != *pattern)
            return false;
    }
    return true;
}

// The entry matching at text, or null.
const CodeEntry *findEntry(const CodeEntry *table, const char *text)
{
    for (const CodeEntry *e = table; e->code >= 0; ++e) {
        if (matchesAt(text, e->pattern))
            return e;
    }
    return nullptr;
}

} // namespace

void CSoundEx::getSoundex(const char *text, char *out, int table)
{
    // Filled in first, this is the answer for a text without letters and leaves zeros behind a
    // short code: Lee gives L000.
    std::strcpy(out, "Z000");
    if (!text || table != 0)
        return;
    const CodeEntry *codes = s_tables[table];
    const char *p = text;
    while (*p && !isAsciiLetter(*p))
        ++p;
    if (!*p)
        return;
    out[0] = char(*p >= 'a' ? *p - 'a' + 'A' : *p);
    const CodeEntry *first = findEntry(codes, p);
    // The first letter's own code counts as previous, so in Pfister the f adds nothing and the
    // result is P236.
    int previous = first ? first->code : 0;
    p += first ? std::strlen(first->pattern) : 1;
    int digits = 0;
    while (*p && digits < 3) {
        if (!isAsciiLetter(*p)) {
            ++p;
            continue;
        }
        const CodeEntry *entry = findEntry(codes, p);
        if (!entry) {
            ++p;
            continue;
        }
        p += std::strlen(entry->pattern);
        if (entry->code == previous)
            continue;
        // Code 0 is remembered too, though it gives no digit, so a vowel, h or w lets the same
        // code count again: Ashcraft gives A226.
        previous = entry->code;
        if (entry->code != 0)
            out[1 + digits++] = char('0' + entry->code);
    }
}
