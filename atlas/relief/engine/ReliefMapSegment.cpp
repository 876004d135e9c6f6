/*
 * Loads a map segment: a picture, a height profile and settings for the view. The fixed header is
 * read first and gives the offsets of everything else; ReadMapSegment checks it and derives the
 * height scale, then ReadMapSegmentVersion2 fetches the blocks. Later steps open the file again by
 * its path and seek for themselves, so no read position carries over. A failed check leaves its
 * message in mErrorText, while a file that cannot be opened is only logged.
 */
#include "ReliefMapSegment.h"

#include "NGlobalLog.h"
#include "ReliefImages.h"
#include "ReliefStringTool.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace NMap3D {

namespace {

constexpr double kPi = 3.141592653589793;
// Kilometres per degree of arc; for degrees of longitude the result still has to be multiplied by
// the cosine of the latitude.
constexpr double kKmPerDegree = 111.2262638888889;
// Info lines longer than this end the block: no setting needs more.
constexpr int kMaxInfoLine = 4096;

uint32_t U32(const unsigned char *p)
{
    // Each byte is widened before the shift, because a top byte of 0x80 or more would run into the
    // sign of an int. The bytes 10 27 00 00 in hex give 10000.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

double F64(const unsigned char *p)
{
    // Starts with the highest byte, as the file stores the lowest first, so the bits come out
    // right on any host. memcpy then reinterprets them without breaking the aliasing rules.
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number at the start of the text, as stream extraction reads it; false when there is none.
bool LeadingFloat(const std::string &text, float *value)
{
    // "12.5 m" gives 12.5; "abc" gives false and leaves *value alone.
    std::istringstream in(text);
    float v;
    if (!(in >> v))
        return false;
    *value = v;
    return true;
}

// Fills up to `count` components from a comma list; components without a number keep
// their value and numbers beyond `count` are ignored.
void FillComponents(const std::string &list, float *components, int count)
{
    std::vector<std::string> parts;
    NStringTool::Split(list, &parts, ',');
    // The result is ignored on purpose: "1,x,3" applied to 7, 8, 9 gives 1, 8, 3.
    for (int i = 0; i < count && i < int(parts.size()); ++i)
        LeadingFloat(parts[std::size_t(i)], &components[i]);
}

void FillVector(const std::string &list, CVector3<float> *v)
{
    // Starts from the present values, so components missing from the list survive the Set below.
    float c[3] = { v->x, v->y, v->z };
    FillComponents(list, c, 3);
    v->Set(c[0], c[1], c[2]);
}

} // namespace

CMapSegment::CMapSegment()
    : mProfile(new CDataRect)
    , mTexture(new CDataRect)
{
    std::memcpy(mIdent, "MSEG", 4);
}

CMapSegment::~CMapSegment()
{
    // The pixel buffers belong to whoever took them.
    delete mProfile;
    delete mTexture;
}

// Returns 0 for success and 1 for failure, the reverse of the bool overload it calls. The results
// go to the object's own mTexture and mProfile.
int CMapSegment::ReadMapSegment(std::string path)
{
    gdstr << "CMapSegment::ReadMapSegment START:" << path;
    gdlog();
    // Just fills the parameter: the overload sets its mData to null and puts no pixels in it.
    CDataRect alpha;
    return ReadMapSegment(path, 0, mTexture, &alpha, mProfile) ? 0 : 1;
}

bool CMapSegment::ReadHeader(CFileIO &file, unsigned int start)
{
    // Zeros stand in for bytes a short file does not deliver. An empty file thus fails CheckIdent,
    // and one cut before the box fails the extent check.
    unsigned char h[kHeaderBytes] = {};
    file.SetReadPos(int(start));
    file.ReadBytes(h, int(kHeaderBytes));
    std::memcpy(mIdent, h, 4);
    mSize = U32(h + 4);
    mVersion = U32(h + 8);
    // The box starts at 16; the four bytes at 12 are not read into any field.
    mLatLonBox.mNorth = F64(h + 16);
    mLatLonBox.mSouth = F64(h + 24);
    mLatLonBox.mEast = F64(h + 32);
    mLatLonBox.mWest = F64(h + 40);
    mLatLonBox.mMinAlt = F64(h + 48);
    mLatLonBox.mMaxAlt = F64(h + 56);
    mLatLonBox.mRotation = F64(h + 64);
    // Three pairs of offset and size, for picture, alpha and profile, followed by their three
    // types in the same order.
    mGrafFo = U32(h + 72);
    mGrafSize = U32(h + 76);
    mAlphaFo = U32(h + 80);
    mAlphaSize = U32(h + 84);
    mProfFo = U32(h + 88);
    mProfSize = U32(h + 92);
    mGrafType = int32_t(U32(h + 96));
    mAlphaType = int32_t(U32(h + 100));
    mProfType = int32_t(U32(h + 104));
    return true;
}

bool CMapSegment::ReadMapSegment(const std::string &path, unsigned int start, CDataRect *picture, CDataRect *alpha,
                                 CDataRect *profile)
{
    bool result = false;
    gdstr << "CMapSegment::ReadMapSegment File=" << path;
    gdlog();
    CFileIO file;
    if (!file.OpenFileRead(path.c_str(), std::ios::binary)) {
        gdstr << " fio.OpenFileRead failed";
        gderr();
    } else {
        gdstr << "ok 1";
        gdlog();
        ReadHeader(file, start);
        if (!CheckIdent()) {
            gdstr << " CheckIdent failed";
            gderr();
        } else {
            gdstr.precision(14);
            gdstr << " North=" << mLatLonBox.mNorth;
            gdlog();
            gdstr << " South=" << mLatLonBox.mSouth;
            gdlog();
            gdstr << " East=" << mLatLonBox.mEast;
            gdlog();
            gdstr << " West=" << mLatLonBox.mWest;
            gdlog();
            // The values logged above are still in degrees; from here on the box holds radians,
            // which the cosine needs.
            mLatLonBox.ToRad();
            const float c = std::cos(float((mLatLonBox.mNorth + mLatLonBox.mSouth) / 2));
            // Width of the box in kilometres at its middle latitude. One degree at latitude 60 is
            // about 111.2 * 0.5 = 55.6, which makes mProfScale about 0.18.
            const float w = float(std::fabs(mLatLonBox.mEast - mLatLonBox.mWest) * 180 / kPi * kKmPerDegree) * c;
            // A width of 0 gives infinity here, but the check below then refuses the file. Its
            // form !(w > 0) also catches NaN from damaged coordinates.
            mProfScale = 10 / w;
            // The pointers are cleared because ReadMapSegmentVersion2 judges success by them, and
            // a leftover one would pass for a fresh result. Nothing is freed here, so buffers from
            // an earlier read are the caller's to release first.
            picture->mData = nullptr;
            alpha->mData = nullptr;
            profile->mData = nullptr;
            gdstr << "Version:" << mVersion;
            gdlog();
            file.CloseFile();
            // A box without extent would make the terrain infinitely high or flat.
            if (mLatLonBox.mEast == mLatLonBox.mWest || mLatLonBox.mNorth == mLatLonBox.mSouth || !(w > 0)) {
                mErrorText = "CMapSegment::ReadMapSegment: box without extent";
                gdstr << " CMapSegment::ReadMapSegment box without extent";
                gderr();
            } else {
                // Taken whatever mVersion says; the version is only logged.
                result = ReadMapSegmentVersion2(path, picture, alpha, profile);
            }
        }
    }
    gdstr << "CMapSegment::ReadMapSegment OK";
    gdlog();
    return result;
}

bool CMapSegment::ReadMapSegmentVersion2(const std::string &path, CDataRect *picture, CDataRect *, CDataRect *profile)
{
    gdstr << "CMapSegment::ReadMapSegmentVersion2 START";
    gdlog();
    // Needed before the blocks are read: ReadOldProfileBlock and the info check below compare
    // against it.
    mFileSize = CFileIO::GetFileSize(path.c_str());
    // Reset first, so that values of an earlier file cannot survive when this one fails to open.
    mExt = SMapStructExt();
    {
        CFileIO file;
        if (file.OpenFileRead(path.c_str(), std::ios::binary)) {
            // Zeros for a file that ends here, which makes the info offset 0 and so skips the info
            // block.
            unsigned char e[16] = {};
            file.SetReadPos(int(kHeaderBytes));
            file.ReadBytes(e, 16);
            mExt.mInfoFo = U32(e);
            mExt.mReserved = U32(e + 4);
            mExt.mIsoFo = U32(e + 8);
            mExt.mIsoSize = U32(e + 12);
            file.CloseFile();
        }
    }
    gdstr << "Version:" << mVersion;
    gdlog();
    gdstr << "Read Texture Data..";
    gdlog();
    // The result is not tested here; a failed read leaves picture->mData null, which the check at
    // the end finds.
    GetGraficsBlock(path, mGrafType, picture, mGrafFo);

    gdstr << "Read Profile Data..";
    gdlog();
    // Any type other than PNG is taken as raw 16-bit samples behind a small head of their own.
    if (mProfType == kTypePng) {
        GetGraficsBlock(path, kTypePng, profile, mProfFo);
    } else {
        CFileIO file;
        if (file.OpenFileRead(path.c_str(), std::ios::binary)) {
            ReadOldProfileBlock(file, profile, mProfFo);
            file.CloseFile();
        }
    }

    gdstr << "Read Info Data / offset=" << mExt.mInfoFo;
    gdlog();
    gdstr << "Read ISO-Lines Data / offset=" << mExt.mIsoFo;
    gdlog();
    // Offset 0 means there is no info block, and an offset at or beyond the file's end is skipped.
    // The settings are applied before picture and profile are judged, so they can have changed
    // even when the method returns false.
    if (mExt.mInfoFo > 0 && int64_t(mExt.mInfoFo) < mFileSize) {
        gdstr << "Read Info Data / offset=" << mExt.mInfoFo;
        gdlog();
        CFileIO file;
        if (file.OpenFileRead(path.c_str(), std::ios::binary)) {
            file.SetReadPos(int(mExt.mInfoFo));
            GetInfoBlock(file);
            file.CloseFile();
        }
    }
    if (mExt.mIsoSize > 0 && int64_t(mExt.mInfoFo) < mFileSize) {
        gdstr << "Read ISO-Lines Data / offset=" << mExt.mIsoFo;
        gdlog();
        gdstr << "Size=" << mExt.mIsoSize;
        gdlog();
    }

    // The terrain is built from these two: without pixels there is nothing to build.
    if (!picture->mData || !ProfileUsable(profile)) {
        mErrorText = "CMapSegment::ReadMapSegmentVersion2: picture or profile not readable";
        gdstr << " CMapSegment::ReadMapSegmentVersion2 picture or profile not readable";
        gderr();
        return false;
    }
    gdstr << "CMapSegment::ReadMapSegmentVersion2 OK";
    gdlog();
    return true;
}

bool CMapSegment::ProfileUsable(const CDataRect *profile)
{
    // The same limits ReadOldProfileBlock applies, repeated because a PNG profile does not pass
    // through it. A grid needs at least 2 samples each way to span a surface.
    return profile->mData && profile->mWidth >= 2 && profile->mHeight >= 2 && profile->mWidth <= kMaxProfileSide
        && profile->mHeight <= kMaxProfileSide;
}

bool CMapSegment::GetGraficsBlock(const std::string &path, int type, CDataRect *target, unsigned int offset)
{
    gdstr << "CMapSegment::GetGraficsBlock START offset=" << offset;
    gdlog();
    std::unique_ptr<CGraflib> codec;
    if (type == kTypeJpeg) {
        gdstr << "Filetype is JPEG";
        gdlog();
        codec.reset(new CGraflibJpeg);
    } else if (type == kTypePng) {
        gdstr << "Filetype is PNG";
        gdlog();
        codec.reset(new CGraflibPng);
    } else {
        gdstr << " unknown Filetype";
        gderr();
        // An unknown type is still tried as JPEG, so a wrong type number alone does not lose a
        // JPEG picture; other data makes Read fail.
        codec.reset(new CGraflibJpeg);
    }
    SFileReadInfo info;
    // The codec starts reading at this offset in the file.
    info.mFilePosition = offset;
    const bool ok = codec->Read(path.c_str(), &info);
    if (ok) {
        gdstr << "w=" << codec->mWidth;
        gdlog();
        gdstr << "h=" << codec->mHeight;
        gdlog();
        gdstr << "bits=" << codec->mBits;
        gdlog();
        CDataRect read;
        read.CopyDataFrom(codec.get());
        // The codec lets go of the pixels, so destroying it at the end of the method cannot affect
        // them.
        codec->mData = nullptr;
        if (read.mBits == 16) {
            // Samples come in the file's big-endian order; the terrain needs no more
            // than 256 of them across.
            read.Swap16Bits();
            // Both sides must be even for each step: 1024 by 768 goes to 512 by 384 and then 256
            // by 192, while 300 by 201 stays as it is.
            while (read.mWidth > 256 && read.mWidth % 2 == 0 && read.mHeight % 2 == 0)
                read.Scale2();
        }
        target->CopyDataFrom(&read);
    }
    gdstr << "CMapSegment::GetGraficsBlock OK";
    gdlog();
    return ok;
}

// Reads a head of four 32-bit numbers and the samples behind it. mFileSize and mProfSize must
// already belong to this file, as they bound the block.
bool CMapSegment::ReadOldProfileBlock(CFileIO &file, CDataRect *target, unsigned int offset)
{
    // A head that is cut short reads as zeros, and a side of 0 is refused below.
    unsigned char head[16] = {};
    file.SetReadPos(int(offset));
    file.ReadBytes(head, 16);
    ProfHeader h;
    h.mReserved = int32_t(U32(head));
    h.mWidth = int32_t(U32(head + 4));
    h.mHeight = int32_t(U32(head + 8));
    h.mBits = int32_t(U32(head + 12));
    gdstr << "ProfHeader.mWidth  =" << h.mWidth;
    gdlog();
    gdstr << "ProfHeader.mHeight =" << h.mHeight;
    gdlog();
    gdstr << "ProfHeader.mBits   =" << h.mBits;
    gdlog();

    // Two bytes per sample, in 64 bits because damaged sides outgrow an int: 50000 by 50000 needs
    // 5 billion bytes.
    const int64_t bytes = int64_t(h.mWidth) * h.mHeight * 2;
    const int64_t behindHead = mFileSize - int64_t(offset) - 16;
    // Checked before memory is requested, so a damaged head cannot ask for more than the file
    // holds. In a file of 10000 bytes with the block at 2000, 7984 remain behind the head; a 65 by
    // 65 grid needs 8450 and is refused.
    bool ok = h.mWidth >= 2 && h.mHeight >= 2 && h.mWidth <= kMaxProfileSide && h.mHeight <= kMaxProfileSide
        && bytes <= int64_t(mProfSize) && bytes <= behindHead;
    if (ok) {
        unsigned char *samples = new unsigned char[std::size_t(bytes)];
        file.ReadBytes(samples, int(bytes));
        // Every byte must have arrived; a short read leaves no profile.
        ok = !file.IsEof() && file.GetReadPos() == int64_t(offset) + 16 + bytes;
        if (ok) {
            // The buffer passes to `target` with its bytes in file order; they are not swapped
            // here, unlike the 16-bit samples in GetGraficsBlock.
            target->mData = samples;
            target->mWidth = h.mWidth;
            target->mHeight = h.mHeight;
            target->mBits = 16;
        } else {
            delete[] samples;
        }
    }
    if (!ok) {
        gdstr << " CMapSegment::ReadOldProfileBlock unusable profile block";
        gderr();
    }
    gdstr << "mProfScale=" << mProfScale;
    gdlog();
    return ok;
}

void CMapSegment::GetInfoBlock(CFileIO &file)
{
    std::vector<std::string> fields;
    // One setting per line, key and value separated by a tab, until END or the end of the file.
    // Unknown keys are ignored, and when a key occurs twice the later line is applied over the
    // earlier one.
    while (file.ReadSplitLine(&fields, '\t', kMaxInfoLine)) {
        // Lines with five or more fields are skipped whole, even if they begin with a known key.
        if (fields.empty() || fields.size() >= 5)
            continue;
        const std::string &key = fields[0];
        if (key == "END")
            break;
        // A key without a value sets nothing.
        if (fields.size() < 2 || fields[1].empty())
            continue;
        const std::string &value = fields[1];
        if (key == "OFFSETZ") {
            mOffsetZ = NStringTool::Cast<float>(value);
        } else if (key == "STARTPOS") {
            FillVector(value, &mStartPos);
        } else if (key == "STARTTRS") {
            FillVector(value, &mStartTrs);
        } else if (key == "AMBIENTF") {
            mAmbientF = NStringTool::Cast<float>(value);
        } else if (key == "NSMOOTH") {
            mNSmooth = NStringTool::Cast<int>(value);
        } else if (key == "BCOLOR") {
            // The file holds the colour without mBColorFactor, which is multiplied in once the
            // list has been read.
            FillComponents(value, mBColor, 3);
            for (float &component : mBColor)
                component *= mBColorFactor;
        } else if (key == "SEALEVEL") {
            // One value in the file sets both entries.
            mSeaLevel[0] = mSeaLevel[1] = NStringTool::Cast<bool>(value);
        }
    }
}

bool CMapSegment::CheckIdent()
{
    // Compares exactly four bytes, as mIdent is filled without a terminator. The constructor
    // presets the same letters, so the test says something about a file only after ReadHeader.
    if (std::memcmp(mIdent, "MSEG", 4) == 0)
        return true;
    mErrorText = "CMapSegment::CheckIdent: wrong Ident-String";
    return false;
}

} // namespace NMap3D
