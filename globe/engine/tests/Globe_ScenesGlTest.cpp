// The engine's scene lists: filling from the server and the local list, sorting and
// look-ups. The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "CG3D_LocalScene.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "COsmApi.h"
#include "CUserTextService.h"
#include "GlTestContext.h"
#include "NColors.h"
#include "NStringTool.h"
#include "RavaveViewFlags.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
class ScenesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mScenes = mDir.path().toStdString();
    }
    void TearDown() override
    {
        mEngine.reset();
        GlTestContext::TearDown();
    }
    static std::vector<SSzeneFile> Named(const std::vector<std::string> &names)
    {
        std::vector<SSzeneFile> list;
        for (const std::string &n : names)
            list.push_back({n, "", 0});
        return list;
    }
    static std::vector<std::string> Names(const std::vector<SSzeneFile> &list)
    {
        std::vector<std::string> names;
        for (const SSzeneFile &e : list)
            names.push_back(e.mName);
        return names;
    }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};
} // namespace

TEST_F(ScenesGl, ServerListsByKind)
{
    const std::string text = std::string("USERDIR\tSTART\nFILE\tx\t2\nUSERDIR\tEND\n") + '\0';
    EXPECT_FALSE(mEngine->ParseSzeneList(ENETDATA_REDUZURUVEVEV, text.data(), unsigned(text.size())));
    ASSERT_EQ(mEngine->mVelmoraSzeneList.size(), 1u);
    EXPECT_TRUE(mEngine->ParseSzeneList(ENETDATA_USERSZENEN, text.data(), unsigned(text.size())));
    ASSERT_EQ(mEngine->mUserSzeneList.size(), 1u);
    EXPECT_TRUE(mEngine->UserSceneHasName("x"));
    EXPECT_FALSE(mEngine->UserSceneHasName("X"));
    EXPECT_FALSE(mEngine->UserSceneHasName("x "));
    TraceRecorder::clear();
    EXPECT_FALSE(mEngine->ParseSzeneList(ENETDATA_SZENE, text.data(), unsigned(text.size())));
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Unhandled switch in CG3D_Engine::ParseSzeneList");

    SSzeneFile out{"untouched", "", 9};
    EXPECT_TRUE(mEngine->GetSzenename(ESZENE_VELMORA, 0, &out));
    EXPECT_EQ(out.mName, "x");
    EXPECT_EQ(out.mNumber, 2u);
    out = {"untouched", "", 9};
    EXPECT_FALSE(mEngine->GetSzenename(ESZENE_USER, -1, &out));
    EXPECT_FALSE(mEngine->GetSzenename(ESZENE_USER, 1, &out));
    EXPECT_FALSE(mEngine->GetSzenename(static_cast<ESzeneType>(2), 0, &out));
    EXPECT_EQ(out.mName, "untouched");
}

TEST_F(ScenesGl, LocalScenes)
{
    mEngine->InitSzenenLokal(); // no list file: an empty list
    ASSERT_NE(mEngine->mSzenenLokal, nullptr);
    mEngine->mSzenenLokal->AddScene("Alpen");
    mEngine->mSzenenLokal->AddScene("Rhein");
    mEngine->InitSzenenLokal();
    mEngine->FillUserSzeneList();
    ASSERT_EQ(mEngine->mUserSzeneList.size(), 2u);
    EXPECT_EQ(mEngine->mUserSzeneList[1].mName, "Rhein");
    EXPECT_EQ(mEngine->mUserSzeneList[1].mOwner, "lokal");
    EXPECT_EQ(mEngine->mUserSzeneList[1].mNumber, 0u);
}

TEST_F(ScenesGl, Sorting)
{
    std::vector<SSzeneFile> byNumber = {{"a", "", 2}, {"b", "", 5}, {"c", "", 5}};
    CG3D_Engine::SortUserSzeneList(&byNumber, ESORT_NUMBER);
    EXPECT_EQ(byNumber[0].mNumber, 5u);
    EXPECT_EQ(byNumber[2].mNumber, 2u);
    // Numbers are unsigned: a huge one is the highest.
    std::vector<SSzeneFile> huge = {{"a", "", 1}, {"b", "", 4294967295u}};
    CG3D_Engine::SortUserSzeneList(&huge, ESORT_NUMBER);
    EXPECT_EQ(huge[0].mName, "b");

    std::vector<SSzeneFile> byName = Named({"Berge", "Alpen", "alpen 1", "\xC4rger", "Alpen 2", "Zugspitze"});
    CG3D_Engine::SortUserSzeneList(&byName, ESORT_NAME);
    const std::vector<std::string> names = Names(byName);
    const auto at = [&names](const std::string &n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("alpen 1"), at("Berge"));
    EXPECT_LT(at("Alpen 2"), at("Alpen"));
    EXPECT_LT(at("\xC4rger"), at("Berge")); // Ä folds to A
    EXPECT_GT(at("\xC4rger"), at("Alpen"));
    EXPECT_EQ(names.back(), "Zugspitze");

    // Many equal names: a strict order, nothing read outside the list.
    std::vector<std::string> many;
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i)
        many.push_back("Szene " + std::to_string(random() % 30));
    std::vector<SSzeneFile> list = Named(many);
    CG3D_Engine::SortUserSzeneList(&list, ESORT_NAME);
    ASSERT_EQ(list.size(), 2000u);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_TRUE(NStringTool::CompareStrings(list[i - 1].mName, list[i].mName, true)) << i;

    // Other sort values and kinds change nothing.
    std::vector<SSzeneFile> same = Named({"b", "a"});
    CG3D_Engine::SortUserSzeneList(&same, static_cast<ESortType>(7));
    EXPECT_EQ(Names(same), (std::vector<std::string>{"b", "a"}));
    mEngine->mUserSzeneList = Named({"b", "a"});
    mEngine->SortSzeneList(static_cast<ESzeneType>(5), ESORT_NAME);
    EXPECT_EQ(Names(mEngine->mUserSzeneList), (std::vector<std::string>{"b", "a"}));
    mEngine->SortSzeneList(ESZENE_USER, ESORT_NAME);
    EXPECT_EQ(Names(mEngine->mUserSzeneList), (std::vector<std::string>{"a", "b"}));
}

namespace {
std::string SceneDocument(const std::string &body)
{
    return "HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tx\nNAME\ty\nHEADER\tEND\n<?xml version=\"1.0\"?>\n<hrz-szene>\n"
           "<document>\n" + body + "</document>\n</hrz-szene>\n";
}

std::set<int> OnFlags(const std::set<SFlagValue> &flags)
{
    std::set<int> on;
    for (const SFlagValue &f : flags) {
        if (f.mValue)
            on.insert(f.mFlag);
    }
    return on;
}
} // namespace

TEST_F(ScenesGl, SavingWritesTheViewAndItsLayers)
{
    CGL_ToolDraw drawTool;
    mEngine->AttachUserContent(&drawTool, nullptr, nullptr);
    mEngine->mRotLati = -50.0;
    mEngine->mRotLong = -97.5;
    mEngine->mTilt = 30;
    mEngine->mAbstandErde = 800;
    mEngine->mLandscape = ELANDSCAPE_PHYSICAL_OVERLAY;
    const std::set<SFlagValue> flags = {{9, true}, {16, true}, {40, true}, {10, false}};
    SDocSzene doc;
    doc.mPageCode = 12;
    doc.mAtlasCode = 5;
    const std::string path = mEngine->CreateSceneXmlFile("Blick", "lehrer", &doc, flags);
    EXPECT_EQ(path, mEngine->mPaths.mScenes + "/szene.xml");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\t<layer>graticule</layer>\n\t<layer>rails</layer>\n\t</document>") ||
                text.contains("\t<layer>graticule</layer>\n\t<layer>rails</layer>\n</document>"))
        << text.constData();
    EXPECT_TRUE(text.contains("<latitude>50</latitude>"));
    EXPECT_TRUE(text.contains("<longitude>7.5</longitude>"));
    EXPECT_TRUE(text.contains("<texture>pol</texture>"));
    EXPECT_TRUE(text.contains("<docpage>12</docpage>"));
    EXPECT_TRUE(text.startsWith("HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tlehrer\nNAME\tBlick\n"));
}

TEST_F(ScenesGl, LocalScenesSavedAndDeleted)
{
    mEngine->InitSzenenLokal();
    const std::string text = SceneDocument("<latitude>1</latitude>\n");
    ASSERT_TRUE(mEngine->SaveSzeneLokal("Eins", text.data(), int(text.size())));
    const std::string file = mEngine->mPaths.mScenes + "/scene_000001.xml";
    QFile saved(QString::fromStdString(file));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), text);
    saved.close();
    EXPECT_FALSE(mEngine->SzeneLoeschenLokal("Zwei"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
    EXPECT_TRUE(mEngine->SzeneLoeschenLokal("Eins"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));

    // A scenes folder that cannot be written: nothing listed, the message shown.
    ASSERT_TRUE(mEngine->SaveSzeneLokal("Drei", text.data(), int(text.size())));
    QFile list(QString::fromStdString(mEngine->mPaths.mScenes + "/szenenliste.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray listBefore = list.readAll();
    list.close();
    mEngine->mPaths.mScenes += "/missing";
    TraceRecorder::clear();
    EXPECT_FALSE(mEngine->SaveSzeneLokal("Vier", text.data(), int(text.size())));
    EXPECT_FALSE(mEngine->mSzenenLokal->SceneExist("Vier"));
    EXPECT_TRUE(mEngine->mSzenenLokal->SceneExist("Drei"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), listBefore);
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("Szene konnte nicht gespeichert werden: ", 0), 0u);
}

TEST_F(ScenesGl, ActivationFlags)
{
    struct Case {
        const char *name;
        std::string body;
        std::set<SFlagValue> start;
        std::set<int> on;
    };
    const Case cases[] = {
        {"sat and two layers", "<texture>sat</texture><layer>graticule</layer><layer>rails</layer>", {}, {9, 16, 34}},
        {"pol", "<texture>pol</texture><layer>graticule</layer><layer>rails</layer>", {}, {9, 16}},
        {"kept", "<texture>phy</texture>", {{40, true}}, {33, 40}},
        {"unknown layer", "<layer>rivers</layer>", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::set<SFlagValue> flags = c.start;
        const std::string text = SceneDocument(c.body);
        mEngine->SetFlag(EG3D_FLAG_RELIEFSCALE, true);
        mEngine->ActivateSzene(text.data(), unsigned(text.size()), nullptr, flags);
        EXPECT_EQ(OnFlags(flags), c.on);
        EXPECT_EQ(flags.size(), 27u + (c.start.count({40, false}) ? 1u : 0u));
        EXPECT_FALSE(mEngine->GetFlag(EG3D_FLAG_RELIEFSCALE));
    }
    // An unreadable text changes nothing but flag 51.
    std::set<SFlagValue> flags;
    mEngine->SetFlag(EG3D_FLAG_RELIEFSCALE, true);
    mEngine->mTilt = 12;
    TraceRecorder::clear();
    mEngine->ActivateSzene("garbage", 7, nullptr, flags);
    EXPECT_TRUE(flags.empty());
    EXPECT_EQ(mEngine->mTilt, 12);
    EXPECT_FALSE(mEngine->GetFlag(EG3D_FLAG_RELIEFSCALE));
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "ParseXmlContent Error");
}

TEST_F(ScenesGl, ActivationViewAndContent)
{
    CGL_ToolDraw drawTool;
    mEngine->AttachUserContent(&drawTool, nullptr, nullptr);
    mEngine->mSymbolTable = std::make_unique<CG3D_SymbolTable>();
    mEngine->mSymbolTable->mSymbolList.push_back(std::make_unique<CG3D_SymbolEntry>());
    mEngine->mMinAbstand = 0;
    // An old scene polygon goes, the user's own stays.
    drawTool.NewPolygon(drawTool.NewProperty(NColors::Rot, 1))->mFlags = EPOLY_FLAG_SZENE;
    drawTool.NewPolygon(drawTool.NewProperty(NColors::Rot, 1));
    drawTool.EndPolygon();
    const std::string body = "<latitude>45</latitude><longitude>10</longitude><altitude>700</altitude>"
                             "<rotation>30</rotation><tilt>20</tilt>"
                             "<drawline2><color>1 0 0 1</color><width>2</width><flags>0</flags>"
                             "<vert>1 2 0</vert><vert>3 4 0</vert></drawline2>"
                             "<drawline2><color>0 1 0 1</color><width>2</width><flags>4</flags>"
                             "<vert>1 1 0</vert><vert>2 1 0</vert><vert>2 2 0</vert></drawline2>"
                             "<drawline2><flags>2</flags><vert>10 11 12</vert><vert>13 14 15</vert></drawline2>"
                             "<symbol><id>3000</id><mode3d>1</mode3d></symbol>";
    for (int page : {0, 12}) {
        SCOPED_TRACE(page);
        const std::string text =
            SceneDocument(body + (page ? "<docpage>12</docpage><docatlas>7</docatlas><doctransp>0.25</doctransp>" : ""));
        mEngine->SetFlag(EG3D_FLAG_FLYTOMAP, true);
        SDocSzene doc;
        std::set<SFlagValue> flags;
        mEngine->ActivateSzene(text.data(), unsigned(text.size()), &doc, flags);
        EXPECT_EQ(mEngine->mRotation, 30);
        EXPECT_EQ(mEngine->mTilt, 20);
        EXPECT_NEAR(mEngine->mRotLati, -45, 1e-12);
        EXPECT_NEAR(mEngine->mRotLong, -100, 1e-12);
        EXPECT_EQ(mEngine->mAbstandErde, 700);
        if (page) {
            EXPECT_EQ(doc.mValid, 1);
            EXPECT_EQ(doc.mPageCode, 12);
            EXPECT_EQ(doc.mAtlasCode, 7);
            EXPECT_EQ(doc.mTransparency, 0.25f);
            EXPECT_FALSE(mEngine->GetFlag(EG3D_FLAG_FLYTOMAP));
        } else {
            EXPECT_EQ(doc.mValid, 0);
            EXPECT_EQ(doc.mPageCode, 0);
            EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_FLYTOMAP));
        }
        // The user's polygon and the three of the scene (the earlier scene's are replaced).
        ASSERT_EQ(drawTool.mPolygonList.size(), 4u);
        const CGL_ToolDraw::Polygon &line = *drawTool.mPolygonList[1];
        const CGL_ToolDraw::Polygon &area = *drawTool.mPolygonList[2];
        const CGL_ToolDraw::Polygon &projected = *drawTool.mPolygonList[3];
        EXPECT_EQ(drawTool.mPolygonList[0]->mFlags, 0u);
        EXPECT_EQ(line.mFlags, unsigned(EPOLY_FLAG_SZENE));
        EXPECT_EQ(line.mFill, nullptr);
        EXPECT_EQ(line.mVertices.size(), 2u);
        EXPECT_EQ(area.mFlags, unsigned(EPOLY_FLAG_SZENE | EPOLY_FLAG_FILLED));
        EXPECT_NE(area.mFill, nullptr);
        EXPECT_EQ(area.mColor.g, 1.0f);
        EXPECT_EQ(projected.mFlags, unsigned(EPOLY_FLAG_SZENE | EPOLY_FLAG_PROJECTED));
        EXPECT_EQ(projected.mVertices[1].z, 15.0);
        EXPECT_EQ(projected.mColor.a, 1.0f); // no colour: black
        EXPECT_EQ(drawTool.mCurrentPoly, nullptr);
    }
    // Symbols appended with the scene mark.
    ASSERT_EQ(mEngine->mSymbolTable->mSymbolList.size(), 3u);
    EXPECT_TRUE(mEngine->mSymbolTable->mSymbolList[1]->mFlags & CG3D_SymbolEntry::FLAG_SZENE);
    EXPECT_EQ(mEngine->mSymbolTable->mSymbolList[2]->mId, 3000u);

    // The local form reads the listed file; an unknown name does nothing.
    mEngine->InitSzenenLokal();
    const std::string text = SceneDocument("<tilt>55</tilt>");
    ASSERT_TRUE(mEngine->SaveSzeneLokal("Lokal", text.data(), int(text.size())));
    std::set<SFlagValue> flags;
    EXPECT_TRUE(mEngine->ActivateSzeneLokal("Unbekannt", nullptr, flags));
    EXPECT_TRUE(flags.empty());
    EXPECT_TRUE(mEngine->ActivateSzeneLokal("Lokal", nullptr, flags));
    EXPECT_EQ(mEngine->mTilt, 55);
    EXPECT_EQ(flags.size(), 27u);
}

namespace {
// The user texts and label categories, recording what the engine asks of them.
class RecordingUserTexts : public CUserTextService
{
public:
    std::vector<std::string> calls;
    std::vector<SUserText> texts;

    void SwitchLayoutKat(int category, bool on) override
    {
        calls.push_back("kat " + std::to_string(category) + (on ? " on" : " off"));
    }
    void GetUserText(std::vector<SUserText> &out) const override { out.insert(out.end(), texts.begin(), texts.end()); }
    void DeleteUserStrings() override
    {
        calls.push_back("delete");
        texts.clear();
    }
    void AddUserString(SRavaveParams *, const SUserText &text) override
    {
        calls.push_back("add " + text.mText);
        texts.push_back(text);
    }
    void CalcVisibleStrings(SRavaveParams *) override { calls.push_back("visible"); }
};
} // namespace

TEST_F(ScenesGl, LayerButtons)
{
    RecordingUserTexts labels;
    COsmApi tiles;
    mEngine->AttachUserTextService(&labels);
    mEngine->mOsmApi = &tiles;
    struct Case {
        int flag;
        bool on;
        std::vector<int> flagsSet;
        unsigned tileBits;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {34, false, {}, 0, {}},
        {33, true, {}, 0, {}},
        {12, true, {12, EG3D_FLAG_REDRAW}, 0x02, {}},
        {16, true, {16, EG3D_FLAG_REDRAW}, 0x04, {}},
        {10, true, {10}, 0x10, {}},
        {11, true, {11}, 0x20, {}},
        {19, true, {19, EG3D_FLAG_RESTRETCH}, 0,
         {"kat 5 on", "kat 13 on", "kat 14 on", "kat 15 on", "kat 12 on", "kat 18 on", "kat 17 on", "kat 16 on"}},
        {17, false, {}, 0, {"kat 1 off", "kat 2 off", "kat 3 off"}},
        {23, true, {23, EG3D_FLAG_RESTRETCH}, 0, {"kat 7 on", "kat 6 on", "kat 22 on", "kat 20 on"}},
        {48, true, {}, 0, {}},
        {40, true, {40}, 0, {}},
        {9, true, {9}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        std::fill(mEngine->mFlags, mEngine->mFlags + SRavaveParams::kFlagWords, 0u);
        tiles.mLayerBits = 0;
        labels.calls.clear();
        mEngine->mLandscape = ELANDSCAPE_SATELLITE;
        mEngine->SwitchLegendButton(c.flag, c.on);
        for (const int n : c.flagsSet)
            EXPECT_TRUE(mEngine->GetFlag(n)) << n;
        const bool own = std::find(c.flagsSet.begin(), c.flagsSet.end(), c.flag) != c.flagsSet.end();
        EXPECT_EQ(mEngine->GetFlag(c.flag), own);
        EXPECT_EQ(mEngine->GetFlag(EG3D_FLAG_RESTRETCH), !c.calls.empty());
        if (c.flag == 33) {
            EXPECT_EQ(mEngine->mLandscape, ELANDSCAPE_PHYSICAL);
        } else {
            EXPECT_EQ(mEngine->mLandscape, ELANDSCAPE_SATELLITE);
        }
        if (c.flag == 34 || c.flag == 48) {
            EXPECT_TRUE(std::all_of(mEngine->mFlags, mEngine->mFlags + SRavaveParams::kFlagWords,
                                    [](uint32_t w) { return w == 0; }));
        }
        EXPECT_EQ(tiles.mLayerBits, c.tileBits);
        EXPECT_EQ(labels.calls, c.calls);
    }
    // Switching off clears the tile bit again.
    tiles.mLayerBits = 0x12;
    mEngine->SwitchLegendButton(12, false);
    EXPECT_EQ(tiles.mLayerBits, 0x10u);
    EXPECT_FALSE(mEngine->GetFlag(12));
    // Without tiles or labels attached the flags still switch.
    mEngine->mOsmApi = nullptr;
    mEngine->AttachUserTextService(nullptr);
    mEngine->SwitchLegendButton(19, true);
    EXPECT_TRUE(mEngine->GetFlag(19));
}

TEST_F(ScenesGl, UserTextsSavedAndReplaced)
{
    RecordingUserTexts labels;
    mEngine->AttachUserTextService(&labels);
    SUserText text;
    text.mText = "Hier war ich";
    text.mLongitude = 8.5;
    text.mLatitude = 47.4;
    labels.texts = {text};
    const std::string path = mEngine->CreateSceneXmlFile("Mit Text", "lehrer", nullptr, {});
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("Hier war ich")) << saved.constData();

    // Activation replaces the user texts by the scene's and decides their visibility again.
    labels.texts = {SUserText{"alt"}};
    std::set<SFlagValue> flags;
    mEngine->ActivateSzene(saved.constData(), unsigned(saved.size()), nullptr, flags);
    EXPECT_EQ(labels.calls, (std::vector<std::string>{"delete", "add Hier war ich", "visible"}));
    ASSERT_EQ(labels.texts.size(), 1u);
    EXPECT_NEAR(labels.texts[0].mLongitude, 8.5, 1e-6);

    // An unreadable scene leaves them.
    labels.calls.clear();
    mEngine->ActivateSzene("garbage", 7, nullptr, flags);
    EXPECT_TRUE(labels.calls.empty());

    // Saving without the service writes no texts.
    mEngine->AttachUserTextService(nullptr);
    mEngine->CreateSceneXmlFile("Ohne", "lehrer", nullptr, {});
    QFile again(QString::fromStdString(path));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_FALSE(again.readAll().contains("Hier war ich"));
}
