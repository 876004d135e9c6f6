#include "CG3D_Engine.h"

#include "CG3D_OsmTiles.h"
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
        if (GetFlag(EG3D_FLAG_STARS))
            DrawStars();
        if (GetFlag(EG3D_FLAG_HALO))
            DrawHalo();
    }
    mOsmTiles->InitLevel0Patches();
    // The cache index is read on the first call of the process only.
    mOsmTiles->InitFileCache(mPaths.mOsmCacheDir, false);
    TestOsmCacheTiles();
    mOsmTiles->SetProfileSwitch(GetFlag(EG3D_FLAG_PROFILESHOW));
    // Without the shipped level-3 tiles the globe would be bare under the finer tiles:
    // the base texture is the ground then.
    if (!HasLevel3Tiles()) {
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
    if (distanceKm > 1000.0 && distanceKm < 10000.0) {
        const double lat = std::fabs(latitude);
        base = lat > 60.0 ? 16 : lat > 50.0 ? 17 : 18;
    }
    int level = base - int(1.1 * std::log2(1.5 * distanceKm));
    const int cap = source == 0 ? 19 : 12;
    if (level > cap)
        level = cap;
    if (level <= 3)
        level = 3;
    return level;
}

void CG3D_Engine::SetOsmLevelForView()
{
    const int level = OsmLevelFor(mAbstandErde, -mRotLati, mOsmServerKind);
    if (mOsmTiles)
        mOsmTiles->mTileLevel = level;
    COsmApi::SetPerspMinMax(level);
}
