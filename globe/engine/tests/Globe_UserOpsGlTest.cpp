// The engine's operations on the user's drawings and measurements and the names of the
// view flags. The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "CG3D_SymbolTable.h"
#include "CGL_Cross.h"
#include "CGL_StringList.h"
#include "CGL_StringListInterface.h"
#include "CGL_ToolDraw.h"
#include "CMessKreisList.h"
#include "GlobeViewFrame.h"
#include "LabelResources.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "TextFixture.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {
// Side of the square window in pixels. Some cases rely on its value: 300, 300 is the window
// centre, and rows 30 and 570 mirror each other because they add up to 600.
constexpr int kUserOpsSize = 600;
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// The engine works on the tools and measurements through the pointers passed in Attach, so a case
// can set up or check mDrawTool, mFlyTool and mMeasures directly. Cases that need no user content
// leave Attach out.
class UserOpsGl : public GlobeViewFrame
{
protected:
    void SetUp() override
    {
        // The order matters: the context has to exist before the frame and the engine use GL.
        GlTestContext::SetUp();
        SetUpFrame(kUserOpsSize);
        mEngine = std::make_unique<CG3D_Engine>();
        SetGlobeView(mEngine.get());
        TraceRecorder::setWindowHeight(kUserOpsSize);
    }
    void TearDown() override
    {
        // The engine goes before the base class tears down, while the GL context of its texture
        // still exists. Member order alone would not do: mEngine is declared before the tools and
        // so would be destroyed after them.
        mEngine.reset();
        GlobeViewFrame::TearDown();
    }
    void Attach(bool withFlyTool = true)
    {
        mEngine->AttachUserContent(&mDrawTool, withFlyTool ? &mFlyTool : nullptr, &mMeasures);
    }
    // Puts a finished line straight into a tool, without the pen, from longitudes and latitudes in
    // degrees at height 0. The polygon stays in the tool's mPolygonList, so the returned pointer
    // is good only until the line is deleted.
    static CGL_ToolDraw::Polygon *Line(CGL_ToolDraw &tool, const std::vector<CVector2<double>> &lonLat)
    {
        CGL_ToolDraw::Polygon *p = tool.NewPolygon(tool.NewProperty(kBlue, 2));
        for (const auto &v : lonLat)
            p->mVertices.emplace_back(v.x, v.y, 0.0, 0);
        tool.EndPolygon();
        return p;
    }
    // Finds the window position of a point at height 0: the drawing tool turns longitude and
    // latitude into a globe point, which the engine projects to pixels. The y counts upwards from
    // the lower edge, unlike the row CutUserLine takes.
    CVector2<double> Window(double lon, double lat)
    {
        CVector3<double> p;
        mDrawTool.ProjectVertex(CVector3<double>(lon, lat, 0), &p, 1.0f);
        CVector2<double> w;
        mEngine->Project(&p, &w);
        return w;
    }

    std::unique_ptr<CG3D_Engine> mEngine;
    // The label service on label resources with "Rhein", "Rheingau" and "Main" (category 1,
    // font 0, at latitude 50).
    void SetUpLabels()
    {
        ASSERT_TRUE(mLabelDir.isValid());
        mOldDir = QDir::currentPath();
        // The label files are written and read by paths relative to the current folder, so the
        // temporary folder has to be current for the whole set-up.
        QDir::setCurrent(mLabelDir.path());
        LabelResources::Write();
        RecordBytes b;
        b.bytes = {'S', 'L', 'S', 'T'};
        // After the four magic bytes come the file version, which must match the one given to
        // Record, and the number of records that follow.
        b.U(259, 4);
        b.U(3, 4);
        for (const char *name : {"Rhein", "Main", "Rheingau"}) {
            RecordFields r;
            r.text = name;
            r.category = 1;
            r.tableau = 0;
            r.von = 0;
            r.bis = 20000;
            const std::vector<unsigned char> record = Record(259, r);
            b.bytes.insert(b.bytes.end(), record.begin(), record.end());
        }
        // Replaces the German layout file Write has just made; its fonts stay in use. In the file
        // "Main" stands between the two names that contain "Rhein", so a search has to step over
        // it.
        LabelResources::WriteFile("Resource1x/Layout/Layout_german.lst", b.bytes);
        mEngine->StringList()->Init(mEngine.get(), ELANGUAGE_GERMAN);
        // Goes back before the assertion, so that a failed set-up does not leave later cases in
        // the temporary folder.
        QDir::setCurrent(mOldDir);
        ASSERT_TRUE(mEngine->StringList()->IsInit());
    }

    CGL_ToolDraw mDrawTool;
    CGL_ToolDraw mFlyTool;
    CMessKreisList mMeasures;
    QTemporaryDir mLabelDir;
    QString mOldDir;
};
} // namespace

TEST_F(UserOpsGl, FlagMapBothWays)
{
    EXPECT_EQ(mEngine->GetMapId("OrthodromBt"), 0); // before InitFlagMap
    // Names are known only after this call. Until then a lookup gives 0, the same answer as for an
    // unknown or null name, so a named flag needs a number other than 0.
    mEngine->InitFlagMap();
    struct Case {
        const char *name;
        int flag;
    };
    const Case cases[] = {{"OrthodromBt", 35}, {"Opt_Halo", 42},     {"LegMeeresNaBt", 21}, {"InfoLayer", 46},
                          {"LegGradnetzBt", 9}, {"ProfileButton", 40}, {"Unbekannt", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mEngine->GetMapId(c.name), c.flag) << c.name;
    EXPECT_STREQ(mEngine->GetMapName(35), "OrthodromBt");
    EXPECT_EQ(mEngine->GetMapName(45), nullptr);
    EXPECT_EQ(mEngine->GetMapName(0), nullptr);
    EXPECT_EQ(mEngine->GetMapId(nullptr), 0);
    const char *names[] = {"LegGradnetzBt", "LegStaatsGrBt", "LegRegionGrBt", "LegAutobahnBt", "LegFernstrBt",
                           "LegHauptstrBt", "LegSonstigeBt", "LegEinbahnBt", "LegMeeresNaBt", "LegStaatsNaBt",
                           "LegRegionNaBt", "LegLandschNaBt", "LegBergMeerBt", "LegGewaessNaBt", "LegMeerBodNaBt",
                           "Leg3MillionBt", "Leg1bis3MillBt", "Leg500000Bt", "Leg100000Bt", "Leg20000Bt",
                           "LegU20000Bt", "LegCapitals1Bt", "LegCapitals2Bt", "LegTownNames", "PhysischKbt",
                           "SatbildBt", "Opt_Halo", "Opt_Cross", "Opt_Stars", "Opt_Interactions", "OrthodromBt",
                           "LoxodromBt", "GrosskreisBt", "KilometerBt", "MeilenBt", "ProfileButton", "InfoLayer"};
    // Collects the numbers to show that no two of the 37 names share one: a shared number would
    // leave the set smaller than the list.
    std::set<int> flags;
    for (const char *name : names) {
        const int flag = mEngine->GetMapId(name);
        ASSERT_NE(flag, 0) << name;
        EXPECT_STREQ(mEngine->GetMapName(flag), name);
        flags.insert(flag);
    }
    EXPECT_EQ(flags.size(), 37u);
}

TEST_F(UserOpsGl, ActiveFlagsUpTo51)
{
    // Clears whatever the engine started with, so that the list can hold only the flags set here.
    for (int n = 0; n < 64; ++n)
        mEngine->ClrFlag(n);
    for (int n : {2, 9, 51})
        mEngine->SetFlag(n, true);
    // The 99 is there to vanish: GetActiveFlags replaces the contents of the vector and does not
    // add to them.
    std::vector<int> flags = {99};
    mEngine->GetActiveFlags(&flags);
    EXPECT_EQ(flags, (std::vector<int>{2, 9, 51}));
    // 52 lies just past the last number reported and must not show up. 0 is set last but comes
    // first, because the list runs in ascending order.
    mEngine->SetFlag(52, true);
    mEngine->SetFlag(0, true);
    mEngine->GetActiveFlags(&flags);
    EXPECT_EQ(flags, (std::vector<int>{0, 2, 9, 51}));
}

TEST_F(UserOpsGl, ToolModesAreSavedOnTheDrawingTool)
{
    Attach();
    mEngine->RestoreToolMode(); // consume what an earlier case may have left
    mEngine->SetToolMode(TOOLMODE_POLY);
    mEngine->SetAktDrawTool(1); // the fly-path tool is active: modes still go to the drawing tool
    mEngine->SaveToolMode();
    mEngine->SetToolMode(TOOLMODE_CURSOR);
    EXPECT_EQ(mDrawTool.mToolMode, TOOLMODE_CURSOR);
    mEngine->RestoreToolMode();
    EXPECT_EQ(mDrawTool.mToolMode, TOOLMODE_POLY);
    // The first RestoreToolMode used up the saved mode, so the second one changes nothing and the
    // mode set here stays.
    mEngine->SetToolMode(TOOLMODE_MESSEN);
    mEngine->RestoreToolMode();
    EXPECT_EQ(mDrawTool.mToolMode, TOOLMODE_MESSEN);
    EXPECT_EQ(mFlyTool.mToolMode, TOOLMODE_FREIHAND);

    // Setting a mode ends the current polygon.
    mEngine->SetAktDrawTool(0);
    SToolProperty *pen = mDrawTool.NewProperty(kBlue, 2);
    mEngine->ToolPenDown(pen);
    mEngine->ToolPenSetVertex(10, 50, 6372.5);
    ASSERT_NE(mDrawTool.mCurrentPoly, nullptr);
    // The vertex holds its height in globe units, on a sphere of radius 25: 6372.5 / 254900 =
    // 0.025.
    EXPECT_DOUBLE_EQ(mDrawTool.mCurrentPoly->mVertices[0].z, 0.025);
    mEngine->SetToolMode(TOOLMODE_POLY);
    EXPECT_EQ(mDrawTool.mCurrentPoly, nullptr);
    EXPECT_FALSE(mEngine->IsPolygonToolActive());
}

TEST_F(UserOpsGl, PenOnTheActiveTool)
{
    Attach();
    mEngine->SetAktDrawTool(1);
    // Set on the tool itself, since SetToolMode goes to the drawing tool even while the fly-path
    // tool is active.
    mFlyTool.mToolMode = TOOLMODE_FLUGPFAD;
    mEngine->ToolPenDown(mFlyTool.NewProperty(kBlue, 2));
    mEngine->ToolPenSetVertex(1, 2, 0);
    mEngine->ToolPenSetVertex(5, 2, 0);
    mEngine->ToolPenUp();
    ASSERT_EQ(mFlyTool.mPolygonList.size(), 1u);
    EXPECT_EQ(mFlyTool.mPolygonList[0]->mVertices.size(), 2u);
    EXPECT_TRUE(mDrawTool.mPolygonList.empty());
    // The fill goes to the drawing tool whichever is active.
    EXPECT_FALSE(mEngine->ToolTessPoly());
    // Three corners give the drawing tool an area to fill. Until now its list was empty and the
    // call returned false, although the fly-path tool already had a line.
    Line(mDrawTool, {{86, -2}, {94, -2}, {94, 2}});
    EXPECT_TRUE(mEngine->ToolTessPoly());
    EXPECT_NE(mDrawTool.mPolygonList[0]->mFill, nullptr);
}

TEST_F(UserOpsGl, SelectionEditsRequestARedraw)
{
    Attach();
    CGL_ToolDraw::Polygon *line = Line(mDrawTool, {{86, -2}, {94, 2}});
    // The line runs evenly from 86, -2 to 94, 2, so its middle at 90, 0 is a point where a click
    // must hit it.
    const CVector2<double> centre = Window(90, 0);
    ASSERT_TRUE(mEngine->UserLineClicked(int(centre.x), int(centre.y)));
    EXPECT_EQ(mDrawTool.mSelectedPoly, line);
    const float red[4] = {1, 0, 0, 0.2f};
    // Lambdas without captures turn into plain function pointers. Each takes the colour, needed or
    // not, so that they all fit one type.
    struct Step {
        const char *name;
        void (*run)(CG3D_Engine &, const float *);
    };
    const Step steps[] = {
        {"colour", [](CG3D_Engine &e, const float *c) { e.ChangeSelectedColor(c); }},
        {"width", [](CG3D_Engine &e, const float *) { e.ChangeSelectedLineWidth(5); }},
        {"transparency", [](CG3D_Engine &e, const float *) { e.ChangeSelectedTransparency(0.5f); }},
        {"delete last", [](CG3D_Engine &e, const float *) { e.ToolDeleteLast(); }},
    };
    for (const Step &s : steps) {
        // Cleared before each step, so that every edit has to raise the flag itself. The deletion
        // runs last because the other steps need the selected line.
        mEngine->ClrFlag(EG3D_FLAG_REDRAW);
        s.run(*mEngine, red);
        EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW)) << s.name;
        if (std::strcmp(s.name, "colour") == 0) {
            EXPECT_EQ(line->mColor.r, 1.0f);
            // The colour passed in has alpha 0.2, yet the line ends up with 1: ChangeSelectedColor
            // does not take over the alpha it is given.
            EXPECT_EQ(line->mColor.a, 1.0f);
        }
    }
    EXPECT_TRUE(mDrawTool.mPolygonList.empty());
    // The selection has to go with the line, or mSelectedPoly would point to a deleted polygon.
    EXPECT_EQ(mDrawTool.mSelectedPoly, nullptr);
}

TEST_F(UserOpsGl, CutUserLineCountsYFromTheTop)
{
    Attach();
    // A row at window height 570 across the window.
    const double lat = std::asin(((570.5 / kUserOpsSize) * 2.0 - 1.0) * 5.0 / 25.0) * 180.0 / M_PI;
    // The latitude comes from undoing the projection: 570.5 / 600 * 2 - 1 is about 0.9017, times 5
    // / 25 gives a sine of about 0.1803, which is about 10.39 degrees. One latitude for all points
    // makes the line level in the window.
    Line(mDrawTool, {{80, lat}, {83, lat}, {86, lat}, {89, lat}, {92, lat}, {95, lat}, {98, lat}});
    ASSERT_NEAR(Window(86, lat).y, 570.5, 0.5);
    // Longitude 87.5 lies midway between the vertices at 86 and 89, so the cut meets a segment and
    // not a vertex.
    const int x = int(Window(87.5, lat).x);
    EXPECT_FALSE(mEngine->CutUserLine(x, 570)); // window row 30: nothing there
    EXPECT_EQ(mDrawTool.mPolygonList.size(), 1u);
    // Row 30 from the top is 600 - 30 = 570 from the bottom, where the line runs. The cut leaves
    // two polygons in place of one.
    EXPECT_TRUE(mEngine->CutUserLine(x, 30));
    EXPECT_EQ(mDrawTool.mPolygonList.size(), 2u);
}

// The first argument of ToolDelete is a set of bits: 0x20 deletes the selected object of the kind
// named by the second argument, 0x01 the lines of the drawing tool, 0x02 the user texts, 0x04 the
// symbols, 0x08 the measuring points and 0x10 the lines of the fly-path tool. Bits can be combined
// in one call.
TEST_F(UserOpsGl, ToolDeleteOrder)
{
    Attach();
    CGL_ToolDraw::Polygon *flyLine = Line(mFlyTool, {{86, -2}, {94, 2}});
    Line(mDrawTool, {{86, -2}, {94, 2}});
    Line(mDrawTool, {{80, 5}, {82, 6}});
    mEngine->SetAktDrawTool(1);
    mFlyTool.mSelectedPoly = flyLine;
    mEngine->ToolDelete(0x21, EG3D_HOLD_LINE);
    EXPECT_TRUE(mFlyTool.mPolygonList.empty()); // the selected line of the active tool
    EXPECT_TRUE(mDrawTool.mPolygonList.empty()); // then every line of the drawing tool
    EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW));

    Line(mFlyTool, {{1, 1}, {2, 2}});
    mEngine->ToolDelete(0x10, EG3D_HOLD_NONE);
    EXPECT_TRUE(mFlyTool.mPolygonList.empty());

    // Without a fly-path tool 0x10 does nothing.
    CGL_ToolDraw alone;
    // Declared after the tool it is attached to and therefore destroyed before it, so the engine
    // does not outlive the tool.
    CG3D_Engine bare;
    bare.AttachUserContent(&alone, nullptr, nullptr);
    Line(alone, {{1, 1}, {2, 2}});
    bare.ToolDelete(0x10, EG3D_HOLD_NONE);
    EXPECT_EQ(alone.mPolygonList.size(), 1u);
    bare.ToolDelete(0x08 | 0x04 | 0x02, EG3D_HOLD_NONE); // nothing to delete: no crash
    EXPECT_EQ(alone.mPolygonList.size(), 1u);

    // Symbols: the held one, then all.
    mEngine->mSymbolTable = std::make_unique<CG3D_SymbolTable>();
    for (unsigned nr : {1u, 2u, 3u}) {
        auto entry = std::make_unique<CG3D_SymbolEntry>();
        entry->mNr = nr;
        mEngine->mSymbolTable->mSymbolList.push_back(std::move(entry));
    }
    // A plain pointer to an entry the list owns, so each deletion has to move it on or clear it.
    mEngine->mSymbolTable->mSelectedSymbol = mEngine->mSymbolTable->mSymbolList[1].get();
    mEngine->ToolDelete(0x20, EG3D_HOLD_SYMBOL);
    ASSERT_EQ(mEngine->mSymbolTable->mSymbolList.size(), 2u);
    // The selection passes to the entry that followed the deleted one: from 1, 2, 3 with 2
    // selected, 1 and 3 remain and 3 is selected. Its flag has to change along with the pointer.
    EXPECT_EQ(mEngine->mSymbolTable->mSelectedSymbol->mNr, 3u);
    EXPECT_TRUE(mEngine->mSymbolTable->mSelectedSymbol->mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    mEngine->ToolDelete(0x04, EG3D_HOLD_NONE);
    EXPECT_TRUE(mEngine->mSymbolTable->mSymbolList.empty());
    EXPECT_EQ(mEngine->mSymbolTable->mSelectedSymbol, nullptr);
}

TEST_F(UserOpsGl, MeasuringPointsAndTheirDeletion)
{
    Attach();
    mEngine->mProfileScale = 2.0f;
    mEngine->AddMessPoint(0, 0, 0);
    mEngine->AddMessPoint(90, 0, 254899);
    EXPECT_EQ(mEngine->MessPunkte(), 2);
    ASSERT_EQ(mEngine->mBlueCrosses.size(), 2u);
    // The height is profile scale * (height + 1) / 254900. With scale 2, height 0 gives 2 /
    // 254900, just above the sphere, and 254899 gives exactly 2.
    EXPECT_DOUBLE_EQ(mEngine->mBlueCrosses[0].mHeight, 2.0 / 254900.0);
    EXPECT_DOUBLE_EQ(mEngine->mBlueCrosses[1].mHeight, 2.0);
    mEngine->DrawToolLines();
    double total, loxo, last;
    mEngine->GetMeasureLengths(&total, &loxo, &last);
    // A quarter of the equator: 10010.36 km over pi / 2 corresponds to a radius of about 6372.8
    // km. With a single leg the total and the last length are equal.
    EXPECT_NEAR(total, 10010.36, 0.005);
    EXPECT_NEAR(last, 10010.36, 0.005);
    mEngine->ToolDelete(0x08, EG3D_HOLD_NONE);
    EXPECT_EQ(mEngine->MessPunkte(), 0);
    EXPECT_TRUE(mEngine->mBlueCrosses.empty());
    mEngine->GetMeasureLengths(&total, &loxo, &last);
    EXPECT_EQ(total, 0.0);
    EXPECT_EQ(loxo, 0.0);
    // Deleting the points resets the total and loxo but leaves the last length as it was, so a
    // value here does not mean that points exist.
    EXPECT_NEAR(last, 10010.36, 0.005);
}

TEST_F(UserOpsGl, CrossesOnlyNearTheViewCentre)
{
    Attach();
    mEngine->mCross = std::make_unique<CGL_Cross>();
    mEngine->mCross->mSize = 20;
    mEngine->mCross->Init("cross");
    mEngine->mFrontLong = 90;
    mEngine->mFrontLati = 0;
    mEngine->AddMessPoint(90.9, 0, 0); // about 100 km
    mEngine->AddMessPoint(153, 0, 0);  // about 7000 km
    // Marker values for the far cross: DrawBlueCrosses stores a window position for the crosses it
    // draws, so an unchanged 1, 2 shows that this one was skipped.
    mEngine->mBlueCrosses[1].mWindowX = 1;
    mEngine->mBlueCrosses[1].mWindowY = 2;
    ClearFrame();
    LoadWindowView();
    mEngine->DrawBlueCrosses();
    const CG3D_BlueCross &near = mEngine->mBlueCrosses[0];
    const CVector3<double> p = CMessKreis::GlobePoint(90.9, 0, 25.0 + near.mHeight);
    double wx, wy, wz;
    // Uses the engine's own matrices and viewport on the same globe point, which is why the
    // comparison can be as tight as EXPECT_DOUBLE_EQ.
    gluProject(p.x, p.y, p.z, mEngine->mModelview, mEngine->mProjection, mEngine->mViewport, &wx, &wy, &wz);
    EXPECT_DOUBLE_EQ(near.mWindowX, wx);
    EXPECT_DOUBLE_EQ(near.mWindowY, wy);
    EXPECT_EQ(mEngine->mBlueCrosses[1].mWindowX, 1.0);
    EXPECT_EQ(mEngine->mBlueCrosses[1].mWindowY, 2.0);
    int blue = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            unsigned char rgba[4];
            // gluProject and glReadPixels both count y from the lower edge, so the position needs
            // no flipping. The block of 7 x 7 pixels leaves room for rounding and for the shape of
            // the cross.
            glReadPixels(int(wx) + dx, int(wy) + dy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            blue += rgba[2] > 200 && rgba[0] < 50;
        }
    }
    EXPECT_GT(blue, 3);
    // The pixel at the marker position 1, 2 has to stay free of blue, or the far cross was drawn
    // there after all.
    unsigned char corner[4];
    glReadPixels(1, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    EXPECT_EQ(corner[2], 0);
}

TEST_F(UserOpsGl, SelectedBoxOnlyWithoutFlypathMode)
{
    Attach();
    Line(mDrawTool, {{86, -2}, {94, 2}});
    // The line passes through the window centre, where y is 300 whether counted from the top or
    // from the bottom.
    ASSERT_TRUE(mEngine->UserLineClicked(300, 300));
    LoadWindowView();
    // Counts pixels with strong green. The blue line has none, so in this frame green stands for
    // the selection box.
    const auto greenPixels = [this] {
        const std::vector<unsigned char> pixels = Frame();
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            n += pixels[i + 1] > 200;
        return n;
    };
    for (EFlypathMode mode : {EFLYPATHMODE_FLY, EFLYPATHMODE_PAUSE, EFLYPATHMODE_NONE}) {
        ClearFrame();
        mEngine->SetFlypathMode(mode);
        mEngine->DrawSelectedPolys();
        if (mode == EFLYPATHMODE_NONE)
            EXPECT_GT(greenPixels(), 100);
        else
            EXPECT_EQ(greenPixels(), 0) << mode;
    }
}

TEST_F(UserOpsGl, FlyPathDrawnDuringAFlightOnlyWhenShown)
{
    Attach();
    // Set before Line, so that the polygon made there becomes a fly path.
    mFlyTool.mNewPolygonFlags = EPOLY_FLAG_FLYPATH;
    Line(mFlyTool, {{86, -2}, {90, 2}, {94, -2}});
    LoadGlobeView(*mEngine);
    // Orange means red above 100, green about half of red and hardly any blue: 200, 100, 0 counts,
    // while the blue asked for in Line does not.
    const auto orangePixels = [this] {
        const std::vector<unsigned char> pixels = Frame();
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            n += pixels[i] > 100 && std::abs(2 * pixels[i + 1] - pixels[i]) < 30 && pixels[i + 2] < 30;
        return n;
    };
    struct Case {
        bool shown;
        EFlypathMode mode;
        bool drawn;
    };
    // The path is hidden in one combination only: a running flight with mShowFlypath false. When
    // paused or without a flight it is drawn even though the switch is off.
    for (const Case &c : {Case{false, EFLYPATHMODE_FLY, false}, Case{true, EFLYPATHMODE_FLY, true},
                          Case{false, EFLYPATHMODE_PAUSE, true}, Case{false, EFLYPATHMODE_NONE, true}}) {
        ClearFrame();
        mEngine->mShowFlypath = c.shown;
        mEngine->SetFlypathMode(c.mode);
        mEngine->DrawToolLines();
        EXPECT_EQ(orangePixels() > 50, c.drawn) << c.shown << " " << c.mode;
    }
}

TEST_F(UserOpsGl, RotationIntoAFullTurn)
{
    struct Case {
        double in, out;
        bool reversed;
    };
    // Whole turns are added or taken away: -150 + 360 = 210, 450 - 360 = 90, and -720 becomes 0.
    // 360 itself stays 360. Labels are to be reversed at 200 and 210, but not at 0, 90, 330 or
    // 360.
    const Case cases[] = {{-150, 210, true}, {450, 90, false}, {-30, 330, false}, {360, 360, false},
                          {-720, 0, false}, {200, 200, true}};
    // Without labels only the heading changes.
    for (const Case &c : cases) {
        mEngine->mRotation = c.in;
        mEngine->RotationChanged();
        EXPECT_EQ(mEngine->mRotation, c.out) << c.in;
        EXPECT_FALSE(mEngine->StringList()->GetReverse());
    }
    SetUpLabels();
    // Category 1 is the one the three records carry; it is switched on so that they can be chosen
    // at all.
    mEngine->SwitchLayoutKat(EStringKat(1), true);
    mEngine->mLevel = 0;
    CGL_StringList *labels = CGL_StringListInterface::LayoutList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        // The reading direction carries over from case to case. It changes at -150, 450 and 200,
        // where all three labels are chosen again; at -30, 360 and -720 it stays and the emptied
        // choice remains empty.
        const bool before = mEngine->StringList()->GetReverse();
        labels->CheckVisible(nullptr, 0, 0, 1); // nothing in range at distance 0: an empty choice
        mEngine->mRotation = c.in;
        mEngine->RotationChanged();
        EXPECT_EQ(mEngine->StringList()->GetReverse(), c.reversed);
        // The labels are chosen again (and so reversed) only when the reading direction changed.
        EXPECT_EQ(labels->VisibleStrings().size(), c.reversed != before ? 3u : 0u);
        if (c.reversed != before) {
            EXPECT_EQ(labels->At(0)->mReversed, c.reversed);
        }
    }
}

TEST_F(UserOpsGl, LabelSearchAndUserTexts)
{
    // Before the service is set up every operation does nothing.
    EXPECT_EQ(mEngine->FindLayoutStrings("Rhein"), 0);
    EXPECT_EQ(mEngine->GetFirstFoundString(), -1);
    const CVector2<double> here(8.0, 50.0);
    mEngine->AddUserText("Hier", &here, 100);
    std::vector<SUserText> texts;
    mEngine->GetUserText(texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(mEngine->DeleteselectedUserString());
    EXPECT_EQ(mEngine->GetLayoutStringName(100000), "??");

    SetUpLabels();
    EXPECT_EQ(mEngine->FindLayoutStrings("Rhein"), 2);
    // The declarators are evaluated from left to right, so the first hit is fetched before the
    // next one. "Rhein" also finds "Rheingau", which makes two hits.
    const int first = mEngine->GetFirstFoundString(), second = mEngine->GetNextFoundString();
    EXPECT_EQ(mEngine->GetLayoutStringName(first), "Rhein");
    EXPECT_EQ(mEngine->GetLayoutStringName(second), "Rheingau");
    EXPECT_EQ(mEngine->GetNextFoundString(), -1);
    EXPECT_EQ(mEngine->FindLayoutStrings("Main"), 1);
    EXPECT_EQ(mEngine->GetLayoutStringName(mEngine->GetFirstFoundString()), "Main");
    EXPECT_EQ(mEngine->GetNextFoundString(), -1);
    EXPECT_EQ(mEngine->FindLayoutStrings("Elbe"), 0);
    // A search without hits also drops those of the search before, so "Main" is no longer
    // returned.
    EXPECT_EQ(mEngine->GetFirstFoundString(), -1);
    EXPECT_TRUE(mEngine->SetLayoutStringVisible(first, true));
    // The record was written with a lower limit of 0, so the 200 does not come from the file.
    EXPECT_EQ(mEngine->GetLayoutStringGrenzeVon(first), 200u);
    std::string category;
    EXPECT_TRUE(mEngine->GetLayoutStringKategorie(first, &category));
    double lon = 0, lat = 0;
    EXPECT_TRUE(mEngine->GetLayoutStringPosition(first, &lon, &lat));

    // User texts: placed, selected, deleted one by one and all together.
    mEngine->mAbstandErde = 1200;
    mEngine->AddUserText("Hier", &here, 100);
    mEngine->GetUserText(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].mText, "Hier");
    EXPECT_DOUBLE_EQ(texts[0].mLongitude, 8.0);
    EXPECT_DOUBLE_EQ(texts[0].mScale, 0.01);
    mEngine->ClrFlag(EG3D_FLAG_REDRAW);
    // No click is needed before this: a newly added text is the selected one, which ModifyString
    // and the deletion below act on.
    mEngine->ModifyString(EMODIFY_ENLARGE);
    EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_TRUE(mEngine->DeleteselectedUserString());
    // The deletion leaves nothing selected, so a second call has nothing to remove and returns
    // false.
    EXPECT_FALSE(mEngine->DeleteselectedUserString());
    mEngine->AddUserText("Dort", &here, 0);
    mEngine->AddUserText("Da", &here, 0);
    mEngine->ToolDelete(0x20, EG3D_HOLD_USERTEXT); // the selected text: "Da"
    // Emptied before each new query, so that entries from the last one cannot pass for a result.
    texts.clear();
    mEngine->GetUserText(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].mText, "Dort");
    mEngine->ToolDelete(0x02, EG3D_HOLD_NONE);
    texts.clear();
    mEngine->GetUserText(texts);
    EXPECT_TRUE(texts.empty());

    // A language whose file is missing keeps the labels and says so.
    TraceRecorder::clear();
    // Write did make an English file, but in the temporary folder. SetUpLabels has since gone back
    // to the old folder, so the relative path leads nowhere.
    EXPECT_FALSE(mEngine->ChangeStringListLanguage(ELANGUAGE_ENGLISH));
    EXPECT_EQ(mEngine->GetLayoutStringName(first), "Rhein");
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error),
              std::vector<std::string>{"Die Beschriftungsdatei fehlt: Resource1x/Layout/Layout.lst"});
}
