// Drawing and picking placed symbols. The view is the orthographic one of the drawing-tool
// tests: globe-space -5..5 on a 500 x 500 viewport, looking at longitude 90, latitude 0,
// east to the right and north up.
#include "CG3D_SymbolTable.h"
#include "CGL_FontTableau.h"
#include "CMessKreis.h"
#include "GlobalMetrics.h"
#include "GlobeViewFrame.h"
#include "SRavaveParams.h"
#include "SymbolSheets.h"
#include "TraceRecorder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cmath>
#include <memory>

using namespace SymbolSheets;

namespace {
constexpr int kSymbolsSize = 500;
constexpr double kKmPerDegree = 6372.795491841688 * M_PI / 180.0;

class SymbolsGl : public GlobeViewFrame
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        SetUpFrame(kSymbolsSize);
        GlobalSetPanelHeight(0.0f);
        TraceRecorder::setWindowHeight(kSymbolsSize);
        SetGlobeView(&mParams);
        mParams.mFlags = mFlagWords;
        mParams.mFrontLong = 90.0;
        mParams.mFrontLati = 0.0;
        mParams.mAbstandErde = 1000.0;
        ASSERT_TRUE(mDir.isValid());
        WriteSigns(mDir.path(), 143);
        mTable.InitTrafficSigns(Path(mDir.path(), "signs1.png").c_str(), Path(mDir.path(), "signs2.png").c_str(),
                                Path(mDir.path(), "signs.txt").c_str());
        WriteSheet(mDir.path() + "/halves.png", 64, 64, Qt::red, Qt::blue);
        WriteText(mDir.path() + "/set.tabsv", "TEXTURE\t1\thalves.png\nSYMBOL\t1\t0\t0,0,64,64\tHalb\tHalf\n");
        ASSERT_TRUE(mTable.ReadSymbolSet(Path(mDir.path(), "set.tabsv").c_str()));
    }
    void TearDown() override
    {
        mFont.reset();
        GlobeViewFrame::TearDown();
    }

    CG3D_SymbolEntry &Place(unsigned id, double lon, double lat, unsigned flags = 0, double scale = 1.0)
    {
        auto entry = std::make_unique<CG3D_SymbolEntry>();
        entry->mId = id;
        entry->mPos.Set(lon, lat, 25.0);
        entry->mFlags = flags;
        entry->mScale = scale;
        entry->mMaxDist = 12800.0f;
        mTable.mSymbolList.push_back(std::move(entry));
        return *mTable.mSymbolList.back();
    }
    void Draw2D(bool showSelection = true)
    {
        ClearFrame(0.5f);
        LoadWindowView();
        glColor3f(1, 1, 1);
        mTable.DrawSymbols2D(&mParams, mFont.get(), showSelection);
    }
    void Draw3D(bool showSelection = true)
    {
        ClearFrame();
        LoadGlobeView(mParams);
        glColor3f(1, 1, 1);
        mTable.DrawSymbols3D(showSelection);
    }
    static bool Is(const Rgb &p, const QColor &c)
    {
        return std::abs(p.r - c.red()) <= 1 && std::abs(p.g - c.green()) <= 1 && std::abs(p.b - c.blue()) <= 1;
    }
    // A font whose glyph "I" is an opaque 4 x 6 block.
    void MakeFont()
    {
        mFont = std::make_unique<CGL_FontTableau>();
        mFont->CreateEmptyTexture(4, 4, 4, nullptr);
        const CRectT<int> all(0, 0, 4, 4);
        const unsigned char white[4] = {255, 255, 255, 255};
        mFont->SetColor(&all, white);
        mFont->mRects['I'].Set(0, 0, 4, 6);
        mFont->mTexRects['I'].Set(0.0f, 0.0f, 1.0f, 1.0f);
    }
    double Longitude(const CVector3<double> &v) const { return 180.0 - std::atan2(v.z, v.x) * 180.0 / M_PI; }

    uint32_t mFlagWords[SRavaveParams::kFlagWords] = {};
    SRavaveParams mParams;
    QTemporaryDir mDir;
    CG3D_SymbolTable mTable;
    std::unique_ptr<CGL_FontTableau> mFont;
};
} // namespace

TEST_F(SymbolsGl, UprightSymbolStandsOnItsAnchor)
{
    CG3D_SymbolEntry &e = Place(1001, 90.0, 0.0);
    Draw2D();
    EXPECT_TRUE(e.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN);
    // 75 x 90 pixels, the middle of the lower edge on the anchor (250, 250).
    EXPECT_NEAR(e.mRect2D.left, 212.5, 0.01);
    EXPECT_NEAR(e.mRect2D.right, 287.5, 0.01);
    EXPECT_NEAR(e.mRect2D.top, 250.0, 0.01);    // lower edge
    EXPECT_NEAR(e.mRect2D.bottom, 340.0, 0.01); // upper edge
    EXPECT_TRUE(Is(Pixel(250, 300), SignColour(1001)));
    EXPECT_TRUE(Is(Pixel(215, 252), SignColour(1001)));
    EXPECT_FALSE(Is(Pixel(250, 245), SignColour(1001)));
    EXPECT_FALSE(Is(Pixel(250, 345), SignColour(1001)));

    // Scale 2 doubles the picture; the 3D flag or an unknown id keeps it off the 2D pass.
    e.mScale = 2.0;
    Place(1002, 95.0, 0.0, CG3D_SymbolEntry::FLAG_3D);
    CG3D_SymbolEntry &unknown = Place(4711, 85.0, 0.0);
    Draw2D();
    EXPECT_NEAR(e.mRect2D.right - e.mRect2D.left, 150.0, 0.01);
    EXPECT_FALSE(unknown.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN);
    EXPECT_FALSE(mTable.SymbolClicked(&mParams, 142, kSymbolsSize - 260, true));
    int signPixels = 0;
    for (int x = 0; x < kSymbolsSize; x += 5)
        signPixels += Is(Pixel(x, 260), SignColour(1002)) ? 1 : 0;
    EXPECT_EQ(signPixels, 0);
}

// A sheet is listed from its file's header and decoded at its first use, whichever comes
// first: a symbol drawn or an icon asked for. That one decoding serves the other use too,
// the texture in the file's byte order and the icon with red and blue swapped.
TEST_F(SymbolsGl, ASheetIsDecodedAtItsFirstUseForDrawingAndIcons)
{
    for (const bool iconFirst : {false, true}) {
        SCOPED_TRACE(iconFirst ? "icon first" : "drawn first");
        const std::string index = iconFirst ? "3" : "2";
        const unsigned id = iconFirst ? 3100 : 3000;
        const QString sheet = mDir.path() + "/late" + QString::fromStdString(index) + ".png";
        WriteSheet(sheet, 64, 64, Qt::green);
        WriteText(mDir.path() + "/late.tabsv", "TEXTURE\t" + index + "\tlate" + index + ".png\nSTARTID\t"
                                                   + std::to_string(id) + "\nSYMBOL\t" + index
                                                   + "\t0\t0,0,64,64\tSpaet\tLate\n");
        ASSERT_TRUE(mTable.ReadSymbolSet(Path(mDir.path(), "late.tabsv").c_str()));
        ASSERT_NE(mTable.FindSymbol(id), nullptr);
        // Changed after the listing: the first use shows the new picture.
        WriteSheet(sheet, 64, 64, Qt::red, Qt::blue);

        const auto drawn = [&] {
            Place(id, 90.0, 0.0);
            Draw2D(false);
            // 64 x 64 from x 218, its lower edge on the anchor at y 250.
            EXPECT_TRUE(Is(Pixel(230, 280), Qt::red));
            EXPECT_TRUE(Is(Pixel(270, 280), Qt::blue));
            mTable.mSymbolList.clear();
        };
        const auto icon = [&] {
            std::unique_ptr<CDataRect> data(mTable.FindSymbol(id)->GetSymbolData());
            ASSERT_TRUE(data);
            ASSERT_EQ(data->mBits, 32u);
            const QImage picture(data->mData, 64, 64, QImage::Format_ARGB32);
            EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(Qt::red));
            EXPECT_EQ(QColor(picture.pixel(50, 10)), QColor(Qt::blue));
            data->DeleteData();
        };
        if (iconFirst)
            icon();
        else
            drawn();
        ASSERT_TRUE(QFile::remove(sheet));
        if (iconFirst)
            drawn();
        else
            icon();
    }
}

TEST_F(SymbolsGl, DistanceFromTheViewCentreAndLimits)
{
    const double far = 90.0 + 6001.0 / kKmPerDegree;
    const double near = 90.0 + 5999.0 / kKmPerDegree;
    CG3D_SymbolEntry &beyond = Place(1001, far, 0.0);
    CG3D_SymbolEntry &within = Place(1001, near, 0.0);
    Draw2D();
    EXPECT_FALSE(beyond.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN);
    EXPECT_TRUE(within.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN);
    mTable.ClearEntryList();

    struct Case {
        float minDist, maxDist;
        double distance;
        bool shown;
    };
    const Case cases[] = {{100, 200, 100, true},  {100, 200, 200, true},  {100, 200, 99.9, false},
                          {100, 200, 200.1, false}, {0, 0, 0, true},       {0, 0, 0.01, false},
                          {0, 12800, 12800, true}};
    for (const Case &c : cases) {
        mTable.ClearEntryList();
        CG3D_SymbolEntry &e = Place(1001, 90.0, 0.0);
        e.mMinDist = c.minDist;
        e.mMaxDist = c.maxDist;
        mParams.mAbstandErde = c.distance;
        Draw2D();
        EXPECT_EQ(Is(Pixel(250, 300), SignColour(1001)), c.shown) << c.minDist << ".." << c.maxDist << " at "
                                                                   << c.distance;
        EXPECT_EQ(mTable.SymbolClicked(&mParams, 250, kSymbolsSize - 300, true), c.shown);
    }
}

TEST_F(SymbolsGl, FarBeforeNearAndListOrderAtOneSpot)
{
    // One spot: the later entry is drawn over the earlier.
    Place(1001, 90.0, 0.0);
    Place(1002, 90.0, 0.0);
    Draw2D();
    EXPECT_TRUE(Is(Pixel(250, 300), SignColour(1002)));

    // The nearer entry comes first in the list and is still drawn last.
    mTable.ClearEntryList();
    CG3D_SymbolEntry &nearOne = Place(1001, 90.0, 0.0);
    CG3D_SymbolEntry &farOne = Place(1002, 90.5, 0.0);
    Draw2D();
    EXPECT_LT(nearOne.mDepth, farOne.mDepth);
    EXPECT_TRUE(Is(Pixel(270, 300), SignColour(1001)));
    EXPECT_TRUE(Is(Pixel(295, 300), SignColour(1002)));
}

TEST_F(SymbolsGl, TitleWhiteOverABlackShadow)
{
    MakeFont();
    CG3D_SymbolEntry &e = Place(1001, 90.0, 0.0);
    e.mTitel = "I";
    Draw2D();
    // The symbol's upper left corner is (212.5, 340): white from (212, 340), shadow one up and right.
    EXPECT_TRUE(Is(Pixel(213, 342), Qt::white));
    EXPECT_TRUE(Is(Pixel(216, 346), Qt::black));
    EXPECT_TRUE(Is(Pixel(216, 342), Qt::black));
    EXPECT_FALSE(Is(Pixel(216, 340), Qt::black)); // nor below the white's lowest row
    EXPECT_TRUE(Is(Pixel(213, 345), Qt::white));
    EXPECT_TRUE(Is(Pixel(213, 346), Qt::black));
    EXPECT_TRUE(Is(Pixel(212, 341), Qt::white));
    EXPECT_FALSE(Is(Pixel(212, 346), Qt::black)); // the shadow starts one pixel to the right

    e.mTitel.clear();
    Draw2D();
    EXPECT_FALSE(Is(Pixel(213, 342), Qt::white));
}

TEST_F(SymbolsGl, SelectionFrameOnlyWhenAsked)
{
    CG3D_SymbolEntry &e = Place(1001, 90.0, 0.0, CG3D_SymbolEntry::FLAG_SELECTED);
    Draw2D(true);
    int green = 0;
    for (int y = 255; y < 335; y += 5)
        green += Is(Pixel(212, y), Qt::green) || Is(Pixel(213, y), Qt::green) ? 1 : 0;
    EXPECT_GT(green, 10);
    Draw2D(false);
    EXPECT_TRUE(Is(Pixel(213, 300), SignColour(1001)));
    e.mFlags = 0;
}

TEST_F(SymbolsGl, ClickingUprightSymbols)
{
    CG3D_SymbolEntry &first = Place(1001, 90.0, 0.0);
    CG3D_SymbolEntry &second = Place(1002, 90.5, 0.0);
    Draw2D();
    // y counts from the window's top.
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 240, kSymbolsSize - 300, true));
    EXPECT_EQ(mTable.mSelectedSymbol, &second);
    EXPECT_EQ(mTable.mClickedSymbol, &second);
    EXPECT_TRUE(second.mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    EXPECT_FALSE(mTable.SymbolClicked(&mParams, 240, 300, true));
    EXPECT_FALSE(second.mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    EXPECT_EQ(mTable.mSelectedSymbol, &second);

    // Without selecting: the entry becomes the selection and the clicked one, unmarked.
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 215, kSymbolsSize - 300, false));
    EXPECT_EQ(mTable.mSelectedSymbol, &first);
    EXPECT_EQ(mTable.mClickedSymbol, &first);
    EXPECT_FALSE(first.mFlags & CG3D_SymbolEntry::FLAG_SELECTED);

    CRectT<int> rect;
    ASSERT_TRUE(mTable.GetSelectedRect(&mParams, &rect));
    EXPECT_EQ(rect, CRectT<int>(212, 250, 287, 340));
    const struct {
        int x, y;
        bool inside;
    } points[] = {{250, 300, true}, {212, 250, true}, {287, 340, true}, {211, 300, false},
                  {288, 300, false}, {250, 249, false}, {250, 341, false}};
    for (const auto &p : points)
        EXPECT_EQ(mTable.InsideSelectedRect(&mParams, p.x, p.y), p.inside) << p.x << ',' << p.y;
    // Not on screen in the last frame: no rectangle and no hit.
    first.mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_ON_SCREEN);
    EXPECT_FALSE(mTable.GetSelectedRect(&mParams, &rect));
    EXPECT_FALSE(mTable.InsideSelectedRect(&mParams, 250, 300));
    mTable.mSelectedSymbol = nullptr;
    EXPECT_FALSE(mTable.InsideSelectedRect(&mParams, 250, 300));
}

TEST_F(SymbolsGl, FlatSymbolWidensTowardsThePoles)
{
    CG3D_SymbolEntry &equator = Place(2000, 90.0, 0.0, CG3D_SymbolEntry::FLAG_3D, 1000.0);
    CG3D_SymbolEntry &north = Place(2000, 90.0, 60.0, CG3D_SymbolEntry::FLAG_3D, 1000.0);
    Draw3D();
    ASSERT_TRUE(equator.mFlags & CG3D_SymbolEntry::FLAG_VERTS);
    const double spanEquator = Longitude(equator.mVerts[1]) - Longitude(equator.mVerts[0]);
    const double spanNorth = Longitude(north.mVerts[1]) - Longitude(north.mVerts[0]);
    EXPECT_GT(spanEquator, 0.0); // corner 0 lies west of corner 1
    EXPECT_NEAR(spanNorth / spanEquator, 2.0, 1e-3);
}

TEST_F(SymbolsGl, QuarterTurnIsClockwiseSeenFromAbove)
{
    // Left half red, right half blue; 64 pixels at scale 3000 span about 5.5 degrees.
    CG3D_SymbolEntry &e = Place(2000, 90.0, 0.0, CG3D_SymbolEntry::FLAG_3D, 3000.0);
    Draw3D();
    const CVector2<double> anchor = [this] {
        const CVector3<double> p = CMessKreis::GlobePoint(90.0, 0.0, 25.0);
        CVector2<double> w;
        LoadGlobeView(mParams);
        mParams.Project(&p, &w);
        return w;
    }();
    const int x = int(anchor.x), y = int(anchor.y);
    EXPECT_TRUE(Is(Pixel(x - 30, y + 30), Qt::red));
    EXPECT_TRUE(Is(Pixel(x + 30, y + 30), Qt::blue));

    mTable.mSelectedSymbol = &e;
    mTable.RotateSelectedSymbol(float(M_PI / 2));
    Draw3D();
    // The left edge turned to the north: red above the anchor, blue below.
    EXPECT_TRUE(Is(Pixel(x + 30, y + 30), Qt::red));
    EXPECT_TRUE(Is(Pixel(x + 30, y - 30), Qt::blue));
    EXPECT_FALSE(Is(Pixel(x - 30, y + 30), Qt::red));
}

TEST_F(SymbolsGl, CornersCachedAndFlatSymbolsHitOnlyWhenDrawn)
{
    CG3D_SymbolEntry &e = Place(2000, 90.0, 0.0, CG3D_SymbolEntry::FLAG_3D, 3000.0);
    LoadGlobeView(mParams);
    EXPECT_FALSE(mTable.SymbolClicked(&mParams, 250, 270, true)); // not drawn yet
    Draw3D();
    const CVector3<double> corner = e.mVerts[0];
    // y counts from the bottom for flat symbols.
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 250, 270, true));
    EXPECT_FALSE(mTable.SymbolClicked(&mParams, 250, 230, true));

    e.mPos.y = 10.0; // a change that does not clear the flag keeps the corners
    Draw3D();
    EXPECT_EQ(e.mVerts[0].y, corner.y);

    mTable.mSelectedSymbol = &e;
    CRectT<int> rect;
    ASSERT_TRUE(mTable.GetSelectedRect(&mParams, &rect));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const CVector3<double> &v : e.mVerts) {
        CVector2<double> w;
        mParams.Project(&v, &w);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    EXPECT_NEAR(rect.left, minX, 1.0);
    EXPECT_NEAR(rect.top, minY, 1.0);
    EXPECT_NEAR(rect.right, maxX, 1.0);
    EXPECT_NEAR(rect.bottom, maxY, 1.0);

    mTable.MoveSelectedSymbol(0.0, -10.0, 0.0);
    EXPECT_FALSE(mTable.SymbolClicked(&mParams, 250, 270, true));
    Draw3D();
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 250, 270, true));
}

TEST_F(SymbolsGl, LaterPlacedSymbolWins)
{
    CG3D_SymbolEntry &flat = Place(2000, 90.0, 0.0, CG3D_SymbolEntry::FLAG_3D, 3000.0);
    CG3D_SymbolEntry &upright = Place(1001, 90.0, 0.0);
    Draw3D();
    Draw2D();
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 250, kSymbolsSize - 260, true));
    EXPECT_EQ(mTable.mClickedSymbol, &upright);
    std::swap(mTable.mSymbolList[0], mTable.mSymbolList[1]);
    EXPECT_TRUE(mTable.SymbolClicked(&mParams, 250, 260, true));
    EXPECT_EQ(mTable.mClickedSymbol, &flat);
    EXPECT_EQ(mTable.GetLastEntry(), &flat);
}
