#pragma once

#include "CGL_DocumentPatch.h"
#include "GlobeHorizon.h"
#include "CGL_EllipsoidSegment.h"
#include "CGL_FramebufferObject.h"
#include "COsmApi.h"
#include "CPixel32.h"
#include "SRavaveParams.h"

#include <memory>
#include <string>

// The tile manager with the textured meshes of its pool: arriving tile images are stored
// layer by layer and, once a tile is complete, built into the document patch of a pool
// slot (the patch at the slot's index), lifted by its elevation grid. It also builds the
// 64 level-3 patches from the shipped segment containers, which lie under every other
// tile. Building needs a current OpenGL context.
class COsmTileApi : public COsmApi
{
public:
    static constexpr int kLevel3Tiles = 64;

    COsmTileApi();
    ~COsmTileApi() override;

    // Stores one layer of a tile (null: an empty layer) and builds the patch when the tile
    // is complete. Takes over the image's pixels: the caller's record loses its buffer.
    void SetTexture(CDataRect *image, const SOsmTile &tile);
    // Load mode 0: a patch from the record's base image alone, in the first free slot.
    void SetTempPatch(SOsmNewPatch *record, const SOsmTile &tile);
    // Builds the 64 level-3 patches of the current source when they are absent.
    void InitLevel0Patches();

    // Folder of the shipped level-3 containers ("daten/OsmTilesLevel3" of the resources).
    void SetLevel3Folder(const std::string &folder) { mLevel3Folder = folder; }
    const std::string &Level3Folder() const { return mLevel3Folder; }

    CGL_DocumentPatch &SlotPatch(int slot) { return mDocPatches[size_t(slot)]; }
    const CGL_DocumentPatch &SlotPatch(int slot) const { return mDocPatches[size_t(slot)]; }
    bool HasLevel3() const { return bool(mLevel3); }
    const COsmPatch &Level3Record(int i) const { return mLevel3[size_t(i)]; }
    const CGL_DocumentPatch &Level3Patch(int i) const { return mLevel3Patches[size_t(i)]; }

    // ---- Drawing and picking ----

    // The polar caps, the level-3 patches and the valid pool patches coarse to fine, the
    // depth buffer cleared between levels. Leaves the tile projection in force.
    void DrawTiles(const SRavaveParams &view) const;
    // The two polar caps, made on first use.
    void DrawDeckel() const;
    // The view's screen test of the slot's outline points.
    bool Visible(const SRavaveParams &view, int slot) const;
    // The patch's outline in the colour while the wire-frame switch is on.
    void DrawTilePolygon(const CGL_DocumentPatch &patch, const float *rgba) const;
    // The picking pass into the current buffer: every patch of the visible level (the
    // level-3 patches at tile level 3) with the picking texture, the value slot + 16 in
    // blue (low byte, secondary colour) and alpha (high byte).
    void DrawKalibTiles(unsigned texture) const;
    // Renders the picking pass into its own frame buffer (remade when the window size
    // changed) and reads the RGBA pixel at window position (x, y).
    bool ReadOsmPixelFromKalib(unsigned texture, int x, int y, CPixel32 *pixel);
    // The level-3 record of the index at tile level 3, else the pool slot; null outside.
    const COsmPatch *GetDocPatch(int index) const;
    const CGL_DocumentPatch *GetDocPatchMesh(int index) const;
    // Every valid slot of the visible level untextured in 0x808080 + slot (red lowest).
    void DrawColorCodeTiles() const;
    // Where the picking buffer is saved while the debug switch asks for it.
    void SetTempFolder(const std::string &folder) { mTempFolder = folder; }
    // The picking value of a pixel: slot + 16, 0 for no tile.
    static int PickValue(const CPixel32 &pixel) { return pixel.a * 256 + pixel.b; }

protected:
    void ReleaseLevel3Patches() override;
    void SlotReleased(int slot) override;
    void PoolResized(int count) override;

private:
    // Builds the slot's patch from the box, the base image and the grid (or none).
    void Build(int slot, const SLatLonBox &box, const CDataRect *base, const CDataRect *grid, double factor,
               int level);

    std::unique_ptr<CGL_DocumentPatch[]> mDocPatches;
    std::unique_ptr<COsmPatch[]> mLevel3;
    std::unique_ptr<CGL_DocumentPatch[]> mLevel3Patches;
    // Where the picture of each level-3 patch lies in the container until its first draw
    // decodes it and makes the texture: the start decodes only the patches the first view shows.
    struct SLevel3Picture
    {
        unsigned mOffset = 0;
        unsigned mSize = 0; // 0: made or none
    };
    mutable std::unique_ptr<SLevel3Picture[]> mLevel3Pictures;
    std::string mLevel3Path;
    std::string mLevel3Folder = "daten/OsmTilesLevel3";
    std::string mTempFolder;

    // Made on the first draw and kept: north, south white, south grey.
    mutable std::unique_ptr<CGL_EllipsoidSegment> mCapNorth;
    mutable std::unique_ptr<CGL_EllipsoidSegment> mCapSouthWhite;
    mutable std::unique_ptr<CGL_EllipsoidSegment> mCapSouthGrey;
    CGL_FramebufferObject mPickBuffer;

    void SetTileProjection() const;
    // The level-3 patches that the globe does not hide from the camera.
    void DrawLevel3(bool withOutlines, const GlobeHorizon &horizon) const;
    // Decodes the waiting picture of level-3 patch i, if it has one, and makes its texture;
    // false when the picture cannot be decoded (the patch is left out then).
    bool UploadLevel3Picture(int i) const;
};
