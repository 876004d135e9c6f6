#pragma once

#include <vector>

// The vertex arrays of one patch, stored column by column (all rows of column 0 first):
// three coordinates per vertex and normal, two texture coordinates, and the index buffer
// of one triangle strip, refilled for every strip when drawing. A vertex-only build
// leaves normals and texture coordinates empty; a refused build leaves everything empty.
template <class T>
class CArrayListElem
{
public:
    std::vector<T> mVertices;
    std::vector<T> mNormals;
    std::vector<float> mTexCoords;
    std::vector<unsigned short> mIndices;

    int VertexCount() const { return int(mVertices.size() / 3); }
    void Clear()
    {
        mVertices.clear();
        mNormals.clear();
        mTexCoords.clear();
        mIndices.clear();
    }
};
