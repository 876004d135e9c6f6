// The map graphics views: set-up, scene rectangles that follow the view, painting switch,
// drops, gestures and closing; the plain view and the page-frame record.
#include "ColourTileContainer.h"
#include "MainGraphicsView.h"
#include "MapRect.h"
#include "MyGraphicsView.h"
#include "OpenGLWidget.h"
#include "ViewScene2.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGestureEvent>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QOpenGLContext>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "WaitFor.h"

#include <gtest/gtest.h>

namespace {

// Logs the order of the resize hooks instead of running the base class's versions, so a test can
// compare the exact sequence of calls. Nothing is logged until the scene is handed to the view
// with setResizeScene.
class ResizeRecordingScene : public ViewScene2
{
public:
    using ViewScene2::ViewScene2;
    void beginResize() override { calls << QStringLiteral("begin"); }
    void endResize() override { calls << QStringLiteral("end"); }
    QStringList calls;
};

// An item that takes text drops. It sits at the scene origin and covers 100 x 100, so a drop at
// viewport point (50, 50) hits it as long as scene coordinates equal viewport pixels.
class DropTarget : public QGraphicsRectItem
{
public:
    DropTarget() : QGraphicsRectItem(0, 0, 100, 100) { setAcceptDrops(true); }
    QString dropped;
    int enters = 0;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override
    {
        // Accepting here is what makes the scene remember this item as the drop's receiver;
        // without it dropEvent would not be called.
        ++enters;
        event->accept();
    }
    void dropEvent(QGraphicsSceneDragDropEvent *event) override
    {
        dropped = event->mimeData()->text();
        event->accept();
    }
};

// Reaches the view's viewport handling directly.
class ViewportEvents : public MainGraphicsView
{
public:
    using MainGraphicsView::viewportEvent;
};

// The result has no parent and belongs to the caller. Drag and drop events only hold a pointer to
// it, so it must outlive each event built on it.
QMimeData *Files(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

} // namespace

TEST(MoveZoomViews, MainViewSetUp)
{
    MainGraphicsView view(nullptr, reinterpret_cast<QWidget *>(0x1));
    EXPECT_EQ(int(view.renderHints()),
              int(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform));
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(view.acceptDrops());
    EXPECT_EQ(view.viewport(), view.openGLWidget());
    EXPECT_TRUE(view.isPainting());
    EXPECT_EQ(view.id(), 0);

    MyGraphicsView plain;
    // As a number, 2 is the text antialiasing flag alone: unlike the main view, the plain view
    // adds neither shape antialiasing nor smooth pixmaps.
    EXPECT_EQ(int(plain.renderHints()), 2);
    EXPECT_EQ(plain.frameStyle(), int(QFrame::NoFrame));
    QSignalSpy resized(&plain, &MyGraphicsView::signalResizeView);
    plain.resize(321, 123);
    plain.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the report can only
    // be awaited after show(). The last report is read because earlier ones may carry another
    // size.
    ASSERT_TRUE(waitFor([&] { return resized.count() > 0; }));
    EXPECT_EQ(resized.last().at(0).toSize(), QSize(321, 123));
    EXPECT_EQ(plain.size(), QSize(321, 123));
}

TEST(MoveZoomViews, SceneRectangleFollowsEveryResize)
{
    MainGraphicsView view;
    ResizeRecordingScene scene(QStringLiteral("ViewObject1"), nullptr);
    view.setScene(&scene);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Scene coordinates are the pixels of the viewport (the view less its frame).
    const QSize size = view.viewport()->size();
    EXPECT_EQ(scene.sceneRect(), QRectF(QPointF(0, 0), size));

    QSignalSpy changed(&scene, &QGraphicsScene::sceneRectChanged);
    // The same size again.
    QResizeEvent same(size, size);
    QApplication::sendEvent(view.viewport(), &same);
    // QGraphicsScene emits sceneRectChanged only when the rectangle differs from the current one.
    // For an unchanged size the view therefore goes by way of a rectangle shifted to (-1, -1) and
    // back to (0, 0), which gives two signals and ends on the right rectangle.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toRectF(), QRectF(QPointF(-1, -1), size));
    EXPECT_EQ(changed.at(1).at(0).toRectF(), QRectF(QPointF(0, 0), size));
    // A new size: one change.
    changed.clear();
    QResizeEvent bigger(QSize(310, 220), size);
    QApplication::sendEvent(view.viewport(), &bigger);
    // Going to 310 x 220 already differs from the current rectangle, so the detour is not taken
    // and listeners hear of the change once.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toRectF(), QRectF(0, 0, 310, 220));

    // Being the view's scene is not enough to get the resize hooks; setResizeScene names their
    // receiver separately.
    EXPECT_TRUE(scene.calls.isEmpty());
    view.setResizeScene(&scene);
    // The scene rectangle is 310 x 220 by now, so this reused event takes it back to the first
    // size. One event must give exactly one begin followed by one end.
    QApplication::sendEvent(view.viewport(), &same);
    EXPECT_EQ(scene.calls, QStringList({ "begin", "end" }));

    // Closing stops the map scene's timers.
    scene.startMyTimer(ViewScene2::RefreshTimer);
    scene.startMyTimer(ViewScene2::SceneRectTimer);
    scene.startMyTimer(ViewScene2::HighlightTimer);
    view.close();
    // Nothing here runs the event loop between the starts and these checks, so the timers cannot
    // simply have run out: closing has to stop them.
    for (int id : { 0, 1, 2 })
        EXPECT_FALSE(scene.timer(id)->isActive()) << id;
    // The scene is declared after the view and is destroyed first, so the view lets go of it while
    // both still exist.
    view.setScene(nullptr);
}

TEST(MoveZoomViews, PaintingOffKeepsTheLastFrame)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("K_map.idx"));
    ASSERT_TRUE(ColourTileContainer::Write(file.toStdString(), 1024, 512, Tile::CPictureContainer::TypeTga32));
    MainGraphicsView view;
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    view.setScene(&scene);
    view.resize(256, 256);
    scene.setFileName(file, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Settled means that no new view is pending, the current level needs no update and the refresh
    // timer is idle. It is used after loading and again after painting is switched back on.
    const auto settled = [&] {
        return !scene.isNewView() && !scene.isUpdateForCurrentLevel() && !scene.timer(ViewScene2::RefreshTimer)->isActive();
    };
    // Handles pending events in ten rounds of at most 20 ms each, then reads the middle pixel from
    // the screen. A grab of the widget itself would make it paint again and could not show that an
    // old frame was kept.
    const auto centre = [&] {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
        return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
    };
    const QColor background(2, 84, 148);
    ASSERT_TRUE(waitFor(settled));
    // Under load the last frame can reach the window a little after the scene settles:
    // take the picture once two grabs in a row agree and show the map.
    QColor before;
    ASSERT_TRUE(waitFor([&] {
        const QColor first = centre();
        before = centre();
        return first == before && before != background;
    }));

    // Painting goes off before the map moves; the other way round, a frame with the moved map
    // could reach the window and replace the one to be kept.
    view.setPainting(false);
    scene.move(QPointF(1000, 0)); // the map leaves the view
    scene.update();
    view.viewport()->update();
    // centre() handles the update requests made above, so the repaint had its chance and still
    // left the old pixel.
    EXPECT_EQ(centre(), before);

    view.setPainting(true);
    view.viewport()->update();
    ASSERT_TRUE(waitFor(settled));
    EXPECT_TRUE(waitFor([&] { return centre() == background; }));
    view.setScene(nullptr);
}

TEST(MoveZoomViews, DropsGiveTheFirstFileAndTextReachesItems)
{
    MainGraphicsView view;
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    view.setScene(&scene);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The view only announces the file. This connection carries the name to the scene, and the
    // checks of fileNames and isNewView depend on it.
    QObject::connect(&view, &MainGraphicsView::signalDroppedFile, &scene, &ViewScene2::slotDroppedFile);
    QSignalSpy dropped(&view, &MainGraphicsView::signalDroppedFile);

    std::unique_ptr<QMimeData> files(Files({ "/data/K_x.idx", "/data/K_y.idx", "/data/z.txt" }));
    const QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    // Three files are dropped but one signal is sent, with the first path; the second .idx file is
    // left out as well.
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.first().at(0).toString(), QStringLiteral("/data/K_x.idx"));
    EXPECT_EQ(scene.fileNames(), QStringList({ "/data/K_x.idx" }));
    EXPECT_TRUE(scene.isNewView());

    // Plain text goes on to the items.
    auto *target = new DropTarget;
    // The scene takes ownership of the item, so the test never deletes it.
    scene.addItem(target);
    QMimeData text;
    text.setText(QStringLiteral("Berlin"));
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &textEnter);
    // The scene looks for the item under the pointer on a drag move, not on the enter event.
    // Without this move the item would get neither its enter nor the drop.
    QDragMoveEvent textMove(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &textMove);
    QDropEvent textDrop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &textDrop);
    EXPECT_GE(target->enters, 1);
    EXPECT_EQ(target->dropped, QStringLiteral("Berlin"));
    // Still the one signal from the file drop: text does not count as a dropped file.
    EXPECT_EQ(dropped.count(), 1);
    view.setScene(nullptr);
}

TEST(MoveZoomViews, GesturesArePassedOnAsSignals)
{
    // The spy stores signal arguments as QVariant, so both types must be registered before it is
    // created.
    qRegisterMetaType<Qt::GestureType>();
    qRegisterMetaType<QGesture *>();
    ViewportEvents view;
    // The view object grabs the gestures; events of gestures not grabbed never arrive.
    for (Qt::GestureType type : { Qt::PinchGesture, Qt::PanGesture, Qt::SwipeGesture }) {
        view.grabGesture(type);
        view.viewport()->grabGesture(type);
    }
    QSignalSpy gestures(&view, &MainGraphicsView::signalGesture);
    QSwipeGesture swipe;
    QPanGesture pan;
    QPinchGesture pinch;
    // A swipe suppresses a pan held in the same event, while a pan and a pinch together are both
    // reported, the pan first.
    const struct {
        const char *name;
        QList<QGesture *> held;
        QList<Qt::GestureType> expected;
    } cases[] = {
        { "SwipeAndPan", { &swipe, &pan }, { Qt::SwipeGesture } },
        { "PanAlone", { &pan }, { Qt::PanGesture } },
        { "PinchAlone", { &pinch }, { Qt::PinchGesture } },
        { "PanAndPinch", { &pan, &pinch }, { Qt::PanGesture, Qt::PinchGesture } },
    };
    for (const auto &c : cases) {
        gestures.clear();
        QGestureEvent event(c.held);
        event.ignore();
        EXPECT_TRUE(QApplication::sendEvent(&view, &event)) << c.name;
        ASSERT_EQ(gestures.count(), c.expected.size()) << c.name;
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(gestures.at(i).at(0).value<Qt::GestureType>(), c.expected.at(i)) << c.name;
    }
    // The viewport's events: a gesture is taken, a touch begin refused.
    gestures.clear();
    QGestureEvent viaViewport({ &pinch });
    // Called directly, this skips QApplication's gesture delivery, so the one signal counted next
    // comes from the viewport handling itself.
    EXPECT_TRUE(view.viewportEvent(&viaViewport));
    EXPECT_EQ(gestures.count(), 1);
    QTouchEvent touch(QEvent::TouchBegin);
    EXPECT_FALSE(view.viewportEvent(&touch));
}

TEST(MoveZoomViews, PressesAndShowingAreReported)
{
    MainGraphicsView view;
    QSignalSpy shown(&view, &MainGraphicsView::signalShowView);
    QSignalSpy pressed(&view, &MainGraphicsView::signalMousePress);
    view.resize(100, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(shown.count(), 0); // no scene
    // show() on a visible view would send no show event, so the view is hidden before it gets its
    // scene and is shown again.
    view.hide();
    QGraphicsScene scene;
    view.setScene(&scene);
    view.show();
    EXPECT_EQ(shown.count(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(pressed.count(), 1);
    // The signal names the view itself, although the click went to its viewport.
    EXPECT_EQ(pressed.first().at(0).value<QWidget *>(), &view);
    view.setScene(nullptr);
}

namespace {
// Stands in for a renderer and notes in its destructor whether an OpenGL context is current. The
// bool belongs to the caller and must outlive this object.
class ContextRecorder : public QObject
{
public:
    explicit ContextRecorder(bool *hadContext) : m_hadContext(hadContext) {}
    ~ContextRecorder() override { *m_hadContext = QOpenGLContext::currentContext() != nullptr; }

private:
    bool *m_hadContext;
};
} // namespace

TEST(MoveZoomViews, OpenGLWidgetDeletesItsRendererWithTheContextCurrent)
{
    bool hadContext = false;
    {
        auto *widget = new OpenGLWidget;
        widget->resize(50, 50);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // The widget creates its context only when it is first initialised, so the renderer is set
        // once that has happened.
        ASSERT_TRUE(waitFor([&] { return widget->context() != nullptr; }));
        widget->setRenderer(new ContextRecorder(&hadContext));
        // Releases the context so that one left current cannot satisfy the test: the widget has to
        // make it current itself before deleting the renderer.
        widget->doneCurrent();
        delete widget;
    }
    // The flag starts as false, so this also fails if the renderer is never deleted.
    EXPECT_TRUE(hadContext);
}

TEST(MoveZoomViews, MapRectDefaults)
{
    const MapRect empty;
    EXPECT_TRUE(empty.mapId.isEmpty());
    EXPECT_TRUE(empty.pageId.isEmpty());
    EXPECT_TRUE(empty.title.isEmpty());
    EXPECT_FALSE(empty.underPointer);
    // A frame counts as available unless told otherwise, also when it is built from just a map id,
    // a title and a rectangle as below.
    EXPECT_TRUE(empty.available);
    EXPECT_EQ(empty.rect.x, 0);
    EXPECT_EQ(empty.rect.width, 0);
    EXPECT_TRUE(empty.points.isEmpty());
    EXPECT_EQ(empty.drawingWidth, 0);

    const MapRect frame(QStringLiteral("570310_010_01_01"), QStringLiteral("Welt"), RectangleF(1, 2, 30, 40));
    EXPECT_EQ(frame.mapId, QStringLiteral("570310_010_01_01"));
    EXPECT_TRUE(frame.pageId.isEmpty());
    EXPECT_EQ(frame.title, QStringLiteral("Welt"));
    EXPECT_EQ(frame.rect.height, 40);
    EXPECT_TRUE(frame.available);
}
