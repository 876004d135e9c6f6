#pragma once

#include "SLatLonBox.h"

#include <vector>

class CGL_DocumentPatch;

// The atlas-map overlay: the document patches of one map, drawn together over the globe
// with one transparency (times a phase factor the engine sets when it blends time phases).
class CG3D_VelmoraMap
{
public:
    CG3D_VelmoraMap() = default;
    ~CG3D_VelmoraMap();
    CG3D_VelmoraMap(const CG3D_VelmoraMap &) = delete;
    CG3D_VelmoraMap &operator=(const CG3D_VelmoraMap &) = delete;

    void Clear();
    // Stored clamped to 0 ... 1; 0 draws nothing.
    void SetTransparency(float transparency);
    // Takes ownership.
    void AddPatch(CGL_DocumentPatch *patch);
    // The union of the patches' boxes (first patch's altitudes and rotation).
    void GetLatLonBox();
    void Draw();

    float mTransparency = 1.0f;
    float mPhaseFactor = 1.0f;
    std::vector<CGL_DocumentPatch *> mPatches;
    SLatLonBox mBox;
    bool mBoxValid = false;
};
