/*
 * Makes metaphone() available in SQL: funcCreateMetaphone registers metaphoneLang, which hands its
 * argument to getMetaphoneUTF8 for folding and coding. C++ code calling that function gets the
 * same keys.
 */
#include "NMetaphoneSql.h"

#include "CDoubleMetaphone.h"
#include "CFilterStringUtf8.h"

#include <sqlite3.h>

std::string NMetaphoneSql::getMetaphoneUTF8(const std::string &utf8)
{
    return CDoubleMetaphone::DoubleMetaphone(CFilterStringUtf8::filter(utf8, eFilterPre));
}

extern "C" void metaphoneLang(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *text = argc > 0 ? sqlite3_value_text(argv[0]) : nullptr;
    // The byte count is asked for after sqlite3_value_text, since that call may convert the value
    // to UTF-8 and change its length.
    const std::string key = text ? NMetaphoneSql::getMetaphoneUTF8(std::string(reinterpret_cast<const char *>(text),
                                                                               std::size_t(sqlite3_value_bytes(argv[0]))))
                                 : std::string();
    // Transient: two calls in one row must not share one result buffer.
    sqlite3_result_text(ctx, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
}

extern "C" int funcCreateMetaphone(sqlite3 *db)
{
    return sqlite3_create_function(db, "metaphone", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, metaphoneLang, nullptr,
                                   nullptr);
}
