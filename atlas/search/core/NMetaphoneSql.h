#pragma once

#include <string>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace NMetaphoneSql {
// The primary Double Metaphone key of the text after the pre-stage folding: the key the
// SQL function metaphone() gives for the same text.
std::string getMetaphoneUTF8(const std::string &utf8);
} // namespace NMetaphoneSql

extern "C" {
// SQL function metaphone(text): SQL NULL gives the empty text.
void metaphoneLang(sqlite3_context *ctx, int argc, sqlite3_value **argv);
// Registers metaphone() (UTF-8, deterministic) on the connection; returns SQLite's code.
int funcCreateMetaphone(sqlite3 *db);
}
