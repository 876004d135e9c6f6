/*
 * Reads, writes and measures files by path for the container tools; a call that takes a path opens
 * the file anew and keeps nothing open afterwards.
 */
#include "CSegContFile.h"

#include <sys/stat.h>

namespace NSegCont {

char *CFile::ReadFile(const std::string &path, int size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || size < 0)
        return nullptr;
    // Size 0 still yields an array to free, so null keeps meaning failure.
    char *data = new char[size > 0 ? size : 1];
    in.read(data, size);
    return data;
}

bool CFile::WriteFile(const std::string &path, const void *data, int size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    WriteBytes(out, data, size);
    return true;
}

bool CFile::FileExists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

void CFile::WriteBytes(std::ofstream &stream, const void *data, int size)
{
    // WriteFile relies on this check: without bytes it leaves an empty file and still succeeds.
    if (data && size > 0)
        stream.write(static_cast<const char *>(data), size);
}

long CFile::GetFileSize(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    in.seekg(0, std::ios::end);
    return long(in.tellg());
}

} // namespace NSegCont
