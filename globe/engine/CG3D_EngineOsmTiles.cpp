/*
 * Draws the street and satellite tile globe and connects the engine with the tile objects. A frame
 * prepares the patches and the file cache, takes up cached tiles, lays a base texture where needed
 * and then draws the tiles. The tile level is derived from the camera distance and latitude. Most
 * other calls are forwarded to mOsmTiles, mOsmTileLayer or mOsmApi, and since each of these may be
 * null, a call without its object does nothing or returns a fallback value.
 */
#include "CG3D_Engine.h"

#include "CG3D_OsmTiles.h"
#include "CG3D_TownEngine.h"
#include "COsmTileApi.h"
#include "RavaveViewFlags.h"

#include <GL/gl.h>

#include <cmath>

void CG3D_Engine::DrawOsmTiles()
{
    if (!GetFlag(EG3D_FLAG_TILELAYER) || !mOsmTiles)
        return;
    // Far away or tilted, the sky shows around the globe.
    if (mAbstandErde > 2000.0 || mTilt > 10.0) {
        // The stars go before the halo. Both are drawn without a depth test, so the order of
        // drawing alone decides that the halo blends over the stars.
        if (GetFlag(EG3D_FLAG_STARS))
            DrawStars();
        if (GetFlag(EG3D_FLAG_HALO))
            DrawHalo();
    }
    mOsmTiles->InitLevel0Patches();
    // The cache index is read on the first call of the process only.
    mOsmTiles->InitFileCache(mPaths.mOsmCacheDir, false);
    // This follows InitFileCache because the cached tiles are looked up through the index that
    // call sets up.
    TestOsmCacheTiles();
    mOsmTiles->SetProfileSwitch(GetFlag(EG3D_FLAG_PROFILESHOW));
    // Without the shipped level-3 tiles the globe would be bare under the finer tiles:
    // the base texture is the ground then.
    if (!HasLevel3Tiles()) {
        // DrawStars and DrawHalo leave the depth test off, so it is switched on again before the
        // base globe is drawn.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawErdeLevel0();
    }
    mOsmTiles->DrawTiles(*this);
}

bool CG3D_Engine::HasLevel3Tiles() const
{
    if (!mOsmTiles || !mOsmTiles->HasLevel3())
        return false;
    // A single valid record is enough. The base texture is dropped as soon as one of the level-3
    // tiles is there.
    for (int i = 0; i < COsmTileApi::kLevel3Tiles; ++i)
        if (mOsmTiles->Level3Record(i).mValid)
            return true;
    return false;
}

void CG3D_Engine::TestOsmCacheTiles()
{
    if (mOsmTileLayer)
        mOsmTileLayer->TestOsmCacheTiles();
}

int CG3D_Engine::OsmLevelFor(double distanceKm, double latitude, int source)
{
    int base = 18;
    // Between 1000 and 10000 km, both ends excluded, high latitudes get a coarser level. At 2000
    // km the term is 12, so the equator gets level 6, latitude 55 gets 5 and latitude 65 gets 4.
    if (distanceKm > 1000.0 && distanceKm < 10000.0) {
        const double lat = std::fabs(latitude);
        base = lat > 60.0 ? 16 : lat > 50.0 ? 17 : 18;
    }
    int level = base - int(1.1 * std::log2(1.5 * distanceKm));
    // Source 0 may go up to level 19, the others stop at 12. At 10 km the formula gives 14, which
    // source 0 keeps and the others lower to 12.
    const int cap = source == 0 ? 19 : 12;
    if (level > cap)
        level = cap;
    // Far views would fall below the coarsest level in use: at 20000 km the formula gives 2, which
    // becomes 3.
    if (level <= 3)
        level = 3;
    return level;
}

// The latitude of the view is the negated rotation angle. The perspective limits are set from the
// same level even when there is no tile object.
void CG3D_Engine::SetOsmLevelForView()
{
    const int level = OsmLevelFor(mAbstandErde, -mRotLati, mOsmServerKind);
    if (mOsmTiles)
        mOsmTiles->mTileLevel = level;
    COsmApi::SetPerspMinMax(level);
}

void CG3D_Engine::GetNeededOsmTiles(EOsmServer source, int level, double longitude, double latitude,
                                    std::deque<SOsmTile> &request, bool atlasMaps)
{
    if (mOsmTileLayer)
        mOsmTileLayer->GetNeededOsmTiles(source, level, longitude, latitude, request, atlasMaps);
}

void CG3D_Engine::SetOsmTile(const char *data, unsigned size, const SOsmTile &tile, EContentType type)
{
    if (mOsmTileLayer)
        mOsmTileLayer->SetOsmTile(data, size, tile, type);
}

void CG3D_Engine::SetOsmTileEmpty(const SOsmTile &tile)
{
    if (mOsmTileLayer)
        mOsmTileLayer->SetOsmTileEmpty(tile);
}

void CG3D_Engine::SetOsmTileFile(const char *dataFile, int64_t position, int size, const SOsmTile &tile)
{
    if (mOsmTileLayer)
        mOsmTileLayer->SetOsmTileFile(dataFile, position, size, tile);
}

void CG3D_Engine::SetOsmTileFileNotEmpty(const char *dataFile, int64_t position, int size, const SOsmTile &tile)
{
    if (mOsmTileLayer)
        mOsmTileLayer->SetOsmTileFileNotEmpty(dataFile, position, size, tile);
}

EOsmServer CG3D_Engine::GetOsmServer() const
{
    return mOsmApi ? mOsmApi->mOsmServer : EOSM_SATELLITE;
}

void CG3D_Engine::ClearOsmCacheFiles()
{
    // The list is static, so it can be cleared without an mOsmTiles object.
    CG3D_OsmTiles::StaticCacheFiles().clear();
}

// Finds the segment and coordinates under the cursor from the colour-coded pixel there. The
// segment pointer may be null, the longitude and latitude pointers may not.
bool CG3D_Engine::GetCursorSegmentOsm(int x, int y, CSegment *seg, double *longitude, double *latitude,
                                      short *height)
{
    CPixel32 pixel{};
    if (!ReadOsmPixelFromKalib(x, y, &pixel) || !mOsmTileLayer) {
        // The failed result keeps the caller's segment type, which is read before the assignment
        // replaces it. Since -1 is also a possible coordinate, callers have to go by the return
        // value; the height is not written here.
        if (seg)
            *seg = CSegment(-1, -1, 0, seg->mType);
        *longitude = -1.0;
        *latitude = -1.0;
        return false;
    }
    return mOsmTileLayer->DecodeCursorPixel(pixel, seg, longitude, latitude, height);
}

bool CG3D_Engine::ShowOsmCopyright() const
{
    return mOsmTileLayer && mOsmTileLayer->ShowOsmCopyright();
}

void CG3D_Engine::SetOsmLevel(int level)
{
    if (mOsmApi)
        mOsmApi->mTileLevel = level;
}

int CG3D_Engine::GetOsmLevel() const
{
    return mOsmApi ? mOsmApi->mTileLevel : 0;
}

void CG3D_Engine::SetOsmTransparenz(int value)
{
    if (mOsmApi)
        mOsmApi->mTransparency = value;
    // The redraw is requested even without mOsmApi, so the caller can count on a new frame.
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::SetOsmLoadMode(int mode)
{
    if (mOsmApi)
        mOsmApi->mLoadMode = mode;
}

void CG3D_Engine::SwitchOsmPolygonMode()
{
    if (mOsmApi)
        mOsmApi->mWireFrame = !mOsmApi->mWireFrame;
}

void CG3D_Engine::InvalidateOsmTiles()
{
    if (mOsmApi)
        mOsmApi->InvalidateAll();
}

void CG3D_Engine::ResetNewOsmPatches()
{
    if (mOsmApi)
        mOsmApi->ResetNewOsmPatches();
}

void CG3D_Engine::CheckProfileCache()
{
    if (mOsmApi)
        mOsmApi->CheckProfileCache();
}

void CG3D_Engine::DrawOsmTilesKalib()
{
    if (mOsmTiles)
        mOsmTiles->DrawKalibTiles(mKalibTexture.mTexId);
}

// Uses the same texture id as DrawOsmTilesKalib. The two must stay on one texture for the pixel
// read to match what was drawn.
bool CG3D_Engine::ReadOsmPixelFromKalib(int x, int y, CPixel32 *pixel)
{
    return mOsmTiles && mOsmTiles->ReadOsmPixelFromKalib(mKalibTexture.mTexId, x, y, pixel);
}

void CG3D_Engine::DrawOsmTilesColorCode()
{
    if (mOsmTiles)
        mOsmTiles->DrawColorCodeTiles();
}

void CG3D_Engine::GetTownsOsm(const std::deque<SOsmTile> &tiles, int level)
{
    if (mTownEngine)
        mTownEngine->NewVisibleSegmentsOsm(tiles, level);
}
