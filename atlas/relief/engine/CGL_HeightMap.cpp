/*
 * Turns a grid of height samples into a lit, textured terrain block, or into a sphere, and draws
 * it with OpenGL. SetLongLati comes before Create, which reads the aspect and height scale it
 * sets. Create fills the vertex arrays, derives and smooths the normals, and builds the walls from
 * the border vertices. Draw uploads the mesh on first use and paints it with walls and bottom;
 * DrawWaterSurface is a separate, later step because it blends. Normals, indices and strips all
 * rely on the arrays running column by column.
 */
#include "CGL_HeightMap.h"

#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "NGLerror.h"
#include "NGlobalLog.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NMap3D {

using NGLerror::checkGlError;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kKmPerDegree = 111.2262638888889;

// Does no bounds check, so callers clamp first. Rows are packed without padding: at width 100, row
// 2, column 5 starts at byte (2 * 100 + 5) * 2 = 410. The copy through memcpy avoids an unaligned
// read, and the 64-bit product keeps large profiles from overflowing int.
int16_t Sample16(const CDataRect *profile, int column, int row)
{
    int16_t v;
    std::memcpy(&v, profile->mData + (int64_t(row) * profile->mWidth + column) * 2, 2);
    return v;
}

} // namespace

CGL_HeightMap::~CGL_HeightMap() = default;

bool CGL_HeightMap::SetLongLati(const SLatLonBox *box)
{
    // The box is in radians. The cosine of the middle latitude shrinks the east-west extent: 10 by
    // 10 degrees centred on 60 degrees north gives c = 0.5, a width of about 556 km and an aspect
    // of 10 / (10 * 0.5) = 2, so the block spans x from -25 to 25.
    const float c = float(std::cos((box->mNorth + box->mSouth) / 2));
    const float w = float(std::fabs((box->mEast - box->mWest) * 180 / kPi) * kKmPerDegree * c);
    const float aspect = float(std::fabs(box->mNorth - box->mSouth) / (std::fabs(box->mEast - box->mWest) * c));
    // A box without extent would give an infinite scale or a flat aspect.
    if (!(w > 0) || !(aspect > 0) || !std::isfinite(aspect)) {
        gdstr << " CGL_HeightMap::SetLongLati box without extent";
        gderr();
        return false;
    }
    mAspect = aspect;
    // The scale falls as the box gets wider, about 0.00036 for a width of 556 km. Setting both
    // values discards a factor given earlier through SetProfScaleFaktor.
    mHeightScaleBase = mHeightScale = 0.2f / w;
    return true;
}

float CGL_HeightMap::ProfileVal(const CDataRect *profile, int column, int row) const
{
    if (!profile || !profile->mData || profile->mWidth < 1 || profile->mHeight < 1)
        return 0;
    // Positions outside the profile repeat its nearest edge sample.
    column = std::max(0, std::min(profile->mWidth - 1, column));
    row = std::max(0, std::min(profile->mHeight - 1, row));
    float value = 0;
    // An 8-bit sample counts in steps of four, so 100 stands for a height of 400 before scaling.
    // Depths other than 8 and 16 bits give a flat 0.
    if (profile->mBits == 8)
        value = float(profile->mData[int64_t(row) * profile->mWidth + column]) * 4;
    else if (profile->mBits == 16)
        value = float(Sample16(profile, column, row));
    // The scale is baked into the vertices, so a later change of factor shows only after the mesh
    // is created again.
    return value * mHeightScale;
}

bool CGL_HeightMap::Create(const CDataRect *profile, int passes, bool withBuffers)
{
    gdstr << "CGL_HeightMap::Create START";
    gdlog();
    if (!profile || !profile->mData || profile->mWidth < 2 || profile->mHeight < 2) {
        gdstr << " CGL_HeightMap::Create profile unusable";
        gderr();
        return false;
    }
    const int w = profile->mWidth;
    const int h = profile->mHeight;
    gdstr << " w=" << w << " h=" << h << " b=" << profile->mBits;
    gdlog();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    mVertices.reset(new CVector3<float>[n]);
    mNormals.reset(new CVector3<float>[n]);
    mTexCoords.reset(new CVector2<float>[n]);
    mSizeX = w;
    mSizeY = h;
    std::vector<CVector3<float>> edges[4];
    std::size_t k = 0;
    float u = 0;
    // The loops nest rows inside columns so that k equals i * h + j, the order which GetNormal and
    // MeshIndex compute. Texture coordinates advance by 1 / w and 1 / h, so the last sample stays
    // one step short of 1: four columns get 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < w; ++i, u += 1.0f / float(w)) {
        float v = 0;
        for (int j = 0; j < h; ++j, v += 1.0f / float(h), ++k) {
            CVector3<float> &p = mVertices[k];
            // Dividing by the sample count less one puts the first and last samples exactly on the
            // block's edges: with w = 5, columns 0, 2 and 4 give x = -50, 0 and 50 before the
            // division by the aspect. This is why fewer than two columns or rows are refused
            // above.
            p.Set((float(i) / float(w - 1) * 100 - 50) / mAspect, float(j) / float(h - 1) * 100 - 50,
                  ProfileVal(profile, i, j));
            mTexCoords[k] = CVector2<float>(u, v);
            // These are independent tests, not a chain, because a corner vertex belongs to two
            // walls; leaving it out of one would open a gap at the corner.
            if (i == 0)
                edges[0].push_back(p);
            if (i == w - 1)
                edges[1].push_back(p);
            if (j == 0)
                edges[2].push_back(p);
            if (j == h - 1)
                edges[3].push_back(p);
        }
    }
    gdstr << "CreateNormals START";
    gdlog();
    // Normals have to exist before the smoothing passes below, which average what is already in
    // the array.
    CreateNormals(mVertices.get(), mNormals.get());
    InitWaterSurface();
    InitBottom();
    gdstr << "SmoothNormals START";
    gdlog();
    for (int pass = 0; pass < passes; ++pass)
        SmoothNormals(mNormals.get());

    // Each wall carries one fixed normal a quarter turn from its outward direction.
    CVector3<float> normals[4] = { { 0, 1, 0 }, { 0, -1, 0 }, { -1, 0, 0 }, { 1, 0, 0 } };
    // The flag picks the winding that makes each wall's front face point outward. Edges 0 and 1
    // run along growing y and edges 2 and 3 along growing x, so opposite walls need opposite
    // values; a wrong one is removed by the face culling that Draw enables.
    const bool forward[4] = { true, false, false, true };
    for (int wall = 0; wall < 4; ++wall) {
        mQuads[wall].reset(CreateQuads(edges[wall], forward[wall], normals[wall], kDepth));
        gdstr << "CreateQuads " << wall << " OK";
        gdlog();
    }
    // The terrain mesh is not uploaded here; Draw does that through MakeVBOIndex when mVbo has no
    // buffer name yet.
    if (withBuffers) {
        for (int wall = 0; wall < 4; ++wall)
            VertArrayToVbo(mQuads[wall].get(), &mQuadVbo[wall]);
        VertArrayToVbo(mBottom.get(), &mBottomVbo);
        gdstr << "Making mWaterSurface VBO:";
        gdlog();
        VertArrayToVbo(mWaterSurface.get(), &mWaterSurfaceVbo);
    }
    gdstr << "CGL_HeightMap::Create OK";
    gdlog();
    return true;
}

// Takes the row before the column although storage runs by column: with mSizeY = 4, row 1 of
// column 2 is element 2 * 4 + 1 = 9. Nothing is range checked.
CVector3<float> *CGL_HeightMap::GetNormal(CVector3<float> *normals, int row, int column) const
{
    return normals + std::size_t(column) * std::size_t(mSizeY) + std::size_t(row);
}

void CGL_HeightMap::SetNormal(CVector3<float> *normals, const CVector3<float> &value, int row, int column) const
{
    *GetNormal(normals, row, column) = value;
}

// Gives an inner vertex the normalised sum of four face normals, one for each quadrant around it.
// Border vertices lack some of those neighbours, so they get a fixed direction instead: straight
// up on the block, or away from the centre on the sphere.
void CGL_HeightMap::InnerNormals(const CVector3<float> *v, CVector3<float> *normals, bool sphere) const
{
    const int H = mSizeY;
    for (int i = 0; i < mSizeX; ++i)
        for (int j = 0; j < mSizeY; ++j) {
            const std::size_t n = std::size_t(i) * std::size_t(H) + std::size_t(j);
            if (i == 0 || j == 0 || i == mSizeX - 1 || j == mSizeY - 1) {
                CVector3<float> border(0, 0, 1);
                if (sphere) {
                    // The sphere is centred on the origin, so the position itself is the outward
                    // direction.
                    border = v[n];
                    border.Normalize();
                }
                normals[n] = border;
                continue;
            }
            CVector3<float> f1, f2, f3, f4;
            // One column onward is n + H and one row onward is n + 1. The four triangles share one
            // winding, so their normals point to the same side and add up instead of cancelling.
            f1.NormalFace(v[n], v[n + H], v[n + 1]);
            f2.NormalFace(v[n - 1], v[n + H], v[n]);
            f3.NormalFace(v[n + 1], v[n - H], v[n]);
            f4.NormalFace(v[n], v[n - H], v[n - 1]);
            CVector3<float> sum = f1 + f2 + f3 + f4;
            sum.Normalize();
            normals[n] = sum;
        }
}

void CGL_HeightMap::CreateNormals(const CVector3<float> *vertices, CVector3<float> *normals) const
{
    InnerNormals(vertices, normals, false);
}

void CGL_HeightMap::CreateNormalsSphere(const CVector3<float> *vertices, CVector3<float> *normals) const
{
    InnerNormals(vertices, normals, true);
}

// Replaces each inner normal by the normalised sum of its 3 by 3 neighbourhood. It works in place,
// so neighbours visited earlier contribute values already smoothed in this pass. The border is
// left alone, which also keeps the neighbour accesses inside the array; grids under three columns
// or rows do not change.
void CGL_HeightMap::SmoothNormals(CVector3<float> *normals) const
{
    for (int i = 1; i < mSizeX - 1; ++i)
        for (int j = 1; j < mSizeY - 1; ++j) {
            CVector3<float> sum;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj)
                    sum = sum + *GetNormal(normals, j + dj, i + di);
            sum.Normalize();
            SetNormal(normals, sum, j, i);
        }
}

// Hangs one quad from each pair of neighbouring edge points down to z = -depth. The caller owns
// the returned list, and the normal passed in is normalised in place.
SVertArray *CGL_HeightMap::CreateQuads(const std::vector<CVector3<float>> &edge, bool forward,
                                       CVector3<float> &normal, float depth) const
{
    gdstr << "CGL_HeightMap::CreateQuads START";
    gdlog();
    normal.Normalize();
    SVertArray *list = new SVertArray;
    // The test keeps an empty edge from wrapping round to a huge unsigned count. An edge of 101
    // points gives 100 quads and 400 vertices.
    const unsigned quads = edge.size() > 1 ? unsigned(edge.size() - 1) : 0;
    list->mCount = quads;
    list->MakeVerts(4 * quads);
    list->MakeNorms(4 * quads);
    for (unsigned k = 0; k < quads; ++k) {
        const CVector3<float> &p = edge[k];
        const CVector3<float> &q = edge[k + 1];
        // The foot lies at an absolute height, not a distance below p, so all walls end level with
        // the bottom plate.
        const CVector3<float> pd(p.x, p.y, -depth);
        const CVector3<float> qd(q.x, q.y, -depth);
        if (forward) {
            list->AddVert(p);
            list->AddVert(q);
            list->AddVert(qd);
            list->AddVert(pd);
        } else {
            list->AddVert(q);
            list->AddVert(p);
            list->AddVert(pd);
            list->AddVert(qd);
        }
        for (int i = 0; i < 4; ++i)
            list->AddNorm(normal);
    }
    gdstr << "CGL_HeightMap::CreateQuads OK";
    gdlog();
    return list;
}

// A plate that already exists is kept, so a changed aspect reaches it only after Clear.
void CGL_HeightMap::InitBottom()
{
    if (mBottom)
        return;
    gdstr << "InitBottom";
    gdlog();
    mBottom.reset(new SVertArray);
    mBottom->MakeVerts(4);
    mBottom->MakeNorms(4);
    mBottom->mCount = 1;
    const float x = 50 / mAspect;
    // The corners run counter-clockwise as seen from below, which keeps the plate visible from
    // there under face culling.
    mBottom->AddVert({ -x, 50, -kDepth });
    mBottom->AddVert({ x, 50, -kDepth });
    mBottom->AddVert({ x, -50, -kDepth });
    mBottom->AddVert({ -x, -50, -kDepth });
    for (int i = 0; i < 4; ++i)
        mBottom->AddNorm({ 0, 0, -1 });
}

// Like the bottom, the plane is built once and kept until Clear. It lies at z = 0, so terrain with
// negative heights is under water.
void CGL_HeightMap::InitWaterSurface()
{
    if (mWaterSurface)
        return;
    gdstr << "InitWaterSurface";
    gdlog();
    mWaterSurface.reset(new SVertArray);
    mWaterSurface->MakeVerts(4);
    mWaterSurface->MakeNorms(4);
    mWaterSurface->MakeTexts(4);
    mWaterSurface->mCount = 1;
    // Reaching 51 instead of 50 keeps the water's rim from coinciding with the walls.
    const float x = 51 / mAspect;
    mWaterSurface->AddVert({ -x, -51, 0 });
    mWaterSurface->AddVert({ x, -51, 0 });
    mWaterSurface->AddVert({ x, 51, 0 });
    mWaterSurface->AddVert({ -x, 51, 0 });
    mWaterSurface->AddText({ 0, 0 });
    mWaterSurface->AddText({ 1, 0 });
    mWaterSurface->AddText({ 1, 1 });
    mWaterSurface->AddText({ 0, 1 });
    for (int i = 0; i < 4; ++i)
        mWaterSurface->AddNorm({ 0, 0, 1 });
}

// Splits each quad into two triangles along the diagonal from its first to its third vertex, both
// with the quad's own winding. Two quads give 0 1 2 3 0 2 and 4 5 6 7 4 6.
std::vector<unsigned> CGL_HeightMap::QuadIndex(unsigned quads)
{
    std::vector<unsigned> index;
    index.reserve(std::size_t(quads) * 6);
    for (unsigned q = 0; q < quads; ++q) {
        const unsigned k = 4 * q;
        for (unsigned e : { k, k + 1, k + 2, k + 3, k, k + 2 })
            index.push_back(e);
    }
    return index;
}

// Uploads a quad list as indexed triangles. Lists without texture coordinates, such as the walls,
// pass a null pointer for them.
void CGL_HeightMap::VertArrayToVbo(const SVertArray *list, CGL_VertexBufferObject *vbo) const
{
    if (!list)
        return;
    std::string flags;
    flags += list->mVerts ? "V" : "";
    flags += list->mNorms ? "N" : "";
    flags += list->mTexts ? "T" : "";
    gdstr << "mVindex=" << list->mVindex << " Flags=" << flags;
    gdlog();
    gdstr << "mVindex=" << list->mVindex;
    gdlog();
    // The number of quads comes from the vertices really added, not from mCount; an incomplete
    // last quad is dropped by the division.
    const std::vector<unsigned> index = QuadIndex(list->mVindex / 4);
    unsigned *target = vbo->MakeIndex(int(index.size()));
    std::copy(index.begin(), index.end(), target);
    vbo->Create(int(list->mVindex), list->mVerts.get(), list->mNorms.get(), list->mTexts.get());
    vbo->mDrawMode = GL_TRIANGLES;
}

// Needs only the grid size, not the vertices. A 3 by 3 grid has 4 cells and so 24 indices; its
// first cell gives 0 3 1 and 1 3 4.
std::vector<unsigned> CGL_HeightMap::MeshIndex() const
{
    std::vector<unsigned> index;
    if (mSizeX < 2 || mSizeY < 2)
        return index;
    const unsigned H = unsigned(mSizeY);
    index.reserve(std::size_t(mSizeX - 1) * std::size_t(mSizeY - 1) * 6);
    for (int i = 0; i < mSizeX - 1; ++i)
        for (int j = 0; j < mSizeY - 1; ++j) {
            const unsigned c = unsigned(i) * H + unsigned(j);
            for (unsigned e : { c, c + H, c + 1, c + 1, c + H, c + H + 1 })
                index.push_back(e);
        }
    return index;
}

// Shared vertices are stored once: a 3 by 3 grid uploads 9 vertices and 24 indices. It can be
// const, and so be called from Draw, because mVbo is mutable.
void CGL_HeightMap::MakeVBOIndex() const
{
    const std::vector<unsigned> index = MeshIndex();
    unsigned *target = mVbo.MakeIndex(int(index.size()));
    std::copy(index.begin(), index.end(), target);
    mVbo.Create(mSizeX * mSizeY, mVertices.get(), mNormals.get(), mTexCoords.get());
}

void CGL_HeightMap::MakeVBO() const
{
    const std::vector<unsigned> index = MeshIndex();
    // Every index becomes a full record, so vertices shared by several triangles are repeated: 24
    // records for a 3 by 3 grid.
    std::vector<SVertexVNT> records(index.size());
    for (std::size_t k = 0; k < index.size(); ++k) {
        const unsigned n = index[k];
        records[k].mVertex = mVertices[n];
        records[k].mNormal = mNormals[n];
        records[k].mTexCoord = mTexCoords[n];
    }
    // A buffer made before (with its index) would stay allocated and keep being drawn.
    mVbo.Clear();
    mVbo.Create(int(records.size()), records.data(), VBO_FLAG_VERTEX | VBO_FLAG_NORMAL | VBO_FLAG_TEXCOORD);
}

void CGL_HeightMap::DrawArray() const
{
    if (!mVertices || mSizeX < 2 || mSizeY < 2)
        return;
    const unsigned H = unsigned(mSizeY);
    std::vector<unsigned> strip(std::size_t(2) * H);
    // Indices come from client memory only while no index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (int i = 0; i < mSizeX - 1; ++i) {
        const unsigned n = unsigned(i) * H;
        // Alternates between column i and the next one. With H = 3 the first strip is 0 3 1 4 2 5,
        // whose triangles have the same winding as those of MeshIndex.
        for (unsigned j = 0; j < H; ++j) {
            strip[2 * j] = n + j;
            strip[2 * j + 1] = n + j + H;
        }
        glDrawElements(GL_TRIANGLE_STRIP, GLsizei(strip.size()), GL_UNSIGNED_INT, strip.data());
    }
    checkGlError("CGL_HeightMap::DrawArray");
}

void CGL_HeightMap::DrawQuads(const CGL_Shader_3D *shader, const SVertArray *list, unsigned quads) const
{
    if (!shader || !list || !list->mVerts || shader->mAttribVertex < 0)
        return;
    // Attribute pointers name client memory only while no array buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLuint vertex = GLuint(shader->mAttribVertex);
    glVertexAttribPointer(vertex, 3, GL_FLOAT, GL_FALSE, 0, list->mVerts.get());
    glEnableVertexAttribArray(vertex);
    // Normals are optional: the quads are still drawn when the list or the shader has none.
    const bool normals = list->mNorms && shader->mAttribNormal >= 0;
    if (normals) {
        glVertexAttribPointer(GLuint(shader->mAttribNormal), 3, GL_FLOAT, GL_TRUE, 0, list->mNorms.get());
        glEnableVertexAttribArray(GLuint(shader->mAttribNormal));
    }
    // Never past the vertices the list holds, whatever its count says.
    quads = std::min(quads, list->mVindex / 4);
    for (unsigned q = 0; q < quads; ++q)
        glDrawArrays(GL_TRIANGLE_FAN, GLint(4 * q), 4);
    // An array left enabled would keep pointing at the list's memory, and a later draw could read
    // it after the list is gone.
    glDisableVertexAttribArray(vertex);
    if (normals)
        glDisableVertexAttribArray(GLuint(shader->mAttribNormal));
    checkGlError("CGL_HeightMap::DrawQuadArray");
}

void CGL_HeightMap::DrawQuadArray(const CGL_Shader_3D *shader, const SVertArray *list) const
{
    if (list)
        DrawQuads(shader, list, list->mCount);
}

void CGL_HeightMap::DrawQuadNormals(const CGL_Shader_3D *shader, const SVertArray *list) const
{
    if (!list)
        return;
    gdstr << "Count=" << list->mCount;
    gdlog();
    DrawQuads(shader, list, list->mCount > 0 ? 1 : 0);
}

// Paints the textured terrain first, then the walls and bottom in plain grey. The shader must not
// be null, and a GL context must be current.
void CGL_HeightMap::Draw(const CGL_Shader_3D *shader) const
{
    if (!mVertices)
        return;
    checkGlError("CGL_HeightMap::Draw START");
    if (mMapTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mMapTexture->mTextureName);
    }
    if (mPhase2Texture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mPhase2Texture->mTextureName);
        // Unit 0 is made active again so that later texture binds do not land on unit 1.
        glActiveTexture(GL_TEXTURE0);
    }
    // The shader's state setters are not const; drawing changes only GL state.
    CGL_Shader_3D *program = const_cast<CGL_Shader_3D *>(shader);
    // The program has to be current before the glUniform4f call below, which writes to whichever
    // program is in use.
    program->Use();
    program->UseTexture(true);
    program->UseLight(true);
    program->SetPhase();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    checkGlError("CGL_HeightMap::Draw 1.0");
    // The first draw pays for the upload; later ones reuse the buffer.
    if (!mVbo.mBufferNames[0])
        MakeVBOIndex();
    shader->SetRenderMode();
    mVbo.Draw(shader);
    program->UseTexture(false);
    program->UseLight(true);
    glUniform4f(shader->mUniformColor, 0.8f, 0.8f, 0.8f, 1.0f);
    DrawBlock(shader);
    DrawBottom(shader);
    checkGlError("CGL_HeightMap::Draw 1.3");
    checkGlError("CGL_HeightMap::Draw 1.4");
    checkGlError("CGL_HeightMap::Draw END");
}

void CGL_HeightMap::DrawBlock(const CGL_Shader_3D *shader) const
{
    // Create uploads the four walls together, so the first one answers for all. Without buffers,
    // as after Create with withBuffers false, nothing is drawn.
    if (!mQuadVbo[0].mBufferNames[0])
        return;
    glDisable(GL_BLEND);
    for (const CGL_VertexBufferObject &wall : mQuadVbo)
        wall.Draw(shader);
    glUniform4f(shader->mUniformColor, 0.8f, 0.8f, 0.8f, 1.0f);
}

void CGL_HeightMap::DrawBottom(const CGL_Shader_3D *shader) const
{
    if (!mBottomVbo.mBufferNames[0])
        return;
    glDisable(GL_BLEND);
    mBottomVbo.Draw(shader);
}

// Blends by source alpha over what the frame already holds, so it belongs after Draw; water drawn
// first would have no terrain to show through it.
void CGL_HeightMap::DrawWaterSurface(const CGL_Shader_Water *shader) const
{
    if (!mWaterSurfaceVbo.mBufferNames[0])
        return;
    shader->Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mWaterSurfaceVbo.Draw(shader);
    glDisable(GL_BLEND);
}

void CGL_HeightMap::SetTexture(const CDataRect *picture)
{
    if (!mMapTexture)
        mMapTexture.reset(new CGL_Texture);
    mMapTexture->CreateTexture(picture);
}

void CGL_HeightMap::SetTexturePhase2(const CDataRect *picture)
{
    // Null removes the second picture, after which Draw leaves texture unit 1 untouched.
    if (!picture) {
        mPhase2Texture.reset();
        return;
    }
    if (!mPhase2Texture)
        mPhase2Texture.reset(new CGL_Texture);
    mPhase2Texture->CreateTexture(picture);
}

void CGL_HeightMap::SetIsoTexture(const CDataRect *picture)
{
    // Unlike in SetTexturePhase2, null is ignored here and the earlier picture stays.
    if (!picture)
        return;
    if (!mIsoTexture)
        mIsoTexture.reset(new CGL_Texture);
    mIsoTexture->CreateTexture(picture);
}

void CGL_HeightMap::SetTexture(const char *file)
{
    gdstr << "CGL_HeightMap::SetTexture File:" << (file ? file : "");
    gdlog();
    // The earlier picture is given up before loading, so a failed load does not bring it back.
    mMapTexture.reset(new CGL_Texture);
    if (mMapTexture->LoadTextureTga(file)) {
        gdstr << " w=" << mMapTexture->mPicture.mWidth << " h=" << mMapTexture->mPicture.mHeight
              << " b=" << mMapTexture->mPicture.mBits;
        gdlog();
    } else {
        gdstr << " LoadTextureTga FAILED";
        gderr();
    }
    gdstr << "CGL_HeightMap::SetTexture File OK";
    gdlog();
}

// Grid size, aspect and height scale keep their values. The drawing methods therefore test
// mVertices or a buffer name rather than the size.
void CGL_HeightMap::Clear()
{
    mVertices.reset();
    mNormals.reset();
    mTexCoords.reset();
    for (auto &wall : mQuads)
        wall.reset();
    mBottom.reset();
    mWaterSurface.reset();
    mMapTexture.reset();
    mPhase2Texture.reset();
    mVbo.Clear();
    for (CGL_VertexBufferObject &wall : mQuadVbo)
        wall.Clear();
    mBottomVbo.Clear();
    mWaterSurfaceVbo.Clear();
}

// The profile passed in is not modified, and the caller owns the copy.
CDataRect *CGL_HeightMap::StitchProfileForSphere(const CDataRect *profile) const
{
    if (!profile || !profile->mData || profile->mBits != 16 || profile->mWidth < 2)
        return nullptr;
    CDataRect *copy = new CDataRect;
    copy->NewDataFrom(profile);
    const int last = copy->mWidth - 2;
    for (int row = 0; row < copy->mHeight; ++row) {
        // The sum is taken in int because two 16-bit samples can exceed their own range: 30000 and
        // 30000 add up to 60000 before halving. The division truncates toward zero, so -1 and -2
        // give -1.
        const int16_t mean = int16_t((int(Sample16(copy, 0, row)) + int(Sample16(copy, last, row))) / 2);
        copy->PutPixelT<int16_t>(0, row, &mean);
        copy->PutPixelT<int16_t>(last, row, &mean);
    }
    return copy;
}

// Wraps the profile around a sphere whose axis is x. The last parameter is ignored, as exactly one
// smoothing pass is made. A profile without pixels is accepted and gives a plain sphere.
bool CGL_HeightMap::CreateSphere(const CDataRect *profile, float radius, int)
{
    gdstr << "CGL_HeightMap::CreateSphere START";
    gdlog();
    if (!profile || profile->mWidth < 2 || profile->mHeight < 2)
        return false;
    const int w = profile->mWidth;
    const int h = profile->mHeight;
    gdstr << " w=" << w << " h=" << h << " b=" << profile->mBits << " radius=" << radius;
    gdlog();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    mVertices.reset(new CVector3<float>[n]);
    mNormals.reset(new CVector3<float>[n]);
    mTexCoords.reset(new CVector2<float>[n]);
    mSizeX = w;
    mSizeY = h;
    std::size_t k = 0;
    double t = 0;
    const float tStep = 1.0f / float(w - 1);
    for (int i = 0; i < w; ++i, t += tStep) {
        // Mesh column i is a ring at angle theta from the x axis; at i = 0 the sine is 0 and the
        // whole ring falls onto the axis.
        const float theta = float(i * kPi / w);
        const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
        double s = 0;
        for (int j = 0; j < h; ++j, s += 1.0 / h, ++k) {
            // Dividing by h - 1 gives the last row the angle of a full turn, so each ring closes
            // on its first row.
            const double phi = 2.0 * j * kPi / (h - 1);
            float m = 0;
            if (profile->mData) {
                // Here the mesh's rows walk along the profile's columns and its columns along the
                // profile's rows. With w = 5 and h = 4, i = 2 gives t = 0.5 and profile row 2, and
                // j = 1 gives s = 0.25 and profile column 1. The clamp is needed because t reaches
                // 1 at the last ring, which would read row h.
                const int column = std::min(w - 1, int(s * w));
                const int row = std::min(h - 1, int(t * h));
                if (profile->mBits == 16)
                    m = float(Sample16(profile, column, row)) * mHeightScale;
                else if (profile->mBits == 8)
                    m = float(int8_t(profile->mData[int64_t(row) * w + column])) * 0.003f;
            }
            const float r = radius + m;
            mVertices[k].Set(r * cosTheta, float(r * std::cos(phi) * sinTheta), float(r * std::sin(phi) * sinTheta));
            mTexCoords[k] = CVector2<float>(float(s), float(t));
        }
    }
    gdstr << "CreateNormals START";
    gdlog();
    CreateNormalsSphere(mVertices.get(), mNormals.get());
    SmoothNormals(mNormals.get());
    gdstr << "CGL_HeightMap::CreateSphere OK";
    gdlog();
    return true;
}

} // namespace NMap3D
