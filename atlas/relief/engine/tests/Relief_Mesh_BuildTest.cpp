/*
 * Compares the geometry that CGL_HeightMap computes with values worked out by hand on very small
 * profiles. A geographic box sets the aspect and height scale first, and Create then turns samples
 * into vertices, normals, texture coordinates, side walls, a bottom and a water plane. Samples are
 * stored row after row but vertices column after column, so many expectations convert between the
 * two orders. The last test covers the sphere variant, which has its own preparation step.
 */
#include "CGL_HeightMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace NMap3D;

namespace {

// A 16-bit profile of w x h samples (row after row) that frees itself.
struct Profile : CDataRect {
    // The buffer starts zeroed and the copy is limited to the shorter of the two sizes, so a short
    // sample list leaves zeros at the end and a long one is cut off.
    Profile(int w, int h, const std::vector<int16_t> &samples)
    {
        mWidth = w;
        mHeight = h;
        mBits = 16;
        mData = new unsigned char[std::size_t(w) * h * 2]();
        std::memcpy(mData, samples.data(), std::min(samples.size() * 2, std::size_t(w) * h * 2));
    }
    ~Profile() { delete[] mData; }
};

// Takes degrees in the order north, south, east, west and stores radians, which is what the cosine
// in the aspect formula needs.
SLatLonBox Box(double north, double south, double east, double west)
{
    const double r = M_PI / 180;
    SLatLonBox box;
    box.mNorth = north * r;
    box.mSouth = south * r;
    box.mEast = east * r;
    box.mWest = west * r;
    return box;
}

void ExpectVector(const CVector3<float> &v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

TEST(ReliefMesh, BoxGivesAspectAndHeightScale)
{
    CGL_HeightMap map;
    const SLatLonBox box = Box(55.5, 47, 15.5, 5.5);
    ASSERT_TRUE(map.SetLongLati(&box));
    // Degrees of longitude shrink with the cosine of the middle latitude. Here that is 51.25
    // degrees, c is about 0.626, and the aspect becomes 8.5 / (10 * 0.626), about 1.36. The width
    // w comes to about 696, so the height scale is about 0.00029.
    const float c = float(std::cos((box.mNorth + box.mSouth) / 2));
    EXPECT_FLOAT_EQ(map.mAspect, float(std::fabs(box.mNorth - box.mSouth) / (std::fabs(box.mEast - box.mWest) * c)));
    const float w = float(std::fabs((box.mEast - box.mWest) * 180 / M_PI) * 111.2262638888889 * c);
    EXPECT_FLOAT_EQ(map.mHeightScale, 0.2f / w);
    EXPECT_FLOAT_EQ(map.mHeightScaleBase, 0.2f / w);
    map.SetProfScaleFaktor(2);
    EXPECT_FLOAT_EQ(map.ProfScale(), 0.4f / w);

    // Twice as wide as high on the ground: x spans +-100, y +-50.
    CGL_HeightMap wide;
    // Centred on the equator the cosine is 1, so the aspect is 10 / 20 = 0.5. The box has to be
    // set before Create, which divides the x range of +-50 by the aspect.
    const SLatLonBox equator = Box(5, -5, 10, -10);
    ASSERT_TRUE(wide.SetLongLati(&equator));
    EXPECT_NEAR(wide.mAspect, 0.5f, 1e-6);
    Profile flat(3, 3, std::vector<int16_t>(9, 0));
    ASSERT_TRUE(wide.Create(&flat, 0, false));
    ExpectVector(wide.mVertices[0], -100, -50, 0, 1e-4f);
    ExpectVector(wide.mVertices[8], 100, 50, 0, 1e-4f);

    // One box has no height and the other no width. Both are refused and leave the aspect at its
    // initial 1, so no division by zero reaches the mesh.
    for (const SLatLonBox &empty : { Box(50, 50, 10, 5), Box(55, 47, 10, 10) }) {
        CGL_HeightMap refused;
        EXPECT_FALSE(refused.SetLongLati(&empty));
        EXPECT_EQ(refused.mAspect, 1);
    }
}

TEST(ReliefMesh, TwoByTwoProfile)
{
    CGL_HeightMap map;
    Profile profile(2, 2, { 0, 0, 0, 0 });
    ASSERT_TRUE(map.Create(&profile, 3, false));
    const std::vector<unsigned> index = map.MeshIndex();
    // Vertices 0 and 1 are the two rows of the first column, 2 and 3 those of the second. The
    // order 0, 2, 1 therefore runs counter-clockwise seen from above.
    EXPECT_EQ(index, (std::vector<unsigned>{ 0, 2, 1, 1, 2, 3 }));
    // Both triangles face +z.
    for (int t = 0; t < 2; ++t) {
        CVector3<float> n;
        n.NormalFace(map.mVertices[index[3 * t]], map.mVertices[index[3 * t + 1]], map.mVertices[index[3 * t + 2]]);
        EXPECT_GT(n.z, 0.99f) << t;
    }
    // Every point of a 2 x 2 grid lies on the border, where normals stay upright even with the 3
    // given to Create.
    for (int i = 0; i < 4; ++i)
        ExpectVector(map.mNormals[i], 0, 0, 1);
    // Texture coordinates divide by the number of samples, not by the number of steps, so the last
    // point gets 1 / 2 and not 1.
    const float tex[4][2] = { { 0, 0 }, { 0, 0.5f }, { 0.5f, 0 }, { 0.5f, 0.5f } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(map.mTexCoords[i].x, tex[i][0]) << i;
        EXPECT_FLOAT_EQ(map.mTexCoords[i].y, tex[i][1]) << i;
    }
    // Two points along a side make one wall quad of four vertices.
    for (const auto &wall : map.mQuads) {
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->mCount, 1u);
        EXPECT_EQ(wall->mVindex, 4u);
    }
}

TEST(ReliefMesh, PositionsOfAThreeByThreeGrid)
{
    CGL_HeightMap map;
    map.mAspect = 2;
    Profile profile(3, 3, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    ASSERT_TRUE(map.Create(&profile, 0, false));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const CVector3<float> &v = map.mVertices[i * 3 + j];
            // Positions divide by the number of steps, here 2. Column 2, row 1 is vertex 7: x =
            // (100 - 50) / 2 = 25, y = 0, and its height is sample 5, which holds 6.
            EXPECT_FLOAT_EQ(v.x, (float(i) / 2 * 100 - 50) / 2);
            EXPECT_FLOAT_EQ(v.y, float(j) / 2 * 100 - 50);
            // Column i, row j is sample j * 3 + i.
            EXPECT_FLOAT_EQ(v.z, float(j * 3 + i + 1));
        }
    // A single row or column encloses no cell, so Create fails and allocates no vertices. The loop
    // owns both profiles and deletes each after its check.
    for (const Profile *refused : { new Profile(1, 5, std::vector<int16_t>(5)), new Profile(5, 1, std::vector<int16_t>(5)) }) {
        CGL_HeightMap empty;
        EXPECT_FALSE(empty.Create(refused, 1, false));
        EXPECT_EQ(empty.mVertices, nullptr);
        delete refused;
    }
    CGL_HeightMap none;
    EXPECT_FALSE(none.Create(nullptr, 1, false));
}

TEST(ReliefMesh, ProfileValues)
{
    CGL_HeightMap map;
    map.mHeightScale = 0.5f;
    CDataRect eight;
    unsigned char bytes[4] = { 255, 1, 2, 3 };
    eight.mData = bytes;
    eight.mWidth = eight.mHeight = 2;
    eight.mBits = 8;
    Profile sixteen(2, 1, { -32768, 7 });
    CDataRect rgb;
    rgb.mData = bytes;
    rgb.mWidth = rgb.mHeight = 1;
    rgb.mBits = 24;
    CDataRect empty;
    struct Case {
        const CDataRect *profile;
        int column, row;
        float expected;
    };
    // 8-bit samples count four times: 255 * 4 * 0.5 = 510. 16-bit samples are only scaled: -32768
    // * 0.5 = -16384. Positions outside are clamped to the nearest edge, so column 4, row 3 of the
    // 2 x 1 profile reads the 7. A 24-bit, empty or null profile gives 0.
    const Case cases[] = {
        { &eight, 0, 0, 1020 * 0.5f }, { &eight, 1, 1, 12 * 0.5f },     { &eight, -5, -5, 1020 * 0.5f },
        { &eight, 9, 9, 12 * 0.5f },   { &sixteen, 0, 0, -32768 * 0.5f }, { &sixteen, 4, 3, 7 * 0.5f },
        { &rgb, 0, 0, 0 },             { &empty, 0, 0, 0 },               { nullptr, 0, 0, 0 },
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(map.ProfileVal(c.profile, c.column, c.row), c.expected);
}

TEST(ReliefMesh, NormalsOfAPlaneAndOfASpike)
{
    // z = 2 x-step: the plane's normal is (-dz/dx, 0, 1) normalised over the grid spacing.
    std::vector<int16_t> tilted(25);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            tilted[std::size_t(j * 5 + i)] = int16_t(i * 10);
    Profile plane(5, 5, tilted);
    CGL_HeightMap map;
    ASSERT_TRUE(map.Create(&plane, 0, false));
    // Five samples over 100 units are 25 apart and rise by 10 each, so the slope is 0.4 and the
    // unit normal about (-0.371, 0, 0.928).
    CVector3<float> expected(-10.0f / 25.0f, 0, 1);
    expected.Normalize();
    // Only the inner 3 x 3 points follow the slope; border normals are fixed at (0, 0, 1). They
    // are compared before the smoothing below changes them.
    for (int i = 1; i < 4; ++i)
        for (int j = 1; j < 4; ++j)
            ExpectVector(*map.GetNormal(map.mNormals.get(), j, i), expected.x, expected.y, expected.z);
    // Smoothing never touches the border, however often it runs.
    for (int pass = 0; pass < 5; ++pass)
        map.SmoothNormals(map.mNormals.get());
    ExpectVector(*map.GetNormal(map.mNormals.get(), 0, 3), 0, 0, 1);
    ExpectVector(*map.GetNormal(map.mNormals.get(), 4, 4), 0, 0, 1);

    std::vector<int16_t> spikeSamples(49, 0);
    // Sample 24 is the exact centre of the 7 x 7 grid, so rows and columns can be swapped without
    // moving it.
    spikeSamples[3 * 7 + 3] = 500;
    Profile spike(7, 7, spikeSamples);
    CGL_HeightMap raw, once;
    ASSERT_TRUE(raw.Create(&spike, 0, false));
    ASSERT_TRUE(once.Create(&spike, 1, false));
    // Point 17 is the spike's direct neighbour in x, where the raw normal leans strongly and one
    // pass must change it.
    EXPECT_GT(std::fabs(raw.mNormals[2 * 7 + 3].x - once.mNormals[2 * 7 + 3].x), 1e-3f);

    // In place: later cells see the new values of earlier ones, unlike a pass into a copy.
    std::vector<CVector3<float>> copy(raw.mNormals.get(), raw.mNormals.get() + 49);
    // Sums are read from copy and written to separate, so no cell sees a neighbour that is already
    // smoothed. If Create worked that way too, the results would agree and the final check would
    // fail.
    std::vector<CVector3<float>> separate(copy);
    for (int i = 1; i < 6; ++i)
        for (int j = 1; j < 6; ++j) {
            CVector3<float> sum;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj)
                    sum = sum + copy[std::size_t((i + di) * 7 + j + dj)];
            sum.Normalize();
            separate[std::size_t(i * 7 + j)] = sum;
        }
    bool differs = false;
    for (int k = 0; k < 49; ++k)
        differs = differs || std::fabs(separate[std::size_t(k)].x - once.mNormals[k].x) > 1e-4f;
    EXPECT_TRUE(differs);
}

TEST(ReliefMesh, WallsBottomAndWater)
{
    CGL_HeightMap map;
    map.mAspect = 0.5f;
    Profile profile(3, 2, { 10, 20, 30, 40, 50, 60 });
    ASSERT_TRUE(map.Create(&profile, 0, false));
    // First-column wall, forward: p, q, q', p' for the column's two points (rows 0 and 1).
    const SVertArray &first = *map.mQuads[0];
    const CVector3<float> p = map.mVertices[0], q = map.mVertices[1];
    ExpectVector(first.mVerts[0], p.x, p.y, p.z);
    ExpectVector(first.mVerts[1], q.x, q.y, q.z);
    ExpectVector(first.mVerts[2], q.x, q.y, -10);
    ExpectVector(first.mVerts[3], p.x, p.y, -10);
    // Last-column wall, backward: q, p, p', q'.
    const SVertArray &last = *map.mQuads[1];
    const CVector3<float> lp = map.mVertices[4], lq = map.mVertices[5];
    ExpectVector(last.mVerts[0], lq.x, lq.y, lq.z);
    ExpectVector(last.mVerts[1], lp.x, lp.y, lp.z);
    ExpectVector(last.mVerts[2], lp.x, lp.y, -10);
    ExpectVector(last.mVerts[3], lq.x, lq.y, -10);
    // This wall runs along the three columns, which gives two quads, against one for a wall along
    // the two rows.
    EXPECT_EQ(map.mQuads[2]->mCount, 2u);
    const float normals[4][3] = { { 0, 1, 0 }, { 0, -1, 0 }, { -1, 0, 0 }, { 1, 0, 0 } };
    for (int w = 0; w < 4; ++w)
        for (unsigned k = 0; k < map.mQuads[w]->mNindex; ++k)
            ExpectVector(map.mQuads[w]->mNorms[k], normals[w][0], normals[w][1], normals[w][2]);

    const SVertArray *bottom = map.mBottom.get();
    // Clockwise seen from above means counter-clockwise from below, which agrees with the downward
    // normal.
    ExpectVector(bottom->mVerts[0], -100, 50, -10);
    ExpectVector(bottom->mVerts[1], 100, 50, -10);
    ExpectVector(bottom->mVerts[2], 100, -50, -10);
    ExpectVector(bottom->mVerts[3], -100, -50, -10);
    ExpectVector(bottom->mNorms[2], 0, 0, -1);
    const SVertArray *water = map.mWaterSurface.get();
    // The water reaches 2 percent beyond the block on each side: 100 becomes 102 and 50 becomes
    // 51.
    ExpectVector(water->mVerts[0], -102, -51, 0);
    ExpectVector(water->mVerts[2], 102, 51, 0);
    EXPECT_FLOAT_EQ(water->mTexts[1].x, 1);
    EXPECT_FLOAT_EQ(water->mTexts[1].y, 0);
    EXPECT_FLOAT_EQ(water->mTexts[3].y, 1);
    // A second call must keep the existing arrays, which the unchanged pointers show.
    map.InitBottom();
    map.InitWaterSurface();
    EXPECT_EQ(map.mBottom.get(), bottom);
    EXPECT_EQ(map.mWaterSurface.get(), water);
    // Each quad becomes the triangles 0, 1, 2 and 3, 0, 2, which share a diagonal and keep the
    // quad's winding. The second quad adds 4 to every number.
    EXPECT_EQ(CGL_HeightMap::QuadIndex(2), (std::vector<unsigned>{ 0, 1, 2, 3, 0, 2, 4, 5, 6, 7, 4, 6 }));
}

TEST(ReliefMesh, SphereStitchAndPlacement)
{
    CGL_HeightMap map;
    Profile profile(4, 2, { -3, 1, 0, 5, 10, 0, 20, 0 });
    // The stitch averages column 0 with the last but one and returns a new raster, leaving the
    // source as it was. The division drops the fraction towards zero: (-3 + 0) / 2 gives -1, not
    // -2.
    std::unique_ptr<CDataRect> stitched(map.StitchProfileForSphere(&profile));
    ASSERT_NE(stitched, nullptr);
    // Row 0: columns 0 and 2 (-3 and 0) become -1; row 1: 10 and 20 become 15.
    EXPECT_EQ(stitched->GetPixelT<int16_t>(0, 0), -1);
    EXPECT_EQ(stitched->GetPixelT<int16_t>(2, 0), -1);
    EXPECT_EQ(stitched->GetPixelT<int16_t>(3, 0), 5);
    EXPECT_EQ(stitched->GetPixelT<int16_t>(0, 1), 15);
    EXPECT_EQ(profile.GetPixelT<int16_t>(0, 0), -3);
    // The pixel array is freed by hand, as the unique_ptr deletes only the object around it.
    delete[] stitched->mData;
    CDataRect eight;
    eight.mBits = 8;
    EXPECT_EQ(map.StitchProfileForSphere(&eight), nullptr);

    Profile flat(8, 4, std::vector<int16_t>(32, 100));
    map.mHeightScale = 0.01f;
    // Each of the 8 * 4 points lies at the radius plus the scaled height: 10 + 100 * 0.01 = 11.
    ASSERT_TRUE(map.CreateSphere(&flat, 10, 5));
    for (int k = 0; k < 32; ++k)
        EXPECT_NEAR(map.mVertices[k].Betrag(), 11.0f, 1e-4f) << k;
    // The first latitude step lies at the pole on the x axis.
    ExpectVector(map.mVertices[0], 11, 0, 0, 1e-4f);
}

} // namespace
