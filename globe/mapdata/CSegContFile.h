#pragma once

#include <fstream>
#include <string>

namespace NSegCont {

// Small file helpers of the segment-container tools, on standard file streams.
class CFile
{
public:
    // A new array with the first `size` bytes of the file (the caller frees it with delete[]);
    // null when the file cannot be opened.
    static char *ReadFile(const std::string &path, int size);
    // Creates or truncates the file and writes the bytes; true when the file could be opened.
    static bool WriteFile(const std::string &path, const void *data, int size);
    static bool FileExists(const std::string &path);
    static void WriteBytes(std::ofstream &stream, const void *data, int size);
    // Size in bytes; -1 when the file cannot be opened.
    static long GetFileSize(const std::string &path);
};

} // namespace NSegCont
