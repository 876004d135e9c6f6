#pragma once

#include "CVector3.h"
#include "ReliefDataRect.h"
#include "ReliefFileIO.h"
#include "SLatLonBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace NMap3D {

// The relief extension record at byte 112 of a relief file, behind the header.
struct SMapStructExt
{
    uint32_t mInfoFo = 0;
    uint32_t mReserved = 0;
    uint32_t mIsoFo = 0;
    uint32_t mIsoSize = 0;
};

// The head of a raw profile block; 16-bit samples follow, row after row.
struct ProfHeader
{
    int32_t mReserved = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mBits = 0;
};

// One relief file of a map (".g3dmap", identification "MSEG"): the map picture that is
// draped over the terrain, the height profile as signed 16-bit samples, the map's box in
// radians and the display settings of the file's info block. Every step goes to the
// engine's log. A segment can be read again and again: each read clears the result
// rasters (without freeing: their buffers belong to whoever took them) and keeps info
// values that the next file does not set.
//
// Damaged files fail cleanly: a picture or profile that does not decode, a raw profile
// whose sides lie outside 2 .. kMaxProfileSide or whose samples reach past its block or
// the file, and a box without extent all make the read fail.
class CMapSegment
{
public:
    static constexpr unsigned kHeaderBytes = 112;
    static constexpr int kMaxProfileSide = 8192;
    // The numbers of the block types in the file.
    static constexpr int kTypeJpeg = 1;
    static constexpr int kTypePng = 3;
    static constexpr int kTypeNone = 10;

    CMapSegment();
    ~CMapSegment();
    CMapSegment(const CMapSegment &) = delete;
    CMapSegment &operator=(const CMapSegment &) = delete;

    // 0 when the file was read, 1 when it failed; the results go to mTexture and mProfile.
    int ReadMapSegment(std::string path);
    bool ReadMapSegment(const std::string &path, unsigned int start, CDataRect *picture, CDataRect *alpha,
                        CDataRect *profile);
    bool ReadMapSegmentVersion2(const std::string &path, CDataRect *picture, CDataRect *alpha, CDataRect *profile);
    bool GetGraficsBlock(const std::string &path, int type, CDataRect *target, unsigned int offset);
    bool ReadOldProfileBlock(CFileIO &file, CDataRect *target, unsigned int offset);
    void GetInfoBlock(CFileIO &file);
    bool CheckIdent();

    // The header.
    char mIdent[4];
    uint32_t mSize = 0;
    uint32_t mVersion = 0;
    SLatLonBox mLatLonBox;
    uint32_t mGrafFo = 0;
    uint32_t mGrafSize = 0;
    uint32_t mAlphaFo = 0;
    uint32_t mAlphaSize = 0;
    uint32_t mProfFo = 0;
    uint32_t mProfSize = 0;
    int32_t mGrafType = kTypeNone;
    int32_t mAlphaType = kTypeNone;
    int32_t mProfType = kTypeNone;
    SMapStructExt mExt;

    // The results of ReadMapSegment(path); their pixel buffers pass to the caller.
    CDataRect *mProfile;
    CDataRect *mTexture;

    // The info block's settings; only mNSmooth drives the view.
    CVector3<float> mStartPos{ 0, 0, 1 };
    CVector3<float> mStartTrs{ 0, 0, 0 };
    float mProfScale = 0;
    float mBColor[3] = { 0.6f, 0.6f, 0.7f };
    float mBColorFactor = 1.0f;
    float mOffsetZ = 1.0f;
    bool mSeaLevel[2] = { false, false };
    int32_t mNSmooth = 8;
    float mAmbientF = 1.0f;
    std::string mErrorText;

private:
    bool ReadHeader(CFileIO &file, unsigned int start);
    bool ProfileUsable(const CDataRect *profile);
    // The size of the file being read, for the checks of the raw profile.
    int64_t mFileSize = 0;
};

} // namespace NMap3D
