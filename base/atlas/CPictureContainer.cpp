#include "CPictureContainer.h"

#include "CGraflibWebp.h"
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

// An open index file with its header. The header is preset to "JIDX", reserved 0 and one
// level, so that a file ending early keeps these values for the fields it lacks.
class CIndexFile
{
public:
    bool Open(const char *path)
    {
        if (!path || !mFile.OpenFileRead(path, std::ios::binary))
            return false;
        mFile.SetReadPos2(0, std::ios::end);
        mSize = mFile.GetReadPos();
        mFile.Clear();
        mFile.SetReadPos(0);
        std::memcpy(mHeader, "JIDX", 4);
        NLittleEndian::Put32(mHeader + 4, kVersion);
        NLittleEndian::Put32(mHeader + 12, 1);
        mFile.ReadBytes(mHeader, mSize < CPictureContainer::kHeaderSize ? int(mSize) : CPictureContainer::kHeaderSize);
        mFile.Clear();
        return true;
    }

    EKind Kind() const { return KindOf(mHeader); }
    int32_t Field(int offset) const { return NLittleEndian::Get32(mHeader + offset); }
    int32_t LevelCount() const { return Field(12); }
    bool LevelCountValid() const { return LevelCount() >= 1 && LevelCount() <= CPictureContainer::kMaxLevels; }

    // Reads `n` bytes at `pos`; false when the file does not hold them all.
    bool ReadAt(int64_t pos, unsigned char *out, int n)
    {
        if (pos < 0 || pos + n > mSize || !mFile.SetReadPos(int(pos)))
            return false;
        return mFile.ReadBytes(out, n);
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
    CFileIO mFile;
    int64_t mSize = 0;
    unsigned char mHeader[CPictureContainer::kHeaderSize] = {};
};

// Width and height a JPEG stream declares in its frame header, found by walking the
// marker segments from the start of the stream; false when there is none within `length`.
bool JpegSize(CFileIO &file, int64_t offset, int64_t length, int *width, int *height)
{
    unsigned char b[9];
    int64_t pos = 2; // behind the start-of-image marker
    while (pos + 4 <= length) {
        if (!file.SetReadPos(int(offset + pos)) || !file.ReadBytes(b, 4) || b[0] != 0xFF)
            return false;
        const int marker = b[1];
        const int segment = (b[2] << 8) | b[3];
        // Start-of-frame markers, except the Huffman, arithmetic and JPEG-LS tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (pos + 9 > length || !file.ReadBytes(b, 5))
                return false;
            *height = (b[1] << 8) | b[2];
            *width = (b[3] << 8) | b[4];
            return true;
        }
        if (segment < 2)
            return false;
        pos += 2 + segment;
    }
    return false;
}

// Tests, before any decoder allocates a buffer, that the tile's data lies inside the data
// file and that its header declares at most one 256 x 256 tile.
bool TileFits(EKind kind, const char *dataFile, int32_t offset, int32_t length)
{
    CFileIO file;
    if (offset < 0 || length <= 0 || !file.OpenFileRead(dataFile, std::ios::binary))
        return false;
    file.SetReadPos2(0, std::ios::end);
    const int64_t size = file.GetReadPos();
    file.Clear();
    if (int64_t(offset) + length > size)
        return false;

    int width = 0;
    int height = 0;
    unsigned char head[64] = {};
    const int headBytes = length < int(sizeof head) ? length : int(sizeof head);
    if (!file.SetReadPos(offset) || !file.ReadBytes(head, headBytes))
        return false;
    switch (kind) {
    case EKind::Jpeg:
        if (!JpegSize(file, offset, length, &width, &height))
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

int CPictureContainer::GetMipmapCount(const char *indexFile, int *count)
{
    CIndexFile index;
    if (index.Open(indexFile))
        *count = index.LevelCount();
    return Ok;
}

int CPictureContainer::GetOrigDim(const char *indexFile, int *width, int *height)
{
    CIndexFile index;
    if (!index.Open(indexFile))
        return NoIndex;
    if (!index.HeaderComplete() || index.Kind() == EKind::Unknown)
        return BadIndex;
    *width = index.Field(16);
    *height = index.Field(20);
    return Ok;
}

int CPictureContainer::GetRealDim(const char *indexFile, int *width, int *height)
{
    CIndexFile index;
    if (!index.Open(indexFile))
        return NoIndex;
    if (!index.HeaderComplete() || index.Kind() == EKind::Unknown)
        return BadIndex;
    *width = index.Field(24);
    *height = index.Field(28);
    return Ok;
}

int CPictureContainer::GetMipmapInfo(const char *indexFile, int level, int *across, int *down)
{
    CIndexFile index;
    if (!index.Open(indexFile))
        return NoIndex;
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
    CIndexFile index;
    if (!index.Open(indexFile))
        return NoIndex;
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
    image->mPalette = nullptr;
    image->mWidth = 0;
    image->mHeight = 0;
    image->mBits = 0;
    const std::unique_ptr<char[]> dataFile(CFileIO::ReplaceApp(indexFile, ".dat"));
    std::unique_ptr<CGraflib> codec = NewTileCodec(kind);
    if (!codec || !TileFits(kind, dataFile.get(), entry.mOffset, entry.mLength))
        return Ok;
    SFileReadInfo read;
    read.mFilePosition = unsigned(entry.mOffset);
    read.mFileSize = entry.mLength;
    codec->Read(dataFile.get(), &read);
    if (codec->mData) {
        image->mData = codec->mData;
        image->mWidth = codec->mWidth;
        image->mHeight = codec->mHeight;
        image->mBits = codec->mBits;
    }
    // Tiles carry no palette; whatever a decoder left there is not the caller's.
    delete[] codec->mPalette;
    codec->mPalette = nullptr;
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
