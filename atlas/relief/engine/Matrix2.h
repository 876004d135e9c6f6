#pragma once

namespace NMap3D {

// A 2 x 2 matrix of floats in column-major order (element 2c + r), as OpenGL stores
// matrices. A determinant of at most kSingular in magnitude counts as singular.
class Matrix2
{
public:
    static constexpr float kSingular = 0.00001f;

    Matrix2() { identity(); }
    Matrix2(float m0, float m1, float m2, float m3) { set(m0, m1, m2, m3); }

    void set(float m0, float m1, float m2, float m3);
    Matrix2 &identity();
    Matrix2 &transpose();
    float getDeterminant() const;
    // The inverse in place; a singular matrix becomes the identity.
    Matrix2 &invert();

    const float *get() const { return m; }
    float &operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }
    Matrix2 operator*(const Matrix2 &other) const;
    Matrix2 operator-(const Matrix2 &other) const;

private:
    float m[4];
};

Matrix2 operator-(const Matrix2 &matrix);

} // namespace NMap3D
