/*
 * Loads a whole model file into memory, parses it into textures, materials and face groups, and
 * draws the groups in order of falling opacity. The sections build on each other: materials look
 * up the textures read before them, and groups are checked against the number of materials. The
 * draw list holds plain pointers into the material and group arrays, so these arrays and the list
 * must be replaced or released together. Clear does this and also deletes the GL textures, which
 * needs a current context.
 */
#include "C3dfReader.h"

#include "NGlobalLog.h"
#include "ReliefGlTexture.h"
#include "ReliefGraflibTga.h"
#include "ReliefStringTool.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

namespace NMap3D {

namespace {

// A length-prefixed text of the file: up to the bytes left, ending in a zero; an empty
// one (length 0) only where `mayBeEmpty`.
bool ReadName(CFileIOMem &file, std::string *name, bool mayBeEmpty)
{
    // The stored length counts the closing zero, so "abc" is written with length 4. Checking it
    // against the bytes left comes before the allocation below.
    int32_t length = 0;
    if (!file.ReadBytes(&length, 4) || length < (mayBeEmpty ? 0 : 1) || length > file.BytesLeft())
        return false;
    name->clear();
    if (length == 0)
        return true;
    // The last byte must be zero because the text is then taken as a C string. A zero further in
    // ends the name early.
    std::vector<char> bytes(static_cast<std::size_t>(length));
    if (!file.ReadBytes(bytes.data(), length) || bytes.back() != 0)
        return false;
    *name = bytes.data();
    return true;
}

bool Ident(CFileIOMem &file, const char *expected)
{
    // The four characters have no closing zero, hence memcmp and not a string comparison.
    char ident[4] = {};
    return file.ReadBytes(ident, 4) && std::memcmp(ident, expected, 4) == 0;
}

} // namespace

C3dfReader::~C3dfReader()
{
    Clear();
}

bool C3dfReader::Read3df(const char *path)
{
    gdstr << "C3dfReader::Read3df Filename=" << (path ? path : "");
    gdlog();
    mFileName = path ? path : "";
    mFolder = NStringTool::Pathname(mFileName, '/');
    int size = 0;
    std::unique_ptr<char[]> bytes(CFileIO::ReadFile(path, &size));
    bool read = false;
    if (bytes) {
        mGroupCount = 0;
        CFileIOMem file;
        // The memory file reads from bytes, so the buffer has to outlive it. CloseFile runs before
        // the buffer goes out of scope.
        file.OpenFileMem(reinterpret_cast<const unsigned char *>(bytes.get()), size);
        read = ReadBody(file);
        file.CloseFile();
        // A failure may come after some textures and groups were uploaded, and Clear releases
        // these too.
        if (!read)
            Clear();
    }
    gdstr << "C3dfReader::Read3df Filename=" << mFileName;
    gdlog();
    return read;
}

bool C3dfReader::ReadBody(CFileIOMem &file)
{
    if (!Ident(file, "3dfc")) {
        gdstr << " C3dfReader::Read3df 3dfc IDENT-ERROR";
        gderr();
        return false;
    }
    uint32_t head[4] = {};
    if (!file.ReadBytes(head, 16))
        return false;
    gdstr << "File=" << mFileName;
    gdlog();
    gdstr << "mTextureCount=" << head[1];
    gdlog();
    gdstr << "mMaterialCount=" << head[2];
    gdlog();
    gdstr << "mGroupCount=" << head[3];
    gdlog();
    // Every record takes at least its identification: counts beyond the bytes left are lies.
    const int64_t left = file.BytesLeft();
    // With 100 bytes left, for example, a count of 26 is refused, since 26 * 4 = 104. This also
    // bounds the array allocations below.
    if (int64_t(head[1]) * 4 > left || int64_t(head[2]) * 4 > left || int64_t(head[3]) * 4 > left)
        return false;
    mTextureCount = head[1];
    for (unsigned i = 0; i < mTextureCount; ++i) {
        gdstr << "  Texture:" << i;
        gdlog();
        if (!ReadTexture(file))
            return false;
    }
    gdstr << "Read Textures ok";
    gdlog();
    mMaterialCount = head[2];
    mMaterials.reset(new S3dfMaterial[mMaterialCount > 0 ? mMaterialCount : 1]);
    for (unsigned i = 0; i < mMaterialCount; ++i) {
        gdstr << "Material:" << i;
        gdlog();
        if (!ReadMaterial(&file, &mMaterials[i]))
            return false;
    }
    gdstr << "Read Material ok";
    gdlog();
    mGroups.reset(new C3dfFaceGroup[head[3] > 0 ? head[3] : 1]);
    mGroupCount = head[3];
    for (unsigned i = 0; i < mGroupCount; ++i) {
        if (!mGroups[i].ReadGroup(&file, mMaterialCount))
            return false;
        // The arrays were allocated at full size before the loop and do not move, so these
        // addresses stay valid until the arrays are reset.
        mDrawList.push_back({ &mMaterials[mGroups[i].MatIndex()], &mGroups[i] });
    }
    // Transparent groups must blend over what is already drawn, so they come last. Opacities 0.5,
    // 1, 0.8, 1 become 1, 1, 0.8, 0.5, and the stable sort keeps equal ones in file order.
    std::stable_sort(mDrawList.begin(), mDrawList.end(), [](const SSortGroup &a, const SSortGroup &b) {
        return a.mMaterial->Opacity() > b.mMaterial->Opacity();
    });
    return true;
}

bool C3dfReader::ReadTexture(CFileIOMem &file)
{
    if (!Ident(file, "ftex")) {
        gdstr << " C3dfReader::ReadTexture ftex IDENT-ERROR";
        gderr();
        return false;
    }
    std::string name;
    int32_t size = 0;
    // A TGA header alone takes 18 bytes, so a smaller picture cannot be valid.
    if (!ReadName(file, &name, false) || !file.ReadBytes(&size, 4) || size < 18 || size > file.BytesLeft())
        return false;
    std::unique_ptr<char[]> picture(file.ReadBytes(size));
    CGraflibTga tga;
    if (!tga.ReadMem(reinterpret_cast<const unsigned char *>(picture.get()), unsigned(size)))
        return false;
    tga.Yflip();
    // TGA stores its pixels in the order blue, green, red.
    tga.SwapRedBlue();
    CDataRect raster;
    raster.CopyDataFrom(&tga);
    // From here on the method works on raster alone, up to the DeleteData at its end.
    tga.mData = nullptr;
    // Textures are 24 or 32 bits; a colour map has no use here.
    raster.DeletePalette();
    // The texture lives until Clear; a second texture of the same name is dropped.
    if (mTextures.find({ name, 0 }) == mTextures.end()) {
        CGL_Texture texture;
        // A failed upload does not fail the read: the name stays out of mTextures, and materials
        // that use it are drawn without a texture. After a success, zeroing the name leaves the GL
        // texture to mTextures, whose entries Clear deletes.
        if (texture.CreateTexture(&raster)) {
            mTextures.insert({ name, texture.mTextureName });
            texture.mTextureName = 0;
        }
    }
    raster.DeleteData();
    return true;
}

bool C3dfReader::ReadMaterial(CFileIOMem *file, S3dfMaterial *material)
{
    gdstr << "C3dfReader::ReadMaterial START";
    gdlog();
    if (!Ident(*file, "fmat")) {
        gdstr << " C3dfReader::ReadMaterial IDENT-ERROR";
        gderr();
        return false;
    }
    if (!ReadName(*file, &material->mTextureFile, true))
        return false;
    if (!material->mTextureFile.empty()) {
        gdstr << "Texture-File:" << material->mTextureFile;
        gdlog();
        AddTextureFile(material);
    }
    // Three material values are followed by four colours of three components. Component 1 of
    // colour 2, for instance, comes from values[3 + 6 + 1] = values[10].
    float values[3 + 12];
    if (!file->ReadBytes(values, int(sizeof values)))
        return false;
    std::memcpy(material->mValues, values, sizeof material->mValues);
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k)
            material->mColors[c][k] = values[3 + c * 3 + k];
    // The file has no alpha. The first two colours take the opacity, the other two keep their
    // default alphas of 1 and 0.
    material->mColors[0][3] = material->mColors[1][3] = material->Opacity();
    gdstr << "C3dfReader::ReadMaterial OK";
    gdlog();
    return true;
}

void C3dfReader::AddTextureFile(S3dfMaterial *material)
{
    // Elements are ordered by name alone, so the 0 in the search key does not matter. An unknown
    // name leaves mTexture as it was, which is 0 for a new material.
    const auto found = mTextures.find({ material->mTextureFile, 0 });
    if (found != mTextures.end())
        material->mTexture = found->mTexture;
}

void C3dfReader::Draw(const CGL_Shader_3D *shader) const
{
    for (const SSortGroup &entry : mDrawList)
        if (entry.mGroup->Enabled())
            entry.mGroup->DrawGroup(shader, mMaterials.get());
}

void C3dfReader::SwitchGroup(int n)
{
    // The number is a position in the list sorted by opacity, not in the file. Numbers out of
    // range are ignored.
    if (n >= 0 && n < int(mDrawList.size()))
        mDrawList[std::size_t(n)].mGroup->SwitchEnabled();
}

void C3dfReader::Clear()
{
    mMaterials.reset();
    mGroups.reset();
    mGroupCount = 0;
    mTextureCount = 0;
    mMaterialCount = 0;
    mDrawList.clear();
    for (const STextureElem &texture : mTextures)
        glDeleteTextures(1, &texture.mTexture);
    mTextures.clear();
}

} // namespace NMap3D
