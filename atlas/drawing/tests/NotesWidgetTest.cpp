// The anchor dot of a note: its size, the drag that counts as a move, its leader lines and
// its "anchor" element; and how a note stays reachable over its map view.
#include "AnchorPointW.h"
#include "NotizWidget.h"
#include "TestServices.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts the times a finished drag stores the dot's map position.
class CountingAnchor : public AnchorPointW
{
public:
    int stored = 0;

protected:
    // Doesn't call the base class: the tests ask whether a drag counts as a move, not what is then
    // stored.
    void storeMapPosition() override { ++stored; }
};

// The scene takes ownership of the dot in SetUp() and deletes it, so no test may delete it.
// services is declared before scene and therefore outlives the dot.
class AnchorPointTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scene.setSceneRect(0, 0, 400, 300);
        scene.addItem(anchor);
        anchor->setPos(kStart);
        // Added to the flags the dot already has, so those set by its constructor stay in force.
        anchor->setFlags(anchor->flags() | QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    }

    // Builds the event by hand, as no view is involved. QGraphicsItem works out a drag from the
    // position where the button went down, so kStart must be given there with every event.
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setLastScenePos(m_last);
        event.setButtonDownScenePos(Qt::LeftButton, kStart);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        QApplication::sendEvent(&scene, &event);
        m_last = scenePos;
    }

    // The dot has to be at kStart beforehand: the press goes to the item found under that point,
    // which then receives the move and the release. m_last is reset because an earlier drag left
    // it at its own end.
    void drag(const QPointF &by)
    {
        m_last = kStart;
        mouse(QEvent::GraphicsSceneMousePress, kStart, Qt::LeftButton);
        mouse(QEvent::GraphicsSceneMouseMove, kStart + by, Qt::LeftButton);
        mouse(QEvent::GraphicsSceneMouseRelease, kStart + by, Qt::NoButton);
    }

    const QPointF kStart{100, 80};
    TestServices services{2.0};
    QGraphicsScene scene;
    CountingAnchor *anchor = new CountingAnchor;

private:
    QPointF m_last;
};

TEST_F(AnchorPointTest, IsABlackDotOfTenScaledPixels)
{
    // The radius is 10 at a scale of 2.0, written as diameter 20. The rectangle is centred on the
    // origin, so pos() is the middle of the dot.
    EXPECT_EQ(anchor->rect(), QRectF(-10, -10, 20, 20));
    EXPECT_EQ(anchor->brush().color(), QColor(Qt::black));
    EXPECT_EQ(anchor->type(), QGraphicsItem::UserType + 33);
}

// The rows fit a comparison for each axis in whole pixels: 5.6 rounds to 6 and counts, 5.4 rounds
// to 5 and doesn't. (5.4, 5.4) is about 7.6 long and still doesn't count, so it isn't the length
// that decides.
TEST_F(AnchorPointTest, OnlyADragOfMoreThanFivePixelsStoresTheMapPosition)
{
    struct Row {
        QPointF by;
        int stored;
    } const rows[] = {
        {{3, 0}, 0}, {{5, -5}, 0}, {{6, 0}, 1}, {{0, -6}, 1}, {{5.6, 0}, 1}, {{5.4, 5.4}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.by.x() << ", " << row.by.y());
        anchor->setPos(kStart);
        anchor->stored = 0;
        drag(row.by);
        // Short drags move the dot as well; they only skip the storing.
        EXPECT_EQ(anchor->pos(), kStart + row.by);
        EXPECT_EQ(anchor->stored, row.stored);
    }
}

// Twenty pixels would be well over the limit, so it is the missing flag alone that prevents the
// storing.
TEST_F(AnchorPointTest, AnImmovableDotStaysAndStoresNothing)
{
    anchor->setFlag(QGraphicsItem::ItemIsMovable, false);
    drag(QPointF(20, 20));
    EXPECT_EQ(anchor->pos(), kStart);
    EXPECT_EQ(anchor->stored, 0);
}

TEST_F(AnchorPointTest, LeaderLinesFollowEveryPositionChange)
{
    auto *first = new QGraphicsLineItem(QLineF(0, 0, 1, 1));
    auto *second = new QGraphicsLineItem(QLineF(300, 10, 1, 1));
    scene.addItem(first);
    scene.addItem(second);
    anchor->addArrow(first);
    anchor->addArrow(second);
    anchor->setPos(150, 120);
    // Only the second end follows the dot. The first end, (0, 0) here and (300, 10) for the other
    // line, stays where it was.
    EXPECT_EQ(first->line(), QLineF(0, 0, 150, 120));
    EXPECT_EQ(second->line(), QLineF(300, 10, 150, 120));
    EXPECT_EQ(anchor->arrow(), first);

    // This only detaches the line: it is still alive and is added again below. removeArrows() in
    // contrast takes the lines out of the scene, leaving the dot as its single item.
    anchor->removeArrow(first);
    EXPECT_EQ(anchor->arrow(), second);
    anchor->addArrow(first);
    anchor->removeArrows();
    EXPECT_EQ(anchor->arrow(), nullptr);
    EXPECT_EQ(scene.items().size(), 1);
}

TEST_F(AnchorPointTest, WritesAndReadsItsAnchorElement)
{
    const TSizes sizes{400, 300, 1000, 500};
    anchor->setLocked(true);
    anchor->setPixelCoordinate(QPointF(250, 125));
    QDomDocument document;
    QDomElement note = document.createElement(QStringLiteral("notiz"));
    document.appendChild(note);
    anchor->toXml(note, &sizes);
    ASSERT_FALSE(note.firstChildElement(QStringLiteral("anchor")).firstChildElement(QStringLiteral("pos")).isNull());

    AnchorPointW read;
    // Locked before reading, like the dot that wrote the element, because the lock has a say in
    // which size the fractions refer to.
    read.setLocked(true);
    EXPECT_TRUE(read.fromXml(note, &sizes));
    EXPECT_EQ(read.pixelCoordinate(), QPointF(250, 125));

    AnchorPointW untouched;
    untouched.setPos(7, 9);
    // A note without an "anchor" element is no error: reading succeeds and the position stays.
    EXPECT_TRUE(untouched.fromXml(document.createElement(QStringLiteral("notiz")), &sizes));
    EXPECT_EQ(untouched.pos(), QPointF(7, 9));
}

TEST_F(AnchorPointTest, ASelectedDotPaintsNoSelectionOutline)
{
    // Image and scene are both 400 by 300, so a scene position can be used as a pixel position.
    auto render = [this] {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 400, 300), scene.sceneRect());
        return image;
    };
    const QImage plain = render();
    anchor->setSelected(true);
    // Without this check a dot that refused the selection would give two equal pictures and pass.
    ASSERT_TRUE(anchor->isSelected());
    EXPECT_EQ(render(), plain);
    // Shows that the dot is in the picture at all; two blank images would be equal too.
    EXPECT_EQ(plain.pixelColor(kStart.toPoint()), QColor(Qt::black));
}

// For a width of 200 the allowance is 50 pixels: x = 650 sticks out by 50 and stays, x = 700
// sticks out by 100 and goes to 800 - 200 = 600. Below, 25 of 100 are allowed, so 560 goes to 600
// - 100 = 500. Left and top have no allowance, as -1 already becomes 0. A note larger than the
// view that has to move goes to the corner.
TEST(NoteReposition, KeepsTheNoteReachableInsideTheView)
{
    struct Row {
        QPoint at;
        QSize size;
        QPoint expected;
    } const rows[] = {
        {{650, 100}, {200, 100}, {650, 100}}, // a quarter of the width may stick out
        {{700, 100}, {200, 100}, {600, 100}},
        {{-60, 100}, {200, 100}, {0, 100}},
        {{100, -1}, {200, 100}, {100, 0}},
        {{100, 520}, {200, 100}, {100, 520}}, // less than a quarter below the bottom
        {{100, 560}, {200, 100}, {100, 500}},
        {{100, 100}, {900, 700}, {0, 0}},
        {{50, 50}, {900, 700}, {50, 50}}, // its inset test rectangle fits
    };
    // Never shown, so the note moves only through the explicit call to reposition().
    QWidget view;
    view.resize(800, 600);
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at.x() << ", " << row.at.y());
        NotizWidget note(&view);
        // The table measures windows lower than the note's form asks for.
        note.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        note.setMinimumSize(0, 0);
        note.setGeometry(QRect(row.at, row.size));
        note.reposition();
        EXPECT_EQ(note.pos(), row.expected);
    }
}

TEST(NoteReposition, ShowingTheNotePullsItBack)
{
    QWidget view;
    view.resize(800, 600);
    NotizWidget note(&view);
    note.setGeometry(700, -20, 200, 100);
    // Showing the view shows the note with it. Nothing here calls reposition(), so the pull back
    // has to come from the showing itself.
    view.show();
    // The form may widen the note beyond the asked 200 pixels: its right edge meets the view's.
    EXPECT_EQ(note.pos(), QPoint(view.width() - note.width(), 0));
    EXPECT_TRUE(view.rect().contains(note.geometry()));
}

} // namespace
