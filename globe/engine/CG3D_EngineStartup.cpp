#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"

#include "CG3D_TownEngine.h"
#include "CGL_StringListInterface.h"
#include "CG3D_OsmTiles.h"
#include "COsmTileApi.h"
#include "CGraflibJpeg.h"
#include "CSegmentTool.h"
#include "GlSplitTextures.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <GL/glu.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// Subdivision steps along each edge of one segment patch of the drawn mesh, per level.
constexpr int kErdeSteps[CG3D_Engine::kLevels] = {8, 16, 4, 4, 4, 2, 2, 2, 2, 4, 4, 8, 4, 2, 1};
// The untextured colour of every mesh.
constexpr float kErdeColour[4] = {122.0f / 255, 219.0f / 255, 251.0f / 255, 1.0f};
constexpr double kRadius = 25.0;
constexpr int kSplitColumns = 10;
constexpr int kSplitRows = 5;
constexpr int kStarCount = 10000;
constexpr float kCrossSize = 16.0f;

// A mesh of the segment grid of `level` with `steps` steps per patch edge; from level 1 on
// turned by one patch width, so patch column c covers the segment column c.
std::unique_ptr<CGL_EllipsoidPatched> MakeMesh(int level, int steps)
{
    const int columns = CSegmentTool::GetMaxSegmentX(level), rows = CSegmentTool::GetMaxSegmentY(level);
    auto mesh = std::make_unique<CGL_EllipsoidPatched>();
    mesh->CreateEllipsoid(columns * steps, kRadius, rows * steps, kRadius, kErdeColour);
    mesh->SetPatches(columns, rows);
    if (level > 0) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        mesh->InitRotation();
        glPopMatrix();
    }
    return mesh;
}

// A level-0 picture that cannot be read ends the program.
void ReportMissingBaseTexture(const char *where, const char *file)
{
    std::stringstream text;
    text << where << "***** Datei nicht gefunden: " << (file ? file : "") << '\n';
    GlobalShowError(text);
    GlobalEndProgram(1, text.str().c_str());
}

bool RemoveIfThere(const std::string &path)
{
    return QFile::exists(QString::fromStdString(path)) && QFile::remove(QString::fromStdString(path));
}

} // namespace

CG3D_Engine::SLandscapeKind CG3D_Engine::LandscapeKind(int kind)
{
    if (kind == ELANDSCAPE_SATELLITE)
        return {"daten/Level1sat.jpg", 15, 0.5f, 0};
    return {"daten/Level1phy.jpg", 8, 5.0f, 1};
}

void CG3D_Engine::InitObjects(int language)
{
    mLanguage = language;
    // No GLEW here: its entry points (frame buffers, queries, shaders, the secondary colour)
    // are looked up by the parts that use them, at their first use; the first globe frames
    // need none of them, and the lookup of all of them costs the start several milliseconds.
    SetupLighting();
    InitErde();
    InitErde2();
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy_n(identity, 16, mCamera.mMatrix);

    // The web-map tile manager; after an unclean end its cache files go first.
    mOsmTiles = std::make_unique<COsmTileApi>();
    mOsmApi = mOsmTiles.get();
    mOsmTiles->SetTempFolder(mPaths.mTemp);
    mOsmTileLayer = std::make_unique<CG3D_OsmTiles>(*mOsmTiles, *this);
    if (GetFlag(EG3D_FLAG_FAILSAFE))
        COsmApi::DeleteCacheFiles(mPaths.mOsmCacheDir);

    const bool retina = GlobalRetinaScaleFactor() >= 2.0f;
    const std::string townFont = retina ? "Resource2x/Fonts-neu/verdana_48" : "Resource1x/Fonts-neu/verdana_24";
    if (!mTownEngine->InitFontTableau1((townFont + ".png").c_str(), (townFont + ".rects").c_str()))
        GlobalDebug(("***** InitObjects: town font missing: " + townFont).c_str(), 0);
    if (!mTownEngine->InitFontTableau2("Resource1x/Fonts/Verdana14.png", "Resource1x/Fonts/R_Verdana14.bin"))
        GlobalDebug("***** InitObjects: town font missing: Resource1x/Fonts/Verdana14.png", 0);

    // The map cache; after an unclean end the old index and data go first.
    TestCacheFile((mPaths.mVelmoraMapsDir + "/mapcache.idx").c_str());
    GetDocumentInfo()->InitCache(mPaths.mVelmoraMapsDir.c_str());

    mGradnetz->LoadTextTableau();
    InitFlagMap();
    mStringList->Init(this, ELanguage(language));

    mHalo = std::make_unique<CGL_Halo>();
    mHalo->mSegments = 128;
    mHalo->mRadiusInner = 22.8f;
    mHalo->mRadiusOuter = 26.8f;
    if (mHalo->LoadTexture("Resource1x/halo5.png")) {
        mHalo->Init("Halo");
    } else {
        // Without its picture the ring would be drawn as a solid white band around the globe.
        GlobalDebug("***** InitObjects: Resource1x/halo5.png not read", 0);
        mHalo.reset();
    }

    mStarField = std::make_unique<CGL_StarField>();
    mStarField->mStarCount = kStarCount;
    mStarField->Init("StarField");

    mCross = std::make_unique<CGL_Cross>();
    mCross->mSize = kCrossSize;
    mCross->Init("Cross");

    InitSzenenLokal();
    InitHeremapsXml("daten/heremaps.xml", "daten/herelogo.png");
    SetOsmLevelForView();
    GlobalShowOpenGLError("InitObjects");
}

void CG3D_Engine::SetupLighting()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glShadeModel(GL_SMOOTH);
    const float specular[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30.0f);
    mSunPos[0] = -10000.0f;
    mSunPos[1] = 0.0f;
    mSunPos[2] = 0.0f;
    const float position[4] = {-10000.0f, 0.0f, 0.0f, 0.0f};
    const float white[4] = {1, 1, 1, 1};
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_NORMALIZE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void CG3D_Engine::InitErde()
{
    for (int level = 0; level < kLevels; ++level)
        mSegmentAngle[level] = 360.0 / CSegmentTool::GetMaxSegmentX(level);

    mErde[0] = MakeMesh(0, kErdeSteps[0]);
    const SLandscapeKind kind = LandscapeKind(mLandscape);
    if (mLandscape == ELANDSCAPE_PHYSICAL || mLandscape == ELANDSCAPE_SATELLITE) {
        mMaxLevel = kind.mMaxLevel;
        mMinAbstand = kind.mMargin;
    }
    // Decoding and uploading the 4000 x 2000 picture is most of the start's work; a missing
    // file still refuses the start here.
    mBaseTextureFile = kind.mFile;
    mBaseTextureRead = false;
    if (!QFileInfo(QString::fromStdString(mBaseTextureFile)).isFile()) {
        ReportMissingBaseTexture("CreateSplitTextures", kind.mFile);
        return;
    }
    mErde[0]->SetMultiTextures(mSplitTextures, kSplitColumns, kSplitRows);
    mErde[0]->mBits = 24;

    for (int level = 1; level < kLevels; ++level)
        mErde[level] = MakeMesh(level, kErdeSteps[level]);
}

void CG3D_Engine::LoadBaseTexture()
{
    if (mBaseTextureRead)
        return;
    mBaseTextureRead = true;
    STextureParams params = STextureParams::Default();
    params.mMinFilter = GL_LINEAR;
    params.mMagFilter = GL_LINEAR;
    const std::vector<unsigned> names =
        CreateSplitTextures(mBaseTextureFile.c_str(), kSplitColumns, kSplitRows, &params);
    for (size_t i = 0; i < names.size() && i < 50; ++i)
        mSplitTextures[i] = names[i];
}

void CG3D_Engine::InitErde2()
{
    for (int level = 0; level < kLevels; ++level)
        mErdePick[level] = MakeMesh(level, level == 2 ? 2 : 1);
}

std::vector<unsigned> CG3D_Engine::CreateSplitTextures(const char *file, int columns, int rows,
                                                       const STextureParams *params)
{
    CGraflibJpeg picture;
    if (!file || !picture.Read(file, nullptr) || !picture.mData) {
        ReportMissingBaseTexture("CreateSplitTextures", file);
        return {};
    }
    const STextureParams &p = params ? *params : STextureParams::Default();
    std::vector<unsigned> names = GlSplitTextures::Create(picture, columns, rows, p.mMinFilter, p.mMagFilter);
    picture.DeleteData(); // a codec leaves its pixels to the holder; the textures have copies
    return names;
}

void CG3D_Engine::ReplaceSplitTextures(const char *file)
{
    CGraflibJpeg picture;
    if (!file || !picture.Read(file, nullptr) || !picture.mData) {
        const std::string text = std::string("CG3D_Engine::ReplaceSplitTextures Datei nicht gefunden:") + (file ? file : "");
        GlobalShowError(text.c_str());
        GlobalEndProgram(1, text.c_str());
        return;
    }
    if (mSplitTextures[0] == 0) {
        // Not read yet: the new picture becomes the base texture.
        mBaseTextureRead = true;
        const std::vector<unsigned> names = GlSplitTextures::Create(picture, kSplitColumns, kSplitRows, GL_LINEAR, GL_LINEAR);
        std::copy_n(names.begin(), std::min<size_t>(names.size(), 50), mSplitTextures);
    } else {
        GlSplitTextures::Replace(picture, kSplitColumns, kSplitRows, mSplitTextures);
    }
    picture.DeleteData();
}

const char *CG3D_Engine::GetLevel1Texture()
{
    const SLandscapeKind kind = LandscapeKind(mLandscape);
    mMaxLevel = kind.mMaxLevel;
    mMinAbstand = kind.mMargin;
    return kind.mFile;
}

void CG3D_Engine::SetRavaveTextur(int kind)
{
    mLandscape = ELandscape(kind);
    if (kind >= ELANDSCAPE_PHYSICAL && kind <= ELANDSCAPE_PHYSICAL_OVERLAY) {
        const SLandscapeKind k = LandscapeKind(kind);
        SetOsmServer(k.mOsmServer);
        mMaxLevel = k.mMaxLevel;
    }
    mStringList->SetFontsLandscape(mLandscape);
    const double minimum = GetAbstandMin();
    if (minimum > mAbstandErde)
        SetAbstandErde(minimum);
    mSegmentsValid = false;
    SetFlag(EG3D_FLAG_DISTANCE, true);
    SetFlag(EG3D_FLAG_NAVIGATING, true);
    TriggerCacheReload();
    mReloadCount = 10;
}

void CG3D_Engine::SwitchRavaveTextur(int kind)
{
    if (kind != int(mLandscape))
        SetRavaveTextur(kind);
}

void CG3D_Engine::SetOsmServer(int server)
{
    // The tile manager takes the source at the next flag test (flag 8).
    ClearOsmCacheFiles();
    mOsmServerKind = server;
    SetFlag(EG3D_FLAG_REDRAW, true);
    SetFlag(EG3D_FLAG_TILESOURCE, true);
}

void CG3D_Engine::TestCacheFile(const char *path)
{
    if (!path || !GetFlag(EG3D_FLAG_FAILSAFE))
        return;
    std::string file = path;
    RemoveIfThere(file);
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        file.erase(dot);
    RemoveIfThere(file + ".dat");
}

void CG3D_Engine::DrawErdeLevel0()
{
    if (!mErde[0])
        return;
    LoadBaseTexture();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixd(mErde[0]->mMatrix);
    // Patch column c of the level-0 mesh covers segment column c after one patch width.
    glRotated(360.0 / kSplitColumns, 0.0, 1.0, 0.0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    mErde[0]->DrawAll();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
