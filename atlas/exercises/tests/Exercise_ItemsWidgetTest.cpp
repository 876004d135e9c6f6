/*
 * Checks the movable answers, drop targets and leader lines of a map exercise, from the raw drag
 * bytes up to painted pixels. A NewNode packs itself into mime data. An Anchor turns that data
 * into a node of its own through takeDrop or a sent drag event, and checkSolution then colours the
 * target, its line and its anchor point and puts the right answer beside a wrong or empty target.
 * Each test creates ExerciseTestServices before its first node, anchor or arrow, and the number
 * given to it is the scale by which gaps and padding grow. Moves are tested with mouse events sent
 * to a real view, and their outcome also depends on the arguments last given to Application, which
 * stay in force from one test to the next.
 */
#include "Anchor.h"
#include "Application.h"
#include "Arrow.h"
#include "ExerciseColours.h"
#include "ExerciseTestServices.h"
#include "NewNode.h"
#include "NodePayload.h"
#include "ViewScene2.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <memory>

namespace {

QPixmap filled(int width, int height, const QColor &colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// QPixmap has no equality operator, and QImages of different formats compare as unequal even when
// they look the same, so both sides of a comparison go through this one format.
QImage image(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A node's drag data, as a node of this program packs it.
QMimeData *nodeDrag(int id, const QString &name, const QString &keyword, const QPixmap &picture = QPixmap())
{
    // The node dies on return, so the mime data must not refer back to it. The caller owns the
    // result, and the tests hold it in a unique_ptr.
    NewNode node(id, name);
    node.setText(keyword, ExerciseColour::neutral());
    // Without a picture the payload describes a pure text node. The caption is added only together
    // with a picture.
    if (!picture.isNull()) {
        node.setPicture(picture, false);
        node.setBezeichnung(QStringLiteral("Bild von ") + keyword, false, Qt::white);
    }
    return node.createMimeData();
}

// A drop target with its anchor point and the leader line between them.
struct Place
{
    // The anchor point gets a negative id, for example -4 for target 3, so it cannot be mistaken
    // for a target with an id of zero or more. Place deletes nothing itself; it only keeps
    // pointers to what it created on the scene.
    Place(QGraphicsScene &scene, int id, const QString &name)
        : point(new Anchor(-1 - id, QString(), &scene))
        , target(new Anchor(id, name, &scene))
    {
        target->setCategoryPixmap(filled(24, 24, QColor(40, 90, 160)));
        target->setPfeilPixmap(filled(10, 6, QColor(230, 120, 30)));
        point->setPos(100, 100);
        target->setPos(150, 120);
        line = new Arrow(point, target, nullptr, &scene);
        line->updatePosition();
        // Anchor point minus target, here (100,100) - (150,120) = (-50,-20). The move tests
        // compare against this stored value, which can differ from the real distance after a small
        // move.
        line->setOffset(point->pos() - target->pos());
        point->addArrow(line);
        // Both ends must know the line so that a move of either can update it. This is also the
        // target's first line, the one that takes the judged colour; a line added later stays
        // black.
        target->addArrow(line);
    }

    Anchor *point;
    Anchor *target;
    Arrow *line;
};

// Only its address is handed to takeDrop.
const int kSource = 1; // stands for the source widget of a drag inside this program

TEST(ExerciseItems, PayloadRoundTripAndLayout)
{
    ExerciseTestServices services;
    NodePayload out;
    out.id = 7;
    out.name = QStringLiteral("Rom");
    out.position = QPointF(3.5, -4);
    out.bezeichnung = QStringLiteral("Hauptstadt");
    out.hasPicture = true;
    out.label = filled(30, 12, Qt::gray);
    out.picture = filled(16, 9, Qt::red);
    const QByteArray bytes = out.toBytes();

    // Starts from a fresh object, so every value checked below must have come from the bytes. The
    // assertion stops the test on a failed read, as the fields would then say nothing.
    NodePayload in;
    ASSERT_TRUE(in.fromBytes(bytes));
    EXPECT_EQ(in.id, 7);
    EXPECT_EQ(in.name, "Rom");
    EXPECT_EQ(in.position, QPointF(3.5, -4));
    EXPECT_EQ(in.bezeichnung, "Hauptstadt");
    EXPECT_TRUE(in.hasPicture);
    EXPECT_EQ(image(in.label), image(out.label));
    EXPECT_EQ(image(in.picture), image(out.picture));

    // qint32 big-endian, then the name as QDataStream writes a QString.
    QByteArray head;
    QDataStream expected(&head, QIODevice::WriteOnly);
    expected << QString(QStringLiteral("Rom"));
    // The length is given explicitly because a C string would end at the first zero byte. The id
    // fills bytes 0 to 3; "Rom" follows as a 4-byte length and 6 bytes of UTF-16, so the name ends
    // before byte 14.
    EXPECT_EQ(bytes.left(4), QByteArray("\x00\x00\x00\x07", 4));
    EXPECT_EQ(bytes.mid(4, head.size()), head);

    // A short read has to be reported wherever the data breaks off: 2 falls inside the id, 6
    // inside the length of the name, 20 behind the name, and the last two depend on the full size.
    for (int cut : {2, 6, 20, int(bytes.size()) / 2, int(bytes.size()) - 40}) {
        NodePayload broken;
        EXPECT_FALSE(broken.fromBytes(bytes.left(cut))) << cut;
    }
}

TEST(ExerciseItems, DragDataOfANodeOnATargetCarriesItsEarlierPlace)
{
    ExerciseTestServices services;
    QGraphicsScene scene;
    QGraphicsRectItem panel(0, 0, 300, 200);
    // The panel is the parent and deletes the node. The position set below is therefore relative
    // to the panel, and that is the place the payload has to carry.
    auto *loose = new NewNode(4, QStringLiteral("Paris"), &panel);
    loose->setText(QStringLiteral("Paris an der Seine"), ExerciseColour::neutral());
    loose->setPos(12, 30);
    std::unique_ptr<QMimeData> looseDrag(loose->createMimeData());
    NodePayload payload;
    ASSERT_TRUE(payload.fromBytes(looseDrag->data(QStringLiteral("item/data"))));
    EXPECT_EQ(payload.position, QPointF(12, 30));
    EXPECT_EQ(looseDrag->text(), "Paris an der Seine");
    EXPECT_EQ(looseDrag->colorData().value<QColor>(), QColor(Qt::yellow));
    // The keyword travels as the plain text only.
    EXPECT_FALSE(looseDrag->data(QStringLiteral("item/data")).contains(
        QByteArray(reinterpret_cast<const char *>(QStringLiteral("Seine").utf16()), 10)));

    Place place(scene, 4, QStringLiteral("Paris"));
    ASSERT_TRUE(place.target->takeDrop(looseDrag.get(), &kSource));
    NewNode *dropped = place.target->node();
    ASSERT_TRUE(dropped);
    // The node now sits beside the target, yet its new drag data must still name (12,30), the
    // place it had before the drop. Packing its current position would lose that place after one
    // stop on a target.
    std::unique_ptr<QMimeData> again(dropped->createMimeData());
    ASSERT_TRUE(payload.fromBytes(again->data(QStringLiteral("item/data"))));
    EXPECT_EQ(payload.position, QPointF(12, 30));
    EXPECT_EQ(again->text(), "Paris an der Seine");
}

TEST(ExerciseItems, JudgingColoursTargetLineAndAnchorPoint)
{
    ExerciseTestServices services;
    // Results are 0 for empty, 1 for right and 2 for wrong, while the state is 2 for empty as
    // well. A node is right if either its id or its name matches: "Paris" with id 3 passes by id,
    // "Rom" with id 8 passes by name, and "rom" fails because case counts.
    const struct
    {
        bool occupied;
        int nodeId;
        const char *nodeName;
        int targetId;
        const char *targetName;
        int result;
        int state;
        QColor colour;
    } cases[] = {
        {false, 0, "", 3, "Rom", 0, 2, QColor(254, 0, 0, 255)},
        {true, 3, "Paris", 3, "Rom", 1, 1, QColor(5, 255, 1, 255)},
        {true, 8, "Rom", 3, "Rom", 1, 1, QColor(5, 255, 1, 255)},
        {true, 8, "rom", 3, "Rom", 2, 2, QColor(254, 0, 0, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nodeId << " " << c.nodeName);
        QGraphicsScene scene;
        Place place(scene, c.targetId, QString::fromUtf8(c.targetName));
        // A second line between the same two items, registered after the one from Place and only
        // at the target, shows that judging colours the first line alone.
        auto *second = new Arrow(place.point, place.target, nullptr, &scene);
        place.target->addArrow(second);
        if (c.occupied) {
            // The drag data is destroyed at the end of this block, before the judging, so the
            // target must have taken everything it needs during the drop.
            std::unique_ptr<QMimeData> drag(nodeDrag(c.nodeId, QString::fromUtf8(c.nodeName), QStringLiteral("x")));
            ASSERT_TRUE(place.target->takeDrop(drag.get(), &kSource));
        }
        EXPECT_EQ(place.target->checkSolution(), c.result);
        EXPECT_EQ(place.target->state(), c.state);
        EXPECT_EQ(place.target->frameColor(), c.colour);
        EXPECT_EQ(place.line->bandColor(), c.colour);
        EXPECT_EQ(place.point->frameColor(), c.colour);
        EXPECT_EQ(second->bandColor(), QColor(0, 0, 0, 255));
    }
}

TEST(ExerciseItems, WrongAndEmptyTargetsShowTheRightAnswerBeside)
{
    ExerciseTestServices services(1.5);
    const double s = 1.5;
    QGraphicsScene scene;
    Place empty(scene, 2, QStringLiteral("Rom"));
    empty.target->setSolutionInfo(2, QStringLiteral("Rom"), QPixmap());
    EXPECT_EQ(empty.target->checkSolution(), 0);
    // After judging, an empty target has a node as well, a red "..." placeholder. Whether the
    // pupil gave an answer must therefore be asked with isOccupied, not by testing node for null.
    NewNode *placeholder = empty.target->node();
    ASSERT_TRUE(placeholder);
    EXPECT_FALSE(empty.target->isOccupied());
    EXPECT_EQ(placeholder->text(), "...");
    EXPECT_EQ(image(placeholder->labelPixmap()), image(NewNode::getPixmapFrom(QStringLiteral("..."), Qt::red)));
    const QRectF content = empty.target->contentRect();
    // Half the content width plus a scaled gap of 5 * 1.5 = 7.5 to the right, and level with the
    // upper edge of the content.
    EXPECT_EQ(placeholder->pos(), QPointF(content.width() / 2 + 5 * s, -content.height() / 2));

    NewNode *hint = empty.target->hintNode();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->parentItem(), placeholder);
    // The hint hangs on the placeholder, so its position counts from there: the placeholder's
    // width plus 7 * 1.5 = 10.5.
    EXPECT_EQ(hint->pos(), QPointF(placeholder->width() + 7 * s, 0));
    // The answer is visible in the label but not returned as text, the same outcome that
    // LabelRendering expects for a text starting with "-> ".
    EXPECT_EQ(hint->text(), "");
    EXPECT_EQ(image(hint->labelPixmap()), image(NewNode::getPixmapFrom(QStringLiteral("Rom"), ExerciseColour::neutral())));
    EXPECT_FALSE(hint->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(hint->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_FALSE(placeholder->flags() & QGraphicsItem::ItemIsMovable);

    // Judging again must not pile up a second hint on the same placeholder, so the children of
    // node type are counted afterwards.
    empty.target->checkSolution();
    int hints = 0;
    for (QGraphicsItem *child : placeholder->childItems())
        hints += child->type() == NewNode::Type;
    EXPECT_EQ(hints, 1);

    // A wrong picture answer: the right picture with its arrow and caption beside it.
    Place wrong(scene, 5, QStringLiteral("Rhein"));
    const QPixmap river = filled(40, 30, QColor(60, 120, 200));
    // The solution caption differs from the target's name on purpose, so the check on the hint's
    // caption further down shows which of the two is used.
    wrong.target->setSolutionInfo(5, QStringLiteral("Der Rhein"), river);
    // Moved away from the first target, which shares this scene and stays at (150,120).
    wrong.target->setPos(60, 200);
    std::unique_ptr<QMimeData> drag(nodeDrag(9, QStringLiteral("Elbe"), QStringLiteral("Elbe"), filled(40, 30, Qt::darkGreen)));
    ASSERT_TRUE(wrong.target->takeDrop(drag.get(), &kSource));
    QSignalSpy doubleClicks(wrong.target, &Anchor::signalMouseDoubleClick);
    EXPECT_EQ(wrong.target->checkSolution(), 2);
    NewNode *node = wrong.target->node();
    NewNode *pictureHint = wrong.target->hintNode();
    ASSERT_TRUE(pictureHint);
    EXPECT_EQ(node->frameColor(), QColor(254, 0, 0, 255));
    EXPECT_FALSE(node->bezeichnungPixmap().isNull());
    EXPECT_TRUE(pictureHint->hasPicture());
    // The hint's picture holds arrow, gap and solution side by side: 10 + 40 + 7.5 = 57.5, cut to
    // 57. The solution starts at 17.5, cut to 17, and so ends exactly at 57.
    EXPECT_EQ(pictureHint->picture().width(), int(10 + 40 + 5 * s));
    EXPECT_EQ(pictureHint->pictureRect(), QRect(int(10 + 5 * s), 0, 40, 30));
    EXPECT_FALSE(pictureHint->bezeichnungPixmap().isNull());
    EXPECT_EQ(pictureHint->bezeichnung(), "Der Rhein");
    // Emitted by hand in place of a real double click. The spy listens on the target, so it counts
    // only if the target passes on the signal of its hint.
    emit pictureHint->signalMouseDoubleClick(5, QStringLiteral("Der Rhein"));
    EXPECT_EQ(doubleClicks.size(), 1);

    // What the pupil sees: the red node and the right picture beside it.
    QGraphicsView view(&scene);
    view.setRenderHint(QPainter::Antialiasing);
    view.setSceneRect(20, 90, 300, 160);
    view.resize(320, 180);
    view.show();
    QTest::qWait(650); // the nodes fade in
    const QImage shot = view.grab().toImage();
    // Only the saving is checked; the picture itself is there to be looked at.
    EXPECT_TRUE(shot.save(QStringLiteral(VELMORA_BINARY_DIR "/drop-target-wrong.png")));
}

TEST(ExerciseItems, LabelRendering)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        ExerciseTestServices services(s);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(14);
        // Only the padding grows with the scale, not the font. A measured width of 70.6 rounds to
        // 71 and gives a label of 91 pixels at scale 1 and 111 at scale 2.
        const QSizeF measured = QFontMetricsF(font).size(Qt::TextSingleLine, QStringLiteral("Hamburg"));
        const QPixmap label = NewNode::getPixmapFrom(QStringLiteral("Hamburg"), QColor(233, 233, 233));
        EXPECT_EQ(label.size(), QSize(int(s * 20 + qFloor(measured.width() + 0.5)),
                                      int(s * 10 + qFloor(measured.height() + 0.5))));
        // The colour passed in is opaque, but the label's background near the corner comes out
        // translucent with alpha 200.
        EXPECT_EQ(qAlpha(label.toImage().pixel(1, 1)), 200);
    }
    // The result is 14 when there is ample room and 9 when even that does not fit, so 9 is a lower
    // limit and no promise that the text fits.
    EXPECT_EQ(NewNode::fittingPointSize(QStringLiteral("Hamburg"), QSize(500, 100)), 14);
    EXPECT_EQ(NewNode::fittingPointSize(QStringLiteral("Hamburg"), QSize(5, 5)), 9);
    QFont twelve(QStringLiteral("Verdana"));
    twelve.setPointSize(12);
    const QFontMetrics metrics(twelve);
    // The box is exactly as wide as the text at 12 points, and an exact fit counts as fitting. On
    // some systems 13 points may come out no wider, in which case the larger size has to win, so
    // the expected value is worked out from the metrics.
    EXPECT_EQ(NewNode::fittingPointSize(QStringLiteral("Hamburg"),
                                        QSize(metrics.horizontalAdvance(QStringLiteral("Hamburg")), 100)),
              QFontMetrics([] {
                  QFont f(QStringLiteral("Verdana"));
                  f.setPointSize(13);
                  return f;
              }()).horizontalAdvance(QStringLiteral("Hamburg"))
                      <= metrics.horizontalAdvance(QStringLiteral("Hamburg"))
                  ? 13
                  : 12);

    ExerciseTestServices services;
    const QColor grey(233, 233, 233);
    // Only an arrow followed by a space is removed from the label: "a -> b" becomes "a b", but
    // "a->b" is drawn unchanged. In both forms the arrow makes the kept text empty; only the plain
    // "Rom" is kept.
    const struct
    {
        const char *text;
        const char *rendered;
        const char *kept;
    } cases[] = {
        {"a -> b", "a b", ""},
        {"a->b", "a->b", ""},
        {"-> Rom", "Rom", ""},
        {"Rom", "Rom", "Rom"},
    };
    for (const auto &c : cases) {
        NewNode node(1, QStringLiteral("n"));
        node.setText(QString::fromUtf8(c.text), grey);
        EXPECT_EQ(image(node.labelPixmap()), image(NewNode::getPixmapFrom(QString::fromUtf8(c.rendered), grey))) << c.text;
        EXPECT_EQ(node.text(), c.kept) << c.text;
        EXPECT_EQ(node.boundingRect(), QRectF(QPointF(0, 0), QSizeF(node.labelPixmap().size())));
    }
}

// The node painted on blue, with room above and below for its caption.
QImage painted(NewNode &node, int margin)
{
    const QRectF box = node.boundingRect();
    QImage out(int(box.width()), int(box.height()) + 2 * margin, QImage::Format_ARGB32);
    out.fill(Qt::blue);
    QPainter painter(&out);
    // Moves the node down so that a caption above it, at negative y, still lands in the image.
    painter.translate(0, margin);
    // Called without style option and widget, so paint must work when both are null.
    node.paint(&painter, nullptr, nullptr);
    return out;
}

TEST(ExerciseItems, PicturesAndTheirCaptions)
{
    ExerciseTestServices services(2.0);
    NewNode hint(1, QStringLiteral("Rom"));
    hint.setArrowPixmap(filled(10, 6, QColor(230, 120, 30)));
    hint.setPicture(filled(40, 30, Qt::darkGreen), true);
    // At scale 2 the gap is 10, so the 40-pixel picture starts at 10 + 10 = 20 and the whole is 60
    // wide.
    EXPECT_EQ(hint.picture().width(), int(10 + 40 + 10));
    EXPECT_EQ(hint.pictureRect(), QRect(20, 0, 40, 30));
    // In the arrow's columns, row 9 shows the arrow and row 2 is fully transparent: the arrow
    // starts below the upper edge, and the area around it is not filled.
    EXPECT_EQ(hint.picture().toImage().pixel(2, 9), QColor(230, 120, 30).rgb());
    EXPECT_EQ(qAlpha(hint.picture().toImage().pixel(2, 2)), 0);
    EXPECT_EQ(hint.width(), 60);

    NewNode plain(2, QStringLiteral("Rom"));
    plain.setPicture(QPixmap(), false);
    EXPECT_FALSE(plain.hasPicture());
    EXPECT_TRUE(plain.boundingRect().isEmpty());

    const QColor caption(255, 255, 0);
    // The frame colour decides where the caption goes: above for the red of a wrong answer, below
    // for the green of a right one and for plain black, and nowhere for another colour.
    const struct
    {
        QColor frame;
        bool above, below;
    } cases[] = {
        {QColor(254, 0, 0, 255), true, false},
        {QColor(5, 255, 1, 255), false, true},
        {QColor(Qt::black), false, true},
        {QColor(0, 0, 200), false, false},
    };
    for (const auto &c : cases) {
        NewNode node(3, QStringLiteral("Rhein"));
        node.setPicture(filled(80, 20, Qt::white), false);
        node.setBezeichnung(QStringLiteral("Rhein"), true, caption);
        node.setFrameColor(c.frame);
        // The margin equals the caption's height. If that is 30, the image is 20 + 60 = 80 high
        // and the node covers rows 30 to 49, so rows 3 and 77 can differ from blue only through
        // something painted outside the node.
        const int margin = node.bezeichnungPixmap().height();
        const QImage out = painted(node, margin);
        const QColor shownAbove = out.pixelColor(3, 3);
        const QColor shownBelow = out.pixelColor(3, out.height() - 3);
        EXPECT_EQ(shownAbove != QColor(Qt::blue), c.above) << c.frame.name().toStdString();
        EXPECT_EQ(shownBelow != QColor(Qt::blue), c.below) << c.frame.name().toStdString();
    }
}

// Plays mouse input through a visible view, so moves take the same way through view and scene as
// real ones. It must be destroyed before the scene it was given.
struct Mouse
{
    explicit Mouse(QGraphicsScene &scene) : view(&scene)
    {
        // With the scene rectangle at the origin, fixed to the upper left corner and smaller than
        // the view, one scene unit is one pixel and the scene does not shift during a drag.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setSceneRect(0, 0, 400, 300);
        view.resize(420, 320);
        view.show();
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // A left-button drag by `by` scene units from the item's position, in two steps.
    void drag(QGraphicsItem *item, QPointF by)
    {
        // The press lands on the item's origin, so that point must belong to the item's shape.
        // Distances are rounded to whole pixels.
        const QPoint from = view.mapFromScene(item->scenePos());
        const QPoint to = from + by.toPoint();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget *viewport = view.viewport();
        // Qt reports no causing button for a move; the held ones are passed separately in buttons,
        // which is why the release arrives with none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        // Delivered at once, so the item has already reacted when drag returns and no event loop
        // is needed.
        QApplication::sendEvent(viewport, &event);
    }
    QGraphicsView view;
};

TEST(ExerciseItems, MovingATargetKeepsOrRecordsItsLine)
{
    ExerciseTestServices services;
    // Clears the arguments an earlier test may have set, as tutor mode would record even the first
    // small drag.
    Application::parseArguments({});
    QGraphicsScene scene;
    Place place(scene, 1, QStringLiteral("Rom"));
    const QPointF offset = place.line->offset();
    Mouse mouse(scene);

    // A move of 5 along both axes leaves the stored offset at (-50,-20), although the real
    // distance is now (-55,-15).
    mouse.drag(place.target, QPointF(5, -5));
    EXPECT_EQ(place.target->pos(), QPointF(155, 115));
    EXPECT_EQ(place.line->offset(), offset);
    // Any move updates every line of the item.
    EXPECT_EQ(place.line->line().p2(), place.line->mapFromItem(place.target, 0, 0));

    // This drag is shorter than the first one, 6 against about 7.07, yet it is recorded and the
    // offset becomes (-61,-15). The straight length of a single drag is therefore not what
    // decides.
    mouse.drag(place.target, QPointF(6, 0));
    EXPECT_EQ(place.target->pos(), QPointF(161, 115));
    EXPECT_EQ(place.line->offset(), place.point->pos() - place.target->pos());

    // A position set by code has to update the line's end just as a drag does.
    place.target->setPos(40, 40);
    EXPECT_EQ(place.line->line().p2(), place.line->mapFromItem(place.target, 0, 0));
}

TEST(ExerciseItems, TutorModeRecordsEveryMoveOnTheMap)
{
    ExerciseTestServices services;
    Application::parseArguments({QStringLiteral("-tutor")});
    // The map scene is needed here because it supplies pixelPos, which the target's pixel
    // coordinate is compared with.
    ViewScene2 scene(QStringLiteral("exercise"), nullptr);
    Place place(scene, 1, QStringLiteral("Rom"));
    const QPointF offset = place.line->offset();
    Mouse mouse(scene);
    mouse.drag(place.target, QPointF(1, 0));
    // Reset before the checks, so tutor mode does not reach the tests that follow. An assertion
    // that ends the test must not be placed above this line.
    Application::parseArguments({});
    EXPECT_EQ(place.target->pos(), QPointF(151, 120));
    EXPECT_NE(place.line->offset(), offset);
    EXPECT_EQ(place.line->offset(), place.point->pos() - place.target->pos());
    EXPECT_EQ(place.target->pixelCoordinate(), scene.pixelPos(QPointF(151, 120)));
}

TEST(ExerciseItems, LineGeometry)
{
    ExerciseTestServices services;
    QGraphicsScene scene;
    const QPointF q(50, 50);
    // The directions cover a level, an upright and a slanted line, and one that leads the opposite
    // way.
    for (QPointF p : {QPointF(10, 50), QPointF(50, 10), QPointF(10, 20), QPointF(90, 90)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        auto *start = new QGraphicsRectItem(0, 0, 4, 4);
        auto *end = new QGraphicsRectItem(0, 0, 4, 4);
        scene.addItem(start);
        scene.addItem(end);
        start->setPos(q);
        end->setPos(p);
        // Created last on the stack without a scene, and therefore destroyed after both end items
        // were deleted below; its destructor must not touch them.
        Arrow line(start, end, nullptr, nullptr);
        QImage canvas(120, 120, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        line.paint(&painter, nullptr, nullptr);
        const QPolygonF band = line.arrowHead();
        ASSERT_EQ(band.size(), 4);
        // Two corners lie 3 units from P, and the other two are their mirror images at Q. In the
        // level case, with u = (a,b) and v = (a,-b), the corners are (10+a,50+b), (10+a,50-b),
        // (50-a,50-b) and (50-a,50+b), which go round the band without crossing.
        const QPointF u = band[0] - p;
        const QPointF v = band[1] - p;
        EXPECT_NEAR(std::hypot(u.x(), u.y()), 3.0, 1e-9);
        EXPECT_NEAR(std::hypot(v.x(), v.y()), 3.0, 1e-9);
        EXPECT_NEAR((band[2] - (q - u)).manhattanLength(), 0, 1e-9);
        EXPECT_NEAR((band[3] - (q - v)).manhattanLength(), 0, 1e-9);
        // The band starts after P, towards Q.
        const QPointF mid = (band[0] + band[1]) / 2;
        EXPECT_GT(QLineF(mid, q).length(), 0);
        EXPECT_LT(QLineF(mid, q).length(), QLineF(p, q).length());
        // The pen width is cut to a whole number before the 20 is added, and the division by 2.0
        // keeps the half: a width of 3.7 would give 11.5 on each side.
        const qreal grow = (int(line.pen().widthF()) + 20) / 2.0;
        EXPECT_EQ(line.boundingRect(), QRectF(line.line().p1(), line.line().p2()).normalized().adjusted(-grow, -grow, grow, grow));
        // Deleting an item also takes it off the scene, so each direction starts without the items
        // of the one before.
        delete start;
        delete end;
    }

    // A target lying exactly on its anchor point: no band, no NaN.
    auto *start = new QGraphicsRectItem(0, 0, 4, 4);
    scene.addItem(start);
    // One item serves as both ends, so the line has length zero, and dividing by that length would
    // spoil the geometry.
    Arrow still(start, start, nullptr, nullptr);
    QImage canvas(20, 20, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    still.paint(&painter, nullptr, nullptr);
    EXPECT_TRUE(still.arrowHead().isEmpty());
    EXPECT_FALSE(qIsNaN(still.boundingRect().width()));
}

TEST(ExerciseItems, NoteLineEndsAtTheWindowCentre)
{
    ExerciseTestServices services(2.0);
    QGraphicsScene scene;
    auto *dot = new QGraphicsRectItem(0, 0, 10, 10);
    dot->setPen(Qt::NoPen);
    scene.addItem(dot);
    dot->setPos(20, 30);
    QWidget note;
    note.setGeometry(100, 60, 41, 31);
    ArrowW line(dot, &note);
    line.setCentreMode(Arrow::Centres);
    line.updatePosition();
    EXPECT_EQ(line.line().p1(), QPointF(25, 35));
    // The window's geometry is used directly as scene coordinates: 100 + 41 / 2 = 120.5 and 60 +
    // 31 / 2 = 75.5. The odd sizes show that the halves are kept, which QRect's whole-number
    // centre would lose.
    EXPECT_EQ(line.line().p2(), QPointF(120.5, 75.5));
    EXPECT_EQ(line.type(), QGraphicsItem::UserType + 12);

    QImage canvas(200, 120, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    line.paint(&painter, nullptr, nullptr);
    painter.end();
    // One 10-pixel wide black line (5 units at scale 2), no band.
    EXPECT_EQ(canvas.pixelColor(70, 55), QColor(Qt::black));
    // At x = 70 the line runs at about y = 54. Row 55 is thus well inside its 5 pixels to each
    // side, while row 45 lies about 8 pixels away from it.
    EXPECT_EQ(canvas.pixelColor(70, 45), QColor(Qt::white));
    EXPECT_TRUE(line.arrowHead().isEmpty());
}

// Sends a drag event of that type to the item; whether the item accepted it.
bool sendDrag(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type, QMimeData *mime, QWidget *source)
{
    QGraphicsSceneDragDropEvent event(type);
    const QPointF at = item->scenePos();
    event.setMimeData(mime);
    // Qt gives a null source for a drag that comes from another program, and the tests imitate
    // that by passing null.
    event.setSource(source);
    event.setScenePos(at);
    event.setPossibleActions(Qt::MoveAction);
    event.setProposedAction(Qt::MoveAction);
    // Events start out as accepted, so the flag is cleared first and can be true afterwards only
    // if it was set while the event was handled.
    event.setAccepted(false);
    scene.sendEvent(item, &event);
    return event.isAccepted();
}

TEST(ExerciseItems, DropsOnlyFromNodesOfThisProgram)
{
    ExerciseTestServices services(2.0);
    QGraphicsScene scene;
    Place place(scene, 3, QStringLiteral("Rom"));
    QWidget source;

    QMimeData plainText;
    plainText.setText(QStringLiteral("Rom"));
    std::unique_ptr<QMimeData> node(nodeDrag(3, QStringLiteral("Rom"), QStringLiteral("Rom")));
    std::unique_ptr<QMimeData> foreign(nodeDrag(3, QStringLiteral("Rom"), QStringLiteral("Rom")));
    QMimeData damaged;
    damaged.setText(QStringLiteral("Rom"));
    // Five bytes hold the complete id 3 and just the first byte of the name's length, so the
    // format is present but reading it fails.
    damaged.setData(QStringLiteral("item/data"), QByteArray("\x00\x00\x00\x03\x00", 5));
    const struct
    {
        const char *what;
        QMimeData *mime;
        QWidget *from;
        bool entered; // the data is only read on the drop
    } refused[] = {
        {"plain text", &plainText, &source, false},
        {"node data from outside", foreign.get(), nullptr, false},
        {"damaged node data", &damaged, &source, true},
    };
    // All rows share one target. Each refused drop must leave it empty and at its old height, or
    // the rows after it and the valid drop below would start from a changed state.
    for (const auto &r : refused) {
        EXPECT_EQ(sendDrag(scene, place.target, QEvent::GraphicsSceneDragEnter, r.mime, r.from), r.entered) << r.what;
        EXPECT_FALSE(sendDrag(scene, place.target, QEvent::GraphicsSceneDrop, r.mime, r.from)) << r.what;
        EXPECT_FALSE(place.target->isOccupied()) << r.what;
        EXPECT_EQ(place.target->node(), nullptr) << r.what;
        EXPECT_EQ(place.target->zValue(), 0) << r.what;
    }

    EXPECT_TRUE(sendDrag(scene, place.target, QEvent::GraphicsSceneDragEnter, node.get(), &source));
    EXPECT_TRUE(sendDrag(scene, place.target, QEvent::GraphicsSceneDrop, node.get(), &source));
    ASSERT_TRUE(place.target->node());
    EXPECT_TRUE(place.target->isOccupied());
    EXPECT_EQ(place.target->zValue(), 501);
    // An occupied target stops accepting drops, which keeps it to one node at a time; it is also
    // raised to 501.
    EXPECT_FALSE(place.target->acceptDrops());
    EXPECT_EQ(place.target->text(), "Rom");
    const QRectF content = place.target->contentRect();
    EXPECT_EQ(place.target->node()->pos(), QPointF(content.width() / 2 + 10, -content.height() / 2));
    EXPECT_EQ(place.target->node()->anchor(), place.target);

    // Dragged away, the node frees its target.
    place.target->node()->movedAway();
    // Freeing has to undo all of it: without the restored acceptDrops the target could not take
    // another answer.
    EXPECT_FALSE(place.target->isOccupied());
    EXPECT_TRUE(place.target->acceptDrops());
    EXPECT_EQ(place.target->node(), nullptr);
}

} // namespace
