// The drag-and-drop exercise on a real exercise scene in an OpenGL map view: the shortage
// question, batches drawn and replayed, the node layout, the places of anchors and
// targets, the solution, the clean-up between runs, the picture pop-up and the tutor keys.
#include "Anchor.h"
#include "Application.h"
#include "Arrow.h"
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "ColourTileContainer.h"
#include "ContainerWriter.h"
#include "DragAndDropManager2.h"
#include "DragnDropScene.h"
#include "ExerciseCodes.h"
#include "ExerciseItem2.h"
#include "ExerciseTestServices.h"
#include "ItemScene.h"
#include "LektionWidget.h"
#include "LessonFileWriter.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MapInfo.h"
#include "NewNode.h"
#include "PlatformTheme.h"
#include "SCol.h"
#include "SolutionItem2.h"
#include "TestCatalogue.h"
#include "WaitFor.h"
#include "ui_LektionWidget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineF>
#include <QMimeData>
#include <QOpenGLWidget>
#include <QPainter>
#include <QScreen>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kMapId = QStringLiteral("123456");
constexpr int kMapWidth = 2048;
constexpr int kMapHeight = 1024;
const int kSource = 1; // stands for the source widget of a drag inside this program

// Encodes a one-coloured picture in memory. JPG does not keep colours exactly, so the tests
// compare only the sizes of such pictures.
QByteArray jpeg(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Gives each test a temporary map container, four lesson files, a shown OpenGL view and a new game
// joined to them. The lessons hold 3, 4, 1 and 0 entries, and the counts expected in the tests
// rest on these numbers. A test starts a run through startRun, then looks at the items through
// nodes and anchors.
class DragDropExercise : public testing::Test
{
protected:
    // The container and lessons are written before the game gets the map. A fatal failure in here
    // makes GoogleTest skip the test body.
    void SetUp() override
    {
        const QString folder = m_dir.filePath(QStringLiteral("Aufgaben"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString idx = m_dir.filePath(QStringLiteral("K_%1.idx").arg(kMapId));
        ASSERT_TRUE(ColourTileContainer::Write(idx.toStdString(), kMapWidth, kMapHeight,
                                               Tile::CPictureContainer::TypeTga32));
        m_info.id = kMapId;
        m_info.idxFile = idx;
        m_info.lessonPath = folder;
        m_info.width = kMapWidth;
        m_info.height = kMapHeight;
        writeLesson(QStringLiteral("Staaten"), {"Italien", "Spanien", "Polen"});
        writeLesson(QStringLiteral("Orte"), {"Rom", "Madrid", "Warschau", "Paris"});
        writeLesson(QStringLiteral("Flüsse"), {"Rhein"});
        writeLesson(QStringLiteral("Seen"), {});

        m_view.setViewport(new QOpenGLWidget);
        // Without frame and scroll bars the viewport is the full 800 by 500, the size a later test
        // expects of the exercise scene.
        m_view.setFrameStyle(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view.resize(800, 500);
        m_view.show();
        // The tests need the view really on the screen; one of them even reads its pixels back
        // from there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        m_game = std::make_unique<DragAndDropManager2>();
        m_game->setMapInfo(&m_info);
        m_game->setToView(&m_view);
        // A fixed seed makes the random draws the same each time the tests run.
        m_game->seedRandom(11);
    }
    void TearDown() override
    {
        // The tutor argument belongs to the whole program, not to the fixture, so it would carry
        // over into the next test.
        Application::removeInternArgument(QStringLiteral("tutor"));
        // The game goes first, while the view and the map data it was given still exist.
        m_game.reset();
    }

    QString lessonFile(const QString &category, const char *prefix = "A_") const
    {
        return QDir(m_info.lessonPath)
            .filePath(LessonFileWriter::categoryFileName(QString::fromLatin1(prefix), kMapId, category));
    }
    void writeLesson(const QString &category, const QStringList &names, const QList<LessonTask> &given = {},
                     const QStringList &layers = {QStringLiteral("Stumme Karte")})
    {
        LessonFileWriter writer;
        writer.mapId = kMapId;
        writer.mapSize = QSize(kMapWidth, kMapHeight);
        writer.layers = layers;
        writer.category = category;
        writer.tasks = given;
        // Tasks passed in come first, then one per name, 150 pixels apart: the third name gets its
        // anchor point at (500, 300) and its target at (550, 250).
        for (int i = 0; i < names.size(); ++i)
            writer.tasks << LessonTask{names.at(i), QString(), QString(), QString(), QPointF(200 + 150 * i, 300),
                                       QPointF(250 + 150 * i, 250)};
        ASSERT_TRUE(writer.write(lessonFile(category)));
    }

    // Starts a run as the exercise manager does and drives the fade-in to its end.
    void startRun(const QStringList &categories, int count)
    {
        // Count and categories are set before the start code is sent, so that the run begins with
        // them.
        m_game->setCount(count);
        m_game->setSelectedCategories(categories);
        m_game->slotClickedItem(ExerciseCode::Start);
        settle();
    }
    // Lets the zero-delay start step run and ends the fade-in it began.
    void settle()
    {
        // The guarded pointer turns null if the old animation is deleted, so a new one at the same
        // address is not taken for the old one.
        QPointer<QPropertyAnimation> before = m_game->fadeIn();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QPropertyAnimation *fade = m_game->fadeIn();
        // No new animation means that no run began, for example after a refused question, and
        // there is nothing to drive.
        if (!fade || fade == before)
            return;
        EXPECT_EQ(fade->duration(), 500);
        EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InQuad);
        // Jumping to the end finishes the fade-in at once instead of waiting half a second.
        fade->setCurrentTime(fade->duration());
    }
    // Looks only at direct children of the exercise panel, so a node already dropped on a target
    // is not in the list.
    QList<NewNode *> nodes() const
    {
        QList<NewNode *> list;
        for (QGraphicsItem *child : m_game->exerciseItem()->childItems())
            if (child->type() == NewNode::Type)
                list << static_cast<NewNode *>(child);
        // The order of child items need not be the order on screen, so they are sorted by row and
        // then from left to right: (60, 10) comes before (10, 35).
        std::sort(list.begin(), list.end(), [](NewNode *a, NewNode *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return list;
    }
    // The sign of the id tells the two kinds apart: targets have ids from 0 up, anchor points
    // negative ones.
    QList<Anchor *> anchors(bool targets) const
    {
        QList<Anchor *> list;
        for (QGraphicsItem *item : m_game->exerciseScene()->items())
            if (item->type() == Anchor::Type && (static_cast<Anchor *>(item)->getId() >= 0) == targets)
                list << static_cast<Anchor *>(item);
        return list;
    }
    QStringList sequenceNames() const
    {
        QStringList names;
        for (const RegisterNodeInfo &entry : m_game->taskSequence())
            names << entry.name;
        return names;
    }
    void drop(Anchor *target, NewNode *node)
    {
        // The drop carries the node's own drag data, as a real drag would. The target must be done
        // with the data when takeDrop returns, since it is deleted at the end of this helper.
        std::unique_ptr<QMimeData> drag(node->createMimeData());
        ASSERT_TRUE(target->takeDrop(drag.get(), &kSource));
    }

    ExerciseTestServices m_services;
    QTemporaryDir m_dir;
    MapInfo m_info;
    QGraphicsView m_view;
    std::unique_ptr<DragAndDropManager2> m_game;
};

// Runs the same game through several requests and compares the question asked with the items made.
// The rows follow one another on one game, so the closing "No" case builds on the three nodes of
// the last row.
TEST_F(DragDropExercise, ShortageQuestionDecidesTheRun)
{
    // The two larger lessons hold 3 + 4 = 7 entries, hence the 7 in the question. In tutor mode a
    // request for 5 still brings all 7 and asks nothing; only a request beyond 7 asks.
    const struct
    {
        QStringList categories;
        int count;
        bool tutor;
        QList<QMessageBox::StandardButton> answers;
        const char *question;
        int nodes;
    } cases[] = {
        {{"Staaten", "Orte"}, 10, false, {QMessageBox::Yes},
         "Es wurden 10 ausgewählt. Leider stehen nur 7 zur Verfügung. Trotzdem weiter?", 7},
        {{"Flüsse"}, 5, false, {QMessageBox::Yes},
         "Es wurden 5 ausgewählt. Leider steht nur einer zur Verfügung. Trotzdem weiter?", 1},
        {{"Seen"}, 5, false, {QMessageBox::Yes},
         "Es wurden 5 ausgewählt. Leider steht keiner zur Verfügung. Trotzdem weiter?", 0},
        {{"Staaten", "Orte"}, 5, true, {}, nullptr, 7},
        {{"Staaten", "Orte"}, 10, true, {QMessageBox::Yes},
         "Es wurden 10 ausgewählt. Leider stehen nur 7 zur Verfügung. Trotzdem weiter?", 7},
        {{"Staaten", "Orte"}, 3, false, {}, nullptr, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.categories.join(',').toStdString() << " " << c.count << " tutor "
                                        << c.tutor);
        if (c.tutor)
            Application::setInternArguments(QStringLiteral("tutor"), QString());
        else
            Application::removeInternArgument(QStringLiteral("tutor"));
        // Ends the previous row's run, so that its items cannot enter this row's counts.
        m_game->slotClickedItem(ExerciseCode::EndLesson);
        BoxAnswerer boxes(c.answers);
        startRun(c.categories, c.count);
        EXPECT_EQ(boxes.unexpected, 0);
        // A row without a question must show no box at all; a row with one must show exactly one.
        if (c.question) {
            ASSERT_EQ(boxes.texts.size(), 1);
            EXPECT_EQ(boxes.titles.first(), "Warnung");
            EXPECT_EQ(boxes.texts.first(), QString::fromUtf8(c.question));
        } else {
            EXPECT_TRUE(boxes.texts.isEmpty());
        }
        // Each drawn entry makes one node, one target and one anchor point, so all four numbers
        // agree.
        EXPECT_EQ(m_game->nodesAdded(), c.nodes);
        EXPECT_EQ(nodes().size(), c.nodes);
        EXPECT_EQ(anchors(true).size(), c.nodes);
        EXPECT_EQ(anchors(false).size(), c.nodes);
    }

    // "No" starts nothing: the items of the run before stay.
    Application::removeInternArgument(QStringLiteral("tutor"));
    BoxAnswerer refuse({QMessageBox::No});
    const QList<NewNode *> before = nodes();
    m_game->setCount(10);
    m_game->setSelectedCategories({"Staaten", "Orte"});
    m_game->start();
    settle();
    EXPECT_EQ(refuse.texts.size(), 1);
    // This compares pointers, so the very same nodes must still be there, not equal new ones.
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(m_game->nodesAdded(), 3);
}

TEST_F(DragDropExercise, BatchesNeverRepeatAnEntryAndReplayInOrder)
{
    startRun({"Staaten", "Orte"}, 5);
    const QStringList first = sequenceNames();
    ASSERT_EQ(first.size(), 5);
    // The two lessons share no name, so a set of five names proves that no entry was drawn twice.
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), 5);
    for (const RegisterNodeInfo &entry : m_game->taskSequence()) {
        // Entry 0 would give node and target the id 1 and the anchor point the id -1. Adding one
        // keeps entry 0 from having the same id on both sides.
        bool node = false;
        for (NewNode *n : nodes())
            node = node || (n->id() == entry.id + 1 && n->text() == entry.name);
        EXPECT_TRUE(node) << entry.name.toStdString();
        bool target = false;
        bool point = false;
        for (Anchor *a : anchors(true))
            target = target || (a->getId() == entry.id + 1 && a->text() == entry.name);
        for (Anchor *a : anchors(false))
            point = point || a->getId() == -(entry.id + 1);
        EXPECT_TRUE(target && point) << entry.name.toStdString();
    }
    // Guarded pointers let the test see later that these nodes were deleted, without reading freed
    // memory.
    QList<QPointer<NewNode>> old;
    for (NewNode *n : nodes())
        old << n;

    // "Wiederholen": the same entries in the same order, on new items.
    m_game->slotClickedItem(ExerciseCode::Repeat);
    settle();
    EXPECT_EQ(sequenceNames(), first);
    EXPECT_EQ(m_game->nodesAdded(), 5);
    EXPECT_EQ(nodes().size(), 5);
    for (NewNode *n : nodes())
        EXPECT_FALSE(old.contains(n));
    // The items of the run before are freed once the next batch is in.
    for (const QPointer<NewNode> &gone : old)
        EXPECT_TRUE(gone.isNull());

    // "Nächste Aufgabe": drawn anew from full lessons.
    m_game->slotClickedItem(ExerciseCode::NextTasks);
    settle();
    EXPECT_EQ(m_game->taskSequence().size(), 5);
    const QStringList next = sequenceNames();
    EXPECT_EQ(QSet<QString>(next.begin(), next.end()).size(), 5);
    EXPECT_EQ(nodes().size(), 5);
    // Each start reads the files again: 7 entries, 5 of them just taken.
    EXPECT_EQ(m_game->lesson("Staaten")->getNumberOfPoints() + m_game->lesson("Orte")->getNumberOfPoints(), 2);
}

TEST_F(DragDropExercise, NodesFlowInRowsAndTheLessonSceneFitsThem)
{
    // startRun is not used here, because the scene width has to be set after the start step and
    // before the end of the fade-in.
    m_game->setCount(7);
    m_game->setSelectedCategories({"Staaten", "Orte"});
    m_game->slotClickedItem(ExerciseCode::Start);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // A width of 300 is too small for seven keywords in one row, which forces the layout to wrap.
    m_game->itemScene()->setSceneRect(0, 0, 300, 400);
    // The spy starts after the rectangle was set by hand, so its first entry is the game's own
    // change.
    QSignalSpy rects(m_game->itemScene(), &QGraphicsScene::sceneRectChanged);
    ASSERT_TRUE(m_game->fadeIn());
    // At 500 the fade-in is over, and the nodes are on the panel from here on.
    m_game->fadeIn()->setCurrentTime(500);

    const QList<NewNode *> placed = nodes();
    ASSERT_EQ(placed.size(), 7);
    EXPECT_EQ(placed.first()->pos(), QPointF(10, 10));
    qreal lastY = 0;
    int rowHeight = 0;
    // Follows the layout rule node by node. The list is sorted by rows, so a larger y than the
    // node before means a new row.
    for (int i = 0; i < placed.size(); ++i) {
        NewNode *node = placed.at(i);
        EXPECT_DOUBLE_EQ(node->zValue(), 500.8);
        EXPECT_LT(node->x() + node->boundingRect().width() + 5, 300.0 + 1e-9) << i;
        if (i > 0 && node->y() > placed.at(i - 1)->y()) {
            EXPECT_EQ(node->x(), 10.0) << i;
            // A row starts 5 below the tallest node of the row above: from y 10 with a height of
            // 20 the next row is at 35.
            EXPECT_EQ(node->y(), lastY + rowHeight + 5) << i;
            rowHeight = 0;
        } else if (i > 0) {
            EXPECT_EQ(node->x(), placed.at(i - 1)->x() + placed.at(i - 1)->boundingRect().width() + 5) << i;
        }
        lastY = node->y();
        // Heights are cut to whole numbers here because the layout keeps its row height as an int.
        rowHeight = std::max(rowHeight, int(node->boundingRect().height()));
    }
    EXPECT_GT(lastY, 10.0) << "seven keywords fill more than one row of 300";
    ASSERT_FALSE(rects.isEmpty());
    const QRectF fitted = rects.first().first().toRectF();
    // The width stays and only the height is fitted: the last row's top, its tallest node and the
    // bottom gap of 5.
    EXPECT_EQ(fitted, QRectF(0, 0, 300, lastY + rowHeight + 5));
}

TEST_F(DragDropExercise, AnchorsSitOnTheirPlacesWithTheirStacking)
{
    // A lesson without version keeps map pixels.
    QFile old(lessonFile(QStringLiteral("Alt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lesson name=\"123456\" id=\"1\" width=\"2048\" "
              "height=\"1024\" imgwidth=\"2048\" imgheight=\"1024\">\n<keyword id=\"0\" name=\"Genf\" x=\"\" "
              "y=\"\"><category id=\"Alt\"/><anchor x2=\"300\" y2=\"400\" x1=\"350\" y1=\"360\"/></keyword>\n"
              "</lesson>\n");
    old.close();
    // The first lesson gives its places in pixels, the second was saved by the writer as fractions
    // of the map size. Both must end up as the same kind of map pixels.
    const struct
    {
        QString category;
        QPointF place;
        QPointF target;
    } cases[] = {
        {QStringLiteral("Alt"), {300, 400}, {350, 360}},
        {QStringLiteral("Flüsse"), {200, 300}, {250, 250}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        m_game->slotClickedItem(ExerciseCode::EndLesson);
        startRun({c.category}, 1);
        ASSERT_EQ(anchors(false).size(), 1);
        ASSERT_EQ(anchors(true).size(), 1);
        Anchor *point = anchors(false).first();
        Anchor *target = anchors(true).first();
        // The file keeps six significant digits of the fractions.
        EXPECT_LT(QLineF(point->pixelCoordinate(), c.place).length(), 0.01);
        EXPECT_LT(QLineF(target->pixelCoordinate(), c.target).length(), 0.01);
        EXPECT_LT(QLineF(point->scenePos(), m_game->exerciseScene()->screenPos(c.place)).length(), 0.01);
        // The stacking from bottom to top is anchor point at 500.01, arrow at 500.11 and target at
        // 500.41, so the arrow's ends do not cover the target.
        EXPECT_DOUBLE_EQ(point->zValue(), 500.01);
        Arrow *arrow = target->getArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->startItem(), point);
        EXPECT_DOUBLE_EQ(arrow->zValue(), 500.01 + 0.1);
        EXPECT_DOUBLE_EQ(target->zValue(), 500.01 + 0.1 + 0.3);
        // The offset runs from the target to the point: a point at (300, 400) and a target at
        // (350, 360) would give (-50, 40).
        EXPECT_EQ(arrow->offset(), point->pos() - target->pos());
        EXPECT_FALSE(target->pfeilPixmap().isNull());
        EXPECT_FALSE(point->flags() & QGraphicsItem::ItemIsMovable);
        EXPECT_FALSE(point->flags() & QGraphicsItem::ItemIsSelectable);
    }

    // Tutor mode has to be on before the run starts, as the test looks at the flags of newly made
    // anchors.
    Application::setInternArguments(QStringLiteral("tutor"), QString());
    m_game->slotClickedItem(ExerciseCode::EndLesson);
    startRun({QStringLiteral("Alt")}, 1);
    ASSERT_EQ(anchors(false).size(), 1);
    EXPECT_TRUE(anchors(false).first()->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(anchors(false).first()->flags() & QGraphicsItem::ItemIsSelectable);
}

TEST_F(DragDropExercise, SolutionCountsAndSwapsThePanels)
{
    // The first number is the total, the second the right answers and the last the unsolved ones.
    // The third appears in neither text.
    m_game->drawSolutionWheel({8, 5, 1, 2});
    SolutionItem2 *solution = m_game->solutionItem();
    ASSERT_NE(solution, nullptr);
    QGraphicsSimpleTextItem *one = m_game->rightText();
    QGraphicsSimpleTextItem *two = m_game->unsolvedText();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->text(), "5 von 8 richtig.");
    EXPECT_EQ(two->text(), "2 nicht gelöst!");
    const QRectF r = one->boundingRect();
    // The line is centred across the scene and starts two text heights down: a text 100 wide in a
    // scene of 300 begins at x 100.
    EXPECT_EQ(one->pos(), QPointF((m_game->itemScene()->sceneRect().width() - r.width()) * 0.5, 2 * r.height()));
    EXPECT_EQ(two->pos(), QPointF(one->x(), one->y() + r.height() + 20));
    EXPECT_DOUBLE_EQ(solution->zValue(), 520);

    // The second result goes through the same text items, so the pointers taken above stay in use.
    // With nothing unsolved the second line must be hidden.
    m_game->drawSolutionWheel({3, 3, 0, 0});
    EXPECT_EQ(one->text(), "3 von 3 richtig.");
    EXPECT_FALSE(two->isVisible());
}

TEST_F(DragDropExercise, TwoOfThreeDroppedRight)
{
    m_game->lektionWidget()->resize(333, 380);
    startRun({QStringLiteral("Staaten")}, 3);
    ASSERT_EQ(nodes().size(), 3);
    QList<Anchor *> targets = anchors(true);
    ASSERT_EQ(targets.size(), 3);
    // Finds a target by its id, which equals the id of the node that belongs on it.
    const auto targetOf = [&targets](int id) {
        for (Anchor *a : targets)
            if (a->getId() == id)
                return a;
        return static_cast<Anchor *>(nullptr);
    };
    // The list is taken before the first drop, since a dropped node becomes a child of its target
    // and nodes() would no longer return it.
    const QList<NewNode *> placed = nodes();
    // Two nodes go to their own targets and the third stays on the panel, which gives 2 right, 0
    // wrong and 1 unsolved.
    drop(targetOf(placed.at(0)->id()), placed.at(0));
    drop(targetOf(placed.at(1)->id()), placed.at(1));
    m_game->lektionWidget()->slotClickedItem(ExerciseCode::Solution);
    EXPECT_EQ(m_game->rightCount(), 2);
    EXPECT_EQ(m_game->wrongCount(), 0);
    EXPECT_EQ(m_game->unsolvedCount(), 1);
    EXPECT_EQ(m_game->rightText()->text(), "2 von 3 richtig.");
    EXPECT_EQ(m_game->unsolvedText()->text(), "1 nicht gelöst!");
    EXPECT_TRUE(m_game->solutionItem()->isVisible());
    EXPECT_FALSE(m_game->exerciseItem()->isVisible());
    m_game->showMainItems();
    EXPECT_TRUE(m_game->exerciseItem()->isVisible());
    EXPECT_FALSE(m_game->solutionItem()->isVisible());
    m_game->showMainItems();

    // What the pupil sees: the map with the judged targets beside the lesson window, in the
    // colours of the sample theme (the test table above only tells ids apart).
    QTemporaryDir themeDir;
    const QString colours = themeDir.filePath(PlatformTheme::colourTableName());
    QString error;
    ASSERT_TRUE(PlatformTheme::writeColourTable(colours, &error)) << error.toStdString();
    // The new colours are loaded before initUi, so that the lesson window is set up with them and
    // not with the test table.
    SCol::reset();
    SCol::init(colours, false);
    m_game->lektionWidget()->initUi();
    // Every footer button of the solution state shows its text clearly on its own box.
    for (Button *button : m_game->lektionWidget()->form()->page_2->findChildren<Button *>()) {
        const QImage face = button->grab().toImage();
        // A pixel just inside the corner stands for the box colour, as the text does not reach
        // that far.
        const QColor box = face.pixelColor(1, 1);
        int strongest = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                strongest = std::max(strongest, std::abs(face.pixelColor(x, y).lightness() - box.lightness()));
        // Lightness runs from 0 to 255, so the text must differ from its box by about half the
        // range: 200 on 30 gives 170 and passes.
        EXPECT_GE(strongest, 128) << button->text().toStdString();
    }
    // The map view draws through OpenGL, which a widget grab does not compose: its picture
    // comes from the screen, with the lesson window moved off the map.
    const QImage lesson = m_game->lektionWidget()->grab().toImage();
    // The screen picture would show a window lying over the map, so the lesson window is moved
    // first and the short wait lets the screen catch up.
    m_game->lektionWidget()->move(m_view.geometry().right() + 10, 0);
    QTest::qWait(100);
    const QImage map = m_view.screen()->grabWindow(m_view.winId()).toImage();
    // Two arrows are drawn green on the map, the unsolved one is not.
    int green = 0;
    for (QGraphicsItem *item : m_game->exerciseScene()->items()) {
        if (item->type() != Arrow::Type)
            continue;
        // The centre of an arrow's bounding rectangle lies on its line, and mapFromScene turns it
        // into a pixel of the view.
        const QPoint middle = m_view.mapFromScene(item->sceneBoundingRect().center());
        bool seen = false;
        // A patch of 5 by 5 pixels is searched, because rounding can put the computed middle
        // beside a thin line.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor pixel = map.pixelColor(middle + QPoint(dx, dy));
                seen = seen || (pixel.green() > 150 && pixel.red() < 100);
            }
        // An arrow counts once however many of its pixels are green, so the sum is a number of
        // arrows.
        green += seen ? 1 : 0;
    }
    EXPECT_EQ(green, 2);
    // The two pictures are put side by side on a sheet as tall as the taller one, for a person to
    // look at after the test.
    QImage both(map.width() + lesson.width(), std::max(map.height(), lesson.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, map);
    painter.drawImage(map.width(), 0, lesson);
    painter.end();
    EXPECT_TRUE(both.save(QStringLiteral(VELMORA_BINARY_DIR "/dragdrop-solution.png")));
}

TEST_F(DragDropExercise, CleanUpLeavesNoRunItemAndStartsOneBatch)
{
    startRun({"Staaten", "Orte"}, 4);
    // Asking for the picture pop-up makes sure it exists when the run is ended, so that its hiding
    // can be checked below.
    m_game->bildItem();
    m_game->slotClickedItem(ExerciseCode::EndLesson);
    for (QGraphicsScene *scene : {static_cast<QGraphicsScene *>(m_game->exerciseScene()),
                                  static_cast<QGraphicsScene *>(m_game->itemScene())})
        for (QGraphicsItem *item : scene->items())
            EXPECT_FALSE(RemovedExerciseItems::isRunItem(item)) << item->type();
    EXPECT_FALSE(m_game->bildItem()->isVisible());
    // The items have left the scenes but are still held; they are freed with the next batch, as
    // the zero at the end of this test shows.
    EXPECT_GT(m_game->removedItems(), 0);
    EXPECT_TRUE(m_game->taskSequence().isEmpty());

    // Two starts before the zero-delay step: the first fade-in is replaced and adds nothing.
    m_game->setCount(3);
    m_game->start();
    m_game->start();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(m_game->fadeIn());
    m_game->fadeIn()->setCurrentTime(500);
    // Gives a left-over start step or animation time to do its work; a second batch would make 6
    // nodes instead of 3.
    QTest::qWait(20);
    EXPECT_EQ(m_game->nodesAdded(), 3);
    EXPECT_EQ(nodes().size(), 3);
    EXPECT_EQ(m_game->removedItems(), 0);
}

TEST_F(DragDropExercise, BlankMapShowsTheMapsOwnPictures)
{
    startRun({QStringLiteral("Staaten")}, 1);
    EXPECT_EQ(m_game->exerciseScene()->fileNames(), QStringList(m_info.idxFile));
    EXPECT_EQ(m_view.scene(), m_game->exerciseScene());
    // The exercise scene takes the size of the viewport set up in the fixture, not the 2048 by
    // 1024 of the map.
    EXPECT_EQ(m_game->exerciseScene()->sceneRect(), QRectF(0, 0, 800, 500));
    m_game->viewEbenen({"a"});
    EXPECT_EQ(m_game->ebenen(), QStringList({"a"}));
}

// The layers of the first chosen lesson are what the main view's map picks its pictures by
// (the blank map's own pictures come with every choice).
TEST_F(DragDropExercise, LessonLayersChooseTheMainMapsPictures)
{
    const QString id = QStringLiteral("570210_012_03_01");
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(id);
    ASSERT_TRUE(TestCatalogue::writeText(
        entry->layerPath,
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers>"
                       "<chapter title=\"Alle\"><layer id=\"1\" title=\"570210_012_03_01_E01_K_base_a_b\"/></chapter>"
                       "<chapter title=\"Stumme Karte\"><layer id=\"2\" title=\"570210_012_03_01_E02_K_stum_a_b\"/></chapter>"
                       "<chapter title=\"Flüsse\"><layer id=\"10\" title=\"570210_012_03_01_E10_K_flus_a_b\"/></chapter>"
                       "<chapter title=\"Klima\"><layer id=\"21\" title=\"570210_012_03_01_E21_K_klim_a_b\"/></chapter>"
                       "</layers>\n")));
    // Pairs the layers stored in a lesson with the picture ids expected on the main map. The id is
    // the middle part of the layer's title: "Flüsse" stands for "K_flus".
    struct Case
    {
        QStringList lessonLayers;
        QStringList pictures;
    };
    const Case cases[] = {
        {{"Flüsse"}, {"K_stum", "K_flus"}},
        {{"Flüsse", "Klima"}, {"K_stum", "K_flus", "K_klim"}},
    };
    for (const Case &c : cases) {
        MapExt map(id);
        m_game->setMainMap(&map);
        // Overwrites the fixture's lesson with other layers. This takes effect because a start
        // reads the lesson files again.
        writeLesson(QStringLiteral("Staaten"), {"Italien", "Spanien", "Polen"}, {}, c.lessonLayers);
        startRun({QStringLiteral("Staaten")}, 1);
        EXPECT_EQ(map.psdIds(), c.pictures) << c.lessonLayers.join(',').toStdString();
        // The layer page's choice during the run replaces the lesson's.
        m_game->viewEbenen({QStringLiteral("Klima")});
        // "K_flus" must be gone, since the new choice replaces the old one, while the blank map's
        // "K_stum" stays.
        EXPECT_EQ(map.psdIds(), QStringList({"K_stum", "K_klim"}));
        m_game->slotClickedItem(ExerciseCode::EndLesson);
        // The map lives only for this pass of the loop, so the game has to let go of it before it
        // is destroyed.
        m_game->setMainMap(nullptr);
    }
}

TEST_F(DragDropExercise, DoubleClickShowsTheLargePicture)
{
    ContainerWriter pictures;
    // The entry names are the ones the task below gives as its thumbnail and large picture;
    // different sizes tell later which of the two is shown.
    ASSERT_TRUE(pictures.addEntry("t1", jpeg(QSize(40, 30), Qt::red)));
    ASSERT_TRUE(pictures.addEntry("g1", jpeg(QSize(320, 240), Qt::blue)));
    ASSERT_TRUE(pictures.writeFile(QDir(m_info.lessonPath).filePath("A_123456_Bilder.kxmaps")));
    LessonFileWriter writer;
    writer.mapId = kMapId;
    writer.mapSize = QSize(kMapWidth, kMapHeight);
    writer.category = QStringLiteral("Bilder");
    writer.tasks << LessonTask{"Italien", "Stiefel", "t1", "g1", QPointF(100, 100), QPointF(150, 60)};
    ASSERT_TRUE(writer.write(lessonFile(QStringLiteral("Bilder"))));

    // Each lesson has one entry, so a count of 2 brings exactly one picture node and one plain
    // keyword.
    startRun({QStringLiteral("Bilder"), QStringLiteral("Flüsse")}, 2);
    NewNode *picture = nullptr;
    NewNode *keyword = nullptr;
    // The condition picks which of the two pointers is set, and the check after the loop makes
    // sure that both kinds were found.
    for (NewNode *n : nodes())
        (n->hasPicture() ? picture : keyword) = n;
    ASSERT_TRUE(picture && keyword);
    EXPECT_EQ(picture->picture().width(), 40);

    // The signals are emitted directly, without mouse events. The keyword comes first, because the
    // pop-up must still be hidden after it.
    emit keyword->signalMouseDoubleClick(keyword->id(), QString());
    EXPECT_FALSE(m_game->bildItem()->isVisible());
    emit picture->signalMouseDoubleClick(picture->id(), QStringLiteral("Stiefel"));
    EXPECT_TRUE(m_game->bildItem()->isVisible());
    EXPECT_EQ(m_game->bildItem()->caption(), "Stiefel");
    // 320 by 240 is the size of the large picture, so the pop-up does not just enlarge the 40 by
    // 30 thumbnail.
    EXPECT_EQ(m_game->bildItem()->shownPicture().size(), QSize(320, 240));
    EXPECT_EQ(m_game->bildItem()->pictureItem()->text(), "Stiefel");
}

TEST_F(DragDropExercise, TutorKeysWriteTheArrangement)
{
    Application::setInternArguments(QStringLiteral("tutor"), QString());
    startRun({QStringLiteral("Staaten")}, 1);
    // Only one entry was asked for, but in tutor mode all three of the lesson are set out.
    ASSERT_EQ(m_game->tutorTargets().size(), 3);
    m_game->viewEbenen({"Staaten", "Flüsse"});
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *prefix;
        const char *root;
    } cases[] = {
        {Qt::Key_G, Qt::NoModifier, "G_", "geodart"},
        {Qt::Key_S, Qt::ControlModifier, "A_", "lesson"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        // The new file gets a suffix, for example "G_123456_Staaten.xml_new", so the lesson the
        // run came from is not overwritten.
        const QString written = lessonFile(QStringLiteral("Staaten"), c.prefix) + QStringLiteral("_new");
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // sendEvent returns only after the scene has handled the key, so the file can be opened
        // right away.
        QCoreApplication::sendEvent(m_game->exerciseScene(), &press);
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The blank after the root name makes sure that the whole name matches and not just its
        // beginning.
        EXPECT_TRUE(text.contains(QByteArray("<") + c.root + " ")) << text.left(200).constData();
        EXPECT_TRUE(text.contains("<ebenen>Staaten__Flüsse</ebenen>"));
        EXPECT_EQ(text.count("<keyword "), 3);
        // Removing the file lets the later check that nothing was written start from an empty
        // place.
        QFile::remove(written);
    }

    // Outside tutor mode the keys only reach the map scene.
    Application::removeInternArgument(QStringLiteral("tutor"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    QCoreApplication::sendEvent(m_game->exerciseScene(), &press);
    EXPECT_FALSE(QFile::exists(lessonFile(QStringLiteral("Staaten")) + QStringLiteral("_new")));

    // An exercise folder that cannot take the file: the tutor is told and nothing changes.
    Application::setInternArguments(QStringLiteral("tutor"), QString());
    // A folder with the name of the new file stands in its way, so the save must fail without any
    // change to access rights.
    ASSERT_TRUE(QDir().mkpath(lessonFile(QStringLiteral("Staaten")) + QStringLiteral("_new")));
    BoxAnswerer boxes({QMessageBox::Ok});
    EXPECT_FALSE(m_game->write(false));
    ASSERT_EQ(boxes.texts.size(), 1);
    // Only the start is compared, because the path after the line break depends on the temporary
    // folder.
    EXPECT_TRUE(boxes.texts.first().startsWith("Die Lektion konnte nicht gespeichert werden:\n"));
    // After the failure the targets must still be listed and still be on the map, so the tutor can
    // save again.
    EXPECT_EQ(m_game->tutorTargets().size(), 3);
    EXPECT_EQ(anchors(true).size(), 3);
}

} // namespace
