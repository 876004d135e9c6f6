/*
 * Works out which map tiles a view needs, looks after the pool of finished patches and collects
 * arriving layers in pending records. GetNeededOsmTiles walks the offsets around the centre tile,
 * adds coarser tiles for each, releases unwanted pool slots and lists what is not shown yet. An
 * image that arrives passes through StoreLayer, which takes its pixels and files them in the
 * record of the same place. Visible tiles, clip planes and offset fields are shared by all
 * objects, while pool, records and layer bits belong to one. CalcVisibleOsmTiles should run before
 * GetNeededOsmTiles, whose cleanup drops records outside the visible list.
 */
#include "COsmApi.h"

#include "COsmProfileCache.h"
#include "NStringTool.h"
#include "OsmTileGlobals.h"
#include "TraceHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// What every user of the tile manager shares: one copy in the program.
struct COsmApi::SClassState {
    std::deque<SOsmTile> visibleTiles;
    int visibleLevel = 0;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    std::unique_ptr<CKoorField> fields[3];
};

COsmApi::COsmApi()
    : mPatches(std::make_unique<COsmPatch[]>(size_t(mPoolSize))), mNewPatches(std::make_unique<SOsmNewPatch[]>(kPendingRecords))
{
}

COsmApi::~COsmApi() = default;

// The state is built on the first call, so it does not depend on the order in which other statics
// are initialised.
COsmApi::SClassState &COsmApi::State()
{
    static SClassState state;
    return state;
}

// Also destroys the offset fields, so references obtained from GetKoorField must not be used
// afterwards.
void COsmApi::ResetClassStateForTest()
{
    State() = SClassState();
}

// Web Mercator numbering for degrees, with y counted from the north. Longitude 13.4 and latitude
// 52.5 at level 4 give 8.59 and 5.25, so tile 8, 5. Longitude 180 gives x = n, one past the last
// column, which the callers wrap to 0. The poles have no finite y.
void COsmApi::LongLatiToTileNumber(const double &longitude, const double &latitude, int level, int &x, int &y)
{
    const double n = std::pow(2.0, level);
    const double phi = latitude * M_PI / 180.0;
    x = int((longitude + 180.0) / 360.0 * n);
    y = int((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * n);
}

void COsmApi::TileNumberToLongLati(int level, int x, int y, double &longitude, double &latitude)
{
    TileNumberToLongLatiPrecision(level, x, y, longitude, latitude);
}

// Inverse of LongLatiToTileNumber, except that the result is in radians. Fractional x and y name
// points inside a tile. y = 0 gives 1.4844, about 85.05 degrees, the northern edge of the
// projection.
void COsmApi::TileNumberToLongLatiPrecision(int level, double x, double y, double &longitude, double &latitude)
{
    const double n = std::pow(2.0, level);
    longitude = (x / n * 360.0 - 180.0) * M_PI / 180.0;
    latitude = std::atan(std::sinh(M_PI * (1.0 - 2.0 * y / n)));
}

// The east and south edges are the north-west corner of the tile at x + 1, y + 1, so neighbouring
// tiles share exactly the same edge values. The box is in radians.
SLatLonBox COsmApi::GetLatLonBox(const SOsmTile &tile)
{
    SLatLonBox box;
    TileNumberToLongLati(tile.mLevel, tile.mX, tile.mY, box.mWest, box.mNorth);
    TileNumberToLongLati(tile.mLevel, tile.mX + 1, tile.mY + 1, box.mEast, box.mSouth);
    return box;
}

// Both planes halve with each level while their ratio stays 1 to 10000: level 3 gives 1 and 10000,
// level 4 gives 0.5 and 5000.
void COsmApi::SetPerspMinMax(int level)
{
    const float scale = float(std::pow(2.0, level));
    State().nearPlane = 8.0f / scale;
    State().farPlane = 80000.0f / scale;
}

float COsmApi::GetNearPlane()
{
    return State().nearPlane;
}

float COsmApi::GetFarPlane()
{
    return State().farPlane;
}

const CKoorField &COsmApi::GetKoorField(int index)
{
    SClassState &state = State();
    // The three fields are built together, so the first one stands for all. The index is not
    // checked and must be 0 to 2.
    if (!state.fields[0]) {
        const int rows[3] = {6, 6, 8};
        for (int i = 0; i < 3; ++i) {
            state.fields[i] = std::make_unique<CKoorField>();
            state.fields[i]->CalcKoorField(12, rows[i]);
        }
    }
    return *state.fields[index];
}

// A tilt above 22 decides alone; otherwise the latitude counts, north and south alike. It is cut
// to whole degrees, so 39.9 still gives 0, 40 to just under 60 gives 1, and anything from 60 gives
// 2.
int COsmApi::ChooseKoorField(double latitude, double tilt)
{
    if (tilt > 22.0)
        return 2;
    const int a = int(std::fabs(latitude));
    if (a <= 39)
        return 0;
    return a < 60 ? 1 : 2;
}

void COsmApi::CalcVisibleOsmTiles(int level, double longitude, double latitude, double tilt)
{
    SClassState &state = State();
    // Stored before the early exits: below level 3 the level changes while the former tile list
    // stays.
    state.visibleLevel = level;
    if (level < 3)
        return;
    state.visibleTiles.clear();
    if (level == 3) {
        // Level 3 has 8 by 8 tiles, so the whole world is listed and the position does not matter.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                state.visibleTiles.emplace_back(EOSM_NONE, 3, x, y, 0);
        return;
    }
    // Tile numbers of deeper levels do not fit the key's 32-bit fields.
    if (level > 30)
        return;
    const CKoorField &field = GetKoorField(ChooseKoorField(latitude, tilt));
    const int n = 1 << level;
    int x0 = 0, y0 = 0;
    LongLatiToTileNumber(longitude, latitude, level, x0, y0);
    for (const CKoorField::SOffset &offset : field.Offsets()) {
        // Columns wrap at the date line: at level 4, x0 = 15 with dx = 2 gives 17 - 16 = 1. One
        // correction is enough while the offset is no larger than n.
        int x = x0 + offset.dx;
        if (x >= n)
            x -= n;
        else if (x < 0)
            x += n;
        const int y = y0 + offset.dy;
        // Rows do not wrap; beyond the northern or southern edge there is no tile.
        if (y < 0 || y >= n)
            continue;
        state.visibleTiles.emplace_back(EOSM_NONE, level, x, y, 0);
    }
}

const std::deque<SOsmTile> &COsmApi::GetVisibleOsmTiles()
{
    return State().visibleTiles;
}

int COsmApi::GetVisibleLevel()
{
    return State().visibleLevel;
}

EContentType COsmApi::GetContentType(const std::string &value)
{
    std::vector<std::string> pieces;
    NStringTool::Split(value, &pieces, ';');
    // Parameters after a semicolon are cut off, so "image/png;q=1" counts as "image/png". The
    // comparison is case-sensitive.
    const std::string type = pieces.size() >= 2 ? pieces[0] : value;
    if (type == "text/plain")
        return ECONTENT_TEXT;
    if (type == "image/jpeg" || type == "image/jpg")
        return ECONTENT_JPEG;
    if (type == "image/png")
        return ECONTENT_PNG;
    // The globe server's own elevation content is read like a TIFF.
    if (type == "image/tif" || type == "image/tiff" || type == "application/3dravave")
        return ECONTENT_TIFF;
    return ECONTENT_UNKNOWN;
}

// Names the one-degree cell by its south-west corner. Rounding down matters for negative values:
// latitude 47.5 and longitude -3.2 give "ASTGTM2_N47W004_dem.tif", since floor(-3.2) is -4.
std::string COsmApi::GetAsterGDEMFilenameFromLongLati(double longitude, double latitude)
{
    const int lat = int(std::floor(latitude));
    const int lon = int(std::floor(longitude));
    char name[64];
    std::snprintf(name, sizeof name, "ASTGTM2_%c%02d%c%03d_dem.tif", latitude >= 0 ? 'N' : 'S', std::abs(lat),
                  longitude >= 0 ? 'E' : 'W', std::abs(lon));
    return name;
}

// Index and data file belong together and are both removed. The results are ignored, so files that
// do not exist are no error.
void COsmApi::DeleteCacheFiles(const std::string &folder)
{
    std::remove((folder + "/osmcache.idx").c_str());
    std::remove((folder + "/osmcache.dat").c_str());
}

void COsmApi::InitFileCache(const std::string &folder, bool force)
{
    // Once opened, the cache keeps its folder; a different folder takes effect only with force.
    if (mTileCacheOpened && !force)
        return;
    mTileCache.Init(folder);
    mTileCacheOpened = true;
}

int64_t COsmApi::CacheHasTile(const SOsmTile &tile, int *size) const
{
    return mTileCache.HasSegOffset(tile, size);
}

bool COsmApi::MarkCacheSegmentInvalid(const SOsmTile &tile)
{
    return mTileCache.MarkInvalid(tile);
}

std::string COsmApi::CacheDataFile() const
{
    return mTileCache.DataFile();
}

int64_t COsmApi::WriteTileToCache(const SOsmTile &tile, const void *data, int size)
{
    return int64_t(std::streamoff(mTileCache.AddToCacheOsm(&tile, data, size)));
}

// Needs level 4 or deeper and the profile switch on; otherwise height is 0. With a scale of 0 the
// result is false although height may have been filled in. The scale is not applied to the height.
bool COsmApi::GetHeight(const SOsmTile &tile, double u, double v, short &height) const
{
    height = 0;
    if (tile.mLevel < 4 || mProfileSwitch == 0.0f)
        return false;
    const bool found = COsmProfileCache::Global().GetHeight(tile, u, v, height);
    return found && GetProfileScale() != 0.0f;
}

void COsmApi::SetProfileSwitch(bool on)
{
    mProfileSwitch = on ? 1.0f : 0.0f;
}

void COsmApi::SetProfileScale(float scale, bool on)
{
    mProfileScale = scale;
    SetProfileSwitch(on);
}

// The switch is kept as a factor of 1 or 0, so switching off yields 0 and switching on again
// brings back the scale set before.
float COsmApi::GetProfileScale() const
{
    return mProfileScale * mProfileSwitch;
}

void COsmApi::CheckProfileCache() const
{
    COsmProfileCache::Global().CheckCache();
}

// ---- Patch pool and needed tiles ----

namespace {

constexpr int kOsmApiTraceLevel = 1;

// Ignores source and flags on purpose: base picture, overlays and elevation of one place come from
// different sources and must still match.
bool SamePlace(const SOsmTile &a, const SOsmTile &b)
{
    return a.mLevel == b.mLevel && a.mX == b.mX && a.mY == b.mY;
}

} // namespace

void COsmApi::SetPoolSize(int count)
{
    count = std::clamp(count, 1, kMaxPoolSize);
    if (count == mPoolSize)
        return;
    // Has to run while mPoolSize and mPatches still describe the old pool, so that each occupied
    // slot is reported as released.
    InvalidateAll();
    // Waiting records may name a slot of the old pool for their temporary patch.
    ResetNewOsmPatches();
    mPoolSize = count;
    mPatches = std::make_unique<COsmPatch[]>(size_t(count));
    // Called last, when the new pool and its size are in place.
    PoolResized(count);
}

void COsmApi::InvalidateAll()
{
    for (int i = 0; i < mPoolSize; ++i) {
        // Read before Reset, which wipes the state it depends on. Slots that were already empty
        // are not reported.
        const bool held = !mPatches[size_t(i)].mFree || mPatches[size_t(i)].mValid;
        mPatches[size_t(i)].Reset();
        if (held)
            SlotReleased(i);
    }
}

// Patches are complete only for the layers they were requested with, so a change of layers empties
// the whole pool.
void COsmApi::SwitchFlag(unsigned bits, bool on)
{
    mLayerBits = on ? (mLayerBits | bits) : (mLayerBits & ~bits);
    InvalidateAll();
}

// Satellite or physical pictures that still arrive from the former source are dropped in
// StoreLayer, which compares them with mOsmServer.
void COsmApi::SetOsmServer(EOsmServer source)
{
    mOsmServer = source;
    InvalidateAll();
    ReleaseLevel3Patches();
}

// The key is left in the slot; GetNeededOsmTiles still reads its level after the release.
void COsmApi::ReleaseSlot(int index)
{
    COsmPatch &slot = mPatches[size_t(index)];
    slot.mFree = 1;
    slot.mValid = 0;
    slot.mTemporary = 0;
    slot.mFlags = SOsmTileFlags{0, 0};
    SlotReleased(index);
}

// Appends to list without clearing it. The walk first fills set with every wanted key and needed
// with the requests. Slots are released after that, and the requests are finally filtered against
// the slots that remain.
void COsmApi::GetNeededOsmTiles(EOsmServer source, int level, double longitude, double latitude, double tilt,
                                std::vector<SOsmTile> &list, bool atlasMaps)
{
    FreePatchData();
    COsmProfileCache::Global().TestCache(GetVisibleOsmTiles());

    // Limiting the level to 0 to 30 keeps the shift within an int.
    const int n = 1 << std::max(0, std::min(level, 30));
    int x0 = 0;
    int y0 = 0;
    LongLatiToTileNumber(longitude, latitude, level, x0, y0);
    const CKoorField &field = GetKoorField(ChooseKoorField(latitude, tilt));

    std::set<SOsmTile> set;
    std::vector<SOsmTile> needed;
    // The pool does not change during the walk: its complete tiles are listed once.
    const std::set<std::array<int32_t, 5>> complete = CompleteSlots();
    for (const CKoorField::SOffset &offset : field.Offsets()) {
        const int y = y0 + offset.dy;
        if (y < 0 || y >= n)
            continue;
        int x = x0 + offset.dx;
        if (x < 0)
            x += n;
        else if (x >= n)
            x -= n;
        // Coarse tiles come first: level 10 asks for levels 4, 6, 8 and 10, so for one offset a
        // rough tile stands ahead of the finer ones in the list.
        for (int shift : {6, 4, 2, 0})
            AddTiles(shift, level, atlasMaps, x, y, source, set, needed, &complete);
    }

    for (int i = 0; i < mPoolSize; ++i) {
        COsmPatch &slot = mPatches[size_t(i)];
        // Temporary patches go in any case, the others when their full key, with source and flags,
        // is no longer wanted.
        if (!slot.mFree && (slot.mTemporary || set.count(slot.mKey) == 0))
            ReleaseSlot(i);
        // Empties slots deeper than the current level, including those marked free but still
        // valid. A slot released just above is neither, so held is false and it is not reported
        // twice.
        if (slot.mKey.mLevel > level) {
            const bool held = !slot.mFree || slot.mValid;
            slot.mFree = 1;
            slot.mFlags.mPresent = 0;
            slot.mValid = 0;
            if (held)
                SlotReleased(i);
        }
    }

    // PatchesHaveTile for every key, from one list of the valid slots.
    std::set<std::array<int32_t, 4>> shown;
    // Collected after the releases, so a tile whose slot has just been given up counts as missing.
    for (int i = 0; i < mPoolSize; ++i) {
        const COsmPatch &slot = mPatches[size_t(i)];
        if (slot.mValid)
            shown.insert({slot.mKey.mLevel, slot.mKey.mX, slot.mKey.mY, int32_t(slot.mFlags.mPresent)});
    }
    for (const SOsmTile &key : needed)
        if (shown.count({key.mLevel, key.mX, key.mY, key.mFlags}) == 0)
            list.push_back(key);
}

void COsmApi::AddTilesToTileSet(int shift, int level, bool atlasMaps, int x, int y, EOsmServer source,
                                std::set<SOsmTile> &set, std::vector<SOsmTile> &list) const
{
    // Without a prepared list AddTiles collects the complete slots itself on each call, which
    // costs a pass over the pool.
    AddTiles(shift, level, atlasMaps, x, y, source, set, list, nullptr);
}

std::set<std::array<int32_t, 5>> COsmApi::CompleteSlots() const
{
    std::set<std::array<int32_t, 5>> complete;
    for (int i = 0; i < mPoolSize; ++i) {
        const COsmPatch &slot = mPatches[size_t(i)];
        // A slot counts as complete when the layers present are exactly those its key asked for.
        if (slot.mValid && slot.mFlags.mPresent == uint32_t(slot.mKey.mFlags))
            complete.insert({slot.mKey.mSource, slot.mKey.mLevel, slot.mKey.mX, slot.mKey.mY, slot.mKey.mFlags});
    }
    return complete;
}

// Adds the tile that covers x, y at shift levels above level, together with requests for its extra
// layers. Nothing is added below level 4.
void COsmApi::AddTiles(int shift, int level, bool atlasMaps, int x, int y, EOsmServer source, std::set<SOsmTile> &set,
                       std::vector<SOsmTile> &list, const std::set<std::array<int32_t, 5>> *complete) const
{
    const int coarse = level - shift;
    if (coarse < 4)
        return;
    // Each shift by one halves the tile number: x = 530 at level 10 with shift 4 gives 33, the
    // level 6 tile above it.
    const int xc = x >> shift;
    const int yc = y >> shift;
    int32_t flags = EOSM_LAYER_BASE;
    bool elevation = false;
    // Levels 4 and 5 ask for the base picture alone. From level 6 the chosen layers join, but just
    // for the finest tile and without atlas maps. From level 10 elevation joins at every shift if
    // profiles are supported.
    if (coarse >= 6) {
        if (shift == 0 && !atlasMaps)
            flags = int32_t(mLayerBits | EOSM_LAYER_BASE);
        if (coarse >= 10 && GlobalSupportProfiles()) {
            flags |= EOSM_LAYER_ELEVATION;
            elevation = true;
        }
    }
    const SOsmTile key(source, coarse, xc, yc, flags);

    // A tile on screen complete is only noted.
    const std::array<int32_t, 5> wanted = {key.mSource, key.mLevel, key.mX, key.mY, key.mFlags};
    const bool onScreen = complete ? complete->count(wanted) != 0 : CompleteSlots().count(wanted) != 0;
    if (onScreen) {
        // Noted although nothing is requested, because GetNeededOsmTiles would otherwise release
        // the slot that shows the tile.
        set.insert(key);
        return;
    }
    // Many fine tiles share one coarse tile; a repeated key fails to insert, so its base picture
    // and overlays are requested once.
    if (set.insert(key).second) {
        list.push_back(key);
        const std::pair<uint32_t, EOsmServer> overlays[] = {{EOSM_LAYER_RAILWAYS, EOSM_RAILWAYS},
                                                            {EOSM_LAYER_STREETS, EOSM_STREETS},
                                                            {EOSM_LAYER_BORDERS, EOSM_BORDERS},
                                                            {EOSM_LAYER_LOCALBORDERS, EOSM_LOCALBORDERS}};
        for (const auto &overlay : overlays) {
            if (uint32_t(flags) & overlay.first) {
                // Only the source differs from the base request. Place and flags stay, so
                // StoreLayer puts the answer into the same record.
                SOsmTile request = key;
                request.mSource = overlay.second;
                list.push_back(request);
            }
        }
    }
    if (elevation) {
        SOsmTile request = key;
        request.mSource = EOSM_ELEVATION;
        list.push_back(request);
    }
}

// Clears records that already name a temporary patch and those whose place has left the visible
// list, which makes room for new arrivals.
void COsmApi::FreePatchData()
{
    const std::deque<SOsmTile> &visible = GetVisibleOsmTiles();
    for (int i = 0; i < kPendingRecords; ++i) {
        SOsmNewPatch &record = mNewPatches[size_t(i)];
        const bool seen = std::any_of(visible.begin(), visible.end(),
                                      [&](const SOsmTile &v) { return SamePlace(v, record.mKey); });
        if (record.mTempPatch >= 0 || !seen)
            record.DeleteData();
    }
}

void COsmApi::ResetNewOsmPatches()
{
    for (int i = 0; i < kPendingRecords; ++i)
        mNewPatches[size_t(i)].DeleteData();
}

// Looser than FindTile: the source and the flags in the slot's key do not count, just the place
// and the layers present.
bool COsmApi::PatchesHaveTile(const SOsmTile &key) const
{
    for (int i = 0; i < mPoolSize; ++i) {
        const COsmPatch &slot = mPatches[size_t(i)];
        if (slot.mValid && SamePlace(slot.mKey, key) && slot.mFlags.mPresent == uint32_t(key.mFlags))
            return true;
    }
    return false;
}

int COsmApi::FindTile(const SOsmTile &key) const
{
    for (int i = 0; i < mPoolSize; ++i) {
        const COsmPatch &slot = mPatches[size_t(i)];
        if (slot.mValid && slot.mKey.mSource == key.mSource && SamePlace(slot.mKey, key)
            && slot.mKey.mFlags == key.mFlags && slot.mFlags.mPresent == uint32_t(key.mFlags))
            return i;
    }
    return -1;
}

// Does not reserve the slot; until the caller marks it as taken, a second call returns the same
// index. A full pool gives -1.
int COsmApi::FindFreePatch() const
{
    for (int i = 0; i < mPoolSize; ++i)
        if (mPatches[size_t(i)].mFree)
            return i;
    GlobalDebug("COsmApi::FindFreePatch FAILED", kOsmApiTraceLevel);
    return -1;
}

// ---- Layers of arriving tiles ----

SOsmNewPatch *COsmApi::FindAddPatch(const SOsmTile &tile)
{
    // Layers of one place gather in one record, so a record in use is looked for first. A new one
    // is opened if there is none, and the result is null when all are taken.
    for (int i = 0; i < kPendingRecords; ++i) {
        SOsmNewPatch &record = mNewPatches[size_t(i)];
        if (record.mInUse && SamePlace(record.mKey, tile))
            return &record;
    }
    return FindBasisPatch(tile);
}

SOsmNewPatch *COsmApi::FindBasisPatch(const SOsmTile &)
{
    for (int i = 0; i < kPendingRecords; ++i) {
        SOsmNewPatch &record = mNewPatches[size_t(i)];
        if (!record.mInUse) {
            record.mFlags = SOsmTileFlags{1, 0};
            // Marks the record as taken but does not set its key. The caller must do that, or
            // later layers of the place will not find it.
            record.mInUse = 1;
            return &record;
        }
    }
    return nullptr;
}

// A gamma curve that lifts the middle tones and keeps the ends: 0 stays 0, 128 becomes 155 and 255
// stays 255. The table is computed once, on the first call.
const unsigned char *COsmApi::BrightenTable()
{
    static const struct Table {
        unsigned char t[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
                t[i] = static_cast<unsigned char>(255.0f * std::pow(float(i) / 255.0f, 0.71428573f));
        }
    } table;
    return table.t;
}

void COsmApi::Brighten(CDataRect *image)
{
    // The table applies to 24-bit pictures; 32-bit overlays and 16-bit elevation pass unchanged.
    if (!image || !image->mData || image->mBits != 24)
        return;
    const unsigned char *t = BrightenTable();
    const size_t bytes = size_t(image->mWidth) * size_t(image->mHeight) * 3;
    for (size_t i = 0; i < bytes; ++i)
        image->mData[i] = t[image->mData[i]];
}

// Blends a 32-bit overlay into a 24-bit base of the same size, in place. Other formats or sizes
// are left alone without a trace. The factor must lie between 0 and 1, or the sums can leave the
// range of a byte.
void COsmApi::MergePatch(CDataRect *base, const CDataRect *overlay, float factor) const
{
    if (!base || !overlay || !base->mData || !overlay->mData) {
        GlobalDebug("***** error: segments dont match in  COsmApi::MergePatch", kOsmApiTraceLevel);
        GlobalDebug(("***** layer0->mBits=" + std::to_string(base ? base->mBits : 0)).c_str(), kOsmApiTraceLevel);
        GlobalDebug(("***** dr->mBits=" + std::to_string(overlay ? overlay->mBits : 0)).c_str(), kOsmApiTraceLevel);
        return;
    }
    if (base->mBits != 24 || overlay->mBits != 32 || base->mWidth != overlay->mWidth
        || base->mHeight != overlay->mHeight)
        return;
    const size_t pixels = size_t(base->mWidth) * size_t(base->mHeight);
    unsigned char *b = base->mData;
    const unsigned char *o = overlay->mData;
    for (size_t i = 0; i < pixels; ++i, b += 3, o += 4) {
        if (o[3] == 0)
            continue; // blending by 0 gives the base exactly
        // Overlay alpha 255 and factor 0.5 give a = 0.5, so overlay 200 over base 100 becomes 150.
        const float a = float(o[3]) / 255.0f * factor;
        for (int c = 0; c < 3; ++c)
            b[c] = static_cast<unsigned char>(float(o[c]) * a + float(b[c]) * (1.0f - a));
    }
}

void COsmApi::To32Bit(CDataRect *image) const
{
    if (!image || !image->mData || image->mBits != 24)
        return;
    const size_t pixels = size_t(image->mWidth) * size_t(image->mHeight);
    auto *out = new unsigned char[pixels * 4];
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char *p = image->mData + i * 3;
        out[i * 4] = p[0];
        out[i * 4 + 1] = p[1];
        out[i * 4 + 2] = p[2];
        // Nearly pure green serves as the transparent colour: 5, 240, 5 gets alpha 0, while 5,
        // 235, 5 stays opaque because the limit itself is excluded.
        out[i * 4 + 3] = (p[0] < 10 && p[1] > 235 && p[2] < 10) ? 0 : 255;
    }
    image->DeleteData();
    image->mData = out;
    image->mBits = 32;
}

// Moves the box of a tile to line up its picture, by amounts that halve with each level. Sources
// other than these two keep the plain box.
SLatLonBox COsmApi::CorrectedBox(const SOsmTile &tile, int source)
{
    SLatLonBox box = GetLatLonBox(tile);
    const double n = std::pow(2.0, tile.mLevel);
    // The width of one pixel in radians, for 256 pixels per tile; s is half of it. At level 0, t
    // is 0.0245.
    const double t = 2.0 * M_PI / (256.0 * n);
    const double s = M_PI / (256.0 * n);
    if (source == EOSM_SATELLITE) {
        box.mEast -= t;
        box.mWest -= t;
        box.mNorth += s;
        box.mSouth += s;
    } else if (source == EOSM_PHYSICAL) {
        // Uses the north edge before it is moved below. The cosine makes the shift smaller towards
        // the poles.
        const double shift = t * std::cos(box.mNorth);
        box.mEast += shift;
        box.mWest += shift;
        box.mNorth -= s;
        box.mSouth -= s;
    }
    return box;
}

// Takes the pixels of image in every case, so the caller keeps an image without data. They end up
// in the record or are released. A null image still opens or updates the record and sets the
// layer's bit.
COsmApi::SStoredLayer COsmApi::StoreLayer(CDataRect *image, const SOsmTile &tile)
{
    // From here on the pixels are ours; what is not kept is released.
    CDataRect layer;
    if (image) {
        // Layers carry no palette: the caller's goes before the pixels are taken.
        image->DeletePalette();
        layer = *image;
        image->mData = nullptr;
    }
    // Done before the source is looked at, so any 24-bit layer is brightened.
    Brighten(&layer);

    SStoredLayer stored;
    SOsmNewPatch *record = FindAddPatch(tile);
    if (!record) {
        layer.DeleteData();
        return stored;
    }
    // The key takes the source of the latest layer, while the place stays the same. The needed
    // flags add up over the layers.
    record->mKey = tile;
    record->mFlags.mNeeded |= uint32_t(tile.mFlags);
    stored.record = record;

    switch (tile.mSource) {
    case EOSM_SATELLITE:
    case EOSM_PHYSICAL:
        // A late picture from a source that is no longer selected is dropped; the record stays in
        // use and is still returned.
        if (tile.mSource != mOsmServer) {
            layer.DeleteData();
            break;
        }
        record->mFlags.mPresent |= EOSM_LAYER_BASE;
        SOsmNewPatch::Replace(record->mBase, layer);
        stored.temporary = mLoadMode == 0;
        break;
    case EOSM_ELEVATION:
        if (layer.mData && layer.mBits == 16) {
            const size_t samples = size_t(layer.mWidth) * size_t(layer.mHeight);
            for (size_t i = 0; i < samples; ++i) {
                int16_t v;
                std::memcpy(&v, layer.mData + 2 * i, 2);
                // Negative heights become 0 before the grid is shared, so the profile cache and
                // the record see the same values. memcpy avoids reading int16_t from a byte buffer
                // that may not be aligned.
                if (v < 0) {
                    v = 0;
                    std::memcpy(layer.mData + 2 * i, &v, 2);
                }
            }
        }
        // Set even when the layer has no pixels: the bit says that the answer has come, not that
        // there is data.
        record->mFlags.mPresent |= EOSM_LAYER_ELEVATION;
        if (layer.mData && layer.mWidth > 0 && layer.mHeight > 0)
            COsmProfileCache::Global().AddProfile(layer, tile);
        SOsmNewPatch::Replace(record->mGrid, layer);
        break;
    case EOSM_STREETS:
        record->mFlags.mPresent |= EOSM_LAYER_STREETS;
        SOsmNewPatch::Replace(record->mStreets, layer);
        break;
    case EOSM_RAILWAYS:
        record->mFlags.mPresent |= EOSM_LAYER_RAILWAYS;
        SOsmNewPatch::Replace(record->mRailways, layer);
        break;
    case EOSM_BORDERS:
        record->mFlags.mPresent |= EOSM_LAYER_BORDERS;
        SOsmNewPatch::Replace(record->mBorders, layer);
        break;
    case EOSM_LOCALBORDERS:
        record->mFlags.mPresent |= EOSM_LAYER_LOCALBORDERS;
        SOsmNewPatch::Replace(record->mLocalBorders, layer);
        break;
    default:
        // Sources from 7 upwards are stored as base pictures without a comparison with mOsmServer;
        // lower ones not named above are dropped.
        if (tile.mSource >= 7) {
            record->mFlags.mPresent |= EOSM_LAYER_BASE;
            SOsmNewPatch::Replace(record->mBase, layer);
        } else {
            layer.DeleteData();
        }
        break;
    }
    return stored;
}
