/*
 * Converts a map record of eight numbers to and from a small binary file. Encode fixes the layout
 * for both directions: the writer stores its result unchanged, and the reader starts from it and
 * lays the file's bytes on top. The forms that take single values or print the name all end in the
 * Write that takes a path and a record.
 */
#include "CHrzFile.h"

#include <cstdio>
#include <iostream>

namespace {

void appendInt32(std::string &out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xff));
}

int32_t readInt32(const unsigned char *bytes)
{
    // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or
    // more would run into the sign bit.
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
                                | uint32_t(bytes[3]) << 24);
}

} // namespace

bool CHrzFile::ReadHrzFileMap(const char *path, SHrzFileMap *map)
{
    std::FILE *file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    unsigned char header[12];
    // A file that ends inside the header leaves the record as it was, and the result is still
    // true.
    if (std::fread(header, 1, sizeof header, file) == sizeof header) {
        // The preset record's bytes, of which the file replaces as many as it holds.
        std::string bytes = Encode(*map).substr(12);
        // A 30-byte file delivers 18 bytes here: size, kind, value1, value2 and the two low bytes
        // of value3, whose high bytes stay preset.
        [[maybe_unused]] const size_t got = std::fread(&bytes[0], 1, bytes.size(), file);
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
        // The order must match the one in which Encode writes the fields.
        int32_t *fields[8] = {&map->size,   &map->kind,   &map->value1, &map->value2,
                              &map->value3, &map->value4, &map->value5, &map->value6};
        for (int i = 0; i < 8; ++i)
            *fields[i] = readInt32(b + 4 * i);
    }
    std::fclose(file);
    return true;
}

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

std::string CHrzFile::DefaultName(const SHrzFileMap &record)
{
    // value5 and value6 stay out of the name, so records differing only there share one file. A
    // value of -1 appears as 4294967295.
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
    // Buffered bytes may fail to reach the file only at the flush or the close, so all three
    // results count; the close runs even after a failed write.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // No name for a half-written file, so that the globe is not started on it. The file
    // itself is left: the name may be a device or another program's file.
    return written && flushed && closed ? name : std::string();
}

void CHrzFile::WriteHrzFileMap(int value1, int value2, int value3, int value4, int value5, int value6)
{
    std::cout << "File=" << WriteHrzFileMap(nullptr, value1, value2, value3, value4, value5, value6) << std::endl;
}

void CHrzFile::Write(const SHrzFileMap &record)
{
    std::cout << "File=" << Write(nullptr, record) << std::endl;
}
