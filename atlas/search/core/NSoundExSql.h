#pragma once

#include <string>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace NSoundExSql {
// The Soundex key of the text after the pre-stage folding.
std::string getSoundExUTF8(const std::string &utf8);
} // namespace NSoundExSql

extern "C" {
// SQL function soundex(text): SQL NULL gives "Z000".
void soundexLang(sqlite3_context *ctx, int argc, sqlite3_value **argv);
// Registers soundex() on the connection; null on success, else SQLite's error text.
const char *funcCreateSoundEx(sqlite3 *db);
}
