#pragma once

#include "CGL_VertexBufferObject.h"
#include "ReliefDataRect.h"
#include "ReliefGlTexture.h"
#include "SLatLonBox.h"
#include "SVertArray.h"

#include <memory>
#include <vector>

namespace NMap3D {

class CGL_Shader_3D;
class CGL_Shader_Water;

// The block diagram of a height profile: a mesh with one vertex per sample (x across the
// columns, y across the rows, z up; 100 units in y, 100 / aspect in x), smoothed vertex
// normals and the map picture draped over it; four walls down to z = -10, a bottom plate
// and a water plane one unit larger than the block, each in its own static vertex buffer.
// The vertex arrays run column by column: column i, row j has index i x mSizeY + j.
// Mesh, normals and walls are built without GL; buffers and textures need the context.
class CGL_HeightMap
{
public:
    static constexpr float kDepth = 10.0f;

    CGL_HeightMap() = default;
    ~CGL_HeightMap();
    CGL_HeightMap(const CGL_HeightMap &) = delete;
    CGL_HeightMap &operator=(const CGL_HeightMap &) = delete;

    // False for a box without extent: the map stays as it was.
    bool SetLongLati(const SLatLonBox *box);
    void SetProfScaleFaktor(float f) { mHeightScale = mHeightScaleBase * f; }
    float ProfScale() const { return mHeightScale; }
    float ProfileVal(const CDataRect *profile, int column, int row) const;

    // False for a missing profile or one with fewer than 2 columns or rows: the map stays
    // empty. With `withBuffers` the wall, bottom and water buffers are uploaded (needs GL).
    bool Create(const CDataRect *profile, int passes, bool withBuffers = true);
    // A global profile around a sphere of `radius` (one smoothing pass).
    bool CreateSphere(const CDataRect *profile, float radius, int passes);
    // A copy whose columns 0 and width - 2 hold their mean in every row; none for a
    // profile without pixels or of another depth than 16 bits.
    CDataRect *StitchProfileForSphere(const CDataRect *profile) const;

    void CreateNormals(const CVector3<float> *vertices, CVector3<float> *normals) const;
    void CreateNormalsSphere(const CVector3<float> *vertices, CVector3<float> *normals) const;
    void SmoothNormals(CVector3<float> *normals) const;
    CVector3<float> *GetNormal(CVector3<float> *normals, int row, int column) const;
    void SetNormal(CVector3<float> *normals, const CVector3<float> &value, int row, int column) const;
    SVertArray *CreateQuads(const std::vector<CVector3<float>> &edge, bool forward, CVector3<float> &normal,
                            float depth) const;
    void InitBottom();
    void InitWaterSurface();
    void VertArrayToVbo(const SVertArray *list, CGL_VertexBufferObject *vbo) const;
    // The six indices of every quad of a list of n quads: k, k+1, k+2, k+3, k, k+2.
    static std::vector<unsigned> QuadIndex(unsigned quads);
    // The mesh index: two triangles a cell, both facing +z.
    std::vector<unsigned> MeshIndex() const;
    void MakeVBOIndex() const;
    // The same six vertices a cell as MakeVBOIndex, as interleaved records without an
    // index, into mVbo (replacing what it held). The 3D buffer draw needs an index, so
    // this buffer is for callers that draw its arrays themselves.
    void MakeVBO() const;

    void Draw(const CGL_Shader_3D *shader) const;
    void DrawBlock(const CGL_Shader_3D *shader) const;
    void DrawBottom(const CGL_Shader_3D *shader) const;
    void DrawWaterSurface(const CGL_Shader_Water *shader) const;
    // The mesh as one triangle strip per column pair, indices from client memory; the
    // caller has set the vertex attributes (and bound no array buffer for client arrays).
    void DrawArray() const;
    // A quad list from client memory, one fan per quad, with the list's positions and
    // normals; DrawQuadNormals draws its first quad only.
    void DrawQuadArray(const CGL_Shader_3D *shader, const SVertArray *list) const;
    void DrawQuadNormals(const CGL_Shader_3D *shader, const SVertArray *list) const;

    void SetTexture(const CDataRect *picture);
    void SetTexturePhase2(const CDataRect *picture);
    void SetIsoTexture(const CDataRect *picture);
    void SetTexture(const char *file);

    void Clear();
    void Clean() {}

    mutable CGL_VertexBufferObject mVbo;
    CGL_VertexBufferObject mQuadVbo[4];
    CGL_VertexBufferObject mBottomVbo;
    CGL_VertexBufferObject mWaterSurfaceVbo;
    int mSizeX = 0;
    int mSizeY = 0;
    std::unique_ptr<CVector3<float>[]> mVertices;
    std::unique_ptr<CVector3<float>[]> mNormals;
    std::unique_ptr<CVector2<float>[]> mTexCoords;
    float mAspect = 1;
    float mHeightScale = 1;
    float mHeightScaleBase = 1;
    std::unique_ptr<SVertArray> mQuads[4];
    std::unique_ptr<SVertArray> mBottom;
    std::unique_ptr<SVertArray> mWaterSurface;
    std::unique_ptr<CGL_Texture> mMapTexture;
    std::unique_ptr<CGL_Texture> mPhase2Texture;
    std::unique_ptr<CGL_Texture> mIsoTexture;

private:
    void DrawQuads(const CGL_Shader_3D *shader, const SVertArray *list, unsigned quads) const;
    void InnerNormals(const CVector3<float> *vertices, CVector3<float> *normals, bool sphere) const;
};

} // namespace NMap3D
