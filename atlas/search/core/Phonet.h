#pragma once

#include <QString>

// The German phonetic key of a NUL-terminated Windows-1252 text, by the published phonetic
// algorithm with the rule tables of the rule file. Writes at most len - 1 bytes and a NUL to
// dest and returns the key's length.
//
// mode: the language in the low bits (1 no language, 2 German, anything else the table
// used last, German at first) and 1024 for the second rules. Errors: -1 null dest or
// len < 1, -2 no table for the language, -3 the rule file cannot be read, -4 no memory.
// A source longer than 263 bytes is cut there.
//
// The tables and the last language are process state without a lock: one thread only.
int phonet(const char *src, char *dest, int len, int mode);

namespace PhonetRules {
// The rule file that the setting "search/phonet-rules" names, or the one the bootstrap
// writes into the data cache.
QString configuredFile();
// Reads this file instead at the next call of phonet (for tools and tests).
void useFile(const QString &path);
} // namespace PhonetRules
