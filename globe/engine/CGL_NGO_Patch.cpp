/*
 * Computes a latitude-longitude grid of an ellipsoid in temporary arrays, points OpenGL at them
 * and draws before they are freed. MakePatchDrawElements records the grid size in the base class
 * members, where DrawArray reads it to index the strips. SetSphereVertex stands apart and sends
 * single vertices in immediate mode.
 */
#include "CGL_NGO_Patch.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

void CGL_NGO_Patch::MakePatchDrawElements(float a0, float b0, float aStep, float bStep, int S, int T)
{
    // The strips use 16-bit indices: 256 x 256 vertices end at index 65535, the highest that fits.
    if (S < 1 || T < 1 || (S + 1) * (T + 1) > 65536)
        return;
    mColumns = S + 1;
    mRows = T + 1;
    const size_t count = size_t(mColumns) * mRows;
    std::vector<float> vertices(3 * count), normals(3 * count), texCoords(2 * count);
    const float halfPi = float(M_PI / 2);
    for (int i = 0; i <= S; ++i) {
        const float a = a0 + float(i) * aStep;
        for (int j = 0; j <= T; ++j) {
            const float theta = b0 + halfPi - float(j) * bStep;
            // Vertices lie column by column, the order DrawArray's indices rely on.
            const size_t k = size_t(i) * mRows + j;
            const float x = mRadiusEquator * std::cos(theta) * std::cos(a);
            const float y = mRadiusPolar * std::sin(theta);
            const float z = mRadiusEquator * std::cos(theta) * std::sin(a);
            vertices[3 * k] = x;
            vertices[3 * k + 1] = y;
            vertices[3 * k + 2] = z;
            const float length = std::sqrt(x * x + y * y + z * z);
            normals[3 * k] = length > 0 ? x / length : 0;
            normals[3 * k + 1] = length > 0 ? y / length : 0;
            normals[3 * k + 2] = length > 0 ? z / length : 0;
            texCoords[2 * k] = 1.0f - float(i) / float(S);
            texCoords[2 * k + 1] = float(j) / float(T);
        }
    }
    // These are client memory addresses, so no array buffer may be bound.
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    DrawArray(this);
    // The arrays go with this frame; the pointers must not outlive them.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
}

void CGL_NGO_Patch::DrawArray(const CVertexArrays *grid)
{
    const int S = grid->mColumns - 1, T = grid->mRows - 1;
    std::vector<unsigned short> indices(2 * size_t(T) + 2);
    for (int i = 0; i < S; ++i) {
        for (int k = 0; k <= T; ++k) {
            // With S = T = 2 the first strip is 0, 3, 1, 4, 2, 5, zigzagging between neighbouring
            // columns.
            indices[2 * k] = static_cast<unsigned short>(i * (T + 1) + k);
            indices[2 * k + 1] = static_cast<unsigned short>((i + 1) * (T + 1) + k);
        }
        glDrawElements(GL_TRIANGLE_STRIP, 2 * T + 2, GL_UNSIGNED_SHORT, indices.data());
    }
}

void CGL_NGO_Patch::SetSphereVertex(CVector3<float> *centre, CVector3<float> *v)
{
    float n[3] = {v->x - centre->x, v->y - centre->y, v->z - centre->z};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A vertex on the centre keeps a zero normal instead of being divided by zero.
    if (length > 0)
        for (float &c : n)
            c /= length;
    glNormal3fv(n);
    glVertex3f(v->x, v->y, v->z);
}
