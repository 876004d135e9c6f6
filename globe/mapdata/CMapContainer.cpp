/*
 * Reads, builds and writes map documents made of a fixed header and up to three data blocks. On
 * the building side, ParseMapFile and AddProfileData fill the byte vectors together with their
 * sizes, and WriteData puts them out. On the reading side, ReadFromCache has ReadHeader check the
 * header and then lets the cache decode each block straight from its file position, so the byte
 * vectors stay untouched. The size members are shared by both sides.
 */
#include "CMapContainer.h"

#include "CException.h"
#include "CFileCache.h"
#include "NStringTool.h"
#include "NTabLines.h"
#include "TraceHooks.h"

#include <cstring>
#include <memory>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Shifting an unsigned copy writes the low byte first whatever the machine's own byte order is.
void Put32(std::ostream &out, int32_t value)
{
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.put(char(u >> (8 * i)));
}

// The double's bit pattern is copied into an integer, so it can be shifted out byte by byte like
// the sizes.
void PutDouble(std::ostream &out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.put(char(bits >> (8 * i)));
}

int32_t Get32(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Goes from the last byte to the first, so the last one ends up in the highest bits: the reverse
// of PutDouble.
double GetDouble(const char *bytes)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An empty file gives an empty vector; only a file that cannot be opened throws.
std::vector<unsigned char> ReadWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CException(1, path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

bool CMapContainer::ReadHeader(const char *bytes, int64_t size, int64_t documentSize)
{
    // The length is tested before the bytes are compared, so a short buffer is not read past its
    // end.
    if (!bytes || size < kHeaderLength || documentSize < size || std::memcmp(bytes, "DMAP", 4) != 0)
        return false;
    const int32_t dataOffset = Get32(bytes + 4);
    const int32_t jpegSize = Get32(bytes + 64), tgaSize = Get32(bytes + 68), profileSize = Get32(bytes + 72);
    // The sum is made in 64 bits, since three large 32-bit sizes could overflow and slip under the
    // limit. Nothing is stored in the container until this check has passed.
    if (dataOffset < kHeaderLength || jpegSize < 0 || tgaSize < 0 || profileSize < 0
        || int64_t(dataOffset) + jpegSize + tgaSize + profileSize > documentSize)
        return false;
    mDataOffset = dataOffset;
    // This order is the file's order and must match the list in WriteData. The seven doubles fill
    // bytes 8 to 63, which is why the sizes start at 64.
    double *const box[] = {&mBox.mNorth, &mBox.mSouth, &mBox.mEast, &mBox.mWest,
                           &mBox.mMinAlt, &mBox.mMaxAlt, &mBox.mRotation};
    for (int i = 0; i < 7; ++i)
        *box[i] = GetDouble(bytes + 8 + 8 * i);
    mJpegSize = jpegSize;
    mTgaSize = tgaSize;
    mProfileSize = profileSize;
    return true;
}

bool CMapContainer::ReadFromCache(const CFileCache &cache, int index, CDataRect *picture, CDataRect *mask,
                                  CDataRect *relief)
{
    // The images are emptied first, so an early return leaves the caller no stale pixel pointers.
    // Pixels they held before are not freed here.
    for (CDataRect *image : {picture, mask, relief}) {
        image->mData = nullptr;
        image->mWidth = image->mHeight = 0;
    }
    // The size starts at -1, so an index for which the cache fills in nothing fails the length
    // test below.
    SFileReadInfo where;
    where.mFileSize = -1;
    cache.GetFri(index, &where);
    // An entry shorter than the header is no document; its bytes are not even asked for.
    if (where.mFileSize < kHeaderLength)
        return false;
    // The header bytes are owned here and freed on return; a null result is passed on with size 0,
    // which ReadHeader rejects.
    const std::unique_ptr<char[]> header(cache.GetBytes(index, kHeaderLength));
    if (!ReadHeader(header.get(), header ? kHeaderLength : 0, where.mFileSize))
        return false;
    // Blocks lie back to back from here. For an entry at 1000 with data offset 76, a JPEG of 500
    // bytes and a TGA of 200, they start at 1076, 1576 and 1776.
    const int64_t start = int64_t(where.mFilePosition) + mDataOffset;
    // A block that fails to decode is only logged: the other blocks are still tried and the result
    // stays true, so callers must check each image by itself.
    if (mJpegSize > 0 && !cache.GetJpegFileIndex(picture, int(start), mJpegSize))
        GlobalDebug("***** mVelmoraMaps.mMapCache.GetJpegFileIndex FAILED", 2);
    if (mTgaSize > 0) {
        SFileReadInfo block;
        block.mFilePosition = uint64_t(start + mJpegSize);
        block.mFileSize = mTgaSize;
        if (!cache.GetTgaFileIndex(mask, &block))
            GlobalDebug("***** mVelmoraMaps.mMapCache.GetTgaFileIndex FAILED", 2);
    }
    if (mProfileSize > 0) {
        SFileReadInfo block;
        block.mFilePosition = uint64_t(start + mJpegSize + mTgaSize);
        block.mFileSize = mProfileSize;
        if (!cache.GetProfileFileIndex(relief, &block))
            GlobalDebug("***** mVelmoraMaps.mMapCache.GetProfileFileIndex FAILED", 2);
    }
    return true;
}

// Returns true even when the description cannot be opened, so the result does not tell whether
// anything was read.
bool CMapContainer::ParseMapFile(const char *descriptionPath, bool)
{
    std::ifstream in(descriptionPath ? descriptionPath : "", std::ios::binary);
    if (!in)
        return true;
    const std::string path = descriptionPath;
    const std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? path.size() : path.rfind('/'));
    // Lines without exactly two fields and lines with unknown keys are skipped; a repeated key
    // overwrites the earlier value.
    NTabLines::ForEach(in, [&](const std::vector<std::string> &fields) {
        if (fields.size() != 2)
            return;
        const std::string &key = fields[0], &value = fields[1];
        double *angle = key == "north"      ? &mBox.mNorth
                        : key == "south"    ? &mBox.mSouth
                        : key == "east"     ? &mBox.mEast
                        : key == "west"     ? &mBox.mWest
                        : key == "rotation" ? &mBox.mRotation
                                            : nullptr;
        // Angles are given in degrees but kept in radians, as the header stores them: 90 becomes
        // about 1.5708.
        if (angle) {
            *angle = NStringTool::Cast<double>(value) / kDegreesPerRadian;
        } else if (key == "file") {
            mJpegData = ReadWhole(folder + "/" + value);
            mJpegSize = int32_t(mJpegData.size());
        } else if (key == "alpha") {
            mTgaData = ReadWhole(folder + "/" + value);
            mTgaSize = int32_t(mTgaData.size());
        }
    });
    return true;
}

void CMapContainer::AddProfileData(const CDataRect *heights)
{
    mProfileWidth = heights->mWidth;
    mProfileHeight = heights->mHeight;
    // Two bytes per height are copied whatever the image's own bit depth says, so the caller must
    // pass 16-bit pixels.
    const size_t bytes = 2 * size_t(heights->mWidth) * size_t(heights->mHeight);
    mProfileData.assign(heights->mData, heights->mData + bytes);
    // The 12 bytes are the block's own three integers: 10 x 10 heights give 212.
    mProfileSize = int32_t(12 + bytes);
}

// The sizes come from the members and the bytes from the vectors, so the two must agree.
// ReadHeader sets only the sizes; a container filled by it alone has no blocks to write.
void CMapContainer::WriteData(std::ostream &out) const
{
    out.write("DMAP", 4);
    // The blocks follow the header directly, so its length is also their offset, whatever
    // mDataOffset was read earlier.
    Put32(out, kHeaderLength);
    for (const double value : {mBox.mNorth, mBox.mSouth, mBox.mEast, mBox.mWest, mBox.mMinAlt, mBox.mMaxAlt,
                               mBox.mRotation})
        PutDouble(out, value);
    Put32(out, mJpegSize);
    Put32(out, mTgaSize);
    Put32(out, mProfileSize);
    out.write(reinterpret_cast<const char *>(mJpegData.data()), std::streamsize(mJpegData.size()));
    out.write(reinterpret_cast<const char *>(mTgaData.data()), std::streamsize(mTgaData.size()));
    if (mProfileSize > 0) {
        Put32(out, mProfileWidth);
        Put32(out, mProfileHeight);
        Put32(out, 0);
        out.write(reinterpret_cast<const char *>(mProfileData.data()), std::streamsize(mProfileData.size()));
    }
}

void CMapContainer::WriteDataCout() const
{
    WriteData(std::cout);
    std::cout.flush();
}

// Angles are printed in radians, as they are held; the two altitudes are left out.
void CMapContainer::WriteTest(std::ostream &out) const
{
    out << "Headersize=" << kHeaderLength << "<br>\n"
        << "  North=" << mBox.mNorth << "<br>\n"
        << "  East=" << mBox.mEast << "<br>\n"
        << "  South=" << mBox.mSouth << "<br>\n"
        << "  West=" << mBox.mWest << "<br>\n"
        << "  Rotation=" << mBox.mRotation << "<br>\n"
        << "JpegDataSize=" << mJpegSize << "<br>\n"
        << "TgaDataSize=" << mTgaSize << "<br>\n"
        << "ProfDataSize=" << mProfileSize << "<br>\n";
}

void CMapContainer::WriteTestCout() const
{
    WriteTest(std::cout);
}
