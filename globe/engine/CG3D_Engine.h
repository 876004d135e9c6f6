#pragma once

#include "CCamera.h"
#include "CCameraRec.h"
#include "CCountryNames.h"
#include "CDataRect.h"
#include "CG3D_BlueCross.h"
#include "CFilePackage.h"
#include "CFlyPosition.h"
#include "CG3D_Gradnetz.h"
#include "CHereAttribution.h"
#include "CGL_Cross.h"
#include "CGL_Halo.h"
#include "CGL_StarField.h"
#include "CGL_EllipsoidPatched.h"
#include "CGL_Texture.h"
#include "CMapListXml.h"
#include "COrtSuchErgebnis.h"
#include "STexRef.h"
#include "STextureParams.h"
#include "CPaths.h"
#include "CPixel32.h"
#include "CSegment.h"
#include "CSegmentZ.h"
#include "CStr.h"
#include "SOsmTile.h"
#include "CVelmoraMaps.h"
#include "ENetDataType.h"
#include "CStringMap.h"
#include "EToolMode.h"
#include "SToolProperty.h"
#include "EFlypathMode.h"
#include "EG3D_HoldObject.h"
#include "EG3DError.h"
#include "ELabelTypes.h"
#include "EModifyMode.h"
#include "ESymbolType.h"
#include "CUserTextService.h"
#include "SRavaveParams.h"
#include "SFeedbackRecord.h"
#include "SLatLonBox.h"
#include "SMapInfoFile.h"
#include "SSegmentPick.h"
#include "SServerAtlasInfo.h"
#include "SDocSzene.h"
#include "SFlagValue.h"
#include "SStdLine.h"
#include "SUserText.h"
#include "SSzeneFile.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Parts of the engine that their own subsystems attach; they stay null until then.
class CG3D_LocalScene;
class CHRZSzene;
class CG3D_TownEngine;
class CG3D_VelmoraMap;
class CGL_ToolDraw;
class CGL_StringListInterface;
class CMessKreisList;
class COsmApi;
class COsmTileApi;
class CG3D_OsmTiles;
class CGL_ProgressBar;
class CG3D_Symbol;
class CG3D_SymbolEntry;
class CG3D_SymbolTable;
class CServerMessages;
class CTown;
class CVelmoraMaps;
template <class T>
class CLinearTable;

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

    // --- Camera, transforms, zoom and levels ----------------------------------------------

    // The model-view of the globe frame for this frame: camera look-at, depth translation
    // (kept as mCameraFrame), tilt about the ground point with the sun in the tilted frame
    // (mModelviewTilt), the camera's own matrix (mModelviewCamera), then heading, latitude
    // and longitude turns.
    void StandardTransformation3D();
    // Viewport of the globe (window less the panel) and the 45-degree perspective with the
    // planes of the level; model-view identity.
    void StartModelView();
    void StartModelView(float nearPlane, float farPlane);
    // 2D projection over the window for overlays; depth test and lighting off.
    void StartProjectionView();
    void ChangePerspective(float nearPlane, float farPlane);
    void RestorePerspective();
    void SetPerspective(float nearPlane, float farPlane);
    void SetLevelPerspective(int level);
    double InitParameter();

    // Turns the globe by a screen drag; the latitude stays within -85 to 85. Returns the
    // minimum distance for the new view centre.
    double DrehRavave(double dx, double dy, double dRotation, bool keepLatitude);
    double DrehRavaveX(double dx);

    // Distance operations; 12800 km is the upper limit of all of them.
    void SetAbstandErde(double km);
    // Returns whether a limit applied; the labels keep their size.
    bool MultAbstandErde(double factor);
    // One wheel step: in (delta < 0) by 2^(1/8), out by 2^(1/4).
    void MouseWheel(float delta, bool unused);
    void CheckAbstandErde();
    void CalcDistTranslate();

    // Chooses the level from the altitude above ground; true when it changed.
    bool GetLevelParams();
    void SetReload(int ticks);
    void ResetMouseWheel();
    bool AbstandKleinerAls(double metres) const;
    void SetupTable(CLinearTable<float> &table) const;
    void ClipDollyAngle();
    // Flag 1: depth translation and level again.
    void ParseFlags();

    // The level of an altitude above ground (km) for a base-texture kind, before the
    // limit mMaxLevel; and the near and far planes of a level.
    static int LevelForAltitude(double altitude, int landscape);
    static void LevelPlanes(int level, float *nearPlane, float *farPlane);

    // --- Visible segments and segment picking -------------------------------------------

    // The 11 rows of 19 (near the poles and close: 38) columns around the view centre at
    // the current level, wrapped into the grid.
    void GetVisibleSegments3();
    int GetLoadSegCount() const { return 0; }
    void GetVisibleSegments() {}
    void GetVisibleSegments2() {}
    // Adds the eight neighbours of every key, neither wrapped nor tested.
    void SegmentExpander(std::set<CSegment> &segments) const;
    // The keys of the next level that cover the parent, inside the grid.
    void SegmentLister(const CSegment &parent, std::set<CSegment> &children) const;
    void SegmentLister(const CSegment &parent, std::vector<CSegment> &children) const;
    int AddVisibleSegment(int ignored, const CSegment &segment, bool withNeighbours, float value);
    void RotateSegment(const CSegment &segment) const;
    void StartFeedbackView();
    void SelectSegmentAction();
    void DrawErdeSegmentList(int mode);
    void SetRenderMode(int mode);
    // Draws mPickSegments in feedback mode and lists the segments hit, nearest first, each
    // once.
    void CheckFeedback(std::vector<SFeedbackRecord> &result);
    // The segment under a window point (y downwards) from the colour-key picture.
    bool GetCursorSegment(int x, int y, CSegment *segment);
    void ShowSegIndexMap(bool found);
    bool GetPixelFromPosition(int x, int y, unsigned char *rgb) const;

    // --- Server version information ------------------------------------------------------

    // Parses the globe server's version reply (through the file "version41.pl" in the
    // temporary folder); true when it held a "VERSION" line. The other lines count either way.
    bool ParseVersionInfo(const char *data, int length);
    bool GetAtlasInfo(unsigned code, SServerAtlasInfo &info) const;
    // The codes the server knows, by their sort number (unsigned, so -1 last); of codes with
    // one sort number only the first stays. `codes` and `sorted` may be one list.
    void SortAtlasVec(const std::vector<unsigned> &codes, std::vector<unsigned> &sorted) const;
    void GetSortedServerAtlasVec(std::vector<unsigned> &sorted) const;

    // The user's drawing tool, the fly-path tool and the measuring list live in the user
    // content, whose owner (the main widget) makes them and hands them in here.
    // The engine never frees them. The drawing tool becomes the active tool.
    void AttachUserContent(CGL_ToolDraw *drawTool, CGL_ToolDraw *flyTool, CMessKreisList *messKreisList);

    // --- Start-up and the base texture (CG3D_EngineStartup.cpp) ----------------------------

    // The level-0 picture, level limit, minimum-distance margin (km) and web-map tile source
    // of a base-texture kind (ELandscape); kinds other than satellite use the physical map.
    struct SLandscapeKind {
        const char *mFile;
        int mMaxLevel;
        float mMargin;
        int mOsmServer;
    };
    static SLandscapeKind LandscapeKind(int kind);
    // Creates the drawable objects: once, after InitParameter, with the GL context current
    // and the resource folder as the working folder. A missing level-0 picture ends the
    // program with status 1; a missing font or halo picture leaves that object empty.
    void InitObjects(int language);
    void SetupLighting();
    // The drawn meshes of all levels, the level-0 one textured with the split base texture,
    // which is read on the level-0 mesh's first draw (LoadBaseTexture).
    void InitErde();
    // Reads the base texture chosen at InitErde into the 50 level-0 textures, once: the
    // shipped level-3 tiles cover the globe, so most runs never need it.
    void LoadBaseTexture();
    // The picking meshes of all levels, untextured.
    void InitErde2();
    // Cuts a JPEG into columns x rows textures (row 0 at the top), owned by the caller.
    std::vector<unsigned> CreateSplitTextures(const char *file, int columns, int rows, const STextureParams *params);
    // New pixels for the 50 level-0 textures.
    void ReplaceSplitTextures(const char *file);
    // The level-0 file of the current kind; sets the level limit and the margin.
    const char *GetLevel1Texture();
    void SetRavaveTextur(int kind);
    // SetRavaveTextur when the kind differs from the current one.
    void SwitchRavaveTextur(int kind);
    // Chooses the web-map tile source; the tile manager takes it at the next flag test.
    void SetOsmServer(int server);
    // With flag 7 (after an unclean end): deletes the file and its ".dat" twin.
    void TestCacheFile(const char *path);
    // The level-0 mesh with its base texture, lit, in the current globe frame.
    void DrawErdeLevel0();

    // --- Drawing around and over the globe ----------------------------------------------

    // The halo's x/y scale at a tilt (degrees) and distance (km).
    static double HaloScale(double tilt, double distance);
    void DrawHalo();
    void DrawStars();
    void DrawFog();
    void DrawCenterCross();
    void DrawCross(float x, float y);
    void DrawMessKreuz(float x, float y);
    void DrawSmallFrame();
    void ResetColor();
    void GetScreenCenter(float *x, float *y, bool withPanel) const;
    void DrawTowns();
    void DrawTownPoints();
    void DrawLines();
    // The picture of `ref` moved by (x, y); nothing without a texture.
    void DrawRefRect(float x, float y, const STexRef &ref);
    void DrawGradnetz();
    void DrawGradnetzText();
    void DrawGradKalibierung();
    // The program's progress bar at (0, 50), 320 x 16, made on the first draw.
    void DrawProgressBar();
    // A new count when the bar exists: maximum and count become n, the fade-out restarts.
    void SetProgressBarMax(float n);
    // The count when the bar exists; true when it equals the maximum.
    bool UpdateProgressBar(float n);
    const CGL_ProgressBar *ProgressBar() const { return mProgressBar.get(); }

    // --- Street and satellite tiles (CG3D_EngineOsmTiles.cpp) ------------------------------

    // The tile layer with view flag 49: the sky at a distance or tilt, the level-3 patches
    // and the tile cache prepared once, one cached tile position loaded, the tiles drawn.
    void DrawOsmTiles();
    // Loads the next cached tile position with all its layers.
    void TestOsmCacheTiles();
    // The tile level of a view: distance (km), absolute centre latitude (degrees) and the
    // tile source; from 3 up to 19 for street maps, 12 for the others.
    static int OsmLevelFor(double distanceKm, double latitude, int source);
    // The tile manager's level and perspective planes for the current view.
    void SetOsmLevelForView();
    // Some level-3 patch was built from the shipped tiles.
    bool HasLevel3Tiles() const;
    // Empties the cached-tile queue, then appends to `request` the view's tiles that the
    // tile cache does not hold (nothing below level 4); `atlasMaps`: an atlas map is shown.
    void GetNeededOsmTiles(EOsmServer source, int level, double longitude, double latitude,
                           std::deque<SOsmTile> &request, bool atlasMaps);
    // A tile arrived with content (checked, cached, decoded back from the cache) or without.
    void SetOsmTile(const char *data, unsigned size, const SOsmTile &tile, EContentType type);
    void SetOsmTileEmpty(const SOsmTile &tile);
    // A tile's texture from the cache's data file; size 0 gives a blank texture.
    void SetOsmTileFile(const char *dataFile, int64_t position, int size, const SOsmTile &tile);
    void SetOsmTileFileNotEmpty(const char *dataFile, int64_t position, int size, const SOsmTile &tile);
    // The source the tile manager uses; 0 without one.
    EOsmServer GetOsmServer() const;
    // Empties the cached-tile queue; no file is touched.
    void ClearOsmCacheFiles();
    // The tile, position (degrees) and height under a window point, from the picking pass.
    bool GetCursorSegmentOsm(int x, int y, CSegment *seg, double *longitude, double *latitude, short *height);
    // Streets, railways or borders are shown: their data needs the attribution line.
    bool ShowOsmCopyright() const;
    // Called when the user folders are set up; the tile cache keeps its files.
    void OsmClearCache() const {}
    // Forwarders to the tile manager; without one they do nothing (getters answer 0).
    void SetOsmLevel(int level);
    int GetOsmLevel() const;
    // Also raises the redraw flag.
    void SetOsmTransparenz(int value);
    void SetOsmLoadMode(int mode);
    void SwitchOsmPolygonMode();
    void InvalidateOsmTiles();
    void ResetNewOsmPatches();
    void CheckProfileCache();
    void DrawOsmTilesKalib();
    bool ReadOsmPixelFromKalib(int x, int y, CPixel32 *pixel);
    void DrawOsmTilesColorCode();
    // The visible tiles go to the town layer, which lists the town segments to request.
    void GetTownsOsm(const std::deque<SOsmTile> &tiles, int level);

    // --- Camera copies, pointer positions and the relief scale (CG3D_EngineViewOps.cpp) ----

    // One process-wide copy of the camera (a reset camera until the first save), used
    // while the stereo views shift the eye.
    void SaveCamera();
    void RestoreCamera();
    void AddCameraPos(double dx, double dy, double dz);
    void AddCameraVis(double dx, double dy, double dz);
    // A widget position (logical pixels, y down) as a GL window position (device pixels, y up).
    static bool MouseCoordinatesToOpenGL(int x, int y, int *glX, int *glY);
    // The relief scale of tiles, drawings and segments; the tiles are rebuilt at the next
    // flag test and the segments a few ticks later.
    void ChangeProfileScale(float scale);
    // The wildcard segment type.
    static int LandscapeToSegmentType() { return 8; }
    // A file in the per-user cache folder.
    std::string CacheFile(const char *name) const;
    void ClearCache() {}
    // The tile manager and its engine side; null before InitObjects.
    COsmTileApi *OsmTiles() const { return mOsmTiles.get(); }
    CG3D_OsmTiles *OsmTileLayer() const { return mOsmTileLayer.get(); }

    // --- Satellite imagery: attribution and logo ------------------------------------------

    // Reads the coverage areas and labels and loads the logo (start-up).
    void InitHeremapsXml(const char *xmlPath, const char *logoPath);
    // Appends the labels of the scheme "normal" that apply at the point (degrees).
    void GetHeremapsAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const;
    // The logo on its dark bar at the bottom of the view, from x (window pixels, unscaled);
    // the bar reaches at least to textEnd, the end of the text drawn on it.
    void DrawHereLogo(float x, float textEnd) const;
    void DrawTest();
    void CreateStencilBuffer();

    // --- Flights and jumps (CG3D_EngineFlight.cpp) ----------------------------------------

    // Jumps to a place, keeping distance, heading and tilt. Longitudes are wrapped into
    // -180..180; latitudes beyond +-90 are folded by 180.
    void GotoPosition(double longitude, double latitude);
    // Jumps to a complete view; the distance is kept within [mMinAbstand, 12800].
    void GotoPosition(double longitude, double latitude, double distance, double heading, double tilt);
    void ParamsChanged();
    void StartFly(double longitude, double latitude, double distance);
    // Frames the box: its centre at min(12800, |east - west| / 360 * 50000).
    void StartFly(const SLatLonBox *box);
    // One tick: 0 without a step (none running, or flag 51 holds it), 1, or 2 at the end.
    int RunFly();

    // --- Saved positions and the replay file list (CG3D_EnginePositions.cpp) --------------

    // The folder of the numbered position files, relative to the working folder.
    static constexpr const char *kPositionDir = "szenen";
    // The number of the new position file, or -1 when it could not be written.
    int SavePosition();
    int GetSavedPositions();
    bool LoadPosition(int number, double *longitude, double *latitude, double *distance, std::string *title);
    void GetReplayFiles(const char *folder);
    bool ReplayNextFile(std::string *text);
    bool ReplayPrevFile(std::string *text);
    bool ReplayFile(int index);

    // --- Camera recording and replay (CG3D_EngineReplay.cpp) ------------------------------

    void StartRecord();
    // Appends the current camera; returns the number of records.
    int AddRecord();
    void StopRecord() {}
    // True when there is something to play.
    bool StartReplay();
    void ReplayRewind();
    // Plays the next record into the view (distance through SetAbstandErde); false when
    // the recording is played out.
    bool GetRecord(int *index);
    void ReplaySave(const char *path);
    bool ReplayLoad(const char *path);

    // --- Screen capture, logo, fail-safe marker, projections (CG3D_EngineCapture.cpp) ----

    enum EFailSafeMode { EFAILSAFE_TEST = 0, EFAILSAFE_REMOVE = 1 };
    struct SG3D_TransformBlock {
        double mLong = 0, mLati = 0, mHeight = 0;      // in
        double mWinX = 0, mWinY = 0, mWinZ = 0;        // out
    };
    // The view from window column x0 and row 0 (bottom) upward, without the top y0 rows;
    // the window size is rounded down to multiples of 16. RGB, bottom row first.
    void GetScreen(int x0, int y0, CDataRect *image);
    // Stamps the PNG logo at the lower right of the buffer (8 px margin times the pixel
    // ratio), in the picture's blue-green-red order; an unreadable logo changes nothing.
    void InsertLogo(CDataRect *image, const char *pngPath);
    // Mode 0: whether the marker of an unclean end existed, then writes it; mode 1 removes it.
    static bool FailSafe(const char *applicationName, int mode);
    double GetProjectAltitude(double heightInMetres) const;
    bool TransformLongLati2D(SG3D_TransformBlock *block) const;

    // --- Server data messages and the town layer (CG3D_EngineMessages.cpp) ---------------

    // A town segment or search answer of the server; the message type, 15 for no message.
    // A segment whose answer registers nothing counts as a failed request.
    int ProcessCacheData(const char *data, int size, CSegment *segment);
    // The request for a town segment failed (no answer, or none that can be read): it is
    // asked again after a pause that grows with each failure.
    void TownSegmentFailed(const CSegment &segment);
    void ProcessTownData(const char *data, int size, CSegment *segment);
    void ProcessTownSearchData(const char *data, int size);
    // After every segment message: the town layer lists its labels anew.
    void ProcessDataFinished();
    void WriteMalformedMessage(const char *data, int size);
    int TestLegendData(const char *data, int size);
    static bool TestJpegData(const void *data, int size);
    // After the version information: throws away the caches whose server version changed;
    // the map-files folder goes into `folders` for the caller to remove.
    bool CacheVersionTest(std::vector<std::string> &folders, std::vector<std::string> &files);
    const char *GetCountryName(const char *code);
    // Widget positions (y downwards, logical pixels) for the town layer.
    void ResetTowns();
    bool InTown(int x, int y, CTown **town);
    bool TestTownRollover(int x, int y);
    bool ResetTownRollover();
    // The results of the last place search.
    COrtSuchErgebnis mOrtSuchErgebnis;
    // --- Fly paths and helicopter mode (CG3D_EngineFlypath.cpp, CG3D_EngineHelicopter.cpp) ---

    // Step factor of a speed index 0..9 (a larger factor is a slower flight); 0.76 outside.
    static float FlypathSpeedFactor(int index);
    // Makes the fly-path tool ready on first use (mode 9, curve flags) and active.
    void InitFlyTool();
    // The curve through the fly-path tool's first polygon and its step count; false when
    // there is no polygon or no vertex.
    bool InitFlyPath();
    // One animation step; false when the path is finished (never in endless mode).
    bool FlyPath();
    void StopFlypath();
    void ChangeFlypathSpeed(int index);
    void SetFlypathSpeed(int index);
    // Progress as a fraction with two decimals, plus the completed rounds.
    float FlyPercent() const;
    void SetShowFlypath(bool show);
    void SetFlypathEndless(bool endless) { mFlypathEndless = endless; }
    void SetFlypathMode(EFlypathMode mode) { mFlypathMode = mode; }
    EFlypathMode GetFlypathMode() const { return mFlypathMode; }
    // The local list "flypaths.txt" in the scenes folder, seeded from "daten/scenes" when
    // it is missing or empty.
    void InitFlypathsLokal();
    void InitFlypathsServer(const std::string &listPath);
    bool SaveFlypathLokal(std::string name, EG3DError *error);
    bool SaveFlypathServer(std::string name, EG3DError *error, std::string *fileName, std::string *path,
                           bool overwrite);
    std::string WriteFlightList();
    void FillFlypathList(std::vector<SSzeneFile> *list) const;
    bool LoadFlyPath(std::string name);
    bool LoadFlyPath(const char *data, unsigned size);
    bool GetFlypathFilename(std::string name, std::string *fileName) const;
    bool FlypathLoeschenLokal(std::string name);
    bool FlypathLoeschenServer(std::string name);
    // 0 makes the drawing tool active, any other value the fly-path tool.
    CGL_ToolDraw *SetAktDrawTool(int which);
    // Writes the bytes to `name` in the user's temp folder (owner-only) and returns the
    // path; an empty path when the name is not a plain file name ([A-Za-z0-9_.-]+, not "."
    // or "..") or the file cannot be written.
    std::string SaveTempFile(const char *name, const char *data, unsigned size);

    // The helicopter speed divisor of a detail level.
    static double HelicopterDivisor(int level);
    // Once per tick with the mouse buttons held: left speeds forward, right brakes, holds
    // and then backs.
    void HelicopterMove(bool leftButton, bool rightButton);
    // Steers by the mouse movement since the last call.
    void HelicopterMouse(int dx, int dy);

    // --- Atlas-map lists, themes and the map file list (CG3D_EngineMapList.cpp) -----------

    // A map-XML answer, kept as "maplist.xml" / "singlemap.xml" in the temporary folder and
    // read into the process-wide document.
    void ParseMapXml(const char *data, unsigned size);
    void ParseSingleMapXml(const char *data, unsigned size);
    // The map XML shipped in "daten" of the working folder.
    void ParseSavedMapXml(EXmlMapMode mode);
    void GetMapInfoXml(std::vector<CMapInfoXml> &maps);
    bool GetSingleMapInfoXml(CMapInfoXml *out, int part, int map);
    void CreateThemenSetXml(const std::vector<CMapInfoXml> &maps, std::vector<SThemenInfo> &themes);
    void FindSameMaps(CMapInfoXml &map, std::vector<CMapInfoXml> &maps);
    bool TestUniqueMap(const std::vector<CMapInfoXml> &maps, const CMapInfoXml &map);
    // A received map file list, stored in the map-files folder and read by the catalogue.
    void SaveFilelist(std::string name, ENetDataType kind, const char *data, int size);
    // "http://HOST/kartenansicht.xtp?artId=ISBN&seite=P&kartennr=M"; "" for an unknown edition.
    std::string BuildKartenUrl(int atlas, int page, int map) const;
    void ParseFilelist();
    // The map catalogue; the engine's own unless one was attached.
    CVelmoraMaps *GetDocumentInfo();
    // A new list (the caller's) of the files to download for a map.
    std::vector<SDownloadFile> *GetDownloadList(const CDocumentInfo *info);
    void CreateDownloadInfo(SDownloadFile *file, std::string name);
    // --- Atlas maps on the globe: document slots and the map cache (CG3D_EngineDocMaps.cpp) ---

    static constexpr int kDocumentSlots = 4;
    // The slots and weights that blend the used slots 0 ... maxSlot at a phase, earlier slot
    // first; the bounds of three steps are the single-precision 0.33 and 0.66.
    static std::vector<std::pair<int, float>> DocumentPhaseWeights(int maxSlot, float phase);
    // The slot that receives new patches; its patches are deleted. Slots outside 0 ... 3
    // are refused with a trace.
    void SetActDocument(int slot);
    void ResetActDocument() { mActDocument = 0; }
    int ActDocument() const { return mActDocument; }
    void ClearDocumentMaps();
    void ClearMapSegmentNames();
    // All four slots, clamped to 0 ... 1; the getter reads the active slot.
    void SetDocumentTransparency(float transparency);
    float GetDocumentTransparency() const;
    void SetDocumentPhase(float phase) { mDocumentPhase = phase; }
    void DrawDocumentMaps();
    // Slot with weight 1 - x, then slot + 1 with x.
    void DrawPhases(int slot, float x);
    // A received map-cache message (type 14) stored under `name`: its index in the map
    // cache; -1 with an error box for another type.
    int MapcacheSaveMessage(std::string name, const char *message, int size);
    // A patch in the active slot from a "DMAP" document of the map cache.
    void CreateDocumentPatch(int index);
    int MapCacheIndex(std::string name);
    // A new buffer (the caller's) with the document's bytes; null when there is none.
    char *GetMapcacheFile(int index, int *size);

    // --- Segment lists and atlas-map segments (CG3D_EngineMapSegments.cpp) ------------------

    // Stores a received segment list as the map's list and reads it back: the FILE names
    // into `files`, the package reset when the date changed, a flight to the map. True when
    // the date changed. A map name that is no plain file name stores nothing.
    bool ParseSeglist(const std::string &map, const char *data, unsigned size, std::deque<std::string> *files);
    // The last DATE of a stored list; 0 when there is none or no file.
    static int GetSegmentListDate(const std::string &path);
    // The current map (and its atlas code and folders, when the name has one).
    void InitKmzParsing(std::string map);
    // Map-files folder / atlas / map / map + ext, and / atlas / map / name.
    std::string GetMapFilename(const char *ext) const;
    std::string GetMapExtraFilename(const char *name) const;
    // The text before the first "_"; false without one.
    static bool GetAtlasCode(const std::string &map, std::string *code);
    // Draws the stored segments into the active slot and lists the others in `missing`.
    void TestSeglist(const std::deque<std::string> &files, std::deque<std::string> *missing);
    bool TestMapSegment(const std::string &name);
    // One segment of the data file into a patch of the active slot.
    bool CreateMapSegment(const std::string &dataFile, unsigned offset);
    // A received "MSEG" segment stored in the package and drawn; other data is ignored.
    bool ParseMapSegment(const char *data, unsigned size, std::string name);
    // The patches of every used slot again (the relief display changed).
    void RecreateMapSegments();
    // The REGION rectangles of a segment list into the process-wide map rectangles.
    void AddToSegInfo(const SMapInfoFile &file, const char *data, unsigned size);
    // The maps whose rectangle holds the point (strictly), chosen by the view distance.
    void InsideMapinfo(double longitude, double latitude, std::vector<SMapInfoFile *> *maps) const;
    static void ClearMapInfoVec();
    const std::string &KmzMap() const { return mKmzMap; }
    const std::string &KmzAtlas() const { return mKmzAtlas; }

    // --- The user's drawings, measurements and view-flag names (CG3D_EngineUserContent.cpp) ---

    static constexpr int kNoSavedToolMode = TOOLMODE_NONE_SAVED;
    // Sets the drawing tool's mode and ends its current polygon.
    void SetToolMode(EToolMode mode);
    // Remember and give back the drawing tool's mode, whichever tool is active.
    void SaveToolMode();
    void RestoreToolMode();
    bool IsPolygonToolActive() const;
    void ToolPenDown(const SToolProperty *property);
    void ToolPenUp();
    void ToolPenSetVertex(double longitude, double latitude, double heightInMetres);
    bool ToolTessPoly();
    bool UserLineClicked(int x, int y);
    // (x, y) a pointer position, y counted from the top of the window.
    bool CutUserLine(int x, int y);
    void MoveSelectedLineAbsolut(double dLongitude, double dLatitude);
    void UnselectPoly();
    void ChangeSelectedColor(const float *rgba);
    void ChangeSelectedLineWidth(float width);
    void ChangeSelectedTransparency(float transparency);
    void DeleteSelectedLine();
    void ToolDeleteLast();
    // Deletes by the bits 0x20 (the held object), 0x01 (drawings), 0x10 (fly path), 0x02
    // (user texts), 0x08 (measurements), 0x04 (symbols), in this order.
    void ToolDelete(unsigned flags, EG3D_HoldObject kind);
    void TestFadePolys();
    void DrawToolLines();
    void DrawSelectedPolys();

    void AddMessPoint(double longitude, double latitude, double heightInMetres);
    void ClearMessPoints();
    void GetMeasureLengths(double *total, double *rhumbTotal, double *last) const;
    int MessPunkte() const;
    // Marker crosses within 6000 km of the view centre, in window coordinates.
    void DrawBlueCrosses();

    // Brings the heading into 0..360; the labels read upside down (reversed) while it lies
    // between 90 and 270 degrees.
    void RotationChanged();

    void InitFlagMap();
    // 0 for a name that is not registered.
    int GetMapId(const char *name) const;
    // Null for a number without a name; valid until the next InitFlagMap.
    const char *GetMapName(int flag);
    // The set flags among 0..51, ascending.
    void GetActiveFlags(std::vector<int> *flags) const;

    // --- Layout labels and user texts (CG3D_EngineLabels.cpp) ----------------------------

    // Every operation does nothing (or answers its neutral value) until the string lists
    // are loaded at start-up.
    CGL_StringListInterface *StringList() const { return mStringList.get(); }
    // Stretches the layout labels by the distance change since the zoom control's drag
    // began (mAbstandErdeZoom), then chooses the visible labels again.
    void StretchLayout();
    void StretchLayout(float factor);
    // Chooses the visible labels and user texts of the visible segments.
    void CalcVisibleStrings();
    // The layout labels, except while a wheel zoom is under way; the user texts.
    void DrawStringListLayout();
    void DrawStringListUser();
    // Loads the layout labels of another language; a missing file is shown to the user
    // and keeps the labels shown so far (false).
    bool ChangeStringListLanguage(ELanguage language);
    // A category of layout labels on or off; they are laid out again at the next flag test.
    void SwitchLayoutKat(EStringKat category, bool on);

    // The user's texts. A new text is placed at `position` (x longitude, y latitude) with
    // the height in metres, selected and turned by the view rotation.
    void AddUserText(const char *text, const CVector2<double> *position, short height);
    void MoveUserString(float dLongitude, float dLatitude);
    void UnselectUserString();
    bool UserStringClicked(int x, int y);
    void ModifyString(EModifyMode mode);
    void DeleteUserStrings();
    void DeleteLastUserString();
    bool DeleteselectedUserString();
    void GetUserText(std::vector<SUserText> &texts) const;

    // The label search: one result list for the whole program, read one id at a time
    // (-1 after the last).
    int FindLayoutStrings(const char *text);
    int GetFirstFoundString();
    int GetNextFoundString();
    bool GetLayoutStringPosition(int id, double *longitude, double *latitude) const;
    bool SetLayoutStringVisible(int id, bool on);
    unsigned GetLayoutStringGrenzeVon(int id) const;
    bool GetLayoutStringKategorie(int id, std::string *text) const;
    std::string GetLayoutStringName(int id) const;

    // --- Symbols: the catalogue and the placed symbols (CG3D_EngineSymbols.cpp) ---------------

    // Makes the table with the traffic signs of "daten/symbols" once.
    void LoadSymbolsTrafficSigns();
    bool LoadSymbolTable(std::string path);
    CG3D_SymbolTable *GetSymbolTable() { return mSymbolTable.get(); }
    // Places the symbol at the view centre; false without a table or for an unknown id.
    bool AddSymbol(unsigned id, ESymbolType type);
    void DeleteSzeneSymbols();
    void DrawSymbols2D(bool showSelection);
    void DrawSymbols3D(bool showSelection);
    void UnselectSymbol();
    bool SymbolClicked(int x, int y, bool select);
    bool DeleteSelectedSymbol();
    bool RotateSelectedSymbol(float angle);
    bool MoveSelectedSymbol(double dLon, double dLat);
    CG3D_Symbol *GetSelectedSymbol() const;
    CG3D_SymbolEntry *GetClickedSymbol() const;
    // 0 without a clicked entry, 2 for an upright one, 3 for one lying on the globe.
    int GetClickedSymbolType() const;
    CG3D_SymbolEntry *GetSelectedSymbolEntry() const;
    std::string GetSelectedSymbolName();
    // Turns or sizes the selected symbol by one step of a held dialog button.
    void ModifySymbol(EModifyMode mode);
    void SetSelectedSymbolHeight(double metres);
    CG3D_Symbol *FindSymbol(unsigned id);

    // --- Scene lists (CG3D_EngineScenes.cpp) -------------------------------------------

    // Kind 3 fills the publisher's list (result false), kind 4 the user's (the reader's result).
    bool ParseSzeneList(ENetDataType kind, const char *text, unsigned size);
    void FillUserSzeneList();
    bool UserSceneHasName(std::string name) const;
    void SortSzeneList(ESzeneType kind, ESortType sort);
    static void SortUserSzeneList(std::vector<SSzeneFile> *list, ESortType sort);
    bool GetSzenename(ESzeneType kind, int index, SSzeneFile *out) const;
    // The local scene list "szenenliste.txt" in the scenes folder.
    void InitSzenenLokal();

    // --- Saving and activating scenes, layer buttons (CG3D_EngineSceneUse.cpp) ----------

    // The user texts and label categories scenes and layer buttons act on: the engine's own
    // label service, unless another is attached (null attaches the own one again).
    void AttachUserTextService(CUserTextService *service) { mUserTextService = service; }
    CUserTextService *UserTexts();
    // Replaces the scene's user texts by the current ones.
    void AddSceneUserList(CHRZSzene *scene);
    // One layer button: borders, roads and railways of the street tiles, label categories,
    // the globe texture (33, 34: on only), or the view flag itself.
    void SwitchLegendButton(int flag, bool on);

    // Writes "szene.xml" in the scenes folder from the view, texture, layers, atlas map,
    // drawings and symbols; returns its path.
    std::string CreateSceneXmlFile(std::string name, std::string owner, const SDocSzene *doc,
                                   const std::set<SFlagValue> &flags);
    void AddSceneLayers(CHRZSzene *scene, const std::set<SFlagValue> &flags) const;
    void AddSceneSymbols(CHRZSzene *scene);
    // Keeps the text as a local scene; false, with the list as before, when it cannot be written.
    bool SaveSzeneLokal(std::string name, const char *text, int size);
    bool SzeneLoeschenLokal(std::string name);
    // Applies a scene text: camera, the 27 layer flags into `flags`, scene drawings, the
    // atlas map into `doc` (may be null), and the scene's symbols.
    void ActivateSzene(const char *text, unsigned size, SDocSzene *doc, std::set<SFlagValue> &flags);
    bool ActivateSzeneLokal(const std::string &name, SDocSzene *doc, std::set<SFlagValue> &flags);
    void AddSzeneDrawings(const std::vector<std::unique_ptr<SStdLine>> *lines);
    void DeleteSzeneDrawings();
    // 1 ends the drawing tool's polygon, 2 also fills the newest one.
    void SzeneEndPoly(int kind);

    // --- Members, in the order of their groups -------------------------------------------

    // 1. View flags (the record's mFlags points here).
    uint32_t mFlagWords[kFlagWords] = {};
    // 2. Flight.
    CFlyPosition mFly;
    // 3. Fly paths.
    int mFlypathSaveMode = 1;
    std::unique_ptr<CG3D_LocalScene> mFlypathsLokal;
    std::unique_ptr<CG3D_LocalScene> mFlypathsServer;
    // The fly-path tool: the user content's (AttachUserContent), or one the engine makes
    // on first use when none was handed in.
    CGL_ToolDraw *mFlyTool = nullptr;
    std::unique_ptr<CGL_ToolDraw> mOwnFlyTool;
    bool mFlyToolReady = false;
    int mPathsStep = 0;
    int mPathsRounds = 0;
    int mPathsSteps = 0;
    bool mShowFlypath = false;
    float mFlypathSpeedFactor = 0.5f;
    EFlypathMode mFlypathMode = EFLYPATHMODE_NONE;
    bool mFlypathEndless = false;
    // 4. Measuring. The list belongs to the user content; its owner
    // hands it in (AttachUserContent).
    CMessKreisList *mMessKreisList = nullptr;
    // One marker cross per measuring point.
    std::vector<CG3D_BlueCross> mBlueCrosses;
    // 5. Recording and replay.
    std::unique_ptr<CCameraRec> mCameraRec = std::make_unique<CCameraRec>();
    std::vector<std::string> mReplayFiles;
    int mReplayIndex = 0;
    std::string mReplayDir;
    // 6. Atlas-map documents.
    std::vector<std::string> mMapPackageTexts;
    std::set<CSegment> mMapSegments;
    std::vector<std::string> mMapSegmentNames[4];
    std::unique_ptr<CG3D_VelmoraMap> mVelmoraMap[4]; // made with the engine
    int mVelmoraMapCount = 0;
    int mMaxVelmoraMap = 0;
    float mDocumentPhase = 0.0f;
    int mActDocument = 0;        // the slot new patches go to
    std::string mKmzMap;         // the map of the last segment list
    std::string mKmzAtlas;       // its atlas code
    CFilePackage mMapPackage;    // the current map's stored segments
    // 7. Atlas editions of the server.
    std::set<SServerAtlasInfo> mServerAtlasSet;
    // 8. Host of the map-XML server; the main widget copies the setting in.
    std::string mMapXmlHost;
    // 9. - 10.
    CVelmoraMaps *mVelmoraMaps = nullptr;
    std::unique_ptr<CG3D_Gradnetz> mGradnetz; // made with the engine; its font is loaded at start-up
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
    // How the user asked the globe to turn: 0 about the globe, 1 about the viewer (a key
    // switches it; the camera keeps turning about the globe).
    int mRotationMode = 0;
    // 17.
    int mMaxLevel = 15;
    bool mSegmentsValid = false;
    // 18. Drawing tools, owned by the user content and handed in (AttachUserContent).
    CGL_ToolDraw *mDrawTool = nullptr;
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
    int mRenderMode = 0x1C00; // GL_RENDER
    // 21. Planes of the 3D projection.
    float mNearPlane = 0.0f;
    float mFarPlane = 0.0f;
    // 22. Width of one segment column per level, degrees.
    double mSegmentAngle[kLevels] = {};
    // 23. The 50 textures of the level-0 base texture.
    unsigned mSplitTextures[50] = {};
    // The base texture's file, chosen at InitErde, read by LoadBaseTexture.
    std::string mBaseTextureFile;
    bool mBaseTextureRead = false;
    // 24. - 27.
    std::unique_ptr<CG3D_TownEngine> mTownEngine; // made with the engine; fonts at start-up
    std::unique_ptr<CGL_StringListInterface> mStringList; // made with the engine; loaded at start-up
    std::vector<SSzeneFile> mUserSzeneList;
    std::vector<SSzeneFile> mVelmoraSzeneList;
    std::unique_ptr<CG3D_LocalScene> mSzenenLokal;
    COsmApi *mOsmApi = nullptr;
    std::unique_ptr<COsmTileApi> mOsmTiles; // made at start-up; mOsmApi points to it
    std::unique_ptr<CG3D_OsmTiles> mOsmTileLayer; // made with mOsmTiles, on it and this view
    std::unique_ptr<CGL_ProgressBar> mProgressBar;
    std::unique_ptr<CG3D_SymbolTable> mSymbolTable; // null until the symbols are loaded
    CUserTextService *mUserTextService = nullptr;    // not owned; null: the own one below
    std::unique_ptr<CUserTextService> mOwnUserTexts; // over the string lists, made on first use
    int mOsmServerKind = 0;
    // 28. Control name -> view flag.
    CStringMap mFlagMap;
    std::string mFlagName; // the text GetMapName answered last
    // 29. Sky objects, made at start-up.
    std::unique_ptr<CGL_Halo> mHalo;
    std::unique_ptr<CGL_StarField> mStarField;
    std::unique_ptr<CGL_Cross> mCross;
    // 30. The satellite imagery's areas, labels and logo, read at start-up.
    CHereAttribution mHereAttribution;

    // The interface language the string lists load their labels in.
    int mLanguage = 4;

    // How far the labels have been stretched by distance changes, for the string lists.
    double mLabelStretch = 1.0;

private:
    bool ApplyVersionLine(const std::vector<std::string> &fields);
    CServerMessages ServerMessages();
    static void WidgetToWindow(int x, int y, int *windowX, int *windowY);
    CCountryNames mCountryNames; // filled on the first request
    std::unique_ptr<CVelmoraMaps> mOwnVelmoraMaps; // made on first use when none was attached
    bool ChooseLevel();
    void StretchLabels(double newDistance, double oldDistance);
};
