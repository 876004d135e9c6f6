#pragma once

#include "COsmTileApi.h"
#include "CPixel32.h"
#include "CSegment.h"
#include "SRavaveParams.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CG3D_Engine;
class CG3D_OsmTileQueue;
class CQGL_HRZ_Network;

// One tile the tile cache already holds, waiting to be loaded into a texture.
struct SOsmCachedTile {
    SOsmTile mTile;
    int64_t mPosition = 0; // of the content in the data file
    int mSize = 0;
};

// The engine's tile layer: which tiles the view needs (those in the tile cache queued for
// loading, the others queued as requests to the tile client), the tiles that arrive
// (checked, decoded from the reply's bytes and written to the cache beside), one cached
// tile position loaded per frame, and the tile under a window point. A tile that got its
// texture asks for a redraw by RedrawWanted, which the main widget connects to its redraw
// flag. The engine owns one beside its tile manager.
class CG3D_OsmTiles : public QObject
{
    Q_OBJECT

public:
    CG3D_OsmTiles(COsmTileApi &api, SRavaveParams &view);
    ~CG3D_OsmTiles() override;

    // The queue of requests for the tiles the view needs, sent through `network`, whose
    // answers come back to this layer; `engine` is the one that owns this layer. A second
    // call replaces the queue. The caller keeps the client alive until StopRequests or the
    // end of the layer.
    CG3D_OsmTileQueue &StartRequests(CG3D_Engine &engine, CQGL_HRZ_Network &network);
    void StopRequests();
    // Null before StartRequests.
    CG3D_OsmTileQueue *Requests() const { return mRequests.get(); }

    // The process-wide queue of cached tiles.
    static std::deque<SOsmCachedTile> &StaticCacheFiles();

    // Empties the queue, asks the tile manager for the view's tiles (from level 4) and splits
    // them: cached ones go to the queue, the others to `request`.
    void GetNeededOsmTiles(EOsmServer source, int level, double lon, double lat, std::deque<SOsmTile> &request,
                           bool atlasMaps);
    // The split of a needed-tile list, repeats skipped: cached tiles to the queue with
    // position and size; the others to `request`, in load mode 0 imagery first.
    void SplitNeededTiles(const std::vector<SOsmTile> &list, std::deque<SOsmTile> &request);

    // A tile arrived with content: checked, decoded from `data`, cached, and handed to the
    // tile manager. Bytes that do not decode are not cached, so the tile is asked for again.
    void SetOsmTile(const char *data, unsigned size, const SOsmTile &tile, EContentType type);
    // A tile arrived without content: a blank texture and a cache record of size 0.
    void SetOsmTileEmpty(const SOsmTile &tile);
    // Loads a tile's texture from the data file (size 0: blank).
    void SetOsmTileFile(const char *dataFile, int64_t position, int size, const SOsmTile &tile);
    void SetOsmTileFileNotEmpty(const char *dataFile, int64_t position, int size, const SOsmTile &tile);
    // How a cached tile's content reads: as a picture, as bytes that are not what the source
    // sends (left in the cache), or not at all (the caller marks the record invalid).
    enum ECachedTile { CACHED_TILE_READ, CACHED_TILE_WRONG_KIND, CACHED_TILE_UNREADABLE };
    // The picture of `size` bytes at `position` of the data file, by the tile's source: a
    // JPEG with a JFIF head for the imagery, 16 x 16 16-bit heights for the elevation grid
    // (zero unless the content is exactly one grid), a PNG for the overlays. The caller
    // frees the pixels.
    static ECachedTile ReadCachedTile(const char *dataFile, int64_t position, int size, int source, CDataRect *image);
    // The same decoding of a tile's content held in memory.
    static ECachedTile DecodeTile(const char *data, int size, int source, CDataRect *image);
    // How many tile contents this layer has read back from the cache's data file (received
    // tiles are decoded from memory and add none).
    int CacheReadCount() const { return mCacheReads; }
    // Loads the next cached tile position with all its layers.
    void TestOsmCacheTiles();
    void ClearOsmCacheFiles() { StaticCacheFiles().clear(); }

    // The tile, position and height of a picking pixel (value alpha * 256 + blue, no tile
    // below 16); lon and lat in degrees.
    bool DecodeCursorPixel(const CPixel32 &pixel, CSegment *seg, double *lon, double *lat, short *height) const;
    // The layer mask has a layer whose data needs the attribution line.
    bool ShowOsmCopyright() const;

    // Beside the tile path, with no caller on it: a tile's file name in a folder
    // ("<source>_<level>_<y>_<x>" with ".jpg", ".tif" or ".png" by source) and whether it
    // exists; whether bytes start a TIFF ("II*" or "MM*", at least 16 bytes); an image in
    // memory handed to the tile manager under the depth rules (its pixels are copied); and
    // the queue listed as trace lines.
    static std::string GetTileFilename(const std::string &folder, const SOsmTile &tile);
    static bool OsmTileFileExists(const std::string &folder, const SOsmTile &tile);
    static bool TestTiffData(const char *data, unsigned size);
    void SetOsmTileFile(const CDataRect *image, const SOsmTile &tile);
    static void DumpOsmCacheDeque();

signals:
    // A tile got its texture (or its blank): the view shows something new.
    void RedrawWanted();

private:
    static bool IsJfif(const unsigned char *bytes, size_t size);
    // The decoded image by its depth: 16 (a profile; anything but 16 x 16 becomes zero
    // heights), 24 and 32 bits go to the tile manager, others are dropped. Releases it.
    void HandImage(CDataRect &image, const SOsmTile &tile);

    COsmTileApi &mApi;
    SRavaveParams &mView;
    std::unique_ptr<CG3D_OsmTileQueue> mRequests;
    int mCacheReads = 0;
};
