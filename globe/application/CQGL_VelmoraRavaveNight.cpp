// The night view: the globe lit by the sun, day and night pictures blended under a light
// that the time slider turns, with the local time of the view centre.
#include "CQGL_VelmoraRavave.h"

#include "CDataRect.h"
#include "CG3D_Engine.h"
#include "CG3D_NightGlobe.h"
#include "CGraflibJpeg.h"
#include "CMapInfoXml.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtNightControlDialog.h"
#include "CQtTabDialog.h"
#include "SServerAtlasInfo.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "GlobalTrace.h"
#include "RavaveViewFlags.h"
#include "RunViewRules.h"
#include "CG3DResHelper.h"
#include "TraceHooks.h"

#include <QCheckBox>
#include <QFileInfo>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const kDayPicture = "daten/nighttime/grafiken/day.jpg";
const char *const kNightPicture = "daten/nighttime/grafiken/night.jpg";
const char *const kVertexShader = "daten/nighttime/shader/night.vert";
const char *const kFragmentShader = "daten/nighttime/shader/night.frag";
// The axis of the earth against its orbit: the view shows it inclined.
constexpr double kAxisTilt = 23.44;
constexpr double kNightMinimumKm = 5000.0;
// The time-zone map of the world atlas that lies over the night globe.
constexpr unsigned kTimeZoneAtlas = 570210;
const char *const kTimeZoneMap = "570210_257_3.kmz";

// One night globe for the process, made at the first night frame; `failed` when a file was
// missing, so it is not drawn until night mode is asked for again.
struct SNight {
    std::unique_ptr<CG3D_NightGlobe> globe;
    bool failed = false;
    float gamma = 1.4f;
    bool townsBefore = true;
    // Where the user was before the night view turned the camera, and whether the menu
    // was open: ending the night view goes back there.
    double latitudeBefore = 0.0;
    double rotationBefore = 0.0;
    double tiltBefore = 0.0;
    double distanceBefore = 0.0;
    bool menuBefore = false;
};

SNight &Night()
{
    static SNight night;
    return night;
}

} // namespace

void CQGL_VelmoraRavave::SlotActivateNightGlobe()
{
    // A night that could not start looks for its files again: they may be there now.
    Night().failed = false;
    if (!mNightDialog) {
        mNightDialog = new CQtNightControlDialog(this);
        mNightDialog->Init();
        mNightDialog->SetLanguage(ELanguage(mLanguage));
        AddDialog(mNightDialog);
    }
    mNightDialog->show();
    CG3D_Engine &engine = *mG3DEngine;
    SNight &night = Night();
    if (!mNightView) {
        night.latitudeBefore = engine.mRotLati;
        night.rotationBefore = engine.mRotation;
        night.tiltBefore = engine.mTilt;
        night.distanceBefore = engine.mAbstandErde;
        night.menuBefore = mTabDialog && mTabDialog->isVisible();
        night.townsBefore = mTownsShown;
    }
    engine.mRotLati = -kAxisTilt;
    engine.mRotation = kAxisTilt;
    mNightView = true;
    engine.mTilt = 0.0;
    if (mGuiInterface)
        mGuiInterface->SetKippSlider(0.0f);
    engine.SetFlag(EG3D_FLAG_NIGHTGLOBE, true);
    if (engine.mAbstandErde < kNightMinimumKm) {
        engine.mAbstandErde = kNightMinimumKm;
        if (mGuiInterface)
            mGuiInterface->SetZoomSlider();
    }
    if (mTabDialog)
        mTabDialog->hide();
    if (mGuiInterface && !mSmartGuiMode)
        mGuiInterface->SetNightInterface(true);
    ShowSearchInput(false);
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotDeactivateNightGlobe()
{
    if (!mNightDialog || !mNightView)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const SNight &night = Night();
    // Only the time-zone map belongs to the night view; the user's own atlas map stays.
    if (mNightDialog->checkBoxZeitzonen->isChecked()) {
        mNightDialog->checkBoxZeitzonen->setChecked(false);
        SlotKartenAus();
    }
    if (mGuiInterface)
        mGuiInterface->ResetNorth();
    engine.mRotLati = night.latitudeBefore;
    engine.mRotation = night.rotationBefore;
    engine.RotationChanged();
    engine.mTilt = night.tiltBefore;
    engine.mAbstandErde = night.distanceBefore;
    // The next tick takes the view back as a moved view: its segments, labels and the top
    // bar's position, which still held the night view's latitude.
    engine.mReloadCount = 1;
    if (mGuiInterface) {
        mGuiInterface->SetKippSlider(float(night.tiltBefore));
        mGuiInterface->SetZoomSlider();
    }
    mTownsShown = night.townsBefore;
    mNightView = false;
    mAutoRotateMode = 0;
    if (mTabDialog)
        mTabDialog->EndNightMode();
    // The window's own close, not its slot: that one would end night mode again.
    mNightDialog->CQtStandardDialog::close();
    engine.ClrFlag(EG3D_FLAG_NIGHTGLOBE);
    if (mGuiInterface)
        mGuiInterface->SetNightInterface(false);
    ShowSearchInput(!mSmartGuiMode);
    if (night.menuBefore)
        ShowMainDialog();
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotActivateZeitzonen(bool on)
{
    SlotKartenAus();
    if (!on)
        return;
    // One record for the process: the atlas-map window keeps pointing at it.
    static CMapInfoXml zones;
    if (zones.mTitle.empty()) {
        zones.mTitle = "Zeitzonen";
        SServerAtlasInfo atlas;
        const std::string host = mG3DEngine->GetAtlasInfo(kTimeZoneAtlas, atlas) ? atlas.mMapHost : mGlobeServerHost;
        zones.mLink = "http://" + host + "/kartenansicht.xtp?artId=978-9-99-570210-4&seite=257&id=5300&kartennr=3";
        zones.mKmzName = kTimeZoneMap;
    }
    SlotMapControlDialog(&zones);
    mG3DEngine->ClrFlag(EG3D_FLAG_FLYTOMAP);
    if (mMapsXml)
        mMapsXml->GetSeglist(mGlobeServerHost.c_str(), kTimeZoneMap, true);
    if (mNightDialog)
        mNightDialog->EnableOrteButton(false);
}

void CQGL_VelmoraRavave::SlotAutoRotation(bool on)
{
    mAutoRotateMode = on ? 3 : 0;
}

void CQGL_VelmoraRavave::SlotChangeNightView(int view)
{
    if (view == 0)
        mG3DEngine->mRotLati = -kAxisTilt;
    else if (view == 1)
        mG3DEngine->mRotLati = kAxisTilt;
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotNightShowTowns(bool on)
{
    mTownsShown = on;
}

void CQGL_VelmoraRavave::SlotNightTimeChanged(int value)
{
    if (Night().globe)
        Night().globe->RotateLightPosition(RunViewRules::NightLightTurn(value));
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

CG3D_NightGlobe *CQGL_VelmoraRavave::NightGlobe()
{
    return Night().globe.get();
}

float CQGL_VelmoraRavave::NightGamma()
{
    return Night().gamma;
}

void CQGL_VelmoraRavave::MultNightGamma(float factor)
{
    SNight &night = Night();
    night.gamma *= factor;
    if (night.globe)
        night.globe->SetGamma(night.gamma);
    DebugString = "Gamma=" + std::to_string(night.gamma);
}

void CQGL_VelmoraRavave::DeleteNightGlobe()
{
    SNight &night = Night();
    if (!night.globe)
        return;
    makeCurrent();
    CG3D_NightGlobe::DeleteShader();
    night.globe.reset();
}

void CQGL_VelmoraRavave::DrawRavaveNight()
{
    SNight &night = Night();
    if (!night.globe && !night.failed) {
        std::vector<std::string> problems;
        for (const char *file : {kDayPicture, kNightPicture, kVertexShader, kFragmentShader})
            if (!QFileInfo::exists(QString::fromLatin1(file)))
                problems.push_back(std::string("Datei nicht gefunden:") + file);
        CGraflibJpeg day;
        CGraflibJpeg dark;
        if (problems.empty()) {
            for (auto [picture, file] : {std::pair{&day, kDayPicture}, std::pair{&dark, kNightPicture}})
                if (!picture->Read(file, nullptr))
                    problems.push_back(std::string("Datei kann nicht gelesen werden:") + file);
        }
        if (!problems.empty()) {
            // Never a box from inside painting: a modal box keeps the tick running, and the
            // tick paints again. The view is marked first, the boxes follow the frame.
            night.failed = true;
            QMetaObject::invokeMethod(
                this, [this, problems] { ReportNightFailure(problems); }, Qt::QueuedConnection);
        } else {
            night.globe = std::make_unique<CG3D_NightGlobe>();
            night.globe->SetShaders(kVertexShader, kFragmentShader);
            night.globe->Init(&day, &dark, nullptr);
            night.globe->SetGamma(night.gamma);
            day.DeleteData();
            dark.DeleteData();
            GlobalDebug(night.globe->GetShaderMessage().c_str(), 0);
        }
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!night.globe)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    engine.StartModelView();
    engine.StandardTransformation3D();
    engine.GetMatrices();
    glPushMatrix();
    night.globe->RenderRaw();
    glPopMatrix();
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::ReportNightFailure(const std::vector<std::string> &messages)
{
    for (const std::string &message : messages)
        GlobalShowErrorBox(message.c_str());
    // Not left with an empty view: back to the day globe.
    SlotDeactivateNightGlobe();
}

void CQGL_VelmoraRavave::DrawNightModeText()
{
    const float r = GlobalRetinaScaleFactor();
    const std::string text = RunViewRules::NightTimeText(mG3DEngine->mFrontLong, CStr::t(182));
    DrawInterfaceString(text.c_str(), int(GlobalWindowWidth()) - int(200.0f * r), int(50.0f * r), true);
    glDisable(GL_BLEND);
}
