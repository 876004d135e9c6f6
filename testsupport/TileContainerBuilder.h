#pragma once

#include "CGraflibWebp.h"
#include "CPictureContainer.h"
#include "KRV_CFileIO.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Writes a 24-bit picture as a picture container the way content tools do: every level
// halves the one before, each level is cut into 256 x 256 tiles, and the tiles are
// appended to the ".dat" file by the tile codecs' writers; then the index is written.
// Tests and benchmarks use it to make containers of every type.
namespace TileContainerBuilder {

// A 24-bit picture owning its buffer.
struct SPicture : Tile::CDataRect {
    SPicture(int w, int h)
    {
        mWidth = w;
        mHeight = h;
        mBits = 24;
        mData = new unsigned char[size_t(w) * h * 3]();
    }
    ~SPicture() { delete[] mData; }
    SPicture(const SPicture &) = delete;
    SPicture &operator=(const SPicture &) = delete;
    unsigned char *At(int x, int y) { return mData + (size_t(y) * mWidth + x) * 3; }
    const unsigned char *At(int x, int y) const { return mData + (size_t(y) * mWidth + x) * 3; }
};

// The picture at half size (odd sizes round up), each pixel the mean of up to 2 x 2.
inline void Halve(const SPicture &from, SPicture &to)
{
    for (int y = 0; y < to.mHeight; ++y)
        for (int x = 0; x < to.mWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        if (2 * y + dy < from.mHeight && 2 * x + dx < from.mWidth) {
                            sum += from.At(2 * x + dx, 2 * y + dy)[c];
                            ++n;
                        }
                to.At(x, y)[c] = static_cast<unsigned char>(sum / n);
            }
}

inline int TilesFor(int size)
{
    return (size + Tile::CPictureContainer::kTileSize - 1) / Tile::CPictureContainer::kTileSize;
}

// Appends one tile of `level` to the data file; false when the writer failed.
inline bool AppendTile(int type, const char *dataFile, const SPicture &level, int tx, int ty)
{
    constexpr int kTile = Tile::CPictureContainer::kTileSize;
    if (type == Tile::CPictureContainer::TypeJpeg) {
        // JPEG tiles carry no alpha: the part outside the picture is black.
        Tile::CGraflibJpeg writer;
        writer.mWidth = kTile;
        writer.mHeight = kTile;
        writer.mBits = 24;
        writer.SetAppendMode(true);
        if (!writer.OpenWriteLine(dataFile))
            return false;
        unsigned char line[kTile * 3];
        for (int r = 0; r < kTile; ++r) {
            std::memset(line, 0, sizeof line);
            const int y = ty * kTile + r;
            const int columns = std::min(kTile, level.mWidth - tx * kTile);
            if (y < level.mHeight && columns > 0)
                std::memcpy(line, level.At(tx * kTile, y), size_t(columns) * 3);
            writer.WriteLine(line);
        }
        writer.CloseWriteLine();
        return true;
    }
    if (type == Tile::CPictureContainer::TypeTga32) {
        // The TGA writer stores pixels as they lie in memory and its reader swaps red and
        // blue back: the tile is expanded from a blue-green-red copy. Its row writer makes
        // a file of its own, which is then appended to the data file.
        SPicture bgr(level.mWidth, level.mHeight);
        std::memcpy(bgr.mData, level.mData, size_t(level.mWidth) * level.mHeight * 3);
        bgr.SwapRedBlue();
        const std::string single = std::string(dataFile) + ".tile";
        Tile::CGraflibTga writer;
        writer.mWidth = kTile;
        writer.mHeight = kTile;
        writer.mBits = 32;
        if (!writer.OpenWriteLine(single.c_str()))
            return false;
        Tile::CPictureContainer::WriteGrafSegmentExpand(&writer, &bgr, tx, ty);
        writer.CloseWriteLine();
        int size = 0;
        const std::unique_ptr<char[]> bytes(KRV_CFileIO::ReadFile(single.c_str(), &size));
        std::remove(single.c_str());
        KRV_CFileIO out;
        return bytes && out.AppendData(dataFile, bytes.get(), size);
    }
    if (type == Tile::CPictureContainer::TypeWebp) {
        Tile::CGraflibWebp writer;
        writer.mWidth = kTile;
        writer.mHeight = kTile;
        writer.mBits = 32;
        writer.SetAppendMode(true);
        if (!writer.OpenWriteLine(dataFile))
            return false;
        Tile::CPictureContainer::WriteGrafSegmentExpand(&writer, &level, tx, ty);
        writer.CloseWriteLine();
        return true;
    }
    return false;
}

// Writes `picture` as container `indexFile` (its ".dat" beside it) with `levels` levels.
inline bool Write(const std::string &indexFile, const SPicture &picture, int levels, int type)
{
    const std::string dataFile = KRV_CFileIO::ReplaceAppStr(indexFile.c_str(), ".dat");
    std::remove(dataFile.c_str());
    std::vector<Tile::SJpegIndexInfo> tiles;
    std::vector<Tile::SMipmapInfo> records;
    const SPicture *current = &picture;
    std::vector<std::unique_ptr<SPicture>> halves;
    bool ok = true;
    for (int l = 0; l < levels && ok; ++l) {
        if (l > 0) {
            halves.push_back(std::make_unique<SPicture>((current->mWidth + 1) / 2, (current->mHeight + 1) / 2));
            Halve(*current, *halves.back());
            current = halves.back().get();
        }
        Tile::SMipmapInfo record;
        record.mTilesAcross = TilesFor(current->mWidth);
        record.mTilesDown = TilesFor(current->mHeight);
        records.push_back(record);
        for (int ty = 0; ty < record.mTilesDown && ok; ++ty)
            for (int tx = 0; tx < record.mTilesAcross && ok; ++tx) {
                const int before = KRV_CFileIO::GetFileSize(dataFile.c_str());
                ok = AppendTile(type, dataFile.c_str(), *current, tx, ty);
                const int after = KRV_CFileIO::GetFileSize(dataFile.c_str());
                Tile::SJpegIndexInfo entry;
                entry.mOffset = before < 0 ? 0 : before;
                entry.mLength = after - entry.mOffset;
                tiles.push_back(entry);
            }
    }
    Tile::SDims dims;
    dims.mOrigWidth = dims.mRealWidth = picture.mWidth;
    dims.mOrigHeight = dims.mRealHeight = picture.mHeight;
    return ok && Tile::CPictureContainer::WriteIndex(indexFile.c_str(), tiles, records, type, &dims);
}

} // namespace TileContainerBuilder
