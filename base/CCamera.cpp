/*
 * Turns and rolls an OpenGL view and stores its three vectors. The plane turns and the roll share
 * TurnOffset, which works on two coordinates at a time; the axis rotations go through RotateMatrix
 * and change only mMatrix. LookAt uses the vectors alone, so a caller that wants the orientation
 * multiplies mMatrix in itself. Write and Read share one byte layout.
 */
#include "CCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Turns the offset (p, q) of a point from a centre by the angle with cosine c and sine s;
// the offsets are kept in single precision, as the camera file's users expect.
void TurnOffset(double &p, double &q, double centreP, double centreQ, double c, double s)
{
    // Both offsets are taken before p is overwritten, since the new q still needs the old p. Only
    // the offset is rounded to float; the centre is added in double, so a large one keeps its
    // digits.
    const double dp = p - centreP;
    const double dq = q - centreQ;
    p = centreP + double(float(dp * c - dq * s));
    q = centreQ + double(float(dp * s + dq * c));
}

void PutDouble(unsigned char *out, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

double GetDouble(const unsigned char *in)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(in[i]) << (8 * i);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

} // namespace

void CCamera::Reset()
{
    mEye.Set(0, 0, -60);
    mVispoint.Set(0, 0, 0);
    mUp.Set(0, 1, 0);
}

void CCamera::LookAt() const
{
    gluLookAt(mEye.x, mEye.y, mEye.z, mVispoint.x, mVispoint.y, mVispoint.z, mUp.x, mUp.y, mUp.z);
}

void CCamera::RotateMatrix(int axis, double degrees)
{
    const double a = degrees / kDegreesPerRadian;
    const double c = std::cos(a);
    const double s = std::sin(a);
    double r[16] = {0};
    r[15] = 1;
    switch (axis) {
    case 0:
        r[0] = 1;
        r[5] = c;
        r[6] = s;
        r[9] = -s;
        r[10] = c;
        break;
    case 1:
        r[0] = c;
        r[2] = -s;
        r[5] = 1;
        r[8] = s;
        r[10] = c;
        break;
    default:
        r[0] = c;
        r[1] = s;
        r[4] = -s;
        r[5] = c;
        r[10] = 1;
        break;
    }
    // Column order: element (row i, column j) is m[j * 4 + i].
    double product[16];
    // R stands on the left, so the turn is about the fixed axes, not those already turned. From an
    // identity matrix, RotateZ(90) makes the first column (0, 1, 0, 0). The result needs its own
    // array because every sum reads the old matrix.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += r[k * 4 + row] * mMatrix[col * 4 + k];
            product[col * 4 + row] = sum;
        }
    std::memcpy(mMatrix, product, sizeof(mMatrix));
}

void CCamera::RotateX(double a)
{
    RotateMatrix(0, a);
}

void CCamera::RotateY(double a)
{
    RotateMatrix(1, a);
}

void CCamera::RotateZ(double a)
{
    RotateMatrix(2, a);
}

void CCamera::MoveY(double a)
{
    RotateMatrix(1, a);
    // The load replaces the current OpenGL matrix, including what an earlier LookAt left in it.
    glLoadMatrixd(mMatrix);
}

void CCamera::RotateXY(double a)
{
    const double r = a / kDegreesPerRadian;
    TurnOffset(mVispoint.x, mVispoint.y, mEye.x, mEye.y, std::cos(r), std::sin(r));
}

void CCamera::RotateXZ(double a)
{
    const double r = a / kDegreesPerRadian;
    TurnOffset(mVispoint.x, mVispoint.z, mEye.x, mEye.z, std::cos(r), std::sin(r));
}

void CCamera::RotateYZ(double a)
{
    const double r = a / kDegreesPerRadian;
    TurnOffset(mVispoint.y, mVispoint.z, mEye.y, mEye.z, std::cos(r), std::sin(r));
}

void CCamera::RotateVispoint(double radians)
{
    // With the eye at z -60 and the visible point at the origin, a half turn takes this difference
    // from 60 to -60, and up's y from 1 to -1.
    const double before = mVispoint.z - mEye.z;
    TurnOffset(mVispoint.y, mVispoint.z, mEye.y, mEye.z, std::cos(radians), std::sin(radians));
    const double after = mVispoint.z - mEye.z;
    // Looking the other way round, the picture would stand on its head otherwise.
    if ((before < 0 && after > 0) || (before > 0 && after < 0))
        mUp.y = -mUp.y;
}

void CCamera::Dolly(double a)
{
    const double r = a / kDegreesPerRadian;
    // Up is a direction, so it turns about (0, 0): (0, 1, 0) rolled by 90 degrees becomes (-1, 0,
    // 0).
    TurnOffset(mUp.x, mUp.y, 0, 0, std::cos(r), std::sin(r));
}

bool CCamera::Write(CFileIO *file) const
{
    if (!file)
        return false;
    // This order is the file layout and must match the one in Read; the last component starts at
    // byte 64.
    const CVector3<double> *vectors[3] = {&mEye, &mVispoint, &mUp};
    unsigned char bytes[kFileSize];
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 3; ++i)
            PutDouble(bytes + (v * 3 + i) * 8, *vectors[v]->v(i));
    return file->WriteBytes(bytes, kFileSize);
}

bool CCamera::Read(CFileIO *file)
{
    unsigned char bytes[kFileSize];
    // A short file must not leave the camera half overwritten.
    if (!file || !file->ReadBytes(bytes, kFileSize) || file->IsEof())
        return false;
    CVector3<double> *vectors[3] = {&mEye, &mVispoint, &mUp};
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 3; ++i)
            *vectors[v]->v(i) = GetDouble(bytes + (v * 3 + i) * 8);
    return true;
}
