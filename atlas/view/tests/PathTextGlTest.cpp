// The highlight of a located place without a map: factors between reference and map
// pixels, the kinds of outline, and the marching dashes of the outline item.
#include "ApplicationServices.h"
#include "PathText.h"
#include "PathTextItem.h"
#include "SCol.h"
#include "TestServices.h"

#include <QPen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(PathText, FactorsFromMapAndReferenceSize)
{
    PathText highlight(nullptr, nullptr);
    EXPECT_EQ(highlight.fx(), 1.0) << "before the sizes every factor is 1";
    // Map size comes first, reference size second: 4000 / 1000 and 3200 / 800 both give 4.
    highlight.setDimensionen(QSize(4000, 3200), QSize(1000, 800));
    EXPECT_EQ(highlight.fx(), 4.0);
    EXPECT_EQ(highlight.fy(), 4.0);
    highlight.showLocation(PathText::Polygon, {QPointF(100, 50), QPointF(200, 80)}, QString(), QRectF());
    // The anchor is the outline's first point in map pixels: (100, 50) times 4.
    EXPECT_EQ(highlight.anchor(), QPointF(400, 200));

    // A map without a reference drawing keeps reference size 0: factor 1, never infinity.
    highlight.setDimensionen(QSize(4000, 3200), QSize(0, 0));
    EXPECT_EQ(highlight.fx(), 1.0);
    EXPECT_EQ(highlight.fy(), 1.0);
    highlight.showLocation(PathText::Polygon, {QPointF(100, 50), QPointF(200, 80)}, QString(), QRectF());
    EXPECT_EQ(highlight.anchor(), QPointF(100, 50));
}

TEST(PathText, KindsOfOutline)
{
    PathText highlight(nullptr, nullptr);
    highlight.showLocation(PathText::Rectangle, {}, QString(), QRectF(10, 20, 30, 40));
    // A rectangle is kept as a polygon, so its kind reads back as Polygon. The corners run from
    // the top left: 10 + 30 = 40 across and 20 + 40 = 60 down. The empty point list plays no part.
    EXPECT_EQ(highlight.kind(), int(PathText::Polygon));
    EXPECT_EQ(highlight.points(), QList<QPointF>({{10, 20}, {40, 20}, {40, 60}, {10, 60}}));

    highlight.showLocation(PathText::SvgPath, {}, QStringLiteral("M 5 6 L 15 6 L 15 16 Z"), QRectF());
    EXPECT_EQ(highlight.kind(), int(PathText::SvgPath));
    // The path starts at its move to (5, 6). No sizes were set on this object, so the factors are
    // 1 and the anchor is the same point.
    EXPECT_EQ(highlight.points().first(), QPointF(5, 6));
    EXPECT_EQ(highlight.anchor(), QPointF(5, 6));

    // Unreadable data and an empty list change nothing.
    for (const auto &call : {+[](PathText &h) { h.showLocation(PathText::SvgPath, {}, QStringLiteral("Q x"), {}); },
                             +[](PathText &h) { h.showLocation(PathText::Polygon, {}, QString(), {}); }}) {
        // Both calls run against the SVG outline shown above, so a refused call has to leave that
        // kind and anchor in place, not clear them first.
        call(highlight);
        EXPECT_EQ(highlight.kind(), int(PathText::SvgPath));
        EXPECT_EQ(highlight.anchor(), QPointF(5, 6));
    }
    highlight.slotHighlightEnd();
    EXPECT_EQ(highlight.kind(), 0);
    PathText fresh(nullptr, nullptr);
    // Ending a highlight that was never shown must cope with the absent outline item and must not
    // create one.
    fresh.slotHighlightEnd();
    EXPECT_FALSE(fresh.outlineItem());
}

TEST(PathTextItem, DashesMarchEveryTick)
{
    TestServices services(1.5);
    PathTextItem item;
    item.setPen(PathTextItem::outlinePen(SCol::c(240)));
    EXPECT_EQ(item.pen().widthF(), 6.0);
    EXPECT_EQ(item.pen().style(), Qt::DashLine);
    EXPECT_EQ(item.pen().capStyle(), Qt::SquareCap);
    EXPECT_EQ(item.pen().joinStyle(), Qt::MiterJoin);
    // QGraphicsItem::UserType is 65536, so this is UserType + 34.
    EXPECT_EQ(item.type(), 65570);

    item.startMarchingAnt();
    ASSERT_TRUE(item.marchTimer());
    EXPECT_EQ(item.marchTimer()->interval(), 150);
    EXPECT_TRUE(item.marchTimer()->isActive());
    QList<int> offsets;
    for (int i = 0; i < 7; ++i) {
        // The slot is called directly and no events are processed in the loop, so the timer adds
        // no steps of its own.
        item.slotMarchingAnt();
        offsets << int(item.pen().dashOffset());
    }
    // The offset drops by one per tick and wraps from 0 to 4, a cycle of five.
    EXPECT_EQ(offsets, QList<int>({4, 3, 2, 1, 0, 4, 3}));

    item.hide();
    item.slotMarchingAnt();
    EXPECT_FALSE(item.marchTimer()->isActive()) << "a hidden outline stops at the next tick";
    item.show();
    // A timer stopped by a hidden tick must be able to start again.
    item.startMarchingAnt();
    EXPECT_TRUE(item.marchTimer()->isActive());
}

TEST(PathTextItem, StepReplacesTheBlueOfThePen)
{
    TestServices services;
    PathTextItem item;
    // Setting by name goes through Qt's property system, so this also checks that "step" is
    // declared with a working setter. No pen was set before, so red and green have to come from
    // colour 240 itself.
    item.setProperty("step", 77);
    EXPECT_EQ(item.step(), 77);
    QColor expected = SCol::c(240);
    expected.setBlue(77);
    EXPECT_EQ(item.pen().color(), expected);
}

} // namespace
