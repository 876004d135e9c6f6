#pragma once

#include "CGL_DocumentPatch.h"
#include "COsmApi.h"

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

protected:
    void ReleaseLevel3Patches() override;

private:
    // Builds the slot's patch from the box, the base image and the grid (or none).
    void Build(int slot, const SLatLonBox &box, const CDataRect *base, const CDataRect *grid, double factor,
               int level);

    std::unique_ptr<CGL_DocumentPatch[]> mDocPatches;
    std::unique_ptr<COsmPatch[]> mLevel3;
    std::unique_ptr<CGL_DocumentPatch[]> mLevel3Patches;
    std::string mLevel3Folder = "daten/OsmTilesLevel3";
};
