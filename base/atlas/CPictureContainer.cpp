#include "CPictureContainer.h"

#include "CGraflibWebp.h"
#include "CPositionedFile.h"
#include "NLittleEndian.h"

#include <webp/decode.h>

#include <cstring>
#include <memory>

namespace Tile {

namespace {

enum class EKind { Jpeg, Tga32, Webp, Picture, Unknown };

constexpr int kLevelRecordSize = 12;
constexpr int kEntrySize = 8;
constexpr int kVersion = 9;
// What is read of a tile to test its declared size when its codec reads it from the file.
constexpr int kTileHeadBytes = 64;
// A JPEG tile of 256 x 256 pixels takes far less; a longer entry is decoded from the file.
constexpr int kMaxTileBytesInMemory = 16 * 1024 * 1024;

EKind KindOf(const unsigned char *letters)
{
    if (std::memcmp(letters, "JIDX", 4) == 0)
        return EKind::Jpeg;
    if (std::memcmp(letters, "TG32", 4) == 0)
        return EKind::Tga32;
    if (std::memcmp(letters, "WEBP", 4) == 0)
        return EKind::Webp;
    if (std::memcmp(letters, "IPIC", 4) == 0)
        return EKind::Picture;
    return EKind::Unknown;
}

// An open index file with its header and level records, read anew at every opening. The
// header is preset to "JIDX", reserved 0 and one level, so that a file ending early keeps
// these values for the fields it lacks.
class CIndexFile
{
public:
    bool Open(const char *path)
    {
        if (!path || !mFile.Open(path))
            return false;
        mSize = mFile.Size();
        std::memset(mHeader, 0, sizeof mHeader);
        std::memcpy(mHeader, "JIDX", 4);
        NLittleEndian::Put32(mHeader + 4, kVersion);
        NLittleEndian::Put32(mHeader + 12, 1);
        // The header, every level record a container can have and the first entries, in one
        // read: the whole index of a small map.
        const int want = mSize < kFrontSize ? int(mSize) : kFrontSize;
        const int got = mFile.ReadAt(0, mFront, want);
        mFrontBytes = got > 0 ? got : 0;
        std::memcpy(mHeader, mFront,
                    size_t(mFrontBytes < CPictureContainer::kHeaderSize ? mFrontBytes : CPictureContainer::kHeaderSize));
        return true;
    }

    EKind Kind() const { return KindOf(mHeader); }
    int32_t Field(int offset) const { return NLittleEndian::Get32(mHeader + offset); }
    int32_t LevelCount() const { return Field(12); }
    bool LevelCountValid() const { return LevelCount() >= 1 && LevelCount() <= CPictureContainer::kMaxLevels; }

    // Reads `n` bytes at `pos`; false when the file does not hold them all.
    bool ReadAt(int64_t pos, unsigned char *out, int n)
    {
        if (pos < 0 || pos + n > mSize)
            return false;
        if (pos + n <= mFrontBytes) {
            std::memcpy(out, mFront + pos, size_t(n));
            return true;
        }
        return mFile.ReadAllAt(pos, out, n);
    }

    bool Level(int level, SMipmapInfo *info)
    {
        unsigned char r[kLevelRecordSize];
        if (!ReadAt(CPictureContainer::kHeaderSize + int64_t(kLevelRecordSize) * level, r, kLevelRecordSize))
            return false;
        info->mFirstTile = NLittleEndian::Get32(r);
        info->mTilesAcross = NLittleEndian::Get32(r + 4);
        info->mTilesDown = NLittleEndian::Get32(r + 8);
        return true;
    }

    // A level record whose grid is negative or whose tile entries run past the end of the
    // index is damaged: callers size their tile tables by it. The bound is taken from the
    // entries the file really holds, so that no product of the stored numbers can wrap.
    bool LevelFits(const SMipmapInfo &info) const
    {
        if (info.mFirstTile < 0 || info.mTilesAcross < 0 || info.mTilesDown < 0)
            return false;
        const int64_t tableStart = CPictureContainer::kHeaderSize + int64_t(kLevelRecordSize) * LevelCount();
        if (mSize < tableStart)
            return false;
        const int64_t held = (mSize - tableStart) / kEntrySize;
        if (info.mFirstTile > held)
            return false;
        const int64_t room = held - info.mFirstTile;
        return info.mTilesDown == 0 || info.mTilesAcross <= room / info.mTilesDown;
    }

    // An index shorter than its header holds no picture.
    bool HeaderComplete() const { return mSize >= CPictureContainer::kHeaderSize; }

    bool Entry(int64_t number, SJpegIndexInfo *entry)
    {
        unsigned char r[kEntrySize];
        const int64_t pos = CPictureContainer::kHeaderSize + int64_t(kLevelRecordSize) * LevelCount()
            + int64_t(kEntrySize) * number;
        if (number < 0 || !ReadAt(pos, r, kEntrySize))
            return false;
        entry->mOffset = NLittleEndian::Get32(r);
        entry->mLength = NLittleEndian::Get32(r + 4);
        return true;
    }

private:
    static constexpr int kFrontSize = 4096;
    static_assert(kFrontSize >= CPictureContainer::kHeaderSize + kLevelRecordSize * CPictureContainer::kMaxLevels,
                  "the front holds the header and every level record");

    CPositionedFile mFile;
    int64_t mSize = 0;
    unsigned char mHeader[CPictureContainer::kHeaderSize] = {};
    unsigned char mFront[kFrontSize] = {};
    int mFrontBytes = 0;
};

// Width and height a JPEG stream declares in its frame header, found by walking the
// marker segments from the start of the stream; false when there is none within `length`.
bool JpegSize(const unsigned char *stream, int64_t length, int *width, int *height)
{
    int64_t pos = 2; // behind the start-of-image marker
    while (pos + 4 <= length) {
        const unsigned char *b = stream + pos;
        if (b[0] != 0xFF)
            return false;
        const int marker = b[1];
        const int segment = (b[2] << 8) | b[3];
        // Start-of-frame markers, except the Huffman, arithmetic and JPEG-LS tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (pos + 9 > length)
                return false;
            *height = (b[5] << 8) | b[6];
            *width = (b[7] << 8) | b[8];
            return true;
        }
        if (segment < 2)
            return false;
        pos += 2 + segment;
    }
    return false;
}

// Tests, before any decoder allocates a buffer, that the tile's data lies inside the data
// file and that its header declares at most one 256 x 256 tile. `bytes` receives the first
// `want` bytes of the tile (at least its head); false also when they cannot be read, as
// from a file cut since it was opened.
bool TileFits(EKind kind, const CPositionedFile &file, int32_t offset, int32_t length, int want,
              std::vector<unsigned char> &bytes)
{
    if (offset < 0 || length <= 0 || !file.IsOpen() || int64_t(offset) + length > file.Size())
        return false;
    bytes.resize(size_t(want));
    if (!file.ReadAllAt(offset, bytes.data(), want))
        return false;
    const unsigned char *head = bytes.data();
    const int headBytes = want;
    int width = 0;
    int height = 0;
    switch (kind) {
    case EKind::Jpeg:
        if (!JpegSize(head, headBytes, &width, &height))
            return false;
        break;
    case EKind::Tga32:
        if (headBytes < 18)
            return false;
        width = int16_t(head[12] | head[13] << 8);
        height = int16_t(head[14] | head[15] << 8);
        break;
    case EKind::Webp:
        if (headBytes < 12)
            return false;
        if (head[2] & 1) {
            width = NLittleEndian::Get32(head + 4);
            height = NLittleEndian::Get32(head + 8);
        } else if (!WebPGetInfo(head + 8, size_t(headBytes - 8), &width, &height)) {
            return false;
        }
        break;
    default:
        return false;
    }
    return width >= 1 && height >= 1 && width <= CPictureContainer::kTileSize
        && height <= CPictureContainer::kTileSize;
}

std::unique_ptr<CGraflib> NewTileCodec(EKind kind)
{
    switch (kind) {
    case EKind::Jpeg:
        return std::make_unique<CGraflibJpeg>();
    case EKind::Tga32:
        return std::make_unique<CGraflibTga>();
    case EKind::Webp:
        return std::make_unique<CGraflibWebp>();
    default:
        return nullptr;
    }
}

} // namespace

// The files of one container kept between calls, and the buffer its tiles are read into.
class CPictureContainer::CKeptFiles
{
public:
    CIndexFile mIndex;
    CPositionedFile mData;
    std::vector<unsigned char> mTileBytes;
};

CPictureContainer::CPictureContainer() = default;
CPictureContainer::~CPictureContainer() = default;

void CPictureContainer::Close()
{
    mFiles.reset();
}

CPictureContainer::CKeptFiles *CPictureContainer::Files(const char *indexFile)
{
    if (!mFiles)
        mFiles = std::make_unique<CKeptFiles>();
    // Opening again keeps the descriptor of the file the name still points at and reads its
    // header anew, so that a container rewritten or replaced answers as it now is.
    if (!mFiles->mIndex.Open(indexFile)) {
        mFiles.reset();
        return nullptr;
    }
    return mFiles.get();
}

int CPictureContainer::GetMipmapCount(const char *indexFile, int *count)
{
    if (CKeptFiles *files = Files(indexFile))
        *count = files->mIndex.LevelCount();
    return Ok;
}

int CPictureContainer::GetOrigDim(const char *indexFile, int *width, int *height)
{
    CKeptFiles *files = Files(indexFile);
    if (!files)
        return NoIndex;
    const CIndexFile &index = files->mIndex;
    if (!index.HeaderComplete() || index.Kind() == EKind::Unknown)
        return BadIndex;
    *width = index.Field(16);
    *height = index.Field(20);
    return Ok;
}

int CPictureContainer::GetRealDim(const char *indexFile, int *width, int *height)
{
    CKeptFiles *files = Files(indexFile);
    if (!files)
        return NoIndex;
    const CIndexFile &index = files->mIndex;
    if (!index.HeaderComplete() || index.Kind() == EKind::Unknown)
        return BadIndex;
    *width = index.Field(24);
    *height = index.Field(28);
    return Ok;
}

int CPictureContainer::GetMipmapInfo(const char *indexFile, int level, int *across, int *down)
{
    CKeptFiles *files = Files(indexFile);
    if (!files)
        return NoIndex;
    CIndexFile &index = files->mIndex;
    if (!index.HeaderComplete() || index.Kind() == EKind::Unknown || !index.LevelCountValid())
        return BadIndex;
    if (level < 0 || level >= index.LevelCount())
        return OutsideGrid;
    SMipmapInfo info;
    if (!index.Level(level, &info) || !index.LevelFits(info))
        return BadIndex;
    *across = info.mTilesAcross;
    *down = info.mTilesDown;
    return Ok;
}

int CPictureContainer::GetSegment(const char *indexFile, CDataRect *image, int x, int y, int level)
{
    CKeptFiles *files = Files(indexFile);
    if (!files)
        return NoIndex;
    CIndexFile &index = files->mIndex;
    const EKind kind = index.Kind();
    if (kind == EKind::Unknown || kind == EKind::Picture || !index.LevelCountValid())
        return BadIndex;
    if (x < 0 || y < 0 || level < 0 || level >= index.LevelCount())
        return OutsideGrid;
    SMipmapInfo info;
    if (!index.Level(level, &info))
        return BadIndex;
    if (x >= info.mTilesAcross || y >= info.mTilesDown)
        return OutsideGrid;
    SJpegIndexInfo entry;
    if (!index.Entry(int64_t(info.mFirstTile) + int64_t(y) * info.mTilesAcross + x, &entry))
        return BadIndex;

    image->mData = nullptr;
    image->ForgetPalette();
    image->mWidth = 0;
    image->mHeight = 0;
    image->mBits = 0;
    const std::unique_ptr<char[]> dataFile(CFileIO::ReplaceApp(indexFile, ".dat"));
    std::unique_ptr<CGraflib> codec = NewTileCodec(kind);
    if (!codec)
        return Ok;
    // Kept open while the name still points at it; a data file that is missing now may be
    // there at the next tile.
    if (!files->mData.Open(dataFile.get()))
        return Ok;
    // A JPEG tile is read whole and decoded from memory; the other codecs, and a JPEG tile
    // too large to hold, read their data from the file by themselves.
    // JPEG needs its marker segments walked to find the frame size; the others keep it in
    // their first bytes.
    const bool whole = kind == EKind::Jpeg && entry.mLength > 0 && entry.mLength <= kMaxTileBytesInMemory;
    const int head = kind == EKind::Jpeg ? kMaxTileBytesInMemory : kTileHeadBytes;
    const int want = entry.mLength < head ? entry.mLength : head;
    if (!TileFits(kind, files->mData, entry.mOffset, entry.mLength, want, files->mTileBytes))
        return Ok;
    if (whole) {
        static_cast<CGraflibJpeg *>(codec.get())->ReadMemory(files->mTileBytes.data(), entry.mLength, dataFile.get());
    } else {
        SFileReadInfo read;
        read.mFilePosition = unsigned(entry.mOffset);
        read.mFileSize = entry.mLength;
        codec->Read(dataFile.get(), &read);
    }
    if (codec->mData) {
        image->mData = codec->mData;
        image->mWidth = codec->mWidth;
        image->mHeight = codec->mHeight;
        image->mBits = codec->mBits;
    }
    // Tiles carry no palette; whatever a decoder left there is not the caller's.
    codec->DeletePalette();
    codec->mData = nullptr;
    return Ok;
}

void CPictureContainer::Copy24to32(const CPixel24T<unsigned char> *source, CPixel32T<unsigned char> *target, int count)
{
    for (int i = 0; i < count; ++i)
        target[i].Set(source[i].r, source[i].g, source[i].b, 255);
}

void CPictureContainer::WriteGrafSegmentExpand(CGraflib *writer, const CDataRect *source, int tileX, int tileY)
{
    if (!writer || !source || source->mBits != 24 || !source->mData)
        return;
    int rows = source->mHeight - kTileSize * tileY;
    rows = rows > kTileSize ? kTileSize : (rows < 0 ? 0 : rows);
    int columns = source->mWidth - kTileSize * tileX;
    columns = columns > kTileSize ? kTileSize : columns;
    const auto *pixels = reinterpret_cast<const CPixel24T<unsigned char> *>(source->mData);
    CPixel32T<unsigned char> line[kTileSize];
    for (int r = 0; r < rows; ++r) {
        std::memset(line, 0, sizeof line);
        if (columns > 0)
            Copy24to32(pixels + (int64_t(kTileSize) * tileY + r) * source->mWidth + int64_t(kTileSize) * tileX,
                       line, columns);
        writer->WriteLine(line);
    }
    std::memset(line, 0, sizeof line);
    for (int r = rows; r < kTileSize; ++r)
        writer->WriteLine(line);
}

bool CPictureContainer::WriteIndex(const char *indexFile, std::vector<SJpegIndexInfo> &tiles,
                                   std::vector<SMipmapInfo> &levels, int type, const SDims *dims)
{
    unsigned char header[kHeaderSize] = {};
    const char *letters = type == TypeTga32 ? "TG32" : type == TypePicture ? "IPIC" : type == TypeWebp ? "WEBP" : "JIDX";
    std::memcpy(header, letters, 4);
    NLittleEndian::Put32(header + 4, kVersion);
    NLittleEndian::Put32(header + 12, int32_t(levels.size()));
    if (dims) {
        NLittleEndian::Put32(header + 16, dims->mOrigWidth);
        NLittleEndian::Put32(header + 20, dims->mOrigHeight);
        NLittleEndian::Put32(header + 24, dims->mRealWidth);
        NLittleEndian::Put32(header + 28, dims->mRealHeight);
    }

    CFileIO file;
    if (!indexFile || !file.OpenFileWrite(indexFile, std::ios::binary))
        return false;
    bool ok = file.WriteBytes(header, kHeaderSize);
    int32_t first = 0;
    for (SMipmapInfo &level : levels) {
        level.mFirstTile = first;
        first += level.mTilesAcross * level.mTilesDown;
        unsigned char r[kLevelRecordSize];
        NLittleEndian::Put32(r, level.mFirstTile);
        NLittleEndian::Put32(r + 4, level.mTilesAcross);
        NLittleEndian::Put32(r + 8, level.mTilesDown);
        ok = file.WriteBytes(r, kLevelRecordSize) && ok;
    }
    for (const SJpegIndexInfo &tile : tiles) {
        unsigned char r[kEntrySize];
        NLittleEndian::Put32(r, tile.mOffset);
        NLittleEndian::Put32(r + 4, tile.mLength);
        ok = file.WriteBytes(r, kEntrySize) && ok;
    }
    file.CloseFile();
    return ok;
}

} // namespace Tile
