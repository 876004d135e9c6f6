#pragma once

namespace NMap3D {

// A 3 x 3 matrix of floats in column-major order (element 3c + r).
class Matrix3
{
public:
    static constexpr float kSingular = 0.00001f;

    Matrix3() { identity(); }

    void set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);
    Matrix3 &identity();
    Matrix3 &transpose();
    float getDeterminant() const;
    // The adjugate divided by the determinant; a singular matrix becomes the identity.
    Matrix3 &invert();

    const float *get() const { return m; }
    float &operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }

private:
    float m[9];
};

} // namespace NMap3D
