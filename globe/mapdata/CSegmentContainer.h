#pragma once

#include "CSegment.h"

#include <cstdint>
#include <string>

namespace NSegCont {

// One index entry of a segment container: where the cell's block lies and how long it is.
struct SSegmentIndex {
    uint32_t mOffset = 0; // from the start of the file; 0 for an empty cell
    uint32_t mSize = 0;
};

// A segment container bundles the blocks of 2^bits x 2^bits neighbouring segments (or
// web-map tiles) of one type and level in one file "<type>_<level>_<cx>_<cy>.scont":
//   0 "sCON", 4 header size 32, 5 three zero bytes, 8 version 65537, 12 level, 16 type,
//   20 bits, 24 container column cx, 28 container row cy (int32, little-endian);
//   32 the index, one SSegmentIndex per cell, row by row; then the blocks in the order
//   they were added. A replaced block stays in the file unreferenced.
// Every operation opens and closes the file; the adding, extracting and dumping tools
// report on standard output.
class CSegmentContainer
{
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int32_t kVersion = 65537;
    static constexpr int kMinBits = 1;
    static constexpr int kMaxBits = 10;

    // "<folder>/<type>_<level>_<x >> bits>_<y >> bits>.scont".
    static std::string ContainerPath(const std::string &folder, int bits, int type, int level, unsigned long x,
                                     unsigned long y);

    // The container of the segment exists and holds a block for its cell.
    static bool HasSegment(const std::string &folder, int bits, const CSegment *segment);
    // Reads the index entry of (x, y); true when the file could be opened, an empty cell too.
    static bool GetSegmentIndex(const char *path, int bits, int x, int y, unsigned *offset, unsigned *size);
    static bool GetSegmentIndexStr(std::string path, int bits, int x, int y, unsigned *offset, unsigned *size);

    // Adds the whole input file as the block of (x, y) and returns the container's path;
    // an empty path when the input cannot be read or bits lie outside 1 to 10.
    static std::string AddSegment(std::string inputFile, std::string folder, int bits, int type, int level,
                                  unsigned long x, unsigned long y);
    // Adds `size` bytes from memory as the block of the segment; with null data only the
    // entry is written (it then points at the end of the file).
    static std::string AddSegment(std::string folder, int bits, const void *data, unsigned size,
                                  const CSegment *segment);

    // Writes the block of (x, y) into the output file (an empty file for an empty cell);
    // false, and nothing written, when the container cannot be opened.
    static bool GetSegment(std::string outputFile, std::string folder, int bits, int type, int level,
                           unsigned long x, unsigned long y);

    // Lists the used cells and the header on standard output; always true.
    static bool DumpContainer(const std::string &path);

private:
    static std::string Add(const std::string &folder, int bits, int type, int level, unsigned long x,
                           unsigned long y, const void *data, unsigned size);
    static bool CreateContainer(const std::string &path, int bits, int type, int level, unsigned long cx,
                                unsigned long cy);
    static uint32_t CellIndex(int bits, unsigned long x, unsigned long y);
};

} // namespace NSegCont
