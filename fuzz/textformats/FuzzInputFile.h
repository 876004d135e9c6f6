#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One temporary file per fuzzing process, rewritten for every input, for the readers that
// only take a path. Removed when the process ends normally.
class FuzzInputFile
{
public:
    explicit FuzzInputFile(const char *stem);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile &) = delete;
    FuzzInputFile &operator=(const FuzzInputFile &) = delete;

    const char *Path() const { return mPath.c_str(); }
    void Write(const uint8_t *data, size_t size) const;
    std::string ReadAll() const;

private:
    std::string mPath;
};
