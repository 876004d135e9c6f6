#pragma once

#include "CDataRect.h"
#include "SLatLonBox.h"

#include <cstdint>
#include <ostream>
#include <vector>

class CFileCache;

// One atlas-map document as the map cache keeps it ("DMAP"): a 76-byte header (ident,
// header length, the box north, south, east, west, lowest and highest altitude and rotation
// as doubles in radians, then the sizes of the JPEG, TGA and profile blocks), followed by
// a JPEG picture, a TGA alpha picture and a profile block (int32 width, height, 0, then
// 16-bit heights row by row). Integers and doubles are little-endian.
class CMapContainer
{
public:
    static constexpr int kHeaderLength = 76;

    int HeaderLength() const { return kHeaderLength; }
    int64_t DataLength() const { return kHeaderLength + int64_t(mJpegSize) + mTgaSize + mProfileSize; }

    // Fills the container from a text description ("north", "south", "east", "west",
    // "rotation" in degrees; "file" and "alpha" naming the JPEG and TGA beside it). A
    // description that cannot be opened leaves the container as it was; a picture that
    // cannot be read throws CException (code 1, its path). The flag has no effect.
    bool ParseMapFile(const char *descriptionPath, bool flag = false);
    // Reads a document's header from its first `size` bytes. False unless they begin with
    // "DMAP", hold the whole header, and the three blocks (from the header's data offset on,
    // which must not point into the header) lie inside the document's `documentSize` bytes.
    bool ReadHeader(const char *bytes, int64_t size, int64_t documentSize);
    // The document of map-cache entry `index`: its header and pictures, as the globe drapes
    // them. False, with no pictures, when the entry is missing or no sound document; a colour
    // picture, mask or relief grid that cannot be decoded is left empty. The caller frees the
    // pixels.
    bool ReadFromCache(const CFileCache &cache, int index, CDataRect *picture, CDataRect *mask,
                       CDataRect *relief);

    // Takes a 16-bit height image as the profile block.
    void AddProfileData(const CDataRect *heights);

    // The container's bytes (header, JPEG, TGA and, when there is one, the profile block).
    void WriteData(std::ostream &out) const;
    void WriteDataCout() const;
    // The header's values as lines ending in "<br>".
    void WriteTest(std::ostream &out) const;
    void WriteTestCout() const;

    SLatLonBox mBox;
    // Where the blocks begin, counted from the document's start; read from the header.
    int32_t mDataOffset = kHeaderLength;
    int32_t mJpegSize = 0;
    int32_t mTgaSize = 0;
    int32_t mProfileSize = 0;
    std::vector<unsigned char> mJpegData;
    std::vector<unsigned char> mTgaData;
    int32_t mProfileWidth = 0;
    int32_t mProfileHeight = 0;
    std::vector<unsigned char> mProfileData; // 16-bit heights as they lie in memory
};
