// Map cut-outs: the frame's geometry, handles, cursors and look; the kept cards, their
// buttons, drawing and element; the controller's cards with their limit, stacking, copy
// to the clipboard and the question when the map changes.
#include "BoxAnswerer.h"
#include "ClickItem2.h"
#include "PaintItemManager.h"
#include "RecordingViewCursor.h"
#include "SCol.h"
#include "Shape.h"
#include "SnapShotFrameItem.h"
#include "SnapShotItem.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDate>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Four differently coloured quarters, so that placement and scaling show.
QImage quarters(int width, int height)
{
    // The new image's pixels are undefined until painted, so the quarters must cover all of it.
    // The second half takes the remainder, which leaves no gap at odd sizes: 401 wide splits into
    // 200 and 201.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// One flat colour is enough where a test needs only a picture's size or wants to recognise it
// again. A new pixmap's content is undefined until it is filled.
QPixmap picture(int width, int height, const QColor &colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The frame's mouse and hover handlers, open to the tests.
class Frame : public SnapShotFrameItem
{
public:
    // A frame of 300 x 200 at the origin without any pictures. The flags matter: without
    // ItemIsMovable a drag on its inside would not move it.
    Frame()
        : SnapShotFrameItem(QSizeF(300, 200), nullptr, nullptr, nullptr)
    {
        setFlags(ItemIsMovable | ItemIsSelectable);
    }
    using SnapShotFrameItem::hoverEnterEvent;
    using SnapShotFrameItem::hoverLeaveEvent;
    using SnapShotFrameItem::hoverMoveEvent;
};

// The controller is declared last and so destroyed first, while scene, view and services still
// exist. The cursor recorder is in place before any item asks for a cursor. View and scene
// rectangle have the same size, 1000 x 800.
class CutOuts : public testing::Test
{
protected:
    // The embedded resources are needed once for the whole suite, before the first controller is
    // built.
    static void SetUpTestSuite() { initVelmoraResources(); }

    CutOuts()
    {
        view.resize(1000, 800);
        view.setScene(&scene);
        scene.setSceneRect(0, 0, 1000, 800);
        controller.setScene(&scene);
    }

    // Events go to the scene, not to an item, so the scene itself finds what lies under the point
    // and keeps sending the rest of a drag there. The press point changes only on a press, so
    // later moves and the release report where the drag began.
    void mouse(QEvent::Type type, const QPointF &at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setLastScenePos(m_last);
        event.setButtonDownScenePos(Qt::LeftButton, m_pressAt);
        // As in Qt's own events, a move names no causing button but lists the left one as held,
        // and a release names the button but no longer lists it.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setAccepted(false);
        if (type == QEvent::GraphicsSceneMousePress)
            m_pressAt = at;
        m_last = at;
        QApplication::sendEvent(&scene, &event);
    }
    // Two moves, halfway and to the end, so that a handler adding up its steps wrongly gives a
    // different result from one that measures from the press.
    void drag(const QPointF &from, const QPointF &to)
    {
        mouse(QEvent::GraphicsSceneMousePress, from);
        mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2);
        mouse(QEvent::GraphicsSceneMouseMove, to);
        mouse(QEvent::GraphicsSceneMouseRelease, to);
    }
    // Calls the handlers directly, so the frame need not be in a scene. The point is in the
    // frame's own coordinates.
    void hover(Frame &frame, QEvent::Type type, const QPointF &at)
    {
        QGraphicsSceneHoverEvent event(type);
        event.setPos(at);
        event.setScenePos(frame.mapToScene(at));
        if (type == QEvent::GraphicsSceneHoverEnter)
            frame.hoverEnterEvent(&event);
        else if (type == QEvent::GraphicsSceneHoverMove)
            frame.hoverMoveEvent(&event);
        else
            frame.hoverLeaveEvent(&event);
    }
    SnapShotItem *card(int i) const { return controller.snapShotItems().at(i); }

    TestServices services{1.0};
    RecordingViewCursor cursor;
    QGraphicsView view;
    QGraphicsScene scene;
    PaintItemManager controller;

private:
    QPointF m_pressAt;
    QPointF m_last;
};

TEST_F(CutOuts, ShapeHandlesNamesAndLeastSize)
{
    const Shape shape(Shape::Rectangle, Qt::green, QRectF(0, 0, 300, 200));
    // Handles are 22 x 22 and reach 6 beyond the corner. On the right that gives x = 300 - 22 + 6
    // = 284, and at the bottom y = 200 - 22 + 6 = 184.
    EXPECT_EQ(shape.resizeHandle(Shape::TopLeft), QRectF(-6, -6, 22, 22));
    EXPECT_EQ(shape.resizeHandle(Shape::TopRight), QRectF(284, -6, 22, 22));
    EXPECT_EQ(shape.resizeHandle(Shape::BottomLeft), QRectF(-6, 184, 22, 22));
    EXPECT_EQ(shape.resizeHandle(Shape::BottomRight), QRectF(284, 184, 22, 22));
    // Numbers outside the four corners give an empty rectangle, which can contain no point.
    EXPECT_TRUE(shape.resizeHandle(4).isNull());
    EXPECT_TRUE(shape.resizeHandle(-1).isNull());
    EXPECT_EQ(Shape::minSize(), QSizeF(160, 160));
    EXPECT_EQ(shape.color(), QColor(Qt::green));
    EXPECT_TRUE(shape.name().isEmpty());

    bool ok = false;
    EXPECT_EQ(Shape::stringToType(QStringLiteral("Circle"), &ok), Shape::Circle);
    EXPECT_TRUE(ok);
    // Names are matched with their exact case. An unknown one falls back to Rectangle, so only the
    // flag tells a failure from a real "Rectangle"; the flag may also be left out.
    EXPECT_EQ(Shape::stringToType(QStringLiteral("circle"), &ok), Shape::Rectangle);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Shape::stringToType(QStringLiteral("Triangle")), Shape::Triangle);
    EXPECT_EQ(Shape::typeToString(Shape::Triangle), QStringLiteral("Triangle"));
    EXPECT_EQ(Shape::typeToString(7), QString());

    // The scale is read at each call, so a shape made earlier follows it too. Doubled, a handle is
    // 44 wide with 12 outside: 300 - 44 + 12 = 268 and 200 - 44 + 12 = 168.
    services.setScale(2);
    EXPECT_EQ(Shape::minSize(), QSizeF(320, 320));
    EXPECT_EQ(shape.resizeHandle(Shape::BottomRight), QRectF(268, 168, 44, 44));
}

TEST_F(CutOuts, FrameHandlesResizeAndTheRestMoves)
{
    // The two widths differ so that the button check below can tell which picture sets the
    // distance.
    QPixmap close = picture(30, 20, Qt::red);
    QPixmap confirm = picture(40, 20, Qt::green);
    struct Row {
        const char *name;
        QPointF from;
        QPointF to;
        QRectF rect;
        QPointF pos;
    };
    // Resizing changes the rectangle and leaves the position alone; moving does the opposite. The
    // edges opposite the dragged corner stay put even at the least size of 160. Dragging the top
    // left to (250, 150) would leave 50 x 50, so the rectangle becomes 160 x 160 with its corner
    // at 300 - 160 = 140 and 200 - 160 = 40.
    const Row rows[] = {
        {"top-left inward", QPointF(0, 0), QPointF(250, 150), QRectF(140, 40, 160, 160), QPointF()},
        {"top-right past the left edge", QPointF(300, 0), QPointF(-50, 0), QRectF(0, 0, 160, 200), QPointF()},
        {"bottom-right outward", QPointF(300, 200), QPointF(400, 300), QRectF(0, 0, 400, 300), QPointF()},
        {"bottom-left inward", QPointF(0, 200), QPointF(250, 100), QRectF(140, 0, 160, 160), QPointF()},
        {"inside, off the handles", QPointF(150, 100), QPointF(190, 130), QRectF(0, 0, 300, 200),
         QPointF(40, 30)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new frame for each row, deleted at the end, so that the next press meets one untouched
        // frame at the origin.
        auto *frame = new Frame;
        frame->setPixmaps(nullptr, &confirm, &close, nullptr);
        scene.addItem(frame);
        drag(row.from, row.to);
        EXPECT_EQ(frame->frameRect(), row.rect);
        EXPECT_EQ(frame->pos(), row.pos);
        const QRectF r = frame->frameRect();
        // Both buttons follow the frame, 8 below its lower edge. The second stands after the close
        // picture's width of 30 and a gap of 5: for the first row at (140, 208) and (175, 208).
        EXPECT_EQ(frame->button(17)->pos(), QPointF(r.x(), r.y() + r.height() + 8));
        EXPECT_EQ(frame->button(18)->pos(), QPointF(r.x() + 30 + 5, r.y() + r.height() + 8));
        delete frame;
    }
}

TEST_F(CutOuts, FrameCursorsLookAndButtons)
{
    Frame frame;
    // Set before entering, so that leaving can be seen to restore the view's earlier cursor and
    // not just some default.
    cursor.cursor = QCursor(Qt::CrossCursor);
    hover(frame, QEvent::GraphicsSceneHoverEnter, QPointF(150, 100));
    EXPECT_EQ(cursor.requests.last(), qMakePair(1, int(Qt::SizeAllCursor)));
    // The point lies in the bottom-right handle, which spans 284 to 306 and 184 to 206, while the
    // one before lay in the middle. The first number of a request is 1 for these cursors.
    hover(frame, QEvent::GraphicsSceneHoverMove, QPointF(295, 195));
    EXPECT_EQ(cursor.requests.last(), qMakePair(1, int(Qt::OpenHandCursor)));
    hover(frame, QEvent::GraphicsSceneHoverLeave, QPointF(500, 500));
    EXPECT_EQ(cursor.cursor.shape(), Qt::CrossCursor);

    scene.addItem(&frame);
    mouse(QEvent::GraphicsSceneMousePress, QPointF(295, 195));
    EXPECT_EQ(cursor.requests.last(), qMakePair(1, int(Qt::ClosedHandCursor)));
    // The number of requests so far is the index of the next one, so the check looks at the first
    // request the release makes, whatever follows it.
    const int released = cursor.requests.size();
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(295, 195));
    ASSERT_GT(cursor.requests.size(), released);
    EXPECT_EQ(cursor.requests.at(released), qMakePair(1, int(Qt::SizeAllCursor)));
    scene.removeItem(&frame);

    // The frame draws outside its 300 x 200: 3 to the left and right, 4 above and below. The
    // bounds must include that, or Qt would leave traces when the frame moves.
    EXPECT_EQ(frame.boundingRect(), QRectF(-3, -4, 306, 208));
    QSignalSpy clicked(&frame, &SnapShotFrameItem::signalClicked);
    // Emitted by hand in place of a mouse click. The frame has to pass the button's number on
    // through its own signal.
    emit frame.button(18)->signalClicked(18);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 18);
    EXPECT_FALSE(frame.button(17)->toolTip().isEmpty());

    // Four strips around a transparent inside; the corner pictures only when there are four.
    auto render = [&frame](QList<QPixmap> *corners) {
        frame.setPixmaps(nullptr, nullptr, nullptr, corners);
        QImage image(320, 230, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The strips lie at negative coordinates, so the drawing is shifted by 10 into the image.
        // The pixel checks add the same 10.
        painter.translate(10, 10);
        frame.paint(&painter, nullptr, nullptr);
        return image;
    };
    QList<QPixmap> four{picture(10, 10, Qt::magenta), picture(10, 10, Qt::magenta), picture(10, 10, Qt::magenta),
                        picture(10, 10, Qt::magenta)};
    QImage plain = render(nullptr);
    EXPECT_EQ(plain.pixelColor(10 + 150, 10 - 2), QColor(32, 150, 196));
    EXPECT_EQ(plain.pixelColor(10 - 2, 10 + 100), QColor(32, 150, 196));
    EXPECT_EQ(plain.pixelColor(10 + 150, 10 + 202), QColor(32, 150, 196));
    EXPECT_EQ(plain.pixelColor(10 + 301, 10 + 100), QColor(32, 150, 196));
    EXPECT_EQ(plain.pixelColor(10 + 150, 10 + 100).alpha(), 0);
    QImage withCorners = render(&four);
    // The 12 is the shift of 10 plus 2 more into the handle, which falls inside the 10 x 10
    // picture drawn from the handle's corner.
    for (const QPointF &handle : {QPointF(-6, -6), QPointF(284, -6), QPointF(-6, 184), QPointF(284, 184)})
        EXPECT_EQ(withCorners.pixelColor((handle + QPointF(12, 12)).toPoint()), QColor(Qt::magenta));
    // Any number other than four counts as no corner pictures at all. Three are not drawn on three
    // corners, and five do not lose their last.
    QList<QPixmap> three = four.mid(0, 3);
    QList<QPixmap> five = four + four.mid(0, 1);
    EXPECT_EQ(render(&three), plain);
    EXPECT_EQ(render(&five), plain);
}

TEST_F(CutOuts, CardSizeButtonsAndPresses)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        QPixmap copy = picture(50, 16, Qt::white);
        QPixmap close = picture(18, 18, Qt::red);
        auto *item = new SnapShotItem;
        item->setPixmaps(&copy, &close);
        item->setImage(quarters(400, 300));
        const int f = int(2 * s);
        const int hh = int(25 * s);
        EXPECT_EQ(item->type(), 65550);
        EXPECT_EQ(item->objectName(), QStringLiteral("snapshotitem"));
        // The frame is 2 wide on each side and the header 25 high, both times the scale. At scale
        // 1 a picture of 400 x 300 gives 400 + 4 = 404 by 300 + 4 + 25 = 329.
        EXPECT_EQ(item->rect(), QRectF(0, 0, int(400 + 2 * f), int(300 + 2 * f + hh)));
        if (s == 1.0) {
            EXPECT_EQ(item->rect().size(), QSizeF(404, 329));
        }
        // The copy button is placed from the left and the close button from the right, by its
        // picture's width of 18. At scale 1 that is x = 404 - 2 - 2 - 18 = 382.
        EXPECT_EQ(item->button(SnapShotItem::CopyId)->pos(), QPointF(4 * s, 4 * s));
        EXPECT_EQ(item->button(SnapShotItem::CloseId)->pos(),
                  QPointF(item->rect().width() - int(2 * s) - 2 * s - 18, 4 * s));
        // Set before the image, as the card's size is worked out from both. The picture counts at
        // half its pixels and the fraction is cut off at the end: at scale 1, 200.5 + 4 gives 204
        // and 150.5 + 4 + 25 gives 179.
        item->setRetinaScale(2);
        item->setImage(quarters(401, 301));
        EXPECT_EQ(item->rect().size(), QSizeF(int(200.5 + 2 * f), int(150.5 + 2 * f + hh)));
        delete item;
    }
    services.setScale(1);

    auto *item = new SnapShotItem;
    item->setImage(quarters(200, 100));
    scene.addItem(item);
    item->setPos(100, 100);
    QSignalSpy clicked(item, &SnapShotItem::signalItemClicked);
    // A drag of 5 along each axis still counts as a press and leaves the card in place. The limit
    // applies to each axis alone, since the direct distance here is already over 7.
    drag(QPointF(150, 150), QPointF(155, 145));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 2);
    EXPECT_EQ(item->pos(), QPointF(100, 100));
    // With 6 on one axis the limit is passed, and the card moves by the full 6, not just by the
    // part beyond the limit.
    drag(QPointF(150, 150), QPointF(156, 150));
    EXPECT_EQ(item->pos(), QPointF(106, 100));
}

TEST_F(CutOuts, CardPaintsFrameHeaderAndPicture)
{
    SnapShotItem item;
    item.setImage(quarters(200, 100));
    const QRectF r = item.rect();
    QImage image(r.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter has a block of its own, so painting has ended before the pixels are read.
        QPainter painter(&image);
        item.paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 20), QColor(Qt::white));
    const QColor header = image.pixelColor(2, 2);
    const QColor first = SCol::c(140);
    // The header colour may be off by 3, summed over the three channels, because the first header
    // pixel need not be exactly the starting colour.
    EXPECT_LE(std::abs(header.red() - first.red()) + std::abs(header.green() - first.green())
                  + std::abs(header.blue() - first.blue()),
              3);
    const QRectF area = item.imageRect();
    // The picture starts below frame and header, at 2 and 2 + 25 = 27. Its last pixels are
    // therefore 2 + 200 - 1 = 201 and 27 + 100 - 1 = 126, and all four corners are checked for a
    // shift or a stretch by one.
    EXPECT_EQ(area, QRectF(2, 27, 200, 100));
    EXPECT_EQ(image.pixelColor(2, 27), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(201, 27), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(2, 126), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(201, 126), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(int(r.width()) - 1, int(r.height()) - 1), QColor(Qt::black));
}

TEST_F(CutOuts, CardElementWritesThePictureWithItsScale)
{
    SnapShotItem item;
    item.setRetinaScale(2);
    item.setImage(quarters(400, 200));
    item.setZValue(840);
    item.setPos(50, 60);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("snapshot"));
    document.appendChild(element);
    const TSizes sizes{1000, 800, 2000, 1000};
    item.toXml(element, &sizes);
    EXPECT_EQ(element.firstChildElement(QStringLiteral("zvalue")).text(), QStringLiteral("840"));
    const QDomElement image = element.firstChildElement(QStringLiteral("image"));
    EXPECT_EQ(image.attribute(QStringLiteral("highdpi")).toDouble(), 2.0);
    // The size is written as a share of the last two numbers in sizes, in the picture's real
    // pixels: 400 / 2000 and 200 / 1000. The height settles which pair is used, as 100 of 800
    // would give 0.125.
    EXPECT_FLOAT_EQ(image.attribute(QStringLiteral("width")).toFloat(), 0.2f);
    EXPECT_FLOAT_EQ(image.attribute(QStringLiteral("height")).toFloat(), 0.2f);
    ASSERT_TRUE(image.firstChild().isCDATASection());
    const QString base64 = image.firstChild().toCDATASection().data();
    // The picture is stored in full resolution and in one unbroken run of text.
    EXPECT_FALSE(base64.contains(QLatin1Char('\n')));
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "PNG").size(), QSize(400, 200));
    EXPECT_EQ(element.firstChildElement(QStringLiteral("pos")).isNull(), false);

    // A card without a picture still writes the image element, but with no content and no scale.
    SnapShotItem empty;
    QDomElement emptyElement = document.createElement(QStringLiteral("snapshot"));
    empty.toXml(emptyElement, &sizes);
    const QDomElement emptyImage = emptyElement.firstChildElement(QStringLiteral("image"));
    EXPECT_FALSE(emptyImage.isNull());
    EXPECT_FALSE(emptyImage.hasChildNodes());
    EXPECT_FALSE(emptyImage.hasAttribute(QStringLiteral("highdpi")));
}

TEST_F(CutOuts, CardElementReadsThePictureForTheDisplay)
{
    const TSizes sizes{1000, 800, 2000, 1000};
    // Builds a saved card by hand. The document is static, so the returned elements still have a
    // living owner after the call. A null highdpi leaves the attribute out altogether, which is a
    // different case from an unusable value.
    auto element = [](const QString *highdpi, const QImage &picture, bool withImage = true) {
        static QDomDocument document;
        QDomElement snapshot = document.createElement(QStringLiteral("snapshot"));
        ItemData::writePos(snapshot, QPointF(0.1, 0.2));
        QDomElement z = document.createElement(QStringLiteral("zvalue"));
        z.appendChild(document.createTextNode(QStringLiteral("841")));
        snapshot.appendChild(z);
        if (!withImage)
            return snapshot;
        QDomElement image = document.createElement(QStringLiteral("image"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        image.appendChild(document.createCDATASection(QString::fromLatin1(png.toBase64())));
        if (highdpi)
            image.setAttribute(QStringLiteral("highdpi"), *highdpi);
        snapshot.appendChild(image);
        return snapshot;
    };
    struct Row {
        const char *saved;
        double display;
        QSize read;
    };
    // The picture is resized by display / saved and rounded: 401 / 2 = 200.5 becomes 201, and 401
    // * 2 / 3 = 267.3 becomes 267. A saved scale that is zero, negative, infinite or no number
    // counts as 1, so "-1" on a display of 2 doubles the size.
    const Row rows[] = {
        {"2", 1.0, QSize(201, 101)},     {"2", 2.0, QSize(401, 201)},   {"1", 2.0, QSize(802, 402)},
        {"2", 1.5, QSize(301, 151)},     {"3", 2.0, QSize(267, 134)},   {"0", 1.0, QSize(401, 201)},
        {"-1", 2.0, QSize(802, 402)},    {"abc", 1.0, QSize(401, 201)}, {"inf", 1.0, QSize(401, 201)},
    };
    const QImage picture = quarters(401, 201);
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.saved) + " -> " + std::to_string(row.display));
        SnapShotItem item;
        // The display's scale has to be known before reading, because the picture is converted
        // while it is read.
        item.setRetinaScale(row.display);
        const QString saved = QString::fromLatin1(row.saved);
        EXPECT_FALSE(item.fromXml(element(&saved, picture), &sizes));
        EXPECT_EQ(item.image().size(), row.read);
        EXPECT_EQ(item.zValue(), 841);
        // The saved position is a share of the first two numbers in sizes: 0.1 * 1000 = 100 and
        // 0.2 * 800 = 160.
        EXPECT_EQ(item.pos(), QPointF(100, 160));
    }
    // Without a scale the card goes to its pixel coordinate.
    SnapShotItem fresh;
    // True is returned for a picture saved without a scale. The saved position is then ignored,
    // and a card that was given no pixel coordinate lands at (0, 0).
    EXPECT_TRUE(fresh.fromXml(element(nullptr, picture), &sizes));
    EXPECT_EQ(fresh.image().size(), QSize(401, 201));
    EXPECT_EQ(fresh.pos(), QPointF(0, 0));
    SnapShotItem placed;
    placed.setPixelCoordinate(QPointF(30, 40));
    EXPECT_TRUE(placed.fromXml(element(nullptr, picture), &sizes));
    EXPECT_EQ(placed.pos(), QPointF(30, 40));
    SnapShotItem without;
    // Without an image element the result is false, even though the scale is missing here too.
    EXPECT_FALSE(without.fromXml(element(nullptr, picture, false), &sizes));
}

TEST_F(CutOuts, TheControllerKeepsFourCardsAndStacksThePressedOne)
{
    for (int i = 0; i < 4; ++i)
        controller.showSnapShot(QPointF(500, 300), quarters(100, 80));
    ASSERT_EQ(controller.snapShotItems().size(), 4);
    {
        // The answerer replies to the message box, which would otherwise wait for a user, and
        // keeps its text. Its block ends before the next steps.
        BoxAnswerer answerer({QMessageBox::Ok});
        controller.showSnapShot(QPointF(500, 300), quarters(100, 80));
        EXPECT_EQ(answerer.texts,
                  QStringList{QStringLiteral("Die maximale Anzahl von Kartenausschnitten ist erreicht.")});
    }
    EXPECT_EQ(controller.snapShotItems().size(), 4);
    SnapShotItem *first = card(0);
    const int f = SnapShotItem::frameWidth();
    const int hh = SnapShotItem::headerHeight();
    // The given point is where the picture itself should appear, so the card starts further up and
    // left by its frame and header: at scale 1, (500 - 2, 300 - 2 - 25) = (498, 273).
    EXPECT_EQ(first->pos(), QPointF(500 - f, 300 - f - hh));
    EXPECT_EQ(first->zValue(), 840);
    EXPECT_EQ(first->scene(), &scene);
    EXPECT_FALSE(controller.copyPixmap().isNull());
    EXPECT_EQ(first->button(SnapShotItem::CopyId)->pixmap.size(), controller.copyPixmap().size());

    // Just one card is raised at a time. The pressed one gets 841 and the one raised before falls
    // back to 840, so the values do not climb with each press.
    emit card(2)->signalItemClicked(SnapShotItem::PressedId);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(card(i)->zValue(), i == 2 ? 841 : 840);
    emit card(1)->signalItemClicked(SnapShotItem::PressedId);
    EXPECT_EQ(card(2)->zValue(), 840);
    EXPECT_EQ(card(1)->zValue(), 841);

    // A sender that is no card presses and copies nothing.
    SnapShotItem stranger;
    // It has the class and signals of a card, but not the object name "snapshotitem", and the
    // controller never took it into its list.
    stranger.setObjectName(QStringLiteral("other"));
    QObject::connect(&stranger, &SnapShotItem::signalItemClicked, &controller, &PaintItemBasis::slotClickedItem);
    emit stranger.signalItemClicked(SnapShotItem::PressedId);
    EXPECT_EQ(card(1)->zValue(), 841);
    {
        BoxAnswerer answerer({});
        emit stranger.signalItemClicked(SnapShotItem::CopyId);
        // Gives a message box that opens with a delay the chance to appear before the check that
        // none did.
        QApplication::processEvents();
        EXPECT_TRUE(answerer.texts.isEmpty());
    }

    // The card leaves list and scene at once but is freed later, because the signal that closes it
    // comes from its own button, which is still running at that moment.
    QPointer<SnapShotItem> closed = card(0);
    emit closed->button(SnapShotItem::CloseId)->signalClicked(SnapShotItem::CloseId);
    EXPECT_EQ(controller.snapShotItems().size(), 3);
    EXPECT_EQ(closed->scene(), nullptr);
    // No event loop runs in the test, so the pending deletion has to be delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    controller.showSnapShot(QPointF(10, 10), quarters(100, 80));
    EXPECT_EQ(controller.snapShotItems().size(), 4);
}

TEST_F(CutOuts, CopyPutsTheCutOutWithItsNoticeOnTheClipboard)
{
    const QImage cut = quarters(200, 100);
    const QImage built = PaintItemBasis::clipboardPicture(cut, QStringLiteral("a\nb"));
    // A border of 1 on each side adds 2 to both measures, and whatever lies beyond 100 + 2 in
    // height belongs to the notice.
    const int textHeight = built.height() - 102;
    EXPECT_EQ(built.width(), 202);
    EXPECT_GT(textHeight, 0);
    for (int x : {0, 100, 201})
        EXPECT_EQ(built.pixelColor(x, 0), QColor(Qt::black));
    EXPECT_EQ(built.pixelColor(0, 50), QColor(Qt::black));
    EXPECT_EQ(built.pixelColor(201, built.height() - 1), QColor(Qt::black));
    // The cut-out starts at (1, 1) inside the border and ends at (200, 100). The notice area with
    // its white ground begins in the next row, 101.
    EXPECT_EQ(built.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(built.pixelColor(200, 100), QColor(Qt::yellow));
    EXPECT_EQ(built.pixelColor(199, 101), QColor(Qt::white));

    // A notice that wraps to 30 pixels gives 202 x 132.
    QString notice = QStringLiteral("x");
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    // Lengthens the notice word by word until it wraps to the wanted height. How high a line is
    // depends on the fonts installed, so the height can jump past 30, and the exact size is
    // checked only when 30 is really met.
    while (int(QFontMetricsF(font).boundingRect(QRectF(0, 0, 200, 0), 0x1021, notice).height()) < 30)
        notice += QStringLiteral(" x");
    if (int(QFontMetricsF(font).boundingRect(QRectF(0, 0, 200, 0), 0x1021, notice).height()) == 30) {
        EXPECT_EQ(PaintItemBasis::clipboardPicture(cut, notice).size(), QSize(202, 132));
    }

    // The title comes through a function and not as a fixed text, so the notice can ask for it
    // whenever it is built.
    controller.setMapTitleSource([] { return QStringLiteral("Europa – politisch"); });
    const QString expected = QStringLiteral("%1 %2").arg(QDate::currentDate().year()).arg(QCoreApplication::applicationName());
    EXPECT_TRUE(controller.snapshotNotice().contains(expected));
    EXPECT_TRUE(controller.snapshotNotice().endsWith(QStringLiteral("Europa – politisch")));

    controller.showSnapShot(QPointF(100, 100), cut);
    {
        BoxAnswerer answerer({QMessageBox::Ok});
        emit card(0)->button(SnapShotItem::CopyId)->signalClicked(SnapShotItem::CopyId);
        EXPECT_EQ(answerer.texts,
                  QStringList{QStringLiteral("Der Kartenausschnitt wurde in die Zwischenablage kopiert.")});
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Information")});
    }
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard may return the picture in another pixel format, and images of different
    // formats do not compare as equal, so both sides are converted first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_ARGB32),
              PaintItemBasis::clipboardPicture(cut, controller.snapshotNotice()).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(CutOuts, TheMapChangeAsksWhetherTheCardsStay)
{
    {
        // With no cards there is nothing to ask about, so the same call must not open a box.
        BoxAnswerer answerer({});
        controller.showSnapShotItems(false, true);
        EXPECT_TRUE(answerer.texts.isEmpty());
    }
    controller.showSnapShot(QPointF(100, 100), quarters(50, 40));
    controller.showSnapShot(QPointF(200, 100), quarters(50, 40));
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        controller.showSnapShotItems(false, true);
        EXPECT_EQ(answerer.texts, QStringList{QStringLiteral(
                                      "Möchten Sie die Kartenausschnitte der letzten geöffneten Karte anzeigen?")});
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Kartenausschnitte")});
    }
    EXPECT_EQ(controller.snapShotItems().size(), 2);
    {
        // Declining removes the cards, while agreeing above left both in the list.
        BoxAnswerer answerer({QMessageBox::No});
        controller.showSnapShotItems(false, true);
    }
    EXPECT_TRUE(controller.snapShotItems().isEmpty());
    EXPECT_TRUE(scene.items().isEmpty() || scene.items().first()->type() != SnapShotItem::Type);

    controller.showSnapShot(QPointF(100, 100), quarters(50, 40));
    // Called directly, the cards go without a question; no answerer is set up here.
    controller.deleteSnapShotItems();
    EXPECT_TRUE(controller.snapShotItems().isEmpty());

    // A language change renders the copy picture anew and hands it to every card.
    controller.showSnapShot(QPointF(100, 100), quarters(50, 40));
    // The cache key identifies a pixmap's content. A different key afterwards proves that the
    // picture was made anew, even if it looks the same.
    const qint64 before = controller.copyPixmap().cacheKey();
    controller.retranslateUi();
    EXPECT_NE(controller.copyPixmap().cacheKey(), before);
    EXPECT_EQ(card(0)->button(SnapShotItem::CopyId)->pixmap.size(), controller.copyPixmap().size());
}

} // namespace
