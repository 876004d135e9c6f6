// The globe camera: detail levels and planes, wheel and distance limits, turning, the
// depth translations, the frame of every drawing, the visible segment window and the
// segment picking by feedback and by colour keys.
#include "CG3D_Engine.h"
#include "CLinearTable.h"
#include "CSegmentTool.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "TraceRecorder.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 200, kHeight = 200;

using Mat = std::array<double, 16>; // OpenGL column order

Mat Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Returns a times b: b acts on a point first, as when OpenGL multiplies b onto a current matrix a.
// Chains of Mul therefore read in the order of the gl calls.
Mat Mul(const Mat &a, const Mat &b)
{
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

Mat Translate(double x, double y, double z)
{
    Mat m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// glRotate about a unit axis.
Mat Rotate(double degrees, double x, double y, double z)
{
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    Mat m = Identity();
    m[0] = t * x * x + c;
    m[4] = t * x * y - s * z;
    m[8] = t * x * z + s * y;
    m[1] = t * x * y + s * z;
    m[5] = t * y * y + c;
    m[9] = t * y * z - s * x;
    m[2] = t * x * z - s * y;
    m[6] = t * y * z + s * x;
    m[10] = t * z * z + c;
    return m;
}

// gluLookAt from eye to the origin with up (0, 1, 0), for an eye on the z axis.
Mat LookAtFromZ(double eyeZ)
{
    // An eye at -60 looks along +z, so f is 1 and the matrix is a half turn about y after a shift
    // by 60. The origin lands at z = -(0 + 60) = -60, in front of the camera.
    const double f = eyeZ < 0 ? 1 : -1; // forward along z
    Mat m = Identity();
    // side = forward x up, up' = side x forward
    m[0] = -f; // side.x
    m[10] = -f; // -forward.z
    return Mul(m, Translate(0, 0, -eyeZ));
}

// Compares with a tolerance of 1e-4 for elements up to 1 and of 1e-4 of the expected size above
// that: an expected 60 may be off by 0.006.
void ExpectMatrix(const double *got, const Mat &expected, const char *what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], expected[size_t(i)], 1e-4 * std::max(1.0, std::fabs(expected[size_t(i)])))
            << what << " [" << i << "]";
}

// Gives each test a fresh engine on a 200 x 200 window. Window size, panel height, ground height
// and trace are shared beyond one engine, so SetUp puts them into a known state and TearDown
// clears the two heights again.
class CameraGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        GlobalSetWindow(kWidth, kHeight);
        TraceRecorder::setWindowHeight(kHeight);
        GlobalSetPanelHeight(0);
        CG3D_Engine::SetLastHeightKm(0.0);
        TraceRecorder::clear();
        // Made last, so that the engine starts with the context and the shared values already in
        // place.
        mEngine = std::make_unique<CG3D_Engine>();
    }
    void TearDown() override
    {
        // The engine has to go before the base class takes down its part of the fixture.
        mEngine.reset();
        CG3D_Engine::SetLastHeightKm(0.0);
        GlobalSetPanelHeight(0);
        GlTestContext::TearDown();
    }

    // Puts the view centre at a longitude and latitude through the two turns.
    void Centre(double longitude, double latitude)
    {
        // The turns run against the coordinates: the centre (10, 50) becomes mRotLong = -90 - 10 =
        // -100 and mRotLati = -50. The call with a null pointer asks for no segment back; it lets
        // the engine take in the new centre.
        mEngine->mRotLong = -90.0 - longitude;
        mEngine->mRotLati = -latitude;
        mEngine->GetFrontSegment(nullptr);
    }

    std::unique_ptr<CG3D_Engine> mEngine;
};

} // namespace

// Each case starts from a level other than the expected one, so GetLevelParams must report a
// change, drop the segments and take over the planes of the new level. A second call with nothing
// changed must do none of that.
TEST_F(CameraGl, LevelFollowsTheAltitudeAboveGroundWithItsPlanes)
{
    struct Case {
        int landscape;
        double altitude;
        int level;
    };
    // A limit belongs to the closer level: 6400 gives level 1 and 6400.001 still level 0, and 92
    // against 92.001 divides 7 from 6 in the same way. Kind 1 goes on to 14, while kinds 0 and 2
    // stay at 7 even at 10 and 0.5 km.
    const Case cases[] = {
        {1, 12800, 0}, {1, 6400.001, 0}, {1, 6400, 1}, {1, 92.001, 6}, {1, 92, 7}, {1, 10, 10},
        {1, 0.75, 14}, {1, 0.5, 14}, {0, 10, 7}, {0, 92, 7}, {0, 92.001, 6}, {2, 0.5, 7}, {0, 6400.001, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.landscape << " altitude " << c.altitude);
        mEngine->mLandscape = ELandscape(c.landscape);
        mEngine->mLevel = c.level == 0 ? 5 : 0; // always a change
        mEngine->mAbstandErde = c.altitude;
        mEngine->mSegmentsValid = true;
        EXPECT_TRUE(mEngine->GetLevelParams());
        EXPECT_EQ(mEngine->mLevel, c.level);
        EXPECT_FALSE(mEngine->mSegmentsValid);
        float nearPlane = 0, farPlane = 0;
        CG3D_Engine::LevelPlanes(c.level, &nearPlane, &farPlane);
        EXPECT_EQ(mEngine->mNearPlane, nearPlane);
        EXPECT_EQ(mEngine->mFarPlane, farPlane);
        // The same level again is no change and keeps the segments.
        mEngine->mSegmentsValid = true;
        EXPECT_FALSE(mEngine->GetLevelParams());
        EXPECT_TRUE(mEngine->mSegmentsValid);
    }
    // Ground height counts: 10 km over ground at 2 km is an altitude of 8.
    CG3D_Engine::SetLastHeightKm(2.0);
    mEngine->mLandscape = ELANDSCAPE_SATELLITE;
    mEngine->mAbstandErde = 10;
    mEngine->GetLevelParams();
    EXPECT_EQ(mEngine->mLevel, 10);
    // Below the ground the segments are chosen again even without a level change.
    mEngine->mAbstandErde = 1.0;
    // Settles the level for an altitude of 1 - 2 = -1 km, so the next call finds no level change
    // and the dropped segments can come from the negative altitude alone.
    mEngine->GetLevelParams();
    mEngine->mSegmentsValid = true;
    EXPECT_FALSE(mEngine->GetLevelParams());
    EXPECT_FALSE(mEngine->mSegmentsValid);
    CG3D_Engine::SetLastHeightKm(0.0);
    // The base texture's highest level limits the choice.
    mEngine->mMaxLevel = 8;
    // The satellite map reached level 10 above; with mMaxLevel at 8 the choice stops there.
    mEngine->mAbstandErde = 10;
    mEngine->GetLevelParams();
    EXPECT_EQ(mEngine->mLevel, 8);

    float nearPlane = 0, farPlane = 0;
    // In the three levels checked here the far plane lies 2000 times as far as the near one:
    // 0.0085734 x 2000 = 17.1468, and 0.05 x 2000 = 100 at level 0.
    CG3D_Engine::LevelPlanes(3, &nearPlane, &farPlane);
    EXPECT_NEAR(nearPlane, 0.0085734, 1e-7);
    EXPECT_NEAR(farPlane, 17.1468, 1e-4);
    CG3D_Engine::LevelPlanes(14, &nearPlane, &farPlane);
    EXPECT_NEAR(nearPlane, 0.000013340, 1e-9);
    EXPECT_NEAR(farPlane, 0.0266799, 1e-6);
    CG3D_Engine::LevelPlanes(0, &nearPlane, &farPlane);
    EXPECT_EQ(nearPlane, 0.05f);
    EXPECT_EQ(farPlane, 100.0f);
}

// A step in divides the distance by 2^(1/8), a step out multiplies it by 2^(1/4). The label
// stretch collects the ratio of new to old distance, so it follows the limits too.
TEST_F(CameraGl, WheelStepsZoomBetweenTheLimits)
{
    // Eight steps in from 12800 halve the distance.
    for (int i = 0; i < 8; ++i) {
        mEngine->mSegmentsValid = true;
        mEngine->mMouseWheelActive = false;
        mEngine->MouseWheel(-1, false);
        EXPECT_TRUE(mEngine->mMouseWheelActive);
        EXPECT_FALSE(mEngine->mSegmentsValid);
        // The globe's radius is 25 model units, one unit being 255.12 km, and the eye stands at z
        // = -60. The shift therefore puts the globe's centre distance / 255.12 + 25 units from the
        // eye: at 6400 km the shift is 25.09 + 25 - 60, about -9.91.
        EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, mEngine->mAbstandErde / 255.12 + 25 - 60);
    }
    EXPECT_NEAR(mEngine->mAbstandErde, 6400, 1e-9);
    EXPECT_EQ(mEngine->mLevel, 1);
    EXPECT_NEAR(mEngine->mLabelStretch, 0.5, 1e-12);

    // One step out from 11000 stops at 12800; from 1000 it goes up by 2^(1/4).
    mEngine->mAbstandErde = 11000;
    mEngine->mLabelStretch = 1;
    // 11000 x 2^(1/4) would be about 13081, past the limit. The stretch is then the ratio really
    // travelled, 12800 / 11000, and not the full step of 1.189.
    mEngine->MouseWheel(1, false);
    EXPECT_EQ(mEngine->mAbstandErde, 12800);
    EXPECT_NEAR(mEngine->mLabelStretch, 12800.0 / 11000, 1e-12);
    mEngine->mAbstandErde = 1000;
    mEngine->MouseWheel(1, false);
    EXPECT_NEAR(mEngine->mAbstandErde, 1189.207115002721, 1e-9);

    // A step in below the minimum distance changes only the minimum.
    mEngine->mAbstandErde = 0.4;
    mEngine->mMinAbstand = 0;
    // The 7 is a marker that no formula gives here: if the step recalculated the translation, it
    // would be lost. The flags and the stretch set next serve the same purpose.
    mEngine->mDistTranslate = 7;
    mEngine->mSegmentsValid = true;
    mEngine->mMouseWheelActive = false;
    mEngine->mLabelStretch = 1;
    mEngine->MouseWheel(-1, false);
    EXPECT_EQ(mEngine->mAbstandErde, 0.4);
    EXPECT_EQ(mEngine->mMinAbstand, 0.5f);
    EXPECT_EQ(mEngine->mDistTranslate, 7);
    EXPECT_TRUE(mEngine->mSegmentsValid);
    EXPECT_FALSE(mEngine->mMouseWheelActive);
    EXPECT_EQ(mEngine->mLabelStretch, 1);

    // Physical map at 5.2 km: the floor of 5 km.
    mEngine->mLandscape = ELANDSCAPE_PHYSICAL;
    mEngine->mAbstandErde = 5.2;
    // The full step would lead to 5.2 / 2^(1/8), about 4.77, which is under the floor.
    mEngine->MouseWheel(-1, false);
    EXPECT_EQ(mEngine->mAbstandErde, 5.0);
    EXPECT_NEAR(mEngine->mLabelStretch, 5.0 / 5.2, 1e-12);
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 5.0 / 255.12 + 25 - 60);
    // A zero delta keeps the distance but still counts as a wheel step.
    mEngine->mMouseWheelActive = false;
    mEngine->MouseWheel(0, false);
    EXPECT_EQ(mEngine->mAbstandErde, 5.0);
    EXPECT_TRUE(mEngine->mMouseWheelActive);
}

// At heading h and latitude b a drag (dx, dy) adds (dx sin h + dy cos h) / 2 degrees to mRotLati
// and (dx cos h - dy sin h) / (2 cos b) to mRotLong. The rows pick headings 0 and 90 and latitudes
// 0 and 60 so that the steps are round numbers.
TEST_F(CameraGl, DraggingTurnsByHalfTheScreenDeltaInTheHeadingsFrame)
{
    struct Case {
        const char *name;
        double rotLati, rotation, dx, dy;
        bool keepLatitude;
        double latStep, longStep;
    };
    const double half = 0.5;
    // For latitude 60, 10 / 2 = 5 degrees are divided by cos 60 = 0.5 and give 10. With
    // keepLatitude set, the dy of 10 has no effect and the dx of 6 gives 3.
    const Case cases[] = {
        {"dx at the equator", 0, 0, 10, 0, false, 0, 5},
        {"dy at the equator", 0, 0, 0, 10, false, 5, 0},
        {"heading 90: dx", 0, 90, 10, 0, false, 5, 0},
        {"heading 90: dy", 0, 90, 0, 10, false, 0, -5},
        {"latitude 60 doubles", 60, 0, 10, 0, false, 0, 10},
        {"keep latitude", 0, 0, 6, 10, true, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mEngine->mRotLati = c.rotLati;
        mEngine->mRotLong = 10;
        mEngine->mRotation = c.rotation;
        mEngine->mSegmentsValid = true;
        mEngine->DrehRavave(c.dx, c.dy, 0, c.keepLatitude);
        EXPECT_NEAR(mEngine->mRotLati, c.rotLati + c.latStep, 1e-9);
        EXPECT_NEAR(mEngine->mRotLong, 10 + c.longStep, 1e-9);
        EXPECT_FALSE(mEngine->mSegmentsValid);
    }
    (void)half;
    // Towards a pole the view stops at 85 degrees, also when one fast drag step would pass 90:
    // it neither folds over to the other pole nor gets past the limit.
    mEngine->mRotation = 0;
    // The last row moves away from the pole: close to the limit, the way back must stay free.
    for (const auto &[start, step, result] : {std::tuple<double, double, double>{84, 3, 85},
                                              {84, 8, 85},
                                              {84, 200, 85},
                                              {-84, -8, -85},
                                              {-84, -200, -85},
                                              {84, -3, 81}}) {
        mEngine->mRotLati = start;
        // The drag counts half, so 2 * step moves the latitude by step degrees when nothing limits
        // it.
        mEngine->DrehRavave(0, 2 * step, 0, false);
        EXPECT_NEAR(mEngine->mRotLati, result, 1e-9) << start << " + " << step;
    }
    // A view put on a pole (a typed position of 90 degrees) turns sideways as fast as at the
    // latitude limit and no faster: the cosine of 90 degrees made the turn endless.
    mEngine->GotoPosition(10, 90);
    mEngine->DrehRavave(4, 0, 0, false);
    // A drag of 4 is 2 degrees, and 2 / cos 85 is about 22.9 degrees of longitude, which takes the
    // view from 10 to about -12.9. The drag also brings the view back from the pole to the limit,
    // which is -85 in mRotLati since that turn has the opposite sign of the latitude.
    EXPECT_NEAR(-90.0 - mEngine->mRotLong, 10 - 2 / std::cos(85 * M_PI / 180), 1e-9);
    EXPECT_NEAR(mEngine->mRotLati, -85, 1e-9);
    mEngine->GotoPosition(10, -90);
    // The sideways-only turn needs the same bound on the cosine; it is tried at the other pole.
    mEngine->DrehRavaveX(4);
    EXPECT_NEAR(-90.0 - mEngine->mRotLong, 10 - 2 / std::cos(85 * M_PI / 180), 1e-9);
    // Longitude wraps into -180 .. 180; the heading change comes after; the centre follows.
    CG3D_Engine::SetLastHeightKm(0.25);
    mEngine->mLandscape = ELANDSCAPE_SATELLITE;
    mEngine->mRotLati = 0;
    mEngine->mRotLong = 175;
    mEngine->mRotation = 0;
    // 175 + 20 / 2 = 185 wraps to -175, and the centre's longitude becomes -90 + 175 = 85. Were
    // the heading of 30 applied before the drag, the longitude step would be shorter than 10 and
    // the latitude would move.
    const double result = mEngine->DrehRavave(20, 0, 30, false);
    EXPECT_NEAR(mEngine->mRotLong, -175, 1e-9);
    EXPECT_EQ(mEngine->mRotation, 30);
    EXPECT_NEAR(mEngine->mFrontLong, 85, 1e-9);
    EXPECT_NEAR(result, 0.75, 1e-12);
    // DrehRavaveX moves only the longitude.
    mEngine->mRotLati = 60;
    mEngine->mRotLong = 0;
    // At latitude 60 the 10 / 2 = 5 degrees double to 10 here as well.
    mEngine->DrehRavaveX(10);
    EXPECT_NEAR(mEngine->mRotLong, 10, 1e-9);
    EXPECT_EQ(mEngine->mRotLati, 60);
}

// The ways to set the distance differ in side effects: SetAbstandErde and CheckAbstandErde scale
// the label stretch by the ratio of distances, while MultAbstandErde leaves it alone, starts the
// reload countdown at 30 and tells whether a limit cut in.
TEST_F(CameraGl, DistanceOperationsKeepTheLimitsAndStretchTheLabelsWhereTheyShould)
{
    mEngine->mMinAbstand = 0.5f;
    mEngine->SetAbstandErde(20000);
    EXPECT_EQ(mEngine->mAbstandErde, 12800);
    mEngine->mLabelStretch = 1;
    mEngine->SetAbstandErde(6400);
    EXPECT_NEAR(mEngine->mLabelStretch, 0.5, 1e-12);
    // A distance of zero is raised to mMinAbstand, the 0.5 set at the start.
    mEngine->SetAbstandErde(0);
    EXPECT_EQ(mEngine->mAbstandErde, 0.5);

    // MultAbstandErde: limits, countdown, no stretch.
    struct Case {
        int landscape;
        double from, factor, to;
        bool limited;
    };
    // 10000 x 2 = 20000 is cut to 12800, and 1 x 0.1 = 0.1 is raised to 0.5. The last row is kind
    // 0, whose floor is 5: 10 x 0.1 = 1 becomes 5.
    for (const Case &c : {Case{1, 1000, 2, 2000, false}, Case{1, 10000, 2, 12800, true}, Case{1, 1, 0.1, 0.5, true},
                          Case{0, 10, 0.1, 5, true}}) {
        SCOPED_TRACE(testing::Message() << c.from << " x " << c.factor);
        mEngine->mLandscape = ELandscape(c.landscape);
        mEngine->mAbstandErde = c.from;
        mEngine->mLabelStretch = 1;
        mEngine->mReloadCount = 0;
        mEngine->mSegmentsValid = true;
        EXPECT_EQ(mEngine->MultAbstandErde(c.factor), c.limited);
        EXPECT_NEAR(mEngine->mAbstandErde, c.to, 1e-12);
        EXPECT_EQ(mEngine->mReloadCount, 30);
        EXPECT_FALSE(mEngine->mSegmentsValid);
        EXPECT_EQ(mEngine->mLabelStretch, 1);
    }

    // CheckAbstandErde: floor by kind, or the larger minimum.
    struct Floor {
        int landscape;
        double distance;
        float minimum;
        double result;
    };
    // The minimum counts once the distance lies under the floor of its kind: for kind 1, with a
    // floor of 0.5 and a minimum of 2, a distance of 0.2 goes to 2 but a distance of 1 stays 1.
    // Kind 2 shows no floor at 0.2.
    for (const Floor &f : {Floor{0, 3, 0, 5}, Floor{1, 0.2, 0, 0.5}, Floor{2, 0.2, 0, 0.2}, Floor{1, 0.2, 2, 2},
                           Floor{1, 1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.landscape << " at " << f.distance);
        mEngine->mLandscape = ELandscape(f.landscape);
        mEngine->mAbstandErde = f.distance;
        mEngine->mMinAbstand = f.minimum;
        mEngine->mLabelStretch = 1;
        mEngine->CheckAbstandErde();
        EXPECT_EQ(mEngine->mAbstandErde, f.result);
        EXPECT_NEAR(mEngine->mLabelStretch, f.result / f.distance, 1e-12);
    }
    // The last row left the distance at 1 km. The argument is in metres and the comparison is
    // strict, so 1001 is true and 1000 is not.
    EXPECT_TRUE(mEngine->AbstandKleinerAls(1001));
    EXPECT_FALSE(mEngine->AbstandKleinerAls(1000));
    mEngine->SetReload(12);
    EXPECT_EQ(mEngine->mReloadCount, 12);
    EXPECT_FALSE(mEngine->mSegmentsValid);
    mEngine->mMouseWheelActive = true;
    mEngine->ResetMouseWheel();
    EXPECT_FALSE(mEngine->mMouseWheelActive);
    // The tilt is held between 0 and 80 degrees.
    mEngine->mTilt = 95;
    mEngine->ClipDollyAngle();
    EXPECT_EQ(mEngine->mTilt, 80);
    mEngine->mTilt = -3;
    mEngine->ClipDollyAngle();
    EXPECT_EQ(mEngine->mTilt, 0);
}

// The ground height of 1 km tells the formulas apart: InitParameter, ParseFlags and
// MultAbstandErde leave it out, CalcDistTranslate and SetAbstandErde add it. The -35 of the first
// is the same as 25 - 60, so at 3000 km these three agree on about -23.24.
TEST_F(CameraGl, DepthTranslationHasThreeFormulas)
{
    CG3D_Engine::SetLastHeightKm(1.0);
    mEngine->mAbstandErde = 3000;
    EXPECT_DOUBLE_EQ(mEngine->InitParameter(), 3000 / 255.12 - 35);
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 3000 / 255.12 - 35);

    // Zero serves as a marker: it has to stay while flag 1 is clear and be replaced once the flag
    // is set. ParseFlags uses the flag up, so one request leads to one recalculation.
    mEngine->mDistTranslate = 0;
    mEngine->ParseFlags(); // flag 1 clear: nothing
    EXPECT_EQ(mEngine->mDistTranslate, 0);
    mEngine->SetFlag(1, true);
    mEngine->ParseFlags();
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 3000 / 255.12 + 25 - 60);
    EXPECT_FALSE(mEngine->GetFlag(1));

    mEngine->mDistTranslate = 0;
    // A factor of 1 keeps the distance, which leaves the new translation as the effect to check.
    mEngine->MultAbstandErde(1.0);
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 3000 / 255.12 + 25 - 60);

    mEngine->CalcDistTranslate();
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 3001 / 255.12 + 25 - 60);
    mEngine->SetAbstandErde(2000);
    EXPECT_DOUBLE_EQ(mEngine->mDistTranslate, 2001 / 255.12 + 25 - 60);
}

// Rebuilds the model-view chain with plain matrices and compares it with what the engine keeps
// after each stage and leaves in OpenGL. The angles are all different and not zero, so that a
// swapped order or a wrong axis shows up.
TEST_F(CameraGl, StandardTransformationComposesTheFrameOfTheGlobe)
{
    mEngine->mAbstandErde = 4000;
    mEngine->CalcDistTranslate();
    mEngine->mTilt = 30;
    mEngine->mPivotOffset = 2;
    mEngine->mRotation = 20;
    mEngine->mRotLati = -40;
    mEngine->mRotLong = -100;
    // Gives the camera's own matrix a turn; as an identity it would hide a wrong place in the
    // chain.
    mEngine->mCamera.RotateZ(15);
    // The tilt pivots 25 + 2 = 27 units from the globe's centre, which is 2 units above the
    // surface on the side of the eye.
    const double d = mEngine->mDistTranslate, pivot = 2 + 25;

    mEngine->StandardTransformation3D();
    const Mat look = LookAtFromZ(-60);
    const Mat frame = Mul(look, Translate(0, 0, d));
    // Kept apart from the finished tilt because the light is checked against this stage. The shift
    // by -pivot, the turn and the shift back leave the point (0, 0, -27) where it was.
    const Mat tiltRotation = Mul(Mul(frame, Translate(0, 0, -pivot)), Rotate(30, 1, 0, 0));
    const Mat tilt = Mul(tiltRotation, Translate(0, 0, pivot));
    Mat cameraMatrix;
    // The camera matrix is taken from the engine as it is; the test checks where it enters the
    // chain, between the tilt and the heading.
    std::copy(mEngine->mCamera.mMatrix, mEngine->mCamera.mMatrix + 16, cameraMatrix.begin());
    const Mat camera = Mul(tilt, cameraMatrix);
    // Heading, latitude and longitude follow in this order, so a vertex of the globe is turned by
    // its longitude first.
    const Mat final = Mul(Mul(Mul(camera, Rotate(20, 0, 0, 1)), Rotate(-40, 1, 0, 0)), Rotate(-100, 0, 1, 0));
    ExpectMatrix(mEngine->mCameraFrame, frame, "camera frame");
    ExpectMatrix(mEngine->mModelviewTilt, tilt, "tilt");
    ExpectMatrix(mEngine->mModelviewCamera, camera, "camera");
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    ExpectMatrix(current, final, "final");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

    float light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    // The fourth value 0 makes the light a direction, which shifts do not affect. It turns with
    // the tilt, but the camera matrix, the heading and the position of the globe leave it alone.
    const double p[4] = {100, 42, -250, 0};
    for (int row = 0; row < 4; ++row) {
        double e = 0;
        for (int k = 0; k < 4; ++k)
            e += tiltRotation[size_t(k * 4 + row)] * p[k];
        EXPECT_NEAR(light[row], e, 1e-3) << row;
    }

    // The 3D view: the window less the panel, the level's planes.
    GlobalSetPanelHeight(20);
    mEngine->StartModelView();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight - 20);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The vertical field of view is 45 degrees, so f = 1 / tan 22.5, about 2.414. With the panel's
    // 20 rows taken off, the aspect is 200 / 180, and the first element becomes about 2.173.
    const double f = 1 / std::tan(22.5 * M_PI / 180), n = mEngine->mNearPlane, fa = mEngine->mFarPlane;
    EXPECT_NEAR(projection[0], f / (double(kWidth) / (kHeight - 20)), 1e-5);
    EXPECT_NEAR(projection[5], f, 1e-5);
    EXPECT_NEAR(projection[10], (fa + n) / (n - fa), 1e-5);
    EXPECT_NEAR(projection[14], 2 * fa * n / (n - fa), 1e-5);
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    ExpectMatrix(current, Identity(), "model-view after StartModelView");

    // Switched on so that StartProjectionView has something to clear; lighting is still on from
    // the globe's transformation.
    glEnable(GL_DEPTH_TEST);
    mEngine->StartProjectionView();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], 2.0 / kWidth, 1e-9);
    // The flat view covers the full 200 rows although the panel still takes 20 from the 3D view.
    EXPECT_NEAR(projection[5], 2.0 / kHeight, 1e-9);
}

// The window reaches nine columns and five rows to either side of the centre's segment, 19 x 11 in
// all, and wraps at the ends of the grid. Near a pole and close to the ground the columns double,
// because segments get narrow there.
TEST_F(CameraGl, VisibleSegmentsAreAWindowAroundTheViewCentre)
{
    auto columnsAndRows = [&](std::set<int> &columns, std::set<int> &rows) {
        for (const CSegment &s : mEngine->mVisibleSegments) {
            columns.insert(s.mX);
            rows.insert(s.mY);
            EXPECT_EQ(s.mLevel, mEngine->mLevel);
            EXPECT_EQ(s.mType, 8);
        }
    };
    auto range = [](int from, int to) {
        std::set<int> r;
        for (int i = from; i <= to; ++i)
            r.insert(i);
        return r;
    };
    struct Case {
        const char *name;
        double longitude, latitude, distance;
        int level;
        std::set<int> columns, rows;
    };
    // At level 3 there are 100 columns. Longitude 179.9 falls into column 99, and 99 + 9 = 108
    // comes round to 8.
    std::set<int> wrapped = range(90, 99);
    for (int c = 0; c <= 8; ++c)
        wrapped.insert(c);
    // Latitude 88 falls into row 0 of 25 at level 2, so the rows -5 to -1 come round to 20 to 24.
    std::set<int> polar = range(0, 5);
    for (int r = 20; r <= 24; ++r)
        polar.insert(r);
    // For (0, 0) at level 2 the centre is column 25 and row 12, hence 16 to 34 and 7 to 17. At
    // level 1, longitude 9 gives column 10 of 20; nine to either side reach 1 to 19 and leave out
    // column 0.
    const Case cases[] = {
        {"centre (0, 0) at level 2", 0, 0, 12800, 2, range(16, 34), range(7, 17)},
        {"longitude 179.9 at level 3", 179.9, 0, 12800, 3, wrapped, range(20, 30)},
        {"beyond a pole the rows wrap", 0, 88, 12800, 2, range(16, 34), polar},
        {"level 0 covers the grid", 33, 20, 12800, 0, range(0, 9), range(0, 4)},
        {"level 1: all rows, every column but the one opposite", 9, -70, 12800, 1, range(1, 19), range(0, 9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Centre(c.longitude, c.latitude);
        mEngine->mAbstandErde = c.distance;
        mEngine->mLevel = c.level;
        mEngine->GetVisibleSegments3();
        std::set<int> columns, rows;
        columnsAndRows(columns, rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        if (c.level == 2 && c.latitude == 0) {
            // 19 x 11 = 209. The sets above would hide repeated segments; the size of the list
            // shows that there are none.
            EXPECT_EQ(mEngine->mVisibleSegments.size(), 209u);
        }
    }
    // Close to a pole and near: 38 columns; exactly at latitude 70: 19.
    for (const auto &[latitude, width] : {std::pair<double, size_t>{70.5, 38}, {70, 19}, {-70.5, 38}}) {
        // Both conditions are strict: 70.5 degrees at 3999 km doubles the columns, exactly 70 does
        // not. The rows stay at 11 either way.
        Centre(0, latitude);
        mEngine->mAbstandErde = 3999;
        mEngine->mLevel = 5;
        mEngine->GetVisibleSegments3();
        std::set<int> columns, rows;
        columnsAndRows(columns, rows);
        EXPECT_EQ(columns.size(), width) << latitude;
        EXPECT_EQ(rows.size(), 11u);
    }
    // At exactly 4000 km the doubling is off again, even at latitude 80.
    mEngine->mAbstandErde = 4000;
    Centre(0, 80);
    mEngine->GetVisibleSegments3();
    std::set<int> columns, rows;
    columnsAndRows(columns, rows);
    EXPECT_EQ(columns.size(), 19u);
}

// Covers the helpers that turn one segment into several: children at the next level, the ring of
// neighbours, and adding to the visible list with its exclusions. The last part checks the table
// chosen by the tilt.
TEST_F(CameraGl, ListersExpandersAndAddingVisibleSegments)
{
    // Children at the next level: ratios 2.5 (level 1), 3 (7), 1.6 (9), 2 elsewhere.
    struct Case {
        CSegment parent;
        int c0, c1, r0, r1;
        size_t listSize;
    };
    // For (3, 2) at level 1 the ratio 2.5 gives 7.5 and 5, cut to 7 and 5, and the children spread
    // one further out: columns 6 to 9, rows 4 to 7. With the whole ratios 3 and 2 the children fit
    // exactly, 9 and 4 of them.
    const Case cases[] = {
        {CSegment(3, 2, 1, 8), 6, 9, 4, 7, 36},
        {CSegment(5, 4, 7, 8), 15, 17, 12, 14, 9},
        {CSegment(10, 6, 9, 8), 15, 18, 8, 11, 36},
        {CSegment(3, 2, 4, 8), 6, 7, 4, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parent.mLevel);
        std::set<CSegment> set;
        mEngine->SegmentLister(c.parent, set);
        std::vector<CSegment> list;
        mEngine->SegmentLister(c.parent, list);
        EXPECT_EQ(set.size(), size_t((c.c1 - c.c0 + 1) * (c.r1 - c.r0 + 1)));
        // The list form keeps repeats that the set drops: at the ratios 2.5 and 1.6 there are 36
        // entries for 4 x 4 = 16 different children.
        EXPECT_EQ(list.size(), c.listSize);
        for (const CSegment &s : set) {
            EXPECT_EQ(s.mLevel, c.parent.mLevel + 1);
            EXPECT_GE(s.mX, c.c0);
            EXPECT_LE(s.mX, c.c1);
            EXPECT_GE(s.mY, c.r0);
            EXPECT_LE(s.mY, c.r1);
        }
    }
    // The list form follows its loops: row R - 1 first, columns C - 1 .. C + 1.
    std::vector<CSegment> list;
    mEngine->SegmentLister(CSegment(3, 2, 1, 8), list);
    // Column 7 and row 5 are the child's base here, so the first entry is (6, 4), the third (8,
    // 4), and the fourth begins the next row.
    EXPECT_EQ(list[0].mX, 6);
    EXPECT_EQ(list[0].mY, 4);
    EXPECT_EQ(list[2].mX, 8);
    EXPECT_EQ(list[3].mY, 5);
    list.clear();
    mEngine->SegmentLister(CSegment(3, 2, 4, 8), list);
    ASSERT_EQ(list.size(), 4u);
    // With ratio 2 the columns also run faster than the rows: (6, 4), (7, 4), (6, 5), (7, 5).
    EXPECT_TRUE(list[1].mX == 7 && list[1].mY == 4 && list[2].mX == 6 && list[2].mY == 5);
    // Children outside the grid are left out.
    std::set<CSegment> edge;
    mEngine->SegmentLister(CSegment(0, 0, 1, 8), edge);
    // The base is (0, 0), so the range would be -1 to 2 both ways; without the -1 there remain 3 x
    // 3 children.
    EXPECT_EQ(edge.size(), 9u);

    std::set<CSegment> expanded = {CSegment(0, 0, 3, 8)};
    mEngine->SegmentExpander(expanded);
    EXPECT_EQ(expanded.size(), 9u);
    // Unlike the lister, the expander does not cut at the grid: (-1, -1) stays in the set, and
    // callers have to cope with such segments.
    EXPECT_TRUE(expanded.count(CSegment(-1, -1, 3, 8)));

    mEngine->mVisibleSegments.clear();
    mEngine->mExcludedSegments = {CSegment(5, 5, 3, 8)};
    // The result is the number of segments newly added. An excluded segment gives 0, and so does
    // one already in the list; the flag asks for the neighbours as well.
    EXPECT_EQ(mEngine->AddVisibleSegment(0, CSegment(5, 5, 3, 8), true, 1.0f), 0);
    EXPECT_EQ(mEngine->AddVisibleSegment(0, CSegment(5, 6, 3, 8), false, 1.0f), 1);
    EXPECT_EQ(mEngine->AddVisibleSegment(0, CSegment(5, 6, 3, 8), false, 1.0f), 0);
    // Neighbours of (5, 6): eight, less the excluded (5, 5): seven.
    EXPECT_EQ(mEngine->AddVisibleSegment(0, CSegment(5, 6, 3, 8), true, 2.0f), 7);
    // At the grid's corner only three neighbours lie inside.
    EXPECT_EQ(mEngine->AddVisibleSegment(0, CSegment(0, 0, 3, 8), true, 3.0f), 4);
    // 1 + 7 + 4 = 12, with mVisibleSegmentsZ growing in step with the segments.
    EXPECT_EQ(mEngine->mVisibleSegments.size(), 12u);
    EXPECT_EQ(mEngine->mVisibleSegmentsZ.size(), 12u);

    // The view-parameter table of the tilt's band; a key already there keeps its value.
    CLinearTable<float> table;
    // Put in beforehand under a key that the table of this tilt also has. The size of 6 and the
    // surviving 9 show that SetupTable neither doubles nor overwrites a row.
    table.Insert(800, 9.0f);
    mEngine->mTilt = 50;
    mEngine->SetupTable(table);
    ASSERT_EQ(table.Size(), 6);
    EXPECT_EQ(table.Rows().at(800), 9.0f);
    EXPECT_EQ(table.Rows().at(3200), -0.0400001f);
    // The tilts lie on both sides of the band limits: the number of rows changes between 10 and 25
    // degrees, and again between 44.9 and the 50 used above.
    for (const auto &[tilt, rows] : {std::pair<double, int>{10, 4}, {25, 5}, {44.9, 5}, {70, 6}}) {
        CLinearTable<float> fresh;
        mEngine->mTilt = tilt;
        mEngine->SetupTable(fresh);
        EXPECT_EQ(fresh.Size(), rows) << tilt;
    }
}

namespace {

// Adds a frame buffer with depth, whose pixels can be read back, and a pick ellipsoid whose
// patches match the 20 x 10 segments of level 1. The view looks at (10, 50) from 5000 km.
class PickingGl : public CameraGl
{
protected:
    void SetUp() override
    {
        CameraGl::SetUp();
        mFrame = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(mFrame->bind());
        // Level 1: 20 x 10 pick patches of one step.
        auto pick = std::make_unique<CGL_EllipsoidPatched>();
        pick->CreateEllipsoid(20, 25, 10, 25, nullptr);
        pick->SetPatches(20, 10);
        // The engine owns the pick ellipsoid from here on; the local pointer is empty afterwards.
        mEngine->mErdePick[1] = std::move(pick);
        mEngine->mPickLevel = 1;
        Centre(10, 50);
        mEngine->SetAbstandErde(5000);
        // The patches fit level 1 alone, so the tests make no sense if 5000 km were to select
        // another level.
        ASSERT_EQ(mEngine->mLevel, 1);
    }
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

} // namespace

// Draws the pick ellipsoid with a colour per segment, hands the colours to the engine's lookup map
// and asks for the segment at the middle of the window.
TEST_F(PickingGl, ColourKeysNameTheSegmentUnderTheCursor)
{
    mEngine->StartModelView();
    mEngine->StandardTransformation3D();
    // Shading would change the colours, and they could no longer be looked up as keys. The depth
    // test keeps the far side from painting over the near one.
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glRotated(mEngine->mSegmentAngle[1], 0, 1, 0); // patch columns onto segment columns
    std::map<int, CSegment> codes;
    mEngine->mErdePick[1]->DrawColorCode(codes);
    for (const auto &[code, segment] : codes)
        mEngine->mSegIndexMap[code] = SSegmentPick{segment, 0.0f};

    // The view centre (10, 50) lies in segment column int(20 * 190 / 360), row int(10 * 40 / 180).
    CSegment hit;
    ASSERT_TRUE(mEngine->GetCursorSegment(kWidth / 2, kHeight / 2, &hit));
    EXPECT_EQ(hit.mX, 10);
    EXPECT_EQ(hit.mY, 2);
    EXPECT_TRUE(mEngine->mSegmentSelected);
    EXPECT_EQ(mEngine->mSelectedSegment.mSegment.mX, 10);
    CSegment centre(0, 0, 1, 8);
    // A second way to the same segment: this one comes from the turns of the view and not from a
    // pixel, so the two check each other.
    mEngine->GetFrontSegment(&centre);
    EXPECT_EQ(centre.mX, hit.mX);
    EXPECT_EQ(centre.mY, hit.mY);

    // Off the globe (the background): no key.
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(mEngine->GetCursorSegment(kWidth / 2, kHeight / 2, &hit));
    // The level -9999 marks a miss in the segment that is handed back.
    EXPECT_EQ(hit.mLevel, -9999);
    EXPECT_FALSE(mEngine->mSegmentSelected);

    // At level 0 the level-0 map answers, with level 0 in the selection.
    mEngine->mLevel = 0;
    mEngine->StartModelView();
    mEngine->StandardTransformation3D();
    glDisable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glRotated(mEngine->mSegmentAngle[1], 0, 1, 0);
    codes.clear();
    mEngine->mErdePick[1]->DrawColorCode(codes);
    for (const auto &[code, segment] : codes)
        mEngine->mSegIndexMap0[code] = segment;
    ASSERT_TRUE(mEngine->GetCursorSegment(kWidth / 2, kHeight / 2, &hit));
    EXPECT_EQ(mEngine->mSelectedSegment.mSegment.mLevel, 0);
    EXPECT_EQ(mEngine->mSelectedSegment.mSegment.mX, 10);

    unsigned char rgb[3];
    EXPECT_FALSE(mEngine->GetPixelFromPosition(1, 1, rgb));
}

// Picks by feedback mode: the records come back sorted by depth, one per segment, with the
// segment's place in mPickSegments as the id.
TEST_F(PickingGl, FeedbackPickingListsSegmentsNearestFirst)
{
    // The old record must be gone afterwards, even though there are no segments to pick.
    std::vector<SFeedbackRecord> result = {{0.5f, 7}};
    mEngine->mPickSegments.clear();
    mEngine->CheckFeedback(result);
    EXPECT_TRUE(result.empty());

    // The segment under the view centre and one on the far side, far side listed first.
    CSegment centre(0, 0, 1, 8);
    mEngine->GetFrontSegment(&centre);
    // Ten of 20 columns are half a turn, and 9 - row mirrors the latitude, so this is the segment
    // opposite: (10, 2) gives (0, 7).
    const CSegment far((centre.mX + 10) % 20, 9 - centre.mY, 1, 8);
    // The far segment gets id 0 and the centre id 1, so the order 1, 0 expected below can only
    // come from sorting by depth.
    mEngine->mPickSegments = {far, centre};
    // The globe's centre is 5000 / 255.12 + 25, about 44.6 units from the eye, so its far side
    // reaches out to about 69.6.
    mEngine->mFarPlane = 200; // keep the far side inside the view volume
    mEngine->CheckFeedback(result);
    ASSERT_EQ(result.size(), 2u); // each patch gives two triangles: one record per id
    EXPECT_EQ(result[0].mId, 1);
    EXPECT_EQ(result[1].mId, 0);
    EXPECT_LT(result[0].mDepth, result[1].mDepth);
    // The picking leaves the tested segments in this static list, in the order in which they were
    // given.
    ASSERT_EQ(CGL_EllipsoidPatched::mTestSegments.mSegments.size(), 2u);
    EXPECT_EQ(CGL_EllipsoidPatched::mTestSegments.mSegments[1].mX, centre.mX);
    // If feedback mode stayed on, later drawing would write no pixels.
    EXPECT_EQ(mEngine->mRenderMode, GL_RENDER);
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());

    // Lines are no token the picking knows.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    mEngine->CheckFeedback(result);
    // The polygon mode belongs to the context and not to the engine, so it is set back before
    // anything else is drawn.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors[0] == "**** Feedback token=1799" || errors[0] == "**** Feedback token=1800") << errors[0];
}
