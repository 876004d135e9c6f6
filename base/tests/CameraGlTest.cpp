/*
 * Checks a camera that keeps two separate states: three vectors (eye, visible point and up) and a
 * 4 by 4 matrix. Reset, LookAt, the turns of the visible point, Dolly and the file functions work
 * on the vectors, while RotateX, RotateY, RotateZ and MoveY work on the matrix. Expected values
 * come from hand calculation or from OpenGL's own matrix functions, read back through the current
 * modelview matrix.
 */
#include "CCamera.h"
#include "GlTestContext.h"

#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<double, 16>;
using V3 = CVector3<double>;

// The sixteen values come column by column, so the translation is in elements 12 to 14.
Matrix CurrentModelView()
{
    Matrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Takes a copy, so a matrix saved before a call can be compared with the camera's matrix after it.
Matrix MatrixOf(const CCamera &camera)
{
    Matrix m{};
    std::copy(std::begin(camera.mMatrix), std::end(camera.mMatrix), m.begin());
    return m;
}

void ExpectNear(const Matrix &a, const Matrix &b, double tolerance, const char *what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " m" << i;
}

void ExpectNear(const V3 &a, const V3 &b, double tolerance, const std::string &what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what << " x";
    EXPECT_NEAR(a.y, b.y, tolerance) << what << " y";
    EXPECT_NEAR(a.z, b.z, tolerance) << what << " z";
}

// A matrix no operation of the camera produces by accident.
void SetOddMatrix(CCamera &camera)
{
    // Fills in 0.5 to 15.5. As all entries differ, a reset, a transposition or a swap of the
    // product's order becomes visible.
    for (int i = 0; i < 16; ++i)
        camera.mMatrix[i] = 0.5 + i;
}

// Every test starts with the modelview matrix selected and set to the identity, because several
// tests compare that matrix as a whole.
class Camera : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

TEST_F(Camera, ResetSetsTheThreeVectorsAndKeepsTheMatrix)
{
    CCamera camera;
    SetOddMatrix(camera);
    const Matrix before = MatrixOf(camera);
    camera.mEye.Set(1, 2, 3);
    camera.mUp.Set(1, 0, 0);
    camera.Reset();
    EXPECT_EQ(camera.mEye, V3(0, 0, -60));
    EXPECT_EQ(camera.mVispoint, V3(0, 0, 0));
    EXPECT_EQ(camera.mUp, V3(0, 1, 0));
    EXPECT_EQ(MatrixOf(camera), before);
}

// The first check is worked out by hand. Looking along +z with y up, the right-hand direction is
// (0, 0, 1) x (0, 1, 0) = (-1, 0, 0), hence the -1 in element 0. The origin lies 60 in front of
// the eye, which is z = -60 in eye space.
TEST_F(Camera, LookAtGivesTheLookAtMatrixOfItsVectors)
{
    CCamera camera;
    camera.Reset();
    camera.LookAt();
    // From (0, 0, -60) towards the origin with y up: x turns round, z is seen from behind.
    Matrix expected{};
    expected[0] = -1;
    expected[5] = 1;
    expected[10] = -1;
    expected[14] = -60;
    expected[15] = 1;
    ExpectNear(CurrentModelView(), expected, 1e-5, "after Reset");

    // This up vector is neither of length one nor at right angles to the view, so LookAt has to
    // straighten it as gluLookAt does.
    camera.mEye.Set(3, -4, 12);
    camera.mVispoint.Set(-1, 2, 0.5);
    camera.mUp.Set(0.2, 1, 0.1);
    glLoadIdentity();
    camera.LookAt();
    const Matrix mine = CurrentModelView();
    glLoadIdentity();
    gluLookAt(3, -4, 12, -1, 2, 0.5, 0.2, 1, 0.1);
    ExpectNear(mine, CurrentModelView(), 1e-6, "general vectors");
}

// Start and expected end of the visible point for one turn; the eye and the up vector must stay at
// their Reset values.
struct TurnCase {
    const char *name;
    std::function<void(CCamera &)> turn;
    V3 vispoint;
    V3 expected;
};

// Angles are in degrees and act on the offset from the eye at (0, 0, -60). RotateXZ by 90 turns
// the offset (10, 0, 0) into (0, 0, 10), so the point ends at z = -60 + 10 = -50. In the half turn
// the offset (0, 0, 60) becomes (0, 0, -60), which gives z = -120.
TEST_F(Camera, VisiblePointTurnsAboutTheEyeInItsPlane)
{
    const TurnCase cases[] = {
        {"RotateXY", [](CCamera &c) { c.RotateXY(90); }, V3(10, 0, 0), V3(0, 10, 0)},
        {"RotateXY off-plane z kept", [](CCamera &c) { c.RotateXY(90); }, V3(10, 0, 5), V3(0, 10, 5)},
        {"RotateXZ", [](CCamera &c) { c.RotateXZ(90); }, V3(10, 0, -60), V3(0, 0, -50)},
        {"RotateYZ", [](CCamera &c) { c.RotateYZ(90); }, V3(0, 10, -60), V3(0, 0, -50)},
        {"RotateYZ half turn", [](CCamera &c) { c.RotateYZ(180); }, V3(0, 0, 0), V3(0, 0, -120)},
        {"RotateXY minus", [](CCamera &c) { c.RotateXY(-90); }, V3(10, 0, 0), V3(0, -10, 0)},
    };
    for (const TurnCase &c : cases) {
        CCamera camera;
        camera.Reset();
        camera.mVispoint = c.vispoint;
        c.turn(camera);
        // Offsets are kept in single precision.
        ExpectNear(camera.mVispoint, c.expected, 1e-5, c.name);
        EXPECT_EQ(camera.mEye, V3(0, 0, -60)) << c.name;
        EXPECT_EQ(camera.mUp, V3(0, 1, 0)) << c.name;
    }
}

// RotateVispoint takes radians, unlike the turns in degrees. Once the point has swung to the other
// side of the eye, up is reversed; RotateYZ by 180 degrees reaches the same point but leaves up
// alone.
TEST_F(Camera, RotateVispointTurnsUpOverWhenPassingTheEye)
{
    CCamera camera;
    camera.Reset();
    camera.RotateVispoint(M_PI);
    ExpectNear(camera.mVispoint, V3(0, 0, -120), 1e-5, "half turn");
    EXPECT_EQ(camera.mUp, V3(0, -1, 0));

    // A small turn keeps the point in front of the eye and up as it was.
    CCamera small;
    small.Reset();
    small.RotateVispoint(0.1);
    // The offset (0, 0, 60) turned by 0.1 becomes about (0, -5.99, 59.7), so the point ends near y
    // = -5.99 and z = -0.3.
    EXPECT_NEAR(small.mVispoint.y, -60 * std::sin(0.1), 1e-4);
    EXPECT_NEAR(small.mVispoint.z, -60 + 60 * std::cos(0.1), 1e-4);
    EXPECT_EQ(small.mUp, V3(0, 1, 0));
}

// Dolly turns the up vector in its xy plane by degrees: (0, 1) becomes (-1, 0) at 90, while the z
// part of 0.25 is carried through unchanged.
TEST_F(Camera, DollyRollsUpAndKeepsItsZ)
{
    CCamera camera;
    camera.Reset();
    camera.mUp.Set(0, 1, 0.25);
    camera.Dolly(90);
    ExpectNear(camera.mUp, V3(-1, 0, 0.25), 1e-6, "quarter roll");
    camera.Dolly(-90);
    ExpectNear(camera.mUp, V3(0, 1, 0.25), 1e-6, "rolled back");
}

// The first part turns a new camera, whose matrix has to be the identity for the listed entries to
// hold. Indices run column by column: for RotateZ, element 1 is 1 because the x axis turns onto
// the y axis.
TEST_F(Camera, MatrixRotationsAreLeftProductsAndLeaveOpenGLAlone)
{
    struct Case {
        const char *name;
        void (CCamera::*rotate)(double);
        std::vector<std::pair<int, double>> entries; // of the rotation by 90 degrees
    } cases[] = {
        {"RotateX", &CCamera::RotateX, {{0, 1}, {5, 0}, {6, 1}, {9, -1}, {10, 0}, {15, 1}}},
        {"RotateY", &CCamera::RotateY, {{0, 0}, {2, -1}, {5, 1}, {8, 1}, {10, 0}, {15, 1}}},
        {"RotateZ", &CCamera::RotateZ, {{0, 0}, {1, 1}, {4, -1}, {5, 0}, {10, 1}, {15, 1}}},
    };
    // Loaded into OpenGL before each rotation and compared with a tolerance of 0, so any write to
    // the current matrix is noticed.
    const Matrix marker = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    for (const Case &c : cases) {
        CCamera camera;
        glLoadMatrixd(marker.data());
        (camera.*c.rotate)(90);
        ExpectNear(CurrentModelView(), marker, 0, c.name);
        const Matrix r = MatrixOf(camera);
        for (auto [index, value] : c.entries)
            EXPECT_NEAR(r[index], value, 1e-12) << c.name << " m" << index;

        // On a matrix that is not the identity the rotation multiplies from the left,
        // as OpenGL composes R * M.
        CCamera turned;
        SetOddMatrix(turned);
        const Matrix m = MatrixOf(turned);
        (turned.*c.rotate)(30);
        CCamera alone;
        (alone.*c.rotate)(30);
        glLoadMatrixd(MatrixOf(alone).data());
        // glMultMatrix multiplies the current matrix from the right, so loading R first and then
        // multiplying by M gives R * M.
        glMultMatrixd(m.data());
        // OpenGL multiplies in single precision.
        ExpectNear(MatrixOf(turned), CurrentModelView(), 1e-4, c.name);
    }
}

// MoveY changes the camera's matrix exactly as RotateY does and, unlike it, also makes the result
// OpenGL's current matrix. The two cameras are compared without tolerance because both start from
// the same values and turn by the same angle.
TEST_F(Camera, MoveYLeavesTheNewMatrixCurrent)
{
    CCamera camera;
    SetOddMatrix(camera);
    glLoadIdentity();
    camera.MoveY(40);
    ExpectNear(CurrentModelView(), MatrixOf(camera), 1e-5, "MoveY");
    CCamera reference;
    SetOddMatrix(reference);
    reference.RotateY(40);
    EXPECT_EQ(MatrixOf(camera), MatrixOf(reference));
}

TEST_F(Camera, FileHoldsNineLittleEndianDoublesAndReadKeepsTheMatrix)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("view.cam").toStdString();
    CCamera camera;
    camera.mEye.Set(1.5, -2.25, -60.125);
    camera.mVispoint.Set(0.1, 0.2, 0.3);
    camera.mUp.Set(0, 0.6, 0.8);
    {
        // The file object ends with this block, so the written data is out before the file is read
        // back below.
        CFileIO file;
        ASSERT_TRUE(file.OpenFileWrite(path, std::ios::binary));
        EXPECT_TRUE(camera.Write(&file));
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Nine doubles of 8 bytes: eye, visible point and up, each as x, y, z. The matrix is not
    // stored.
    ASSERT_EQ(bytes.size(), 72u);
    const double values[9] = {1.5, -2.25, -60.125, 0.1, 0.2, 0.3, 0, 0.6, 0.8};
    for (int i = 0; i < 9; ++i) {
        // Builds the value from its highest byte down, so the check of the byte order holds on any
        // host. memcpy then reinterprets the bits without breaking the aliasing rules.
        uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = bits << 8 | bytes[size_t(i * 8 + b)];
        double value;
        std::memcpy(&value, &bits, 8);
        EXPECT_EQ(value, values[i]) << "double " << i;
    }

    CCamera other;
    // Distinct values in the matrix show whether Read touches it, as the file has nothing to
    // restore it from.
    SetOddMatrix(other);
    const Matrix before = MatrixOf(other);
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(path, std::ios::binary));
    EXPECT_TRUE(other.Read(&file));
    EXPECT_EQ(other.mEye, camera.mEye);
    EXPECT_EQ(other.mVispoint, camera.mVispoint);
    EXPECT_EQ(other.mUp, camera.mUp);
    EXPECT_EQ(MatrixOf(other), before);
}

// The file is one byte short of 72, so eight complete doubles could be read before the ninth
// fails. Each would be about 32.5, so a Read that stored values as they arrived would change the
// eye; the vectors may be set only once everything has been read.
TEST_F(Camera, ShortFileLeavesTheCameraAsItWas)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("short.cam").toStdString();
    std::ofstream(path, std::ios::binary) << std::string(71, '\x40');
    CCamera camera;
    camera.Reset();
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(path, std::ios::binary));
    EXPECT_FALSE(camera.Read(&file));
    EXPECT_EQ(camera.mEye, V3(0, 0, -60));
    EXPECT_EQ(camera.mVispoint, V3(0, 0, 0));
    EXPECT_EQ(camera.mUp, V3(0, 1, 0));
}

} // namespace
