#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One temporary folder per fuzzing process, for the readers that take a folder or a pair of
// files (an index and its data file). Emptied and removed when the process ends normally.
class FuzzFolder
{
public:
    explicit FuzzFolder(const char *stem);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder &) = delete;
    FuzzFolder &operator=(const FuzzFolder &) = delete;

    const std::string &Path() const { return mPath; }
    std::string Path(const char *name) const { return mPath + "/" + name; }
    // Replaces the file's content; aborts when it cannot be written.
    void Write(const char *name, const void *data, size_t size) const;
    // Two files from one input: a 32-bit little-endian length of the first file, its bytes,
    // then the second file. Without the four length bytes both files are empty.
    void WritePair(const char *first, const char *second, const uint8_t *data, size_t size) const;
    // Removes every file of the folder (not the folder).
    void Clear() const;

private:
    std::string mPath;
};
