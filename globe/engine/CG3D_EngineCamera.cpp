// The camera of the globe: the frame of every drawing, the projections, turning, tilting
// and zooming between the distance limits, and the detail level chosen from the altitude.
#include "CG3D_Engine.h"

#include "CGL_StringListInterface.h"

#include "CLinearTable.h"
#include "EngineConstants.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// One scene unit is 255.12 km, so the 25 units added in the translations stand for 6378 km, the
// earth's equatorial radius.
constexpr double kKmPerUnit = 255.12;
// Zooming in is finer than zooming out: eight steps in halve the distance, four steps out double
// it.
constexpr double kWheelIn = 1.0905077326652577;  // 2^(1/8)
constexpr double kWheelOut = 1.189207115002721;  // 2^(1/4)

// Altitudes above ground (km) beyond which a level is chosen; 92, not 96.
constexpr double kLevelThresholds[] = {6400, 3072, 1536, 768, 384, 192, 92, 48, 24, 12, 6, 3, 1.5, 0.75};

double WrapLongitude(double longitude)
{
    return WrapAngle(longitude, 180.0);
}

// A sideways turn widens with the cosine of the latitude; a view put on a pole by a typed
// position or a scene turns as fast as at the latitude limit, not infinitely fast.
double TurnWidening(double rotLati)
{
    return 1.0 / std::cos(std::min(std::abs(rotLati), kMaxViewLatitude) * kDegToRad);
}

// The globe viewport: the window less the control panel at its bottom.
float ViewportHeight()
{
    return GlobalWindowHeight() - GlobalPanelHeight();
}

float ViewportAspect()
{
    return GlobalWindowWidth() / ViewportHeight();
}

} // namespace

// The thresholds fall, and the first one exceeded gives the level: 100 km passes 92 first and
// yields level 6, while exactly 92 km is already level 7. Satellite imagery goes on to level 14;
// other landscapes stop at 7.
int CG3D_Engine::LevelForAltitude(double altitude, int landscape)
{
    const int thresholds = landscape == ELANDSCAPE_SATELLITE ? 14 : 7;
    for (int i = 0; i < thresholds; ++i)
        if (altitude > kLevelThresholds[i])
            return i;
    return thresholds == 14 ? 14 : 7;
}

void CG3D_Engine::LevelPlanes(int level, float *nearPlane, float *farPlane)
{
    float n = 0.05f, f = 100.0f;
    for (int i = 0; i < level; ++i) {
        n /= 1.8f;
        f /= 1.8f;
    }
    *nearPlane = n;
    *farPlane = f;
}

// Saves the modelview matrix at three stages: before the tilt, after it, and with the camera
// matrix. OpenGL applies the last call to a vertex first, so the globe turns by longitude,
// latitude and mRotation before it is tilted and moved away.
void CG3D_Engine::StandardTransformation3D()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    mCamera.LookAt();
    glTranslated(0.0, 0.0, mDistTranslate);
    glGetDoublev(GL_MODELVIEW_MATRIX, mCameraFrame);
    // Tilt about the ground point under the view centre; the sun stays fixed to the tilted frame.
    glTranslated(0.0, 0.0, -(mPivotOffset + 25.0));
    glRotated(mTilt, 1.0, 0.0, 0.0);
    const float light[4] = {100.0f, 42.0f, -250.0f, 0.0f};
    // The position is transformed by the modelview matrix current at this call, so it must follow
    // the tilt and precede the globe's own turns, or the sun would turn with the globe. The fourth
    // value 0 makes it a direction, which translations do not affect.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glTranslated(0.0, 0.0, mPivotOffset + 25.0);
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelviewTilt);
    glMultMatrixd(mCamera.mMatrix);
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelviewCamera);
    glRotated(mRotation, 0.0, 0.0, 1.0);
    glRotated(mRotLati, 1.0, 0.0, 0.0);
    glRotated(mRotLong, 0.0, 1.0, 0.0);
}

void CG3D_Engine::StartModelView()
{
    glViewport(0, 0, GLsizei(GlobalWindowWidth()), GLsizei(ViewportHeight()));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, ViewportAspect(), mNearPlane, mFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CG3D_Engine::StartModelView(float nearPlane, float farPlane)
{
    SetPerspective(nearPlane, farPlane);
    StartModelView();
}

// Sets up drawing in window pixels from the lower left. Depth test and lighting stay off
// afterwards; StandardTransformation3D switches only the lighting back on.
void CG3D_Engine::StartProjectionView()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, GlobalWindowWidth(), 0.0, GlobalWindowHeight());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

// Leaves mNearPlane and mFarPlane alone. Each call needs its RestorePerspective; OpenGL guarantees
// a projection stack only two deep, so nested calls may overflow it.
void CG3D_Engine::ChangePerspective(float nearPlane, float farPlane)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, ViewportAspect(), nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void CG3D_Engine::RestorePerspective()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CG3D_Engine::SetPerspective(float nearPlane, float farPlane)
{
    mNearPlane = nearPlane;
    mFarPlane = farPlane;
}

void CG3D_Engine::SetLevelPerspective(int level)
{
    LevelPlanes(level, &mNearPlane, &mFarPlane);
}

double CG3D_Engine::InitParameter()
{
    mDistTranslate = mAbstandErde / kKmPerUnit - 35.0;
    return mDistTranslate;
}

// Turns the drag by mRotation into the globe's axes, half a degree per unit. On the equator with
// mRotation 0, dx 10 adds 5 to the longitude and dy 10 adds 5 to the latitude; with mRotation 90,
// dx drives the latitude and dy, negated, the longitude. dRotation is added last, so it first
// counts in the next drag.
double CG3D_Engine::DrehRavave(double dx, double dy, double dRotation, bool keepLatitude)
{
    const double s = std::sin(mRotation * kDegToRad);
    const double k = std::cos(mRotation * kDegToRad);
    const double u = dx * 0.5 * TurnWidening(mRotLati);
    const double v = dy * 0.5;
    if (!keepLatitude)
        mRotLati += u * s + v * k;
    mRotLong = WrapLongitude(mRotLong + u * k - v * s);
    // A drag towards a pole stops at the latitude limit, however fast it is: folding a step
    // past 90 degrees back by 180 threw the view from near one pole to the other.
    mRotLati = std::clamp(mRotLati, -kMaxViewLatitude, kMaxViewLatitude);
    mSegmentsValid = false;
    GetFrontSegment(nullptr);
    mRotation += dRotation;
    return GetAbstandMin();
}

double CG3D_Engine::DrehRavaveX(double dx)
{
    mRotLong = WrapLongitude(mRotLong + dx * 0.5 * TurnWidening(mRotLati));
    mSegmentsValid = false;
    GetFrontSegment(nullptr);
    return GetAbstandMin();
}

// From 100 to 200 km the factor is 2, for mLabelStretch and the label list alike. An old distance
// of zero or less is skipped because it is the divisor.
void CG3D_Engine::StretchLabels(double newDistance, double oldDistance)
{
    if (oldDistance <= 0.0 || newDistance == oldDistance)
        return;
    mLabelStretch *= newDistance / oldDistance;
    if (mStringList)
        mStringList->StretchFaktor(newDistance / oldDistance);
}

void CG3D_Engine::SetAbstandErde(double km)
{
    const double old = mAbstandErde;
    mAbstandErde = std::min(km, kMaxAbstand);
    if (mAbstandErde < mMinAbstand)
        mAbstandErde = mMinAbstand;
    StretchLabels(mAbstandErde, old);
    CalcDistTranslate();
}

// Returns true when a limit cut the distance. The lower limit is worked out afresh before it is
// tested.
bool CG3D_Engine::MultAbstandErde(double factor)
{
    double distance = mAbstandErde * factor;
    mMinAbstand = float(GetAbstandMin());
    bool limited = false;
    if (distance > kMaxAbstand) {
        distance = kMaxAbstand;
        limited = true;
    }
    if (distance < mMinAbstand) {
        distance = mMinAbstand;
        limited = true;
    }
    mAbstandErde = distance;
    mSegmentsValid = false;
    mReloadCount = 30;
    ChooseLevel();
    mDistTranslate = mAbstandErde / kKmPerUnit + 25.0 + mCamera.mEye.z;
    return limited;
}

void CG3D_Engine::MouseWheel(float delta, bool /*unused*/)
{
    mMinAbstand = float(GetAbstandMin());
    const double old = mAbstandErde;
    if (delta < 0) {
        // Already below the lower limit, a step closer changes nothing, not even
        // mMouseWheelActive.
        if (mMinAbstand > mAbstandErde)
            return;
        mAbstandErde = old / kWheelIn;
        StretchLabels(mAbstandErde, old);
        CheckAbstandErde(); // stretches again by what the floor changed
    } else if (delta > 0) {
        mAbstandErde = std::min(kMaxAbstand, old * kWheelOut);
        StretchLabels(mAbstandErde, old);
    }
    mDistTranslate = mAbstandErde / kKmPerUnit + 25.0 + mCamera.mEye.z;
    mSegmentsValid = false;
    mMouseWheelActive = true;
    ChooseLevel();
}

// Landscapes other than these two have no floor here. A physical view at 4 km with mMinAbstand 2
// goes to 5 km and its labels stretch by 1.25.
void CG3D_Engine::CheckAbstandErde()
{
    double floor = 0.0;
    if (mLandscape == ELANDSCAPE_PHYSICAL)
        floor = 5.0;
    else if (mLandscape == ELANDSCAPE_SATELLITE)
        floor = 0.5;
    if (floor > 0.0 && mAbstandErde < floor) {
        const double old = mAbstandErde;
        mAbstandErde = std::max(floor, double(mMinAbstand));
        StretchLabels(mAbstandErde, old);
    }
    CalcDistTranslate();
}

void CG3D_Engine::CalcDistTranslate()
{
    mDistTranslate = (mAbstandErde + GetLastHeightKm()) / kKmPerUnit + 25.0 + mCamera.mEye.z;
    ChooseLevel();
}

// The level follows the altitude above ground: 100 km over terrain of 9 km is 91 km, thus level 7
// instead of 6, unless mMaxLevel caps it. The planes are set even when the level stays. The result
// reports a level change only, not segments dropped for a negative altitude.
bool CG3D_Engine::ChooseLevel()
{
    const double altitude = mAbstandErde - GetLastHeightKm();
    const int old = mLevel;
    mLevel = std::min(LevelForAltitude(altitude, mLandscape), mMaxLevel);
    SetLevelPerspective(mLevel);
    const bool changed = mLevel != old;
    if (altitude < 0.0 || changed)
        mSegmentsValid = false;
    return changed;
}

bool CG3D_Engine::GetLevelParams()
{
    return ChooseLevel();
}

void CG3D_Engine::SetReload(int ticks)
{
    mSegmentsValid = false;
    mReloadCount = ticks;
}

void CG3D_Engine::ResetMouseWheel()
{
    mMouseWheelActive = false;
}

bool CG3D_Engine::AbstandKleinerAls(double metres) const
{
    return mAbstandErde * 1000.0 < metres;
}

// A tilt of exactly 25, 45 or 70 belongs to the steeper band. Nothing is cleared here, so points
// already in the table stay.
void CG3D_Engine::SetupTable(CLinearTable<float> &table) const
{
    struct Row {
        float distance, value;
    };
    static const Row flat[] = {{0, -0.899999f}, {3200, -0.899999f}, {6400, -0.33f}, {12800, 0}};
    static const Row low[] = {{0, -1.03f}, {1600, -0.26f}, {3200, -0.55f}, {6400, -0.1f}, {12800, -0.1f}};
    static const Row middle[] = {{0, -0.35f}, {800, -0.35f}, {1600, -0.26f}, {3200, -0.0400001f}, {6400, 0.26f},
                                 {12800, 0}};
    static const Row steep[] = {{0, 0.27f}, {800, 0.27f}, {1600, 0.34f}, {3200, 0.41f}, {6400, 0.5f}, {12800, 0}};
    auto insert = [&table](const Row *rows, size_t n) {
        for (size_t i = 0; i < n; ++i)
            table.Insert(rows[i].distance, rows[i].value);
    };
    if (mTilt < 25)
        insert(flat, std::size(flat));
    else if (mTilt < 45)
        insert(low, std::size(low));
    else if (mTilt < 70)
        insert(middle, std::size(middle));
    else
        insert(steep, std::size(steep));
}

void CG3D_Engine::ClipDollyAngle()
{
    mTilt = std::clamp(mTilt, 0.0, 80.0);
}

// The flag is cleared at the end, so one request is served once.
void CG3D_Engine::ParseFlags()
{
    if (!GetFlag(EG3D_FLAG_DISTANCE))
        return;
    mDistTranslate = mAbstandErde / kKmPerUnit + 25.0 + mCamera.mEye.z;
    mSegmentsValid = false;
    GetLevelParams();
    ClrFlag(EG3D_FLAG_DISTANCE);
}
