/*
 * Reads the drawn picture back from OpenGL, pastes a logo into its corner, keeps a marker file
 * that shows whether an earlier run ended properly, and converts heights and positions for the
 * globe. GetScreen delivers red first while InsertLogo writes blue first, so the channels must be
 * swapped between the two. The projection relies on matrices and a viewport stored in the engine
 * beforehand.
 */
#include "CG3D_Engine.h"

#include "CBlockOperationsT.h"
#include "CFileIO.h"
#include "CGraflibPng.h"
#include "GlobalMetrics.h"
#include "NStringTool.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {
constexpr const char *kFailSafeLine = "Velmora Ravave Online - failsafe file \n";

// The logo as 24-bit pixels in blue-green-red order, the order of a captured picture
// once it is ready for the PNG writer. False when the depth cannot be converted.
bool ToBgr24(CGraflibPng &logo)
{
    const int n = logo.mWidth * logo.mHeight;
    const int bytes = int(logo.mBits / 8);
    if (!logo.mData || n <= 0 || (bytes != 1 && bytes != 3 && bytes != 4))
        return false;
    auto *out = new unsigned char[size_t(n) * 3];
    for (int i = 0; i < n; ++i) {
        const unsigned char *p = logo.mData + size_t(i) * bytes;
        const unsigned char r = p[0];
        const unsigned char g = bytes == 1 ? p[0] : p[1];
        const unsigned char b = bytes == 1 ? p[0] : p[2];
        out[i * 3] = b;
        out[i * 3 + 1] = g;
        out[i * 3 + 2] = r;
    }
    // The old pixels are freed only on success; after a false return the logo still owns them and
    // InsertLogo deletes them.
    delete[] logo.mData;
    logo.mData = out;
    logo.mBits = 24;
    return true;
}
} // namespace

void CG3D_Engine::GetScreen(int x0, int y0, CDataRect *image)
{
    // Sizes are rounded down to multiples of 16, so a width of 1366 becomes 1360.
    const int w = int(GlobalWindowWidth()) / 16 * 16;
    const int h = int(GlobalWindowHeightValue()) / 16 * 16;
    if (!image || w <= x0 || h <= y0 || x0 < 0 || y0 < 0)
        return;
    // The old pointer is overwritten, so the rect must come in empty; the caller owns the new
    // buffer.
    image->mData = new unsigned char[size_t(w) * size_t(h) * 3];
    image->mWidth = w - x0;
    image->mHeight = h - y0;
    image->mBits = 24;
    // The default alignment of 4 would pad rows: 1359 pixels take 4077 bytes but would be stored
    // as 4080.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reading starts at the window's bottom row, so y0 cuts rows off the top.
    glReadPixels(x0, 0, w - x0, h - y0, GL_RGB, GL_UNSIGNED_BYTE, image->mData);
}

void CG3D_Engine::InsertLogo(CDataRect *image, const char *pngPath)
{
    if (!image || !image->mData || image->mBits != 24 || !pngPath)
        return;
    CGraflibPng logo;
    if (!logo.Read(pngPath, nullptr) || !ToBgr24(logo)) {
        delete[] logo.mData;
        return;
    }
    const float f = GlobalRetinaScaleFactor();
    if (f > 1.0f && !logo.DownScaleFix2(int(f * logo.mWidth), int(f * logo.mHeight))) {
        delete[] logo.mData;
        return;
    }
    const float margin = 8.0f * (f > 1.0f ? f : 1.0f);
    const int x = int(image->mWidth - logo.mWidth - margin);
    const int y = int(image->mHeight - logo.mHeight - margin);
    // A logo larger than the picture is left out rather than written past its rows.
    if (x >= 0 && y >= 0)
        CBlockOperationsT<SGlobeRules>::CopyBlock2(image, &logo, x, y, logo.mWidth, logo.mHeight, 3);
    delete[] logo.mData;
    logo.mData = nullptr;
}

bool CG3D_Engine::FailSafe(const char *applicationName, int mode)
{
    if (mode != EFAILSAFE_TEST && mode != EFAILSAFE_REMOVE)
        return false;
    const std::string path = CPaths::GetBaseDir(applicationName) + GlobalPathDif() + "failsafe.txt";
    if (mode == EFAILSAFE_REMOVE) {
        std::remove(path.c_str());
        return false;
    }
    // This must be asked before the file is written, or the answer would be true on every start.
    const bool existed = CFileIO::FileExists(path.c_str());
    CFileIO file;
    if (file.OpenFileWrite(path.c_str(), std::ios::binary)) {
        file.WriteString(kFailSafeLine);
        file.CloseFile();
    }
    return existed;
}

double CG3D_Engine::GetProjectAltitude(double heightInMetres) const
{
    return (heightInMetres + 1.0) * mProfileScale / 254900.0;
}

// Longitude and latitude 0 lie at (-25, 0, 0) for height 0, and mHeight is in scene units. Points
// on the far side of the globe are projected too. On failure the block keeps its old window
// values.
bool CG3D_Engine::TransformLongLati2D(SG3D_TransformBlock *block) const
{
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const double r = 25.0 + block->mHeight;
    const double la = block->mLati * kDegToRad;
    const double lo = block->mLong * kDegToRad;
    const double x = float(-r * std::cos(la) * std::cos(lo));
    const double y = r * std::sin(la);
    const double z = float(r * std::cos(la) * std::sin(lo));
    double wx = 0, wy = 0, wz = 0;
    if (gluProject(x, y, z, mModelview, mProjection, mViewport, &wx, &wy, &wz) != GL_TRUE)
        return false;
    block->mWinX = wx;
    block->mWinY = wy;
    block->mWinZ = wz;
    return true;
}
