// The picture pop-up over the map: sizing in the view, its fades, resizing within limits,
// its buttons and clicks, hiding and freeing, and its "grafik" element.
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "ClickItem2.h"
#include "CornerItem.h"
#include "TSizes.h"
#include "TestServices.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A new pixmap has undefined content until it is filled.
QPixmap picture(int width, int height)
{
    QPixmap made(width, height);
    made.fill(Qt::darkGreen);
    return made;
}

// Gives each test a pop-up in a scene of 1000 × 700 at display scale 1. The tests expect pictures
// to stay within 920 × 620, which is 80 less each way.
class PopUp : public testing::Test
{
protected:
    PopUp()
    {
        scene.setSceneRect(0, 0, 1000, 700);
        popup.scene = &scene;
        popup.buttonPictures.insert(BildItem2::CloseButton, picture(20, 16));
        popup.buttonPictures.insert(BildItem2::OneToOneButton, picture(30, 16));
    }

    // The size on screen, which differs from the pixmap's own size once a picture is fitted or
    // resized.
    QSizeF shownSize() { return popup.pictureItem()->contentRect().size(); }
    // The picture comes first, then the two buttons; `finishFades` relies on these positions.
    QList<QGraphicsObject *> faded() { return {popup.pictureItem(), popup.closeItem(), popup.oneToOneItem()}; }

    // The opacity fades running on `item` now.
    static QList<QPropertyAnimation *> fades(QObject *item)
    {
        // Finished fades may still hang on the item as children, so only those in the running
        // state count.
        QList<QPropertyAnimation *> running;
        for (QPropertyAnimation *fade : item->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly))
            if (fade->state() == QAbstractAnimation::Running)
                running << fade;
        return running;
    }
    // One fade runs on the picture and on each button, from `from` to `to` over `ms`.
    void expectFades(qreal from, qreal to, int ms)
    {
        for (QGraphicsObject *item : faded()) {
            const QList<QPropertyAnimation *> running = fades(item);
            // A failed `ASSERT` leaves only this helper, not the calling test; it keeps `first()`
            // below from running on an empty list.
            ASSERT_EQ(running.size(), 1) << item->type();
            QPropertyAnimation *fade = running.first();
            EXPECT_EQ(fade->propertyName(), QByteArray("opacity"));
            EXPECT_EQ(fade->startValue().toReal(), from);
            EXPECT_EQ(fade->endValue().toReal(), to);
            EXPECT_EQ(fade->duration(), ms);
            EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::OutQuad);
        }
    }
    // Drives the running fades to their end, the picture's last (its fade-out presents the
    // next picture).
    void finishFades()
    {
        // If the picture came first, its end would start the next fade-ins on the buttons, and
        // this loop would finish those as well. Each item's list is taken before its fades are
        // driven, so a fade started meanwhile on the picture keeps running. Setting the time to
        // the full duration ends a fade without an event loop.
        for (QGraphicsObject *item : {faded().at(1), faded().at(2), faded().at(0)})
            for (QPropertyAnimation *fade : fades(item))
                fade->setCurrentTime(fade->duration());
    }
    // A press and release of the left button at `at` in the scene, as a view hands them on.
    void click(const QPointF &at)
    {
        // The events go to the scene, which finds the item under the position itself, so a button
        // covered by another item would not get the click.
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setButtonDownScenePos(Qt::LeftButton, at);
            event.setButton(Qt::LeftButton);
            // Qt reports the buttons still held after the event, hence none on release.
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(&scene, &event);
        }
    }
    // Drags the bottom-right resize handle of the picture to `v` in the picture's coordinates.
    void dragCorner(const QPointF &v)
    {
        BildLabelItem *label = popup.pictureItem();
        CornerItem *handle = label->corners().at(3);
        const QPointF from = handle->pos();
        for (auto step : {std::make_pair(QEvent::GraphicsSceneMousePress, from),
                          std::make_pair(QEvent::GraphicsSceneMouseMove, v),
                          std::make_pair(QEvent::GraphicsSceneMouseRelease, v)}) {
            QGraphicsSceneMouseEvent event(step.first);
            // The handle's position is read anew at each step because it may have moved with the
            // picture. The press lands on the handle's origin: `from` less its position is (0, 0).
            event.setPos(step.second - handle->pos());
            event.setScenePos(label->mapToScene(step.second));
            event.setButton(Qt::LeftButton);
            event.setButtons(step.first == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            // Sent to the handle directly, without the scene looking for the item under the
            // pointer.
            scene.sendEvent(handle, &event);
        }
    }

    // Members are destroyed in reverse order, so the pop-up goes before the scene it points to,
    // and the services outlast both.
    TestServices services{1.0};
    QGraphicsScene scene;
    BildItem2 popup;
};

TEST_F(PopUp, LargePicturesFitTheViewLessAMargin)
{
    // The width decides: 920 / 2000 is 0.46, which gives a height of 460, below the 620 allowed.
    popup.showItem(picture(2000, 1000), QStringLiteral("A"), false);
    EXPECT_EQ(shownSize(), QSizeF(920, 460));
    // After hiding, the next picture is presented at once instead of waiting for a fade-out, so
    // its size can be checked directly. For B the height decides, 900 being cut to 620.
    popup.hide();
    popup.showItem(picture(500, 900), QStringLiteral("B"), false);
    EXPECT_EQ(shownSize().height(), 620);
    // Resizing stays between half and 1.2 times the shown size.
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(PopUp, ANewPictureFadesTheShownOneOutAndItselfIn)
{
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    BildLabelItem *label = popup.pictureItem();
    EXPECT_TRUE(label->isVisible());
    expectFades(0, 1, 500);
    finishFades();
    for (QGraphicsObject *item : faded())
        EXPECT_EQ(item->opacity(), 1.0);

    // This is a newly made pixmap with the same size and caption, so the pop-up must not tell
    // pictures apart by pixmap identity.
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    for (QGraphicsObject *item : faded())
        EXPECT_TRUE(fades(item).isEmpty()) << "the picture shown already changes nothing";

    popup.showItem(picture(200, 100), QStringLiteral("B"), false);
    expectFades(1, 0, 200);
    EXPECT_EQ(label->pixmap().size(), QSize(400, 300)) << "A stays while it fades out";
    // Ends the fade-outs only. Presenting B starts new fades, which are still running when they
    // are checked below.
    finishFades();
    EXPECT_EQ(label->pixmap().size(), QSize(200, 100));
    EXPECT_EQ(shownSize(), QSizeF(200, 100));
    EXPECT_EQ(popup.caption(), QStringLiteral("B"));
    expectFades(0, 1, 500);
}

TEST_F(PopUp, ASecondPictureDuringTheFadeInStillFadesOut)
{
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    // No `finishFades` before this call, so A is still fading in.
    popup.showItem(picture(200, 100), QStringLiteral("B"), false);
    // The fade-in of A gives way: only the fade-out runs, so A really goes.
    expectFades(1, 0, 200);
    // Hidden and shown with a third picture during the fade-out: C is presented at once,
    // and the fade-out, stopped, does not present it a second time.
    popup.hide();
    // B was waiting for the fade-out and is dropped; the size checked below belongs to C.
    popup.showItem(picture(300, 100), QStringLiteral("C"), false);
    expectFades(0, 1, 500);
    EXPECT_EQ(shownSize(), QSizeF(300, 100));
}

TEST_F(PopUp, AfterXThePictureFadesInAnewAfterHideItIsBackAtOnce)
{
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    finishFades();
    // The X button's path. Unlike `hide`, it makes the pop-up treat the same picture as a new one
    // afterwards.
    popup.slotClickedItem(BildItem2::CloseId);
    EXPECT_FALSE(popup.pictureItem()->isVisible());
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    EXPECT_TRUE(popup.isVisible());
    expectFades(0, 1, 500);
    finishFades();

    BildLabelItem *label = popup.pictureItem();
    // 300 × 200 is not in the ratio of 400 × 300, so a size worked out again from the picture
    // would fail the last check.
    label->resizeContents(QRectF(-150, -100, 300, 200));
    popup.hide();
    EXPECT_FALSE(label->isVisible());
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(popup.closeItem()->isVisible());
    // After `hide` the same picture returns without any fade, fully opaque.
    for (QGraphicsObject *item : faded()) {
        EXPECT_TRUE(fades(item).isEmpty());
        EXPECT_EQ(item->opacity(), 1.0);
    }
    EXPECT_EQ(shownSize(), QSizeF(300, 200)) << "back at the size it had";
}

TEST_F(PopUp, KeepSizeFitsANewPictureToTheShownOne)
{
    // Row 1 keeps the width 400, half of 800, so the height is 400 too. Row 2 keeps the height
    // 400, 0.4 of 1000, so the width is 320. Row 3 first becomes 900 × 1800 and is then cut to a
    // height of 620, which leaves a width of 310.
    const struct {
        QSize shown;
        QSize next;
        bool keepSize;
        QSizeF expected;
    } rows[] = {
        {{400, 300}, {800, 800}, true, {400, 400}},   // landscape: the width is kept
        {{300, 400}, {800, 1000}, true, {320, 400}},  // portrait: the height is kept
        {{900, 300}, {1000, 2000}, true, {310, 620}}, // kept width 900, then fitted into the view
        {{400, 300}, {800, 800}, false, {620, 620}},  // the picture's own size, fitted into the view
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.next.width() << " keep " << row.keepSize);
        // Each row starts with no picture shown, so the first one has nothing to be fitted to and
        // appears in its own size even with `keepSize`.
        popup.reset();
        popup.showItem(picture(row.shown.width(), row.shown.height()), QStringLiteral("A"), row.keepSize);
        finishFades();
        ASSERT_EQ(shownSize(), QSizeF(row.shown));
        popup.showItem(picture(row.next.width(), row.next.height()), QStringLiteral("B"), row.keepSize);
        // Ends the fade-out of A, and only that presents B with its new size.
        finishFades();
        EXPECT_EQ(shownSize(), row.expected);
    }
}

TEST_F(PopUp, HandlesResizeBetweenHalfAndOnePointTwoTimesTheShownSize)
{
    // At scale 1, a picture of 400 × 300 may be resized between 200 × 150 and 480 × 360.
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    finishFades();
    popup.pictureItem()->setSelected(true);
    // Each drag goes from the size before it; a size beyond a limit is refused.
    const struct {
        // The picture is centred on its origin, so the corner lies at half the size: dragging it
        // to (231, 173.25) asks for 462 × 346.5.
        QPointF to;
        QSizeF expected;
    } drags[] = {
        {{231, 173.25}, {462, 346.5}}, // larger, still below 480 × 360
        {{300, 225}, {462, 346.5}},    // 600 × 450: refused
        {{111, 83.25}, {222, 166.5}},  // smaller, still above 200 × 150
        {{90, 67.5}, {222, 166.5}},    // 180 × 135: refused
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.to.x());
        dragCorner(drag.to);
        // Within one unit, since a drag need not land on the exact size.
        EXPECT_NEAR(shownSize().width(), drag.expected.width(), 1);
        EXPECT_NEAR(shownSize().height(), drag.expected.height(), 1);
    }

    // The limits grow with the display scale.
    services.setScale(1.5);
    popup.showItem(picture(200, 100), QStringLiteral("B"), false);
    finishFades();
    EXPECT_EQ(popup.pictureItem()->minSize, QSizeF(100, 50));
    // 200 × 100 times 1.2 times the scale of 1.5; the lower limit above remains half the shown
    // size.
    EXPECT_EQ(popup.pictureItem()->maxSize, QSizeF(360, 180));
}

TEST_F(PopUp, OneToOneAfterAResizeRestoresTheShownSizeAndTurn)
{
    popup.showItem(picture(2000, 1000), QStringLiteral("A"), false);
    finishFades();
    BildLabelItem *label = popup.pictureItem();
    label->setSelected(true);
    // Asks for 600 × 300, which lies between half of 920 × 460 and 1.2 times that size.
    dragCorner(QPointF(300, 150));
    label->setRotation(30);
    ASSERT_NEAR(shownSize().width(), 600, 1);
    // The buttons went with the picture's lower edge.
    const QRectF resized = label->contentRect();
    // The content rectangle is in the picture's own coordinates, so the turn by 30 degrees does
    // not change it.
    EXPECT_EQ(popup.closeItem()->pos(), QPointF(resized.left() + 5, resized.bottom() + 10));

    ClickItem2 *oneToOne = popup.oneToOneItem();
    // The centre is mapped to the scene because the button's position is relative and `click`
    // expects scene coordinates.
    click(oneToOne->mapToScene(oneToOne->boundingRect().center()));
    EXPECT_EQ(shownSize(), QSizeF(920, 460)) << "the size shown at first, not the picture's own";
    EXPECT_EQ(label->rotation(), 0);
    // The buttons return as well: half of 920 × 460 puts the lower left corner at (-460, 230).
    EXPECT_EQ(popup.closeItem()->pos(), QPointF(-460 + 5, 230 + 10));
}

TEST_F(PopUp, ButtonsSitBelowThePicture)
{
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    const QSizeF content = shownSize();
    ASSERT_TRUE(popup.closeItem());
    ASSERT_TRUE(popup.oneToOneItem());
    // For 400 × 300 this is (-195, 160): 5 in from the left edge and 10 below the picture.
    EXPECT_EQ(popup.closeItem()->pos(), QPointF(5 - content.width() / 2, 10 + content.height() / 2));
    const qreal b = popup.closeItem()->boundingRect().width();
    // The 1:1 button starts 5 after the close button ends, on the same height.
    EXPECT_EQ(popup.oneToOneItem()->pos(), QPointF(b + 10 - content.width() / 2, 10 + content.height() / 2));

    BildItem2 fixed;
    fixed.scene = &scene;
    fixed.setFlag(BildItem2::PropOneToOne, false);
    fixed.setFlag(BildItem2::PropResizable, false);
    fixed.showItem(picture(40, 30), QStringLiteral("C"), false);
    EXPECT_FALSE(fixed.oneToOneItem()) << "no 1:1 button without a size to restore";
}

TEST_F(PopUp, ClicksCloseAndReport)
{
    popup.id = QStringLiteral("bild_1");
    QSignalSpy clicked(&popup, &BildItem2::signalBildItemClicked);
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    // The picture's signal is emitted directly with 0; the pop-up answers with its own id, not
    // with that number.
    emit popup.pictureItem()->signalItemClicked(0);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toString(), QStringLiteral("bild_1"));

    popup.slotClickedItem(BildItem2::CloseId);
    EXPECT_FALSE(popup.isVisible());
    // The caption no longer says A, and showing A again has to bring it back.
    EXPECT_EQ(popup.caption(), QStringLiteral("..."));
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.caption(), QStringLiteral("A"));
}

TEST_F(PopUp, NothingWithoutSceneOrPicture)
{
    // Two separate causes: here a scene but a null picture, below a picture but no scene.
    popup.showItem(QPixmap(), QStringLiteral("A"), false);
    EXPECT_FALSE(popup.isVisible());
    BildItem2 loose;
    loose.showItem(picture(10, 10), QStringLiteral("A"), false);
    EXPECT_FALSE(loose.isVisible());
}

TEST_F(PopUp, ResetDeletesTheItemsAndTheNextUseBuildsNewOnes)
{
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    // The guarded pointer turns null once the item is deleted. No events are processed in between,
    // so `reset` has to delete at once.
    QPointer<BildLabelItem> first = popup.pictureItem();
    const int before = scene.items().size();
    popup.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_LT(scene.items().size(), before);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.id.isEmpty());
    popup.showItem(picture(40, 30), QStringLiteral("B"), false);
    // The guarded pointer is null by now, so this demands that a new item exists.
    EXPECT_NE(popup.pictureItem(), first.data());
}

TEST_F(PopUp, GrafikElementRoundTrip)
{
    const TSizes sizes{1000, 700, 4000, 2800};
    popup.id = QStringLiteral("K_1_bild");
    popup.showItem(picture(400, 300), QStringLiteral("Klima"), false);
    popup.pictureItem()->setPos(300, 250);
    popup.pictureItem()->setRotation(15);
    QDomDocument document;
    QDomElement grafik = document.createElement(QStringLiteral("grafik"));
    document.appendChild(grafik);
    popup.toXml(grafik, &sizes);
    EXPECT_EQ(grafik.tagName(), QStringLiteral("grafik"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("id")), QStringLiteral("K_1_bild"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("name")), QStringLiteral("Klima"));
    // The picture itself is not written, so a reader has to show it before calling `fromXml`, as
    // done below.
    EXPECT_TRUE(grafik.firstChildElement(QStringLiteral("image")).isNull());
    EXPECT_FALSE(grafik.firstChildElement(QStringLiteral("rect")).isNull());

    BildItem2 read;
    read.scene = &scene;
    read.showItem(picture(400, 300), QStringLiteral("Klima"), false);
    EXPECT_TRUE(read.fromXml(grafik, &sizes));
    EXPECT_EQ(read.pictureItem()->contentRect().size(), popup.pictureItem()->contentRect().size());
    // The turn was set on `popup` alone, so `read` can have it only from the element.
    EXPECT_EQ(read.pictureItem()->rotation(), 15);
}

} // namespace
