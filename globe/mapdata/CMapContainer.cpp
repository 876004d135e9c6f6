#include "CMapContainer.h"

#include "CException.h"
#include "NStringTool.h"
#include "NTabLines.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

void Put32(std::ostream &out, int32_t value)
{
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.put(char(u >> (8 * i)));
}

void PutDouble(std::ostream &out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.put(char(bits >> (8 * i)));
}

std::vector<unsigned char> ReadWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CException(1, path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

bool CMapContainer::ParseMapFile(const char *descriptionPath, bool)
{
    std::ifstream in(descriptionPath ? descriptionPath : "", std::ios::binary);
    if (!in)
        return true;
    const std::string path = descriptionPath;
    const std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? path.size() : path.rfind('/'));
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
    const size_t bytes = 2 * size_t(heights->mWidth) * size_t(heights->mHeight);
    mProfileData.assign(heights->mData, heights->mData + bytes);
    mProfileSize = int32_t(12 + bytes);
}

void CMapContainer::WriteData(std::ostream &out) const
{
    out.write("DMAP", 4);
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
