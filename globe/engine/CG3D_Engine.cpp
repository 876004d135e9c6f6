/*
 * Keeps the state of the globe view and the settings the server reports. The rotation angles give
 * the point in front of the viewer, which in turn helps to decide how near the camera may come. A
 * server reply runs line by line from ParseVersionInfo through ApplyVersionLine into members, the
 * global variables and the atlas set, which the lookup and sorting methods at the end read. The
 * clipping and matrix methods work on the current OpenGL context.
 */
#include "CG3D_Engine.h"
#include "CGL_StringListInterface.h"

#include "CG3D_TownEngine.h"
#include "CG3D_LocalScene.h"
#include "CG3D_SymbolTable.h"
#include "CG3D_VelmoraMap.h"
#include "CGL_ToolDraw.h"
#include "CG3D_OsmTiles.h"
#include "CGL_ProgressBar.h"
#include "COsmTileApi.h"
#include "SOsmTile.h"

#include "CFileIO.h"
#include "CKalibrierSegment.h"
#include "CSegmentTool.h"
#include "EngineConstants.h"
#include "GlobalIdentity.h"
#include "NStringTool.h"
#include "RavaveViewFlags.h"
#include "SGlobalVars.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// Height of the ground under the view centre, km, as the server last reported it.
double gLastHeightKm = 0.0;

// The host the main widget replaces by its map-XML server setting.
const char *const kDefaultMapXmlHost = "mapxml.velmora-ravave.example";

const char *const kVersionFile = "version41.pl";

} // namespace

CG3D_Engine::CG3D_Engine()
{
    mFlags = mFlagWords;
    mLandscape = ELANDSCAPE_SATELLITE;
    // Degrees of longitude per segment: a level with 36 columns would give 10.
    for (int level = 0; level < kLevels; ++level)
        mSegmentAngle[level] = 360.0 / CSegmentTool::GetMaxSegmentX(level);
    mSelectedSegment.mSegment = CSegment(0, 0, -1, CSegment::kAnyType);
    mCamera.Reset();
    // With null this only fills the front longitude and latitude, so they are valid before the
    // first real query.
    GetFrontSegment(nullptr);
    mCenterCrossOn = true;
    CKalibrierSegment::InitTexture(&mKalibTexture);
    mGradnetz = std::make_unique<CG3D_Gradnetz>();
    mTownEngine = std::make_unique<CG3D_TownEngine>();
    mStringList = std::make_unique<CGL_StringListInterface>();
    SetFlag(EG3D_FLAG_FLYTOMAP, true);
    ClrFlag(EG3D_FLAG_RELIEFSCALE);
    for (auto &overlay : mVelmoraMap)
        overlay = std::make_unique<CG3D_VelmoraMap>();
    mMaxVelmoraMap = 0;
    mDocumentPhase = 0.0f;
    mMapXmlHost = kDefaultMapXmlHost;
}

// The level-0 textures are the engine's; whoever ends an engine that made them has its
// context current.
CG3D_Engine::~CG3D_Engine()
{
    if (mSplitTextures[0] != 0)
        glDeleteTextures(50, mSplitTextures);
}

// Stores plain pointers that the destructor does not delete, so the objects stay the caller's. The
// draw tool is also the active tool at first.
void CG3D_Engine::AttachUserContent(CGL_ToolDraw *drawTool, CGL_ToolDraw *flyTool,
                                    CMessKreisList *messKreisList)
{
    mDrawTool = drawTool;
    mAktDrawTool = drawTool;
    mFlyTool = flyTool;
    mMessKreisList = messKreisList;
}

bool CG3D_Engine::InitUserPath()
{
    return mPaths.InitUserPath(GLOBAL_APP_NAME);
}

void CG3D_Engine::ClearOsmCache()
{
    mPaths.ClearOsmCache();
}

// The globe turns against the view, hence the negated angles: a rotation of -100 in longitude and
// -50 in latitude puts 10 east, 50 north in front. The front point is stored even when no segment
// is asked for.
void CG3D_Engine::GetFrontSegment(CSegment *segment)
{
    const double longitude = WrapAngle(-(mRotLong + 90.0), 180.0);
    const double latitude = WrapAngle(-mRotLati, 90.0);
    mFrontLong = longitude;
    mFrontLati = latitude;
    if (segment)
        CSegmentTool::GetSegmentNr(mLevel, float(longitude), float(latitude), &segment->mX, &segment->mY);
}

// The height lives at file scope, so all engines share one value.
double CG3D_Engine::GetLastHeightKm()
{
    return gLastHeightKm;
}

void CG3D_Engine::SetLastHeightKm(double km)
{
    gLastHeightKm = km;
}

// Returns the ground height plus a margin that depends on the map: over ground of 2 km, 2.5 for
// satellite, 7 for other landscapes and 5002 for the night globe. As side effects mMinAbstand
// receives the margin alone, without the ground, and mInHighResBox is refreshed except on the
// night globe, which returns before it.
double CG3D_Engine::GetAbstandMin()
{
    const double ground = GetLastHeightKm();
    if (GetFlag(EG3D_FLAG_NIGHTGLOBE)) {
        mMinAbstand = 5000.0f;
        return ground + 5000.0;
    }
    mInHighResBox = false;
    if (mLandscape == ELANDSCAPE_SATELLITE) {
        mMinAbstand = 0.5f;
        // The box holds the lower longitude, lower latitude, upper longitude and upper latitude,
        // edges included.
        const bool inBox = mFrontLong >= mHighResBox[0] && mFrontLong <= mHighResBox[2]
            && mFrontLati >= mHighResBox[1] && mFrontLati <= mHighResBox[3];
        if (inBox || GetFlag(EG3D_FLAG_TILELAYER) || GetFlag(EG3D_FLAG_ATLASMAP))
            mInHighResBox = true;
        return ground + 0.5;
    }
    mMinAbstand = 5.0f;
    return ground + 5.0;
}

// Carries out work that was requested by setting a flag and clears the flag afterwards, so each
// request runs once.
void CG3D_Engine::TestFlags()
{
    if (GetFlag(EG3D_FLAG_RESTRETCH)) {
        StretchLayout(1.0f);
        ClrFlag(EG3D_FLAG_RESTRETCH);
    }
    if (GetFlag(EG3D_FLAG_TILESOURCE)) {
        // The tile manager drops its tiles with the new source.
        if (mOsmApi)
            mOsmApi->SetOsmServer(EOsmServer(mOsmServerKind));
        if (mOsmTileLayer)
            mOsmTileLayer->ClearOsmCacheFiles();
        ClrFlag(EG3D_FLAG_TILESOURCE);
    }
}

void CG3D_Engine::ActivateClippingPlane(bool on, bool shifted)
{
    if (!on) {
        glDisable(GL_CLIP_PLANE0);
        return;
    }
    // The caller may be in another matrix mode, so it is saved here and put back at the end.
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(mCameraFrame);
    if (shifted)
        glTranslated(0.0, 0.0, mLevel == 0 ? -12.0 : -15.0);
    const GLdouble plane[4] = {0.0, 0.0, -1.0, 0.0};
    // OpenGL transforms the plane by the modelview matrix current at this call, so the camera
    // frame must be loaded before it and may be popped after it. The plane keeps what has z of 0
    // or less in that frame; shifted at level 0, -12 or less.
    glClipPlane(GL_CLIP_PLANE0, plane);
    glPopMatrix();
    glMatrixMode(GLenum(mode));
    glEnable(GL_CLIP_PLANE0);
}

// Copies whatever is current, so call it while the matrices of the view are loaded.
void CG3D_Engine::GetMatrices()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, mProjection);
    glGetIntegerv(GL_VIEWPORT, mViewport);
}

bool CG3D_Engine::GetFirstLoadSeg(CSegment *segment, int source)
{
    // Only town data are requested segment by segment.
    if (source != EOSM_TOWNS || !segment || !mTownEngine->GetFirstLoadSeg(segment))
        return false;
    segment->mType = CSegment::kTypeTowns;
    return true;
}

// Returns true only if at least one line was a valid VERSION line and the file could be renamed;
// on failure the temporary file is removed.
bool CG3D_Engine::ParseVersionInfo(const char *data, int length)
{
    // The reply is read from a file of its own and takes the script's name only when it is
    // one: a garbled answer must not stand there as the last valid reply.
    const std::string path = mPaths.mTemp + "/" + kVersionFile;
    const std::string received = path + ".received";
    if (!data || length < 0 || !CFileIO::WriteFile(received.c_str(), data, length))
        return false;
    CFileIO file;
    if (!file.OpenFileRead(received, 4)) {
        std::remove(received.c_str());
        return false;
    }
    bool valid = false;
    std::string line;
    for (;;) {
        line.clear();
        const bool terminated = file.ReadLine(&line);
        if (!terminated && line.empty())
            break;
        // A last line without a line end counts like every other line.
        std::vector<std::string> fields;
        NStringTool::Split(line, &fields, '\t');
        // The call must stand left of the or: the other way round, the first VERSION line would
        // short-circuit it and later lines would no longer be applied. The test before it guards
        // the access to the first field.
        if (!fields.empty() && !fields[0].empty())
            valid = ApplyVersionLine(fields) || valid;
        if (!terminated)
            break;
    }
    file.CloseFile();
    if (!valid || std::rename(received.c_str(), path.c_str()) != 0) {
        std::remove(received.c_str());
        return false;
    }
    return true;
}

// Expects at least one field. The result tells whether the line proves the reply valid, not
// whether it was used: CACHE, MAPS, 7 sets mCacheVersionMaps to 7 and still returns false.
bool CG3D_Engine::ApplyVersionLine(const std::vector<std::string> &f)
{
    const std::string &key = f[0];
    const size_t n = f.size();
    if (key == "VERSION") {
        if (n < 2)
            return false;
        mServerVersion = NStringTool::Cast<unsigned>(f[1]);
        return true;
    }
    if (key == "LINK") {
        if (n >= 2)
            mLinkText = f[1];
        if (n >= 3)
            mLinkText2 = f[2];
    } else if (key == "ONLINE") {
        // Exactly three fields, unlike the other keys, which ignore extra ones.
        if (n == 3) {
            mOnline = NStringTool::Cast<int>(f[1]);
            mOnlineText = f[2];
        }
    } else if (key == "ATINF") {
        // Eight fields including the key; a shorter record is skipped whole.
        if (n >= 8) {
            SServerAtlasInfo info;
            info.mKind = NStringTool::Cast<int>(f[1]);
            info.mSortNr = NStringTool::Cast<int>(f[2]);
            info.mAtlasCode = unsigned(NStringTool::Cast<int>(f[3]));
            info.mMapHost = f[4];
            info.mIsbn = f[5];
            info.mInfo = f[6];
            info.mName = f[7];
            mServerAtlasSet.insert(info); // the first record of a code stays
        }
    } else if (key == "CACHE") {
        if (n >= 3) {
            const unsigned version = NStringTool::Cast<unsigned>(f[2]);
            if (f[1] == "TEXTURES")
                mCacheVersionTextures = version;
            else if (f[1] == "MAPS")
                mCacheVersionMaps = version;
            else if (f[1] == "LINES")
                mCacheVersionLines = version;
        }
    } else if (n >= 2) {
        // These go to the global variables rather than the engine; an unknown key changes nothing.
        if (key == "OSM_SERVER")
            GlobalVars.mOsmServer = f[1];
        else if (key == "OSM_PATH")
            GlobalVars.mOsmPath = f[1];
        else if (key == "OSM_PARAM_PHYS")
            GlobalVars.mOsmParamPhys = f[1];
        else if (key == "OSM_PARAM_SAT")
            GlobalVars.mOsmParamSat = f[1];
        else if (key == "HEREMAP")
            GlobalVars.mUseHereMapCache = NStringTool::Cast<unsigned>(f[1]);
    }
    return false;
}

// A key with only the code filled in is enough, which relies on the set comparing records by code
// alone. Without a match info stays untouched.
bool CG3D_Engine::GetAtlasInfo(unsigned code, SServerAtlasInfo &info) const
{
    SServerAtlasInfo key;
    key.mAtlasCode = code;
    const auto found = mServerAtlasSet.find(key);
    if (found == mServerAtlasSet.end())
        return false;
    info = *found;
    return true;
}

// Orders by sort number through the map and drops codes the server did not report. Codes 7, 3 and
// 9 with sort numbers 20, 10 and 20 give 3, 7.
void CG3D_Engine::SortAtlasVec(const std::vector<unsigned> &codes, std::vector<unsigned> &sorted) const
{
    std::map<unsigned, unsigned> bySortNr;
    for (unsigned code : codes) {
        SServerAtlasInfo info;
        if (GetAtlasInfo(code, info))
            bySortNr.emplace(unsigned(info.mSortNr), code); // a later code of one sort number is dropped
    }
    // Built apart from the output because codes and sorted may be the same vector.
    std::vector<unsigned> result;
    result.reserve(bySortNr.size());
    for (const auto &entry : bySortNr)
        result.push_back(entry.second);
    sorted = std::move(result);
}

void CG3D_Engine::GetSortedServerAtlasVec(std::vector<unsigned> &sorted) const
{
    sorted.clear();
    for (const SServerAtlasInfo &info : mServerAtlasSet)
        sorted.push_back(info.mAtlasCode);
    SortAtlasVec(sorted, sorted);
}
