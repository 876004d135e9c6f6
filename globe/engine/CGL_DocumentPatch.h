#pragma once

#include "CArrayListElem.h"
#include "CDataRect.h"
#include "CGL_Patch.h"
#include "CGL_Texture.h"
#include "SLatLonBox.h"

#include <memory>

class CMapContainer;

// One picture draped over a rectangle of longitude and latitude (radians) on the globe:
// an atlas map segment with its alpha mask, a map-cache picture, or a web-map tile in
// spherical Mercator, optionally lifted by a 16-bit height raster. The patch owns the
// picture as a texture and its grid as vertex arrays; nothing is drawn until it is built.
class CGL_DocumentPatch : public CGL_Patch
{
public:
    // Largest raster side used as it is; longer sides are thinned so that no grid exceeds
    // the 16-bit indices of the array drawing.
    static constexpr int kMaxHeightSamples = 256;

    CGL_DocumentPatch() = default;
    ~CGL_DocumentPatch();
    CGL_DocumentPatch(const CGL_DocumentPatch &) = delete;
    CGL_DocumentPatch &operator=(const CGL_DocumentPatch &) = delete;

    // An atlas map segment: the alpha picture (optional) becomes the picture's alpha, and
    // both rasters are emptied once the texture holds them. Without heights a 32 x 32 grid.
    void InitDocumentPatch(const SLatLonBox *box, CDataRect *image, CDataRect *alpha, const CDataRect *heights,
                           double exaggeration);
    // A map-cache picture: alpha and height object required (the latter may hold no
    // pixels, then an 8 x 8 grid).
    void InitDocumentPatch(const CMapContainer *container, CDataRect *image, CDataRect *alpha,
                           const CDataRect *heights, double exaggeration);
    // A web-map tile; the rasters stay the caller's. Without heights the grid of the zoom.
    void InitDocumentPatchSphericalMercator(const SLatLonBox *box, const CDataRect *image, const CDataRect *heights,
                                            double exaggeration, int zoom);
    // The same tile's shape alone; LoadTilePicture gives it its texture later.
    void InitShapeSphericalMercator(const SLatLonBox *box, const CDataRect *heights, double exaggeration, int zoom);
    // A web-map tile's picture as the patch's texture (mipmapped), replacing the one it had.
    void LoadTilePicture(const CDataRect *image);
    static void TileGrid(int zoom, int *s, int *t);

    void CreateArray(const CDataRect *heights, double exaggeration);
    void CreateArraySphericalMercator(const CDataRect *heights, double exaggeration);
    // Frees the arrays and the texture; the patch can then be built again.
    void Clear();

    void Draw() const;
    void Draw(unsigned texture) const;
    void DrawNoTexture() const;

    CGL_Texture mTexture;
    SLatLonBox mBox;
    bool mCreated = false;
    std::unique_ptr<CArrayListElem<double>> mArrays;
    double mLongStart = 0;
    double mLatStart = 0;
    double mLongStep = 0;
    double mLatStep = 0;

private:
    // The grid's step counts from a height raster (thinned into `thinned` where it is too
    // long); null when the raster holds no usable samples, the grid then is `s` x `t`.
    const CDataRect *UsableHeights(const CDataRect *heights, CDataRect *thinned, int s, int t);
    void SetBox(const SLatLonBox &box);
    void ComputeAngles();
    // The thinned copy of the last build's height raster, kept for CreateArray calls.
    CDataRect mThinned;
};
