#pragma once

#include "CCamera.h"
#include "CFlyPosition.h"
#include "CGL_EllipsoidPatched.h"
#include "CGL_Texture.h"
#include "CGL_ToolDraw.h"
#include "CMessKreisList.h"
#include "CPaths.h"
#include "CSegment.h"
#include "CSegmentZ.h"
#include "CStringMap.h"
#include "SRavaveParams.h"
#include "SSegmentPick.h"
#include "SServerAtlasInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Parts of the engine that their own subsystems attach; they stay null until then.
class CCameraRec;
class CG3D_Gradnetz;
class CG3D_LocalScene;
class CG3D_TownEngine;
class CG3D_VelmoraMap;
class CGL_Object;
class CGL_StringListInterface;
class COsmApi;
class CSymbolTable;
class CVelmoraMaps;

// The one engine of the globe program, created by the main widget on its first paint and
// driven by its tick, paint and input handlers on the GUI thread. It begins with the view
// record, so every drawing object handed an SRavaveParams pointer is handed the engine;
// it has no virtual operations. It holds the view state and flags, the per-user folders,
// the server's version information and atlas list, the globe meshes and the parts that
// draw on the globe.
class CG3D_Engine : public SRavaveParams
{
public:
    static constexpr int kLevels = 15;
    static constexpr double kMaxAbstand = 12800.0; // km, the largest camera distance anywhere

    // Needs a current OpenGL context: it makes the picking texture.
    CG3D_Engine();
    ~CG3D_Engine();
    CG3D_Engine(const CG3D_Engine &) = delete;
    CG3D_Engine &operator=(const CG3D_Engine &) = delete;

    // --- View state --------------------------------------------------------------------

    // The per-user folders; they are created on the first call of the process only.
    bool InitUserPath();
    const std::string &GetSettingsDir() const { return mPaths.mSettingsDir; }
    const std::string &GetMapDir() const { return mPaths.mVelmoraMapsDir; }
    // Empties the web-map tile cache folder.
    void ClearOsmCache();

    // Derives the view centre from the two turns; with a segment, also its column and row
    // at the current level (level and type stay).
    void GetFrontSegment(CSegment *segment);
    // The height of the ground under the view centre, km, as the server last reported it.
    static double GetLastHeightKm();
    static void SetLastHeightKm(double km);
    // The smallest camera distance allowed here, km; sets the margin mMinAbstand and
    // whether the view centre lies where the close distance is allowed.
    double GetAbstandMin();

    // Per-tick handling of flags 6 (labels re-stretched) and 8 (tile source reset).
    void TestFlags();
    // Clip plane 0 through the globe centre, keeping the near half; shifted towards the
    // viewer to keep only the nearest cap. The current matrix is kept.
    void ActivateClippingPlane(bool on, bool shifted);
    // Copies the current model-view, projection and viewport into the view record.
    void GetMatrices();
    void TriggerCacheReload() {}
    // The next town segment to request, for the town source (9) only.
    bool GetFirstLoadSeg(CSegment *segment, int source);

    // --- Server version information ------------------------------------------------------

    // Parses the globe server's version reply (through the file "version41.pl" in the
    // temporary folder); true when it held a "VERSION" line. The other lines count either way.
    bool ParseVersionInfo(const char *data, int length);
    bool GetAtlasInfo(unsigned code, SServerAtlasInfo &info) const;
    // The codes the server knows, by their sort number (unsigned, so -1 last); of codes with
    // one sort number only the first stays. `codes` and `sorted` may be one list.
    void SortAtlasVec(const std::vector<unsigned> &codes, std::vector<unsigned> &sorted) const;
    void GetSortedServerAtlasVec(std::vector<unsigned> &sorted) const;

    // --- Members, in the order of their groups -------------------------------------------

    // 1. View flags (the record's mFlags points here).
    uint32_t mFlagWords[kFlagWords] = {};
    // 2. Flight.
    CFlyPosition mFly;
    // 3. Fly paths.
    int mFlypathSaveMode = 1;
    CG3D_LocalScene *mFlypathsLokal = nullptr;
    CG3D_LocalScene *mFlypathsServer = nullptr;
    CGL_ToolDraw *mFlyTool = nullptr;
    int mPathsStep = 0;
    int mPathsRounds = 0;
    int mPathsSteps = 0;
    bool mShowFlypath = false;
    double mFlypathSpeedFactor = 0.5;
    int mFlypathMode = 0;
    bool mFlypathEndless = false;
    // 4. Measuring.
    CMessKreisList mMessKreisList;
    std::vector<CVector3<double>> mMessPoints;
    // 5. Recording and replay.
    CCameraRec *mCameraRec = nullptr;
    std::vector<std::string> mReplayFiles;
    int mReplayIndex = 0;
    std::string mReplayDir;
    // 6. Atlas-map documents.
    std::vector<std::string> mMapPackageTexts;
    std::set<CSegment> mMapSegments;
    std::vector<std::string> mMapSegmentNames[4];
    CG3D_VelmoraMap *mVelmoraMap[4] = {};
    int mVelmoraMapCount = 0;
    int mMaxVelmoraMap = 0;
    float mDocumentPhase = 0.0f;
    // 7. Atlas editions of the server.
    std::set<SServerAtlasInfo> mServerAtlasSet;
    // 8. Host of the map-XML server; the main widget copies the setting in.
    std::string mMapXmlHost;
    // 9. - 10.
    CVelmoraMaps *mVelmoraMaps = nullptr;
    CG3D_Gradnetz *mGradnetz = nullptr;
    // 11.
    bool mCenterCrossOn = true;
    // 12. User folders (mBaseDir, mSettingsDir, ... mOsmCacheDir).
    CPaths mPaths;
    // 13. View translation, model units.
    double mDistTranslate = 0.0;
    double mPivotOffset = 0.0;
    // 14.
    float mSunPos[3] = {};
    // 15. Globe meshes per level, and those of segment picking.
    std::unique_ptr<CGL_EllipsoidPatched> mErde[kLevels];
    std::unique_ptr<CGL_EllipsoidPatched> mErdePick[kLevels];
    // 16.
    CCamera mCamera;
    // 17.
    int mMaxLevel = 15;
    bool mSegmentsValid = false;
    // 18. Drawing tools.
    std::unique_ptr<CGL_ToolDraw> mDrawTool;
    CGL_ToolDraw *mAktDrawTool = nullptr;
    // 19. Segment picking.
    std::map<int, SSegmentPick> mSegIndexMap;
    std::map<int, CSegment> mSegIndexMap0;
    CGL_Texture mKalibTexture;
    SSegmentPick mSelectedSegment;
    bool mSegmentSelected = false;
    // 20. Visible segments.
    std::set<CSegment> mVisibleSegments;
    std::set<CSegmentZ> mVisibleSegmentsZ;
    std::set<CSegment> mExcludedSegments;
    std::vector<CSegment> mPickSegments;
    int mPickLevel = 0;
    int mRenderMode = 0;
    // 21. Planes of the 3D projection.
    float mNearPlane = 0.0f;
    float mFarPlane = 0.0f;
    // 22. Width of one segment column per level, degrees.
    double mSegmentAngle[kLevels] = {};
    // 23. The 50 textures of the level-0 base texture.
    unsigned mSplitTextures[50] = {};
    // 24. - 27.
    CG3D_TownEngine *mTownEngine = nullptr;
    CGL_StringListInterface *mStringList = nullptr;
    std::vector<std::string> mUserSzeneList;
    std::vector<std::string> mVelmoraSzeneList;
    CG3D_LocalScene *mSzenenLokal = nullptr;
    COsmApi *mOsmApi = nullptr;
    CSymbolTable *mSymbolTable = nullptr;
    int mOsmServerKind = 0;
    // 28. Control name -> view flag.
    CStringMap mFlagMap;
    // 29. Sky objects.
    CGL_Object *mHalo = nullptr;
    CGL_Object *mStarField = nullptr;
    CGL_Object *mCross = nullptr;

private:
    bool ApplyVersionLine(const std::vector<std::string> &fields);
};
