/*
 * Gives SQL statements a soundex() function: SQLite calls the registered callback, which folds the
 * text and hands back its four-character key.
 */
#include "NSoundExSql.h"

#include "CFilterStringUtf8.h"
#include "CSoundEx.h"

#include <sqlite3.h>

std::string NSoundExSql::getSoundExUTF8(const std::string &utf8)
{
    const std::string folded = CFilterStringUtf8::filter(utf8, eFilterPre);
    char key[5];
    CSoundEx::getSoundex(folded.c_str(), key, 0);
    // Exactly four characters, the length soundexLang() also passes to SQLite.
    return std::string(key, 4);
}

extern "C" void soundexLang(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *text = argc > 0 ? sqlite3_value_text(argv[0]) : nullptr;
    const std::string key = text ? NSoundExSql::getSoundExUTF8(reinterpret_cast<const char *>(text)) : std::string("Z000");
    // Transient: two calls in one row must not share one result buffer.
    sqlite3_result_text(ctx, key.c_str(), 4, SQLITE_TRANSIENT);
}

extern "C" const char *funcCreateSoundEx(sqlite3 *db)
{
    const int rc = sqlite3_create_function(db, "soundex", 1, SQLITE_ANY, nullptr, soundexLang, nullptr, nullptr);
    // The error text belongs to the connection, and a later call on it may replace it.
    return rc == SQLITE_OK ? nullptr : sqlite3_errmsg(db);
}
