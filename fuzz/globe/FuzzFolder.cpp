/*
 * Creates a uniquely named folder and fills it with fuzz input; WritePair splits one input and
 * passes both parts to Write, which aborts on failure, while errors during removal are ignored.
 */
#include "FuzzFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

FuzzFolder::FuzzFolder(const char *stem)
{
    const char *dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/" + stem + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
    // call.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    mPath = pattern;
}

FuzzFolder::~FuzzFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

void FuzzFolder::Write(const char *name, const void *data, size_t size) const
{
    std::FILE *file = std::fopen(Path(name).c_str(), "wb");
    if (!file)
        std::abort();
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose flushes buffered bytes, so its failure also means an incomplete file.
    if (std::fclose(file) != 0 || !written)
        std::abort();
}

void FuzzFolder::WritePair(const char *first, const char *second, const uint8_t *data, size_t size) const
{
    size_t firstSize = 0;
    if (size >= 4) {
        const size_t claimed = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
        // The claimed length is capped at what remains: claiming 5 with 3 bytes left gives the
        // first file 3 and the second none.
        firstSize = std::min(claimed, size - 4);
        data += 4;
        size -= 4;
    } else {
        size = 0;
    }
    Write(first, data, firstSize);
    Write(second, data + firstSize, size - firstSize);
}

void FuzzFolder::Clear() const
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(mPath, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}
