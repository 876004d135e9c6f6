// Distance measuring: the lengths of the legs (computed while they are drawn), the rhumb
// lines, and what a leg draws. The view is the orthographic one of the drawing-tool tests:
// globe-space -5..5 on a 500 x 500 viewport, looking at longitude 90, latitude 0.
#include "CMessKreisList.h"
#include "GlobeViewFrame.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kMeasureSize = 500;

bool Grey(const GlobeViewFrame::Rgb &p)
{
    return p.r == p.g && p.g == p.b && p.r > 100 && p.r < 150;
}

class MeasureGl : public GlobeViewFrame
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        SetUpFrame(kMeasureSize);
        SetGlobeView(&mParams);
        mParams.mFlags = mFlagWords;
        LoadGlobeView(mParams);
        ClearFrame(0.5f);
    }
    CVector2<double> Window(double lon, double lat)
    {
        const CVector3<double> p = CMessKreis::GlobePoint(lon, lat, 25.0);
        CVector2<double> w;
        mParams.Project(&p, &w);
        return w;
    }
    // The colours along the equator's window row between two window columns.
    std::vector<Rgb> Row(int from, int to)
    {
        std::vector<Rgb> row;
        const int y = int(Window(90, 0).y);
        for (int x = from; x < to; ++x) {
            Rgb best = Pixel(x, y);
            // A line on the pixel border may light the row below.
            const Rgb below = Pixel(x, y - 1);
            if (Grey(best))
                best = below;
            row.push_back(best);
        }
        return row;
    }
    void Lengths(double *total, double *loxo, double *last)
    {
        mList.DrawAll(&mParams);
        mList.GetMeasureLengths(total, loxo, last);
    }

    uint32_t mFlagWords[SRavaveParams::kFlagWords] = {};
    SRavaveParams mParams;
    CMessKreisList mList;
};
} // namespace

TEST_F(MeasureGl, LengthsOfTheLegs)
{
    const double quarter = 6372.795491841688 * M_PI / 2.0;
    struct Case {
        const char *name;
        std::vector<CVector2<double>> clicks;
        int legs;
        double total, last;
    };
    const Case cases[] = {
        {"one click", {{10, 0}}, 1, 0.0, 0.0},
        {"quarter of the equator", {{0, 0}, {90, 0}}, 2, quarter, quarter},
        {"two legs", {{0, 0}, {90, 0}, {90, 90}}, 3, 2 * quarter, quarter},
        {"same place", {{7, 50}, {7, 50}}, 2, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mList.Clear();
        for (const auto &p : c.clicks)
            mList.AddPoint(p.x, p.y, 0.0);
        ASSERT_EQ(mList.Count(), c.legs);
        EXPECT_EQ(mList.mList.back()->mState, CMessKreis::START);
        double total = -1, loxo = -1, last = -1;
        Lengths(&total, &loxo, &last);
        // The central angle comes from an arc cosine: one place gives a few centimetres.
        EXPECT_NEAR(total, c.total, 1e-3);
        EXPECT_NEAR(last, c.last, 1e-3);
        EXPECT_EQ(loxo, 0.0);
    }
    EXPECT_NEAR(quarter, 10010.36, 0.005);

    // Clearing empties the legs and the totals; the last length keeps its value.
    mList.Clear();
    double total = -1, loxo = -1, last = -1;
    Lengths(&total, &loxo, &last);
    EXPECT_EQ(mList.Count(), 0);
    EXPECT_EQ(total, 0.0);
    EXPECT_EQ(loxo, 0.0);
    EXPECT_NEAR(last, 0.0, 1e-3); // from "same place"
}

TEST_F(MeasureGl, RhumbLinesWithFlag36)
{
    struct Case {
        double fromLon, fromLat, toLon, toLat, expected;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 1112.262638888889},
        {170, 10, -170, 10, 20 * std::cos(10 * M_PI / 180) * 111.2262638888889},
        {-170, 10, 170, 10, 20 * std::cos(10 * M_PI / 180) * 111.2262638888889},
    };
    for (const Case &c : cases) {
        for (bool on : {true, false}) {
            mParams.SetFlag(EG3D_FLAG_LOXODROM, on);
            mList.Clear();
            mList.AddPoint(c.fromLon, c.fromLat, 0);
            mList.AddPoint(c.toLon, c.toLat, 0);
            double total, loxo, last;
            Lengths(&total, &loxo, &last);
            EXPECT_NEAR(loxo, on ? c.expected : 0.0, 1e-6) << c.fromLon << " " << on;
        }
    }
    EXPECT_NEAR(cases[1].expected, 2190.73, 0.005);
}

TEST_F(MeasureGl, CompleteLegWithoutFlagsShowsOnlyItsStartPoint)
{
    mList.AddPoint(86, 0, 0);
    mList.AddPoint(94, 0, 0);
    mList.DrawAll(&mParams);
    // The end point is the start of the newest leg: black too.
    for (double lon : {86.0, 94.0}) {
        const CVector2<double> w = Window(lon, 0);
        const Rgb point = Pixel(int(w.x), int(w.y));
        EXPECT_EQ(point.r + point.g + point.b, 0) << lon;
    }
    int drawn = 0;
    for (const Rgb &p : Row(int(Window(86, 0).x) + 4, int(Window(94, 0).x) - 4))
        drawn += !Grey(p);
    for (const Rgb &p : Row(int(Window(94, 0).x) + 4, kMeasureSize))
        drawn += !Grey(p);
    EXPECT_EQ(drawn, 0);
}

TEST_F(MeasureGl, OrthodromeIsAGreenArc)
{
    mParams.SetFlag(EG3D_FLAG_ORTHODROM, true);
    mList.AddPoint(86, 0, 0);
    mList.AddPoint(94, 0, 0);
    mList.DrawAll(&mParams);
    const int a = int(Window(86, 0).x);
    const int b = int(Window(94, 0).x);
    int green = 0;
    for (const Rgb &p : Row(a + 4, b - 2))
        green += p.g > 200 && p.r < 50;
    EXPECT_GE(green, b - a - 8);
    for (const Rgb &p : Row(b + 4, kMeasureSize))
        EXPECT_TRUE(Grey(p));
}

TEST_F(MeasureGl, GreatCircleIsDashedRed)
{
    for (bool orthodrome : {false, true}) {
        SCOPED_TRACE(orthodrome);
        glClear(GL_COLOR_BUFFER_BIT);
        mParams.SetFlag(EG3D_FLAG_ORTHODROM, orthodrome);
        mParams.SetFlag(EG3D_FLAG_GROSSKREIS, true);
        mList.Clear();
        mList.AddPoint(86, 0, 0);
        mList.AddPoint(94, 0, 0);
        mList.DrawAll(&mParams);
        const int a = int(Window(86, 0).x);
        const int b = int(Window(94, 0).x);
        // Beyond the end point the rest of the circle: runs of red and gaps of about 8 px.
        std::vector<int> runs;
        bool red = false;
        int length = 0;
        for (const Rgb &p : Row(b + 2, kMeasureSize - 2)) {
            const bool isRed = p.r > 200 && p.g < 60;
            if (isRed != red && length > 0) {
                runs.push_back(length);
                length = 0;
            }
            red = isRed;
            ++length;
        }
        ASSERT_GE(runs.size(), 6u);
        for (size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_NEAR(runs[i], 8, 2) << i;
        // Between the points: green with the orthodrome, else the dashes go on.
        int green = 0, dashes = 0;
        for (const Rgb &p : Row(a + 4, b - 2)) {
            green += p.g > 200 && p.r < 50;
            dashes += p.r > 200 && p.g < 60;
        }
        if (orthodrome) {
            EXPECT_GE(green, b - a - 8);
            EXPECT_EQ(dashes, 0);
        } else {
            EXPECT_EQ(green, 0);
            EXPECT_GT(dashes, (b - a) / 4);
        }
    }
}

TEST_F(MeasureGl, RhumbLineIsBlue)
{
    mParams.SetFlag(EG3D_FLAG_LOXODROM, true);
    mList.AddPoint(86, 2, 0);
    mList.AddPoint(94, 2, 0);
    mList.DrawAll(&mParams);
    const CVector2<double> mid = Window(90, 2);
    int blue = 0;
    for (int dy = -2; dy <= 2; ++dy)
        blue = std::max(blue, Pixel(int(mid.x), int(mid.y) + dy).b - Pixel(int(mid.x), int(mid.y) + dy).r);
    EXPECT_GT(blue, 100);
}

TEST_F(MeasureGl, HeightsLiftTheArc)
{
    CMessKreis leg;
    leg.AddVertex(10, 20, 6372.5); // metres
    EXPECT_EQ(leg.mState, CMessKreis::START);
    EXPECT_DOUBLE_EQ(leg.mStartHeight, 0.025);
    EXPECT_EQ(leg.mEndLong, 10.0);
    leg.AddVertex(11, 21, 0);
    EXPECT_EQ(leg.mState, CMessKreis::COMPLETE);
    leg.SetEnde(12, 22, 1.0);
    EXPECT_EQ(leg.mEndHeight, 1.0);
    EXPECT_NEAR(leg.CalcDistance(), 6372.795491841688 * std::acos(std::sin(20 * M_PI / 180) * std::sin(22 * M_PI / 180)
                                        + std::cos(20 * M_PI / 180) * std::cos(22 * M_PI / 180) * std::cos(2 * M_PI / 180)),
                1e-6);
}
