// ItemPicture buttons in scenes: states, clicks by id, topmost-item test, disabled pictures,
// outlines, and rows of buttons.
#include "ClickItem.h"
#include "ClickItem2.h"
#include "ClickItem3.h"
#include "ClickItemGroup.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One flat colour per picture, so that a single pixel read back later tells which picture was
// drawn, and a distinct size tells which picture a rectangle came from.
QPixmap ItemPicture(int w, int h, QColor c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// Sends a mouse event to the scene at a scene point.
void Mouse(QGraphicsScene &scene, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    // The event is built by hand, so no view fills in the press position of the button; it is set
    // here to the same point as the event itself.
    event.setButtonDownScenePos(button, at);
    event.setButtonDownScreenPos(button, at.toPoint());
    event.setButton(button);
    // The held buttons are those left after the event: none after a release, the button itself for
    // a press.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    QApplication::sendEvent(&scene, &event);
}

// Both events are delivered synchronously, so a signal spy can be read as soon as this returns.
void Click(QGraphicsScene &scene, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(scene, QEvent::GraphicsSceneMousePress, at, button);
    Mouse(scene, QEvent::GraphicsSceneMouseRelease, at, button);
}

// The button covers (0, 0) to (20, 10), blue when normal and red when highlighted, so the point
// (5, 5) used by the tests hits it. The scene owns it after addItem, and the pointer is valid only
// while that scene lives.
ClickItem *ButtonItem(QGraphicsScene &scene, int id, int flag)
{
    auto *item = new ClickItem({ { QString::number(id), id } }, nullptr, flag);
    item->setPixmap(ItemPicture(20, 10, Qt::blue));
    item->setHighlightPixmap(ItemPicture(20, 10, Qt::red));
    scene.addItem(item);
    return item;
}

// Paints the item directly, outside the scene's own drawing. On the transparent image the alpha of
// the pixel read back is the opacity the item painted with.
QColor Drawn(QGraphicsItem *item)
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return QColor::fromRgba(image.pixel(1, 1));
}

} // namespace

TEST(ClickItem, ConstructionAndEmptyLooks)
{
    const ClickItem empty({}, nullptr, ClickItem::MomentaryItem);
    EXPECT_EQ(empty.id(), -1);
    EXPECT_EQ(empty.name(), QStringLiteral("nicht definiert"));
    EXPECT_EQ(empty.boundingRect(), QRectF(0, 0, 5, 5));
    EXPECT_EQ(empty.type(), QGraphicsItem::UserType + 2);
    // The entries are listed as b, a, but the expected id is that of a: the order of the names
    // decides, not the order of the list.
    const ClickItem named({ { QStringLiteral("b"), 7 }, { QStringLiteral("a"), 3 } }, nullptr, ClickItem::ToggleItem);
    EXPECT_EQ(named.id(), 3); // the map's first entry
    EXPECT_EQ(named.name(), QStringLiteral("a"));
    // Without a picture the plain buttons have an empty rectangle, where ClickItem above keeps 5 x
    // 5.
    const ClickItem2 two(4);
    EXPECT_EQ(two.boundingRect(), QRectF());
    EXPECT_EQ(two.type(), QGraphicsItem::UserType + 3);
    const ClickItem3 three(5);
    EXPECT_EQ(three.boundingRect(), QRectF());
    EXPECT_EQ(three.type(), QGraphicsItem::UserType + 4);
    EXPECT_EQ(ClickItemGroup().type(), QGraphicsItem::UserType + 29);
}

TEST(ClickItem, ClicksByFlagAndId)
{
    // Ids 14 to 16 emit but do not highlight, whichever of the two flags they carry. A flag that
    // is neither momentary nor toggle emits without a highlight, and the right button does nothing
    // at all.
    const struct {
        const char *name;
        int id, flag;
        Qt::MouseButton button;
        int emits;
        bool highlightedAfterPress, highlightedAfterRelease;
    } cases[] = {
        { "Momentary", 1, ClickItem::MomentaryItem, Qt::LeftButton, 1, true, false },
        { "Toggle", 2, ClickItem::ToggleItem, Qt::LeftButton, 1, true, true },
        { "OtherFlag", 3, 7, Qt::LeftButton, 1, false, false },
        { "LayoutButton14", 14, ClickItem::ToggleItem, Qt::LeftButton, 1, false, false },
        { "LayoutButton15", 15, ClickItem::MomentaryItem, Qt::LeftButton, 1, false, false },
        { "LayoutButton16", 16, ClickItem::MomentaryItem, Qt::LeftButton, 1, false, false },
        { "RightButton", 4, ClickItem::MomentaryItem, Qt::RightButton, 0, false, false },
        { "MiddleButton", 5, ClickItem::MomentaryItem, Qt::MiddleButton, 1, true, false },
    };
    for (const auto &c : cases) {
        QGraphicsScene scene;
        ClickItem *item = ButtonItem(scene, c.id, c.flag);
        QSignalSpy clicked(item, &ClickItem::signalClicked);
        Mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(5, 5), c.button);
        // Counted before the release is sent: a ClickItem emits on the press, unlike the plain
        // buttons further down, which emit on the release.
        EXPECT_EQ(clicked.count(), c.emits) << c.name;
        // The right-button case has no emission, and first() needs a non-empty list.
        if (c.emits)
            EXPECT_EQ(clicked.first().at(0).toInt(), c.id) << c.name;
        EXPECT_EQ(item->isHighlighted(), c.highlightedAfterPress) << c.name;
        Mouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(5, 5), c.button);
        EXPECT_EQ(item->isHighlighted(), c.highlightedAfterRelease) << c.name;
    }
    // A toggle clicked twice emits twice and ends normal.
    QGraphicsScene scene;
    ClickItem *toggle = ButtonItem(scene, 9, ClickItem::ToggleItem);
    QSignalSpy clicked(toggle, &ClickItem::signalClicked);
    Click(scene, QPointF(5, 5));
    Click(scene, QPointF(5, 5));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_FALSE(toggle->isHighlighted());
}

TEST(ClickItem, PressesUnderAnotherItemArePassedOn)
{
    const struct {
        const char *name;
        // A factory rather than an item, because the scene that receives the cover deletes it at
        // the end of the pass.
        std::function<QGraphicsItem *()> cover;
        int emits;
    } cases[] = {
        { "Nothing", [] { return nullptr; }, 1 },
        { "OtherButton", [] { return new ClickItem({ { "x", 8 } }, nullptr, 0); }, 0 },
        { "Rectangle", [] { return new QGraphicsRectItem(0, 0, 30, 30); }, 0 },
    };
    for (const auto &c : cases) {
        QGraphicsScene scene;
        ClickItem *item = ButtonItem(scene, 1, ClickItem::MomentaryItem);
        if (QGraphicsItem *cover = c.cover()) {
            // Without a picture the covering button would be only 5 x 5, with the pressed point on
            // its very corner; 20 x 10 covers the button below completely.
            if (cover->type() == ClickItem::Type)
                static_cast<ClickItem *>(cover)->setPixmap(ItemPicture(20, 10, Qt::green));
            // Above the default z value of 0, so the cover is the topmost item at (5, 5).
            cover->setZValue(1);
            scene.addItem(cover);
        }
        QSignalSpy clicked(item, &ClickItem::signalClicked);
        Mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(5, 5), Qt::LeftButton);
        EXPECT_EQ(clicked.count(), c.emits) << c.name;
    }
}

// The slot runs inside the press. With clickInProgress still set, setItemActive(true) has no
// effect there, and the toggle afterwards takes the button from normal to highlighted.
TEST(ClickItem, SetItemActiveDuringTheClickNeedsTheFlagCleared)
{
    for (bool clearFirst : { false, true }) {
        QGraphicsScene scene;
        ClickItem *item = ButtonItem(scene, 2, ClickItem::ToggleItem);
        QObject::connect(item, &ClickItem::signalClicked, [&] {
            if (clearFirst)
                item->clickInProgress = false;
            item->setItemActive(true);
        });
        Mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(5, 5), Qt::LeftButton);
        // Cleared: the slot switched it on, the toggle then switched it off again.
        EXPECT_EQ(item->isHighlighted(), !clearFirst) << clearFirst;
    }
    // Without a highlight picture setItemActive still stores the state.
    ClickItem bare({ { "b", 1 } }, nullptr, 0);
    bare.setPixmap(ItemPicture(10, 10, Qt::blue));
    bare.setItemActive(true);
    EXPECT_TRUE(bare.isHighlighted());
    // setHighlight can switch the state off without a highlight picture but cannot switch it on,
    // while setItemActive above could.
    bare.setHighlight(false);
    EXPECT_FALSE(bare.isHighlighted());
    bare.setHighlight(true);
    EXPECT_FALSE(bare.isHighlighted());
}

TEST(ClickItem, DisabledButtonsEmitNothingAndKeepTheirFirstDisabledPicture)
{
    QGraphicsScene scene;
    ClickItem *item = ButtonItem(scene, 3, ClickItem::MomentaryItem);
    const QImage first = item->disabledPixmap().toImage();
    // The disabled picture is the normal one at an opacity of 0.3, that is an alpha of about 76;
    // the tolerance of 3 allows for rounding.
    EXPECT_NEAR(QColor::fromRgba(first.pixel(2, 2)).alpha(), 0.3 * 255, 3);
    // A later picture of another size and colour does not replace the disabled picture made from
    // the first one.
    item->setPixmap(ItemPicture(40, 20, Qt::yellow));
    EXPECT_EQ(item->disabledPixmap().size(), QSize(20, 10));
    EXPECT_EQ(item->disabledPixmap().toImage(), first);
    // A null picture is ignored, so the 40 x 20 one stays.
    item->setPixmap(QPixmap());
    EXPECT_EQ(item->pixmap().size(), QSize(40, 20));

    item->setEnabled(false);
    QSignalSpy clicked(item, &ClickItem::signalClicked);
    Click(scene, QPointF(5, 5));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_NEAR(Drawn(item).alpha(), 0.3 * 255, 3);
    // Yellow has no blue in it, so a high blue value shows that the disabled look still comes from
    // the first picture.
    EXPECT_GE(Drawn(item).blue(), 250);
}

TEST(ClickItem, OutlineMeetsTheLowerRightCorner)
{
    ClickItem item({ { "o", 1 } }, nullptr, 0);
    item.setPixmap(ItemPicture(40, 30, Qt::blue));
    item.setHighlightPixmap(ItemPicture(40, 30, Qt::red));
    // With no outline set, the whole picture rectangle is the shape.
    EXPECT_EQ(item.shape().boundingRect(), QRectF(0, 0, 40, 30));
    QPainterPath outline;
    outline.addEllipse(QRectF(0, 0, 10, 10));
    // With true the outline is shifted so that its lower right corner meets that of the picture:
    // by 40 - 10 = 30 across and 30 - 10 = 20 down. With false it stays where it was placed.
    item.setOutline(outline, true);
    EXPECT_EQ(item.shape().boundingRect(), QRectF(30, 20, 10, 10));
    item.setOutline(outline, false);
    EXPECT_EQ(item.shape().boundingRect(), QRectF(0, 0, 10, 10));
    QPainterPath highlight;
    highlight.addRect(QRectF(0, 0, 20, 20));
    item.setHighlightOutline(highlight);
    EXPECT_EQ(item.shape().boundingRect(), QRectF(0, 0, 10, 10)); // not highlighted
    item.setHighlight(true);
    EXPECT_EQ(item.shape().boundingRect(), QRectF(0, 0, 20, 20)); // highlight outline as placed
}

TEST(ClickItem, PlainButtonsEmitOnEveryLeftRelease)
{
    for (bool three : { false, true }) {
        QGraphicsScene scene;
        ClickItem2 *item = three ? new ClickItem3(6) : new ClickItem2(6);
        // These classes have their picture as a public field, which is set here without going
        // through setPixmap.
        item->pixmap = ItemPicture(20, 20, Qt::blue);
        scene.addItem(item);
        QSignalSpy clicked(item, &ClickItem2::signalClicked);
        Click(scene, QPointF(5, 5));
        Mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(5, 5), Qt::LeftButton);
        // The item took the press and so keeps the mouse, which brings it this release although
        // (100, 100) lies outside its 20 x 20 pixels. It counts as a click.
        Mouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(100, 100), Qt::LeftButton);
        Click(scene, QPointF(5, 5), Qt::RightButton);
        // One from the plain click and one from the release outside; the right click adds none.
        ASSERT_EQ(clicked.count(), 2) << three;
        EXPECT_EQ(clicked.first().at(0).toInt(), 6);
    }
    ClickItem3 item(7);
    item.setPixmap(ItemPicture(20, 20, Qt::blue));
    item.setHighlightPixmap(ItemPicture(20, 20, Qt::red));
    EXPECT_EQ(Drawn(&item), QColor(Qt::blue));
    item.setItemActive(true);
    EXPECT_EQ(Drawn(&item), QColor(Qt::red));
    item.setEnabled(false);
    EXPECT_NEAR(Drawn(&item).alpha(), 0.3 * 255, 3);
    item.setPixmap(QPixmap());
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 20, 20)); // the highlight picture's
}

TEST(ClickItem, GroupLaysOutVisibleButtonsInIdOrder)
{
    ClickItemGroup group;
    QSignalSpy clicked(&group, &ClickItemGroup::signalClicked);
    const struct {
        int id;
        int width, height;
    } buttons[] = { { 5, 20, 12 }, { 2, 31, 15 }, { 9, 10, 8 } };
    for (const auto &b : buttons)
        group.addItem(b.id, ClickItem::MomentaryItem)->setPixmap(ItemPicture(b.width, b.height, Qt::blue));
    // Each new button goes right of the one with the highest id so far.
    EXPECT_EQ(group.item(5)->pos(), QPointF(0, 0));
    // Right of button 5, the highest id so far: its width of 20 plus a gap of 5. Button 9 is
    // measured from button 5 as well and lands on the same spot.
    EXPECT_EQ(group.item(2)->pos(), QPointF(25, 0));
    EXPECT_EQ(group.item(9)->pos(), QPointF(25, 0));
    // The rectangle adds up widths and gaps instead of using positions: 61 pixels of buttons and
    // two gaps of 5 give 71, while the overlapping buttons reach only to 56. The height is that of
    // the tallest button.
    EXPECT_EQ(group.boundingRect(), QRectF(0, 0, 31 + 20 + 10 + 10, 15));

    // Hiding a button lays out the remaining ones again in id order: 2 at the left edge, 9 after
    // it at 31 + 5 = 36.
    group.setItemVisible(5, false);
    EXPECT_EQ(group.item(2)->pos(), QPointF(0, 0));
    EXPECT_EQ(group.item(9)->pos(), QPointF(36, 0));
    EXPECT_EQ(group.item(5)->pos(), QPointF(0, 0)); // hidden, kept
    EXPECT_FALSE(group.isItemVisible(5));
    EXPECT_EQ(group.boundingRect(), QRectF(0, 0, 31 + 10 + 5, 15));
    // An id the group does not hold counts as visible although it has no item, and hiding it
    // changes nothing.
    EXPECT_TRUE(group.isItemVisible(42));
    EXPECT_EQ(group.item(42), nullptr);
    group.setItemVisible(42, false);

    for (int id : { 2, 9 })
        group.setItemVisible(id, false);
    EXPECT_EQ(group.boundingRect(), QRectF());
    EXPECT_EQ(ClickItemGroup().boundingRect(), QRectF());

    // Button 9 is hidden by now; the group still passes its signal on with the id.
    emit group.item(9)->signalClicked(9);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().at(0).toInt(), 9);
}

TEST(ClickItem, GroupBackgroundReachesFivePixelsBeyond)
{
    ClickItemGroup group;
    group.addItem(1, 0)->setPixmap(ItemPicture(20, 10, Qt::blue));
    group.setDrawBackground(true, Qt::green);
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Moves the group's origin to image pixel (10, 10), so that the margin at negative coordinates
    // falls inside the image. The 20 x 10 button with 5 pixels on each side then fills (5, 5) to
    // (34, 24).
    painter.translate(10, 10);
    group.paint(&painter, nullptr, nullptr);
    painter.end();
    EXPECT_EQ(QColor::fromRgba(image.pixel(5, 5)), QColor(Qt::green));   // (-5, -5)
    EXPECT_EQ(QColor::fromRgba(image.pixel(34, 24)), QColor(Qt::green)); // (24, 14)
    EXPECT_EQ(QColor::fromRgba(image.pixel(4, 4)).alpha(), 0);
    EXPECT_EQ(QColor::fromRgba(image.pixel(35, 25)).alpha(), 0);
}
