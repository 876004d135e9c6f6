/*
 * Creates a uniquely named temporary file, rewrites it and reads it back by path, and aborts the
 * process when creating or writing it fails.
 */
#include "FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <unistd.h>

FuzzInputFile::FuzzInputFile(const char *stem)
{
    const char *dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkstemp fills in the six X's in place, so the
    // pattern must be writable.
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/" + stem + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    ::close(fd);
    mPath = pattern;
}

FuzzInputFile::~FuzzInputFile()
{
    std::remove(mPath.c_str());
}

void FuzzInputFile::Write(const uint8_t *data, size_t size) const
{
    std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, so a failed open, write or final flush ends here.
    if (out.fail())
        std::abort();
}

std::string FuzzInputFile::ReadAll() const
{
    std::ifstream in(mPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
