#pragma once

#include "Vector3.h"

namespace NMap3D {

// A 4 x 4 matrix of floats in column-major order (element 4c + r), as OpenGL expects it:
// the translation of an affine matrix lies in elements 12, 13 and 14. The transformation
// operations multiply from the left (M becomes T x M), so the one applied last acts last
// on a vertex. Angles are in degrees.
class Matrix4
{
public:
    static constexpr float kSingular = 0.00001f;

    Matrix4() { identity(); }

    void set(const float values[16]);
    Matrix4 &identity();
    Matrix4 &transpose();
    // Cofactor expansion along elements 0 to 3.
    float getDeterminant() const;

    // The affine path for a bottom row of exactly (0, 0, 0, 1), else the general one. A
    // singular matrix becomes the identity; it is never an error.
    Matrix4 &invert();
    Matrix4 &invertAffine();
    Matrix4 &invertGeneral();
    // For a rotation plus translation only.
    Matrix4 &invertEuclidean();
    // Block inversion over the 2 x 2 blocks; for projections.
    Matrix4 &invertProjective();
    // The determinant of the 3 x 3 matrix given row by row.
    static float getCofactor(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                             float m8);

    Matrix4 &translate(float x, float y, float z);
    Matrix4 &translate(const Vector3 &v) { return translate(v.x, v.y, v.z); }
    Matrix4 &scale(float s) { return scale(s, s, s); }
    Matrix4 &scale(float x, float y, float z);
    // The axis is used as given, not normalised: a longer axis also scales.
    Matrix4 &rotate(float angle, float x, float y, float z);
    Matrix4 &rotate(float angle, const Vector3 &axis) { return rotate(angle, axis.x, axis.y, axis.z); }
    Matrix4 &rotateX(float angle);
    Matrix4 &rotateY(float angle);
    Matrix4 &rotateZ(float angle);

    const float *get() const { return m; }
    float &operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }
    // The product this x other.
    Matrix4 operator*(const Matrix4 &other) const;

private:
    // Replaces the first three rows by R x (those rows), R given row by row.
    void multiplyRows(const float r[9]);

    float m[16];
};

} // namespace NMap3D
