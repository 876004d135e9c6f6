// The engine's handling of the globe server's data messages: town segments into the town
// layer, place searches into the result list, the cache-version test at start and the
// town layer's pointer forwards.
#include "CG3D_Engine.h"

#include "CCacheVersions.h"
#include "CG3D_TownEngine.h"
#include "COsmApi.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"

#include <cmath>

// Builds a new message handler for each call. The two callbacks hold a raw pointer to the town
// engine and the font is a pointer into it, so the returned object must not be kept beyond the
// life of mTownEngine. Without a town engine the receiver stays as constructed, and the search
// results and the temp path are still passed.
CServerMessages CG3D_Engine::ServerMessages()
{
    CServerMessages::STownReceiver receiver;
    if (mTownEngine) {
        CG3D_TownEngine *towns = mTownEngine.get();
        receiver.insertSegment = [towns](const CSegment &segment) { return towns->InsertSegment(segment); };
        receiver.addTown = [towns](CTown *town) { return towns->AddTown(town); };
        receiver.font = &towns->mFontTableau1;
    }
    return CServerMessages(receiver, &mOrtSuchErgebnis, mPaths.mTemp);
}

// Once the message has been handled, the town engine is asked whether it now holds the segment. If
// it does not, the segment is reported as failed, whatever type the message had. The type is
// returned unchanged, and a null segment skips the check.
int CG3D_Engine::ProcessCacheData(const char *data, int size, CSegment *segment)
{
    const int type = ServerMessages().ProcessCacheData(data, size, segment);
    if (segment && mTownEngine && !mTownEngine->HasSegment(*segment))
        TownSegmentFailed(*segment);
    return type;
}

void CG3D_Engine::TownSegmentFailed(const CSegment &segment)
{
    if (mTownEngine)
        mTownEngine->SegmentFailed(segment);
}

void CG3D_Engine::ProcessTownData(const char *data, int size, CSegment *segment)
{
    ServerMessages().ProcessTownData(data, size, segment);
}

void CG3D_Engine::ProcessTownSearchData(const char *data, int size)
{
    ServerMessages().ProcessTownSearchData(data, size);
}

void CG3D_Engine::ProcessDataFinished()
{
    if (mTownEngine)
        mTownEngine->CreateDrawingVectorOsm();
}

void CG3D_Engine::WriteMalformedMessage(const char *data, int size)
{
    ServerMessages().WriteMalformedMessage(data, size);
}

int CG3D_Engine::TestLegendData(const char *data, int size)
{
    return ServerMessages().TestLegendData(data, size);
}

bool CG3D_Engine::TestJpegData(const void *data, int size)
{
    return CServerMessages::TestJpegData(data, size);
}

// The three cache versions kept by the engine are passed in the order textures, lines, maps. The
// callback captures this, so it must run while the engine exists.
bool CG3D_Engine::CacheVersionTest(std::vector<std::string> &folders, std::vector<std::string> & /*files*/)
{
    const CCacheVersions::SVersions server{mCacheVersionTextures, mCacheVersionLines, mCacheVersionMaps};
    return CCacheVersions::CacheVersionTest(mPaths.mCacheDir, server, mPaths.mVelmoraMapsDir, folders, [this] {
        // The files go even when the cache was not opened yet; the fresh one starts empty.
        COsmApi::DeleteCacheFiles(mPaths.mOsmCacheDir);
        // The old files are deleted before the index is built again, so the new index cannot pick
        // up entries for them.
        if (mOsmApi)
            mOsmApi->InitFileCache(mPaths.mOsmCacheDir, true);
    });
}

// Init runs before every lookup, so no caller has to prepare the table first.
const char *CG3D_Engine::GetCountryName(const char *code)
{
    mCountryNames.Init();
    return mCountryNames.GetName(code);
}

// The reset comes first, then the current visible segments and level are handed in again, so the
// emptied layer is given the present view without waiting for the next change of it.
void CG3D_Engine::ResetTowns()
{
    if (!mTownEngine)
        return;
    mTownEngine->ResetTowns();
    mTownEngine->NewVisibleSegments(mVisibleSegments, mLevel);
}

// Scales widget coordinates to window pixels and turns the y axis over, as the window counts from
// the bottom. With factor 2 and a window height of 1000, the point (100, 30) becomes (200, 940).
// Fractions are cut off towards zero.
void CG3D_Engine::WidgetToWindow(int x, int y, int *windowX, int *windowY)
{
    const double factor = GlobalRetinaScaleFactor();
    *windowX = static_cast<int>(std::trunc(factor * x));
    *windowY = static_cast<int>(std::trunc(GlobalWindowHeight() - factor * y));
}

bool CG3D_Engine::InTown(int x, int y, CTown **town)
{
    if (!mTownEngine)
        return false;
    int wx = 0;
    int wy = 0;
    WidgetToWindow(x, y, &wx, &wy);
    CTown *found = mTownEngine->InTown(wx, wy);
    // The town pointer is optional. A miss stores null in it, but without a town engine it is left
    // untouched.
    if (town)
        *town = found;
    return found != nullptr;
}

bool CG3D_Engine::TestTownRollover(int x, int y)
{
    // With interactions switched off the town engine is not asked at all, so its rollover state
    // stays as it was.
    if (!GetFlag(EG3D_FLAG_INTERACTIONS) || !mTownEngine)
        return false;
    int wx = 0;
    int wy = 0;
    WidgetToWindow(x, y, &wx, &wy);
    return mTownEngine->TestTownRollover(wx, wy);
}

bool CG3D_Engine::ResetTownRollover()
{
    return mTownEngine && mTownEngine->ResetTownRollover();
}
