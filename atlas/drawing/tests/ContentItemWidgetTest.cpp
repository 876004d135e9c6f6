// The content item base: its common element in the drawing document, the picture it
// stores, the handles it shows, pinch scaling, the move threshold of a drag and the end
// of its life.
#include "BoxItem.h"
#include "CornerItem.h"
#include "RecordingViewCursor.h"
#include "SCol.h"
#include "TestServices.h"

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Centred on the item's origin, so half of it lies on each side; its whole-number size also fixes
// the expected picture size.
const QRectF kRect(-50, -20, 100, 40);

// The element is attached to the document before the item fills it, and the caller keeps that
// document for as long as it reads the result. The name "item" is only a start: toXml renames the
// element, which the order test checks.
QDomElement written(QDomDocument &document, AbstractContent &item, const TSizes &sizes)
{
    QDomElement element = document.createElement(QStringLiteral("item"));
    document.appendChild(element);
    item.toXml(element, &sizes);
    return element;
}

// Lists the direct children in document order. Text and CDATA are passed over, and nested elements
// do not appear: for a written item the list has "rect" but not the "x" inside it.
QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// The returned element is a handle that shares its node data, so it can still be read after the
// local document has gone.
QDomElement parsed(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// Each test gets a fresh fixture. Items made on the stack of a test body are destroyed before the
// scene is, and take themselves out of it as they go.
class ContentItem : public testing::Test
{
protected:
    // The members are constructed before SetUp runs, so the services exist by the time the colours
    // are loaded. The selection band test compares a pixel with one of these colours.
    void SetUp() override { loadKnownColours(); }

    // Declared before the scene and so destroyed after it. At a scale of 1.0 the distances in the
    // tests are plain pixels.
    TestServices services{1.0};
    // Its size matches the first two numbers of most TSizes below, and its edges are the limits in
    // the clamping test.
    QGraphicsScene scene{0, 0, 800, 600};
};

} // namespace

// The scale is set before each item is built, since the limits are checked straight after
// construction. At scale 2 they are 20 by 20 and 11000 by 11000, while scaleFactor stays 1.
TEST_F(ContentItem, NewItemIsLockedWithHiddenHandlesAndScaledLimits)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        BoxItem item(&scene);
        EXPECT_EQ(item.scene(), &scene);
        EXPECT_TRUE(item.isLocked());
        EXPECT_EQ(item.zValue(), 0);
        EXPECT_EQ(item.rotation(), 0);
        EXPECT_EQ(item.minSize, QSizeF(10 * s, 10 * s));
        EXPECT_EQ(item.maxSize, QSizeF(5500 * s, 5500 * s));
        EXPECT_TRUE(item.holddim);
        EXPECT_EQ(item.scaleFactor, 1.0f);
        ASSERT_EQ(item.corners().size(), 12);
        for (CornerItem *handle : item.corners()) {
            EXPECT_FALSE(handle->isVisible());
            EXPECT_EQ(handle->zValue(), 2.0);
        }
    }
}

// Compares the complete list of child tags, so an extra, missing or moved element fails. Optional
// parts appear only when they carry something: "posoffset" needs an offset other than zero, and
// "rotation" needs an angle or a transform. The third case therefore has a "rotation" element
// although its angle is 0.
TEST_F(ContentItem, WritesTheCommonPartInItsOrder)
{
    // The first pair is the scene size, the second the map's pixel size. Which pair applies
    // depends on whether the item is locked.
    const TSizes sizes{800, 600, 1000, 800};
    const struct
    {
        const char *name;
        qreal rotation;
        QTransform transform;
        QPointF offset;
        QStringList tags;
    } cases[] = {
        {"plain", 0, QTransform(), QPointF(),
         {"rect", "pos", "zvalue", "visible", "locked", "holddim", "notransform", "showcontrols", "showselection",
          "disportional", "trans", "pixelimage"}},
        {"rotated", 30, QTransform(), QPointF(),
         {"rect", "pos", "zvalue", "visible", "rotation", "locked", "holddim", "notransform", "showcontrols",
          "showselection", "disportional", "trans", "pixelimage"}},
        {"translated, with offset", 0, QTransform::fromTranslate(5, -3), QPointF(0.25, 0.5),
         {"rect", "pos", "zvalue", "visible", "rotation", "translation", "locked", "holddim", "notransform",
          "showcontrols", "showselection", "disportional", "trans", "posoffset", "pixelimage"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxItem item(&scene);
        item.resizeContents(kRect);
        item.setRotation(c.rotation);
        item.setTransform(c.transform);
        item.posOffset = c.offset;
        item.notransform = true;
        // 501.25 has an exact binary form, so its text can be compared literally, and its fraction
        // shows that the value is not cut to a whole number.
        item.setZValue(501.25);
        QDomDocument document;
        const QDomElement element = written(document, item, sizes);
        EXPECT_EQ(element.tagName(), QStringLiteral("abstract"));
        EXPECT_EQ(childTags(element), c.tags);
        const QDomElement rect = element.firstChildElement(QStringLiteral("rect"));
        EXPECT_EQ(childTags(rect), QStringList({"x", "y", "width", "height"}));
        EXPECT_EQ(rect.firstChildElement(QStringLiteral("x")).text(), QStringLiteral("-50"));
        EXPECT_EQ(rect.firstChildElement(QStringLiteral("width")).text(), QStringLiteral("100"));
        EXPECT_EQ(element.firstChildElement(QStringLiteral("zvalue")).text(), QStringLiteral("501.25"));
        EXPECT_EQ(element.firstChildElement(QStringLiteral("visible")).text(), QStringLiteral("1"));
        EXPECT_EQ(element.firstChildElement(QStringLiteral("notransform")).text(), QStringLiteral("1"));
        EXPECT_EQ(element.firstChildElement(QStringLiteral("showcontrols")).text(), QStringLiteral("1"));
        // The attributes are checked only where the case sets a value, because a plain item has
        // neither element.
        if (c.rotation != 0) {
            EXPECT_EQ(element.firstChildElement(QStringLiteral("rotation")).attribute(QStringLiteral("zRot")), "30");
        }
        if (!c.transform.isIdentity()) {
            const QDomElement shift = element.firstChildElement(QStringLiteral("translation"));
            EXPECT_EQ(shift.attribute(QStringLiteral("xT")), QStringLiteral("5"));
            EXPECT_EQ(shift.attribute(QStringLiteral("yT")), QStringLiteral("-3"));
        }
    }
}

// Writes one item and reads the result into a second one. Values that differ from a new item's
// show that they were really read: holddim, for example, starts out true and is written here as
// false.
TEST_F(ContentItem, ReadingRestoresWhatWasWrittenButNotThePicture)
{
    const TSizes sizes{800, 600, 1000, 800};
    BoxItem source(&scene);
    source.resizeContents(QRectF(-30, -10, 60, 20));
    source.setZValue(502.5);
    source.setRotation(15);
    source.setTransform(QTransform::fromTranslate(4, 6));
    source.posOffset = QPointF(0.25, 0.75);
    // The item is still locked, so its position is held against the map's pixel size. 500 of 1000
    // and 200 of 800 are the exact fractions 0.5 and 0.25, which survive the way through the
    // document without rounding.
    source.setPixelCoordinate(QPointF(500, 200));
    source.holddim = false;
    source.notransform = true;
    source.showcontrols = false;
    source.showselection = false;
    source.disportional = false;
    source.trans = false;
    QDomDocument document;
    const QDomElement element = written(document, source, sizes);

    BoxItem copy(&scene);
    // New items are locked, so without this call the later check of isLocked would pass even if
    // the flag were never read.
    copy.setLocked(false);
    EXPECT_TRUE(copy.fromXml(element, &sizes));
    EXPECT_EQ(copy.contentRect(), QRectF(-30, -10, 60, 20));
    EXPECT_EQ(copy.zValue(), 502.5);
    EXPECT_TRUE(copy.isVisible());
    EXPECT_EQ(copy.rotation(), 15);
    // Equal only because the copy started with the identity: reading adds the stored translation
    // to the present transform, as the next test shows.
    EXPECT_EQ(copy.transform(), QTransform::fromTranslate(4, 6));
    EXPECT_EQ(copy.posOffset, QPointF(0.25, 0.75));
    EXPECT_TRUE(copy.isLocked());
    EXPECT_EQ(copy.pixelCoordinate(), QPointF(500, 200));
    EXPECT_FALSE(copy.holddim);
    EXPECT_TRUE(copy.notransform);
    EXPECT_FALSE(copy.showcontrols);
    EXPECT_FALSE(copy.showselection);
    EXPECT_FALSE(copy.disportional);
    EXPECT_FALSE(copy.trans);
}

// Feeds hand-written fragments to the reader. A missing flag counts as off and does not keep the
// item's value, whereas a rectangle without area leaves the present one in place.
TEST_F(ContentItem, ReadingFillsGapsAndReadsThePositionAfterTheLock)
{
    const TSizes sizes{800, 600, 1000, 800};
    const QString pos = QStringLiteral("<pos rel=\"1\"><x>0.5</x><y>0.25</y></pos>");

    // Nothing but a rectangle without width: hidden, flags off, rectangle kept.
    BoxItem bare(&scene);
    // Gives the item a known rectangle first, so that keeping it can be told from taking the one
    // in the text.
    bare.resizeContents(kRect);
    bare.fromXml(parsed(QStringLiteral("<abstract><rect><x>1</x><y>1</y><width>0</width><height>5</height></rect>"
                                       "<trans>1</trans></abstract>")),
                 &sizes);
    EXPECT_EQ(bare.contentRect(), kRect);
    EXPECT_FALSE(bare.isVisible());
    // A new item is locked and has holddim set, so both checks show that a missing element
    // switches the flag off.
    EXPECT_FALSE(bare.isLocked());
    EXPECT_FALSE(bare.holddim);
    EXPECT_FALSE(bare.showcontrols);
    EXPECT_TRUE(bare.trans);

    // The translation adds to the transform the item has.
    BoxItem shifted(&scene);
    // A start other than the identity tells adding from replacing: (1, 1) plus (2, 3) gives (3,
    // 4), where replacing would give (2, 3).
    shifted.setTransform(QTransform::fromTranslate(1, 1));
    shifted.fromXml(parsed(QStringLiteral("<abstract><translation xT=\"2\" yT=\"3\"/></abstract>")), &sizes);
    EXPECT_EQ(shifted.transform(), QTransform::fromTranslate(3, 4));

    // "pos" follows the lock flag read before it: the scene size or the map's pixel size.
    BoxItem unlocked(&scene);
    // The item starts locked, so the 0 has to take effect before "pos" is read. Then 0.5 of 800
    // and 0.25 of 600 give (400, 150).
    unlocked.fromXml(parsed(QStringLiteral("<abstract><locked>0</locked>") + pos + QStringLiteral("</abstract>")), &sizes);
    EXPECT_EQ(unlocked.pos(), QPointF(400, 150));
    BoxItem locked(&scene);
    // Starts from the opposite state, so that the flag in the text decides. 0.5 of 1000 and 0.25
    // of 800 give the pixel coordinate (500, 200), and the scene position stays untouched.
    locked.setLocked(false);
    locked.fromXml(parsed(QStringLiteral("<abstract><locked>1</locked>") + pos + QStringLiteral("</abstract>")), &sizes);
    EXPECT_EQ(locked.pixelCoordinate(), QPointF(500, 200));
    EXPECT_EQ(locked.pos(), QPointF(0, 0));
}

// The picture's width and height are stored as fractions, of the map's pixel size for a locked
// item and of the scene size for an unlocked one. The scene height is 400 here, so that all four
// fractions differ from one another except for the two tenths.
TEST_F(ContentItem, PictureIsStoredAsPngInFractionsOfTheSizes)
{
    const TSizes sizes{800, 400, 1000, 800};
    const auto picture = [](const QDomElement &element) { return element.firstChildElement(QStringLiteral("pixelimage")); };

    BoxItem locked(&scene);
    locked.resizeContents(QRectF(-50, -20, 100, 40));
    // Each item is written to a document of its own, because an XML document has a single root
    // element.
    QDomDocument a;
    const QDomElement image = picture(written(a, locked, sizes));
    // 100 of 1000 and 40 of 800. The comparison allows for float rounding, since 0.1 and 0.05 have
    // no exact binary form and also pass through text.
    EXPECT_FLOAT_EQ(image.attribute(QStringLiteral("width")).toFloat(), 0.1f);
    EXPECT_FLOAT_EQ(image.attribute(QStringLiteral("height")).toFloat(), 0.05f);
    // Undoes the storage in reverse order: the text is Base64, and the bytes below it are a PNG
    // with one pixel for each unit of the content.
    const QImage png = QImage::fromData(QByteArray::fromBase64(image.text().toLatin1()), "PNG");
    EXPECT_EQ(png.size(), QSize(100, 40));
    // The centre of the picture is the item's origin, well inside the area that BoxItem fills.
    EXPECT_EQ(png.pixelColor(50, 20), QColor(Qt::darkGreen));

    BoxItem unlocked(&scene);
    unlocked.setLocked(false);
    unlocked.resizeContents(QRectF(-50, -20, 100, 40));
    QDomDocument b;
    const QDomElement sceneImage = picture(written(b, unlocked, sizes));
    // The same content gives other fractions once the item is unlocked: 100 of 800 and 40 of 400.
    EXPECT_FLOAT_EQ(sceneImage.attribute(QStringLiteral("width")).toFloat(), 0.125f);
    EXPECT_FLOAT_EQ(sceneImage.attribute(QStringLiteral("height")).toFloat(), 0.1f);

    // Without area: zeros and an empty picture. Outside every scene and view: as painted.
    BoxItem empty;
    QDomDocument c;
    const QDomElement none = picture(written(c, empty, sizes));
    EXPECT_EQ(none.attribute(QStringLiteral("width")), QStringLiteral("0"));
    EXPECT_EQ(none.attribute(QStringLiteral("height")), QStringLiteral("0"));
    // The text of a missing node is empty too, so the CDATA section itself is checked before its
    // content.
    ASSERT_TRUE(none.firstChild().isCDATASection());
    EXPECT_TRUE(none.text().isEmpty());

    // Without sizes the position cannot be related to anything: no "pos", no crash.
    QDomDocument noSizes;
    // Built by hand, because the helper takes the sizes by reference and so cannot pass a null
    // pointer.
    QDomElement bare = noSizes.createElement(QStringLiteral("item"));
    noSizes.appendChild(bare);
    locked.toXml(bare, nullptr);
    EXPECT_TRUE(bare.firstChildElement(QStringLiteral("pos")).isNull());
    EXPECT_EQ(bare.firstChildElement(QStringLiteral("pixelimage")).attribute(QStringLiteral("width")), "0");

    BoxItem alone;
    alone.resizeContents(QRectF(0, 0, 30, 10));
    QDomDocument d;
    const QDomElement aloneImage = picture(written(d, alone, sizes));
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(aloneImage.text().toLatin1()), "PNG").size(), QSize(30, 10));
}

// Positions 0 to 3 are the corners, 4 to 7 the edges and 8 to 11 the rotation handles. Switching
// showcontrols off hides them all, rotationHandles governs the last four and disportional the
// edges, so "neither" leaves only 0 to 3.
TEST_F(ContentItem, HandlesFollowTheItemsOptions)
{
    const struct
    {
        const char *name;
        bool showcontrols;
        bool rotationHandles;
        bool disportional;
        int shownFrom;
        int shownTo; // visible list positions [from, to)
        // Only its sign matters: -1 means that the edges are not hidden separately, any other
        // value that positions 4 to 7 are.
        int hiddenEdgesFrom;
    } cases[] = {
        {"all", true, true, true, 0, 12, -1},
        {"no controls", false, true, true, 0, 0, -1},
        {"no rotation", true, false, true, 0, 8, -1},
        {"no edges", true, true, false, 0, 12, 4},
        {"neither", true, false, false, 0, 8, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxItem item(&scene);
        item.resizeContents(kRect);
        // The options are set while the item is unselected, so it is the selection that has to
        // apply them to the handles.
        item.showcontrols = c.showcontrols;
        item.rotationHandles = c.rotationHandles;
        item.disportional = c.disportional;
        item.setSelected(true);
        // Holds in the "no controls" case as well: controlsVisible follows the selection, not the
        // number of handles on show.
        EXPECT_TRUE(item.controlsVisible());
        for (int i = 0; i < 12; ++i) {
            const bool edgeHidden = c.hiddenEdgesFrom >= 0 && i >= 4 && i < 8;
            EXPECT_EQ(item.corners().at(i)->isVisible(), i >= c.shownFrom && i < c.shownTo && !edgeHidden) << i;
        }
        item.setSelected(false);
        for (CornerItem *handle : item.corners())
            EXPECT_FALSE(handle->isVisible());
    }
}

// The margin of 10 on each side makes 100 by 40 into 120 by 60. Picture column 6 is then x = -60 +
// 6 = -54, inside the left band, and row 30 is y = 0.
TEST_F(ContentItem, SelectionBandIsPaintedWithoutHandlesToo)
{
    BoxItem item(&scene);
    item.resizeContents(kRect);
    item.showcontrols = false;
    item.setSelected(true);
    // The band lies 6 pixels outside the content at s = 1; the margin takes it in.
    const QImage withBand = item.toPixmap(10).toImage();
    EXPECT_EQ(withBand.size(), QSize(120, 60));
    EXPECT_EQ(withBand.pixelColor(6, 30), SCol::c(80)); // left band, x -56 to -52
    item.showselection = false;
    // The same pixel lies outside the content, which starts at column 10, so without the band
    // nothing paints it and it stays transparent.
    const QImage without = item.toPixmap(10).toImage();
    EXPECT_EQ(without.pixelColor(6, 30).alpha(), 0);
}

// Only the maximum limits a pinch. Factor 0.05 gives 5 by 2, below the minimum of 10, with the
// left edge at -2 and not -2.5. Factor 0.001 would leave no whole pixel, so the content stays
// while the initial rectangle becomes empty. Factor 100 asks for 10000 by 4000, and the width
// alone is cut to 5500.
TEST_F(ContentItem, PinchScalingKeepsWithinTheMaximum)
{
    const struct
    {
        float factor;
        QRectF content;
        QRectF initial;
    } cases[] = {
        {0.05f, QRectF(-2, -1, 5, 2), QRectF(-2, -1, 5, 2)},
        {0.001f, kRect, QRectF(0, 0, 0, 0)},
        {100.0f, QRectF(-2750, -2000, 5500, 4000), QRectF(-2750, -2000, 5500, 4000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.factor);
        BoxItem item(&scene);
        // The rectangle overload sets the size that the factor overload then scales, so this order
        // matters.
        item.resizeContents(kRect);
        item.resizeContents(c.factor);
        EXPECT_EQ(item.contentRect(), c.content);
        EXPECT_EQ(item.getInitialContentRect(), c.initial);
    }
}

// Without the flag a position outside the scene is accepted. With it, each axis is clamped on its
// own at the next setPos: 900 becomes 800 and -20 becomes 0.
TEST_F(ContentItem, KeepInSceneClampsThePosition)
{
    BoxItem item(&scene);
    item.setPos(900, 100);
    EXPECT_EQ(item.pos(), QPointF(900, 100));
    item.keepInScene = true;
    item.setPos(900, -20);
    EXPECT_EQ(item.pos(), QPointF(800, 0));
}

// Four selection changes give three signals: select, deselect, then a select that is skipped, then
// its deselect. The skip covers one selection only and clears its own flag.
TEST_F(ContentItem, SelectionAsksForTheSettingsUnlessSkippedOnce)
{
    BoxItem item(&scene);
    item.name = QStringLiteral("Path1");
    QSignalSpy config(&item, &MyAbstractContent::signalRequestConfig);
    item.setSelected(true);
    item.setSelected(false);
    item.skipConfigRequest = true;
    item.setSelected(true);
    item.setSelected(false);
    // Stops the test here on a wrong count, since the checks below index into the recorded
    // signals.
    ASSERT_EQ(config.count(), 3);
    EXPECT_EQ(config.at(0), QVariantList({QStringLiteral("Path1"), true}));
    EXPECT_EQ(config.at(1), QVariantList({QStringLiteral("Path1"), false}));
    EXPECT_EQ(config.at(2), QVariantList({QStringLiteral("Path1"), false}));
    EXPECT_FALSE(item.skipConfigRequest);
}

// Sends mouse events through a real view, so that the scene's own delivery and grabbing take part.
TEST_F(ContentItem, ADragIsReportedBeyondFivePixels)
{
    QGraphicsView view(&scene);
    // Larger than the 800 by 600 scene, which leaves room for the frame without scroll bars.
    view.setFixedSize(820, 620);
    view.show();
    // Converts scene positions to viewport pixels, as a view receives them. `buttons` is what is
    // held after the event: left for a press or a move, none for a release. sendEvent delivers at
    // once, so results can be checked right after the call.
    const auto mouse = [&view](QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons) {
        const QPoint at = view.mapFromScene(scenePos);
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    // The distance is taken for each axis from press to release. "5 by 5" is about 7 long on the
    // diagonal but reports nothing, and "out and back" passes the limit on its way yet ends 1
    // pixel from the start.
    const struct
    {
        const char *name;
        QList<QPointF> path; // moves after the press at (400, 300)
        int reports;
    } cases[] = {
        {"5 by 5", {QPointF(403, 303), QPointF(405, 305)}, 0},
        {"6 in x", {QPointF(406, 300)}, 1},
        {"6 in y", {QPointF(400, 294)}, 1},
        {"out and back", {QPointF(420, 300), QPointF(401, 301)}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *item = new BoxItem(&scene);
        item->resizeContents(kRect);
        item->setPos(400, 300);
        item->name = QStringLiteral("Text1");
        item->setSelected(true);
        QSignalSpy moved(item, &MyAbstractContent::signalItemMoved);
        mouse(QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton);
        for (const QPointF &p : c.path)
            mouse(QEvent::MouseMove, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, c.path.last(), Qt::NoButton);
        EXPECT_EQ(moved.count(), c.reports);
        if (c.reports) {
            EXPECT_EQ(moved.first().first().toString(), QStringLiteral("Text1"));
        }
        // The flag is cleared by the release whether or not the drag was reported, so the next
        // drag starts afresh.
        EXPECT_FALSE(item->moved);
        delete item;
    }

    // A press on an unselected item is left to the scene: the item does not take the grab.
    auto *idle = new BoxItem(&scene);
    idle->resizeContents(kRect);
    idle->setPos(400, 300);
    // Otherwise the press itself could select the item, and it would no longer be an unselected
    // one.
    idle->setFlag(QGraphicsItem::ItemIsSelectable, false);
    mouse(QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton);
    // Checked between press and release, because a release ends the grab anyway.
    EXPECT_EQ(scene.mouseGrabberItem(), nullptr);
    mouse(QEvent::MouseButtonRelease, QPointF(400, 300), Qt::NoButton);
    delete idle;
}

// The events go straight to the item, so no pointer position is needed. An unselected item asks
// for nothing, and with hoverCursor off a selected one does not either: the count stays at 1.
TEST_F(ContentItem, HoverShowsTheMoveCursorOnSelectedMovableItems)
{
    RecordingViewCursor cursor;
    BoxItem item(&scene);
    item.resizeContents(kRect);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(&item, &enter);
    EXPECT_TRUE(cursor.requests.isEmpty());

    item.setSelected(true);
    scene.sendEvent(&item, &enter);
    ASSERT_EQ(cursor.requests.size(), 1);
    EXPECT_EQ(cursor.requests.first(), qMakePair(1, int(Qt::SizeAllCursor)));
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(&item, &leave);
    EXPECT_EQ(cursor.toolRestores, 1);

    item.hoverCursor = false;
    scene.sendEvent(&item, &enter);
    EXPECT_EQ(cursor.requests.size(), 1);
}

// No event loop runs here, so the test moves the animations by hand. Setting the current time to
// the duration applies the end value at once and stops the animation.
TEST_F(ContentItem, FadesInAndIsDeletedAfterItsFadeOut)
{
    auto *fading = new BoxItem(&scene, true);
    const auto animations = fading->findChildren<QPropertyAnimation *>();
    ASSERT_EQ(animations.size(), 2);
    EXPECT_LT(fading->contentOpacity(), 0.1);
    for (QPropertyAnimation *animation : animations)
        animation->setCurrentTime(animation->duration());
    EXPECT_EQ(fading->contentOpacity(), 1.0);
    EXPECT_EQ(fading->scale(), 1.0);

    // Becomes null when the object is deleted, which is the only way to observe the end: the raw
    // pointer would then dangle.
    QPointer<BoxItem> item(fading);
    item->setRotation(10);
    item->setSelected(true);
    item->dispose();
    // The handles, the selection and the interaction flags go at once, while the fade-out is still
    // ahead, so a vanishing item can no longer be used.
    EXPECT_TRUE(item->corners().isEmpty());
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(item->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                  | QGraphicsItem::ItemIsFocusable));
    // The finished fade-in animations can still be children of the item, so only the running ones
    // are taken as those of the fade-out.
    QList<QPropertyAnimation *> ending;
    for (QPropertyAnimation *animation : item->findChildren<QPropertyAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            ending << animation;
    }
    ASSERT_EQ(ending.size(), 2);
    // Told apart by property name, so that the test does not rely on the order in which the
    // children are found.
    QPropertyAnimation *turn = ending.at(0)->propertyName() == "rotation" ? ending.at(0) : ending.at(1);
    QPropertyAnimation *fade = ending.at(0)->propertyName() == "rotation" ? ending.at(1) : ending.at(0);
    EXPECT_EQ(fade->duration(), 300);
    // The turn is finished first, because the end of the fade schedules the deletion and the
    // rotation has to be read before that.
    turn->setCurrentTime(300);
    EXPECT_EQ(item->rotation(), -30.0);
    fade->setCurrentTime(300);
    // Deferred deletion waits for an event loop, so the posted deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item.isNull());
}
