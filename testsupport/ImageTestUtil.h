#pragma once

#include "CDataRectT.h"

#include <cstring>
#include <vector>

// Small helpers for tests that build pictures of a few pixels by hand.
namespace ImageTestUtil {

// Gives `rect` a new[] copy of `bytes` and the size and depth.
template <class Rect>
void Fill(Rect &rect, int width, int height, unsigned bits, const std::vector<unsigned char> &bytes)
{
    rect.mWidth = width;
    rect.mHeight = height;
    rect.mBits = bits;
    rect.mData = new unsigned char[bytes.size()];
    if (!bytes.empty())
        std::memcpy(rect.mData, bytes.data(), bytes.size());
}

// The picture's bytes at its current size and depth.
template <class Rect>
std::vector<unsigned char> Bytes(const Rect &rect)
{
    const size_t n = size_t(rect.mWidth) * rect.mHeight * rect.mBits / 8;
    if (!rect.mData)
        return {};
    return std::vector<unsigned char>(rect.mData, rect.mData + n);
}

// Releases what a holder of the rectangle owns: the pixels and a palette of its own.
template <class Rect>
void Release(Rect &rect)
{
    rect.DeleteData();
}

// A codec that owns its picture like a holder does: it frees pixels and its own palette.
template <class Codec>
struct Owned : Codec {
    ~Owned() override { this->DeleteData(); }
    // Replaces the picture by a copy of `bytes`.
    void Set(int width, int height, unsigned bits, const std::vector<unsigned char> &bytes)
    {
        delete[] this->mData;
        Fill(*this, width, height, bits, bytes);
    }
    std::vector<unsigned char> Pixels() const { return Bytes(*this); }
};

} // namespace ImageTestUtil
