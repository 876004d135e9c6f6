// The patch geometry that needs no OpenGL context: grid vertices, patch set-up and the
// vertex-array builds.
#include "CGL_EllipsoidPatched.h"
#include "CGL_Patch.h"
#include "NRavaveTools.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kFloatTolerance = 25.0 * 1.2e-7 * 4; // a few single-precision steps at radius 25

// The yardstick for the vertices, written from longitude and latitude instead of the patch angles:
// longitude 0 is at (-r, 0, 0), the north pole at (0, r, 0).
CVector3<double> GlobePoint(double lambdaDeg, double phiDeg, double r = 25.0)
{
    const double l = lambdaDeg * kDeg, p = phiDeg * kDeg;
    return {-r * std::cos(p) * std::cos(l), r * std::sin(p), r * std::cos(p) * std::sin(l)};
}

void ExpectNear(const CVector3<double> &a, const CVector3<double> &b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Equal radii make a sphere. A patch of S x T steps has (S + 1) * (T + 1) grid vertices, so
// GetVerts yields one even for 0 x 0 steps.
CGL_Patch Sphere25(int S, int T)
{
    CGL_Patch patch;
    patch.mRadiusEquator = patch.mRadiusPolar = 25.0;
    patch.mPsegS = S;
    patch.mPsegT = T;
    return patch;
}

// k runs down a column first: column i, row j is i * (T + 1) + j.
CVector3<double> Vertex(const CArrayListElem<double> &arrays, int k)
{
    return {arrays.mVertices[3 * k], arrays.mVertices[3 * k + 1], arrays.mVertices[3 * k + 2]};
}

// A 16-bit height raster; the caller's vector holds the samples.
CDataRect HeightRaster(std::vector<short> &samples, int width, int height)
{
    CDataRect raster;
    // The raster keeps a bare pointer into the vector, so the vector must outlive it and must not
    // be resized. Width and height are not compared with the sample count here.
    raster.mData = reinterpret_cast<unsigned char *>(samples.data());
    raster.mWidth = width;
    raster.mHeight = height;
    raster.mBits = 16;
    return raster;
}

} // namespace

TEST(GlobePatchGrid, VerticesFollowTheGlobeConventionForBothAngleForms)
{
    const double table[][2] = {{0, 0}, {0, 90}, {0, -90}, {180, 0}, {-180, 0}, {180, 45}, {-180, -60},
                               {90, 30}, {-90, -30}, {13.4, 52.5}, {-122.4, 37.8}, {151.2, -33.9}};
    const CGL_Patch patch = Sphere25(0, 0);
    for (const auto &row : table) {
        const double lambda = row[0] * kDeg, phi = row[1] * kDeg;
        SCOPED_TRACE(testing::Message() << "lambda " << row[0] << " phi " << row[1]);
        // A vertex is r * (cos theta cos a, sin theta, cos theta sin a), with theta the second
        // argument plus pi / 2. In the first form cos a = -cos lambda puts longitude 0 on negative
        // x; in the second cos theta = -cos phi does, and sin a = -sin lambda cancels that sign in
        // z.
        std::vector<CVector3<double>> globe, document;
        // Patched ellipsoid: theta = phi, a = pi - lambda.
        patch.GetVerts(M_PI - lambda, phi - M_PI / 2, 0, 0, 0, 0, globe);
        // Document patches: theta = pi - phi, a = -lambda.
        patch.GetVerts(-lambda, M_PI / 2 - phi, 0, 0, 0, 0, document);
        ASSERT_EQ(globe.size(), 1u);
        ASSERT_EQ(document.size(), 1u);
        ExpectNear(globe[0], GlobePoint(row[0], row[1]), kFloatTolerance);
        ExpectNear(document[0], GlobePoint(row[0], row[1]), kFloatTolerance);
    }
}

TEST(GlobePatchGrid, PatchesStartAtTheirColumnAndRowWithTheNorthPoleFirst)
{
    CGL_EllipsoidPatched globe;
    globe.CreateEllipsoid(100, 25, 50, 25, nullptr);
    globe.SetPatches(10, 5);
    EXPECT_EQ(globe.mPsegS, 10);
    EXPECT_EQ(globe.mPsegT, 10);
    // The starts are compared for equality in double, so the expected steps have to be rounded to
    // float before they are widened.
    const float dLambda = float(2 * M_PI / 100), dPhi = float(M_PI / 50);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 10; ++c) {
            int count = 0;
            // GetVertexData also moves mPatchLongStart and mPatchLatStart to its patch, so the two
            // checks on them have to follow the call. For column 3 the longitude start is 2 pi
            // less 30 steps, 252 degrees.
            const std::vector<float> data = globe.GetVertexData(r * 10 + c, &count);
            EXPECT_EQ(count, 121);
            EXPECT_EQ(data.size(), 363u);
            EXPECT_DOUBLE_EQ(globe.mPatchLongStart, 2 * M_PI - double(c) * 10 * dLambda);
            EXPECT_DOUBLE_EQ(globe.mPatchLatStart, -double(r) * 10 * dPhi);
        }
    }
    std::vector<CVector3<double>> first;
    globe.GetVerts(CSegment(0, 0, -1, 8), first);
    ExpectNear(first[0], CVector3<double>(0, 25, 0), 1e-6);
    // Vertex column 0 of patch column c lies at longitude c * 36 - 180, column S 36 further west.
    for (int c = 0; c < 10; ++c) {
        std::vector<CVector3<double>> v;
        globe.GetVerts(CSegment(c, 2, -1, 8), v);
        // Longitude runs against the patch angle, as lambda = pi - a: column 0 starts at a = 2 pi,
        // longitude -180. Vertex column S has the larger a and so lies further west.
        const double east = std::atan2(v.front().z, -v.front().x) / kDeg;
        const double west = std::atan2(v.back().z, -v.back().x) / kDeg;
        EXPECT_NEAR(std::remainder(east - (c * 36 - 180), 360), 0, 1e-4) << c;
        // For column 0 the expected -216 and the measured 144 are the same meridian; remainder
        // removes the full turn.
        EXPECT_NEAR(std::remainder(west - ((c - 1) * 36 - 180), 360), 0, 1e-4) << c;
    }
}

TEST(GlobePatchGrid, StepCountsNotDivisibleByThePatchesAreTruncated)
{
    CGL_EllipsoidPatched globe;
    globe.CreateEllipsoid(105, 25, 53, 25, nullptr);
    globe.SetPatches(10, 5);
    // 105 / 10 and 53 / 5 are both cut to 10, so the grid uses 100 of 105 longitude steps and 50
    // of 53 latitude steps.
    EXPECT_EQ(globe.mPsegS, 10);
    EXPECT_EQ(globe.mPsegT, 10);
    // The last patch row ends 3 latitude steps short of the south pole.
    std::vector<CVector3<double>> v;
    globe.GetVerts(CSegment(0, 4, -1, 8), v);
    const double southmost = std::asin(v.back().y / 25) / kDeg;
    EXPECT_NEAR(southmost, -90 + 3 * 180.0 / 53, 1e-4);
    // Patch column 9 ends at -180 + 90 steps, patch column 0 reaches west to 180 - 10
    // steps: 5 longitude steps stay uncovered.
    std::vector<CVector3<double>> last, first;
    globe.GetVerts(CSegment(9, 2, -1, 8), last);
    globe.GetVerts(CSegment(0, 2, -1, 8), first);
    const double lastEast = std::atan2(last.front().z, -last.front().x) / kDeg;
    const double firstWest = std::atan2(first.back().z, -first.back().x) / kDeg;
    EXPECT_NEAR(lastEast, -180 + 90 * 360.0 / 105, 1e-4);
    EXPECT_NEAR(firstWest, 180 - 10 * 360.0 / 105, 1e-4);
    // One step is 3.43 degrees: column 9 ends at 128.57 and column 0 at 145.71, which leaves a gap
    // of 17.14.
    EXPECT_NEAR(firstWest - lastEast, 5 * 360.0 / 105, 1e-4);
}

TEST(GlobePatchArrays, BuildFillsTextureCoordinatesAndConsumesOneHeightPerVertex)
{
    CGL_Patch patch = Sphere25(2, 1);
    std::vector<short> samples = {2549, 5098, 7647, -2549, 0, 25490};
    CDataRect raster = HeightRaster(samples, 3, 2);
    CArrayListElem<double> arrays;
    const double a0 = 0.3, b0 = 0.4, aStep = 0.05, bStep = 0.07;
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&arrays, a0, b0, aStep, bStep, 0.0, &raster, 2.0, 0));
    ASSERT_EQ(arrays.VertexCount(), 6);
    ASSERT_EQ(arrays.mNormals.size(), 18u);
    ASSERT_EQ(arrays.mTexCoords.size(), 12u);
    // Four indices are one strip of 2 * (T + 1), although S = 2 gives two column pairs; the index
    // array describes a single strip.
    EXPECT_EQ(arrays.mIndices.size(), 4u);
    for (int i = 0, k = 0; i <= 2; ++i) {
        for (int j = 0; j <= 1; ++j, ++k) {
            SCOPED_TRACE(testing::Message() << "vertex " << i << "," << j);
            // The first coordinate falls from 1 over 0.5 to 0, so vertex column 0 takes the right
            // edge of the texture.
            EXPECT_FLOAT_EQ(arrays.mTexCoords[2 * k], 1.0f - i / 2.0f);
            EXPECT_FLOAT_EQ(arrays.mTexCoords[2 * k + 1], float(j));
            const double a = a0 + i * aStep, theta = b0 + M_PI / 2 - j * bStep;
            // Samples are taken in vertex order, k = i * 2 + j, not by raster row; the factor 2.0
            // scales the height and not the radius.
            const double r = 25 + NRavaveTools::HeightToModelspace(samples[k]) * 2.0;
            ExpectNear(Vertex(arrays, k),
                       CVector3<double>(r * std::cos(theta) * std::cos(a), r * std::sin(theta),
                                        r * std::cos(theta) * std::sin(a)),
                       1e-12);
        }
    }
    // A raster without pixels lifts nothing.
    CDataRect empty;
    empty.mWidth = 3;
    empty.mHeight = 2;
    empty.mBits = 16;
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&arrays, a0, b0, aStep, bStep, 0.0, &empty, 2.0, 0));
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(Vertex(arrays, k).Betrag(), 25.0, 1e-12);
    // A vertex-only build has no normals and no texture coordinates.
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&arrays, a0, b0, aStep, bStep, 0.0, nullptr, 1.0, 1));
    EXPECT_EQ(arrays.VertexCount(), 6);
    // The arrays still held the earlier build's 18 normals and 12 texture coordinates, so this
    // build has to empty them.
    EXPECT_TRUE(arrays.mNormals.empty());
    EXPECT_TRUE(arrays.mTexCoords.empty());
}

TEST(GlobePatchArrays, RotationTurnsVerticesCounterClockwiseAboutThePatchCentreButKeepsNormals)
{
    CGL_Patch patch = Sphere25(2, 1);
    const double a0 = 1.0, b0 = 0.5, aStep = 0.1, bStep = 0.08;
    CArrayListElem<double> plain, turned;
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&plain, a0, b0, aStep, bStep, 0.0, nullptr, 1.0, 0));
    ASSERT_TRUE(patch.ArrayMakeDrawElements(&turned, a0, b0, aStep, bStep, M_PI / 2, nullptr, 1.0, 0));
    // Two column steps and one row step put the centre half way: a = 1.1 and theta = 0.5 + pi / 2
    // - 0.04. The axis through it has unit length, as the formula below requires.
    const double ac = a0 + 2 * aStep / 2, tc = b0 + M_PI / 2 - 1 * bStep / 2;
    CVector3<double> axis(std::cos(tc) * std::cos(ac), std::sin(tc), std::cos(tc) * std::sin(ac));
    for (int k = 0; k < 6; ++k) {
        const CVector3<double> v = Vertex(plain, k);
        // Rodrigues: a quarter turn maps v to k x v + k (k . v), counter-clockwise seen from the tip.
        const double dot = axis.x * v.x + axis.y * v.y + axis.z * v.z;
        const CVector3<double> expected(axis.y * v.z - axis.z * v.y + axis.x * dot,
                                        axis.z * v.x - axis.x * v.z + axis.y * dot,
                                        axis.x * v.y - axis.y * v.x + axis.z * dot);
        ExpectNear(Vertex(turned, k), expected, 1e-5);
        for (int d = 0; d < 3; ++d)
            EXPECT_DOUBLE_EQ(turned.mNormals[3 * k + d], plain.mNormals[3 * k + d]);
    }
}

TEST(GlobePatchArrays, SphericalMercatorRowsAreEvenInMercatorOrdinateAndStretchedBeyondTheFarEdges)
{
    const int S = 4, T = 4;
    CGL_Patch patch = Sphere25(S, T);
    const double north = 60 * kDeg, south = 40 * kDeg;
    // Four steps of 2.5 degrees cover the width, and latitude goes from 60 to 40 in steps of -5;
    // b0 = 30 degrees gives theta = 120, which is 180 - 60.
    const double a0 = -(20 * kDeg), aStep = (10 * kDeg) / S;
    const double b0 = M_PI / 2 - north, bStep = (south - north) / T;
    std::vector<short> samples(25);
    for (int k = 0; k < 25; ++k)
        samples[k] = short(100 * k);
    CDataRect raster = HeightRaster(samples, 5, 5);
    CArrayListElem<double> arrays;
    ASSERT_TRUE(patch.ArrayMakeDrawElementsSphericalMercator(&arrays, a0, b0, aStep, bStep, 0.0, nullptr, 1.0));
    ASSERT_EQ(arrays.VertexCount(), 25);
    EXPECT_EQ(arrays.mNormals.size(), 75u);
    EXPECT_EQ(arrays.mTexCoords.size(), 50u);
    auto latitudeOf = [&](int k) { return std::asin(Vertex(arrays, k).y / 25.0); };
    auto ordinate = [](double phi) { return std::log(std::tan(phi / 2 + M_PI / 4)); };
    EXPECT_NEAR(latitudeOf(0), north, 1e-14);
    // The factor 257 / 256 stretches the 20 degrees by 0.078, so the last row lies at 39.92
    // instead of 40.
    EXPECT_NEAR(latitudeOf(T), north + 257.0 / 256.0 * T * bStep, 1e-12);
    // Rows evenly spaced in this ordinate are not evenly spaced in latitude; the first difference
    // serves as the measure for the others.
    const double rowStep = ordinate(latitudeOf(1)) - ordinate(latitudeOf(0));
    for (int j = 1; j <= T; ++j)
        EXPECT_NEAR(ordinate(latitudeOf(j)) - ordinate(latitudeOf(j - 1)), rowStep, 1e-12) << j;
    for (int i = 0; i <= S; ++i) {
        // theta = pi - phi puts the vertex at longitude -a: a = atan2(z, x) of (cos a cos theta, .., sin a cos theta).
        const CVector3<double> v = Vertex(arrays, i * (T + 1));
        // Theta between 90 and 180 degrees makes cos theta negative, so both signs are flipped
        // before atan2 to get a back. Column 4 is at -20 + 10 * 257 / 256 = -9.96 degrees.
        EXPECT_NEAR(std::atan2(-v.z, -v.x), a0 + i * aStep * 257.0 / 256.0, 1e-12) << i;
    }
    // Heights from raster row j, column W - 1 - i; the rotation is not applied.
    ASSERT_TRUE(patch.ArrayMakeDrawElementsSphericalMercator(&arrays, a0, b0, aStep, bStep, 1.0, &raster, 3.0));
    // Unlike the plain build, samples are looked up by raster row with the columns mirrored:
    // vertex (0, 0) takes sample 4, vertex (4, 1) sample 5.
    for (int i = 0; i <= S; ++i)
        for (int j = 0; j <= T; ++j)
            EXPECT_NEAR(Vertex(arrays, i * (T + 1) + j).Betrag(),
                        25 + NRavaveTools::HeightToModelspace(samples[j * 5 + (4 - i)]) * 3.0, 1e-12)
                << i << "," << j;
    // Every build starts the corner list afresh: (0, 0), (0, T), (S, 0), (S, T).
    ASSERT_EQ(patch.mCornerVerts.size(), 4u);
    // Two builds ran on this patch, so corners that were merely appended would number 8. Index 24
    // is vertex (4, 4) and index 4 is (0, 4).
    ExpectNear(patch.mCornerVerts[3], Vertex(arrays, 24), 0);
    ExpectNear(patch.mCornerVerts[1], Vertex(arrays, T), 0);
}

TEST(GlobePatchArrays, BuildsBeyondTheIndexLimitOrTheHeightSamplesAreRefused)
{
    struct Case {
        const char *name;
        int S, T, rasterW, rasterH;
        bool mercator;
    };
    // 257 x 257 is 66049 vertices, past the limit of 65536. The sample cases need 3 * 2 = 6
    // heights and offer 4 and 3.
    const Case cases[] = {
        {"257 x 257 vertices", 256, 256, 0, 0, false},
        {"257 x 257 vertices, Mercator", 256, 256, 0, 0, true},
        {"fewer samples than vertices", 2, 1, 2, 2, false},
        {"fewer samples than vertices, Mercator", 2, 1, 3, 1, true},
        {"no steps", 0, 4, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CGL_Patch patch = Sphere25(c.S, c.T);
        // The max keeps the vector non-empty for cases without a raster; those pass nullptr below,
        // so heights cannot be the reason for their refusal.
        std::vector<short> samples(size_t(std::max(1, c.rasterW * c.rasterH)), 7);
        CDataRect raster = HeightRaster(samples, c.rasterW, c.rasterH);
        CArrayListElem<double> arrays;
        // Stale vertices let the test see that a refusal also empties the arrays, so that a later
        // draw finds nothing.
        arrays.mVertices.assign(9, 1.0); // an earlier build's arrays
        TraceRecorder::clear();
        const CDataRect *heights = c.rasterW > 0 ? &raster : nullptr;
        const bool built = c.mercator
            ? patch.ArrayMakeDrawElementsSphericalMercator(&arrays, 0, 0.5, 0.01, 0.01, 0, heights, 1)
            : patch.ArrayMakeDrawElements(&arrays, 0, 0.5, 0.01, 0.01, 0, heights, 1, 0);
        EXPECT_FALSE(built);
        EXPECT_TRUE(arrays.mVertices.empty());
        EXPECT_TRUE(arrays.mIndices.empty());
        bool traced = false;
        for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
            traced = traced || line.rfind("***** ", 0) == 0;
        EXPECT_TRUE(traced);
    }
    // 255 x 255 steps make exactly 65536 vertices, the largest grid the indices reach.
    CGL_Patch largest = Sphere25(255, 255);
    CArrayListElem<double> arrays;
    EXPECT_TRUE(largest.ArrayMakeDrawElements(&arrays, 0, 0.5, 0.001, 0.001, 0, nullptr, 1, 1));
    EXPECT_EQ(arrays.VertexCount(), 65536);
}

TEST(GlobePatchArrays, RotatingPointsUsesTheMatrixOfGlRotate)
{
    // A quarter turn about z takes x to y (counter-clockwise seen from +z).
    CVector3<double> points[2] = {{1, 0, 0}, {0, 0, 2}};
    RotateVerticesAroundAxis(M_PI / 2, CVector3<double>(0, 0, 1), points, 2);
    ExpectNear(points[0], CVector3<double>(0, 1, 0), 1e-6);
    ExpectNear(points[1], CVector3<double>(0, 0, 2), 1e-6);
    // The Mercator ordinate of the latitude pi - theta: 0 at the equator.
    EXPECT_NEAR(AngleTtoM(M_PI), 0.0, 1e-12);
    EXPECT_NEAR(AngleTtoM(M_PI - 0.5), std::log(std::tan(0.25 + M_PI / 4)), 1e-12);
}

TEST(GlobePatchSetup, CompilingAPatchedEllipsoidIntoOneListEndsTheProgramWithAFailure)
{
    // The threadsafe style runs the test anew in a fresh process, so the exit and its handler
    // leave this one alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TraceRecorder::clear(); // the recorder's store then outlives the handler below
            std::atexit([] {
                // An ordinary exit runs atexit handlers, so the recorded error lines reach stderr,
                // the stream EXPECT_EXIT matches. Without the handler the recorded text would be
                // lost with the child process.
                for (const std::string &text : TraceRecorder::texts(TraceLine::Error))
                    fprintf(stderr, "box: %s\n", text.c_str());
            });
            CGL_EllipsoidPatched globe;
            globe.MakeObject();
        },
        testing::ExitedWithCode(1), "box: \\*\\*\\*\\*\\* virtual  CGL_EllipsoidPatched::MakeObject not defined");
}
