#include "CQGL_HRZ_Interface.h"

#include "CG3DResourceSlider.h"

#include "CConfig.h"
#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SG3DcomData.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct SFlagName {
    int flag;
    const char *name;
};

const SFlagName kFlagNames[] = {
    {9, "LegGradnetzBt"},   {10, "LegStaatsGrBt"},  {11, "LegRegionGrBt"},   {12, "LegAutobahnBt"},
    {13, "LegFernstrBt"},   {14, "LegHauptstrBt"},  {15, "LegSonstigeBt"},   {16, "LegEinbahnBt"},
    {17, "LegStaatsNaBt"},  {18, "LegRegionNaBt"},  {19, "LegLandschNaBt"},  {20, "LegBergMeerBt"},
    {21, "LegMeeresNaBt"},  {22, "LegMeerBodNaBt"}, {23, "LegGewaessNaBt"},  {24, "Leg3MillionBt"},
    {25, "Leg1bis3MillBt"}, {26, "Leg500000Bt"},    {27, "Leg100000Bt"},     {28, "Leg20000Bt"},
    {29, "LegU20000Bt"},    {30, "LegCapitals1Bt"}, {31, "LegCapitals2Bt"},  {32, "LegTownNames"},
    {40, "ProfileButton"},  {41, "Opt_Interactions"}, {42, "Opt_Halo"},      {43, "Opt_Cross"},
    {44, "Opt_Stars"},      {46, "InfoLayer"},
};

constexpr float kPanelHeight = 62.0f;

} // namespace

// The toolkit keeps pointers to the command object and the globals; a later overlay sets
// its own.
CQGL_HRZ_Interface::~CQGL_HRZ_Interface()
{
    if (gReslistInterface == &mCommands)
        gReslistInterface = nullptr;
    if (gGlobals == &mGlobals)
        gGlobals = nullptr;
}

void CQGL_HRZ_Interface::Init(float width, float height, int language)
{
    mLanguage = language;
    mGlobals.mWindowWidth = int(width);
    mGlobals.mWindowHeight = int(height);
    mGlobals.mTooltippTime = 100;
    mGlobals.mLanguage = language;
    const char *path =
        GlobalRetinaScaleFactor() > 1.0f ? "Resource2x/RavaveResource.r3d" : "Resource1x/RavaveResource.r3d";
    mCommands.Init(path, &mGlobals);
    mLoaded = true;
    CG3DResHelper::SetInterface(&mCommands);
    mCommands.SendCommand(EG3DcomAdjust, nullptr);

    // The cut-outs: pen, measuring and fly-path pen from the controls' tableau, the two start
    // pictures from the start tableau of the edition.
    const char *start = StartTableau(mPrimarySchool, language);
    mCommands.SendCommandConst(EG3DcomLoadTableau, start);
    BuildCutout(1, "Tab1", 734, 284, 787, 322, 0.0f, 0.0f);
    BuildCutout(2, "Tab1", 880, 275, 928, 321, 23.0f, 22.0f);
    BuildCutout(3, start, 0, 0, 642, 482, 0.0f, 0.0f);
    BuildCutout(4, "Tab1", 960, 270, 1013, 322, 30.0f, 24.0f);
    BuildCutout(5, start, 668, 20, 850, 199, 0.0f, 0.0f);

    SetSliderPos("KippSlider", 0.0f);
    CG3DResHelper::SetButton("ProfileButton", true);
    // The whiteboard face in the middle of the window, with its default colour, width and pen.
    int w = 0;
    int h = 0;
    if (CG3DResHelper::InterfaceGetSize("FaecherImg", &w, &h))
        CG3DResHelper::InterfaceSetpos("SmartBoardKnot", int(width) / 2 - w / 2, int(height) / 2 - h / 2, false);
    for (const char *button : {"SbCBlauBt", "SbStrich1Bt", "SbToolPenBt"})
        CG3DResHelper::SetButton(button, true);
}

std::string CQGL_HRZ_Interface::ClickControl(int x, int y)
{
    if (!mLoaded)
        return std::string();
    const float f = GlobalRetinaScaleFactor();
    CVector2<int> point(int(float(x) * f), int(float(y) * f));
    if (!mCommands.SendCommand(EG3DcomRollover, &point))
        return std::string();
    SG3DcomData data;
    if (!mCommands.SendCommand(EG3DcomLeftMouseClick, &data) || data.mChild.IsNull())
        return std::string();
    return data.mName;
}

CQGL_HRZ_Interface::SPress CQGL_HRZ_Interface::LeftMouseButtonDown(int x, int y)
{
    SPress press;
    if (!mLoaded)
        return press;
    const float f = GlobalRetinaScaleFactor();
    CVector2<int> point(int(float(x) * f), int(float(y) * f));
    // The hover test also answers when the pointer has just left a control (a press without
    // a move before it); asked again it answers only for a control under the pointer.
    if (!mCommands.SendCommand(EG3DcomRollover, &point) || !mCommands.SendCommand(EG3DcomRollover, &point))
        return press;
    press.taken = true;
    SG3DcomData first;
    if (mCommands.SendCommand(EG3DcomLeftMouseClick, &first) && !first.mChild.IsNull())
        press.first = first.mName;
    SG3DcomData second;
    if (mCommands.SendCommand(EG3DcomLeftMouseClick, &second) && !second.mChild.IsNull())
        press.control = second.mName;
    mActiveSlider.clear();
    mPressX = x;
    if (!press.control.empty() && (second.mFlags & 4) && mCommands.SendCommand(EG3DcomGetChildPos, &second)) {
        mActiveSlider = press.control;
        mGrab = CVector2<float>(float(point.x) - second.mPos.x, float(point.y) - second.mPos.y);
    }
    return press;
}

float CQGL_HRZ_Interface::DragSlider(const std::string &name, float position)
{
    SG3DcomData data;
    if (!FindControl(name.c_str(), data))
        return 0.0f;
    SSliderParams params;
    data.mData = &params;
    if (!mCommands.SendCommand(EG3DcomGetSliderParams, &data))
        return 0.0f;
    // The knob stands at start + value x length along its track.
    const float start = params.knobPosition - params.value * params.length;
    const float value = params.length > 0.0f ? std::clamp((position - start) / params.length, 0.0f, 1.0f) : 0.0f;
    data.mPos.x = value;
    mCommands.SendCommand(EG3DcomSetSliderPos, &data);
    return value;
}

bool CQGL_HRZ_Interface::MouseMove(int x, int y)
{
    if (mActiveSlider.empty())
        return false;
    const float f = GlobalRetinaScaleFactor();
    const float px = float(x) * f;
    const float py = float(y) * f;
    if (mActiveSlider == "ZoomSlider") {
        const float value = DragSlider(mActiveSlider, py - mGrab.y);
        mZoomSliderPos = value;
        const bool night = mEngine->GetFlag(EG3D_FLAG_NIGHTGLOBE);
        const double minimum = night ? 5000.0 : mEngine->GetAbstandMin();
        // The labels are stretched once at the release, by the change since the drag began.
        if (!mZoomStarted)
            mEngine->mAbstandErdeZoom = mEngine->mAbstandErde;
        mZoomStarted = true;
        mEngine->SetAbstandErde(ZoomDistanceFor(value, minimum, mEngine->mLandscape, mEngine->mInHighResBox));
        mEngine->SetFlag(EG3D_FLAG_DISTANCE, true);
        mEngine->SetFlag(EG3D_FLAG_NAVIGATING, true);
        // The detail level follows the distance at once, as it does for the wheel.
        mEngine->GetLevelParams();
        SetStrings();
    } else if (mActiveSlider == "KippSlider") {
        mKippSliderValue = DragSlider(mActiveSlider, px - mGrab.x);
        if (x != mPressX) {
            mEngine->mTilt = std::clamp(80.0 * mKippSliderValue, 0.0, 75.0);
            mEngine->mReloadCount = 30;
        }
    } else {
        return false;
    }
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    return true;
}

bool CQGL_HRZ_Interface::LeftMouseButtonUp()
{
    mActiveSlider.clear();
    const bool zoomed = mZoomStarted;
    mZoomStarted = false;
    return zoomed;
}

double CQGL_HRZ_Interface::ZoomDistanceFor(double s, double minimumKm, int landscape, bool fine)
{
    const double power = landscape == ELANDSCAPE_SATELLITE ? (fine ? 5.0 : 2.0) : 1.5;
    const double b = s <= 0.0 ? 0.0 : std::pow(s, power) * (12800.0 - minimumKm) + minimumKm;
    return std::min(12800.0, std::max(minimumKm, b));
}

const char *CQGL_HRZ_Interface::StartTableau(bool primarySchool, int language)
{
    if (primarySchool)
        return "TabStartGrundschule";
    return language == 1 ? "TabStartEng" : "TabStart";
}

void CQGL_HRZ_Interface::BuildCutout(int index, const char *tableau, int left, int top, int right, int bottom,
                                     float hotX, float hotY)
{
    SCutout &cut = mCutouts[index - 1];
    cut = SCutout();
    if (!GetResTexture(tableau, &cut.texture) || cut.texture.mWidth <= 0 || cut.texture.mHeight <= 0)
        return;
    const float f = GlobalRetinaScaleFactor();
    cut.width = float(right - left) * f;
    cut.height = float(bottom - top) * f;
    cut.hotX = hotX * f;
    cut.hotY = hotY * f;
    // The tableau's rows run from the top, as the toolkit's images take them.
    cut.u0 = float(left) * f / float(cut.texture.mWidth);
    cut.u1 = float(right) * f / float(cut.texture.mWidth);
    cut.v0 = float(top) * f / float(cut.texture.mHeight);
    cut.v1 = float(bottom) * f / float(cut.texture.mHeight);
}

const CQGL_HRZ_Interface::SCutout *CQGL_HRZ_Interface::Cutout(int index) const
{
    return index >= 1 && index <= 5 ? &mCutouts[index - 1] : nullptr;
}

void CQGL_HRZ_Interface::Resize(float width, float height)
{
    mGlobals.mWindowWidth = int(width);
    mGlobals.mWindowHeight = int(height);
    if (!mLoaded)
        return;
    mCommands.SendCommand(EG3DcomAdjust, nullptr);
    CG3DResHelper::SetInterface(&mCommands);
}

void CQGL_HRZ_Interface::Draw()
{
    if (mLoaded)
        mCommands.SendCommand(EG3DcomDraw, nullptr);
}

bool CQGL_HRZ_Interface::GetResTexture(const char *name, STexture *texture)
{
    if (!mLoaded)
        return false;
    SG3DcomData data;
    data.mName = name ? name : "";
    data.mData = texture;
    return mCommands.SendCommand(EG3DcomGetTexHandle, &data) != 0;
}

bool CQGL_HRZ_Interface::LoadTableau(const char *name, bool load)
{
    if (!mLoaded)
        return false;
    if (!load) {
        mCommands.SendCommandConst(EG3DcomUnloadTableau, name);
        return true;
    }
    std::string copy = name ? name : "";
    return mCommands.SendCommand(EG3DcomLoadTableau, copy.data()) != 0;
}

void CQGL_HRZ_Interface::ChangeStatus(unsigned set, unsigned clear)
{
    mSavedStatus = mStatus;
    mStatus = (mStatus | set) & ~clear;
}

void CQGL_HRZ_Interface::RestoreStatus()
{
    mStatus = mSavedStatus;
    SetSmartMode(mStatus & 1u);
}

void CQGL_HRZ_Interface::SetNightInterface(bool on)
{
    mMainKnot = on ? "MinimalFrameKnot" : GetSmartStatus() ? "SmartBoardKnot" : "MainKnot";
    if (mLoaded)
        mCommands.SendCommandConst(EG3DcomActivateKnot, mMainKnot.c_str());
}

void CQGL_HRZ_Interface::DrawRefRect(float x, float y, int index)
{
    const SCutout *cut = Cutout(index);
    if (!cut || cut->texture.mTexId == 0) {
        GlobalShowError("***** CQGL_HRZ_Interface::DrawRefRect tref->mRefTexture == NULL");
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, cut->texture.mTexId);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x - cut->hotX, y - cut->hotY, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(cut->u0, cut->v1);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(cut->u1, cut->v1);
    glVertex2f(cut->width, 0.0f);
    glTexCoord2f(cut->u1, cut->v0);
    glVertex2f(cut->width, cut->height);
    glTexCoord2f(cut->u0, cut->v0);
    glVertex2f(0.0f, cut->height);
    glEnd();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void CQGL_HRZ_Interface::DrawRefRectCenter(float left, float bottom, float right, float top, int index, float hx,
                                           float hy)
{
    if (index < 1 || index > 5)
        return;
    SCutout &cut = mCutouts[index - 1];
    cut.hotX = hx;
    cut.hotY = hy;
    DrawRefRect((left + right - cut.width) * 0.5f + hx, (bottom + top - cut.height) * 0.5f + hy, index);
}

void CQGL_HRZ_Interface::SetSmartMode(bool on)
{
    if (on) {
        GlobalSetPanelHeight(0.0f);
        if (mLoaded) {
            mCommands.SendCommandConst(EG3DcomActivateKnot, "SmartBoardKnot");
            mCommands.SendCommandConst(EG3DcomActivateKnot, "SmartQuitKnot");
        }
        mStatus |= 1u;
    } else {
        GlobalSetPanelHeight(kPanelHeight * GlobalRetinaScaleFactor());
        if (mLoaded)
            mCommands.SendCommandConst(EG3DcomActivateKnot, mMainKnot.c_str());
        mStatus &= ~1u;
    }
}

namespace {

// Degrees, minutes and seconds, each truncated, then the hemisphere letter.
std::string AngleText(double value, char positive, char negative)
{
    const double a = std::fabs(value);
    const int degrees = int(a);
    const double minutesExact = (a - degrees) * 60.0;
    const int minutes = int(minutesExact);
    const int seconds = int((minutesExact - minutes) * 60.0);
    char text[48];
    std::snprintf(text, sizeof text, "%d\xb0%02d'%02d\" %c", degrees, minutes, seconds,
                  value >= 0.0 ? positive : negative);
    return text;
}

} // namespace

std::string CQGL_HRZ_Interface::LongitudeText(double longitude)
{
    return AngleText(longitude, 'O', 'W');
}

std::string CQGL_HRZ_Interface::LatitudeText(double latitude)
{
    return AngleText(latitude, 'N', 'S');
}

std::string CQGL_HRZ_Interface::HeightText(double h)
{
    char text[32];
    if (h < 5.0)
        std::snprintf(text, sizeof text, "%.0fm", std::round(h * 1000.0));
    else
        std::snprintf(text, sizeof text, "%.0fkm", std::round(h));
    return text;
}

std::string CQGL_HRZ_Interface::GetHoeheText() const
{
    return HeightText(mEngine->mAbstandErde);
}

void CQGL_HRZ_Interface::GetLongLatiStrings(std::string *longitude, std::string *latitude) const
{
    *longitude = LongitudeText(mEngine->mFrontLong);
    *latitude = LatitudeText(mEngine->mFrontLati);
}

void CQGL_HRZ_Interface::SetStrings()
{
    std::string longitude;
    std::string latitude;
    GetLongLatiStrings(&longitude, &latitude);
    SetString("LongStr", longitude);
    SetString("LatiStr", latitude);
    SetString("HoeheStr", GetHoeheText());
}

void CQGL_HRZ_Interface::SetString(const std::string &name, const std::string &text)
{
    mStrings[name] = text;
    SG3DcomData data;
    if (!FindControl(name.c_str(), data))
        return;
    data.mText = text;
    data.mFlags = unsigned(mLanguage);
    mCommands.SendCommand(EG3DcomChangeString, &data);
}

bool CQGL_HRZ_Interface::FindControl(const char *name, SG3DcomData &data)
{
    data.mName = name;
    return mLoaded && mCommands.SendCommand(EG3DcomSearchChild, &data) != 0;
}

void CQGL_HRZ_Interface::SetSliderPos(const char *name, float value)
{
    SG3DcomData data;
    if (!FindControl(name, data))
        return;
    data.mPos.x = value;
    mCommands.SendCommand(EG3DcomSetSliderPos, &data);
}

double CQGL_HRZ_Interface::ZoomSliderFor(double h, int landscape)
{
    const bool satellite = landscape == ELANDSCAPE_SATELLITE;
    const double limit = satellite ? 0.5 : 5.0;
    if (h < limit)
        return 0.0;
    const double t = (h - limit - std::floor(limit)) / (12800.0 - std::floor(limit));
    return t > 0.0 ? std::pow(t, satellite ? 0.2 : 2.0 / 3.0) : 0.0;
}

void CQGL_HRZ_Interface::SetZoomSlider()
{
    if (!(mEngine->mAbstandErde > 0.0))
        return;
    mZoomSliderPos = ZoomSliderFor(mEngine->mAbstandErde, mEngine->mLandscape);
    SetSliderPos("ZoomSlider", float(mZoomSliderPos));
}

void CQGL_HRZ_Interface::SetToolMode(int mode)
{
    // Pen mode and move mode of each tool 0 to 9.
    static const int kPen[] = {1, 2, 2, 0, 1, 2, 3, 0, 0, 2};
    static const int kMove[] = {3, 3, 3, 1, 3, 3, 3, 1, 3, 3};
    mToolMode = mode;
    mEngine->SetToolMode(EToolMode(mode));
    if (mode != 7 && mode != 9)
        mNewLine = true;
    if (mode >= 0 && mode <= 9) {
        mPenMode = kPen[mode];
        mMoveMode = mSavedMoveMode = kMove[mode];
    } else {
        mPenMode = 0;
    }
    if (mode == 7 && mLoaded)
        CG3DResHelper::InterfaceSetVisible("SbStiftImg", true);
}

void CQGL_HRZ_Interface::SetKippSlider(float angle)
{
    mKippSliderValue = angle / 90.0f;
    SetSliderPos("KippSlider", mKippSliderValue);
}

void CQGL_HRZ_Interface::ResetNorth()
{
    mEngine->mRotation = 0.0;
    if (mLoaded)
        CG3DResHelper::RotateImage("RavaveRing", 0.0f);
    mEngine->RotationChanged();
}

std::string CQGL_HRZ_Interface::String(const std::string &name) const
{
    const auto it = mStrings.find(name);
    return it == mStrings.end() ? std::string() : it->second;
}

const std::vector<int> &CQGL_HRZ_Interface::SchemeFlags()
{
    static const std::vector<int> flags = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 17, 23,
                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 42, 43, 44, 41, 40, 46};
    return flags;
}

const char *CQGL_HRZ_Interface::FlagName(int flag)
{
    for (const SFlagName &entry : kFlagNames)
        if (entry.flag == flag)
            return entry.name;
    return "";
}

void CQGL_HRZ_Interface::GetConfig(CConfig &config) const
{
    for (int flag : SchemeFlags())
        if (*FlagName(flag))
            config.Set(FlagName(flag), mEngine->GetFlag(flag) ? 1 : 0);
}

void CQGL_HRZ_Interface::SetConfig(const CConfig &config)
{
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            SwitchLegendButton(flag, true);
    }
}

void CQGL_HRZ_Interface::GetActiveFlags(const CConfig &config, std::vector<int> &list) const
{
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            list.push_back(flag);
    }
}

void CQGL_HRZ_Interface::GetFlags(std::set<std::pair<int, bool>> &flags) const
{
    for (int flag : SchemeFlags())
        if (*FlagName(flag) && mEngine->GetFlag(flag))
            flags.insert({flag, true});
}

void CQGL_HRZ_Interface::SetInitConfig()
{
    for (int flag : {24, 25, 26, 27, 28, 29, 40, 32}) {
        CG3DResHelper::SetButton(FlagName(flag), true);
        SwitchLegendButton(flag, true);
    }
}

void CQGL_HRZ_Interface::SwitchLegendButton(int flag, bool on)
{
    mEngine->SwitchLegendButton(flag, on);
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}
