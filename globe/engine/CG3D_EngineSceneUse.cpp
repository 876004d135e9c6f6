// Saving the view as a scene and applying a scene to the view.
#include "CG3D_Engine.h"

#include "CFileIO.h"
#include "CG3D_LocalScene.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "CHRZSzene.h"
#include "CLayerMap.h"
#include "COsmApi.h"
#include "CUserTextService.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <QFile>
#include <QSaveFile>

namespace {
// The names are written into the scene as its texture. ActivateSzene looks the same text up among
// the layer names, so a name changed here must still be found there.
const char *TextureName(ELandscape landscape)
{
    switch (landscape) {
    case ELANDSCAPE_PHYSICAL: return "phy";
    case ELANDSCAPE_SATELLITE: return "sat";
    case ELANDSCAPE_PHYSICAL_OVERLAY: return "pol";
    }
    return "?";
}
} // namespace

// Replaces the scene's layer list with the names of the flags that are on. A flag for which the
// layer map has no text is left out.
void CG3D_Engine::AddSceneLayers(CHRZSzene *scene, const std::set<SFlagValue> &flags) const
{
    CLayerMap layers;
    layers.Init();
    scene->mLayers.clear();
    for (const SFlagValue &flag : flags) {
        if (!flag.mValue)
            continue;
        if (const std::optional<std::string> name = layers.FindText(flag.mFlag))
            scene->mLayers.push_back(*name);
    }
}

void CG3D_Engine::AddSceneUserList(CHRZSzene *scene) const
{
    scene->mUserTexts.clear();
    if (mUserTextService)
        mUserTextService->GetUserText(scene->mUserTexts);
}

// Hands over a pointer to the engine's own symbol list, not a copy, so the scene must not outlive
// the symbol table. Without a table the pointer is null.
void CG3D_Engine::AddSceneSymbols(CHRZSzene *scene)
{
    scene->mSymbolEntryVec = mSymbolTable ? &mSymbolTable->mSymbolList : nullptr;
}

// Describes the current view as a scene, writes it to a fixed file in the scene folder and returns
// that path. Each call writes to the same file, so a caller who wants to keep the content must
// read or copy it before the next call.
std::string CG3D_Engine::CreateSceneXmlFile(std::string name, std::string owner, const SDocSzene *doc,
                                            const std::set<SFlagValue> &flags)
{
    const std::string path = mPaths.mScenes + "/szene.xml";
    CHRZSzene scene;
    scene.mName = name;
    scene.mOwner = owner;
    // The view is held as rotation angles, and the scene as geographic position: an mRotLong of
    // -100 gives longitude 10. SavePosition uses the same conversion.
    scene.mLatitude = -mRotLati;
    scene.mLongitude = -90.0 - mRotLong;
    scene.mRotation = mRotation;
    scene.mTilt = mTilt;
    scene.mAltitude = mAbstandErde;
    // The document is optional; without it the page, atlas and transparency values keep the
    // defaults of the scene.
    if (doc) {
        scene.mPageCode = doc->mPageCode;
        scene.mAtlasCode = doc->mAtlasCode;
        scene.mMapTransparency = doc->mTransparency;
    }
    AddSceneLayers(&scene, flags);
    AddSceneUserList(&scene);
    AddSceneSymbols(&scene);
    scene.mPolygonList = mDrawTool ? &mDrawTool->mPolygonList : nullptr;
    scene.mTexture = TextureName(mLandscape);
    scene.CreateXmlFile(path.c_str(), true);
    return path;
}

// Stores the scene text as a local file and enters it in the local list. The entry is made first
// because AddScene supplies the file name. The text must be given with its exact size, as no end
// mark is looked for.
bool CG3D_Engine::SaveSzeneLokal(std::string name, const char *text, int size)
{
    if (!mSzenenLokal || !text || size < 0)
        return false;
    const std::string listPath = mSzenenLokal->ListPath();
    // The copy is taken before AddScene changes the list, so that a failed write can be undone.
    const CG3D_LocalScene before = *mSzenenLokal;
    const std::string fileName = mSzenenLokal->AddScene(name);
    const std::string path = mPaths.mScenes + "/" + fileName;
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    // QSaveFile writes to a temporary file and puts it in place at the commit. A short write stops
    // the chain before the commit, so a broken file does not replace an existing one.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write(text, size) == size && file.commit();
    if (written)
        return true;
    // The entry is kept only with its file: the list and its file go back as they were.
    *mSzenenLokal = before;
    // Writing the restored list again brings its file back in line with the list in memory.
    mSzenenLokal->Write();
    GlobalShowError(("Szene konnte nicht gespeichert werden: " + path).c_str());
    return false;
}

// The list entry goes first, as it yields the file name needed for removing the file. An unknown
// name removes nothing.
bool CG3D_Engine::SzeneLoeschenLokal(std::string name)
{
    std::string fileName;
    if (!mSzenenLokal || !mSzenenLokal->DeleteScene(name, &fileName))
        return false;
    QFile::remove(QString::fromLocal8Bit((mPaths.mScenes + "/" + fileName).c_str()));
    return true;
}

// Applies a scene text to the view in steps: camera, layer flags, drawings, map page and user
// texts. The flags set is filled for the caller, who has to put it into effect. On a parse error
// the method ends before the camera, the drawings or the flags are touched.
void CG3D_Engine::ActivateSzene(const char *text, unsigned size, SDocSzene *doc, std::set<SFlagValue> &flags)
{
    CHRZSzene scene;
    ClrFlag(EG3D_FLAG_RELIEFSCALE);
    // The symbol list has to be attached before parsing, so that it is at hand while the content
    // is read.
    AddSceneSymbols(&scene);
    scene.ParseXmlContent(text, static_cast<int>(size));
    if (scene.mErrorCount != 0) {
        GlobalShowError("ParseXmlContent Error");
        return;
    }
    mRotation = scene.mRotation;
    mTilt = scene.mTilt;
    GotoPosition(scene.mLongitude, scene.mLatitude);
    SetAbstandErde(scene.mAltitude);
    GetLevelParams();

    CLayerMap layers;
    layers.Init();
    layers.GetFlags(flags);
    // Switches a layer on by its name. Elements of a set cannot be changed in place, so the off
    // entry is erased before the on entry is inserted. Names that the layer map does not know are
    // skipped.
    const auto switchOn = [&](const std::string &layer) {
        const int flag = layers.Find(layer);
        if (flag < 0)
            return;
        flags.erase({flag, false});
        flags.insert({flag, true});
    };
    switchOn(scene.mTexture);
    for (const std::string &layer : scene.mLayers)
        switchOn(layer);

    // The drawings of the previous scene go before the new ones are added; otherwise both would be
    // on the globe together.
    DeleteSzeneDrawings();
    AddSzeneDrawings(&scene.mLineVec);

    // A page code of zero or less means that the scene has no map page, and the caller's document
    // is left alone.
    if (doc && scene.mPageCode > 0) {
        doc->mValid = 1;
        doc->mPageCode = scene.mPageCode;
        doc->mAtlasCode = scene.mAtlasCode;
        doc->mTransparency = static_cast<float>(scene.mMapTransparency);
        ClrFlag(EG3D_FLAG_FLYTOMAP);
    }
    if (mUserTextService) {
        mUserTextService->DeleteUserStrings();
        for (const SUserText &text : scene.mUserTexts)
            mUserTextService->AddUserString(this, text);
        // The visible texts are worked out once, after the last one has been added and with the
        // new camera already set.
        mUserTextService->CalcVisibleStrings(this);
    }
    // The clean-up comes last because the lines, layers and texts of the scene are read up to this
    // point.
    scene.CleanAfterParsing();
}

// Finds the file of a local scene by its name and passes its content to ActivateSzene. If the
// scene or its file is missing, the view stays as it is apart from the cleared relief flag.
bool CG3D_Engine::ActivateSzeneLokal(const std::string &name, SDocSzene *doc, std::set<SFlagValue> &flags)
{
    ClrFlag(EG3D_FLAG_RELIEFSCALE);
    std::string fileName;
    if (!mSzenenLokal || !mSzenenLokal->GetSzeneFilename(name, &fileName))
        return true;
    int size = 0;
    char *text = CFileIO::ReadFile(mPaths.mScenes + "/" + fileName, &size);
    if (!text)
        return true;
    ActivateSzene(text, static_cast<unsigned>(size), doc, flags);
    // The buffer from ReadFile belongs to this method and is freed as an array once the scene has
    // been applied.
    delete[] text;
    return true;
}

// Turns the parsed lines of a scene into polygons of the draw tool. A polygon stays open across
// entries: a freehand entry followed by two DRAWMODE_LINIE entries gives one polygon with the
// vertices of all three. The next entry that starts a polygon first closes the open one. All new
// polygons carry EPOLY_FLAG_SZENE, so that scene drawings can be told from the user's own.
void CG3D_Engine::AddSzeneDrawings(const std::vector<std::unique_ptr<SStdLine>> *lines)
{
    if (!mDrawTool || !lines || lines->empty())
        return;
    enum class Open { None, Line, Area } open = Open::None;
    // Ends the open polygon, if there is one. The tessellation works on the last polygon, so it
    // has to follow EndPolygon and run before a new polygon is started.
    const auto close = [&] {
        if (open == Open::None)
            return;
        mDrawTool->EndPolygon();
        if (open == Open::Area)
            mDrawTool->TessLastPoly(mProfileScale);
        open = Open::None;
    };
    for (const auto &line : *lines) {
        SToolProperty *pen = mDrawTool->NewProperty(line->mColor, line->mWidth);
        const std::vector<CVector3<double>> *vertices = &line->mVertex;
        switch (line->mDrawMode) {
        case DRAWMODE_FREIHAND:
            close();
            // The flags of the line replace those the new polygon started with, and the filled
            // flag among them decides whether it is tessellated at the end. The other modes keep
            // the initial flags and change single bits.
            mDrawTool->NewPolygon(pen)->mFlags = line->mFlags | EPOLY_FLAG_SZENE;
            open = line->mFlags & EPOLY_FLAG_FILLED ? Open::Area : Open::Line;
            break;
        // Starts nothing: the vertices below are added to the polygon that is already open.
        case DRAWMODE_LINIE:
            break;
        case DRAWMODE_FREIHAND_FUELL:
            close();
            mDrawTool->NewPolygon(pen)->mFlags |= EPOLY_FLAG_SZENE;
            open = Open::Area;
            break;
        case DRAWMODE_POLY:
            close();
            {
                CGL_ToolDraw::Polygon *polygon = mDrawTool->NewPolygon(pen);
                // Clears just the filled bit, so an outline does not inherit a fill from the draw
                // tool's defaults.
                polygon->mFlags = (polygon->mFlags & ~unsigned(EPOLY_FLAG_FILLED)) | EPOLY_FLAG_SZENE;
            }
            // The two polygon modes are built from the control points of the line, the freehand
            // modes from its vertices.
            vertices = &line->mControl;
            open = Open::Line;
            break;
        case DRAWMODE_POLY_FUELL:
            close();
            mDrawTool->NewPolygon(pen)->mFlags |= EPOLY_FLAG_FILLED | EPOLY_FLAG_SZENE;
            vertices = &line->mControl;
            open = Open::Area;
            break;
        default:
            GlobalShowError("***** Error in CG3D_Engine::AddSzeneDrawings");
            // Skips the vertices of the unknown entry. A polygon that is open stays open for the
            // entries after it.
            continue;
        }
        for (const CVector3<double> &v : *vertices) {
            if (line->mFlags & EPOLY_FLAG_PROJECTED)
                mDrawTool->AddVertexProjected(v.x, v.y, v.z);
            else
                mDrawTool->AddVertex(v.x, v.y, v.z, false);
        }
    }
    // No further entry closes the last polygon, so it is done here.
    close();
}

void CG3D_Engine::DeleteSzeneDrawings()
{
    if (mDrawTool)
        mDrawTool->DeleteScenePolygons();
}

// Kind 1 ends an outline and kind 2 an area, which is also tessellated. Other kinds are ignored.
void CG3D_Engine::SzeneEndPoly(int kind)
{
    if (!mDrawTool || (kind != 1 && kind != 2))
        return;
    mDrawTool->EndPolygon();
    if (kind == 2)
        mDrawTool->TessLastPoly(mProfileScale);
}

// Puts a legend button into effect. Most buttons set the engine flag of the same number at the end
// and may also switch tile layers or groups of label categories on the way. The cases that return
// early have set their flag already or have none to set.
void CG3D_Engine::SwitchLegendButton(int flag, bool on)
{
    // The street-tile layers of the border and road buttons.
    enum : unsigned { kTileStreets = 0x02, kTileRailways = 0x04, kTileBorders = 0x10, kTileLocalBorders = 0x20 };
    const auto tiles = [this, on](unsigned bits) {
        if (mOsmApi)
            mOsmApi->SwitchFlag(bits, on);
    };
    const auto labels = [this, on](std::initializer_list<int> categories) {
        for (const int category : categories) {
            if (mUserTextService)
                mUserTextService->SwitchLayoutKat(category, on);
            // Changed labels need a new layout, so the flag is raised with each category, even
            // when there is no text service.
            SetFlag(EG3D_FLAG_RESTRETCH, true);
        }
    };
    switch (flag) {
    case 10:
        tiles(kTileBorders);
        break;
    case 11:
        tiles(kTileLocalBorders);
        break;
    case 12:
        // Streets and railways set their own flag and also ask for a new frame, then return so
        // that the flag is not set twice.
        SetFlag(flag, on);
        tiles(kTileStreets);
        SetFlag(EG3D_FLAG_REDRAW, true);
        return;
    case 16:
        SetFlag(flag, on);
        tiles(kTileRailways);
        SetFlag(EG3D_FLAG_REDRAW, true);
        return;
    case 17:
        labels({1, 2, 3});
        break;
    case 18:
        labels({4});
        break;
    case 19:
        // One button can stand for several label categories: this one switches eight of them and
        // then flag 19 itself.
        labels({5, 13, 14, 15, 12, 18, 17, 16});
        break;
    case 20:
        labels({11, 19});
        break;
    case 21:
        labels({8, 9, 10});
        break;
    case 22:
        labels({21});
        break;
    case 23:
        labels({7, 6, 22, 20});
        break;
    case 33:
    case 34:
        // The texture buttons choose a globe texture and are no flags of their own.
        if (on)
            SwitchRavaveTextur(flag == 33 ? ELANDSCAPE_PHYSICAL : ELANDSCAPE_SATELLITE);
        return;
    case 48:
        return;
    default:
        break;
    }
    SetFlag(flag, on);
}
