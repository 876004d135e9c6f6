/*
 * Builds small "3dfc" model files in memory, writes them to disk and checks what C3dfReader makes
 * of them, in its own lists, in the GL objects it creates and in the pixels it draws. ModelWriter
 * appends records to one byte buffer, and the fixture saves that buffer and hands its path to
 * Read3df. The record order is part of the format: header, textures, materials, groups, with
 * counts in the header that the writer doesn't compare with what follows. That freedom lets the
 * last test produce files that contradict themselves, while the first two draw valid ones.
 */
#include "ReliefGlFixture.h"

#include "C3dfReader.h"
#include "CGL_Shader_3D.h"
#include "ShaderSources.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace NMap3D;

namespace {

using Bytes = std::vector<unsigned char>;

// "3dfc" model files put together field by field, so that any record can be damaged.
struct ModelWriter
{
    Bytes b;

    // Copies memory as it stands, so the numbers written through I32 and F land in the byte order
    // of the machine.
    void Raw(const void *p, std::size_t n)
    {
        const unsigned char *c = static_cast<const unsigned char *>(p);
        b.insert(b.end(), c, c + n);
    }
    void I32(int32_t v) { Raw(&v, 4); }
    void F(float v) { Raw(&v, 4); }
    void Text(const char *ident) { Raw(ident, 4); }
    // The counts are taken on trust: nothing here checks that as many records follow, and the
    // damaged cases rely on that.
    void Header(uint32_t textures, uint32_t materials, uint32_t groups)
    {
        Text("3dfc");
        I32(0);
        I32(int32_t(textures));
        I32(int32_t(materials));
        I32(int32_t(groups));
    }
    // The stored length includes the terminating zero, so "red.tga" is written as 8 followed by 8
    // bytes.
    void Name(const std::string &name)
    {
        I32(int32_t(name.size() + 1));
        Raw(name.c_str(), name.size() + 1);
    }
    // A 2 x 2 uncompressed 24-bit TGA of one colour (blue first in the file).
    void Texture(const std::string &name, unsigned char r, unsigned char g, unsigned char b2)
    {
        Text("ftex");
        Name(name);
        // An 18-byte TGA header: type 2 is uncompressed true colour, bytes 12 and 14 are the low
        // bytes of width and height, 16 holds the bits per pixel, and 0x20 in byte 17 puts the
        // first row at the top. With 4 pixels of 3 bytes the image takes 30 bytes.
        Bytes tga(18, 0);
        tga[2] = 2;
        tga[12] = 2;
        tga[14] = 2;
        tga[16] = 24;
        tga[17] = 0x20;
        for (int i = 0; i < 4; ++i) {
            tga.push_back(b2);
            tga.push_back(g);
            tga.push_back(r);
        }
        I32(int32_t(tga.size()));
        Raw(tga.data(), tga.size());
    }
    void Material(const std::string &texture, float opacity)
    {
        Text("fmat");
        // A material without a texture has a bare length of 0 and no name bytes, not even a
        // terminating zero.
        if (texture.empty())
            I32(0);
        else
            Name(texture);
        F(0);
        F(opacity);
        F(0);
        for (int i = 0; i < 12; ++i)
            F(0.5f);
    }
    // One triangle (three corners) per face.
    void Group(const char *name, uint32_t flags, uint32_t material, uint32_t faces, float scale = 2)
    {
        Text("fgrp");
        char field[32] = {};
        // Copying at most 31 characters into the zeroed field keeps its last byte zero, so even a
        // longer name ends properly.
        std::strncpy(field, name, 31);
        Raw(field, 32);
        I32(int32_t(flags));
        I32(int32_t(material));
        I32(int32_t(faces));
        for (uint32_t f = 0; f < faces; ++f) {
            const float corners[9] = { -scale, -scale, 0, scale, -scale, 0, 0, scale, 0 };
            for (float c : corners)
                F(c);
        }
        if (flags & 1)
            for (uint32_t i = 0; i < faces * 3 * 2; ++i)
                F(0.5f);
        if (flags & 2)
            for (uint32_t f = 0; f < faces * 3; ++f) {
                F(0);
                F(0);
                F(1);
            }
    }
};

class ReliefModel : public ReliefGlFixture
{
protected:
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before the path is returned. Calls with the default name overwrite the same file.
    std::string Write(const Bytes &bytes, const char *name = "model.3df")
    {
        const std::string path = logDir.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                     std::streamsize(bytes.size()));
        return path;
    }
    // Three groups of opacity 1, 0.5 and 0.8; the first textured.
    ModelWriter ThreeGroups()
    {
        ModelWriter w;
        w.Header(2, 3, 3);
        w.Texture("red.tga", 220, 0, 0);
        // Same name as the texture before it but green, so the texel read back later tells which
        // of the two was kept.
        w.Texture("red.tga", 0, 220, 0);
        w.Material("red.tga", 1.0f);
        w.Material("", 0.5f);
        w.Material("", 0.8f);
        w.Group("land", 3, 0, 2);
        w.Group("water", 6, 1, 1);
        w.Group("frame", 2, 2, 1, 1.0f);
        return w;
    }
};

TEST_F(ReliefModel, GroupsAreDrawnOpaqueFirst)
{
    C3dfReader reader;
    ASSERT_TRUE(reader.Read3df(Write(ThreeGroups().b).c_str()));
    // The file order of the opacities is 1, 0.5, 0.8, while the draw list must run 1, 0.8, 0.5.
    // The size is asserted first because the next lines index the list.
    ASSERT_EQ(reader.mDrawList.size(), 3u);
    EXPECT_FLOAT_EQ(reader.mDrawList[0].mMaterial->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(reader.mDrawList[1].mMaterial->Opacity(), 0.8f);
    EXPECT_FLOAT_EQ(reader.mDrawList[2].mMaterial->Opacity(), 0.5f);
    // Position and normal take 6 floats, 24 bytes; the texture coordinates of "land" add 2 more
    // and make 32.
    EXPECT_EQ(reader.mGroups[0].mVertexSize, 32);
    EXPECT_EQ(reader.mGroups[2].mVertexSize, 24);
    EXPECT_EQ(reader.mGroups[0].mName, "land");
    EXPECT_TRUE(reader.mGroups[0].Enabled());
    EXPECT_FLOAT_EQ(reader.mMaterials[1].mColors[0][3], 0.5f);

    // Positions are halved: (2, -2) -> (1, -1); texture coordinates at offset 24.
    glBindBuffer(GL_ARRAY_BUFFER, reader.mGroups[0].mBuffer);
    float vertex[8] = {};
    // Offset 32 skips one whole vertex and lands on the second corner. In the buffer the normal
    // comes before the texture coordinates, unlike in the file: floats 3 to 5 are the normal, 6
    // and 7 the coordinates.
    glGetBufferSubData(GL_ARRAY_BUFFER, 32, sizeof vertex, vertex);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_FLOAT_EQ(vertex[0], 1);
    EXPECT_FLOAT_EQ(vertex[1], -1);
    EXPECT_FLOAT_EQ(vertex[5], 1);
    EXPECT_FLOAT_EQ(vertex[6], 0.5f);

    // The first texture of a name is kept and used.
    ASSERT_EQ(reader.mTextures.size(), 1u);
    EXPECT_EQ(reader.mMaterials[0].mTexture, reader.mTextures.begin()->mTexture);
    glBindTexture(GL_TEXTURE_2D, reader.mMaterials[0].mTexture);
    unsigned char texel[12] = {};
    // Rows of 2 RGB texels are 6 bytes; the default alignment of 4 would pad each to 8 and write
    // past the 12-byte array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(texel[0], 220);
    EXPECT_EQ(texel[1], 0);

    CGL_Shader_3D shader;
    ASSERT_TRUE(shader.InitShader(shader_vert_3d, shader_frag_3d));
    shader.mLight = false;
    shader.SetMatrixUniforms();
    shader.UseTexture(false);
    Clear();
    reader.Draw(&shader);
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 4)[0], 100);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // "land" is both group 0 and the first entry of the sorted list, so index 0 means the same
    // group in both. The entries point to the groups, which is why a switch shows through the
    // list.
    reader.SwitchGroup(0);
    EXPECT_FALSE(reader.mDrawList[0].mGroup->Enabled());
    reader.SwitchGroup(0);
    EXPECT_TRUE(reader.mDrawList[0].mGroup->Enabled());
    // With three groups, 3 and -1 are just outside the range and must change nothing.
    reader.SwitchGroup(3);
    reader.SwitchGroup(-1);
    for (const SSortGroup &entry : reader.mDrawList)
        EXPECT_TRUE(entry.mGroup->Enabled());

    // The GL names are copied out first, because Clear empties the lists that hold them.
    const GLuint buffer = reader.mGroups[1].mBuffer;
    const GLuint texture = reader.mMaterials[0].mTexture;
    reader.Clear();
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(reader.mGroupCount, 0u);
    EXPECT_TRUE(reader.mDrawList.empty());
}

// White at alpha 0.5 over a red of 0 gives 0.5 x 255 = 127.5, hence 128 with a tolerance of 3,
// while the same white written without blending stays above 250. Opacity alone must not turn
// blending on.
TEST_F(ReliefModel, BlendingOnlyForTransparentGroupsBelowFullOpacity)
{
    // Flags 2 at opacity 0.5: opaque; flags 6: blended over the grey background.
    CGL_Shader_3D shader;
    ASSERT_TRUE(shader.InitShader(shader_vert_3d, shader_frag_3d));
    for (uint32_t flags : { 2u, 6u }) {
        ModelWriter w;
        w.Header(0, 1, 1);
        w.Material("", 0.5f);
        w.Group("g", flags, 0, 1);
        C3dfReader reader;
        ASSERT_TRUE(reader.Read3df(Write(w.b).c_str()));
        shader.mLight = false;
        shader.SetMatrixUniforms();
        shader.UseTexture(false);
        // glUniform4f writes to the program in use, so the shader must still be current at this
        // point.
        glUniform4f(shader.mUniformColor, 1, 1, 1, 0.5f);
        Clear(0.0f, 1.0f);
        reader.Draw(&shader);
        const unsigned char red = Pixel(kWidth / 2, kHeight / 4)[0];
        if (flags == 2)
            EXPECT_GT(red, 250);
        else
            EXPECT_NEAR(red, 128, 3);
    }
}

TEST_F(ReliefModel, DamagedModelsLeaveTheReaderEmpty)
{
    struct Case {
        const char *name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // Takes the writer by value and keeps just its bytes, so each block below can build its file
    // in a local writer.
    auto add = [&cases](const char *name, ModelWriter w) { cases.push_back({ name, w.b }); };
    {
        ModelWriter w;
        w.Header(1, 0, 0);
        w.Text("ftez");
        add("texture without ftex", w);
    }
    {
        ModelWriter w;
        w.Header(0, 1, 0);
        w.Text("fmax");
        add("material without fmat", w);
    }
    {
        ModelWriter w;
        w.Header(0, 1, 1);
        w.Material("", 1);
        w.Group("g", 3, 0, 1000);
        // Cuts into the normals at the end, while the group record still promises 1000 faces.
        w.b.resize(w.b.size() - 100);
        add("face count beyond the file", w);
    }
    {
        ModelWriter w;
        w.Header(0, 1, 1);
        w.Material("", 1);
        // Index 1 with a single material: the highest valid index is 0.
        w.Group("g", 2, 1, 1);
        add("material index at the count", w);
    }
    {
        ModelWriter w;
        w.Header(0, 1, 1);
        w.Material("", 1);
        w.Group("g", 1, 0, 1);
        add("group without normals", w);
    }
    {
        ModelWriter w;
        w.Header(0, 1, 1);
        w.Material("", 1);
        w.Group("0123456789012345678901234567890123", 2, 0, 1);
        // Fill the name field to its end: no terminating zero.
        std::memset(&w.b[w.b.size() - (32 + 12 + 9 * 4 + 9 * 4)], 'x', 32);
        add("name without zero", w);
    }
    {
        ModelWriter w;
        w.Header(1, 0, 0);
        w.Text("ftex");
        w.I32(100000);
        add("name length beyond the file", w);
    }
    {
        ModelWriter w;
        // The file ends after its 20-byte header, so the count has to be refused before 200000
        // records are read.
        w.Header(0, 200000, 0);
        add("material count beyond the file", w);
    }
    {
        ModelWriter w;
        w.Text("3dfx");
        add("wrong identification", w);
    }
    for (const Case &c : cases) {
        C3dfReader reader;
        EXPECT_FALSE(reader.Read3df(Write(c.bytes).c_str())) << c.name;
        // Several of these headers announce a group, so a zero count shows that the reader drops
        // what it had taken over before the failure.
        EXPECT_EQ(reader.mGroupCount, 0u) << c.name;
        EXPECT_TRUE(reader.mDrawList.empty()) << c.name;
        EXPECT_TRUE(reader.mTextures.empty()) << c.name;
    }
    C3dfReader missing;
    EXPECT_FALSE(missing.Read3df((logPath + ".none").c_str()));
    // These three lines come from the texture, material and identification cases above, so each
    // record type reports its own error.
    EXPECT_NE(Log().find("***** C3dfReader::ReadTexture ftex IDENT-ERROR"), std::string::npos);
    EXPECT_NE(Log().find("***** C3dfReader::ReadMaterial IDENT-ERROR"), std::string::npos);
    EXPECT_NE(Log().find("***** C3dfReader::Read3df 3dfc IDENT-ERROR"), std::string::npos);
}

} // namespace
