// The scene of one map view over a real map: keys and mouse input passed to the drawing
// controller in their order, the end of the search highlight on a press, pinches offered
// to the selected drawings, the corner logo, the navigator's rectangle and the placeholder.
#include "ColourTileContainer.h"
#include "CountingTileReader.h"
#include "GraphicsSimpleTextItem.h"
#include "LogoItem.h"
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "PaintItemManager.h"
#include "UtilsWidget.h"
#include "VLMainWidgetBasis.h"
#include "VLResultWidget.h"
#include "VLScene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDeadlineTimer>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QPinchGesture>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <memory>

using Tile::CPictureContainer;

namespace {

// The scene rectangle is asserted to be exactly this size in SetUp, and the logo test computes
// with it: a 100 x 40 picture lands at 800 - 100 - 25 = 675 and 600 - 40 = 560. Changing either
// number means changing those expectations too.
constexpr int kSceneViewWidth = 800;
constexpr int kSceneViewHeight = 600;

// A drawing controller that writes down the mouse input it gets, with what the scene had
// done with the event by then.
class RecordingManager : public PaintItemManager
{
public:
    // The log is borrowed from the fixture and shared with the recording items, so one list shows
    // the order in which item and tool were reached. It has to outlive the controller.
    explicit RecordingManager(QStringList *log)
        : m_log(log)
    {
    }
    bool mousePress(QGraphicsSceneMouseEvent *) override
    {
        *m_log << QStringLiteral("tool press");
        return false;
    }
    // Keeps the pan as it stands during the call, which a test can then compare with the pan after
    // the event. The cast is valid only while the controller's scene is a ViewScene2, so setScene
    // has to come before the first move.
    void mouseMove(QGraphicsSceneMouseEvent *) override
    {
        *m_log << QStringLiteral("tool move");
        panAtMove = static_cast<ViewScene2 *>(scene())->getTranslateLevel();
    }
    void mouseRelease(QGraphicsSceneMouseEvent *) override { *m_log << QStringLiteral("tool release"); }
    void mouseDoubleClick(QGraphicsSceneMouseEvent *) override { *m_log << QStringLiteral("tool double click"); }
    bool pinchTriggered(QPinchGesture *) override
    {
        *m_log << QStringLiteral("tool pinch");
        return pinchAnswer;
    }

    // Set by the test before each pinch; true stands for a drawing that takes the gesture, false
    // for one that leaves it.
    bool pinchAnswer = false;

    QPointF panAtMove;

private:
    QStringList *m_log;
};

// An item of the map that takes the mouse and the keyboard focus, as a drawing under the
// pointer or a text being edited does.
class RecordingItem : public QGraphicsRectItem
{
public:
    // The rectangle starts at the item's own origin, so its position is its top left corner: at
    // 200, 200 it covers 200 to 300 both ways and is hit in the middle by 250, 250.
    explicit RecordingItem(QStringList *log)
        : QGraphicsRectItem(0, 0, 100, 100)
        , m_log(log)
    {
        // QGraphicsScene::setFocusItem refuses an item without this flag, and no key would then
        // reach it.
        setFlag(QGraphicsItem::ItemIsFocusable);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        *m_log << QStringLiteral("item press");
        // An accepted press makes the item the scene's mouse grabber. Without it the following
        // move and release would not be delivered here.
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override { *m_log << QStringLiteral("item move"); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override { *m_log << QStringLiteral("item release"); }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override { *m_log << QStringLiteral("item double click"); }
    void keyPressEvent(QKeyEvent *event) override
    {
        *m_log << QStringLiteral("item key press");
        // Accepting is what the key helper reports back: the event is sent unaccepted, so a true
        // answer to a key press shows that somebody took it.
        event->accept();
    }
    // Recorded so that a test can show it is not called: key releases are expected to leave the
    // log empty even with this item in focus.
    void keyReleaseEvent(QKeyEvent *event) override
    {
        *m_log << QStringLiteral("item key release");
        event->accept();
    }

private:
    QStringList *m_log;
};

// The fixture shows one scene in a real window, waits until its first view is finished and then
// attaches the recording controller. It does not call setDrawingLayer, so each test decides
// whether the scene knows the controller.
class VLSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("K_map.idx"));
        // The map is larger than the view, which leaves room to pan, and the navigator targets
        // 1500, 700 and 600, 300 both lie inside its 2048 x 1024 pixels.
        ASSERT_TRUE(ColourTileContainer::Write(m_file.toStdString(), 2048, 1024, CPictureContainer::TypeTga32));
        m_view = std::make_unique<MainGraphicsView>();
        // A frame would take pixels from the viewport, and the scene rectangle would no longer
        // match the 800 x 600 given to the view.
        m_view->setFrameStyle(QFrame::NoFrame);
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_scene = std::make_unique<VLScene>(QStringLiteral("ViewObject1"), nullptr);
        m_view->setScene(m_scene.get());
        m_view->resize(kSceneViewWidth, kSceneViewHeight);
        // The reader is in place before the file name is handed over, so the container already has
        // it when the map is set.
        m_scene->mapView(0)->container().setPictureContainer(std::make_unique<CountingTileReader>());
        m_scene->setFileName(m_file, false);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        // The first view is finished only after events have been processed. Zooming or sending
        // input before that would act on a scene still being set up.
        ASSERT_TRUE(waitFor([this] { return !m_scene->isNewView(); }));
        ASSERT_EQ(m_scene->sceneRect(), QRectF(0, 0, kSceneViewWidth, kSceneViewHeight));
        m_scene->moveZoom(1.0f);
        m_scene->setMoved(false);

        m_manager = std::make_unique<RecordingManager>(&m_log);
        m_manager->setScene(m_scene.get());
        // The scene of the active window hands keys to its focus item.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(m_scene.get(), &activate);

        m_window.connectMapScene(m_scene.get());
        // This entry comes from a widget of the main window, not from the scene, so its place in
        // the log shows when the window was told about the press.
        QObject::connect(m_window.vlResultWidget(), &VLResultWidget::signalHighlightEnd,
                         [this] { m_log << QStringLiteral("highlight end"); });
        // The group emits this signal for a click, also one made by code, but not for a mere
        // change of the checked button. The list therefore counts clicks.
        QObject::connect(m_window.utilsWidget()->toolGroup(),
                         QOverload<int>::of(&QButtonGroup::buttonClicked), [this](int id) { m_clicked << id; });
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, which would take m_log away before the scene.
        // Resetting the scene here deletes the remaining items while the log they point to still
        // exists.
        m_scene.reset();
        m_view.reset();
    }
    // Mouse events reach the scene unaccepted, as the view sends them.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               QPointF last = QPointF(-1, -1))
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        // A negative x in last means "not given", and the event then carries no movement. A drag
        // has to pass its previous position, or the distance would be zero.
        event.setLastScenePos(last.x() < 0 ? at : last);
        // Moves arrive with NoButton, so their press position is stored under the left button.
        // Tests set m_pressAt before the first event of a gesture.
        event.setButtonDownScenePos(button == Qt::NoButton ? Qt::LeftButton : button, m_pressAt);
        event.setButton(button);
        event.setButtons(held);
        event.setAccepted(false);
        QApplication::sendEvent(m_scene.get(), &event);
    }
    bool key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        event.setAccepted(false);
        QApplication::sendEvent(m_scene.get(), &event);
        return event.isAccepted();
    }
    // An item that holds the keyboard focus.
    void addFocusItem()
    {
        auto *item = new RecordingItem(&m_log);
        m_scene->addItem(item);
        // Covers 500 to 600 by 400 to 500, clear of the drawings from addDrawings, which end at
        // 170.
        item->setPos(500, 400);
        m_scene->setFocusItem(item);
        ASSERT_EQ(m_scene->focusItem(), item);
    }
    // A selected drawing and two others overlapping it at z 1 and 3.
    // Three overlapping drawings of the controller at z 1, 2 (selected) and 3, and a foreign
    // item above them that stacking leaves out of account.
    QGraphicsRectItem *addDrawings()
    {
        // Selected covers 100 to 150, the others 120 to 170 and the foreign item 110 to 160, so
        // all four overlap. Bringing to front gives 3 + 0.1 = 3.1 and sending to back 1 - 0.1 =
        // 0.9; counting the foreign item would give a value above 7 instead.
        auto *selected = new QGraphicsRectItem(100, 100, 50, 50);
        // Without this flag setSelected(true) further down has no effect, and the controller would
        // have no drawing to act on.
        selected->setFlag(QGraphicsItem::ItemIsSelectable);
        selected->setZValue(2);
        for (qreal z : { 1.0, 3.0 }) {
            auto *other = new QGraphicsRectItem(120, 120, 50, 50);
            other->setZValue(z);
            m_scene->addItem(other);
            m_manager->addPaintItem(other);
        }
        // Added to the scene but not through addPaintItem, which is all that sets it apart from
        // the drawings.
        auto *foreign = new QGraphicsRectItem(110, 110, 50, 50);
        foreign->setZValue(7);
        m_scene->addItem(foreign);
        m_scene->addItem(selected);
        m_manager->addPaintItem(selected);
        selected->setSelected(true);
        return selected;
    }
    Qt::CursorShape cursor() const { return m_view->viewport()->cursor().shape(); }

    QTemporaryDir m_dir;
    QString m_file;
    VLMainWidgetBasis m_window{ QStringLiteral("mainwindow") };
    // Takes the window's address and therefore stands after it.
    MainWindowServices m_services{ &m_window };
    std::unique_ptr<MainGraphicsView> m_view;
    std::unique_ptr<VLScene> m_scene;
    QStringList m_log;
    QList<int> m_clicked;
    std::unique_ptr<RecordingManager> m_manager;
    QPointF m_pressAt;
};

} // namespace

TEST_F(VLSceneTest, KeysReachTheDrawingController)
{
    enum Effect { None, Deleted, Front, Back };
    struct Row {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool controller;
        Effect effect;
        bool clicksPointer;
    };
    // Delete and Backspace click the first tool even when no controller is set, but only a
    // controller removes the drawing. Stacking needs Shift together with the arrow key, and a
    // held-down key does neither.
    const Row rows[] = {
        { "delete", Qt::Key_Delete, Qt::NoModifier, false, true, Deleted, true },
        { "backspace", Qt::Key_Backspace, Qt::NoModifier, false, true, Deleted, true },
        { "delete held down", Qt::Key_Delete, Qt::NoModifier, true, true, None, false },
        { "backspace without controller", Qt::Key_Backspace, Qt::NoModifier, false, false, None, true },
        { "shift up", Qt::Key_Up, Qt::ShiftModifier, false, true, Front, false },
        { "shift down", Qt::Key_Down, Qt::ShiftModifier, false, true, Back, false },
        { "shift up held down", Qt::Key_Up, Qt::ShiftModifier, true, true, None, false },
        { "up alone", Qt::Key_Up, Qt::NoModifier, false, true, None, false },
        { "shift up without controller", Qt::Key_Up, Qt::ShiftModifier, false, false, None, false },
        { "other key", Qt::Key_A, Qt::NoModifier, false, true, None, false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_scene->setDrawingLayer(row.controller ? m_manager.get() : nullptr);
        QGraphicsRectItem *selected = addDrawings();
        addFocusItem();
        // Emptied after the items are set up, so that only what the key itself causes is compared.
        m_clicked.clear();
        m_log.clear();

        // A held-down key is swallowed: the focus item never sees it and the event keeps
        // the accepted state it came with.
        EXPECT_EQ(key(QEvent::KeyPress, row.key, row.modifiers, row.autoRepeat), !row.autoRepeat);
        EXPECT_EQ(m_log, row.autoRepeat ? QStringList() : QStringList{ "item key press" });

        // After a deletion the pointer is only compared, not followed; the z value is read just
        // for a drawing that is still in the scene.
        const bool gone = !m_scene->items().contains(selected);
        EXPECT_EQ(gone, row.effect == Deleted);
        if (!gone)
            EXPECT_DOUBLE_EQ(selected->zValue(), row.effect == Front ? 3.1 : row.effect == Back ? 0.9 : 2.0);
        EXPECT_EQ(m_clicked, row.clicksPointer ? QList<int>{ UtilsWidget::FirstToolId } : QList<int>());
        // The registry forgets the items before the scene deletes them.
        m_manager->resetUndoRedo();
        m_scene->clear();
    }
}

TEST_F(VLSceneTest, KeyReleasesStayInTheScene)
{
    m_scene->setDrawingLayer(m_manager.get());
    addFocusItem();
    EXPECT_FALSE(key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, true));
    // The focus item would accept and log a release if it got one. Accepted with an empty log
    // means the scene took the release itself.
    EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, false));
    EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, false));
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(QStringLiteral(", ")).toStdString();
}

TEST_F(VLSceneTest, ShiftShowsTheArrowWhileADrawingToolIsActive)
{
    m_scene->setDrawingLayer(m_manager.get());
    m_manager->setPaintMode(2);
    ASSERT_EQ(cursor(), Qt::CrossCursor);
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    // A held key can produce repeated releases as well as presses. Neither may bring the cross
    // back before the key is really let go.
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, true);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, false);
    EXPECT_EQ(cursor(), Qt::CrossCursor);

    // With the selection tool the cursor is left to whoever set it.
    m_manager->setPaintMode(0);
    // Neither the arrow nor the cross, so a change by the press or by the release would show.
    m_view->viewport()->setCursor(Qt::OpenHandCursor);
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false);
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, false);
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
}

TEST_F(VLSceneTest, MouseInputOnADrawingReachesSceneAndToolInOrder)
{
    auto *item = new RecordingItem(&m_log);
    m_scene->addItem(item);
    item->setPos(200, 200);
    const QPointF at(250, 250);
    m_pressAt = at;
    m_scene->setDrawingLayer(m_manager.get());

    struct Step {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        QPointF at;
        QStringList expected;
    };
    // The steps form one gesture and must keep their order, since the item gets the move and
    // release only as grabber of the press. The tool comes after the item everywhere except in a
    // move, where it comes first, and only the press ends the highlight.
    const Step steps[] = {
        { QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at,
          { "highlight end", "item press", "tool press" } },
        { QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton, at + QPointF(10, 5),
          { "tool move", "item move" } },
        { QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, Qt::NoButton, at + QPointF(10, 5),
          { "item release", "tool release" } },
        { QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, at,
          { "item double click", "tool double click" } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.expected.join(QStringLiteral(", ")).toStdString());
        m_log.clear();
        mouse(step.type, step.at, step.button, step.held);
        EXPECT_EQ(m_log, step.expected);
    }
}

TEST_F(VLSceneTest, TheToolSeesAMoveBeforeTheMapPans)
{
    m_scene->setDrawingLayer(m_manager.get());
    m_pressAt = QPointF(400, 300);
    mouse(QEvent::GraphicsSceneMousePress, m_pressAt, Qt::RightButton, Qt::RightButton);
    // Read after the press, so that only the move can account for a difference.
    const QPointF before = m_scene->getTranslateLevel();
    m_log.clear();
    // Drags by 40, 20 from the press position. The tool must still find the old pan, and the scene
    // must have a new one once the event is done.
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(440, 320), Qt::NoButton, Qt::RightButton, m_pressAt);
    EXPECT_EQ(m_log, QStringList{ "tool move" });
    EXPECT_EQ(m_manager->panAtMove, before);
    EXPECT_NE(m_scene->getTranslateLevel(), before);
}

TEST_F(VLSceneTest, TheWheelZoomsWithoutTheTool)
{
    m_scene->setDrawingLayer(m_manager.get());
    const double zoom = m_scene->getZoomLevel();
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setScenePos(QPointF(400, 300));
    // 120 is one notch of an ordinary mouse wheel, turned away from the user.
    event.setDelta(120);
    QApplication::sendEvent(m_scene.get(), &event);
    EXPECT_GT(m_scene->getZoomLevel(), zoom);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(QStringLiteral(", ")).toStdString();
}

TEST_F(VLSceneTest, WithoutControllerOnlyTheSceneHandlesTheMouse)
{
    auto *item = new RecordingItem(&m_log);
    m_scene->addItem(item);
    item->setPos(200, 200);
    m_pressAt = QPointF(250, 250);
    // The controller knows the scene from SetUp, but the scene was not given the controller, so no
    // tool entries may appear.
    mouse(QEvent::GraphicsSceneMousePress, m_pressAt, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::GraphicsSceneMouseRelease, m_pressAt, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(m_log, (QStringList{ "highlight end", "item press", "item release" }));
}

TEST_F(VLSceneTest, APressWithoutMainWindowStillReachesTheScene)
{
    // No main window follows the scene: neither wired to it nor among the services.
    QObject::disconnect(m_scene.get(), nullptr, &m_window, nullptr);
    // Checks up to the reinstall below are EXPECTs on purpose of order: a failing one does not
    // leave the test early, so the fixture's services are put back in any case.
    ApplicationServices::install(nullptr);
    m_scene->setDrawingLayer(m_manager.get());
    m_pressAt = QPointF(400, 300);
    mouse(QEvent::GraphicsSceneMousePress, m_pressAt, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_log, QStringList{ "tool press" });
    EXPECT_TRUE(m_scene->isPressed());
    ApplicationServices::install(&m_services);
}

TEST_F(VLSceneTest, PinchGoesToTheDrawingsBeforeTheMap)
{
    struct Row {
        const char *name;
        bool controller;
        bool taken;
    };
    const Row rows[] = {
        { "the drawing takes it", true, true },
        { "the drawing leaves it", true, false },
        { "no controller", false, false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_log.clear();
        m_scene->setDrawingLayer(row.controller ? m_manager.get() : nullptr);
        m_manager->pinchAnswer = row.taken;
        // Only the scale factor is set; the gesture's state and change flags keep their defaults.
        QPinchGesture pinch;
        pinch.setScaleFactor(1.5);
        const double zoom = m_scene->getZoomLevel();

        EXPECT_EQ(m_scene->pinchTriggeredForItem(&pinch), row.taken);
        m_scene->slotGesture(Qt::PinchGesture, &pinch);
        // Both calls above ask the controller, the direct one and the one through slotGesture,
        // hence two entries, whether or not the first was taken.
        EXPECT_EQ(m_log.count(QStringLiteral("tool pinch")), row.controller ? 2 : 0);
        EXPECT_EQ(m_scene->getZoomLevel(), zoom);
    }
}

TEST_F(VLSceneTest, CornerLogoStaysBottomRight)
{
    QPixmap picture(100, 40);
    picture.fill(Qt::blue);
    m_scene->setItem(Qt::BottomRightCorner, picture);
    LogoItem *logo = m_scene->cornerItem();
    ASSERT_TRUE(logo);
    // QGraphicsItem::UserType is 65536, so this is UserType + 35.
    EXPECT_EQ(logo->type(), 65571);
    EXPECT_EQ(logo->pos(), QPointF(675, 560));
    EXPECT_EQ(logo->zValue(), 910);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_FALSE(logo->parentItem());

    // A second picture, for any corner, changes nothing.
    QPixmap other(30, 30);
    other.fill(Qt::green);
    m_scene->setItem(Qt::TopLeftCorner, other);
    EXPECT_EQ(m_scene->cornerItem(), logo);
    EXPECT_EQ(logo->pixmap().size(), QSize(100, 40));
    EXPECT_EQ(logo->pos(), QPointF(675, 560));

    // Rectangles without width or height, or with a negative left edge, are ignored. The last has
    // a usable size, so only its origin can be the reason.
    for (const QRectF &rect : { QRectF(0, 0, 0, 700), QRectF(0, 0, 1000, 0), QRectF(-1, 0, 1000, 700) }) {
        m_scene->slotSceneRectChanged(rect);
        EXPECT_EQ(logo->pos(), QPointF(675, 560)) << rect.x() << " " << rect.width() << " " << rect.height();
    }
    // The same rectangle would put a visible logo at 875, 660; a hidden one stays where it was.
    logo->hide();
    m_scene->slotSceneRectChanged(QRectF(0, 0, 1000, 700));
    EXPECT_EQ(logo->pos(), QPointF(675, 560));
    logo->show();

    // A visible logo follows the view.
    m_view->resize(1000, 700);
    ASSERT_TRUE(waitFor([this] { return m_scene->sceneRect().size() == QSizeF(1000, 700); }));
    // 1000 - 100 - 25 = 875 and 700 - 40 = 660, the same distances from the edges as before.
    EXPECT_EQ(logo->pos(), QPointF(875, 660));
}

TEST_F(VLSceneTest, NavigatorRectangleMovesTheMapAndItsItems)
{
    m_scene->moveZoom(0.5f);
    const double zoom = m_scene->getZoomLevel();
    const QPointF start(120, 90);
    auto *text = new GraphicsSimpleTextItem;
    text->setText(QStringLiteral("Harz"));
    m_scene->addItem(text);
    text->setPos(start);
    // Ties the text to the map point under its screen position. After each move the text has to be
    // where screenPos puts that point.
    text->setPixelCoordinate(m_scene->pixelPos(start));
    text->setLocked(true);
    const QPointF mapPoint = text->pixelCoordinate();

    // The second target starts from the result of the first, so the text has to be placed
    // correctly again after an earlier move.
    for (const QPointF &target : { QPointF(1500, 700), QPointF(600, 300) }) {
        SCOPED_TRACE(testing::Message() << target.x() << ", " << target.y());
        m_scene->slotLocatorPos(target);
        const QPointF centre = m_scene->pixelPos(m_scene->sceneRect().center());
        EXPECT_NEAR(centre.x(), target.x(), 1.0);
        EXPECT_NEAR(centre.y(), target.y(), 1.0);
        EXPECT_DOUBLE_EQ(m_scene->getZoomLevel(), zoom);
        EXPECT_EQ(text->pos(), m_scene->screenPos(mapPoint));
        EXPECT_NE(text->pos(), start);
    }
}

TEST_F(VLSceneTest, PlaceholderIsTheDefaultFile)
{
    // Only the exact default name counts; a longer name with the same beginning does not, nor does
    // a scene that was given no file.
    const struct {
        const char *file;
        bool placeholder;
    } rows[] = {
        { nullptr, false },
        { "K_default.idx", true },
        { "K_default_2.idx", false },
        { "K_100100_020_01_01.idx", false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file ? row.file : "no file");
        // A new scene for each row keeps an earlier file name from influencing the answer. The
        // named files are not created in m_dir, so the result rests on the name alone.
        VLScene scene(QStringLiteral("ViewObject2"), nullptr);
        if (row.file)
            scene.setFileName(m_dir.filePath(QLatin1String(row.file)), false);
        EXPECT_EQ(scene.hasPlaceHolder(), row.placeholder);
    }
}
