/*
 * Reads, builds and takes apart map segment files. Decode and Encode turn the 120 header bytes
 * into the object's fields and back, and the other methods work on those fields. ReadMapSegment
 * checks the header and then loads the alpha, profile and graphics blocks, in that order.
 * CreateMapSegmentFile fills the fields from an info file and writes header and pictures,
 * ExtractMapSegmentFile goes the opposite way, and ConvertMapFolder builds one segment per list
 * entry. The angles in the box are degrees after Decode or ReadInfoFile but radians after
 * ReadMapSegment, so an object loaded by ReadMapSegment must not go straight into WriteInfoFile or
 * Encode.
 */
#include "CMapSegment.h"

#include "CGraflibJpeg.h"
#include "NAppendFile.h"
#include "NTabLines.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

constexpr int kSegmentTraceLevel = 2;
// Dividing by this turns degrees into radians: 90 / 57.2958 gives 1.5708.
constexpr double kSegmentDegreesPerRadian = 57.29577951308232;
// With both sides at this limit a profile takes 2 * 8192 * 8192 = 134217728 bytes, which still
// fits the int that ReadBytes is given.
constexpr int kMaxProfileSide = 8192;

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of b
// matters: 70 00 00 00 (hex) gives 112. The shifts are done unsigned because b[3] may reach the
// sign bit.
int32_t Get32(const unsigned char *b)
{
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

double GetDouble(const unsigned char *b)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(b[i]) << (8 * i);
    // Copying the bits is the defined way to reinterpret them; a pointer cast would break the
    // aliasing rules.
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Inverse of Get32. The cast to unsigned makes the shifts of a negative value well defined.
void Put32(unsigned char *b, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(uint32_t(value) >> (8 * i));
}

void PutDouble(unsigned char *b, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// "maps/alps" gives "alps", a path without a slash comes back whole, and one that ends in a slash
// gives an empty string.
std::string BaseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Forgets the pixels without freeing them. Where the image owns a buffer, the caller has to delete
// it first.
void NoPixels(CGraflib *image)
{
    image->mData = nullptr;
    image->mWidth = 0;
    image->mHeight = 0;
    image->mBits = 0;
}

// Copies `size` bytes at `offset` of one file into a new file.
bool CopyBlock(std::ifstream &in, int64_t offset, int64_t size, const std::string &target)
{
    // A negative size would turn into a huge allocation here, so callers check size and offset
    // beforehand.
    std::vector<char> bytes(static_cast<size_t>(size));
    // An earlier short read leaves the stream in a failed state, in which seekg would do nothing.
    in.clear();
    in.seekg(offset);
    if (!in.read(bytes.data(), std::streamsize(size)))
        return false;
    // The target is opened after the read has succeeded, so a failed read neither creates nor
    // truncates it.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // Flushing here lets a full disk show up in the result instead of going unnoticed in the
    // destructor.
    return out.write(bytes.data(), std::streamsize(size)) && out.flush();
}

} // namespace

// Fills the header fields from h without judging them; ident, size and block ranges are the
// callers' business. Bytes 112 to 119 are not looked at.
void CMapSegment::Decode(const unsigned char *h)
{
    std::memcpy(mIdent, h, 4);
    mSize = Get32(h + 4);
    mVersion = Get32(h + 8);
    mReserved = Get32(h + 12);
    // The array order is the order in the file and must match the one in Encode: mNorth at 16,
    // mRotation at 16 + 8 * 6 = 64.
    double *values[7] = {&mBox.mNorth,  &mBox.mSouth,  &mBox.mEast,    &mBox.mWest,
                         &mBox.mMinAlt, &mBox.mMaxAlt, &mBox.mRotation};
    for (int i = 0; i < 7; ++i)
        *values[i] = GetDouble(h + 16 + 8 * i);
    int32_t *ints[10] = {&mGrafOffset, &mGrafSize, &mAlphaOffset, &mAlphaSize, &mProfOffset,
                         &mProfSize,   &mGrafType, &mAlphaType,   &mProfType,  &mReserved2};
    // The last integer sits at 72 + 4 * 9 = 108 and ends at 112, which is kStructSize.
    for (int i = 0; i < 10; ++i)
        *ints[i] = Get32(h + 72 + 4 * i);
}

void CMapSegment::Encode(unsigned char *h) const
{
    // No field covers the last eight bytes; without the clearing, whatever the caller's buffer
    // held would end up in the file.
    std::memset(h, 0, kHeaderSize);
    std::memcpy(h, mIdent, 4);
    Put32(h + 4, mSize);
    Put32(h + 8, mVersion);
    Put32(h + 12, mReserved);
    const double values[7] = {mBox.mNorth,  mBox.mSouth,  mBox.mEast,    mBox.mWest,
                              mBox.mMinAlt, mBox.mMaxAlt, mBox.mRotation};
    for (int i = 0; i < 7; ++i)
        PutDouble(h + 16 + 8 * i, values[i]);
    const int32_t ints[10] = {mGrafOffset, mGrafSize, mAlphaOffset, mAlphaSize, mProfOffset,
                              mProfSize,   mGrafType, mAlphaType,   mProfType,  mReserved2};
    for (int i = 0; i < 10; ++i)
        Put32(h + 72 + 4 * i, ints[i]);
}

bool CMapSegment::Read(CFileIO &file)
{
    unsigned char header[kHeaderSize] = {};
    // Takes 112 bytes although the buffer has 120. On failure Decode is not reached, so the fields
    // keep their former values.
    if (!file.ReadBytes(header, kStructSize) || file.IsEof())
        return false;
    Decode(header);
    return true;
}

bool CMapSegment::CheckIdent()
{
    // mIdent has no terminating zero, so it is compared by length and not as a string.
    if (std::memcmp(mIdent, "MSEG", 4) == 0)
        return true;
    mError = "CMapSegment::CheckIdent: wrong Ident-String";
    return false;
}

// The three images are overwritten, not freed, so they must not own pixels on entry. Failures in
// the header or the block ranges leave them empty; a failure of the graphics block leaves alpha
// and profile filled, and the caller has to free those even though the result is false.
bool CMapSegment::ReadMapSegment(const char *path, unsigned baseOffset, CGraflib *graphics, CGraflib *alpha,
                                 CGraflib *profile)
{
    GlobalDebug("G3dMapFile=", path ? path : "", kSegmentTraceLevel);
    NoPixels(graphics);
    NoPixels(alpha);
    NoPixels(profile);
    // A null path becomes size -1 and leaves through the same exit as a file that cannot be
    // opened.
    const int64_t fileSize = path ? NAppendFile::RegularFileSize(path) : -1;
    CFileIO file;
    if (fileSize < 0 || !file.OpenFileRead(path, std::ios::binary)) {
        GlobalDebug("***** fio.OpenFileRead failed", kSegmentTraceLevel);
        return false;
    }
    // Kept in 64 bits so that adding header size and block offsets to a large unsigned base cannot
    // wrap around.
    const int64_t base = baseOffset;
    if (base + kHeaderSize > fileSize || !file.SetReadPos(int(base)) || !Read(file)) {
        GlobalDebug("***** CMapSegment: no header at the offset", kSegmentTraceLevel);
        return false;
    }
    if (!CheckIdent()) {
        GlobalDebug("***** CheckIdent failed", kSegmentTraceLevel);
        return false;
    }
    // The two altitudes are left out because they are not angles. Read decodes the header afresh
    // on each call, so a second call does not divide twice.
    for (double *angle : {&mBox.mNorth, &mBox.mSouth, &mBox.mEast, &mBox.mWest, &mBox.mRotation})
        *angle /= kSegmentDegreesPerRadian;
    GlobalDebugT("sizeof(CMapSegment)=", kHeaderSize, kSegmentTraceLevel);
    GlobalDebugT("Stct size=", mSize, kSegmentTraceLevel);
    GlobalDebugT("Version  =", mVersion, kSegmentTraceLevel);
    GlobalDebugT("Graf size=", mGrafSize, kSegmentTraceLevel);
    GlobalDebugT("Alph size=", mAlphaSize, kSegmentTraceLevel);
    GlobalDebugT("Prof size=", mProfSize, kSegmentTraceLevel);
    GlobalDebugT("Graf offs=", mGrafOffset, kSegmentTraceLevel);
    GlobalDebugT("Alph offs=", mAlphaOffset, kSegmentTraceLevel);
    GlobalDebugT("Prof offs=", mProfOffset, kSegmentTraceLevel);
    // Checked after the trace lines, so the trace also shows the values of a refused header.
    if (mSize != kStructSize) {
        GlobalDebug("***** WRONG STRUCT SIZE *****", kSegmentTraceLevel);
        GlobalDebugT("mSize=", mSize, kSegmentTraceLevel);
        return false;
    }
    // Every block must lie inside the file: a damaged or hostile header reads nothing else.
    for (const auto &block : {std::make_pair(mGrafOffset, mGrafSize), std::make_pair(mAlphaOffset, mAlphaSize),
                              std::make_pair(mProfOffset, mProfSize)}) {
        // Size 0 means that the block is absent, and its offset is then ignored. With base 0, a
        // file of 1000 bytes and a block of 300, offsets up to 700 pass. Moving the size to the
        // right side keeps the comparison in 64 bits.
        if (block.second != 0
            && (block.first < 0 || block.second < 0 || base + block.first > fileSize - block.second)) {
            GlobalDebug("***** CMapSegment: a block lies outside the file", kSegmentTraceLevel);
            return false;
        }
    }

    if (mAlphaSize != 0) {
        GlobalDebugT("Reading Alpha data size=", mAlphaSize, kSegmentTraceLevel);
        SFileReadInfo info;
        info.mFilePosition = unsigned(base + mAlphaOffset);
        info.mFileSize = mAlphaSize;
        // A failing alpha block is not fatal: the image is emptied and the profile and graphics
        // are still read.
        if (!alpha->Read(path, &info)) {
            GlobalDebug("***** CMapSegment: the alpha block does not read", kSegmentTraceLevel);
            NoPixels(alpha);
        }
    }

    if (mProfSize != 0) {
        GlobalDebug("Reading Profiles..", kSegmentTraceLevel);
        unsigned char header[16];
        const int64_t at = base + mProfOffset;
        // The range check above covers mProfSize, which may be smaller than 16, so the profile's
        // own header is checked again.
        if (at + 16 > fileSize || !file.SetReadPos(int(at)) || !file.ReadBytes(header, 16)) {
            GlobalDebug("***** CMapSegment: no profile header", kSegmentTraceLevel);
            // The alpha image is already loaded at this point. It is freed here and in the later
            // profile failures, so that a false result from this section leaves no pixels behind;
            // delete[] accepts null when there was no alpha.
            delete[] alpha->mData;
            NoPixels(alpha);
            return false;
        }
        const int32_t width = Get32(header + 4), height = Get32(header + 8), bits = Get32(header + 12);
        GlobalDebugT("ProfHeader.mWidth  =", width, kSegmentTraceLevel);
        GlobalDebugT("ProfHeader.mHeight =", height, kSegmentTraceLevel);
        GlobalDebugT("ProfHeader.mBits   =", bits, kSegmentTraceLevel);
        // Two bytes per height: a profile of 256 by 256 takes 131072 bytes.
        const int64_t bytes = 2 * int64_t(width) * height;
        if (width <= 0 || height <= 0 || width > kMaxProfileSide || height > kMaxProfileSide
            || at + 16 + bytes > fileSize) {
            GlobalDebug("***** CMapSegment: profile size refused", kSegmentTraceLevel);
            delete[] alpha->mData;
            NoPixels(alpha);
            return false;
        }
        auto *heights = new unsigned char[size_t(bytes)];
        if (!file.ReadBytes(heights, int(bytes))) {
            delete[] heights;
            delete[] alpha->mData;
            NoPixels(alpha);
            return false;
        }
        // The buffer now belongs to the profile image, and the caller must release it with
        // delete[].
        profile->mData = heights;
        profile->mWidth = width;
        profile->mHeight = height;
        // Set to 16 whatever the profile header says, because the buffer was measured at two bytes
        // per sample.
        profile->mBits = 16;
    }
    file.CloseFile();

    // A segment without graphics counts as not read, yet alpha and profile stay with the caller.
    if (mGrafSize == 0)
        return false;
    CGraflibJpeg jpeg;
    SFileReadInfo info;
    info.mFilePosition = unsigned(base + mGrafOffset);
    info.mFileSize = mGrafSize;
    if (!jpeg.Read(path, &info)) {
        GlobalDebug("***** CMapSegment: the graphics block does not read", kSegmentTraceLevel);
        return false;
    }
    graphics->mData = jpeg.mData;
    graphics->mWidth = jpeg.mWidth;
    graphics->mHeight = jpeg.mHeight;
    graphics->mBits = jpeg.mBits;
    // graphics owns the buffer now; clearing the decoder's pointer keeps it from having two
    // owners.
    jpeg.mData = nullptr;
    return true;
}

// Overwrites the fields whose keys occur and leaves the others alone, which is why
// CreateMapSegmentFile resets the object first. If the file does not open, the fields and both
// names stay as they were, and the caller gets no sign of it apart from the output.
void CMapSegment::ReadInfoFile(const char *path, std::string *graphicsFile, std::string *alphaFile)
{
    std::cout << "ReadInfoFile START " << path << '\n';
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cout << "***** OpenFileRead failed:" << path << '\n';
        return;
    }
    std::cout << "ok1\n";
    NTabLines::ForEach(in, [&](const std::vector<std::string> &fields) {
        std::cout << "TAG=" << fields[0] << '\n';
        // A line counts with exactly two fields: key "north" and value "47.5" set mNorth to 47.5.
        // When a key occurs twice, the later line wins.
        if (fields.size() != 2)
            return;
        const std::string &key = fields[0], &value = fields[1];
        // Stays null for "file", "alpha" and unknown keys; the first two are handled below and the
        // rest ignored.
        double *number = key == "north"      ? &mBox.mNorth
                         : key == "south"    ? &mBox.mSouth
                         : key == "east"     ? &mBox.mEast
                         : key == "west"     ? &mBox.mWest
                         : key == "minalt"   ? &mBox.mMinAlt
                         : key == "maxalt"   ? &mBox.mMaxAlt
                         : key == "rotation" ? &mBox.mRotation
                                             : nullptr;
        if (number)
            *number = NStringTool::Cast<double>(value);
        else if (key == "file")
            *graphicsFile = value;
        else if (key == "alpha")
            *alphaFile = value;
    });
    std::cout << "ReadInfoFile OK\n";
}

// Writes the keys that ReadInfoFile understands. The box goes out as it stands, so its angles must
// be in degrees.
bool CMapSegment::WriteInfoFile(const char *path, const std::string &graphicsFile, const std::string &alphaFile) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    // The default of six digits would cut 47.123456 to 47.1235.
    out << std::setprecision(14);
    const std::pair<const char *, double> values[] = {
        {"north", mBox.mNorth},   {"south", mBox.mSouth},   {"east", mBox.mEast},        {"west", mBox.mWest},
        {"minalt", mBox.mMinAlt}, {"maxalt", mBox.mMaxAlt}, {"rotation", mBox.mRotation},
    };
    for (const auto &value : values)
        out << value.first << '\t' << value.second << '\n';
    // Both keys are written even when a picture is absent; the name is then empty.
    out << "file\t" << graphicsFile << '\n' << "alpha\t" << alphaFile << '\n';
    return bool(out.flush());
}

// Lays the segment out as header, graphics, alpha. The header goes first and holds the offsets, so
// the pictures are measured before anything is written. With 5000 bytes of graphics, these start
// at 120 and alpha at 5120. The profile offset and size stay 0.
bool CMapSegment::CreateMapSegmentFile(const char *folder, const char *name)
{
    // Keys the info file leaves out read as 0.
    *this = CMapSegment();
    std::string graphicsFile, alphaFile;
    const std::string folderPath = folder;
    // Folder "maps/alps" with name "alps" reads "maps/alps/alps.txt" and writes
    // "maps/alps.g3dmap", which lies beside the folder and not in it.
    ReadInfoFile((folderPath + "/" + name + ".txt").c_str(), &graphicsFile, &alphaFile);
    std::cout << "ReadInfoFile OK\n";
    const std::string segmentPath = folderPath + ".g3dmap";
    std::cout << "MainFolder=" << folderPath << '\n' << "MapFile=" << segmentPath << '\n';
    std::ofstream out(segmentPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cout << "***** OpenFileWrite failed:" << segmentPath << '\n';
        return false;
    }
    std::string graphicsPath, alphaPath;
    if (!graphicsFile.empty()) {
        std::cout << "File:" << graphicsFile << '\n';
        graphicsPath = folderPath + "/" + graphicsFile;
        std::cout << "writing GrafFile: " << graphicsPath << '\n';
        // A negative size is taken as 0, and 0 means no graphics block. That case is reported, but
        // the build goes on.
        mGrafSize = std::max<int32_t>(CFileIO::GetFileSize(graphicsPath.c_str()), 0);
        if (mGrafSize != 0) {
            mGrafType = CFileIO::GuessFileFormat(graphicsPath.c_str());
            mGrafOffset = kHeaderSize;
            std::cout << "mGrafFo=" << mGrafOffset << '\n';
        } else {
            std::cout << "***** ERROR: GrafFile not found:" << graphicsPath << '\n';
        }
    }
    if (!alphaFile.empty()) {
        alphaPath = folderPath + "/" + alphaFile;
        mAlphaSize = std::max<int32_t>(CFileIO::GetFileSize(alphaPath.c_str()), 0);
        if (mAlphaSize != 0) {
            mAlphaType = CFileIO::GuessFileFormat(alphaPath.c_str());
            // Also right without graphics: mGrafSize is then 0 and alpha follows the header at
            // 120.
            mAlphaOffset = mGrafSize + kHeaderSize;
            std::cout << "mAlphaFo=" << mAlphaOffset << '\n';
        }
    }
    unsigned char header[kHeaderSize];
    Encode(header);
    out.write(reinterpret_cast<const char *>(header), kHeaderSize);
    // Writes exactly the size promised in the header. If the file has become shorter since it was
    // measured, the zero-filled rest is written too, and the result is false.
    const auto appendFile = [&](const std::string &path, int32_t size) {
        if (size == 0)
            return true;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes(size_t(size), 0);
        const bool read = bool(in.read(bytes.data(), size));
        out.write(bytes.data(), size);
        return read;
    };
    std::cout << "GrafFilePath=" << graphicsPath << '\n';
    // The order has to match the offsets set above. Alpha is not written once the graphics have
    // failed.
    const bool blocks = appendFile(graphicsPath, mGrafSize) && appendFile(alphaPath, mAlphaSize);
    // Closing flushes the buffer and marks the stream on failure, so the test below also sees late
    // write errors.
    out.close();
    if (!blocks || !out) {
        std::cout << "***** writing failed:" << segmentPath << '\n';
        return false;
    }
    return true;
}

// For "maps/alps" it reads "maps/alps.g3dmap" and fills "maps/alpsEx" with alps.txt, alps.jpg and
// alps-A.tga, the pictures only where their size is not 0. The angles stay in degrees after
// Decode, as the info file needs them.
bool CMapSegment::ExtractMapSegmentFile(const char *name)
{
    const std::string stem = name;
    const std::string folder = stem + "Ex";
    const std::string base = BaseName(stem);
    CFileIO::CreateDir(folder);
    const std::string segmentPath = stem + ".g3dmap";
    std::ifstream in(segmentPath, std::ios::binary);
    unsigned char header[kHeaderSize];
    if (!in || !in.read(reinterpret_cast<char *>(header), kHeaderSize)) {
        std::cout << "***** OpenFileRead failed:" << segmentPath << '\n';
        return false;
    }
    Decode(header);
    const int64_t fileSize = NAppendFile::RegularFileSize(segmentPath);
    const std::string graphicsFile = mGrafSize != 0 ? base + ".jpg" : "";
    const std::string alphaFile = mAlphaSize != 0 ? base + "-A.tga" : "";
    bool ok = WriteInfoFile((folder + "/" + base + ".txt").c_str(), graphicsFile, alphaFile);
    const auto extract = [&](int32_t offset, int32_t size, const std::string &file) {
        if (size == 0)
            return true;
        // Offsets count from the start of the segment, which here is the start of the file, so no
        // base is added.
        if (offset < 0 || size < 0 || int64_t(offset) > fileSize - size) {
            std::cout << "***** block outside the file:" << file << '\n';
            return false;
        }
        return CopyBlock(in, offset, size, folder + "/" + file);
    };
    // The call stands before "&& ok", so the block is extracted even if an earlier step failed.
    ok = extract(mGrafOffset, mGrafSize, graphicsFile) && ok;
    std::cout << "mAlphaFo=" << mAlphaOffset << '\n' << "mAlphaSize=" << mAlphaSize << '\n';
    ok = extract(mAlphaOffset, mAlphaSize, alphaFile) && ok;
    return ok;
}

// For "data/maps" the list is "data/maps/maps.txt". Its line FILE, tab, alps builds
// "data/maps/alps.g3dmap" from "data/maps/alps/alps.txt". An empty list counts as success.
bool CMapSegment::ConvertMapFolder(const char *folder)
{
    const std::string folderPath = folder;
    std::ifstream list(folderPath + "/" + BaseName(folderPath) + ".txt", std::ios::binary);
    if (!list) {
        std::cout << "***** OpenFileRead failed:" << folderPath << "/" << BaseName(folderPath) << ".txt\n";
        return false;
    }
    bool ok = true;
    NTabLines::ForEach(list, [&](const std::vector<std::string> &fields) {
        if (fields.size() < 2 || fields[0] != "FILE" || fields[1].empty())
            return;
        std::cout << "Creating Map Segment File:" << fields[1] << '\n';
        CMapSegment segment;
        // A failed map turns the result false, but the maps after it are still built.
        ok = segment.CreateMapSegmentFile((folderPath + "/" + fields[1]).c_str(), fields[1].c_str()) && ok;
    });
    return ok;
}
