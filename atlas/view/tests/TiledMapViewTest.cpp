// The renderer's level rule, fitting and its zoom and pan algebra: no drawing involved.
#include "MapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The view works on m_info through a pointer, so tests set scale, pan and zoom factor there
// directly and read the results back from it. With this view size the screen centre is (640, 400),
// and the map centre is (3000, 1750).
class ViewAlgebra : public testing::Test
{
protected:
    ViewAlgebra() : m_view(&m_info)
    {
        m_info.mapWidth = 6000;
        m_info.mapHeight = 3500;
        m_info.viewWidth = 1280;
        m_info.viewHeight = 800;
    }
    // Declared before m_view, so that it exists when the view receives its address and is
    // destroyed after the view.
    ViewInfo m_info;
    MapView m_view;
};

void ExpectNear(QPointF a, QPointF b, double tolerance)
{
    EXPECT_NEAR(a.x(), b.x(), tolerance);
    EXPECT_NEAR(a.y(), b.y(), tolerance);
}

} // namespace

TEST_F(ViewAlgebra, LevelFollowsScale)
{
    // A bound belongs to the finer level: 0.5 and above is level 0, 0.25 up to 0.5 is level 1.
    // Anything smaller stays at level 2, even 0.001.
    const struct {
        float scale;
        int level;
    } cases[] = { { 2.0f, 0 }, { 0.5f, 0 }, { 0.4999f, 1 }, { 0.25f, 1 }, { 0.2499f, 2 }, { 0.05f, 2 }, { 0.001f, 2 } };
    for (const auto &c : cases) {
        m_view.setMipMapLevelFromScale(c.scale);
        EXPECT_EQ(m_view.mipMapLevel(), c.level) << c.scale;
    }
}

TEST_F(ViewAlgebra, FittingTakesTheSmallerRatioAndNeverGoesBelowAnEighth)
{
    // Fitting happens when fitToView and showInScreen are both set, or with the scene rectangle
    // flag alone. The scale is the smaller of view / map for width and height: 1000 / 4000 = 0.25
    // against 800 / 1000 = 0.8 gives 0.25. In the third case 1024 / 32768 = 1/32 is raised to 1/8.
    const struct {
        const char *name;
        double mapW, mapH, viewW, viewH;
        bool fitToView, showInScreen, withSceneRect;
        double scale;
    } cases[] = {
        { "WidthDecides", 4000, 1000, 1000, 800, true, true, false, 0.25 },
        { "HeightDecides", 1000, 4000, 1000, 800, true, true, false, 0.2 },
        { "AtMostAnEighth", 32768, 32768, 1024, 1024, true, true, false, 0.125 },
        { "WithSceneRectAlone", 2000, 1000, 1000, 1000, false, false, true, 0.5 },
        { "NotShownInScreen", 2000, 1000, 1000, 1000, true, false, false, 3.0 },
        { "NoFitAsked", 2000, 1000, 1000, 1000, false, true, false, 3.0 },
        { "ZeroHeightView", 2000, 1000, 1000, 0, true, true, false, 3.0 },
    };
    for (const auto &c : cases) {
        m_info.mapWidth = c.mapW;
        m_info.mapHeight = c.mapH;
        m_info.viewWidth = c.viewW;
        m_info.viewHeight = c.viewH;
        m_info.fitToView = c.fitToView;
        // No case here fits to 3.0, so finding it afterwards proves that the scale was left alone,
        // as for a view of zero height.
        m_info.scale = 3.0;
        // Values other than the neutral ones, to show that fitting touches neither the pan nor the
        // pending zoom factor.
        m_info.translateX = 12;
        m_info.translateY = -7;
        m_info.zoomFactor = 1.5;
        m_view.setShowInScreen(c.showInScreen);
        m_view.setScaleWithSceneRect(c.withSceneRect);
        m_view.setInitializeParameter();
        // Computed in single precision.
        EXPECT_EQ(m_info.scale, double(float(c.scale))) << c.name;
        EXPECT_EQ(m_info.translateX, 12) << c.name;
        EXPECT_EQ(m_info.translateY, -7) << c.name;
        EXPECT_EQ(m_info.zoomFactor, 1.5) << c.name;
    }
    // The view still has zero height from the last case, so the load flag must be cleared even
    // when nothing can be fitted.
    m_view.setLoadScene(true);
    m_view.setScaleWithSceneRect(false);
    m_view.setInitializeParameter();
    EXPECT_FALSE(m_view.isLoadScene());
}

TEST_F(ViewAlgebra, ScreenAndMapCoordinatesAreInverse)
{
    // The fixed seed makes a failure repeatable. Scales stay at 0.05 or more, away from zero,
    // where the conversion has no inverse; the coordinates also reach outside the map.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-2000, 8000), scale(0.05, 2.0), pan(-900, 900);
    for (int i = 0; i < 200; ++i) {
        m_info.scale = scale(random);
        m_info.translateX = pan(random);
        m_info.translateY = pan(random);
        const QPointF p(coordinate(random), coordinate(random));
        ExpectNear(m_view.pixelCoordinate(m_view.screenCoordinate(p)), p, 1e-6);
        // The drawing transform puts the map point where the conversion says.
        ExpectNear(m_view.mapTransform().map(p), m_view.screenCoordinate(p), 1e-6);
    }
}

TEST_F(ViewAlgebra, MoveToPositionCentresThePoint)
{
    m_info.scale = 0.7;
    m_info.translateX = 300;
    // The point is the map centre, so the earlier pan of 300 must be dropped, not added to.
    m_view.moveToPosition(3000, 1750, 0.3f);
    EXPECT_NEAR(m_info.translateX, 0, 1e-9);
    EXPECT_NEAR(m_info.translateY, 0, 1e-9);
    EXPECT_DOUBLE_EQ(m_info.scale, double(0.3f));
    EXPECT_EQ(m_view.mipMapLevel(), 1);

    // The pan is the distance from the map centre times the scale: (3000 - 1000) x 0.8 = 1600 and
    // (1750 - 500) x 0.8 = 1000.
    m_view.moveToPosition(1000, 500, 0.8f);
    ExpectNear(m_view.screenCoordinate(QPointF(1000, 500)), QPointF(640, 400), 1e-3);
}

TEST_F(ViewAlgebra, ZoomToWithFactorOneChangesNothing)
{
    m_info.scale = 0.6;
    m_info.translateX = 41;
    m_info.translateY = -13;
    // The factor is not set here, so the test relies on ViewInfo starting with 1. Even then the
    // scale passes through a float, which is why the pan is compared with a tolerance.
    m_view.zoomTo(QPointF(100, 700));
    EXPECT_NEAR(m_info.translateX, 41, 1e-4);
    EXPECT_NEAR(m_info.translateY, -13, 1e-4);
    EXPECT_DOUBLE_EQ(m_info.scale, double(float(0.6)));
    EXPECT_EQ(m_info.zoomFactor, 1.0);
}

TEST_F(ViewAlgebra, ZoomKeepsTheMapPointUnderTheScreenPoint)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> screen(0, 1280), scale(0.05, 2.0), pan(-600, 600);
    // Scales that a float holds exactly keep the point to within 1e-6 map pixels; any
    // scale, rounded to float on the way, to within 1e-3.
    for (bool representable : { true, false }) {
        for (int i = 0; i < 200; ++i) {
            double from = scale(random);
            double to = scale(random);
            if (representable) {
                // Rounding both scales beforehand means the later conversion to float loses
                // nothing, so the tighter tolerance can hold.
                from = double(float(from));
                to = double(float(to));
            }
            m_info.scale = from;
            // Kept consistent with the target, as scale times factor equals to. It must be 1
            // afterwards, or the same zoom would count twice in mapRect.
            m_info.zoomFactor = to / from;
            m_info.translateX = pan(random);
            m_info.translateY = pan(random);
            // 1280 x 0.6 = 768 keeps y inside the view height of 800.
            const QPointF q(screen(random), screen(random) * 0.6);
            const QPointF before = m_view.pixelCoordinate(q);
            m_view.zoomToIntern(q, to);
            ExpectNear(m_view.pixelCoordinate(q), before, representable ? 1e-6 : 1e-3);
            EXPECT_EQ(m_info.scale, double(float(to)));
            EXPECT_EQ(m_info.zoomFactor, 1.0);
            EXPECT_EQ(m_view.mipMapLevel(), MapView::levelForScale(float(to)));
        }
    }
}

TEST_F(ViewAlgebra, WheelCommitsTheStoredFactorAboutCentreOrPoint)
{
    m_info.scale = 0.5;
    m_info.zoomFactor = 2.0;
    const QPointF centre(640, 400);
    const QPointF underCentre = m_view.pixelCoordinate(centre);
    // With true the zoom is about the view centre and the point passed is ignored; (3, 3) lies far
    // from the centre so that a mix-up would show.
    m_view.mouseWheel(true, QPointF(3, 3));
    EXPECT_DOUBLE_EQ(m_info.scale, 1.0);
    ExpectNear(m_view.pixelCoordinate(centre), underCentre, 1e-6);

    // Has to be set again, because the first wheel call used up the factor and left 1.
    m_info.zoomFactor = 0.5;
    const QPointF q(100, 50);
    const QPointF underQ = m_view.pixelCoordinate(q);
    m_view.mouseWheel(false, q);
    EXPECT_DOUBLE_EQ(m_info.scale, 0.5);
    ExpectNear(m_view.pixelCoordinate(q), underQ, 1e-6);

    // The argument is a displacement in screen pixels, not a position: what was under q is then
    // under q + (5, -6).
    m_view.mouseMove(QPointF(5, -6));
    ExpectNear(m_view.pixelCoordinate(q + QPointF(5, -6)), underQ, 1e-6);
}

TEST_F(ViewAlgebra, TranslateOffsetIsTheZoomsPanAlone)
{
    m_info.scale = 0.4;
    m_info.translateX = 20;
    m_info.translateY = 30;
    // A separate copy lets the full zoom run as a reference without changing the state that m_view
    // works on.
    ViewInfo copy = m_info;
    MapView other(&copy);
    other.zoomToIntern(QPointF(200, 100), 0.8);
    // Relative to the centre the point is (-440, -300). Less the pan that is (-460, -330), doubled
    // (-920, -660), so the pan becomes (480, 360).
    m_view.translateOffset(200, 100, 0.4, 0.8);
    EXPECT_NEAR(m_info.translateX, copy.translateX, 1e-4);
    EXPECT_NEAR(m_info.translateY, copy.translateY, 1e-4);
    EXPECT_EQ(m_info.scale, 0.4);
    // By the level rule 0.4 would give 1 and 0.8 would give 0, so a level of 2 shows that it was
    // not derived from either scale.
    EXPECT_EQ(m_view.mipMapLevel(), 2);
}

TEST_F(ViewAlgebra, MapRectIsTheTransformedMap)
{
    m_info.scale = 0.25;
    // The factor is still pending, yet the rectangle already includes it: the effective scale is
    // 0.25 x 2 = 0.5.
    m_info.zoomFactor = 2.0;
    m_info.translateX = 10;
    m_info.translateY = -20;
    // Centre (640 + 10, 400 - 20), half sizes 6000 x 0.5 / 2 and 3500 x 0.5 / 2.
    EXPECT_EQ(m_view.mapRect(), QRect(650 - 1500, 380 - 875, 3000, 1750));
}
