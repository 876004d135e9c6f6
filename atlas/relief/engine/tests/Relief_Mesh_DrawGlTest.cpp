/*
 * Draws height maps through real shaders and judges them by the pixels, buffers and OpenGL state
 * they leave behind. The fixture compiles a terrain and a water shader, places the view 200 units
 * above a flat map and shares all three with the tests. Some tests check which textures are bound
 * and how water blends over land. Others compare different ways of drawing the same mesh, either
 * byte by byte in the buffers or pixel by pixel in the frame.
 */
#include "ReliefGlFixture.h"

#include "CGL_HeightMap.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "ShaderSources.h"

#include <cstring>
#include <vector>

using namespace NMap3D;

namespace {

// Two by two pixels of a single colour, so the texture coordinate of a point has no influence on
// the colour read back.
struct Picture : CDataRect {
    Picture(unsigned char r, unsigned char g, unsigned char b)
    {
        mWidth = mHeight = 2;
        mBits = 24;
        mData = new unsigned char[12];
        for (int i = 0; i < 4; ++i) {
            mData[i * 3] = r;
            mData[i * 3 + 1] = g;
            mData[i * 3 + 2] = b;
        }
    }
    ~Picture() { delete[] mData; }
};

struct Profile : CDataRect {
    Profile(int w, int h, int16_t value)
    {
        mWidth = w;
        mHeight = h;
        mBits = 16;
        mData = new unsigned char[std::size_t(w) * h * 2];
        // Copies both bytes of the sample with memcpy, since the buffer is declared as bytes and
        // not as 16-bit numbers.
        for (int i = 0; i < w * h; ++i)
            std::memcpy(mData + i * 2, &value, 2);
    }
    ~Profile() { delete[] mData; }
};

class ReliefMeshGl : public ReliefGlFixture
{
protected:
    void SetUp() override
    {
        ReliefGlFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // shader calls below would run even though the fixture's setup had failed.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(terrain.InitShader(shader_vert_3d, shader_frag_3d));
        ASSERT_TRUE(water.InitShader(shader_vert_water, shader_frag_water));
        // Looking straight down on the block from 200 units above.
        for (CGL_Shader_3D *shader : { static_cast<CGL_Shader_3D *>(&terrain), static_cast<CGL_Shader_3D *>(&water) }) {
            shader->SetPerspective(kWidth, kHeight);
            shader->mModelviewMatrix.translate(0, 0, -200);
            shader->SetMatrixUniforms();
        }
        water.SetUniformShaders();
        ASSERT_TRUE(map.Create(&profile, 2));
    }
    // OpenGL reports the binding of the active unit only, so the unit is switched for the query.
    // It goes back to unit 0 afterwards, so that later texture calls do not land on another unit.
    GLint Bound(int unit) const
    {
        GLint name = 0;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        glActiveTexture(GL_TEXTURE0);
        return name;
    }

    CGL_Shader_3D terrain;
    CGL_Shader_Water water;
    Profile profile{ 16, 16, 0 };
    CGL_HeightMap map;
};

TEST_F(ReliefMeshGl, DrawBindsMapAndSecondPictureButNeverTheIsoPicture)
{
    Picture red(220, 0, 0), blue(0, 0, 220), iso(0, 220, 0);
    map.SetTexture(&red);
    map.SetTexturePhase2(&blue);
    map.SetIsoTexture(&iso);
    // With phase 0 and light off the pixel must show the first picture's own colour. Red near 220
    // and almost no green also prove that the iso picture is not mixed in.
    terrain.mPhase = 0;
    terrain.mLight = false;
    terrain.SetMatrixUniforms();
    Clear();
    map.Draw(&terrain);
    EXPECT_EQ(Bound(0), GLint(map.mMapTexture->mTextureName));
    EXPECT_EQ(Bound(1), GLint(map.mPhase2Texture->mTextureName));
    const std::vector<unsigned char> centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre[0], 220, 3);
    EXPECT_LT(centre[1], 5);
    ASSERT_NE(map.mMapTexture, nullptr);
    EXPECT_NE(map.mMapTexture->mTextureName, 0u);

    // The name is saved first because the texture object is gone after the next call. OpenGL must
    // then no longer know the name, which shows that the texture was deleted and not just
    // forgotten.
    const GLuint second = map.mPhase2Texture->mTextureName;
    map.SetTexturePhase2(nullptr);
    EXPECT_EQ(map.mPhase2Texture, nullptr);
    EXPECT_FALSE(glIsTexture(second));

    const GLuint isoName = map.mIsoTexture->mTextureName;
    // Clearing the map drops its picture but keeps the iso texture under the same name. Both draw
    // calls afterwards must cope with the empty map and leave the background, including its alpha
    // of 0, untouched.
    map.Clear();
    ASSERT_NE(map.mIsoTexture, nullptr);
    EXPECT_EQ(map.mIsoTexture->mTextureName, isoName);
    EXPECT_EQ(map.mMapTexture, nullptr);
    Clear();
    map.Draw(&terrain);
    map.DrawWaterSurface(&water);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2)[0], 0);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2)[3], 0);
}

TEST_F(ReliefMeshGl, WaterPlaneIsBlendedOverTheTerrain)
{
    Picture white(250, 250, 250);
    map.SetTexture(&white);
    terrain.mLight = false;
    terrain.SetMatrixUniforms();
    Clear();
    map.Draw(&terrain);
    const std::vector<unsigned char> land = Pixel(kWidth / 2, kHeight / 2);
    // The terrain is flat at height 0, so a level of 5 keeps the water in front of it for the
    // camera above.
    water.mWaterLevelModel = 5;
    water.SetMatrixUniforms();
    map.DrawWaterSurface(&water);
    const std::vector<unsigned char> wet = Pixel(kWidth / 2, kHeight / 2);
    // Translucent blue over white: red falls, blue stays high.
    EXPECT_LT(wet[0], land[0] - 40);
    EXPECT_GT(wet[2], wet[0]);
    // Blending has to be off again, or the next opaque mesh would mix with what lies behind it.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_NE(map.mVbo.mBufferNames[0], 0u);
    // 16 x 16 samples enclose 15 x 15 cells of two triangles each, which makes 1350 indices.
    EXPECT_EQ(map.mVbo.mIndexCount, 15 * 15 * 6);
}

// A profile with a rolling surface, so that neighbouring cells are lit differently.
struct RollingProfile : Profile {
    RollingProfile(int w, int h) : Profile(w, h, 0)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Heights stay between -5 and 5 and jump between neighbours: along the first row
                // they begin -5, -2, 1, 4.
                const int16_t value = int16_t((i * 3 + j * 5) % 11 - 5);
                PutPixelT<int16_t>(i, j, &value);
            }
    }
};

// The size must not exceed the buffer's own, or OpenGL reports an error and the bytes stay zero.
// The binding is reset to 0 afterwards, so whatever was bound to this target before is lost.
std::vector<unsigned char> BufferBytes(GLenum target, GLuint name, std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    glBindBuffer(target, name);
    glGetBufferSubData(target, 0, GLsizeiptr(size), bytes.data());
    glBindBuffer(target, 0);
    return bytes;
}

TEST_F(ReliefMeshGl, MakeVBOHoldsTheIndexedMeshVertexByVertex)
{
    // Not square, so that a mix-up of columns and rows shows.
    RollingProfile rolling(4, 3);
    CGL_HeightMap indexed, plain;
    ASSERT_TRUE(indexed.Create(&rolling, 1, false));
    ASSERT_TRUE(plain.Create(&rolling, 1, false));
    indexed.MakeVBOIndex();
    // The plain map first gets the indexed buffer as well, so the checks below also show that
    // MakeVBO replaces it and resets the index count.
    plain.MakeVBOIndex();
    plain.MakeVBO();

    const int cells = 3 * 2;
    EXPECT_EQ(plain.mVbo.mIndex, nullptr);
    EXPECT_EQ(plain.mVbo.mIndexCount, 0);
    EXPECT_EQ(plain.mVbo.mVertCount, cells * 6);
    EXPECT_EQ(plain.mVbo.mVertexFlags, VBO_FLAG_VERTEX | VBO_FLAG_NORMAL | VBO_FLAG_TEXCOORD);
    // Three floats of position, three of normal and two of texture coordinate: 8 * 4 = 32 bytes.
    EXPECT_EQ(plain.mVbo.mVertStructSize, 32);

    // Resolving the indexed buffer's index over its vertices gives the plain buffer.
    const std::vector<unsigned char> vertices
        = BufferBytes(GL_ARRAY_BUFFER, indexed.mVbo.mBufferNames[0], std::size_t(indexed.mVbo.mVertCount) * 32);
    const std::vector<unsigned char> indexBytes
        = BufferBytes(GL_ELEMENT_ARRAY_BUFFER, indexed.mVbo.mBufferNames[1], std::size_t(cells) * 6 * 4);
    const std::vector<unsigned char> records
        = BufferBytes(GL_ARRAY_BUFFER, plain.mVbo.mBufferNames[0], std::size_t(cells) * 6 * 32);
    std::vector<unsigned char> resolved;
    for (int k = 0; k < cells * 6; ++k) {
        unsigned n;
        std::memcpy(&n, indexBytes.data() + k * 4, 4);
        // Stops the test at a bad index, which would otherwise read past the end of vertices two
        // lines further on.
        ASSERT_LT(n, unsigned(indexed.mVbo.mVertCount));
        resolved.insert(resolved.end(), vertices.begin() + n * 32, vertices.begin() + (n + 1) * 32);
    }
    EXPECT_EQ(resolved, records);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ReliefMeshGl, DrawArrayShowsTheSameMeshAsTheIndexedBuffer)
{
    RollingProfile rolling(16, 12);
    CGL_HeightMap rolled;
    ASSERT_TRUE(rolled.Create(&rolling, 1, false));
    Picture white(250, 250, 250);
    rolled.SetTexture(&white);
    // The two ways of drawing below get no picture passed to them, so the test binds the texture
    // itself.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rolled.mMapTexture->mTextureName);
    terrain.Use();
    terrain.UseTexture(true);
    terrain.UseLight(true);
    // With culling on, strips wound the wrong way round would vanish and the frames would differ.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);

    rolled.MakeVBOIndex();
    Clear();
    rolled.mVbo.Draw(&terrain);
    const std::vector<unsigned char> indexed = Frame();

    // The caller points the attributes at the map's own arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound these are real addresses, not offsets. OpenGL reads them only when
    // drawing, so the arrays must live until DrawArray has finished.
    glVertexAttribPointer(GLuint(terrain.mAttribVertex), 3, GL_FLOAT, GL_FALSE, 0, rolled.mVertices.get());
    glVertexAttribPointer(GLuint(terrain.mAttribNormal), 3, GL_FLOAT, GL_TRUE, 0, rolled.mNormals.get());
    glVertexAttribPointer(GLuint(terrain.mAttribTextureCoord), 2, GL_FLOAT, GL_FALSE, 0, rolled.mTexCoords.get());
    for (int location : { terrain.mAttribVertex, terrain.mAttribNormal, terrain.mAttribTextureCoord })
        glEnableVertexAttribArray(GLuint(location));
    // Set once more so that the second picture does not depend on the state left by the first.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    Clear();
    rolled.DrawArray();
    const std::vector<unsigned char> strips = Frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The mesh covers the middle of the view and its cells are lit unlike each other.
    const std::vector<unsigned char> centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(int(centre[0]), 0);
    int shades = 0;
    // Looks for a pixel in the middle row that differs from the centre. Two blank or evenly shaded
    // frames would be equal as well and prove nothing.
    for (int x = 20; x < 44; ++x)
        shades += Pixel(x, kHeight / 2)[0] != centre[0];
    EXPECT_GT(shades, 0);
    EXPECT_EQ(strips, indexed);

    // The attributes still hold the old addresses, so DrawArray has to draw nothing once the map
    // is empty.
    rolled.Clear();
    Clear();
    rolled.DrawArray();
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2)[0], 0);
    for (int location : { terrain.mAttribVertex, terrain.mAttribNormal, terrain.mAttribTextureCoord })
        glDisableVertexAttribArray(GLuint(location));
}

TEST_F(ReliefMeshGl, QuadListsDrawFromClientMemoryWithTheirOwnNormals)
{
    // Two quads side by side: the left one faces the light, the right one away from it.
    SVertArray list;
    list.MakeVerts(8);
    list.MakeNorms(8);
    // The quads span -40 to -5 and 5 to 40, leaving a gap around the centre. Both are wound alike
    // and differ only in the normals.
    for (float x : { -40.0f, 5.0f }) {
        list.AddVert({ x, -20, 0 });
        list.AddVert({ x + 35, -20, 0 });
        list.AddVert({ x + 35, 20, 0 });
        list.AddVert({ x, 20, 0 });
        for (int i = 0; i < 4; ++i)
            list.AddNorm({ 0, 0, x < 0 ? 1.0f : -1.0f });
    }
    list.mCount = 2;
    terrain.Use();
    terrain.UseTexture(false);
    terrain.UseLight(true);
    // White without a texture makes the red channel a direct measure of the light.
    glUniform4f(terrain.mUniformColor, 1, 1, 1, 1);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    const int left = 24, right = 40, gap = 32, y = kHeight / 2;

    struct Case {
        const char *name;
        bool firstOnly;
        unsigned count;
        int rightRed;
    };
    // Lit: ambient 0.3 plus 0.8 x 0.7 towards the light; turned away: ambient only.
    const Case cases[] = {
        { "every quad", false, 2, 76 },
        { "a count beyond the vertices stops at the last quad", false, 5, 76 },
        { "normals of the first quad only", true, 2, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The count is in quads. Eight vertices hold only two, so with 5 the drawing must stop
        // before reading beyond the list.
        list.mCount = c.count;
        Clear();
        if (c.firstOnly)
            map.DrawQuadNormals(&terrain, &list);
        else
            map.DrawQuadArray(&terrain, &list);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Lit: (0.3 + 0.56) * 255 is about 219. Turned away: 0.3 * 255 is about 76. A 0 on the
        // right means that the second quad was not drawn at all.
        EXPECT_NEAR(Pixel(left, y)[0], 219, 4);
        EXPECT_NEAR(Pixel(right, y)[0], c.rightRed, 4);
        EXPECT_EQ(Pixel(gap, y)[0], 0);
        // Starts at 1, so the check passes only if OpenGL really reports the attribute as switched
        // off.
        GLint enabled = 1;
        glGetVertexAttribiv(GLuint(terrain.mAttribVertex), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, 0);
        glGetVertexAttribiv(GLuint(terrain.mAttribNormal), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, 0);
    }
    EXPECT_NE(Log().find("Count=2"), std::string::npos);
}

} // namespace
