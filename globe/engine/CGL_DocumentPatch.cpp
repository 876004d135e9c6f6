/*
 * Turns a picture and an optional height raster into a textured grid lying on a rectangle of the
 * globe. A build first uploads the picture, then stores the box, takes the grid's step counts from
 * the heights or from a fallback, derives start angles and steps from both, and lastly fills the
 * vertex arrays. That order matters, since the angle steps divide by the step counts. The draw
 * methods only replay the arrays, and those that need them do nothing while mCreated is false or
 * the arrays are absent.
 */
#include "CGL_DocumentPatch.h"

#include "CMapContainer.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace {

// Frees the pixels and zeroes size and depth as well, so that HoldsPixels rejects the raster
// afterwards. Null is accepted.
void EmptyRaster(CDataRect *raster)
{
    if (!raster)
        return;
    raster->DeleteData();
    raster->mData = nullptr;
    raster->mWidth = 0;
    raster->mHeight = 0;
    raster->mBits = 0;
}

bool HoldsPixels(const CDataRect *raster)
{
    return raster && raster->mData && raster->mWidth > 0 && raster->mHeight > 0;
}

} // namespace

CGL_DocumentPatch::~CGL_DocumentPatch()
{
    mThinned.DeleteData();
}

void CGL_DocumentPatch::SetBox(const SLatLonBox &box)
{
    mBox = box;
    mRadiusEquator = 25.0;
    mRadiusPolar = 25.0;
}

// Sets mPsegS and mPsegT on every path: first to the fallback s x t, then to one less than the
// samples per side once the heights prove usable. The result is null, the caller's own raster, or
// the thinned copy.
const CDataRect *CGL_DocumentPatch::UsableHeights(const CDataRect *heights, CDataRect *thinned, int s, int t)
{
    mPsegS = s;
    mPsegT = t;
    if (!HoldsPixels(heights))
        return nullptr;
    if (heights->mWidth < 2 || heights->mHeight < 2 || heights->mBits != 16) {
        // One sample in a direction gives no steps: the grid stays as without heights.
        GlobalDebug("***** CGL_DocumentPatch: height raster ignored, too small or not 16 bits", TRACE_PATCH2D);
        return nullptr;
    }
    mPsegS = heights->mWidth - 1;
    mPsegT = heights->mHeight - 1;
    if (heights->mWidth <= kMaxHeightSamples && heights->mHeight <= kMaxHeightSamples)
        return heights;
    // Every k-th sample, so the grid keeps within 65,536 vertices.
    const int kx = (heights->mWidth - 1 + kMaxHeightSamples - 2) / (kMaxHeightSamples - 1);
    // Both strides are (side - 1) / 255 rounded up. A side of 511 gives stride 2 and 510 / 2 + 1 =
    // 256 samples; a side of 512 gives stride 3 and 511 / 3 + 1 = 171. A short side of at least 2
    // gets stride 1 and is kept whole.
    const int ky = (heights->mHeight - 1 + kMaxHeightSamples - 2) / (kMaxHeightSamples - 1);
    const int w = (heights->mWidth - 1) / kx + 1;
    const int h = (heights->mHeight - 1) / ky + 1;
    auto *samples = new unsigned char[size_t(w) * h * 2];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(samples + (size_t(y) * w + x) * 2,
                        heights->mData + (size_t(y) * ky * heights->mWidth + size_t(x) * kx) * 2, 2);
    thinned->DeleteData();
    thinned->mData = samples;
    thinned->mWidth = w;
    thinned->mHeight = h;
    thinned->mBits = 16;
    mPsegS = w - 1;
    mPsegT = h - 1;
    return thinned;
}

// The alpha has to be merged before the upload, and the rasters may be emptied only after it. A
// null or empty alpha leaves the picture as it is, but box and image must not be null.
void CGL_DocumentPatch::InitDocumentPatch(const SLatLonBox *box, CDataRect *image, CDataRect *alpha,
                                          const CDataRect *heights, double exaggeration)
{
    if (alpha && HoldsPixels(alpha))
        image->InterleaveAlpha(alpha);
    mTexture.DeleteTexture();
    mTexture.LoadTexture(image);
    EmptyRaster(image);
    EmptyRaster(alpha);
    SetBox(*box);
    const CDataRect *usable = UsableHeights(heights, &mThinned, 32, 32);
    GlobalDebugT("mPsegS=", mPsegS, TRACE_PATCH2D);
    GlobalDebugT("mPsegT=", mPsegT, TRACE_PATCH2D);
    CreateArray(usable, exaggeration);
    mCreated = true;
}

// Unlike the overload taking a box, this one merges the alpha without testing it first.
void CGL_DocumentPatch::InitDocumentPatch(const CMapContainer *container, CDataRect *image, CDataRect *alpha,
                                          const CDataRect *heights, double exaggeration)
{
    image->InterleaveAlpha(alpha);
    mTexture.DeleteTexture();
    mTexture.LoadTexture(image);
    EmptyRaster(image);
    EmptyRaster(alpha);
    SetBox(container->mBox);
    const CDataRect *usable = UsableHeights(heights, &mThinned, 8, 8);
    GlobalDebugT("mPsegS=", mPsegS, TRACE_PATCH2D);
    GlobalDebugT("mPsegT=", mPsegT, TRACE_PATCH2D);
    CreateArray(usable, exaggeration);
    mCreated = true;
}

// Gives the steps in longitude (s) and latitude (t) for a tile without heights. The default branch
// serves both ends: zoom 11 and above gets 2 x 2, a negative zoom 32 x 32.
void CGL_DocumentPatch::TileGrid(int zoom, int *s, int *t)
{
    switch (zoom) {
    case 0: case 1: case 2: case 3: *s = 8; *t = 16; break;
    case 4: *s = 4; *t = 16; break;
    case 5: case 7: case 8: case 9: *s = 4; *t = 8; break;
    case 6: case 10: *s = 32; *t = 32; break;
    default: *s = zoom >= 11 ? 2 : 32; *t = zoom >= 11 ? 2 : 32; break;
    }
}

void CGL_DocumentPatch::InitDocumentPatchSphericalMercator(const SLatLonBox *box, const CDataRect *image,
                                                           const CDataRect *heights, double exaggeration, int zoom)
{
    LoadTilePicture(image);
    InitShapeSphericalMercator(box, heights, exaggeration, zoom);
}

// Leaves the texture alone, so shape and picture can be set in either order and replaced
// independently.
void CGL_DocumentPatch::InitShapeSphericalMercator(const SLatLonBox *box, const CDataRect *heights,
                                                   double exaggeration, int zoom)
{
    SetBox(*box);
    int s, t;
    TileGrid(zoom, &s, &t);
    const CDataRect *usable = UsableHeights(heights, &mThinned, s, t);
    CreateArraySphericalMercator(usable, exaggeration);
    mCreated = true;
}

void CGL_DocumentPatch::LoadTilePicture(const CDataRect *image)
{
    STextureParams params = STextureParams::Default();
    params.mFlags = STextureParams::FLAG_MIPMAPS | STextureParams::FLAG_ANISOTROPY;
    mTexture.DeleteTexture();
    mTexture.LoadTexture(image, &params);
}

// Longitude starts at the negated east edge and latitude at the angle from the north pole, while
// the latitude step is negative for a box whose north lies above its south. For west 10, east 50,
// north 60 and south 30 degrees with 8 x 8 steps, the starts are -50 and 30 degrees and the steps
// 5 and -3.75.
void CGL_DocumentPatch::ComputeAngles()
{
    mLongStart = -mBox.mEast;
    mLatStart = M_PI / 2 - mBox.mNorth;
    mLatStep = (mBox.mSouth - mBox.mNorth) / mPsegT;
    mLongStep = (mBox.mEast - mBox.mWest) / mPsegS;
}

void CGL_DocumentPatch::CreateArray(const CDataRect *heights, double exaggeration)
{
    ComputeAngles();
    mArrays = std::make_unique<CArrayListElem<double>>();
    ArrayMakeDrawElements(mArrays.get(), mLongStart, mLatStart, mLongStep, mLatStep, mBox.mRotation, heights,
                          exaggeration, 0);
}

// Passes 0 as the rotation, so the box's mRotation has no effect on a Mercator tile, whereas
// CreateArray hands it on.
void CGL_DocumentPatch::CreateArraySphericalMercator(const CDataRect *heights, double exaggeration)
{
    ComputeAngles();
    mArrays = std::make_unique<CArrayListElem<double>>();
    ArrayMakeDrawElementsSphericalMercator(mArrays.get(), mLongStart, mLatStart, mLongStep, mLatStep, 0.0, heights,
                                           exaggeration);
    mCreated = true;
}

// The thinned heights survive this call; the next thinning or the destructor frees them.
void CGL_DocumentPatch::Clear()
{
    mArrays.reset();
    mTexture.DeleteTexture();
    mCornerVerts.clear();
    mCreated = false;
}

void CGL_DocumentPatch::Draw() const
{
    // Less-or-equal lets the patch pass the depth test over a surface already drawn at the same
    // depth. The depth function, the texture binding and the enabled texturing all stay set on
    // return.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    if (mCreated && mArrays)
        ArrayDrawList(mArrays.get(), 0);
}

// Draws with a texture the caller owns in place of mTexture. Texturing is not enabled here, so the
// caller must have done that; the binding is reset to 0 at the end.
void CGL_DocumentPatch::Draw(unsigned texture) const
{
    if (!mCreated || !mArrays)
        return;
    glDepthFunc(GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, texture);
    ArrayDrawList(mArrays.get(), 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CGL_DocumentPatch::DrawNoTexture() const
{
    if (mCreated && mArrays)
        ArrayDrawList(mArrays.get(), 2);
}
