/*
 * Packs a map record into a small binary file: a four-byte tag and ten 32-bit numbers, 44 bytes in
 * all. WriteHrzFileMap fills a record and passes it to Write, which picks the name, encodes and
 * stores the bytes; Encode touches no file, so other writers can use it alone.
 */
#include "CHrzFile.h"

#include <cstdio>

namespace {

// Emits the lowest byte first on any host: 258 becomes 02 01 00 00.
void appendInt32(std::string &out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xff));
}

} // namespace

std::string CHrzFile::WriteHrzFileMap(const char *path, int value1, int value2, int value3, int value4, int value5,
                                      int value6)
{
    SHrzFileMap record;
    record.value1 = value1;
    record.value2 = value2;
    record.value3 = value3;
    record.value4 = value4;
    record.value5 = value5;
    record.value6 = value6;
    return Write(path, record);
}

std::string CHrzFile::Encode(const SHrzFileMap &record)
{
    std::string bytes("mHRZ");
    for (int32_t value : { int32_t(1), int32_t(1), record.size, record.kind, record.value1, record.value2,
                           record.value3, record.value4, record.value5, record.value6 })
        appendInt32(bytes, value);
    return bytes;
}

// The unsigned casts keep a minus sign out of the name: -1 appears as 4294967295. value5 and
// value6 are left out, so records differing only there share a name.
std::string CHrzFile::DefaultName(const SHrzFileMap &record)
{
    return "hrz_" + std::to_string(static_cast<uint32_t>(record.value1)) + "_"
        + std::to_string(static_cast<uint32_t>(record.value2)) + "_"
        + std::to_string(static_cast<uint32_t>(record.value3)) + "_"
        + std::to_string(static_cast<uint32_t>(record.value4)) + ".hrzfile";
}

std::string CHrzFile::Write(const char *path, const SHrzFileMap &record)
{
    const std::string name = path ? std::string(path) : DefaultName(record);
    std::FILE *file = std::fopen(name.c_str(), "wb");
    if (!file)
        return std::string();
    const std::string bytes = Encode(record);
    // Write, flush and close are separate statements, so the file is closed even after a failed
    // write.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // No name for a half-written file, so that the globe is not started on it. The file
    // itself is left: the name may be a device or another program's file.
    return written && flushed && closed ? name : std::string();
}
