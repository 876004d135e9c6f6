#pragma once

#include "CPixel24.h"
#include "CPixel32.h"
#include "TileImages.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tile {

// One mipmap level of a picture container: the number of tile entries of all lower
// levels, and the tile grid of this level.
struct SMipmapInfo {
    int32_t mFirstTile = 0;
    int32_t mTilesAcross = 0;
    int32_t mTilesDown = 0;
};

// Where one tile's compressed data lies in the data file.
struct SJpegIndexInfo {
    int32_t mOffset = 0;
    int32_t mLength = 0;
};

// The picture sizes written into an index header.
struct SDims {
    int32_t mOrigWidth = 0;
    int32_t mOrigHeight = 0;
    int32_t mRealWidth = 0;
    int32_t mRealHeight = 0;
};

// A map picture stored as 256 x 256 tiles of every mipmap level in two files: an index
// (named by the caller, normally ".idx") and a data file beside it with the extension
// ".dat". Level 0 is the picture at full size, each further level halves the one before;
// tiles are numbered level by level, row by row from the top, each row from the left.
// The index is a 96-byte header (type letters "JIDX", "TG32", "WEBP" or "IPIC",
// version 9, level count, original and real size), one 12-byte record per level and
// one 8-byte entry (offset, length in the data file) per tile, all little-endian.
//
// The object keeps the index and the data file of the container it last read open, so
// that a map view that reads many tiles of one container opens its files once: asking for
// another container replaces them, Close() and destruction let them go. Every call still
// reads the header anew and opens again a file that was replaced under its name, so the
// answers are those of the files as they are now. Results:
// 0 done, 1 index cannot be opened, 2 tile or level outside the container, 3 unknown type
// or damaged index. A tile that cannot be decoded still gives 0 with an image without
// pixels: callers test the pixel buffer.
class CPictureContainer
{
public:
    enum EResult { Ok = 0, NoIndex = 1, OutsideGrid = 2, BadIndex = 3 };
    // Container types as WriteIndex takes them; every other value writes "JIDX".
    enum EType { TypeJpeg = 0, TypeTga32 = 2, TypePicture = 3, TypeWebp = 4 };
    static constexpr int kTileSize = 256;
    static constexpr int kHeaderSize = 96;
    static constexpr int kMaxLevels = 32;

    CPictureContainer();
    ~CPictureContainer();
    CPictureContainer(const CPictureContainer &) = delete;
    CPictureContainer &operator=(const CPictureContainer &) = delete;

    // Closes the kept files; the next operation opens its container again.
    void Close();

    // The stored level count, also for an unknown type; a file that ends before the count
    // gives 1; a missing file leaves *count as it was.
    int GetMipmapCount(const char *indexFile, int *count);
    // A missing index gives 1, one shorter than its header 3; both leave the outputs untouched.
    int GetOrigDim(const char *indexFile, int *width, int *height);
    int GetRealDim(const char *indexFile, int *width, int *height);
    // Tiles across and down of one level; a level outside the container gives 2.
    int GetMipmapInfo(const char *indexFile, int level, int *across, int *down);
    // Decodes tile (x, y) of `level` into `image`, which takes over the pixel buffer and
    // must be empty on entry. 8, 24 or 32 bits as stored.
    int GetSegment(const char *indexFile, CDataRect *image, int x, int y, int level);

    // Writer helpers for tools and the sample content.
    static void Copy24to32(const CPixel24T<unsigned char> *source, CPixel32T<unsigned char> *target, int count);
    // Writes tile (tileX, tileY) of a 24-bit `source` as 256 rows of 256 RGBA pixels
    // through the open line writer of `writer` (256 x 256, 32 bits): the picture's pixels
    // opaque, everything outside it transparent black. Other depths write nothing.
    static void WriteGrafSegmentExpand(CGraflib *writer, const CDataRect *source, int tileX, int tileY);
    // Writes an index: header by `type`, the level records (their first tile numbers are
    // computed and stored back into `levels`), then the tile entries in order. False when
    // the file cannot be written.
    static bool WriteIndex(const char *indexFile, std::vector<SJpegIndexInfo> &tiles,
                           std::vector<SMipmapInfo> &levels, int type, const SDims *dims);

private:
    class CKeptFiles;
    // The kept files with the index `indexFile` opened (or kept) and its header read; null
    // when the index cannot be opened.
    CKeptFiles *Files(const char *indexFile);

    std::unique_ptr<CKeptFiles> mFiles;
};

} // namespace Tile
