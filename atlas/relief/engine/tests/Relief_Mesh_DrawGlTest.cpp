#include "ReliefGlFixture.h"

#include "CGL_HeightMap.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "ShaderSources.h"

#include <cstring>
#include <vector>

using namespace NMap3D;

namespace {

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

    const GLuint second = map.mPhase2Texture->mTextureName;
    map.SetTexturePhase2(nullptr);
    EXPECT_EQ(map.mPhase2Texture, nullptr);
    EXPECT_FALSE(glIsTexture(second));

    const GLuint isoName = map.mIsoTexture->mTextureName;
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
    water.mWaterLevelModel = 5;
    water.SetMatrixUniforms();
    map.DrawWaterSurface(&water);
    const std::vector<unsigned char> wet = Pixel(kWidth / 2, kHeight / 2);
    // Translucent blue over white: red falls, blue stays high.
    EXPECT_LT(wet[0], land[0] - 40);
    EXPECT_GT(wet[2], wet[0]);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_NE(map.mVbo.mBufferNames[0], 0u);
    EXPECT_EQ(map.mVbo.mIndexCount, 15 * 15 * 6);
}

} // namespace
