#pragma once

#include "CDataRectT.h"
#include "CFileIO.h"

#include <cstdint>
#include <cstring>

// Block copies between rasters and into raw image files. Positions are in pixels,
// bpp in bytes per pixel; the caller keeps the blocks inside both rasters.
template <class Rules>
class CBlockOperationsT
{
public:
    using DataRect = CDataRectT<Rules>;
    using FileIO = CFileIOT<Rules>;

    // Fills dst (which already holds a buffer of its own size) from the block of src
    // whose top-left pixel is (x, y).
    static void CopyBlock(DataRect *dst, const DataRect *src, int x, int y, int bpp)
    {
        const int64_t rowBytes = int64_t(dst->mWidth) * bpp;
        for (int i = 0; i < dst->mHeight; ++i) {
            const int64_t from = ((int64_t(y) + i) * src->mWidth + x) * bpp;
            std::memcpy(dst->mData + i * rowBytes, src->mData + from, rowBytes);
        }
    }

    // Pastes the top-left w x h block of src into dst with its top-left pixel at (x, y).
    static void CopyBlock2(DataRect *dst, const DataRect *src, int x, int y, int w, int h, int bpp)
    {
        const int64_t srcRow = int64_t(src->mWidth) * bpp;
        const int64_t dstRow = int64_t(dst->mWidth) * bpp;
        for (int i = 0; i < h; ++i)
            std::memcpy(dst->mData + (int64_t(y) + i) * dstRow + int64_t(x) * bpp,
                        src->mData + i * srcRow, int64_t(w) * bpp);
    }

    // Writes the rows of block into an open raw image file layout->mWidth pixels wide,
    // the block's top-left pixel at (x, y); as many rows as layout has.
    static void WriteBlock(FileIO *file, DataRect *layout, const DataRect *block, int x, int y, int bpp)
    {
        const int rowBytes = block->mWidth * bpp;
        for (int i = 0; i < layout->mHeight; ++i) {
            file->SetWritePos(unsigned(((int64_t(y) + i) * layout->mWidth + x) * bpp));
            file->WriteBytes(block->mData + int64_t(i) * rowBytes, rowBytes);
        }
    }
};

