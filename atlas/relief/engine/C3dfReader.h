#pragma once

#include "C3dfFaceGroup.h"
#include "C3dfRecords.h"
#include "ReliefFileIO.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace NMap3D {

class CGL_Shader_3D;

// A textured 3D model from a "3dfc" file: embedded TGA textures, materials and face
// groups, every group in its own vertex buffer, drawn opaque groups first. Reading needs
// a current GL context. Every count and length is checked against the bytes left; any
// bad record fails the whole read and leaves the reader empty.
class C3dfReader
{
public:
    C3dfReader() = default;
    ~C3dfReader();
    C3dfReader(const C3dfReader &) = delete;
    C3dfReader &operator=(const C3dfReader &) = delete;

    // Whether the model was read.
    bool Read3df(const char *path);
    bool ReadTexture(CFileIOMem &file);
    bool ReadMaterial(CFileIOMem *file, S3dfMaterial *material);
    void AddTextureFile(S3dfMaterial *material);
    void Draw(const CGL_Shader_3D *shader) const;
    void SwitchGroup(int n);
    void Clear();

    std::string mFileName;
    std::string mFolder;
    unsigned mTextureCount = 0;
    unsigned mGroupCount = 0;
    unsigned mMaterialCount = 0;
    std::unique_ptr<C3dfFaceGroup[]> mGroups;
    std::unique_ptr<S3dfMaterial[]> mMaterials;
    std::vector<SSortGroup> mDrawList;
    std::set<STextureElem> mTextures;

private:
    bool ReadBody(CFileIOMem &file);
};

} // namespace NMap3D
