// Town labels: storage, the town filter, overlap removal, label rectangles and glyphs,
// segments to request and draw, occlusion, roll-over, hit test, scale and dump.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "COsmApi.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "GlobeFeedbackTyped.h"
#include "TraceRecorder.h"

#include <QFile>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The width and height are equal, so the aspect ratio is 1 and a point at the view centre projects
// to pixel (200, 200). The label rectangle test counts on that centre.
constexpr int kTownsWidth = 400;
constexpr int kTownsHeight = 400;

// Every printable glyph 10 x 16 pixels; the class symbols at their tableau rectangles.
void SetUpTableau(CGL_FontTableau *tableau)
{
    tableau->mWidth = 512;
    tableau->mHeight = 512;
    // Glyphs lie in a grid of 16-pixel cells, 32 to a row. 'A' (65) falls in column 1 of row 2, so
    // its rectangle is (16, 32) to (26, 48). Codes below 32 are not set, which leaves row 0 free
    // for the last symbol at (0, 0).
    for (int c = 32; c < 127; ++c)
        tableau->Rect(c, (c % 32) * 16, (c / 32) * 16, (c % 32) * 16 + 10, (c / 32) * 16 + 16);
    const int symbols[7][4] = {{180, 249, 196, 261}, {209, 249, 223, 261}, {237, 249, 252, 263},
                               {266, 249, 279, 263}, {294, 249, 307, 263}, {323, 249, 334, 263},
                               {0, 0, 10, 10}};
    // The seven symbols take the codes 163 to 169. Code 166 is index 3, 279 - 266 = 13 wide and
    // 263 - 249 = 14 high, the size the label rectangle test expects for class 4.
    for (int i = 0; i < 7; ++i)
        tableau->Rect(163 + i, symbols[i][0], symbols[i][1], symbols[i][2], symbols[i][3]);
}

class TownsGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // A framebuffer object can be created only with a current OpenGL context, so the base
        // set-up runs first.
        GlTestContext::SetUp();
        // The depth attachment is needed by the occlusion test, which draws a wall into the depth
        // buffer and then tests the towns against it.
        mFrame = std::make_unique<QOpenGLFramebufferObject>(kTownsWidth, kTownsHeight, QOpenGLFramebufferObject::Depth);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws into a
        // frame that could not be bound.
        ASSERT_TRUE(mFrame->bind());
        GlobalSetWindow(kTownsWidth, kTownsHeight);
        GlobalSetPanelHeight(0);
        SetGlobalRetinaScaleFactor(1.0f);
        TraceRecorder::setWindowHeight(kTownsHeight);
        TraceRecorder::clear();
        gTownScale = 1.0f;
        glViewport(0, 0, kTownsWidth, kTownsHeight);
        LookAt(0.0, 0.0, 75.0);
        // This distance feeds the town filter and is separate from the 75 units of the camera. The
        // filter's last step lies at 100, where even a population of 1 passes.
        mEngine.mAbstandErde = 50.0; // every population passes
        // Flags 24 to 29 switch the town classes 1 to 6, flag = 23 + class. With one of them off,
        // towns of that class would be missing from the labels.
        for (int flag = 24; flag <= 29; ++flag)
            mEngine.SetFlag(flag, true);
        // MakeTown measures its labels from this tableau, so the glyph rectangles must be in place
        // before a test makes its first town.
        SetUpTableau(&mTowns().mFontTableau1);
    }

    void TearDown() override
    {
        // Scale and retina factor are globals that tests change and may leave changed when an
        // assertion ends them early, so they are put back here for the next test.
        gTownScale = 1.0f;
        SetGlobalRetinaScaleFactor(1.0f);
        // Deleting the framebuffer object needs its context, so it goes before the base class
        // tears down.
        mFrame.reset();
        GlTestContext::TearDown();
    }

    CG3D_TownEngine &mTowns() { return *mEngine.mTownEngine; }

    // A perspective view from `distance` model units out over (lon, lat), saved as the frame's matrices.
    void LookAt(double lon, double lat, double distance)
    {
        // The globe's axes: longitude 0, latitude 0 lies on negative x, longitude 90 on positive z
        // and the north pole on positive y. LookAt(0, 0, 75) therefore puts the eye at (-75, 0,
        // 0). The latitude must stay off 90 and -90, where the line of sight is parallel to the up
        // vector and gluLookAt has no defined result.
        const double l = lon * M_PI / 180, p = lat * M_PI / 180;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, double(kTownsWidth) / kTownsHeight, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(-distance * std::cos(p) * std::cos(l), distance * std::sin(p), distance * std::cos(p) * std::sin(l),
                  0, 0, 0, 0, 1, 0);
        // Reads the matrices just set, so it must follow gluLookAt and come before
        // WindowProjection replaces them. The towns are projected later with this saved copy.
        mEngine.GetMatrices();
        mEngine.mFrontLong = lon;
        mEngine.mFrontLati = lat;
    }

    // Window pixels as the 2D pass draws them.
    static void WindowProjection()
    {
        // One unit is one pixel with the origin at the lower left, so feedback coordinates can be
        // compared with label rectangles directly. The perspective view is not lost, as mEngine
        // holds its own copy of those matrices.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kTownsWidth, 0, kTownsHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // A town of the tableau; the engine owns it once AddTown took it.
    CTown *MakeTown(unsigned id, const char *name, int population, float lon, float lat, uint8_t flags = 0)
    {
        auto *town = new CTown;
        town->mId = id;
        town->SetNameAndPopulation(name, population);
        town->mLongitude = lon;
        town->mLatitude = lat;
        town->mFlags = flags;
        town->mFontTableau = &mTowns().mFontTableau1;
        // Measures the label from the name, the class symbol and the tableau, so it must come
        // after they are set. "Ab" in class 4 gives 13 + 10 + 10 = 33 pixels.
        town->CalcRect();
        return town;
    }

    // Stores the towns in one segment and draws that segment.
    void StoreAndShow(const std::vector<CTown *> &towns, const CSegment &segment = CSegment(5, 2, 2, 1))
    {
        // AddTown takes no segment argument: towns are listed under the segment inserted before
        // them, so this call has to come first. A segment that is already known may be passed
        // again to add more towns to it.
        mTowns().InsertSegment(segment);
        for (CTown *town : towns)
            if (!mTowns().AddTown(town))
                delete town;
        mTowns().CreateDrawingVector({segment}, segment.mLevel);
    }

    std::vector<GlobeFeedbackPrimitive> DrawLabels()
    {
        LookAtSaved();
        // Captures the primitives through OpenGL feedback instead of reading pixels. In this
        // format a vertex holds x, y, z at 0 to 2, red to alpha at 3 to 6 and the texture
        // coordinates after them.
        return CaptureTyped([this] { mTowns().DrawTowns(mEngine); }, GL_3D_COLOR_TEXTURE);
    }

    void LookAtSaved() { WindowProjection(); }

    CG3D_Engine mEngine;
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

// Lower-left corners of the drawn glyph quads.
std::vector<std::pair<float, float>> QuadCorners(const std::vector<GlobeFeedbackPrimitive> &primitives)
{
    std::vector<std::pair<float, float>> corners;
    for (const auto &p : primitives) {
        // Leaves out lines, such as the underline of a capital.
        if (p.kind != GlobeFeedbackPrimitive::Polygon)
            continue;
        float x = 1e9f, y = 1e9f;
        for (const auto &v : p.vertices) {
            // Rounding takes out the small float error of the transformation, so that corners can
            // be compared exactly with whole pixels.
            x = std::min(x, std::round(v[0]));
            y = std::min(y, std::round(v[1]));
        }
        // The driver may return a quad as two triangles. Both halves of an upright rectangle have
        // its full bounding box and so give the same corner, which is kept once. Two glyphs at the
        // same rounded corner would also count as one.
        if (std::find(corners.begin(), corners.end(), std::make_pair(x, y)) == corners.end())
            corners.emplace_back(x, y);
    }
    return corners;
}

TEST_F(TownsGl, TownsAreStoredOnceAndListedPerSegment)
{
    const CSegment a(5, 2, 2, 1), b(6, 2, 2, 1);
    EXPECT_TRUE(mTowns().InsertSegment(a));
    EXPECT_TRUE(mTowns().AddTown(MakeTown(7, "Adorf", 50000, 0, 0)));
    EXPECT_TRUE(mTowns().InsertSegment(b));
    // A second record with the stored id 7. The unique_ptr frees it, because a refused town stays
    // with its caller.
    std::unique_ptr<CTown> again(MakeTown(7, "Adorf", 50000, 0, 0));
    EXPECT_FALSE(mTowns().AddTown(again.get())); // the caller keeps its record
    EXPECT_FALSE(mTowns().InsertSegment(a));
    EXPECT_TRUE(mTowns().HasSegment(a));
    // Differs from the stored b in its type alone, so it is not found, while kAnyType in the next
    // check matches whatever type is stored.
    EXPECT_TRUE(mTowns().HasSegment(CSegment(6, 2, 2, 4)) == false);
    EXPECT_TRUE(mTowns().HasSegment(CSegment(6, 2, 2, CSegment::kAnyType)));
    EXPECT_EQ(mTowns().TownCount(), 1u);

    // Both segments list town 7, yet one label must result, or the name would be drawn twice in
    // the same place.
    mTowns().CreateDrawingVector({a, b}, 2);
    WindowProjection();
    mTowns().DrawTowns(mEngine);
    ASSERT_EQ(mTowns().Labels().size(), 1u);
    // Sets a roll-over town first, so that the reset below has one to forget. Keeping it would
    // leave a pointer to a town that is no longer stored.
    ASSERT_TRUE(mTowns().TestTownRollover(int(mTowns().Labels()[0].mRect.left) + 1,
                                          int(mTowns().Labels()[0].mRect.top) + 1));

    mTowns().ResetTowns();
    EXPECT_EQ(mTowns().TownCount(), 0u);
    EXPECT_TRUE(mTowns().Labels().empty());
    EXPECT_EQ(mTowns().RolloverTown(), nullptr);
    EXPECT_FALSE(mTowns().HasSegment(a));
}

// The store keeps at most its bound of towns: a new town pushes out the segment received
// longest ago with the towns only it lists; the drawn view's segment and a town another
// segment still lists stay, and a segment that went is asked for again.
TEST_F(TownsGl, TheTownStoreStaysWithinItsBoundAndDropsTheOldest)
{
    mTowns().SetMaxTowns(4);
    const CSegment view(1, 1, 2, 1), a(2, 1, 2, 1), b(3, 1, 2, 1), c(4, 1, 2, 1);
    const auto store = [this](const CSegment &segment, std::initializer_list<unsigned> ids) {
        mTowns().InsertSegment(segment);
        for (unsigned id : ids) {
            // Town 3 arrives twice, for a and for b. The second record is refused and freed, but b
            // still lists the stored one, which is why town 3 outlives a.
            CTown *town = MakeTown(id, "Adorf", 50000, 0, 0);
            if (!mTowns().AddTown(town))
                delete town;
        }
    };
    store(view, {1});
    // Marks the view's segment as drawn, which protects it below although it was received first.
    mTowns().CreateDrawingVector({view}, 2);
    store(a, {2, 3});
    store(b, {3, 4});
    // Towns 1 to 4, with the shared town 3 counted once: the store is exactly full and nothing has
    // been dropped yet.
    EXPECT_EQ(mTowns().TownCount(), 4u);
    store(c, {5});
    // The view's segment is the oldest but stays; "a" went, and with it town 2, not town 3 ("b" lists it).
    EXPECT_EQ(mTowns().TownCount(), 4u);
    EXPECT_TRUE(mTowns().HasSegment(view));
    EXPECT_FALSE(mTowns().HasSegment(a));
    EXPECT_TRUE(mTowns().HasSegment(b));
    // Before this the store holds 1, 3, 4 and 5. Making room for the new towns drops b, now the
    // oldest segment not drawn, and with it towns 3 and 4, which no other segment lists any more.
    // That leaves 1, 5, 6 and 7.
    store(c, {6, 7});
    EXPECT_LE(mTowns().TownCount(), 4u);
    EXPECT_FALSE(mTowns().HasSegment(b));
    EXPECT_TRUE(mTowns().HasSegment(c));
    EXPECT_TRUE(mTowns().HasSegment(view));

    WindowProjection();
    mTowns().DrawTowns(mEngine);
    ASSERT_EQ(mTowns().Labels().size(), 1u);
    EXPECT_EQ(mTowns().Labels()[0].mTown->mId, 1u);
    // The view and c are still held, so just the two dropped segments are queued, in the order of
    // the set.
    mTowns().NewVisibleSegments({view, a, b, c}, 2);
    const std::deque<CSegment> &queue = mTowns().LoadQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue[0].SamePosition(a) && queue[1].SamePosition(b));
}

TEST_F(TownsGl, TownFilterByDistanceFlagsAndClass)
{
    struct Row {
        double distance;
        int population;
        bool passes;
    };
    // The rows come in pairs on both sides of a step. The first two pairs hold the distance and
    // change the population; the others hold the population and move the distance by one. A limit
    // belongs to the nearer range: 99999 people pass at 500 and fail at 501.
    const Row rows[] = {{2001, 499999, false}, {2001, 500000, true},  {1500, 240000, false}, {1500, 260000, true},
                        {1000, 249999, true},  {1001, 249999, false}, {501, 99999, false},   {500, 99999, true},
                        {201, 49999, false},   {200, 49999, true},    {101, 4999, false},    {100, 1, true}};
    for (const Row &row : rows) {
        mEngine.mAbstandErde = row.distance;
        std::unique_ptr<CTown> town(MakeTown(1, "X", row.population, 0, 0));
        EXPECT_EQ(mTowns().TestTown(mEngine, *town), row.passes) << row.distance << " " << row.population;
    }

    mEngine.mAbstandErde = 50;
    for (int townClass = 1; townClass <= 6; ++townClass) {
        std::unique_ptr<CTown> town(MakeTown(1, "X", 10, 0, 0));
        // Overwrites the class that came from the population, so one small town can stand for each
        // class in turn. At distance 50 its population of 10 cannot be what rejects it.
        town->mClass = townClass;
        mEngine.ClrFlag(23 + townClass);
        EXPECT_FALSE(mTowns().TestTown(mEngine, *town)) << townClass;
        // Switches the class on again, so that the next pass has a single class off.
        mEngine.SetFlag(23 + townClass, true);
        EXPECT_TRUE(mTowns().TestTown(mEngine, *town)) << townClass;
    }
    std::unique_ptr<CTown> seventh(MakeTown(1, "X", 10, 0, 0));
    seventh->mClass = 7;
    // Class 7 has no flag in this range, so it must pass even with the six class flags off.
    for (int flag = 24; flag <= 29; ++flag)
        mEngine.ClrFlag(flag);
    EXPECT_TRUE(mTowns().TestTown(mEngine, *seventh));

    // Only capitals (30) or secondary capitals (31): nothing else counts.
    mEngine.mAbstandErde = 5000;
    // At distance 5000 a population of 10 is far below the 500000 needed beyond 2000, so the
    // capitals pass here by their flag and not by their size. The town of nine million fails
    // although its size would do.
    std::unique_ptr<CTown> capital(MakeTown(1, "C", 10, 0, 0, CTown::kCapital));
    std::unique_ptr<CTown> secondary(MakeTown(2, "S", 10, 0, 0, CTown::kSecondaryCapital));
    std::unique_ptr<CTown> big(MakeTown(3, "B", 9000000, 0, 0));
    mEngine.SetFlag(24, true);
    mEngine.SetFlag(30, true);
    EXPECT_TRUE(mTowns().TestTown(mEngine, *capital));
    EXPECT_FALSE(mTowns().TestTown(mEngine, *secondary));
    EXPECT_FALSE(mTowns().TestTown(mEngine, *big));
    // Flag 30 goes off before 31 comes on, so each restriction is tested alone.
    mEngine.ClrFlag(30);
    mEngine.SetFlag(31, true);
    EXPECT_FALSE(mTowns().TestTown(mEngine, *capital));
    EXPECT_TRUE(mTowns().TestTown(mEngine, *secondary));
}

// An idle globe draws frames of an unchanged view: they draw the labels of the last frame
// without building them again, and every change the labels depend on builds them anew.
TEST_F(TownsGl, LabelsAreBuiltAgainOnlyWhenTheViewOrTheTownsChange)
{
    const CSegment segment(5, 2, 2, 1);
    StoreAndShow({MakeTown(1, "Adorf", 90000, 0, 0), MakeTown(2, "Bstadt", 80000, 2, 1)}, segment);
    const size_t quads = QuadCorners(DrawLabels()).size();
    ASSERT_EQ(mTowns().Labels().size(), 2u);
    const int layouts = mTowns().LabelLayouts();
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(QuadCorners(DrawLabels()).size(), quads) << "an idle frame draws every label";
    EXPECT_EQ(mTowns().LabelLayouts(), layouts) << "idle frames build no labels";
    // An equal list of segments is set again. The rebuild has to depend on the content of the list
    // and not on the call being made.
    mTowns().CreateDrawingVector({segment}, segment.mLevel);
    DrawLabels();
    EXPECT_EQ(mTowns().LabelLayouts(), layouts) << "the same segments to draw";

    struct Change {
        const char *what;
        std::function<void()> apply;
        bool builds;
        size_t labels;
    };
    // The rows run in order on one engine and each starts from the state the row before left. At
    // distance 1500 the three towns of 70000 to 90000 people fail the filter, hence no labels. The
    // class of flag 24 holds none of them, so switching it off rebuilds the labels but keeps
    // three.
    const Change changes[] = {
        {"the view turned", [this] { LookAt(1.0, 0.5, 75.0); }, true, 2},
        {"a town arrived", [this] { StoreAndShow({MakeTown(3, "Cdorf", 70000, -2, -1)}, CSegment(5, 2, 2, 1)); }, true, 3},
        {"a class switched off", [this] { mEngine.ClrFlag(24); }, true, 3},
        {"the label scale", [] { gTownScale = 1.5f; }, true, 3},
        {"farther out", [this] { mEngine.mAbstandErde = 1500.0; }, true, 0},
        {"nothing to draw there", [this] { mEngine.mAbstandErde = 50.0; mTowns().CreateDrawingVector({}, 2); }, false, 0},
        {"the towns reset", [this] { mTowns().ResetTowns(); StoreAndShow({MakeTown(4, "Dheim", 60000, 0, 0)}); }, true, 1},
    };
    for (const Change &change : changes) {
        // Taken anew for each row, so that a change which causes two rebuilds fails as well as one
        // that causes none.
        const int before = mTowns().LabelLayouts();
        change.apply();
        DrawLabels();
        EXPECT_EQ(mTowns().LabelLayouts(), before + (change.builds ? 1 : 0)) << change.what;
        // Rows that build nothing are not checked for their label count, so the number in such a
        // row has no effect.
        if (change.builds) {
            EXPECT_EQ(mTowns().Labels().size(), change.labels) << change.what;
        }
    }
}

// Labels for the overlap removal: cells of 100 x 100 pixels in the 400 x 400 window.
struct Labels {
    // Held by pointer, so the town addresses stored in the labels stay valid when this vector
    // grows.
    std::vector<std::unique_ptr<CTown>> towns;
    std::vector<CTown2D> list;
    void Add(unsigned id, int population, float x1, float y1, float x2, float y2)
    {
        towns.push_back(std::make_unique<CTown>());
        towns.back()->mId = id;
        towns.back()->mPopulation = population;
        CTown2D label;
        label.mTown = towns.back().get();
        label.mRect.Set(x1, y1, x2, y2);
        list.push_back(label);
    }
    std::vector<bool> Superseded()
    {
        // Works in place and sets mSuperseded in the list. The result keeps the order in which the
        // labels were added, not the order of population.
        CG3D_TownEngine::CalcSupersession(list);
        std::vector<bool> result;
        for (const CTown2D &label : list)
            result.push_back(label.mSuperseded);
        return result;
    }
};

TEST_F(TownsGl, SmallerTownsGiveWayWhereLabelsOverlap)
{
    using V = std::vector<bool>;
    {
        Labels l; // the smaller first
        // The two rectangles share x 40 to 50 and y 20 to 30, so the town of 100000 gives way to
        // that of 200000.
        l.Add(1, 100000, 10, 10, 50, 30);
        l.Add(2, 200000, 40, 20, 80, 40);
        EXPECT_EQ(l.Superseded(), V({true, false}));
    }
    {
        Labels l; // the smaller second
        l.Add(2, 200000, 40, 20, 80, 40);
        l.Add(1, 100000, 10, 10, 50, 30);
        EXPECT_EQ(l.Superseded(), V({false, true}));
    }
    {
        Labels l; // equal populations: the earlier gives way; touching edges overlap
        l.Add(1, 5000, 10, 10, 50, 30);
        // Touches the first label in the single point (50, 30), which already counts as an
        // overlap.
        l.Add(2, 5000, 50, 30, 90, 50);
        EXPECT_EQ(l.Superseded(), V({true, false}));
    }
    {
        Labels l; // one town twice is never compared with itself; apart is apart
        l.Add(1, 5000, 10, 10, 50, 30);
        l.Add(1, 9000, 10, 10, 50, 30);
        // Starts at x 51, one pixel beyond the right edge at 50, so it stays although it has the
        // smallest population.
        l.Add(3, 1000, 51, 10, 60, 30);
        EXPECT_EQ(l.Superseded(), V({false, false, false}));
    }
    {
        Labels l; // more than a cell left of the window: never takes part
        // Both labels end left of x = -100, at -110 and -105. They overlap each other, yet neither
        // is hidden, because they are left out of the comparison.
        l.Add(1, 10, -260, 10, -110, 30);
        l.Add(2, 20, -250, 10, -105, 30);
        EXPECT_EQ(l.Superseded(), V({false, false}));
    }
    {
        Labels l; // reversed corners are ordered
        l.Add(1, 10, 50, 30, 10, 10);
        l.Add(2, 20, 40, 20, 80, 40);
        EXPECT_EQ(l.Superseded(), V({true, false}));
    }
    {
        // X spans cells 0 and 1 and loses to Y in cell 0; in cell 1 a hidden X hides nothing,
        // so the smaller Z it overlaps there stays.
        Labels l;
        // X and Y share x 60 to 70, where 100 loses to 200. X and Z share x 130 to 140, where Z
        // with 50 would lose if X were still shown. Cell 0 must be settled before cell 1 for this
        // result.
        l.Add(10, 100, 60, 10, 140, 30);  // X
        l.Add(11, 200, 55, 5, 70, 25);    // Y, cell 0 only
        l.Add(12, 50, 130, 20, 150, 40);  // Z, cell 1 only
        EXPECT_EQ(l.Superseded(), V({true, false, false}));
    }
}

TEST_F(TownsGl, LabelRectangleAndGlyphs)
{
    // Symbol 166 (class 4): 13 x 14 pixels; name glyphs 10 x 16.
    std::unique_ptr<CTown> town(MakeTown(1, "Ab", 200000, 0, 0, CTown::kCapital));
    ASSERT_EQ(town->mClass, 4);
    EXPECT_EQ(town->mSymbolWidth, 13);
    EXPECT_EQ(town->mSymbolHeight, 14);
    EXPECT_EQ(town->mLabelWidth, 33);
    const double centre = kTownsWidth / 2.0;

    CRectT<float> rect;
    double depth = 0;
    ASSERT_TRUE(mTowns().CreateTown2DRect(*town, mEngine, &rect, &depth, true));
    // The town lies at the view centre, pixel 200. Half the symbol, cut to whole pixels, is taken
    // off: 13 / 2 gives 6 and 14 / 2 gives 7, so the rectangle starts at (194, 193) and ends at
    // (227, 207) with the name.
    EXPECT_NEAR(rect.left, centre - 6, 1e-3);
    EXPECT_NEAR(rect.top, centre - 7, 1e-3);
    EXPECT_NEAR(rect.right, rect.left + 33, 1e-3);
    EXPECT_NEAR(rect.bottom, rect.top + 14, 1e-3);
    EXPECT_GT(depth, 0.0);
    EXPECT_LT(depth, 1.0);
    ASSERT_TRUE(mTowns().CreateTown2DRect(*town, mEngine, &rect, &depth, false));
    EXPECT_NEAR(rect.right, rect.left + 13, 1e-3);

    gTownScale = 1.5f;
    SetGlobalRetinaScaleFactor(2.0f);
    ASSERT_TRUE(mTowns().CreateTown2DRect(*town, mEngine, &rect, &depth, true));
    // With scale 1.5 and retina factor 2 the left edge is 200 - 9 = 191 and the top 200 - 10.5 +
    // 51 = 240.5. The height follows the town scale alone: 14 * 1.5 = 21.
    EXPECT_NEAR(rect.left, centre - 6 * 1.5, 1e-3);
    EXPECT_NEAR(rect.top, centre - 7 * 1.5 + 17 * 2 * 1.5, 1e-3);
    EXPECT_NEAR(rect.bottom - rect.top, 14 * 1.5, 1e-3);
    gTownScale = 1.0f;
    SetGlobalRetinaScaleFactor(1.0f);

    // Glyphs: symbol, then the name raised by the class's offset and set 2 pixels apart.
    CTown2D label;
    label.mTown = town.get();
    label.mRect.Set(100.7f, 50.2f, 133.7f, 64.2f);
    mTowns().SetTownColor(0.2f, 0.4f, 0.6f, 1.0f);
    WindowProjection();
    auto drawn = CaptureTyped([&] { mTowns().DrawTownElem(label, true); }, GL_3D_COLOR_TEXTURE);
    using P = std::pair<float, float>;
    // The corner (100.7, 50.2) is cut to (100, 50). After each glyph x moves on by its width less
    // 4 plus 2: 100 + 13 - 2 = 111, then 111 + 10 - 2 = 119. Class 4 raises the name by 1, from 50
    // to 51.
    EXPECT_EQ(QuadCorners(drawn), std::vector<P>({{100, 50}, {111, 51}, {119, 51}}));
    // The capital's underline: solid, black at alpha 0.7, length (x - x1) + 4.
    std::vector<const GlobeFeedbackPrimitive *> lines;
    for (const auto &p : drawn)
        if (p.kind == GlobeFeedbackPrimitive::Line || p.kind == GlobeFeedbackPrimitive::LineReset)
            lines.push_back(&p);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->vertices[0][0], 100.7f, 1e-3);
    // After the last glyph x stands at 119 + 10 - 2 = 127, so the line ends 4 pixels further, at
    // 131.
    EXPECT_NEAR(lines[0]->vertices[1][0], 100.7f + (127 - 100.7f) + 4, 1e-3);
    EXPECT_NEAR(lines[0]->vertices[0][1], 50.2f, 1e-3);
    EXPECT_NEAR(lines[0]->vertices[0][3], 0.0f, 1e-3);
    EXPECT_NEAR(lines[0]->vertices[0][6], 0.7f, 1e-2);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The underline is black, but the town colour must be current again afterwards, or the next
    // label would be drawn in black.
    EXPECT_FLOAT_EQ(colour[1], 0.4f);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 2.0f);

    // Names off: the symbol alone, no underline. Highlighted: glyphs 1.1 times larger,
    // advance trunc(x + w e - 4 e + 2).
    drawn = CaptureTyped([&] { mTowns().DrawTownElem(label, false); }, GL_3D_COLOR_TEXTURE);
    EXPECT_EQ(QuadCorners(drawn), std::vector<P>({{100, 50}}));
    // Replaces the flags, so the town is no longer a capital and gets the line of a secondary
    // capital.
    town->mFlags = CTown::kSecondaryCapital | CTown::kHighlighted;
    drawn = CaptureTyped([&] { mTowns().DrawTownElem(label, true); }, GL_3D_COLOR_TEXTURE);
    // 100 + 13 * 1.1 - 4.4 + 2 = 111.9 -> 111; 111 + 11 - 4.4 + 2 = 119.6 -> 119.
    EXPECT_EQ(QuadCorners(drawn), std::vector<P>({{100, 50}, {111, 51}, {119, 51}}));
    float symbolRight = 0;
    for (const auto &v : drawn.front().vertices)
        symbolRight = std::max(symbolRight, v[0]);
    EXPECT_FLOAT_EQ(symbolRight, 114.0f); // trunc(100 + 13 * 1.1)
    GLint pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(pattern, 0xCCCC);
    // The pattern itself may stay set, but stippling has to be off again, or later lines of other
    // passes would come out dashed.
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    // Class offsets of the names.
    const int offsets[] = {0, 0, 1, 1, 2, 1};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(CG3D_TownEngine::NameOffset(c), offsets[c - 1]);
}

TEST_F(TownsGl, SegmentsToRequestAndToDraw)
{
    mTowns().InsertSegment(CSegment(2, 1, 2, 1));
    mTowns().ResetTownRollover();
    // Four candidates for level 2: x = 2 is already stored and the last one belongs to level 3, so
    // x = 1 and x = 3 remain to be requested.
    const std::set<CSegment> visible = {CSegment(1, 1, 2, 1), CSegment(2, 1, 2, 1), CSegment(3, 1, 2, 1),
                                        CSegment(3, 1, 3, 1)};
    mTowns().NewVisibleSegments(visible, 2);
    ASSERT_EQ(mTowns().LoadQueue().size(), 2u);
    EXPECT_EQ(mTowns().LoadQueue()[0].mX, 1);
    EXPECT_EQ(mTowns().LoadQueue()[1].mX, 3);

    CSegment next;
    EXPECT_TRUE(mEngine.GetFirstLoadSeg(&next, 9));
    EXPECT_EQ(next.mX, 1);
    // The queued segment had type 1. The type asked for is written into the segment handed out.
    EXPECT_EQ(next.mType, 9);
    // A refused type must not use up the queue: the next call still gets x = 3.
    EXPECT_FALSE(mEngine.GetFirstLoadSeg(&next, 0));
    EXPECT_TRUE(mTowns().GetFirstLoadSeg(&next));
    EXPECT_EQ(next.mX, 3);
    EXPECT_FALSE(mTowns().GetFirstLoadSeg(&next));

    mTowns().CreateDrawingVector(visible, 2);
    ASSERT_EQ(mTowns().DrawSegments().size(), 1u);
    EXPECT_EQ(mTowns().DrawSegments()[0].mX, 2);

    // Tiles: keys (x, y, level, 8).
    std::deque<SOsmTile> tiles = {SOsmTile(9, 6, 33, 21, 0), SOsmTile(9, 6, 34, 21, 0), SOsmTile(9, 7, 34, 21, 0)};
    mTowns().InsertSegment(CSegment(34, 21, 6, CSegment::kAnyType));
    mTowns().NewVisibleSegmentsOsm(tiles, 6);
    ASSERT_EQ(mTowns().LoadQueue().size(), 1u);
    EXPECT_EQ(mTowns().LoadQueue()[0].mX, 33);
    EXPECT_EQ(mTowns().LoadQueue()[0].mType, CSegment::kAnyType);
    EXPECT_TRUE(mTowns().HasSegmentOsm(tiles[1]));

    // The visible tiles are static state of COsmApi, so they are cleared here and again at the end
    // to keep other tests independent.
    COsmApi::ResetClassStateForTest();
    COsmApi::CalcVisibleOsmTiles(6, 10.0, 51.0, 0.0);
    const auto &visibleTiles = COsmApi::GetVisibleOsmTiles();
    // Tile 1 is used below, so the list has to be long enough before it is indexed.
    ASSERT_GT(visibleTiles.size(), 2u);
    mTowns().InsertSegment(CSegment(visibleTiles[1].mX, visibleTiles[1].mY, 6, CSegment::kAnyType));
    mTowns().CreateDrawingVectorOsm();
    std::vector<CSegment> expected;
    // Tile (34, 21) was stored earlier and may be visible too, so the expected list is worked out
    // from the store instead of assuming one entry. Its order is that of the visible tiles.
    for (const SOsmTile &tile : visibleTiles)
        if (mTowns().HasSegmentOsm(tile))
            expected.emplace_back(tile.mX, tile.mY, tile.mLevel, CSegment::kAnyType);
    ASSERT_EQ(mTowns().DrawSegments().size(), expected.size());
    ASSERT_GE(expected.size(), 1u);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mTowns().DrawSegments()[i].mX, expected[i].mX);
        EXPECT_EQ(mTowns().DrawSegments()[i].mY, expected[i].mY);
    }
    COsmApi::ResetClassStateForTest();
}

TEST_F(TownsGl, AnsweredSegmentsStayKnownFailedOnesWaitTheirPause)
{
    int64_t now = 0;
    // The clock reads now by reference, so adding to now lets pauses run out without waiting.
    mTowns().Requests() = CSegmentRequests([&now] { return now; });
    const std::deque<SOsmTile> tiles = {SOsmTile(9, 6, 33, 21, 0), SOsmTile(9, 6, 34, 21, 0),
                                        SOsmTile(9, 6, 35, 21, 0)};
    mTowns().NewVisibleSegmentsOsm(tiles, 6);
    ASSERT_EQ(mTowns().LoadQueue().size(), 3u);
    CSegment empty, refused, lost;
    // Each call takes one segment off the queue, so the three are x = 33, 34 and 35 and count as
    // being under way from here on.
    ASSERT_TRUE(mEngine.GetFirstLoadSeg(&empty, 9));
    ASSERT_TRUE(mEngine.GetFirstLoadSeg(&refused, 9));
    ASSERT_TRUE(mEngine.GetFirstLoadSeg(&lost, 9));

    // No towns in the first, an error page for the second, no answer yet for the third.
    const QByteArray none = CServerMessages::TownMessage(8, {});
    EXPECT_EQ(mEngine.ProcessCacheData(none.constData(), none.size(), &empty), 8);
    const QByteArray page("<html>Bad Gateway</html>");
    EXPECT_EQ(mEngine.ProcessCacheData(page.constData(), page.size(), &refused), 15);
    // An answer without towns is still an answer. If the segment were not remembered, an empty
    // region would be requested again with each look at it.
    EXPECT_TRUE(mTowns().HasSegment(empty));
    EXPECT_FALSE(mTowns().HasSegment(refused));

    // Looking at the view again asks for nothing: one is known, one pauses, one is under way.
    mTowns().NewVisibleSegmentsOsm(tiles, 6);
    EXPECT_TRUE(mTowns().LoadQueue().empty());
    // The first pause is over, so the refused segment is due again, while the unanswered one is
    // still inside its longer wait.
    now += CSegmentRequests::kFirstPauseMs;
    mTowns().NewVisibleSegmentsOsm(tiles, 6);
    ASSERT_EQ(mTowns().LoadQueue().size(), 1u);
    EXPECT_EQ(mTowns().LoadQueue()[0].mX, refused.mX);
    // Now the wait for the third answer has run out too, so two are queued. The segment count
    // stays at 1, since failures never make a segment known.
    now += CSegmentRequests::kAnswerWaitMs;
    mTowns().NewVisibleSegmentsOsm(tiles, 6);
    EXPECT_EQ(mTowns().LoadQueue().size(), 2u);
    EXPECT_EQ(mTowns().SegmentCount(), 1u);
}

TEST_F(TownsGl, TownsBehindTerrainAreLeftOutOnTiltedViews)
{
    // Two towns seen from above; a depth-filled quad lies in front of the first.
    StoreAndShow({MakeTown(1, "West", 200000, -2, 0), MakeTown(2, "Ost", 200000, 2, 0)});
    WindowProjection();
    // Builds the two labels first; the steps below read the towns and their visibility through
    // them.
    mTowns().DrawTowns(mEngine);
    ASSERT_EQ(mTowns().Labels().size(), 2u);

    auto Drawn = [&] {
        WindowProjection();
        return QuadCorners(CaptureTyped([&] { mTowns().DrawTowns(mEngine); }, GL_3D_COLOR_TEXTURE)).size();
    };
    auto Occlude = [&](int readback, double tilt) {
        // Drawn leaves the pixel projection behind, so the saved perspective is loaded again. With
        // other matrices the wall would not stand in front of the town.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(mEngine.mProjection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(mEngine.mModelview);
        // Removes the wall of the previous call from the depth buffer.
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // Without culling the wall fills the depth buffer whichever way its corners run.
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUADS); // a wall between the eye and the western town
        // The eye is at x = -75 and the surface at x = -25. The sight line to the western town
        // crosses x = -40 at about z = -0.6, inside the wall's -3 to 0; the eastern one crosses at
        // +0.6 and stays free.
        glVertex3d(-40, -3, -3);
        glVertex3d(-40, 3, -3);
        glVertex3d(-40, 3, 0);
        glVertex3d(-40, -3, 0);
        glEnd();
        mEngine.mTilt = tilt;
        mEngine.mOcclusionReadback = readback;
        // Must follow the wall, as the town points are tested against the depth it left.
        mTowns().DrawTownPoints(mEngine);
    };

    Occlude(1, 22.5); // not tilted enough: no test, every label drawn
    EXPECT_FALSE(mTowns().mOcclusionTested);
    EXPECT_EQ(Drawn(), 2u); // names off: one symbol per label

    Occlude(0, 45); // no read-back: nothing learned yet, so nothing is shown as visible
    EXPECT_TRUE(mTowns().mOcclusionTested);
    EXPECT_FALSE(mTowns().Labels()[0].mTown->mVisible);
    EXPECT_FALSE(mTowns().Labels()[1].mTown->mVisible);

    Occlude(1, 45);
    const CTown *west = mTowns().Labels()[0].mTown;
    const CTown *east = mTowns().Labels()[1].mTown;
    // The first character of mName is the class symbol, so the readable name starts at index 1.
    EXPECT_STREQ(west->mName + 1, "West");
    EXPECT_FALSE(west->mVisible);
    EXPECT_TRUE(east->mVisible);
    EXPECT_EQ(Drawn(), 1u); // the eastern label only
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean writes[4];
    // The colour mask must be open again after the occlusion pass, or nothing drawn later would
    // reach the frame.
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    EXPECT_TRUE(writes[0] && writes[3]);
}

TEST_F(TownsGl, RolloverHitTestScaleAndDump)
{
    // Half a degree is about 3 pixels here, less than the width of a symbol, so the labels overlap
    // and the smaller town gives way. The ids are stored out of order for the dump below.
    StoreAndShow({MakeTown(3, "Big", 900000, 0, 0), MakeTown(1, "Small", 1000, 0.5f, 0)});
    WindowProjection();
    mTowns().DrawTowns(mEngine);
    ASSERT_EQ(mTowns().Labels().size(), 2u);
    const CTown2D &big = mTowns().Labels()[0];
    ASSERT_FALSE(big.mSuperseded);
    const int x = int(big.mRect.left), y = int(big.mRect.top); // the corner counts
    EXPECT_EQ(mTowns().InTown(x, y), big.mTown);
    EXPECT_EQ(mTowns().InTown(x - 1, y), nullptr);
    // The return value tells whether the highlight changed: true on entering the town, false while
    // moving inside it, true on leaving and false when there was nothing to clear.
    EXPECT_TRUE(mTowns().TestTownRollover(x, y));
    EXPECT_TRUE(big.mTown->mFlags & CTown::kHighlighted);
    EXPECT_FALSE(mTowns().TestTownRollover(x + 1, y + 1));
    EXPECT_TRUE(mTowns().TestTownRollover(1, 1)); // cleared
    EXPECT_FALSE(big.mTown->mFlags & CTown::kHighlighted);
    EXPECT_FALSE(mTowns().TestTownRollover(1, 1));
    mTowns().TestTownRollover(x, y);
    mTowns().NewVisibleSegments({}, 2); // a new set of segments clears the highlight
    EXPECT_EQ(mTowns().RolloverTown(), nullptr);
    // Hidden behind terrain, still found.
    big.mTown->mVisible = false;
    mTowns().mOcclusionTested = true;
    EXPECT_EQ(mTowns().InTown(x, y), big.mTown);

    // The scale starts at 1 from SetUp and runs through 1.5 and 2 back to 1.
    EXPECT_FLOAT_EQ(CG3D_TownEngine::SwitchTownScale(), 1.5f);
    EXPECT_FLOAT_EQ(CG3D_TownEngine::SwitchTownScale(), 2.0f);
    EXPECT_FLOAT_EQ(CG3D_TownEngine::SwitchTownScale(), 1.0f);

    QTemporaryDir dir;
    const std::string path = dir.filePath("towns.txt").toStdString();
    mTowns().DumpTowns(path.c_str());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The dump is sorted by id, not by arrival, and keeps the symbol byte in front of the name.
    // The literal is split before "Big" because B is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(text, QByteArray("Towns:2\n1 \xa8Small\n3 \xa5" "Big\n"));

    TraceRecorder::clear();
    // The directory "missing" does not exist, so the file cannot be opened. The dump must report
    // that once and create nothing.
    const std::string blocked = dir.filePath("missing/towns.txt").toStdString();
    mTowns().DumpTowns(blocked.c_str());
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error),
              std::vector<std::string>({"CG3D_TownEngine::DumpTowns: kann Datei nicht oeffnen"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(blocked)));
}

TEST_F(TownsGl, ATownThatCannotBeProjectedIsSkippedForTheFrame)
{
    // Eye at (-75, 0, 0): a town 50 units above longitude 0, latitude 0 lies in the eye.
    LookAt(0.0, 0.0, 75.0);
    CTown *inEye = MakeTown(1, "Auge", 200000, 0, 0);
    // The surface lies 25 units from the centre and this height adds 50, which puts the town
    // exactly at the eye. There the projected w is 0 and gluProject fails.
    inEye->mHeight = 12744990.0f;
    StoreAndShow({inEye, MakeTown(2, "Nah", 200000, 3, 0)});
    WindowProjection();
    mTowns().DrawTowns(mEngine);
    // One failed projection must cost just that label; the town at longitude 3 is still placed.
    ASSERT_EQ(mTowns().Labels().size(), 1u);
    EXPECT_EQ(mTowns().Labels()[0].mTown->mId, 2u);
    const auto traced = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(traced.begin(), traced.end(), "***** gluProject Error *****"), traced.end());
}

} // namespace
