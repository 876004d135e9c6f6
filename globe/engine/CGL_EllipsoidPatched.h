#pragma once

#include "CGL_Ellipsoid.h"
#include "CSegment.h"
#include "SRavaveParams.h"

#include <map>
#include <vector>

// An ellipsoid cut into mPatchesX x mPatchesY patches of mPsegS x mPsegT steps, one
// texture per patch. Patch (c, r) starts at a0 = 2 pi - c * S * dLambda and
// b0 = -r * T * dPhi: row 0 of patch row 0 is the north pole, and vertex column 0 of
// patch column c lies at longitude c * w - 180 degrees (w = one patch width), the patch
// reaching westwards to (c - 1) * w - 180. Drawn through mMatrix (a turn by one patch
// width about y, see InitRotation), patch column c covers c * w - 180 to (c + 1) * w - 180,
// the columns of the segment keys. Patches are drawn textured, colour-coded for picking,
// or with vertices only for selection and feedback rendering.
//
// A patched ellipsoid cannot be recorded into one display list through Init: that is a
// programming error that ends the program.
class CGL_EllipsoidPatched : public CGL_Ellipsoid
{
public:
    // The segments of the feedback drawings, shared by all patched ellipsoids: the
    // pass-through token n of a feedback drawing names entry n of the list.
    struct STestSegments {
        int mCounter = 0;
        std::vector<CSegment> mSegments;
    };
    static STestSegments mTestSegments;
    // Empties list and counter together, at the start of a picking pass.
    static void ResetTestSegments();

    void MakeObject() override;

    void SetPatches(int patchesX, int patchesY);
    void SetMultiTextures(const unsigned *textures, int patchesX, int patchesY);
    // Sets the steps per patch and the patch size, and multiplies a turn of
    // 180 / mPatchesY degrees about y onto mMatrix through the GL model-view matrix, which
    // is left at the result.
    void InitRotation();
    // mMatrix becomes the identity followed by the same turn; the steps stay.
    void Init();

    // Every patch textured, in immediate mode, row by row.
    void DrawAll();
    // The same, recorded into the display list on the first call.
    void DrawDisplayList();
    // Every patch row by row: mode 0 textured, mode 1 vertex-only with a pass-through
    // token per patch, mode 2 vertex-only.
    void DrawSegments(int mode);
    void DrawSingleSegment(const CSegment &segment, int mode);
    // Patch k (row by row) in the colour 0x808080 + k (red the lowest byte); `codes` maps
    // each code to the patch's key {column, row, -1, 8}.
    void DrawColorCode(std::map<int, CSegment> &codes);
    // GL_SELECT: segment k in the colour 1000 + k; GL_FEEDBACK: each segment announced by
    // its pass-through token; both vertex-only. Without a list every patch, row by row.
    // Any other mode draws nothing.
    void DrawWithoutTexture(int glMode, const std::vector<CSegment> *segments);

    using CGL_Patch::GetVertexData;
    using CGL_Patch::GetVerts;
    void GetVerts(const CSegment &segment, std::vector<CVector3<double>> &out) const;
    std::vector<float> GetVertexData(int patchIndex, int *count);

    bool CheckVisible(const SRavaveParams *params, const CSegment &segment) const;
    // Appends the visible candidates, or without candidates every visible patch as
    // {column, row, 0, 8}, row by row.
    void CheckVisible(const SRavaveParams *params, const std::vector<CSegment> *candidates,
                      std::vector<CSegment> &visible) const;

    const unsigned *mTextures = nullptr;
    int mPatchesX = 0;
    int mPatchesY = 0;
    long long mPatchCount = 0;
    double mPatchLongStart = 0;
    double mPatchLatStart = 0;
    double mPatchWidth = 0;
    double mPatchHeight = 0;

private:
    // Sets the steps and the start angles of patch (column, row); the angle steps of
    // drawing are single precision.
    void SetupPatch(int column, int row);
    float LongStepF() const { return float(2.0 * M_PI / mLongSteps); }
    float LatStepF() const { return float(M_PI / mLatSteps); }
    void DrawPatchVerticesOnly(int column, int row);
    void DrawPatchTextured(int column, int row);
    void DrawAllImmediate();
    void ApplyTurn();
    bool mListCompiled = false;
};
