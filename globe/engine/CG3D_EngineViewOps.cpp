/*
 * Small camera and view operations of the engine. The saved camera is one static object for the
 * whole process, so a save through one engine is what a restore through another gets back.
 * ChangeProfileScale hands a new scale to the tile side and the draw tool, then asks for a reload.
 */
#include "CG3D_Engine.h"

#include "CGL_ToolDraw.h"
#include "COsmApi.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"

#include <cmath>

namespace {

// The one saved camera of the process: a reset camera until the first save.
CCamera &SavedCamera()
{
    static CCamera camera = [] {
        CCamera reset;
        reset.Reset();
        // A restore before any save therefore puts both points at the origin.
        reset.mEye = CVector3<double>(0, 0, 0);
        reset.mVispoint = CVector3<double>(0, 0, 0);
        return reset;
    }();
    return camera;
}

} // namespace

void CG3D_Engine::SaveCamera()
{
    SavedCamera() = mCamera;
}

void CG3D_Engine::RestoreCamera()
{
    mCamera = SavedCamera();
}

void CG3D_Engine::AddCameraPos(double dx, double dy, double dz)
{
    mCamera.mEye.x += dx;
    mCamera.mEye.y += dy;
    mCamera.mEye.z += dz;
}

void CG3D_Engine::AddCameraVis(double dx, double dy, double dz)
{
    mCamera.mVispoint.x += dx;
    mCamera.mVispoint.y += dy;
    mCamera.mVispoint.z += dz;
}

bool CG3D_Engine::MouseCoordinatesToOpenGL(int x, int y, int *glX, int *glY)
{
    // Scales to device pixels and flips y: with factor 2 and height 1200, (100, 50) becomes (200,
    // 1100).
    const double factor = GlobalRetinaScaleFactor();
    *glX = static_cast<int>(std::trunc(factor * x));
    *glY = static_cast<int>(std::trunc(GlobalWindowHeightValue() - factor * y));
    return true;
}

void CG3D_Engine::ChangeProfileScale(float scale)
{
    if (mOsmApi)
        mOsmApi->SetProfileScale(scale, GetFlag(EG3D_FLAG_PROFILESHOW));
    SetFlag(EG3D_FLAG_TILESOURCE, true);
    mProfileScale = scale;
    if (mDrawTool)
        mDrawTool->ReTessPolys(scale);
    SetReload(10);
}

std::string CG3D_Engine::CacheFile(const char *name) const
{
    // A null name gives the directory with a trailing slash.
    return mPaths.mCacheDir + "/" + (name ? name : "");
}
