#pragma once

#include <cstdint>
#include <string>

// The map record of the hand-off file with which the globe program opens a map of the
// atlas: the record's size in bytes, 1, and six values (atlas number, 1, page, map,
// variant or time slice, number of variants). The globe reads the first five values.
struct SHrzFileMap
{
    int32_t size = 32;
    int32_t kind = 1;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
};

// The hand-off file with which the atlas program opens one of its maps on the globe: a
// 12-byte header ("mHRZ", 1, 1) and the 32-byte map record, all 32-bit little-endian, 44
// bytes in all. Both programs carry it: the atlas program writes the file, the globe
// program reads it.
class CHrzFile
{
public:
    static constexpr std::size_t kFileSize = 44;

    // Reads the record of the file at `path` into `map`. False, and `map` untouched, when
    // the file cannot be opened. Header values are not checked, and a short file replaces
    // only the bytes it has: the fields beyond keep what the caller preset.
    static bool ReadHrzFileMap(const char *path, SHrzFileMap *map);

    // Builds the record {32, 1, value1, ..., value6} and writes it (see Write).
    static std::string WriteHrzFileMap(const char *path, int value1, int value2, int value3, int value4, int value5,
                                       int value6);
    // Writes the file at `path`, or without a path at "hrz_<v1>_<v2>_<v3>_<v4>.hrzfile" in
    // the working folder (values as unsigned 32-bit numbers). The name written to; empty
    // when the file could not be opened, written completely or closed.
    static std::string Write(const char *path, const SHrzFileMap &record);
    // The globe program's forms: write under the default name in the working folder and
    // print "File=" and the name written (nothing after "=" when writing failed).
    static void WriteHrzFileMap(int value1, int value2, int value3, int value4, int value5, int value6);
    static void Write(const SHrzFileMap &record);
    // The file's 44 bytes.
    static std::string Encode(const SHrzFileMap &record);
    // The name Write gives a file without a path.
    static std::string DefaultName(const SHrzFileMap &record);
};
