#pragma once

#include "CFileIO.h"
#include "CVector3.h"

// An OpenGL viewing setup: eye, the point looked at (the visible point) and an up
// direction for gluLookAt, plus an orientation matrix that the owner multiplies into the
// model-view matrix after the look-at transform.
//
// The visible point turns about the eye in the coordinate planes, the up direction rolls
// about the viewing direction, and the matrix turns about the axes. The three vectors
// travel in a 72-byte camera file: eye, visible point, up, each x, y, z as little-endian
// IEEE doubles; the matrix is not stored. Angles are degrees unless an operation says
// otherwise.
class CCamera
{
public:
    // Eye (0, 0, -60), visible point the origin, y up; the matrix stays as it is.
    void Reset();
    // gluLookAt with the three vectors, on the current OpenGL matrix.
    void LookAt() const;

    // The matrix becomes R * matrix, R the rotation by `a` about the x, y or z axis.
    // OpenGL's matrices are not touched.
    void RotateX(double a);
    void RotateY(double a);
    void RotateZ(double a);
    // As RotateY, and the current OpenGL matrix becomes the new matrix.
    void MoveY(double a);

    // Turn the visible point about the eye in the x-y, x-z or y-z plane.
    void RotateXY(double a);
    void RotateXZ(double a);
    void RotateYZ(double a);
    // Turns the visible point about the eye in the y-z plane by `radians`; when it passes
    // to the other side of the eye in z, up's y component changes sign.
    void RotateVispoint(double radians);
    // Rolls up in the x-y plane; its z component stays.
    void Dolly(double a);

    // Writes or reads the 72-byte camera file at the file's current position. Read leaves
    // the camera unchanged and answers false when fewer than 72 bytes are left.
    bool Write(CFileIO *file) const;
    bool Read(CFileIO *file);

    static constexpr int kFileSize = 72;

    double mMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // OpenGL column order
    CVector3<double> mEye;
    CVector3<double> mVispoint;
    CVector3<double> mUp;

private:
    // Multiplies the rotation about the axis `axis` (0 x, 1 y, 2 z) into the matrix.
    void RotateMatrix(int axis, double degrees);
};
