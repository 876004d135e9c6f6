/*
 * Runs the vertex buffer, texture, shader and error-log classes against a live GL context and
 * checks what reaches GL: buffer contents, texture state, uniform values and pixels read back from
 * the fixture's frame. The terrain and water tests build a program with InitShader, fill a quad
 * that covers the frame, set the uniforms, draw, and compare pixels with colours worked out by
 * formula. Failure tests look for the message in the log as well as the return value. Bindings,
 * pixel-store settings and the active texture unit belong to the context, so the order of calls
 * matters throughout.
 */
#include "ReliefGlFixture.h"

#include "CGL_Shader.h"
#include "CGL_Shader_2D.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "CGL_VertexBufferObject.h"
#include "CRandom.h"
#include "NMatrix.h"
#include "ReliefGlTexture.h"
#include "ShaderSources.h"

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace NMap3D;

namespace {

class ReliefGl : public ReliefGlFixture
{
protected:
    // A quad filling the frame in clip space (identity matrices), facing +z.
    void FillQuad(CGL_VertexBufferObject *buffer)
    {
        const CVector3<float> positions[4] = { { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { -1, 1, 0 } };
        const CVector3<float> normals[4] = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 } };
        const CVector2<float> texcoords[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        // The indices are written before Create, because the tests expect them in the element
        // buffer as soon as it returns. Both triangles run counter-clockwise and share the
        // diagonal 0-2.
        unsigned *index = buffer->MakeIndex(6);
        const unsigned order[6] = { 0, 1, 2, 0, 2, 3 };
        std::memcpy(index, order, sizeof order);
        buffer->Create(4, positions, normals, texcoords);
    }
    // A 1 x 1 texture of one colour bound to `unit`.
    void SolidTexture(CGL_Texture *texture, unsigned char r, unsigned char g, unsigned char b, int unit)
    {
        CDataRect picture;
        unsigned char pixel[3] = { r, g, b };
        picture.mData = pixel;
        picture.mWidth = picture.mHeight = 1;
        picture.mBits = 24;
        // Texture binding acts on the active unit, so the unit is chosen before CreateTexture;
        // unit 0 is made active again because later binds and queries count on it.
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        ASSERT_TRUE(texture->CreateTexture(&picture));
        glActiveTexture(GL_TEXTURE0);
    }
    bool AttribEnabled(int location) const
    {
        // A location of -1 turns into an index far out of range: GL then records an error and
        // writes nothing, so the 0 set here makes the answer false.
        GLint enabled = 0;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }
};

// ---- vertex buffers -----------------------------------------------------------------

TEST_F(ReliefGl, BufferLayoutsByFlags)
{
    const CVector3<float> positions[3] = { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } };
    const CVector3<float> normals[3] = { { 0, 0, 1 }, { 0, 1, 0 }, { 1, 0, 0 } };
    const CVector2<float> texcoords[3] = { { 0.1f, 0.2f }, { 0.3f, 0.4f }, { 0.5f, 0.6f } };
    struct Case {
        bool p, n, t;
        int flags, stride;
        bool empty;
    };
    // Flags add up as 1 for positions, 2 for normals and 4 for texture coordinates; the stride
    // adds 12, 12 and 8 bytes. Without positions the flags are still recorded, but nothing is
    // stored and the stride keeps the 99 set before Create.
    const Case cases[] = { { true, false, false, 1, 12, false }, { true, true, false, 3, 24, false },
                           { true, false, true, 5, 20, false },  { true, true, true, 7, 32, false },
                           { false, true, false, 2, 99, true },  { false, false, true, 4, 99, true },
                           { false, true, true, 6, 99, true } };
    for (const Case &c : cases) {
        CGL_VertexBufferObject buffer;
        buffer.mVertStructSize = 99;
        buffer.Create(3, c.p ? positions : nullptr, c.n ? normals : nullptr, c.t ? texcoords : nullptr);
        EXPECT_EQ(buffer.mVertexFlags, c.flags);
        EXPECT_EQ(buffer.mVertStructSize, c.stride) << c.flags;
        glBindBuffer(GL_ARRAY_BUFFER, buffer.mBufferNames[0]);
        // Starts at -1 so that a query that fails cannot pass for the size 0 expected of the empty
        // cases.
        GLint size = -1;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, c.empty ? 0 : 3 * c.stride) << c.flags;
        if (c.flags == 1) {
            float stored[9] = {};
            glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof stored, stored);
            EXPECT_EQ(std::memcmp(stored, positions, sizeof stored), 0);
        }
        if (c.flags == 7) {
            // With all three arrays a vertex takes 32 bytes, so offset 32 is the second vertex:
            // its position, normal and texture coordinate lie side by side.
            float stored[8] = {};
            glGetBufferSubData(GL_ARRAY_BUFFER, 32, sizeof stored, stored);
            const float expected[8] = { 4, 5, 6, 0, 1, 0, 0.3f, 0.4f };
            EXPECT_EQ(std::memcmp(stored, expected, sizeof stored), 0);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    EXPECT_NE(Log().find("VertCount=3 mVertexFlags=7 mVertStructSize=32"), std::string::npos);
}

TEST_F(ReliefGl, IndexedBufferDrawsAndLeavesTheStateClean)
{
    CGL_Shader_3D shader;
    ASSERT_TRUE(shader.InitShader(shader_vert_3d, shader_frag_3d));
    CGL_VertexBufferObject quad;
    FillQuad(&quad);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.mBufferNames[1]);
    GLint size = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 6 * 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    Clear();
    shader.SetMatrixUniforms();
    shader.UseTexture(false);
    // Blending is switched on beforehand so that the check below proves Draw itself turns it off.
    glEnable(GL_BLEND);
    quad.Draw(&shader);
    // The untextured quad comes out near 204 unlit and 175 lit, so the bound of 150 holds for
    // either state of the light.
    EXPECT_GT(Pixel(32, 32)[0], 150);
    EXPECT_FALSE(AttribEnabled(shader.mAttribVertex));
    EXPECT_FALSE(AttribEnabled(shader.mAttribNormal));
    EXPECT_FALSE(AttribEnabled(shader.mAttribTextureCoord));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint array = -1, element = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element);
    EXPECT_EQ(array, 0);
    EXPECT_EQ(element, 0);

    // Without an index the 3D form draws nothing.
    const CVector3<float> positions[3] = { { -1, -1, 0 }, { 1, -1, 0 }, { 0, 1, 0 } };
    CGL_VertexBufferObject plain;
    plain.Create(3, positions, nullptr, nullptr);
    Clear();
    plain.Draw(&shader);
    EXPECT_EQ(Pixel(32, 20)[0], 0);

    CGL_VertexBufferObject never;
    // Clear must cope with an object on which Create never ran and with a second call in a row. It
    // resets the buffer names to 0, which glDeleteBuffers ignores, and the index pointer to null.
    never.Clear();
    quad.Clear();
    quad.Clear();
    EXPECT_EQ(quad.mBufferNames[0], 0u);
    EXPECT_EQ(quad.mIndex, nullptr);
}

// ---- textures -----------------------------------------------------------------------

TEST_F(ReliefGl, TexturesFromRasters)
{
    CGL_Texture grey;
    CDataRect eight;
    unsigned char pixel = 7;
    eight.mData = &pixel;
    eight.mWidth = eight.mHeight = 1;
    eight.mBits = 8;
    EXPECT_FALSE(grey.CreateTexture(&eight));
    EXPECT_NE(Log().find("*****CGL_Texture::CreateTexture Bit format not supported:8"), std::string::npos);

    // 5 x 3 pixels of 24 bits: rows of 15 bytes.
    std::vector<unsigned char> rgb(45);
    // The values run from 0 to 220 without repeating, so a shifted or padded row shows up in the
    // comparison.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 5);
    CDataRect picture;
    picture.mData = rgb.data();
    picture.mWidth = 5;
    picture.mHeight = 3;
    picture.mBits = 24;
    CGL_Texture texture;
    ASSERT_TRUE(texture.CreateTexture(&picture));
    GLint alignment = 0;
    // With the usual alignment of 4, GL would look for the second row at byte 16 instead of 15.
    // The upload therefore needs a tighter setting, and CreateTexture has to put 4 back for other
    // uploads.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    std::vector<unsigned char> back(45);
    // Reading back needs the same care: padded rows would take 16 + 16 + 15 = 47 bytes and run
    // past the 45 of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(back, rgb);
    GLint value = 0;
    // The queries from here on name no texture; they reach this one because CreateTexture leaves
    // it bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    // Level 1 is half of 5 rounded down; a texture without mipmaps would report 0 here.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 2);
    if (GLEW_EXT_texture_filter_anisotropic) {
        GLfloat most = 0, set = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
        EXPECT_EQ(set, most);
    }
    // The texture keeps the caller's pointer rather than a copy of the pixels, so mPicture.mData
    // is usable only as long as rgb is.
    EXPECT_EQ(texture.mPicture.mData, rgb.data());
    EXPECT_EQ(texture.mPicture.mWidth, 5);
    texture.DeleteTexture();
    EXPECT_EQ(texture.mTextureName, 0u);
}

// A 2 x 2 TGA with its origin at the lower left: stored rows bottom first, pixels blue first.
std::vector<unsigned char> SmallTga(int bits)
{
    const int bpp = bits / 8;
    std::vector<unsigned char> t(18, 0);
    t[2] = 2;
    t[12] = 2;
    t[14] = 2;
    t[16] = static_cast<unsigned char>(bits);
    // The low four bits give the alpha depth, 8 or none. Bit 0x20 stays clear in both cases, which
    // puts the first stored row at the bottom.
    t[17] = bits == 32 ? 0x08 : 0x00;
    // Bottom row: (10, 20, 30), (40, 50, 60); top row: (70, 80, 90), (100, 110, 120) as RGB.
    const int rgb[4][3] = { { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 }, { 100, 110, 120 } };
    for (const auto &p : rgb) {
        t.push_back(static_cast<unsigned char>(p[2]));
        t.push_back(static_cast<unsigned char>(p[1]));
        t.push_back(static_cast<unsigned char>(p[0]));
        if (bpp == 4)
            t.push_back(200);
    }
    return t;
}

// The two loaders order rows differently: from memory the top row becomes the first texture row,
// from a file the bottom row does. Texture coordinate v = 0 therefore means the top of the picture
// in one case and the bottom in the other.
TEST_F(ReliefGl, TexturesFromTgaPictures)
{
    const std::vector<unsigned char> tga = SmallTga(24);
    CGL_Texture memory;
    ASSERT_TRUE(memory.LoadTextureTgaMem(tga.data(), GL_NEAREST));
    unsigned char back[12] = {};
    // A row of two 24-bit pixels is 6 bytes; at alignment 4 the second would start at byte 8 and
    // overrun the 12-byte array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    // Top row first, red first.
    const unsigned char expected[12] = { 70, 80, 90, 100, 110, 120, 10, 20, 30, 40, 50, 60 };
    EXPECT_EQ(std::memcmp(back, expected, 12), 0);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    // The decoded pixels are not kept once the texture exists, only their dimensions, unlike a
    // raster handed to CreateTexture.
    EXPECT_EQ(memory.mPicture.mData, nullptr);
    EXPECT_EQ(memory.mPicture.mWidth, 2);

    QTemporaryDir dir;
    const std::string path = dir.filePath("rgba.tga").toStdString();
    const std::vector<unsigned char> rgba = SmallTga(32);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(rgba.data()), std::streamsize(rgba.size()));
    CGL_Texture file;
    ASSERT_TRUE(file.LoadTextureTga(path.c_str()));
    GLint alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    EXPECT_GT(alphaBits, 0);
    unsigned char rgbaBack[16] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBack);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The bottom row comes first, red first, alpha kept.
    const unsigned char first[4] = { 10, 20, 30, 200 };
    EXPECT_EQ(std::memcmp(rgbaBack, first, 4), 0);
    EXPECT_FALSE(CGL_Texture().LoadTextureTga((path + ".missing").c_str()));
}

// ---- shaders ------------------------------------------------------------------------

TEST_F(ReliefGl, BrokenShadersAreReported)
{
    const char *broken = "#version 110\nvoid main() { gl_Position = undefinedThing; }\n";
    EXPECT_EQ(CGL_Shader::LoadShader(GL_VERTEX_SHADER, broken, NGLerror::ShaderLog()), 0u);
    const std::string log = Log();
    EXPECT_NE(log.find(std::string("*****CGL_Shader::LoadShader: ") + broken), std::string::npos);
    // 35633 is GL_VERTEX_SHADER in decimal; the message names the stage by its enum value.
    EXPECT_NE(log.find("*****Could not compile shader: 35633 "), std::string::npos);

    CGL_Shader_3D shader;
    EXPECT_FALSE(shader.InitShader(broken, shader_frag_3d));
    EXPECT_EQ(shader.mProgram, 0u);
    EXPECT_EQ(shader.mUniformProjectionMatrix, -1);
    EXPECT_NE(Log().find("***** LoadShader FAILED"), std::string::npos);
    // InitShader stops when the program cannot be made: locations stay at -1, and no uniform is
    // looked up, which would otherwise fill the log with follow-up messages.
    EXPECT_EQ(Log().find("uniform not found"), std::string::npos);

    // Both stages compile, but the fragment stage reads a varying the vertex stage lacks.
    const char *vertex = "#version 110\nattribute vec3 aVertexPosition;\nvoid main() { gl_Position = vec4(aVertexPosition, 1.0); }\n";
    const char *fragment = "#version 110\nvarying vec2 vMissing;\nvoid main() { gl_FragColor = vec4(vMissing, 0.0, 1.0); }\n";
    const SAttribBindings bindings[] = { { "aVertexPosition", 0 } };
    // The mismatch shows only when both stages are joined, so this reaches the link error without
    // a compile error; the single binding ties aVertexPosition to location 0.
    EXPECT_EQ(CGL_Shader::CreateProgram(vertex, fragment, bindings, 1, NGLerror::ShaderLog()), 0u);
    EXPECT_NE(Log().find("*****Could not link program: "), std::string::npos);
}

TEST_F(ReliefGl, BuiltInProgramsBuildAndReportWhatTheyLack)
{
    CGL_Shader_3D terrain;
    CGL_Shader_Water water;
    CGL_Shader_2D text;
    ASSERT_TRUE(terrain.InitShader(shader_vert_3d, shader_frag_3d));
    ASSERT_TRUE(water.InitShader(shader_vert_water, shader_frag_water));
    ASSERT_TRUE(text.InitShader(shader_vert_2d, shader_frag_2d));
    // Attribute locations are fixed by each program: 0, 1 and 2 for position, normal and texture
    // coordinate in the terrain program. The text program has its texture coordinate at 1.
    EXPECT_EQ(terrain.mAttribVertex, 0);
    EXPECT_EQ(terrain.mAttribNormal, 1);
    EXPECT_EQ(terrain.mAttribTextureCoord, 2);
    EXPECT_EQ(text.mAttribTextureCoord, 1);
    // A uniform the program lacks has location -1, which the glUniform calls silently ignore, so
    // InitShader still succeeds and only logs the name.
    EXPECT_EQ(terrain.mUniformUseIso, -1);
    EXPECT_NE(terrain.mUniformPhase, -1);
    EXPECT_EQ(text.mUniformPos, -1);
    EXPECT_NE(water.mUniformWaterLevel, -1);
    EXPECT_EQ(water.mUniformSampler, -1);
    const std::string log = Log();
    auto count = [&log](const std::string &line) {
        int n = 0;
        // The searched line includes its newline, so a longer uniform name with the same beginning
        // is not counted.
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("***** uniform not found:uUseIso\n"), 2); // terrain and water
    EXPECT_EQ(count("***** uniform not found:uPos\n"), 1);
    EXPECT_EQ(count("***** uniform not found:uSampler\n"), 1); // water only
    EXPECT_NE(log.find("mUniformProjectionMatrix  =" + std::to_string(terrain.mUniformProjectionMatrix)), std::string::npos);
    EXPECT_NE(log.find(std::string(74, '+') + "\nFragSource="), std::string::npos);
}

TEST_F(ReliefGl, TerrainProgramLightPhaseAndColour)
{
    CGL_Shader_3D shader;
    ASSERT_TRUE(shader.InitShader(shader_vert_3d, shader_frag_3d));
    CGL_Texture first, second;
    SolidTexture(&first, 200, 100, 0, 0);
    SolidTexture(&second, 0, 100, 200, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first.mTextureName);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, second.mTextureName);
    glActiveTexture(GL_TEXTURE0);
    CGL_VertexBufferObject quad;
    FillQuad(&quad);

    auto draw = [&](bool light, float phase, bool textures) {
        Clear();
        shader.mLight = light;
        shader.SetMatrixUniforms();
        // SetPhase takes no argument and sends the member, so mPhase has to be assigned first.
        shader.mPhase = phase;
        shader.SetPhase();
        shader.UseTexture(textures);
        quad.Draw(&shader);
        return Pixel(32, 32);
    };
    struct Case {
        bool light;
        float phase;
        bool textures;
        float r, g, b;
    };
    // The factor is 0.86 for the quad's +z normal: 200 becomes 172 and 100 becomes 86. Phase mixes
    // the texture of unit 0 into that of unit 1, so 0.5 turns (200, 100, 0) and (0, 100, 200) into
    // (100, 100, 100). The tolerance of 2.5 absorbs rounding to bytes.
    const float lit = 0.3f + 0.8f * 0.7f;
    const Case cases[] = {
        { false, 0.0f, true, 200, 100, 0 },
        { true, 0.0f, true, 200 * lit, 100 * lit, 0 },
        { false, 0.5f, true, 100, 100, 100 },
        { false, 1.0f, true, 0, 100, 200 },
        { false, 0.0f, false, 0.8f * 255, 0.8f * 255, 0.8f * 255 },
        { true, 0.0f, false, 0.8f * 255 * lit, 0.8f * 255 * lit, 0.8f * 255 * lit },
    };
    for (const Case &c : cases) {
        const std::vector<unsigned char> p = draw(c.light, c.phase, c.textures);
        EXPECT_NEAR(p[0], c.r, 2.5) << c.light << " " << c.phase << " " << c.textures;
        EXPECT_NEAR(p[1], c.g, 2.5) << c.light << " " << c.phase << " " << c.textures;
        EXPECT_NEAR(p[2], c.b, 2.5) << c.light << " " << c.phase << " " << c.textures;
    }

    // The switch wins over the flag.
    shader.mLight = true;
    shader.Use();
    // UseLight(false) still sends 1 because mLight is true. SwitchLight flips that member and
    // returns its new value, hence false and then true.
    shader.UseLight(false);
    GLint sent = 0;
    glGetUniformiv(shader.mProgram, shader.mUniformUseLight, &sent);
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(shader.SwitchLight());
    EXPECT_TRUE(shader.SwitchLight());

    // The matrix is moved away from identity first, so the loop can tell that SetPerspective
    // resets it; i % 5 == 0 picks the diagonal elements 0, 5, 10 and 15.
    shader.mModelviewMatrix.translate(1, 2, 3);
    shader.SetPerspective(800, 600);
    const Matrix4 expected = NMatrix::setFrustum(45, 800.0f / 600.0f, 1, 2000);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(shader.mProjectionMatrix[i], expected[i]);
        EXPECT_FLOAT_EQ(shader.mModelviewMatrix[i], i % 5 == 0 ? 1.0f : 0.0f);
    }
}

TEST_F(ReliefGl, WaterIsAlwaysLitAndTranslucent)
{
    CGL_Shader_Water water;
    ASSERT_TRUE(water.InitShader(shader_vert_water, shader_frag_water));
    // The wave pattern is drawn from rand, so a fixed seed makes the pixels repeatable on a given
    // C library.
    std::srand(7);
    water.SetUniformShaders();
    CGL_VertexBufferObject quad;
    FillQuad(&quad);
    water.mLight = false;
    water.SetMatrixUniforms();
    for (int step = 0; step < 3; ++step) {
        Clear();
        // With blending off the frame stores the program's own colour and alpha instead of a mix
        // with the cleared background.
        glDisable(GL_BLEND);
        quad.Draw(&water);
        for (const auto &at : { std::make_pair(5, 5), std::make_pair(40, 20), std::make_pair(60, 60) }) {
            const std::vector<unsigned char> p = Pixel(at.first, at.second);
            // blue = (0.3 + 0.7 sd) x 0.86, green = 0.5 sd x 0.86, alpha = 0.5 (0.3 + 0.7 sd) + 0.1.
            const float sd = (p[2] / 255.0f / 0.86f - 0.3f) / 0.7f;
            EXPECT_NEAR(p[1] / 255.0f, 0.5f * sd * 0.86f, 0.02f);
            EXPECT_NEAR(p[3] / 255.0f, 0.5f * (0.3f + 0.7f * sd) + 0.1f, 0.02f);
            // The alpha bounds are the formula at sd = 0 and sd = 1, with one byte step of slack.
            EXPECT_GE(p[3], 0.25f * 255 - 1);
            EXPECT_LE(p[3], 0.6f * 255 + 1);
        }
        water.AddPhase();
    }
}

TEST_F(ReliefGl, WavePatternRangesAndSteps)
{
    CGL_Shader_Water water;
    ASSERT_TRUE(water.InitShader(shader_vert_water, shader_frag_water));
    std::srand(12345);
    water.SetUniformShaders();
    ASSERT_NE(water.mWaves, nullptr);
    for (int i = 0; i < CGL_Shader_Water::kWaves; ++i) {
        const SWavePos &w = water.mWaves[i];
        // Every wave starts at the centre; cx and cy take effect only when AddPhase computes the
        // position.
        EXPECT_EQ(w.x, 0.5f);
        EXPECT_EQ(w.y, 0.5f);
        EXPECT_GE(w.frequency, 50);
        EXPECT_LT(w.frequency, 100);
        EXPECT_GE(w.cx, 0);
        EXPECT_LT(w.cx, 1);
        EXPECT_GE(w.rx, 0.1f);
        EXPECT_LT(w.ry, 0.3f);
        EXPECT_GE(w.a, 0);
        EXPECT_LT(w.b, 3.1415927f);
        // The steps can be negative, so waves turn either way; only their size is bounded, which
        // also keeps them from standing still.
        EXPECT_GE(std::fabs(w.sa), 0.001f);
        EXPECT_LE(std::fabs(w.sb), 0.002f);
    }
    EXPECT_GE(water.mWavePhase, 0);
    EXPECT_LT(water.mWavePhase, 3.141f);
    // The draws come in the stated order: the first frequency is the first draw.
    std::srand(12345);
    EXPECT_EQ(water.mWaves[0].frequency, CRandom<float>::Get(50, 100));

    // This is a copy, because AddPhase changes the wave in place. The new position uses the angle
    // from before the step, and only then does the angle advance by sa.
    const SWavePos before = water.mWaves[3];
    const float phase = water.mWavePhase;
    water.AddPhase();
    const SWavePos &after = water.mWaves[3];
    EXPECT_FLOAT_EQ(after.x, before.cx + std::cos(before.a) * before.rx);
    EXPECT_FLOAT_EQ(after.y, before.cy + std::sin(before.b) * before.ry);
    EXPECT_FLOAT_EQ(after.a, before.a + before.sa);
    EXPECT_FLOAT_EQ(water.mWavePhase, phase + 0.003f);
    GLfloat sent[3] = {};
    // Each wave travels as one three-part uniform holding x, y and frequency, numbered by its
    // index. AddPhase sends the values it has just computed, so the program does not lag a step
    // behind.
    glGetUniformfv(water.mProgram, glGetUniformLocation(water.mProgram, "pos3"), sent);
    EXPECT_FLOAT_EQ(sent[0], after.x);
    EXPECT_FLOAT_EQ(sent[1], after.y);
    EXPECT_FLOAT_EQ(sent[2], after.frequency);
    GLfloat phaseSent = 0;
    glGetUniformfv(water.mProgram, glGetUniformLocation(water.mProgram, "phase"), &phaseSent);
    EXPECT_FLOAT_EQ(phaseSent, water.mWavePhase);
}

TEST_F(ReliefGl, TextProgramMapsWindowPixels)
{
    CGL_Shader_2D text;
    ASSERT_TRUE(text.InitShader(shader_vert_2d, shader_frag_2d));
    CGL_Texture white;
    SolidTexture(&white, 255, 255, 255, 0);
    glBindTexture(GL_TEXTURE_2D, white.mTextureName);
    Clear();
    text.Use();
    text.SetViewport(kWidth, kHeight);
    // A one-unit quad in each of two opposite corners must fill exactly one pixel; a wrong scale
    // or a shift would light a neighbour or miss the corner.
    text.DrawTextureQuad(0, 0, 1, 1, 0, 0, 1, 1);
    text.DrawTextureQuad(kWidth - 1, kHeight - 1, kWidth, kHeight, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(0, 0)[0], 255);
    EXPECT_EQ(Pixel(1, 1)[0], 0);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1)[0], 255);
    EXPECT_EQ(Pixel(kWidth - 2, kHeight - 2)[0], 0);
    GLint array = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
    EXPECT_EQ(array, 0);
}

} // namespace

namespace {

TEST_F(ReliefGl, ErrorsAreLoggedAtTheirTestPoint)
{
    // GL keeps an error flag until it is read, so one left over from earlier would make the quiet
    // point fail.
    NGLerror::clearGlError();
    const std::string before = Log();
    EXPECT_FALSE(NGLerror::checkGlError("quiet point"));
    EXPECT_EQ(Log(), before);
    // 0x7FFF is not a capability, so GL records GL_INVALID_ENUM, 0x500. checkGlError consumes the
    // flag, which is why the error is raised again for the second form.
    glEnable(0x7FFF);
    EXPECT_TRUE(NGLerror::checkGlError("test point"));
    EXPECT_NE(Log().find("after test point glError: 0x500 (GL_INVALID_ENUM) \n"), std::string::npos);
    glEnable(0x7FFF);
    // With a second argument the log line ends in that text after Name= instead of the symbolic
    // error name.
    NGLerror::checkGlError("named point", "source text");
    EXPECT_NE(Log().find("after named point glError: 0x500 Name=source text\n"), std::string::npos);
    EXPECT_FALSE(NGLerror::checkGlError("after all"));
}

} // namespace
