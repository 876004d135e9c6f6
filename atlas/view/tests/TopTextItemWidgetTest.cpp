// The map title: its box around the text, no selection frame, centring in wide-screen
// mode, presses and the box colour.
#include "SCol.h"
#include "TopTextItem.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Deutschland – Politische Übersicht (Seite 20, Karte 01)");

// The using-declaration makes the press handler public, so that a test can call it with an event
// of its own and look at the event afterwards.
class PressableTitle : public TopTextItem
{
public:
    using TopTextItem::mousePressEvent;
};

// The scene drawn 1:1 into an image of its rectangle on white.
QImage Render(QGraphicsScene &scene)
{
    // One pixel per scene unit. The scenes drawn here start at (0, 0), so pixel and scene
    // coordinates are the same numbers.
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}

// The bounding box of the pixels of one colour; empty when there are none.
QRect PixelsOf(const QImage &image, QColor colour)
{
    // Uniting a null rectangle with another gives the other, so the first hit sets the box. Only
    // exact matches count, and an edge pixel mixed with the white ground is left out.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

class TopTextItemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The colour table is static and shared by all tests of the process, so it is cleared
        // before and after each one.
        SCol::reset();
        ASSERT_TRUE(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("colors.txt"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
        // The stream is a temporary and is flushed at the end of this statement. Closing the file
        // then completes it before init() reads it. Entry 250 is the colour the title's box starts
        // with.
        QTextStream(&out) << "250\t12,34,56\n";
        out.close();
        SCol::init(file, true);
    }
    void TearDown() override { SCol::reset(); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TopTextItemTest, StartsSelectableNarrowAndInTheDefaultColourWithAnUnscaledFont)
{
    TopTextItem item;
    // QGraphicsItem::UserType is 65536, so this is user type 32.
    EXPECT_EQ(item.type(), 65568);
    EXPECT_TRUE(item.flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(item.isWideScreen());
    EXPECT_EQ(item.bkgColor(), QColor(12, 34, 56));
    EXPECT_EQ(item.font().pointSize(), 15);
    item.setBkgColor(Qt::blue);
    EXPECT_EQ(item.bkgColor(), QColor(Qt::blue));
}

TEST_F(TopTextItemTest, BoxReachesTenUnitsSidewaysAndTwoUpAndDownOfTheText)
{
    QGraphicsScene scene(0, 0, 800, 100);
    auto *item = new TopTextItem;
    // From here on the scene owns the item and deletes it.
    scene.addItem(item);
    item->setText(kTitle);
    item->setBrush(Qt::NoBrush); // only the box shows
    item->setPos(40, 30);
    const QRectF text = item->boundingRect();
    // The bounding rectangle is that of the text alone. The box is painted beyond it, starting at
    // (30, 28) for a title at (40, 30).
    EXPECT_EQ(text, QRectF(QPointF(0, 0), QFontMetricsF(item->font()).size(0, kTitle)));
    EXPECT_EQ(item->boundingRect(), item->QGraphicsSimpleTextItem::boundingRect());

    for (const QColor &colour : { QColor(12, 34, 56), QColor(200, 0, 0) }) {
        // The first colour is the default and is drawn without a call of the setter, so both ways
        // to a colour are covered.
        if (colour != item->bkgColor())
            item->setBkgColor(colour);
        const QRect box = PixelsOf(Render(scene), colour);
        // Exact in whole units; the text's fractional width may round the right edge.
        EXPECT_EQ(box.left(), 40 - 10) << colour.name().toStdString();
        EXPECT_EQ(box.top(), 30 - 2) << colour.name().toStdString();
        EXPECT_NEAR(box.width(), text.width() + 20, 1.0) << colour.name().toStdString();
        EXPECT_NEAR(box.height(), text.height() + 4, 1.0) << colour.name().toStdString();
    }
}

TEST_F(TopTextItemTest, SelectedTitleLooksExactlyLikeAnUnselectedOne)
{
    QGraphicsScene scene(0, 0, 700, 80);
    auto *item = new TopTextItem;
    scene.addItem(item);
    item->setText(kTitle);
    item->setBrush(Qt::white);
    item->setPos(20, 20);
    const QImage plain = Render(scene);
    item->setSelected(true);
    // setSelected() does nothing on an item that is not selectable. Without this check, two
    // pictures of an unselected title could be compared.
    ASSERT_TRUE(item->isSelected());
    EXPECT_EQ(Render(scene), plain);
}

TEST_F(TopTextItemTest, WideScreenTitleCentresOverTheSceneRectangleAndKeepsItsHeight)
{
    struct Case {
        bool wideScreen;
        QRectF rect;
    };
    const Case cases[] = {
        { true, QRectF(0, 0, 1000, 500) },
        { true, QRectF(100, 50, 600, 300) },
        { false, QRectF(0, 0, 1000, 500) },
    };
    for (const Case &c : cases) {
        TopTextItem item;
        item.setText(kTitle);
        item.setPos(17, 4);
        item.setToWideScreen(c.wideScreen);
        item.slotSceneRectChanged(c.rect);
        const QRectF own = item.boundingRect();
        // Only x follows the rectangle. For the one from 100 with a width of 600 the centre is
        // 400, and the text starts half its width to the left of that.
        const qreal expected = c.wideScreen ? c.rect.center().x() - own.width() / 2 : 17;
        EXPECT_DOUBLE_EQ(item.x(), expected) << c.wideScreen << " " << c.rect.x();
        EXPECT_EQ(item.y(), 4);
    }
}

// The box stays centred in the rectangle while that place is free. Otherwise it is centred in the
// free span, or starts at the span's left end if it is wider than the span. A box of 400 would
// stand from 300 to 700. With a span from 350 to 1000, which is 650 wide, it starts at 350 + 125 =
// 475.
TEST_F(TopTextItemTest, ATitleUnderAPanelIsCentredInTheFreeSpan)
{
    // Over the rectangle (0, 0, 1000 x 500). The box reaches 10 units left and right of the text.
    TopTextItem probe;
    probe.setText(kTitle);
    const qreal box = probe.boundingRect().width() + 20;
    const qreal centredBox = 500 - box / 2;
    struct Case {
        const char *what;
        qreal left, right; // the free span
        qreal boxLeft;     // where the box starts
    };
    const Case cases[] = {
        { "panels beside the centred box", centredBox - 1, centredBox + box + 1, centredBox },
        { "the box's start covered", centredBox + 50, 1000, centredBox + 50 + (1000 - centredBox - 50 - box) / 2 },
        { "both ends covered, the span wide enough", centredBox + 5, centredBox + box + 15, centredBox + 10 },
        { "the span narrower than the box", centredBox + 50, centredBox + 60, centredBox + 50 },
        { "a span reaching past the rectangle", -100, 2000, centredBox },
    };
    // A title wider than its rectangle and under no panel stays centred, both ends cut off.
    {
        TopTextItem item;
        item.setText(kTitle);
        // The rectangle is half as wide as the box, so a quarter of the box is cut off at each
        // end.
        item.centreIn(QRectF(0, 0, box / 2, 500));
        EXPECT_NEAR(item.x() + item.boundingRect().x() - 10, box / 4 - box / 2, 1e-9);
    }
    for (const Case &c : cases) {
        TopTextItem item;
        item.setText(kTitle);
        item.setPos(17, 4);
        item.setFreeSpan(c.left, c.right);
        // centreIn() works although wide-screen mode is not switched on here. The mode matters to
        // slotSceneRectChanged().
        item.centreIn(QRectF(0, 0, 1000, 500));
        // The item's x is that of the text, and taking off the margin of 10 gives the left edge of
        // the box.
        EXPECT_NEAR(item.x() + item.boundingRect().x() - 10, c.boxLeft, 1e-9) << c.what;
        EXPECT_EQ(item.y(), 4) << c.what;
    }
    // Without a span the whole line is free again.
    TopTextItem item;
    item.setText(kTitle);
    item.setFreeSpan(centredBox + 50, 1000);
    item.clearFreeSpan();
    item.setToWideScreen(true);
    item.slotSceneRectChanged(QRectF(0, 0, 1000, 500));
    EXPECT_NEAR(item.x() + item.boundingRect().x() - 10, centredBox, 1e-9);
}

TEST_F(TopTextItemTest, OnlyALeftPressIsReportedButEveryPressIsAccepted)
{
    QGraphicsScene scene;
    auto *item = new PressableTitle;
    scene.addItem(item);
    item->setText(kTitle);
    QSignalSpy pressed(item, &TopTextItem::signalMousePressed);
    const struct {
        Qt::MouseButton button;
        int reports;
    } cases[] = { { Qt::RightButton, 0 }, { Qt::MiddleButton, 0 }, { Qt::LeftButton, 1 } };
    for (const auto &c : cases) {
        pressed.clear();
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(c.button);
        event.setButtons(c.button);
        // A new event counts as accepted, so the flag is cleared first. Otherwise the check would
        // hold even if the handler did nothing.
        event.setAccepted(false);
        item->mousePressEvent(&event);
        EXPECT_TRUE(event.isAccepted()) << c.button;
        EXPECT_EQ(pressed.count(), c.reports) << c.button;
    }
}
