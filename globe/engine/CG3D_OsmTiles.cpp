/*
 * Brings map tiles from the cache or from a reply to the tile manager as textures. A list of
 * needed tiles is split by a cache lookup: hits wait in one static queue that TestOsmCacheTiles
 * drains a position at a time, misses go to the caller's request list. Replies are decoded from
 * memory and written to the cache on the way. Both paths choose the decoder by the tile's source,
 * not by its content, and meet in HandImage, which passes the pixels on and frees them.
 */
#include "CG3D_OsmTiles.h"

#include "CDataRectMove.h"
#include "CG3D_OsmTileQueue.h"
#include "CGraflibJpeg.h"
#include "CGraflibPng.h"
#include "EngineConstants.h"
#include "TraceHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <array>
#include <set>
#include <sstream>

namespace {

// One elevation grid: 16 x 16 heights of 2 bytes each make 512 bytes.
constexpr int kProfileBytes = 512;
const unsigned char kJfif[12] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01};

// Bytes read from the end of a cached JPEG to find its end marker behind any zero padding.
constexpr int kJpegTailBytes = 32;

// A JPEG cut off in its scan data still decodes: the decoder only warns and fills the
// missing rows with grey. Its end-of-image marker (FF D9, perhaps padded with zeros) is
// what tells the whole picture from a torn one.
bool EndsJpeg(const unsigned char *tail, size_t size)
{
    // For a tail of FF D9 00 00 the size drops from 4 to 2 and the marker is found. A tail of
    // zeros alone ends at size 0 and answers false.
    while (size > 0 && tail[size - 1] == 0)
        --size;
    return size >= 2 && tail[size - 2] == 0xFF && tail[size - 1] == 0xD9;
}

void Trace(const std::string &text)
{
    GlobalDebug(text.c_str(), kTraceLoading);
}

template <class Codec>
bool Decode(const char *path, int64_t position, int size, CDataRect *image)
{
    // Position and size limit the codec to one tile's content inside the shared data file. When
    // the read fails, `image` is left untouched.
    Codec codec;
    typename Codec::SFileReadInfo info;
    info.mFilePosition = static_cast<uint64_t>(position);
    info.mFileSize = size;
    if (!codec.Read(path, &info))
        return false;
    MovePixels(codec, image);
    return true;
}

template <class Codec>
bool DecodeMemory(const unsigned char *bytes, int size, CDataRect *image)
{
    Codec codec;
    if (!codec.ReadMemory(bytes, size, "received tile"))
        return false;
    MovePixels(codec, image);
    return true;
}

} // namespace

CG3D_OsmTiles::CG3D_OsmTiles(COsmTileApi &api, SRavaveParams &view)
    : mApi(api), mView(view)
{
}

CG3D_OsmTiles::~CG3D_OsmTiles() = default;

// Assigning the new queue without the reset would build it while the old one still existed, so
// both would be connected to the client for a moment. The returned reference holds until the next
// StartRequests or StopRequests.
CG3D_OsmTileQueue &CG3D_OsmTiles::StartRequests(CG3D_Engine &engine, CQGL_HRZ_Network &network)
{
    mRequests.reset(); // the old queue lets go of its client first
    mRequests = std::make_unique<CG3D_OsmTileQueue>(engine, network);
    return *mRequests;
}

void CG3D_OsmTiles::StopRequests()
{
    mRequests.reset();
}

std::deque<SOsmCachedTile> &CG3D_OsmTiles::StaticCacheFiles()
{
    // Built at the first call and shared by all layers, so clearing it for one view clears it for
    // each of them.
    static std::deque<SOsmCachedTile> queue;
    return queue;
}

bool CG3D_OsmTiles::IsJfif(const unsigned char *bytes, size_t size)
{
    // The size test comes first so that memcmp does not read past a short buffer. All twelve bytes
    // must match; a JPEG with another head is refused.
    return size >= sizeof kJfif && std::memcmp(bytes, kJfif, sizeof kJfif) == 0;
}

void CG3D_OsmTiles::GetNeededOsmTiles(EOsmServer source, int level, double lon, double lat,
                                      std::deque<SOsmTile> &request, bool atlasMaps)
{
    // Cleared before the level test, so a view below level 4 also drops the loads left from the
    // last view. `request` is not cleared here, only added to.
    StaticCacheFiles().clear();
    if (level < 4)
        return;
    std::vector<SOsmTile> list;
    mApi.GetNeededOsmTiles(source, level, lon, lat, mView.mTilt, list, atlasMaps);
    SplitNeededTiles(list, request);
}

void CG3D_OsmTiles::SplitNeededTiles(const std::vector<SOsmTile> &list, std::deque<SOsmTile> &request)
{
    std::set<std::array<int32_t, 4>> seen;
    std::vector<SOsmTile> imagery;
    std::vector<SOsmTile> others;
    for (const SOsmTile &tile : list) {
        // Entries that agree in these four fields count as one tile, whatever else differs between
        // them, and the first one wins.
        if (!seen.insert({tile.mSource, tile.mLevel, tile.mY, tile.mX}).second)
            continue;
        int size = 0;
        // Position 0 is a hit, only a negative one is a miss. The size is not looked at here: an
        // entry of size 0 is queued as well and becomes a blank texture later.
        const int64_t position = mApi.CacheHasTile(tile, &size);
        if (position >= 0) {
            StaticCacheFiles().push_back({tile, position, size});
        } else if (mApi.mLoadMode != 0) {
            // Any load mode but 0 keeps the order of the list.
            request.push_back(tile);
        } else {
            (tile.mSource == EOSM_SATELLITE || tile.mSource == EOSM_PHYSICAL ? imagery : others).push_back(tile);
        }
    }
    // In load mode 0 a list of street tile A, satellite tile B and elevation tile C is requested
    // as B, A, C: the order within each group stays.
    request.insert(request.end(), imagery.begin(), imagery.end());
    request.insert(request.end(), others.begin(), others.end());
}

void CG3D_OsmTiles::SetOsmTile(const char *data, unsigned size, const SOsmTile &tile, EContentType type)
{
    // An answer finer than the manager's present tile level is dropped before any work: it is
    // neither cached nor drawn. Coarser ones still pass.
    if (tile.mLevel > mApi.mTileLevel)
        return;
    // This test goes by the type the reply declares; DecodeTile then checks by the tile's source.
    // A reply may pass here and still be of the wrong kind there.
    if (type == ECONTENT_JPEG && !(data && IsJfif(reinterpret_cast<const unsigned char *>(data), size))) {
        Trace("***** SetOsmTile FAILED Style=" + std::to_string(tile.mSource));
        Trace("                        Type =JPEG");
        return;
    }
    // Decoded from the reply itself: reading the content back from the cache file would
    // cost a write-read round trip per tile. Content that does not decode stays out of the
    // cache, so the next needed-tiles computation asks for it again.
    CDataRect image;
    const ECachedTile decoded = DecodeTile(data, int(size), tile.mSource, &image);
    if (decoded == CACHED_TILE_UNREADABLE) {
        Trace("***** Read error: received tile");
        Trace("***** Tile  :" + tile.ToString());
        Trace("*****   Size:" + std::to_string(size));
        image.DeleteData();
        return;
    }
    // Written before the test for the wrong kind, so such bytes are kept in the cache although
    // they give no texture. A failed write is only traced and the picture is still shown.
    if (mApi.WriteTileToCache(tile, data, int(size)) < 0)
        Trace("***** cache write error: " + tile.ToString());
    if (decoded == CACHED_TILE_WRONG_KIND) {
        Trace("***** expected JPEG data: " + tile.ToString());
        return;
    }
    HandImage(image, tile);
}

void CG3D_OsmTiles::SetOsmTileEmpty(const SOsmTile &tile)
{
    // A null image stands for the blank. The record of size 0 lets SetOsmTileFile produce the same
    // blank later without opening the data file.
    mApi.SetTexture(nullptr, tile);
    mApi.WriteTileToCache(tile, nullptr, 0);
    emit RedrawWanted();
}

void CG3D_OsmTiles::SetOsmTileFile(const char *dataFile, int64_t position, int size, const SOsmTile &tile)
{
    if (size == 0) {
        mApi.SetTexture(nullptr, tile);
        return;
    }
    SetOsmTileFileNotEmpty(dataFile, position, size, tile);
}

CG3D_OsmTiles::ECachedTile CG3D_OsmTiles::ReadCachedTile(const char *dataFile, int64_t position, int size,
                                                          int source, CDataRect *image)
{
    bool decoded = false;
    // Imagery is tested at both ends before the decoder runs, because the decoder alone would
    // accept a torn picture.
    if (source == EOSM_SATELLITE || source == EOSM_PHYSICAL) {
        std::ifstream in(dataFile, std::ios::binary);
        if (!in) {
            Trace(std::string("***** cache read error:") + dataFile);
        } else {
            unsigned char head[sizeof kJfif] = {};
            in.seekg(position);
            in.read(reinterpret_cast<char *>(head), sizeof head);
            // gcount is below 12 when the file ends early, and IsJfif then refuses the short head.
            if (!IsJfif(head, size_t(in.gcount())))
                return CACHED_TILE_WRONG_KIND;
            unsigned char tail[kJpegTailBytes] = {};
            // Content of 5000 bytes at position 1000 has its tail read from 5968 to 5999. Content
            // shorter than 32 bytes is read from its own start.
            const int tailSize = std::min(size, kJpegTailBytes);
            in.clear();
            in.seekg(position + size - tailSize);
            in.read(reinterpret_cast<char *>(tail), tailSize);
            if (in.gcount() != tailSize || !EndsJpeg(tail, size_t(tailSize)))
                return CACHED_TILE_UNREADABLE;
        }
        decoded = Decode<CGraflibJpeg>(dataFile, position, size, image);
    } else if (source == EOSM_ELEVATION) {
        // Only a whole profile is used: a short answer would read the padding and the next
        // tile as heights.
        std::ifstream in(dataFile, std::ios::binary);
        // For heights an opened file is enough to count as decoded: content of another size than
        // 512 leaves the zero-filled grid, a flat tile. Only a short read of a full grid fails.
        decoded = bool(in);
        if (decoded) {
            image->mWidth = 16;
            image->mHeight = 16;
            image->mBits = 16;
            image->mData = new unsigned char[kProfileBytes]();
            if (size == kProfileBytes) {
                in.seekg(position);
                in.read(reinterpret_cast<char *>(image->mData), kProfileBytes);
                decoded = in.gcount() == kProfileBytes;
            } else {
                Trace("Empty Profile!");
            }
        }
    } else {
        decoded = Decode<CGraflibPng>(dataFile, position, size, image);
    }
    return decoded ? CACHED_TILE_READ : CACHED_TILE_UNREADABLE;
}

CG3D_OsmTiles::ECachedTile CG3D_OsmTiles::DecodeTile(const char *data, int size, int source, CDataRect *image)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    // Tested before the source is looked at, so an empty elevation reply is unreadable and does
    // not turn into a flat grid.
    if (!bytes || size <= 0)
        return CACHED_TILE_UNREADABLE;
    bool decoded = false;
    if (source == EOSM_SATELLITE || source == EOSM_PHYSICAL) {
        if (!IsJfif(bytes, size_t(size)))
            return CACHED_TILE_WRONG_KIND;
        if (!EndsJpeg(bytes, size_t(size)))
            return CACHED_TILE_UNREADABLE;
        decoded = DecodeMemory<CGraflibJpeg>(bytes, size, image);
    } else if (source == EOSM_ELEVATION) {
        image->mWidth = 16;
        image->mHeight = 16;
        image->mBits = 16;
        // The parentheses zero the grid, which is what remains when the size is not 512. `image`
        // holds the buffer from here on and the caller has to release it.
        image->mData = new unsigned char[kProfileBytes]();
        if (size == kProfileBytes)
            std::memcpy(image->mData, bytes, kProfileBytes);
        else
            Trace("Empty Profile!");
        decoded = true;
    } else {
        decoded = DecodeMemory<CGraflibPng>(bytes, size, image);
    }
    return decoded ? CACHED_TILE_READ : CACHED_TILE_UNREADABLE;
}

void CG3D_OsmTiles::SetOsmTileFileNotEmpty(const char *dataFile, int64_t position, int size, const SOsmTile &tile)
{
    // Counted before the read, so reads that fail are counted too.
    ++mCacheReads;
    CDataRect image;
    const ECachedTile read = ReadCachedTile(dataFile, position, size, tile.mSource, &image);
    if (read == CACHED_TILE_WRONG_KIND) {
        Trace("***** expected JPEG data: " + tile.ToString());
        return;
    }
    if (read == CACHED_TILE_UNREADABLE) {
        Trace(std::string("***** Read error:") + dataFile);
        Trace("***** Tile  :" + tile.ToString());
        Trace("***** Offset:" + std::to_string(position));
        Trace("*****   Size:" + std::to_string(size));
        image.DeleteData();
        // Only unreadable content touches the cache record; content of the wrong kind has returned
        // above.
        mApi.MarkCacheSegmentInvalid(tile);
        return;
    }
    HandImage(image, tile);
}

void CG3D_OsmTiles::HandImage(CDataRect &image, const SOsmTile &tile)
{
    if (!image.mData)
        return;
    // A height image of, say, 32 x 32 is replaced by a zero grid. mBits is not set again, so the
    // depth test below relies on its still being 16 after DeleteData.
    if (image.mBits == 16 && (image.mWidth != 16 || image.mHeight != 16)) {
        Trace("Empty Profile!");
        image.DeleteData();
        image.mWidth = 16;
        image.mHeight = 16;
        image.mData = new unsigned char[kProfileBytes]();
    }
    if (image.mBits == 16 || image.mBits == 24 || image.mBits == 32) {
        mApi.SetTexture(&image, tile);
        emit RedrawWanted();
    } else {
        Trace("Kachel wird ignoriert Bits=" + std::to_string(image.mBits));
    }
    // The pixels go at once, whichever branch ran, so SetTexture must be done with them when it
    // returns.
    image.DeleteData();
}

void CG3D_OsmTiles::TestOsmCacheTiles()
{
    auto &queue = StaticCacheFiles();
    if (queue.empty())
        return;
    // Copied, since pop_front destroys the entry that front refers to.
    const SOsmCachedTile first = queue.front();
    queue.pop_front();
    const std::string dataFile = mApi.CacheDataFile();
    SetOsmTileFile(dataFile.c_str(), first.mPosition, first.mSize, first.mTile);
    // The source is not compared, so the layers of one position load in the same call. Only
    // neighbours in the queue are found: satellite and streets at x 10 load together, a tile at x
    // 11 waits for the next call.
    while (!queue.empty() && queue.front().mTile.mLevel == first.mTile.mLevel
           && queue.front().mTile.mX == first.mTile.mX && queue.front().mTile.mY == first.mTile.mY) {
        const SOsmCachedTile next = queue.front();
        queue.pop_front();
        Trace("  Equal patch!");
        SetOsmTileFile(dataFile.c_str(), next.mPosition, next.mSize, next.mTile);
    }
}

bool CG3D_OsmTiles::DecodeCursorPixel(const CPixel32 &pixel, CSegment *seg, double *lon, double *lat,
                                      short *height) const
{
    // Value 16 is patch 0. Alpha 1 and blue 4 give 260, hence patch 244.
    const int value = COsmTileApi::PickValue(pixel);
    const COsmPatch *patch = value >= 16 ? mApi.GetDocPatch(value - 16) : nullptr;
    if (!patch) {
        // On a miss the segment keeps its type, and `height` is not written.
        if (seg)
            *seg = CSegment(-1, -1, 0, seg->mType);
        *lon = -1.0;
        *lat = -1.0;
        return false;
    }
    const SOsmTile &key = patch->mKey;
    if (seg) {
        seg->mLevel = key.mLevel;
        seg->mX = key.mX;
        seg->mY = key.mY;
    }
    // Green and red carry the place inside the tile: green 51 is 0.2 of its width, 255 its far
    // edge.
    const double fx = pixel.g / 255.0;
    const double fy = pixel.r / 255.0;
    COsmApi::TileNumberToLongLatiPrecision(key.mLevel, key.mX + fx, key.mY + fy, *lon, *lat);
    *lon *= 57.29577951308232;
    *lat *= 57.29577951308232;
    if (height)
        mApi.GetHeight(key, fx, fy, *height);
    // True means that a tile was hit. Whether GetHeight found a height is not reported.
    return true;
}

bool CG3D_OsmTiles::ShowOsmCopyright() const
{
    // Bits 1, 2, 4 and 5: streets, railways, borders and local borders.
    return (mApi.mLayerBits & (EOSM_LAYER_STREETS | EOSM_LAYER_RAILWAYS | EOSM_LAYER_BORDERS | EOSM_LAYER_LOCALBORDERS)) != 0;
}

std::string CG3D_OsmTiles::GetTileFilename(const std::string &folder, const SOsmTile &tile)
{
    const char *extension = tile.mSource == EOSM_SATELLITE || tile.mSource == EOSM_PHYSICAL ? ".jpg"
        : tile.mSource == EOSM_ELEVATION                                                  ? ".tif"
                                                                                          : ".png";
    // Row comes before column: level 5, x 17, y 10 gives "_5_10_17" after the source.
    return folder + "/" + std::to_string(tile.mSource) + "_" + std::to_string(tile.mLevel) + "_"
        + std::to_string(tile.mY) + "_" + std::to_string(tile.mX) + extension;
}

bool CG3D_OsmTiles::OsmTileFileExists(const std::string &folder, const SOsmTile &tile)
{
    // Tests by opening, so a file that exists but cannot be read counts as missing.
    return std::ifstream(GetTileFilename(folder, tile)).good();
}

bool CG3D_OsmTiles::TestTiffData(const char *data, unsigned size)
{
    return data && size >= 16 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'))
        && data[2] == '*';
}

void CG3D_OsmTiles::SetOsmTileFile(const CDataRect *image, const SOsmTile &tile)
{
    if (!image)
        return;
    // HandImage releases the image it is given; working on a copy leaves the caller's pixels
    // alone.
    CDataRect copy;
    copy.CopyRealDataFrom(image);
    copy.DeletePalette();
    HandImage(copy, tile);
}

void CG3D_OsmTiles::DumpOsmCacheDeque()
{
    for (const SOsmCachedTile &entry : StaticCacheFiles())
        Trace("  " + entry.mTile.ToString() + " size=" + std::to_string(entry.mSize)
              + " Offset=" + std::to_string(entry.mPosition));
}
