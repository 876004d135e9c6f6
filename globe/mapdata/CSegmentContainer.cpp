/*
 * Stores blocks in container files and finds them again. A cell's coordinates are split in two:
 * the high bits choose the file through its name, the low bits choose the entry in that file's
 * index. Both AddSegment overloads check their arguments and meet in Add, which creates the file
 * when needed, writes the index entry in place and appends the block. Lookups go through
 * GetSegmentIndex, and GetSegment then copies the block out. No state is kept in memory between
 * calls, so the file is all they share.
 */
#include "CSegmentContainer.h"

#include "CSegContFile.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

namespace NSegCont {

namespace {

void PutInt32(unsigned char *out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetUInt32(const unsigned char *in)
{
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

// The limits keep the shifts by bits and the index size in range: at 10 bits a container has
// 1048576 entries of 8 bytes, so 8 MiB of index before the first block.
bool ValidBits(int bits)
{
    return bits >= CSegmentContainer::kMinBits && bits <= CSegmentContainer::kMaxBits;
}

} // namespace

// Cells that agree in all but their low bits share a file: with bits 6, x 130 and y 70 give a name
// ending in _2_1.scont, as do x 128 and y 64.
std::string CSegmentContainer::ContainerPath(const std::string &folder, int bits, int type, int level,
                                             unsigned long x, unsigned long y)
{
    return folder + "/" + std::to_string(type) + "_" + std::to_string(level) + "_" + std::to_string(x >> bits) + "_"
        + std::to_string(y >> bits) + ".scont";
}

// Row-major position within the container, from the low bits only: with bits 6, x 130 and y 70
// leave column 2 and row 6, so the index is 6 * 64 + 2 = 386.
uint32_t CSegmentContainer::CellIndex(int bits, unsigned long x, unsigned long y)
{
    const unsigned long mask = (1ul << bits) - 1;
    return uint32_t(((y & mask) << bits) | (x & mask));
}

bool CSegmentContainer::HasSegment(const std::string &folder, int bits, const CSegment *segment)
{
    if (!segment || !ValidBits(bits))
        return false;
    unsigned offset = 0;
    unsigned size = 0;
    // The casts to uint32_t stop a negative coordinate from being sign-extended where unsigned
    // long has 64 bits, which would name another file than AddSegment does for the same segment.
    const std::string path = ContainerPath(folder, bits, segment->mType, segment->mLevel,
                                           static_cast<uint32_t>(segment->mX), static_cast<uint32_t>(segment->mY));
    // An opened file alone proves nothing, as an empty cell also returns true. Offset 0 can mark
    // emptiness because the header occupies that place, so no block starts there.
    return GetSegmentIndexStr(path, bits, segment->mX, segment->mY, &offset, &size) && offset != 0;
}

// Leaves bits unchecked, so callers must pass a value within kMinBits to kMaxBits. When the file
// cannot be opened, the outputs keep their old values.
bool CSegmentContainer::GetSegmentIndex(const char *path, int bits, int x, int y, unsigned *offset, unsigned *size)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    *offset = 0;
    *size = 0;
    unsigned char entry[8] = {};
    in.seekg(kHeaderSize + 8 * std::streamoff(CellIndex(bits, static_cast<uint32_t>(x), static_cast<uint32_t>(y))));
    // A file that ends inside the index fails this read; offset and size then stay 0 and the cell
    // counts as empty.
    if (in.read(reinterpret_cast<char *>(entry), sizeof entry)) {
        *offset = GetUInt32(entry);
        *size = GetUInt32(entry + 4);
    }
    return true;
}

bool CSegmentContainer::GetSegmentIndexStr(std::string path, int bits, int x, int y, unsigned *offset, unsigned *size)
{
    return GetSegmentIndex(path.c_str(), bits, x, y, offset, size);
}

bool CSegmentContainer::CreateContainer(const std::string &path, int bits, int type, int level, unsigned long cx,
                                        unsigned long cy)
{
    std::cout << "CreateSegmentContainer:" << path << std::endl;
    // The whole index is laid down zeroed at creation, so every cell starts empty and appended
    // blocks land behind it. With bits 6 that is 32 + 8 * 4096 = 32800 bytes, which is also the
    // offset of the first block.
    std::vector<unsigned char> bytes(kHeaderSize + 8 * (size_t(1) << (2 * bits)), 0);
    std::memcpy(bytes.data(), "sCON", 4);
    bytes[4] = kHeaderSize;
    PutInt32(&bytes[8], uint32_t(kVersion));
    PutInt32(&bytes[12], uint32_t(level));
    PutInt32(&bytes[16], uint32_t(type));
    PutInt32(&bytes[20], uint32_t(bits));
    PutInt32(&bytes[24], uint32_t(cx));
    PutInt32(&bytes[28], uint32_t(cy));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    CFile::WriteBytes(out, bytes.data(), int(bytes.size()));
    // Flushing here lets an error in writing the buffered bytes show in the result.
    return bool(out.flush());
}

std::string CSegmentContainer::Add(const std::string &folder, int bits, int type, int level, unsigned long x,
                                   unsigned long y, const void *data, unsigned size)
{
    const uint32_t index = CellIndex(bits, x, y);
    const std::string path = ContainerPath(folder, bits, type, level, x, y);
    std::cout << " index=" << index << std::endl;
    std::cout << " xf=" << (x >> bits) << " yf=" << (y >> bits) << std::endl;

    if (!CFile::FileExists(path) && !CreateContainer(path, bits, type, level, x >> bits, y >> bits)) {
        std::cout << "***** cannot create the segment container:" << path << std::endl;
        return std::string();
    }
    // The present length is where the append below will put the block, so it has to be taken
    // before any block bytes are written. Overwriting an index entry does not change it.
    const long offset = CFile::GetFileSize(path);
    // Offsets are 32-bit: a block that would end beyond them could never be read back.
    if (offset < 0 || uint64_t(offset) + size > std::numeric_limits<uint32_t>::max()) {
        std::cout << "***** segment container full or unreadable:" << path << std::endl;
        return std::string();
    }
    {
        // Opening for both reading and writing keeps the existing contents; an output stream
        // without the in flag would truncate the file. The enclosing scope closes this stream, and
        // so flushes the entry, before the block is appended through another one.
        std::fstream index_stream(path, std::ios::binary | std::ios::in | std::ios::out);
        if (!index_stream) {
            std::cout << "***** cannot open the segment container:" << path << std::endl;
            return std::string();
        }
        std::cout << "WriteIndex:" << index << " InputFileIndex:" << offset << std::endl;
        unsigned char entry[8];
        PutInt32(entry, uint32_t(offset));
        PutInt32(entry + 4, size);
        index_stream.seekp(kHeaderSize + 8 * std::streamoff(index));
        index_stream.write(reinterpret_cast<const char *>(entry), sizeof entry);
    }
    if (data) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        CFile::WriteBytes(out, data, int(size));
    }
    return path;
}

std::string CSegmentContainer::AddSegment(std::string inputFile, std::string folder, int bits, int type, int level,
                                          unsigned long x, unsigned long y)
{
    std::cout << " CSegmentContainer::AddSegment InputFile:" << inputFile << " Folder:" << folder << " type:" << type
              << " level:" << level << " xseg:" << x << " yseg:" << y << std::endl;
    const long size = CFile::GetFileSize(inputFile);
    // The size is passed on as an int to the file helpers, so larger inputs are refused before the
    // casts. Bits are checked here because Add shifts by them without a check of its own.
    if (!ValidBits(bits) || size < 0 || size > long(std::numeric_limits<int>::max())) {
        std::cout << "***** cannot add " << inputFile << " with bits " << bits << std::endl;
        return std::string();
    }
    std::unique_ptr<char[]> data(CFile::ReadFile(inputFile, int(size)));
    if (!data) {
        std::cout << "***** cannot read " << inputFile << std::endl;
        return std::string();
    }
    return Add(folder, bits, type, level, x, y, data.get(), unsigned(size));
}

std::string CSegmentContainer::AddSegment(std::string folder, int bits, const void *data, unsigned size,
                                          const CSegment *segment)
{
    if (!segment) {
        std::cout << "***** no segment to add" << std::endl;
        return std::string();
    }
    // Goes through uint32_t as in HasSegment, so that a negative coordinate leads both to the same
    // container and cell.
    const unsigned long x = static_cast<uint32_t>(segment->mX);
    const unsigned long y = static_cast<uint32_t>(segment->mY);
    std::cout << " CSegmentContainer::AddSegment Folder:" << folder << " type:" << segment->mType
              << " level:" << segment->mLevel << " xseg:" << x << " yseg:" << y << std::endl;
    if (!ValidBits(bits)) {
        std::cout << "***** cannot add a segment with bits " << bits << std::endl;
        return std::string();
    }
    return Add(folder, bits, segment->mType, segment->mLevel, x, y, data, size);
}

bool CSegmentContainer::GetSegment(std::string outputFile, std::string folder, int bits, int type, int level,
                                   unsigned long x, unsigned long y)
{
    std::cout << "GetSegment xseg:" << x << " yseg:" << y << std::endl;
    if (!ValidBits(bits))
        return false;
    const std::string path = ContainerPath(folder, bits, type, level, x, y);
    // Opened before the lookup to tell a missing container, which returns false and leaves the
    // output file alone, from an empty cell, which yields an empty output file.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    unsigned offset = 0;
    unsigned size = 0;
    GetSegmentIndexStr(path, bits, int(x), int(y), &offset, &size);
    std::cout << "InputFileIndex=" << offset << std::endl;
    std::cout << "InputFileSize =" << size << std::endl;
    std::vector<char> block;
    if (offset != 0 && size > 0) {
        block.resize(size);
        in.seekg(offset);
        in.read(block.data(), size);
        // Keeps only the bytes really read: if the entry claims 500 bytes but the file ends after
        // 200, the output gets 200.
        block.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    }
    return CFile::WriteFile(outputFile, block.data(), int(block.size()));
}

bool CSegmentContainer::DumpContainer(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kHeaderSize] = {};
    in.read(reinterpret_cast<char *>(header), sizeof header);
    if (!in || std::memcmp(header, "sCON", 4) != 0) {
        std::cout << "***** file is not a segment container:" << path << std::endl;
        return true;
    }
    const uint32_t version = GetUInt32(header + 8);
    const int32_t type = int32_t(GetUInt32(header + 16));
    const int32_t bits = int32_t(GetUInt32(header + 20));
    const int32_t cx = int32_t(GetUInt32(header + 24));
    const int32_t cy = int32_t(GetUInt32(header + 28));
    // A damaged header may name any size: the listing ends where the index bytes end.
    const uint64_t side = bits >= 0 && bits < 32 ? uint64_t(1) << bits : 0;
    long files = 0;
    // Cleared when the index bytes run out, since the break below leaves only the inner loop.
    // Entries are read in sequence straight after the header, so the loops must go row by row to
    // match CellIndex.
    bool more = true;
    for (uint64_t row = 0; row < side && more; ++row) {
        for (uint64_t column = 0; column < side; ++column) {
            unsigned char entry[8];
            if (!in.read(reinterpret_cast<char *>(entry), sizeof entry)) {
                more = false;
                break;
            }
            const uint32_t offset = GetUInt32(entry);
            if (offset == 0)
                continue;
            std::cout << "y=" << row << " x=" << column << " index=" << ((row << bits) | column) << std::endl;
            std::cout << "  File Index:" << offset << std::endl;
            std::cout << "  File Size :" << GetUInt32(entry + 4) << std::endl;
            ++files;
        }
    }
    std::cout << "Header Information:" << std::endl;
    // The high half is the major number and the low half the minor one: 65537 is 0x00010001 and
    // prints as 1.1.
    std::cout << "  Version:" << (version >> 16) << "." << (version & 0xFFFF) << std::endl;
    std::cout << "  Bits:" << bits << std::endl;
    std::cout << "  SegType:" << type << std::endl;
    std::cout << "  XsegShift:" << cx << std::endl;
    std::cout << "  YsegShift:" << cy << std::endl;
    std::cout << "sizeof(uint64_t)=" << sizeof(uint64_t) << std::endl;
    std::cout << "sizeof(segindex_t)=" << sizeof(uint32_t) << std::endl;
    std::cout << "sizeof(size_t)  =" << sizeof(size_t) << std::endl;
    std::cout << "sizeof(SSegmentIndex)  =" << sizeof(SSegmentIndex) << std::endl;
    std::cout << "Files:" << files << std::endl;
    return true;
}

} // namespace NSegCont
