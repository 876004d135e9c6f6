/*
 * Gives each layer record its own copy of the path text, with SetFile as the one place that
 * replaces it.
 */
#include "SKvLayer.h"

#include <cstring>

SKvLayer::~SKvLayer()
{
    delete[] file;
}

SKvLayer::SKvLayer(const SKvLayer &other)
    : mixMode(other.mixMode), rgb(other.rgb), colorName(other.colorName)
{
    SetFile(other.file);
}

SKvLayer &SKvLayer::operator=(const SKvLayer &other)
{
    if (this != &other) {
        SetFile(other.file);
        mixMode = other.mixMode;
        rgb = other.rgb;
        colorName = other.colorName;
    }
    return *this;
}

void SKvLayer::SetFile(const char *path)
{
    char *copy = nullptr;
    if (path) {
        const size_t n = std::strlen(path);
        copy = new char[n + 1];
        std::memcpy(copy, path, n + 1);
    }
    // The old text goes only after the copy is made, so `path` may point into it.
    delete[] file;
    file = copy;
}
