/*
 * Builds drawable patches from web-map tiles. SetTexture passes each arriving layer to StoreLayer;
 * a temporary result gets a patch at once from its base image, and a complete one is merged and
 * built into a pool slot. One slot number addresses both the pool record and its mesh in
 * mDocPatches, so the two must be filled and cleared together. The level-3 patches live in arrays
 * of their own: InitLevel0Patches makes their shapes and notes where the pictures lie, and
 * UploadLevel3Picture decodes one when it is needed.
 */
#include "COsmTileApi.h"

#include "CGraflibJpeg.h"
#include "CSegmentContainer.h"
#include "EngineConstants.h"
#include "OsmTileGlobals.h"
#include "ResourcePaths.h"
#include "TraceHooks.h"

namespace {

constexpr int kLevel3 = 3;
constexpr int kContainerBits = 6;

// A JPEG read from a byte range of a file; no pixels when it cannot be read.
CDataRect ReadJpeg(const std::string &path, unsigned offset, unsigned size)
{
    CDataRect image;
    if (offset == 0 || size == 0)
        return image;
    CGraflibJpeg jpeg;
    CGraflibJpeg::SFileReadInfo info;
    info.mFilePosition = offset;
    info.mFileSize = int(size);
    if (jpeg.Read(path.c_str(), &info)) {
        image.mData = jpeg.mData;
        image.mWidth = jpeg.mWidth;
        image.mHeight = jpeg.mHeight;
        image.mBits = jpeg.mBits;
        // The buffer now belongs to the returned image; the decoder must not keep a pointer to it.
        jpeg.mData = nullptr;
    }
    return image;
}

// Whether a byte range of a file starts a JPEG picture the decoder takes.
bool IsJpeg(const std::string &path, unsigned offset, unsigned size)
{
    if (offset == 0 || size == 0)
        return false;
    CGraflibJpeg jpeg;
    return jpeg.GetSize(path.c_str(), int(offset), int(size));
}

} // namespace

// The base class is constructed first, so PoolSize() can already be asked for the number of
// meshes.
COsmTileApi::COsmTileApi() : mDocPatches(std::make_unique<CGL_DocumentPatch[]>(size_t(PoolSize()))) {}

COsmTileApi::~COsmTileApi() = default;

void COsmTileApi::Build(int slot, const SLatLonBox &box, const CDataRect *base, const CDataRect *grid, double factor,
                        int level)
{
    CGL_DocumentPatch &patch = mDocPatches[size_t(slot)];
    // The slot may still hold a mesh, such as the temporary patch that the complete tile replaces.
    patch.Clear();
    patch.InitDocumentPatchSphericalMercator(&box, base, grid, factor, level);
}

void COsmTileApi::SetTexture(CDataRect *image, const SOsmTile &tile)
{
    // Stays raised during the whole call, so the early return has to lower it as well as the
    // normal end.
    SetGlobalSetTextureProgress(1);
    const SStoredLayer stored = StoreLayer(image, tile);
    SOsmNewPatch *record = stored.record;
    if (!record) {
        SetGlobalSetTextureProgress(0);
        return;
    }
    if (stored.temporary)
        SetTempPatch(record, tile);

    if (record->mFlags.Complete()) {
        // A tile that already shows a temporary patch is finished in that same slot; only a tile
        // without one takes a free slot.
        const int slot = record->mTempPatch >= 0 ? record->mTempPatch : FindFreePatch();
        record->mTempPatch = -1;
        if (slot < 0) {
            GlobalDebug("***** NO FREE PATCH", kTraceLoading);
            // With no slot to build into, the collected layers are dropped, and the reset of the
            // flags below empties the record too.
            record->DeleteData();
        } else {
            COsmPatch &target = Patch(slot);
            target.mFlags = record->mFlags;
            target.mKey = record->mKey;
            // Only a tile of the current level gets its overlays, merged into the base image one
            // after the other. With streets and borders present, that is two merges, with 0.5 and
            // then 1.0.
            if (tile.mLevel == mTileLevel) {
                const std::pair<uint32_t, std::pair<CDataRect *, float>> overlays[] = {
                    {EOSM_LAYER_STREETS, {&record->mStreets, 0.5f}},
                    {EOSM_LAYER_RAILWAYS, {&record->mRailways, 0.7f}},
                    {EOSM_LAYER_BORDERS, {&record->mBorders, 1.0f}},
                    {EOSM_LAYER_LOCALBORDERS, {&record->mLocalBorders, 1.0f}}};
                for (const auto &overlay : overlays)
                    if (record->mFlags.mPresent & overlay.first)
                        MergePatch(&record->mBase, overlay.second.first, overlay.second.second);
            }
            const bool withGrid = (record->mFlags.mPresent & EOSM_LAYER_ELEVATION) != 0;
            Build(slot, CorrectedBox(record->mKey, tile.mSource), &record->mBase, withGrid ? &record->mGrid : nullptr,
                  GetProfileScale(), tile.mLevel);
            // Has to follow Build, which reads the base image and the grid out of the record.
            record->DeleteData();
            target.mTemporary = 0;
            target.mFree = 0;
            target.mValid = 1;
        }
        record->mFlags = SOsmTileFlags{0, 0};
    }
    SetGlobalSetTextureProgress(0);
}

void COsmTileApi::SetTempPatch(SOsmNewPatch *record, const SOsmTile &tile)
{
    // A newer base image replaces the temporary patch in its own slot.
    const int slot = record->mTempPatch >= 0 ? record->mTempPatch : FindFreePatch();
    if (slot < 0)
        return;
    COsmPatch &target = Patch(slot);
    target.mFlags = record->mFlags;
    target.mKey = record->mKey;
    // Uses neither grid nor overlays and leaves the record's data alone, since later layers still
    // complete it.
    Build(slot, CorrectedBox(tile, tile.mSource), &record->mBase, nullptr, 1.0, tile.mLevel);
    target.mTemporary = 1;
    target.mFree = 0;
    target.mValid = 1;
    // Remembered so that SetTexture, or a newer base image, finds this slot again.
    record->mTempPatch = slot;
}

void COsmTileApi::InitLevel0Patches()
{
    // The arrays count as present even if no tile was accepted, so nothing is read again until
    // ReleaseLevel3Patches has run.
    if (mLevel3)
        return;
    mLevel3Path = gpa(mLevel3Folder + (mOsmServer == EOSM_PHYSICAL ? "/1_3_0_0.scont" : "/0_3_0_0.scont"));
    mLevel3 = std::make_unique<COsmPatch[]>(kLevel3Tiles);
    mLevel3Patches = std::make_unique<CGL_DocumentPatch[]>(kLevel3Tiles);
    mLevel3Pictures = std::make_unique<SLevel3Picture[]>(kLevel3Tiles);
    int next = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            unsigned offset = 0;
            unsigned size = 0;
            if (!NSegCont::CSegmentContainer::GetSegmentIndexStr(mLevel3Path, kContainerBits, x, y, &offset, &size))
                continue;
            // The header tells a picture from garbage; the pixels are decoded when the patch is
            // first drawn, so the start decodes only the tiles its first view shows.
            if (!IsJpeg(mLevel3Path, offset, size))
                continue;
            // Accepted tiles are packed without gaps, so an index is not y * 8 + x: if tile (0, 0)
            // is skipped, tile (1, 0) gets index 0.
            COsmPatch &record = mLevel3[size_t(next)];
            record.mKey = SOsmTile(mOsmServer, kLevel3, x, y, 0);
            const SLatLonBox box = mOsmServer == EOSM_SATELLITE ? CorrectedBox(record.mKey, EOSM_SATELLITE)
                                                                : GetLatLonBox(record.mKey);
            mLevel3Patches[size_t(next)].InitShapeSphericalMercator(&box, nullptr, 1.0, kLevel3);
            mLevel3Pictures[size_t(next)] = SLevel3Picture{offset, size};
            record.mValid = 1;
            ++next;
        }
    }
}

void COsmTileApi::SlotReleased(int slot)
{
    if (mDocPatches)
        mDocPatches[size_t(slot)].Clear();
}

// Replaces the whole array, so references taken earlier from SlotPatch are no longer valid.
void COsmTileApi::PoolResized(int count)
{
    // The old patches were cleared when their slots were released.
    mDocPatches = std::make_unique<CGL_DocumentPatch[]>(size_t(count));
}

bool COsmTileApi::UploadLevel3Picture(int i) const
{
    if (!mLevel3Pictures || mLevel3Pictures[size_t(i)].mSize == 0)
        return true;
    SLevel3Picture &waiting = mLevel3Pictures[size_t(i)];
    CDataRect picture = ReadJpeg(mLevel3Path, waiting.mOffset, waiting.mSize);
    // Emptied before the result is checked, so a picture that fails to decode is not read again on
    // the next draw.
    waiting = SLevel3Picture{};
    if (!picture.mData) {
        // A picture whose header read well and whose pixels do not: the patch is left out, as
        // one that could not be read at all.
        mLevel3Patches[size_t(i)].Clear();
        mLevel3[size_t(i)].mValid = 0;
        return false;
    }
    Brighten(&picture);
    mLevel3Patches[size_t(i)].LoadTilePicture(&picture);
    // The pixels are needed only until the patch has loaded them.
    picture.DeleteData();
    return true;
}

void COsmTileApi::ReleaseLevel3Patches()
{
    mLevel3Pictures.reset();
    if (mLevel3Patches)
        for (int i = 0; i < kLevel3Tiles; ++i)
            mLevel3Patches[size_t(i)].Clear();
    mLevel3Patches.reset();
    // InitLevel0Patches tests this pointer, so resetting it lets the set be built anew, for
    // instance for another source.
    mLevel3.reset();
}
