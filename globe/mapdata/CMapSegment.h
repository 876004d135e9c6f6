#pragma once

#include "CFileIO.h"
#include "CGraflib.h"
#include "SLatLonBox.h"

#include <cstdint>
#include <string>

// One geo-referenced atlas-map picture ("MSEG", ".g3dmap"), stand-alone or at some base
// offset inside a segment package. A 120-byte header (little-endian):
//   0 "MSEG", 4 structure size 112, 8 version, 12 reserved,
//   16..64 north, south, east, west, lowest and highest altitude, rotation (doubles, degrees),
//   72 graphics offset, size, alpha offset, size, profile offset, size (int32 each),
//   96 graphics, alpha and profile file types, 108 reserved, 112 eight reserved bytes;
// then the blocks at their offsets (counted from the segment's start): a JPEG picture, an
// alpha picture (TGA) and a profile block (int32 reserved, width, height, bits, then 16-bit
// heights row by row). The tool operations build, convert and take apart segment files and
// print their progress on standard output.
class CMapSegment
{
public:
    static constexpr int kHeaderSize = 120;
    static constexpr int kStructSize = 112;

    // Reads the segment at `baseOffset` of `path`: the header into this object (box and
    // rotation in radians afterwards), the alpha and profile blocks into their images and
    // the graphics block, decoded as JPEG, into `graphics`. True when the header is valid
    // and the graphics were decoded. Every block must lie inside the file and a profile be
    // at most 8192 on a side, or nothing is read. The caller frees the three pixel buffers.
    bool ReadMapSegment(const char *path, unsigned baseOffset, CGraflib *graphics, CGraflib *alpha, CGraflib *profile);
    // Whether the header begins with "MSEG"; sets the error text when not.
    bool CheckIdent();
    // The first 112 header bytes from the file's current position.
    bool Read(CFileIO &file);

    // Builds "<folder>.g3dmap" from "<folder>/<name>.txt" and the pictures it names.
    bool CreateMapSegmentFile(const char *folder, const char *name);
    // Box, altitudes and rotation (degrees) and the names of the two pictures from an info file.
    void ReadInfoFile(const char *path, std::string *graphicsFile, std::string *alphaFile);
    bool WriteInfoFile(const char *path, const std::string &graphicsFile, const std::string &alphaFile) const;
    // Takes "<name>.g3dmap" apart into the folder "<name>Ex": the info file and the pictures.
    bool ExtractMapSegmentFile(const char *name);
    // Builds the segment file of every map that "<folder>/<folder>.txt" lists as "FILE\t<map>".
    bool ConvertMapFolder(const char *folder);

    char mIdent[4] = {'M', 'S', 'E', 'G'};
    int32_t mSize = kStructSize;
    int32_t mVersion = 1;
    int32_t mReserved = 0;
    SLatLonBox mBox;
    int32_t mGrafOffset = 0;
    int32_t mGrafSize = 0;
    int32_t mAlphaOffset = 0;
    int32_t mAlphaSize = 0;
    int32_t mProfOffset = 0;
    int32_t mProfSize = 0;
    int32_t mGrafType = 0;
    int32_t mAlphaType = 0;
    int32_t mProfType = 0;
    int32_t mReserved2 = 0;
    std::string mError;

private:
    void Decode(const unsigned char *header);
    void Encode(unsigned char *header) const;
};
