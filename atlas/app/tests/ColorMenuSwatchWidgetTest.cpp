// The swatch at scale 2, in a process of its own: the arrow keeps the place it got at the
// first swatch the process draws.
#include "ColorMenu.h"
#include "TestServices.h"

#include <gtest/gtest.h>

namespace {

const QColor red(255, 24, 20);

bool black(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

TEST(ColorSwatch, AtScaleTwo)
{
    TestServices services(2.0);
    loadKnownColours();

    const QImage normal = ColorMenu::createColorPixmap(red, false).toImage();
    const QImage highlight = ColorMenu::createColorPixmap(red, true).toImage();
    for (const QImage &image : {normal, highlight}) {
        ASSERT_EQ(image.size(), QSize(90, 48));
        // The colour square from (4, 8), 30 × 30, in a black outline.
        EXPECT_EQ(image.pixelColor(19, 23), red);
        EXPECT_EQ(image.pixelColor(6, 10), red);
        EXPECT_EQ(image.pixelColor(32, 36), red);
        for (const QPoint &edge : {QPoint(4, 23), QPoint(34, 23), QPoint(19, 8), QPoint(19, 38), QPoint(4, 8)})
            EXPECT_TRUE(black(image, edge.x(), edge.y())) << edge.x() << "," << edge.y();
        // The arrow between (54, 10), (64, 10) and (59, 15).
        for (const QPoint &inside : {QPoint(59, 11), QPoint(56, 10), QPoint(62, 10), QPoint(59, 13)})
            EXPECT_TRUE(black(image, inside.x(), inside.y())) << inside.x() << "," << inside.y();
    }
    const QColor highlightColour(0, 92, 153);
    for (const QPoint &ground : {QPoint(1, 1), QPoint(52, 10), QPoint(66, 10), QPoint(59, 17), QPoint(89, 47)}) {
        EXPECT_EQ(normal.pixelColor(ground).alpha(), 0) << ground.x() << "," << ground.y();
        EXPECT_EQ(highlight.pixelColor(ground), highlightColour) << ground.x() << "," << ground.y();
    }

    const QIcon icon = ColorMenu::createColorIcon(red);
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(100, 100)});
    EXPECT_EQ(icon.pixmap(100, 100).toImage().pixelColor(99, 0), red);
}

} // namespace
