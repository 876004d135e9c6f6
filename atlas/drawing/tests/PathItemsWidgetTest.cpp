// Drawn paths: the vertices and content rectangle a path gives, the hit outline, the flags
// of each kind, the refit after a resize, the element in the drawing document read back
// through the SVG reader, the Bézier editor and the rubber-band line's markers.
#include "BezierCubicItem.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "MyGraphicsLineItem.h"
#include "SCol.h"
#include "SvgParser.h"
#include "TestServices.h"

#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One continuous subpath. The list must not be empty, because first() needs an entry.
QPainterPath polyline(const QList<QPointF> &points)
{
    QPainterPath path(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

// Separate two-point subpaths between consecutive points.
QPainterPath segments(const QList<QPointF> &points)
{
    // Inner points appear twice: four points give three pieces with six elements. Fewer than two
    // points give an empty path.
    QPainterPath path;
    for (int i = 1; i < points.size(); ++i) {
        path.moveTo(points.at(i - 1));
        path.lineTo(points.at(i));
    }
    return path;
}

// Paints the item's content once, as the view does.
void paintOnce(GraphicsPathItem &item)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The target has the content's own size, so this paint asks for no scaling. The picture is
    // thrown away; callers only want the effect painting has on the item.
    item.myPaint(&painter, QRectF(QPointF(0, 0), item.contentRect().size()), Qt::IgnoreAspectRatio);
}

// Sets up services and scene for each test. The scene is declared last and so is destroyed before
// the services that its items may use.
class PathItems : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }

    TestServices services{1.0};
    QGraphicsScene scene{0, 0, 800, 600};
};

} // namespace

TEST_F(PathItems, SetPathGivesVerticesAndACentredContentRectangle)
{
    const QPointF a(0, 0), b(40, 10), c(60, 40), d(100, 20);

    GraphicsPathItem line;
    line.setPathType(PaintItem::PolyLine);
    line.setPath(segments({a, b, c, d}));
    // The six elements of the three pieces become four vertices, as the shared ends are joined.
    EXPECT_EQ(line.vertices(), QPolygonF({a, b, c, d}));
    // The points span 100 by 40, and the content rectangle is that size around the origin.
    EXPECT_EQ(line.contentRect(), QRectF(-50, -20, 100, 40));

    const QPainterPath before = line.path();
    // An empty path is ignored: path, rectangle and vertices keep their last values.
    line.setPath(QPainterPath());
    EXPECT_EQ(line.path(), before);
    EXPECT_EQ(line.contentRect(), QRectF(-50, -20, 100, 40));
    EXPECT_EQ(line.vertices(), QPolygonF({a, b, c, d}));

    GraphicsPathItem flat;
    flat.setPathType(PaintItem::Line);
    flat.setPath(polyline({QPointF(0, 5), QPointF(80, 5)}));
    // A horizontal line has no height, so the rectangle is given a height of 1, half above and
    // half below the centre.
    EXPECT_EQ(flat.contentRect(), QRectF(-40, -0.5, 80, 1));

    GraphicsPathItem freehand;
    freehand.setPathType(PaintItem::Freehand);
    // Freehand paths don't join separate pieces. These give no vertices at first, and further down
    // they leave the vertices of the last continuous stroke in place.
    freehand.setPath(segments({a, b, c}));
    EXPECT_TRUE(freehand.vertices().isEmpty());
    freehand.setPath(polyline({a, b, c}));
    EXPECT_EQ(freehand.vertices(), QPolygonF({a, b, c}));
    freehand.setPath(segments({d, c, b, a}));
    EXPECT_EQ(freehand.vertices(), QPolygonF({a, b, c}));
}

TEST_F(PathItems, HitOutlineReaches17PixelsFromTheStroke)
{
    auto *line = new GraphicsPathItem(false, &scene);
    line->setPathType(PaintItem::Line);
    line->setPath(polyline({QPointF(0, 0), QPointF(100, 0)}));
    // The stroke lies at y = -0.5 in item coordinates.
    EXPECT_TRUE(line->shape().contains(QPointF(0, 16.5)));
    EXPECT_FALSE(line->shape().contains(QPointF(0, 17.5)));
    EXPECT_TRUE(line->shape().contains(QPointF(0, -17.5)));
    EXPECT_FALSE(line->shape().contains(QPointF(0, -18.5)));
    line->setSelected(true);
    // Once selected, the item's shape extends to its full bounding rectangle instead of following
    // the stroke.
    EXPECT_EQ(line->shape().boundingRect(), line->boundingRect());
    delete line;
}

TEST_F(PathItems, KindsOnlySwitchFlagsOn)
{
    GraphicsPathItem measured;
    measured.setPathType(PaintItem::PolyLine);
    // Set on top of the first kind on purpose: what PolyLine switched on must remain, which the
    // joined vertices below confirm.
    measured.setPathType(PaintItem::Distance);
    EXPECT_TRUE(measured.isDistancePath());
    EXPECT_TRUE(measured.notransform);
    EXPECT_FALSE(measured.showcontrols);
    EXPECT_TRUE(measured.showselection);
    EXPECT_FALSE(measured.flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(measured.flags() & QGraphicsItem::ItemIsSelectable);
    measured.setPath(segments({QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)}));
    EXPECT_EQ(measured.vertices().size(), 3); // still a line kind

    for (int kind = 0; kind <= 17; ++kind) {
        GraphicsPathItem item;
        item.setPathType(kind);
        // Kinds 4, 5 and 10 to 16 are the filled ones. Adding a kind to the program may call for a
        // change here and in the loop's end.
        const bool filled = kind == 4 || kind == 5 || (kind >= 10 && kind <= 16);
        EXPECT_EQ(item.isFilled(), filled) << kind;
        // Going back to NoPaint doesn't clear the filled flag, so an item that has to lose it must
        // be made anew.
        item.setPathType(PaintItem::NoPaint);
        EXPECT_EQ(item.isFilled(), filled) << kind;
        // Kind 8 is exempt from being movable; for the others the flag must still be set after the
        // second call.
        EXPECT_TRUE(item.flags() & QGraphicsItem::ItemIsMovable || kind == 8) << kind;
    }

    // The elements hold no picture data, so reading fails, yet the type is taken over first: "4"
    // makes the item filled. Text that is no number and a missing attribute both give type 0.
    const struct
    {
        const char *attribute;
        bool filled;
    } cases[] = {{"4", true}, {"x", false}, {nullptr, false}};
    for (const auto &c : cases) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("path"));
        if (c.attribute)
            element.setAttribute(QStringLiteral("type"), QLatin1String(c.attribute));
        GraphicsPathItem item;
        // Starts as true, so that false afterwards proves the reader has set it.
        bool ok = true;
        EXPECT_TRUE(item.svgDataFromXml(element, &ok).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_EQ(item.isFilled(), c.filled);
        EXPECT_EQ(item.pathType(), c.attribute && c.filled ? 4 : 0);
    }
}

TEST_F(PathItems, MeasuredLinesRemapTheirReferenceVerticesAndKeepThePen)
{
    GraphicsPathItem measured;
    measured.setPathType(PaintItem::Distance);
    measured.setPen(QPen(Qt::red, 6));
    const QPolygonF reference({QPointF(0, 0), QPointF(30, 10), QPointF(10, 20)});
    measured.setPath(segments({reference.at(0), reference.at(1), reference.at(2)}));

    // The path spans 30 by 20, so 60 by 40 doubles it. The vertices are checked after the slot has
    // been told that a scaling has ended.
    measured.resizeContents(QRectF(-30, -20, 60, 40)); // x 2
    measured.slotItemTransformed(&measured, PaintItem::TransformScale, 0, QRectF());
    EXPECT_EQ(measured.vertices(), QTransform::fromScale(2, 2).map(reference));
    measured.resizeContents(QRectF(-45, -30, 90, 60)); // x 1.5 on top
    measured.slotItemTransformed(&measured, PaintItem::TransformScale, 0, QRectF());
    paintOnce(measured);
    // The factor is taken from the original size, 90 / 30 = 3, and applied to the reference
    // vertices. Painting afterwards must not apply it a second time.
    EXPECT_EQ(measured.vertices(), QTransform::fromScale(3, 3).map(reference));
    // The pen keeps its width of 6; scaling the painter would have made it 18.
    EXPECT_EQ(measured.pen().widthF(), 6);

    // A factor within the tolerance of 1 leaves the vertices as they are.
    measured.resizeContents(QRectF(-15, -10, 30 * (1 + 1e-13), 20));
    paintOnce(measured);
    EXPECT_EQ(measured.vertices(), QTransform::fromScale(3, 3).map(reference));
    // A rotation is no resize.
    measured.resizeContents(QRectF(-30, -20, 60, 40));
    measured.slotItemTransformed(&measured, PaintItem::TransformRotate, 0, QRectF());
    EXPECT_EQ(measured.vertices(), QTransform::fromScale(3, 3).map(reference));

    // Without notransform the painter is scaled and the outline follows the reference one.
    GraphicsPathItem plain;
    plain.setPathType(PaintItem::Freehand);
    plain.setPath(polyline({reference.at(0), reference.at(1), reference.at(2)}));
    const QPainterPath outline = plain.outline();
    // 60 by 20 from 30 by 20 is a factor of 2 across and 1 down. Only the outline follows; the
    // vertices keep their reference values.
    plain.resizeContents(QRectF(-30, -10, 60, 20));
    plain.slotItemTransformed(&plain, PaintItem::TransformScale, 0, QRectF());
    EXPECT_EQ(plain.outline(), QTransform::fromScale(2, 1).map(outline));
    EXPECT_EQ(plain.vertices(), reference);
}

TEST_F(PathItems, DocumentElementReadsBackThroughTheSvgReader)
{
    const TSizes sizes{800, 600, 1000, 800};
    // margin is what pixmapMargin should hold after writing: half the pen width for the first two
    // kinds (3 gives 1.5), the full width for the measured line (4 gives 4.0).
    const struct
    {
        int kind;
        QColor colour;
        int width;
        double margin;
        Qt::PenCapStyle cap;
        Qt::PenJoinStyle join;
    } cases[] = {{PaintItem::PolyLine, Qt::red, 3, 1.5, Qt::RoundCap, Qt::RoundJoin},
                 {PaintItem::PolygonFill, Qt::blue, 2, 1.0, Qt::SquareCap, Qt::BevelJoin},
                 {PaintItem::Distance, QColor(0, 128, 0), 4, 4.0, Qt::FlatCap, Qt::MiterJoin}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto *path = new GraphicsPathItem(false, &scene);
        path->setPathType(c.kind);
        path->setPen(QPen(QBrush(c.colour), c.width, Qt::SolidLine, c.cap, c.join));
        if (c.kind == PaintItem::PolygonFill)
            path->setBrush(QColor(0, 0, 255, 128));
        // Line kinds join separate segments; the others take one stroke.
        const QList<QPointF> points = {QPointF(0, 0), QPointF(120, 30), QPointF(60, 80)};
        path->setPath(c.kind == PaintItem::PolygonFill ? polyline(points) : segments(points));
        // Finished lines are written without vertex circles, which the check on the SVG text below
        // relies on.
        path->setFinished(true);
        auto *first = new GraphicsSimpleTextItem(nullptr, &scene);
        first->setText(QStringLiteral("3.0 km"));
        auto *second = new GraphicsSimpleTextItem(nullptr, &scene);
        second->setText(QStringLiteral("7.0 km"));
        second->highlight = true;
        path->addToChildList(first);
        path->addToChildList(second);

        QDomDocument document;
        QDomElement info = document.createElement(QStringLiteral("info"));
        document.appendChild(info);
        // Writes the SVG data, the child labels and a "pixelimage" in one element; the labels have
        // to come out in the order they were added.
        path->toXml(info, &sizes);
        const QDomElement element = info.firstChildElement();
        EXPECT_EQ(element.tagName(), QStringLiteral("path"));
        EXPECT_EQ(element.attribute(QStringLiteral("type")).toInt(), c.kind);
        EXPECT_EQ(path->pixmapMargin, c.margin);
        const QDomElement children = element.firstChildElement(QStringLiteral("pathchildren"));
        const QDomElement firstHolder = children.firstChildElement(QStringLiteral("pathchild"));
        EXPECT_EQ(firstHolder.firstChildElement(QStringLiteral("simpletext"))
                      .firstChildElement(QStringLiteral("html-text"))
                      .text(),
                  QStringLiteral("3.0 km"));
        EXPECT_EQ(firstHolder.nextSiblingElement(QStringLiteral("pathchild"))
                      .firstChildElement(QStringLiteral("simpletext"))
                      .firstChildElement(QStringLiteral("html-text"))
                      .text(),
                  QStringLiteral("7.0 km"));
        EXPECT_FALSE(element.firstChildElement(QStringLiteral("pixelimage")).isNull());

        GraphicsPathItem read(true);
        bool ok = false;
        // Kept in a named variable because the buffer below works on this array directly and
        // doesn't own it.
        QByteArray svg = read.svgDataFromXml(element, &ok).toLatin1();
        ASSERT_TRUE(ok);
        EXPECT_EQ(read.pathType(), c.kind);
        EXPECT_FALSE(svg.contains("<circle")) << "a finished line stores no vertex markers";
        QBuffer buffer(&svg);
        buffer.open(QIODevice::ReadWrite);
        SvgParser parser;
        ASSERT_TRUE(parser.readXmlFile(&buffer));
        // One pixel of tolerance for the way through the SVG text. Only the sizes are compared,
        // not the positions.
        EXPECT_NEAR(parser.path().boundingRect().width(), path->contentRect().width(), 1.0);
        EXPECT_NEAR(parser.path().boundingRect().height(), path->contentRect().height(), 1.0);
        // rgb() leaves the alpha value out, so this compares the colour alone.
        EXPECT_EQ(parser.strokeColor().rgb(), c.colour.rgb());
        EXPECT_EQ(parser.strokeWidth(), c.width);
        EXPECT_EQ(parser.capStyle(), c.cap);
        EXPECT_EQ(parser.joinStyle(), c.join);
        // The labels aren't deleted along with the path, so the test deletes them itself
        // afterwards.
        delete path;
        delete first;
        delete second;
    }
}

TEST_F(PathItems, UnfinishedMeasuredLinesShowTheirVerticesInTheDocument)
{
    GraphicsPathItem measured;
    measured.setPathType(PaintItem::Distance);
    measured.setPen(QPen(Qt::red, 3));
    measured.setPath(segments({QPointF(0, 0), QPointF(50, 20)}));
    QBuffer buffer;
    measured.generateToSvgFile(&buffer);
    // The buffer is handed back open and at its start, ready for a reader without a seek.
    EXPECT_TRUE(buffer.isOpen());
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_TRUE(buffer.data().contains("<circle"));
    const QByteArray unfinished = buffer.data();
    measured.setFinished(true);
    QBuffer finished;
    measured.generateToSvgFile(&finished);
    // The same path and pen without the circles must give a shorter text.
    EXPECT_LT(finished.data().size(), unfinished.size());
}

TEST_F(PathItems, ChildLabelsLeaveAndReturnWithThePath)
{
    auto *path = new GraphicsPathItem(false, &scene);
    path->setPath(polyline({QPointF(0, 0), QPointF(10, 10)}));
    auto *label = new GraphicsSimpleTextItem(nullptr, &scene);
    path->addToChildList(label);
    // Removing the path takes its label out of the scene, though the label is no child item that
    // the scene would remove by itself.
    scene.removeItem(path);
    EXPECT_EQ(label->scene(), nullptr);
    scene.addItem(path);
    // The label is looked for only after the path has been hidden and shown again, so this pins
    // its return by the end of that sequence and not at addItem().
    path->setVisible(false);
    path->setVisible(true);
    EXPECT_EQ(label->scene(), &scene);
    delete path;
    delete label;
}

TEST_F(PathItems, BezierEndsTakeTheirHandlesAlong)
{
    QGraphicsScene editor;
    auto *curve = new BezierCubicItem;
    editor.addItem(curve);
    QSignalSpy changes(curve, &BezierCubicItem::shapeChanged);

    const QList<QPointF> start = curve->controlPoints();
    // Exactly four points are accepted. Three or five leave the curve unchanged and send no
    // signal.
    curve->setControlPoints(start.mid(0, 3));
    curve->setControlPoints(start + QList<QPointF>{QPointF(1, 1)});
    EXPECT_EQ(curve->controlPoints(), start);
    EXPECT_EQ(changes.count(), 0);

    // The order is start, start handle, end, end handle. A painter path wants both handles before
    // the end, so its element 2 is point 3 and its element 3 is point 2.
    const QList<QPointF> four = {QPointF(-50, 0), QPointF(-20, -40), QPointF(50, 0), QPointF(20, -40)};
    curve->setControlPoints(four);
    EXPECT_EQ(curve->controlPoints(), four);
    // One call that sets all four points sends the signal twice.
    EXPECT_EQ(changes.count(), 2);
    const QPainterPath path = curve->curve();
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(0)), four.at(0));
    EXPECT_EQ(QPointF(path.elementAt(1)), four.at(1));
    EXPECT_EQ(QPointF(path.elementAt(2)), four.at(3));
    EXPECT_EQ(QPointF(path.elementAt(3)), four.at(2));

    // Finds the grip by its position and its 15 by 15 rectangle; the rectangle tells it from other
    // children at the same place. If none matches, the first child is used.
    const auto drag = [&](int index, const QPointF &to) {
        QGraphicsItem *point = curve->childItems().at(0);
        for (QGraphicsItem *child : curve->childItems()) {
            if (child->pos() == curve->controlPoints().at(index) && child->boundingRect() == QRectF(-7, -7, 15, 15))
                point = child;
        }
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::LeftButton);
        // A mouse event carries its position in the receiving item's own coordinates. It is sent
        // straight to the grip, so no press is needed to grab the mouse first.
        move.setPos(point->mapFromParent(to));
        editor.sendEvent(point, &move);
    };
    changes.clear();
    drag(0, QPointF(-40, 0));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(curve->controlPoints().at(0), QPointF(-40, 0));
    // The end moved by (10, 0), and its handle goes the same way from (-20, -40) to (-10, -40).
    // The reverse doesn't hold: dragging the handle below leaves the end in place.
    EXPECT_EQ(curve->controlPoints().at(1), QPointF(-10, -40));
    drag(1, QPointF(0, -60));
    EXPECT_EQ(curve->controlPoints().at(0), QPointF(-40, 0));
    EXPECT_EQ(curve->controlPoints().at(1), QPointF(0, -60));
    EXPECT_EQ(curve->controlPoints().at(2), four.at(2));
    EXPECT_EQ(curve->controlPoints().at(3), four.at(3));
}

TEST_F(PathItems, MarkersAreSquaresOrCircles)
{
    const struct
    {
        int shape;
        bool corner;
        bool centre;
    } cases[] = {{12, true, true}, {13, false, true}, {5, false, false}};
    // Pixel (15, 15) is 5 across and 5 down from the centre, about 7.1 away: a square covers it, a
    // circle of the same size doesn't. Shape 5 is no marker and must paint nothing at all.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        MyGraphicsLineItem::drawPoint(PaintItem::PaintMode(c.shape), &painter, QPointF(20, 20), Qt::white,
                                      SCol::c(280).isValid() ? SCol::c(280) : QColor(Qt::blue), 0);
        // Painting has to be finished before the pixels are read. The image began fully
        // transparent, so any alpha above 0 comes from the marker.
        painter.end();
        EXPECT_EQ(image.pixelColor(15, 15).alpha() > 0, c.corner);
        EXPECT_EQ(image.pixelColor(20, 20).alpha() > 0, c.centre);
    }
}
