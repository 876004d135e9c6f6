// The navigator over a real map scene: fitting the preview and placing the view
// rectangle, dragging it to move the map, layout switches, the panel's size and pages,
// the dimmed look and the title bar.
#include "../../mainwindow/tests/PanelTestServices.h"
#include "ColourTileContainer.h"
#include "CountingTileReader.h"
#include "HeaderWidget.h"
#include "LocatorItem.h"
#include "LocatorView.h"
#include "LocatorWidget.h"
#include "MoveZoomScene.h"
#include "VLLocatorWidget2.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <memory>

using Tile::CPictureContainer;

namespace {

constexpr int kMapWidth = 2000;
constexpr int kMapHeight = 1000;
const QColor kPreviewColour(30, 160, 60);

QPixmap Picture(int width, int height, const QColor &colour = kPreviewColour)
{
    QPixmap picture(width, height);
    picture.fill(colour);
    return picture;
}

void SendMouse(QWidget *viewport, QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, viewport->mapToGlobal(p.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Services of another display scale for one block; the fixture's come back after it.
class ScaledServices
{
public:
    explicit ScaledServices(double scale)
        : m_previous(ApplicationServices::instance())
        , m_services(std::make_unique<PanelTestServices>(scale))
    {
    }
    ~ScaledServices()
    {
        m_services.reset();
        ApplicationServices::install(m_previous);
    }

private:
    ApplicationServices *m_previous;
    std::unique_ptr<PanelTestServices> m_services;
};

bool Near(QPointF a, QPointF b, double tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// A map view of 400 x 300 over a 2000 x 1000 map, with the navigator panel whose first
// navigator follows it, connected as the view control connects them.
class Navigator : public testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("K_map.idx"));
        ASSERT_TRUE(ColourTileContainer::Write(m_file.toStdString(), kMapWidth, kMapHeight, CPictureContainer::TypeTga32));
        m_mapView = std::make_unique<QGraphicsView>();
        m_mapView->setViewport(new QOpenGLWidget);
        m_mapView->setFrameStyle(QFrame::NoFrame);
        m_mapView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_mapView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_mapView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_mapView->resize(400, 300);
        m_scene = std::make_unique<MoveZoomScene>(QStringLiteral("ViewObject1"), nullptr);
        m_scene->setSceneRect(0, 0, 400, 300);
        m_mapView->setScene(m_scene.get());
        m_scene->mapView(0)->container().setPictureContainer(std::make_unique<CountingTileReader>());
        m_scene->setFileName(m_file, false);
        m_mapView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mapView.get()));
        ASSERT_TRUE(waitFor([this] { return !m_scene->isNewView(); }));
        m_scene->moveToPosition(1000, 500, 0.5f);

        m_main = std::make_unique<QWidget>();
        m_main->resize(1000, 800);
        m_panel = new VLLocatorWidget2(m_main.get());
        m_navigator = m_panel->basis(0);
        m_navigator->setScene(m_scene.get());
        m_navigator->initialize();
        m_panel->initialize();
        QObject::connect(m_scene.get(), &ViewScene2::signalLocatorRect, m_navigator, &LocatorWidget::slotLocatorRect);
        m_navigator->setMapDimension(kMapWidth, kMapHeight);
    }
    void TearDown() override
    {
        m_main.reset();
        m_scene.reset();
        m_mapView.reset();
    }
    QPointF mapCentre() { return m_scene->pixelPos(m_scene->sceneRect().center()); }

    PanelTestServices m_services;
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QGraphicsView> m_mapView;
    std::unique_ptr<MoveZoomScene> m_scene;
    std::unique_ptr<QWidget> m_main;
    VLLocatorWidget2 *m_panel = nullptr;
    LocatorWidget *m_navigator = nullptr;
};

TEST_F(Navigator, FitsThePreviewAndPlacesTheRectangleUnclamped)
{
    m_navigator->setPreview(0, Picture(200, 100));
    m_navigator->resizeView(0, QSize(400, 400));
    EXPECT_DOUBLE_EQ(m_navigator->previewItem(0)->transform().m11(), 2.0);
    EXPECT_EQ(m_navigator->shownPreviewSize(), QSizeF(400, 200));
    EXPECT_EQ(m_navigator->factor(), QPointF(5, 5));
    EXPECT_EQ(m_navigator->navigatorScene()->sceneRect(), QRectF(0, 0, 400, 200));

    struct Case {
        QPointF topLeft, bottomRight;
        QPointF pos;
        QSizeF size;
    };
    const Case cases[] = {
        { { 500, 250 }, { 1500, 750 }, { 100, 50 }, { 200, 100 } },
        // The view shows more than the map: the rectangle reaches beyond the picture.
        { { -500, -250 }, { 2500, 1250 }, { -100, -50 }, { 600, 300 } },
    };
    for (const Case &c : cases) {
        m_navigator->viewRect()->setSelected(true);
        m_navigator->slotLocatorRect(c.topLeft, c.bottomRight);
        EXPECT_EQ(m_navigator->viewRect()->pos(), c.pos) << c.topLeft.x();
        EXPECT_EQ(m_navigator->viewRect()->rect(), QRectF(QPointF(0, 0), c.size)) << c.topLeft.x();
        EXPECT_FALSE(m_navigator->viewRect()->isSelected());
    }
}

TEST_F(Navigator, ResizesThePanelOnceAfterANewMapSize)
{
    const int t = m_panel->headerHeight();
    // The first fit after setMapDimension takes the panel along.
    m_navigator->setPreview(0, Picture(200, 100));
    EXPECT_EQ(m_navigator->navigatorScene()->sceneRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(m_panel->size(), QSize(204, t + 104));
    EXPECT_FALSE(m_navigator->isFirstResize());

    m_navigator->resizeView(0, QSize(400, 400));
    EXPECT_EQ(m_navigator->navigatorScene()->sceneRect(), QRectF(0, 0, 400, 200));
    EXPECT_EQ(m_panel->size(), QSize(204, t + 104));

    m_navigator->setMapDimension(kMapWidth, kMapHeight);
    m_navigator->resizeView(0, QSize(300, 300));
    EXPECT_EQ(m_panel->size(), QSize(304, t + 154));
    // The view's size equals the scene's: nothing is resized.
    m_navigator->setMapDimension(kMapWidth, kMapHeight);
    m_navigator->resizeView(0, QSize(300, 150));
    EXPECT_TRUE(m_navigator->isFirstResize());
    EXPECT_EQ(m_panel->size(), QSize(304, t + 154));
}

TEST_F(Navigator, DraggingTheRectangleMovesTheMap)
{
    m_navigator->setPreview(0, Picture(200, 100));
    m_navigator->resizeView(0, QSize(400, 400));
    ASSERT_EQ(m_navigator->factor(), QPointF(5, 5));
    LocatorItem *rect = m_navigator->viewRect();
    QSignalSpy moved(rect, &LocatorItem::signalItemMoved);
    QSignalSpy pos(m_navigator, &LocatorWidget::signalLocatorPos);

    // Through the navigator's view, as the user drags: press on the rectangle's centre,
    // move to preview point (60, 40).
    QWidget *viewport = m_navigator->view()->viewport();
    const QPointF start = rect->mapToScene(rect->rect().center());
    const QPointF oldPos = rect->pos();
    SendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, QPointF(60, 40), Qt::NoButton, Qt::LeftButton);

    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toPointF(), oldPos);
    EXPECT_TRUE(Near(mapCentre(), QPointF(300, 200), 0.5)) << mapCentre().x() << ", " << mapCentre().y();
    ASSERT_EQ(pos.count(), 1);
    EXPECT_TRUE(Near(pos.at(0).at(0).toPointF(), QPointF(300, 200), 1e-6));
    EXPECT_EQ(pos.at(0).at(1).toPointF(), rect->pos() - oldPos);
    // The map's answer put the rectangle where the drag left it.
    EXPECT_TRUE(Near(rect->mapToScene(rect->rect().center()), QPointF(60, 40), 1e-3));

    // Moves with the right button held do not drag the map.
    SendMouse(viewport, QEvent::MouseMove, QPointF(70, 40), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(moved.count(), 1);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPointF(60, 40), Qt::LeftButton, Qt::NoButton);

    // From the origin nothing is mirrored into the other navigator.
    rect->setPos(0, 0);
    m_navigator->slotItemMoved(QPointF(0, 0));
    EXPECT_EQ(pos.count(), 1);
}

TEST_F(Navigator, ReleasingFarOutsidePullsTheMapBack)
{
    m_navigator->setPreview(0, Picture(200, 100));
    m_navigator->resizeView(0, QSize(400, 400));
    LocatorItem *rect = m_navigator->viewRect();
    QSignalSpy released(rect, &LocatorItem::signalItemReleased);
    QWidget *viewport = m_navigator->view()->viewport();
    const QPointF start = rect->mapToScene(rect->rect().center());
    SendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, QPointF(-600, -500), Qt::NoButton, Qt::LeftButton);
    ASSERT_FALSE(QRectF(m_scene->getMapRect()).intersects(m_scene->sceneRect()));
    SendMouse(viewport, QEvent::MouseButtonRelease, QPointF(-600, -500), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(released.count(), 1);

    // The view looked at the far top left of the map: now 20 scene pixels of the map's
    // top left corner reach into the central half (100, 75)-(300, 225) of the view.
    const QRectF map = m_scene->getMapRect();
    EXPECT_NEAR(map.left(), 300 - 20, 1.0);
    EXPECT_NEAR(map.top(), 225 - 20, 1.0);
    const QRectF visible = m_scene->setLocatorRect(false);
    EXPECT_TRUE(Near(rect->pos(), visible.topLeft() / 5, 1e-6));
    EXPECT_TRUE(Near(QPointF(rect->rect().width(), rect->rect().height()), QPointF(visible.width(), visible.height()) / 5, 1e-6));

    // A release while the map is in view leaves it where it is.
    const QPointF before = mapCentre();
    m_navigator->slotItemReleased();
    EXPECT_TRUE(Near(mapCentre(), before, 1e-6));
}

TEST_F(Navigator, LayoutSwitches)
{
    // An empty picture leaves Qt's navigator scene to measure its items, and the panel
    // at its least size: for it the scene rectangle and panel size are not compared.
    struct Case {
        const char *name;
        int code;
        QSize layoutPicture; // invalid: none set
        bool changes;
        QSize shownPicture;
        QRectF sceneRect;
    };
    const Case cases[] = {
        { "current code", 16, QSize(), false, QSize(200, 100), QRectF(0, 0, 200, 100) },
        { "below range", 13, QSize(), false, QSize(200, 100), QRectF(0, 0, 200, 100) },
        { "above range", 17, QSize(), false, QSize(200, 100), QRectF(0, 0, 200, 100) },
        // h doubled: a 200 x 200 view for the 200 x 200 picture changes the scene.
        { "stacked", 14, QSize(200, 200), true, QSize(200, 200), QRectF(0, 0, 200, 200) },
        { "stacked without picture", 14, QSize(), true, QSize(0, 0), QRectF() },
        // w doubled.
        { "side by side", 15, QSize(400, 100), true, QSize(400, 100), QRectF(0, 0, 400, 100) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLLocatorWidget2 panel(m_main.get());
        LocatorWidget *nav = panel.basis(0);
        nav->setScene(m_scene.get());
        nav->initialize();
        nav->setMapDimension(kMapWidth, kMapHeight);
        nav->setPreview(0, Picture(200, 100));
        nav->setPreview(1, Picture(200, 100, Qt::blue));
        nav->slotIndexValueChanged(1, 50);
        if (c.layoutPicture.isValid())
            nav->setPreviewVarianten(c.code, Picture(c.layoutPicture.width(), c.layoutPicture.height(), Qt::red));
        const QSize panelBefore = panel.size();
        const QPointF factorBefore = nav->factor();

        nav->slotClickedItem(c.code);
        EXPECT_EQ(nav->isViewModeChanged(), c.changes);
        EXPECT_EQ(nav->viewModeTimer()->isActive(), c.changes);
        EXPECT_EQ(nav->previewItem(0)->pixmap().size(), c.shownPicture);
        if (!c.shownPicture.isEmpty()) {
            EXPECT_EQ(nav->navigatorScene()->sceneRect(), c.sceneRect);
        }
        EXPECT_DOUBLE_EQ(nav->previewItem(1)->opacity(), c.changes ? 0.0 : 0.5);
        if (!c.changes) {
            EXPECT_EQ(nav->layoutCode(), 16);
            EXPECT_EQ(panel.size(), panelBefore);
            continue;
        }
        EXPECT_EQ(nav->layoutCode(), c.code);
        // The first-resize flag took the panel along with the new scene size.
        EXPECT_FALSE(nav->isFirstResize());
        if (c.shownPicture.isEmpty()) {
            EXPECT_EQ(nav->factor(), factorBefore);
        } else {
            const int t = panel.headerHeight();
            EXPECT_EQ(panel.size(), QSize(int(c.sceneRect.width()) + 4, t + int(c.sceneRect.height()) + 4));
        }
        EXPECT_EQ(nav->viewModeTimer()->interval(), 250);
        EXPECT_TRUE(nav->viewModeTimer()->isSingleShot());

        QSignalSpy report(m_scene.get(), &ViewScene2::signalLocatorRect);
        nav->viewModeTimer()->stop();
        nav->slotViewModeChanged();
        EXPECT_EQ(report.count(), 1);
        // The next click clears the flag again.
        nav->slotClickedItem(c.code);
        EXPECT_FALSE(nav->isViewModeChanged());
    }

    // Back to the single view shows the preview picture again.
    VLLocatorWidget2 panel(m_main.get());
    LocatorWidget *nav = panel.basis(0);
    nav->initialize();
    nav->setPreview(0, Picture(200, 100));
    nav->setPreviewVarianten(14, Picture(200, 200, Qt::red));
    nav->slotClickedItem(14);
    nav->slotClickedItem(16);
    EXPECT_EQ(nav->previewItem(0)->pixmap().toImage().pixelColor(5, 5), kPreviewColour);
    EXPECT_EQ(nav->navigatorScene()->sceneRect(), QRectF(0, 0, 200, 100));
}

// Two map scenes in a splitter like the main window's split page, each with its
// navigator in the panel.
class NavigatorPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        m_main = std::make_unique<QWidget>();
        m_main->resize(1200, 900);
        m_split = new QSplitter(m_main.get());
        for (int i = 0; i < 2; ++i) {
            m_views[i] = new QGraphicsView(m_split);
            m_scenes[i] = new ViewScene2(QStringLiteral("ViewObject%1").arg(i + 1), m_main.get());
            m_views[i]->setScene(m_scenes[i]);
        }
        m_panel = new VLLocatorWidget2(m_main.get());
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel));
    }
    // View object i's navigator with a preview of the size.
    void setUpNavigator(int i, QSize preview)
    {
        LocatorWidget *nav = m_panel->basis(i);
        nav->setScene(m_scenes[i]);
        nav->initialize();
        nav->setPreview(0, Picture(preview.width(), preview.height()));
    }

    PanelTestServices m_services;
    std::unique_ptr<QWidget> m_main;
    QSplitter *m_split = nullptr;
    QGraphicsView *m_views[2] = {};
    ViewScene2 *m_scenes[2] = {};
    VLLocatorWidget2 *m_panel = nullptr;
};

TEST_F(NavigatorPanel, SizeOfEachPage)
{
    struct Case {
        const char *name;
        double scale;
        int orientation;
        QSize first, second;
        bool collapsedBefore;
        // Expected size less the title bar height in y.
        QSizeF expected;
    };
    const Case cases[] = {
        { "side by side", 1, 1, { 200, 100 }, { 180, 120 }, false, { 200 + 180 + 9, 120 + 4 } },
        { "stacked", 1, 2, { 200, 100 }, { 180, 120 }, false, { 200 + 9, 100 + 120 + 4 } },
        { "side by side at 1.5", 1.5, 1, { 200, 100 }, { 180, 120 }, false, { 200 + 180 + 13.5, 120 + 6 } },
        { "stacked at 1.5", 1.5, 2, { 200, 100 }, { 180, 120 }, false, { 200 + 13.5, 100 + 120 + 6 } },
        { "single", 1, -1, { 300, 150 }, { 180, 120 }, false, { 304, 154 } },
        { "single at 1.5", 1.5, -1, { 300, 150 }, { 180, 120 }, false, { 306, 156 } },
        { "collapsed single", 1, -1, { 300, 150 }, { 180, 120 }, true, { 304, 154 } },
        { "collapsed split", 1, 1, { 200, 200 }, { 180, 220 }, true, { 389, 224 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScaledServices services(c.scale);
        setUpNavigator(0, c.first);
        setUpNavigator(1, c.second);
        if (c.collapsedBefore) {
            m_panel->slotClickedItem(4);
            ASSERT_TRUE(m_panel->collapsed);
        }
        m_panel->setOrientation(c.orientation);
        EXPECT_FALSE(m_panel->collapsed);
        EXPECT_EQ(m_panel->orientation(), c.orientation);
        const int t = m_panel->headerHeight();
        if (c.orientation == -1) {
            // The single page is fitted to the shown preview, which is its own size here.
            m_panel->resizeWidget(m_panel->basis(0)->shownPreviewSize());
        }
        EXPECT_EQ(m_panel->size(), QSize(int(c.expected.width()), int(c.expected.height() + t)));
    }
}

// Back from the split page the panel narrows toward the edge it stands at: at the main
// window's right edge it keeps its right edge, anywhere else its left corner.
TEST_F(NavigatorPanel, BackToTheSingleViewKeepsTheRightEdge)
{
    struct Case {
        const char *name;
        bool atRightEdge;
    };
    const Case cases[] = { { "at the right edge", true }, { "left on the map", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScaledServices services(1);
        m_panel->setMainWindow(m_main.get());
        setUpNavigator(0, { 300, 150 });
        setUpNavigator(1, { 300, 150 });
        m_panel->setOrientation(-1);
        m_panel->resizeWidget(m_panel->basis(0)->shownPreviewSize());
        const QRect main = m_main->geometry();
        const int x = c.atRightEdge ? main.right() - 5 - (m_panel->width() - 1) : main.left() + 300;
        m_panel->move(x, main.top() + 60);
        const QRect single = m_panel->geometry();

        m_panel->setOrientation(1);
        ASSERT_GT(m_panel->width(), single.width());
        const QRect split = m_panel->geometry();
        m_panel->setOrientation(-1);
        EXPECT_EQ(m_panel->width(), single.width());
        if (c.atRightEdge)
            EXPECT_EQ(m_panel->geometry().right(), split.right());
        else
            EXPECT_EQ(m_panel->x(), split.x());
    }
}

TEST_F(NavigatorPanel, SplitPaneOrderAndOrientation)
{
    setUpNavigator(0, QSize(200, 100));
    setUpNavigator(1, QSize(180, 120));
    QGraphicsScene *nav1 = m_panel->basis(0)->navigatorScene();
    QGraphicsScene *nav2 = m_panel->basis(1)->navigatorScene();
    m_panel->initialize();
    EXPECT_EQ(m_panel->normalNavigator()->view()->scene(), nav1);
    EXPECT_EQ(m_panel->orientation(), -1);

    m_panel->setOrientation(2);
    EXPECT_EQ(m_panel->stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(m_panel->splitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(m_panel->basis(0)->view()->scene(), nav1);
    EXPECT_EQ(m_panel->basis(1)->view()->scene(), nav2);

    // The second map view now stands first in the main window's split page.
    m_split->insertWidget(0, m_views[1]);
    m_panel->setOrientation(1);
    EXPECT_EQ(m_panel->orientation(), 1);
    EXPECT_EQ(m_panel->basis(0)->view()->scene(), nav2);
    EXPECT_EQ(m_panel->basis(1)->view()->scene(), nav1);

    // Other values change nothing.
    const QSize size = m_panel->size();
    for (int odd : { 0, 3, -2, 14 }) {
        m_panel->setOrientation(odd);
        EXPECT_EQ(m_panel->orientation(), 1) << odd;
        EXPECT_EQ(m_panel->size(), size) << odd;
    }

    // The single page fits the panel around the first navigator's preview as its view
    // last showed it.
    m_panel->setOrientation(-1);
    EXPECT_EQ(m_panel->orientation(), -1);
    EXPECT_EQ(m_panel->normalNavigator()->view()->scene(), nav1);
    // The page switch may refit the preview to the normal view once more while the
    // panel is sized: one pixel of rounding either way.
    const QSizeF shown = m_panel->basis(0)->shownPreviewSize();
    EXPECT_NEAR(m_panel->width(), shown.width() + 4, 1.0);
    EXPECT_NEAR(m_panel->height(), m_panel->headerHeight() + shown.height() + 4, 1.0);
}

TEST_F(NavigatorPanel, NothingWithoutTheSecondNavigator)
{
    setUpNavigator(0, QSize(200, 100));
    m_panel->setOrientation(1);
    const QSize size = m_panel->size();
    m_panel->resizeWidget(QSizeF(-1, -1));
    EXPECT_EQ(m_panel->size(), size);
    EXPECT_EQ(m_panel->basis(1)->view()->scene(), nullptr);
    EXPECT_EQ(m_panel->basis(2), nullptr);
    EXPECT_EQ(m_panel->basis(-1), nullptr);
}

TEST_F(NavigatorPanel, ViewsAndPreviews)
{
    // A new view's first resize is ignored, later ones are passed on.
    LocatorView view;
    view.setFrameShape(QFrame::NoFrame);
    QSignalSpy resized(&view, &LocatorView::signalResizeView);
    view.resize(100, 80);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(resized.count(), 0);
    view.resize(120, 90);
    ASSERT_TRUE(waitFor([&] { return resized.count() > 0; }));
    // The view and its viewport (of the same size without a frame) both report.
    for (const QList<QVariant> &report : resized)
        EXPECT_EQ(report.at(0).toSize(), QSize(120, 90));

    setUpNavigator(0, QSize(200, 100));
    LocatorWidget *nav = m_panel->basis(0);
    EXPECT_EQ(nav->objectName(), QStringLiteral("locatorwidget"));
    QSignalSpy pressedView(nav->view(), &LocatorView::signalPressView);
    QSignalSpy pressed(nav, &LocatorWidget::signalPressView);
    m_panel->setOrientation(1);
    QTest::mouseClick(nav->view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    EXPECT_EQ(pressedView.count(), 1);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), QStringLiteral("locatorwidget_scene"));

    nav->setPreview(1, Picture(200, 100, Qt::blue));
    nav->setPreview(2, Picture(200, 100, Qt::red));
    nav->slotIndexValueChanged(2, 35);
    EXPECT_DOUBLE_EQ(nav->previewItem(2)->opacity(), 0.35);
    nav->slotIndexValueChanged(7, 35);
    EXPECT_EQ(nav->previewItem(7), nullptr);
    nav->slotIndexValueChanged(1, 80);
    nav->setPreviewVarianten(14, Picture(200, 200));
    nav->setPreview(0, Picture(200, 100));
    EXPECT_DOUBLE_EQ(nav->previewItem(0)->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(nav->previewItem(1)->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(nav->previewItem(2)->opacity(), 0.35);
    EXPECT_TRUE(nav->layoutPreview(14).isNull());
    nav->reset();
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(nav->previewItem(i)->opacity(), 0.0) << i;

    // Without a main window the panel has only its single-map page: sizes reach the
    // first navigator.
    m_panel->initialize();
    m_panel->slotResizeView(QSize(400, 400));
    EXPECT_EQ(nav->navigatorScene()->sceneRect(), QRectF(0, 0, 400, 200));
}

TEST_F(NavigatorPanel, LookOfTheRectangle)
{
    LocatorWidget nav(nullptr, QStringLiteral("look"));
    EXPECT_EQ(nav.view()->objectName(), QStringLiteral("look_view"));
    nav.initialize();
    nav.setMapDimension(kMapWidth, kMapHeight);
    nav.setPreview(0, Picture(200, 100));
    nav.resizeView(0, QSize(200, 100));
    nav.slotLocatorRect(QPointF(500, 250), QPointF(1500, 750));
    nav.resize(200, 100);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));

    struct Pen {
        double scale;
        bool active;
        QColor colour;
        int width;
    };
    for (const Pen &p : { Pen{ 1, true, Qt::red, 2 }, Pen{ 1, false, Qt::white, 2 }, Pen{ 1.5, true, Qt::red, 3 },
                          Pen{ 2.4, true, Qt::red, 4 } }) {
        ScaledServices services(p.scale);
        nav.activeRect(p.active);
        EXPECT_EQ(nav.viewRect()->isActiveRect(), p.active);
        EXPECT_EQ(nav.viewRect()->pen().color(), p.colour);
        EXPECT_EQ(nav.viewRect()->pen().width(), p.width);
        EXPECT_EQ(nav.viewRect()->pen().joinStyle(), Qt::MiterJoin);
    }
    nav.activeRect(true);

    const QImage plain = nav.view()->grab().toImage();
    const QColor inside = plain.pixelColor(100, 50);
    EXPECT_EQ(inside, kPreviewColour);
    // Outside: the preview under grey at alpha 100.
    const auto mixed = [](int c) { return c + (128 - c) * 100 / 255.0; };
    for (QPoint p : { QPoint(10, 10), QPoint(190, 90), QPoint(100, 10) }) {
        const QColor outside = plain.pixelColor(p);
        EXPECT_NEAR(outside.red(), mixed(kPreviewColour.red()), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(outside.green(), mixed(kPreviewColour.green()), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(outside.blue(), mixed(kPreviewColour.blue()), 2) << p.x() << "," << p.y();
    }
    // The rectangle's red outline at its left edge.
    EXPECT_EQ(plain.pixelColor(50, 50), QColor(Qt::red));

    // A selected rectangle draws no selection frame.
    nav.viewRect()->setSelected(true);
    const QImage selected = nav.view()->grab().toImage();
    EXPECT_EQ(selected, plain);
}

TEST_F(NavigatorPanel, TitleBar)
{
    setUpNavigator(0, QSize(200, 100));
    QWidget *minimise = m_panel->header()->findChild<QWidget *>(QStringLiteral("lblMinimize"));
    ASSERT_NE(minimise, nullptr);
    EXPECT_EQ(m_panel->objectName(), QStringLiteral("navigatorwidget"));
    EXPECT_EQ(m_panel->header()->titel(), QStringLiteral("Navigator"));
    EXPECT_EQ(minimise->toolTip(), QStringLiteral("Minimieren"));
    m_panel->slotClickedItem(4);
    EXPECT_TRUE(m_panel->collapsed);
    EXPECT_FALSE(m_panel->stackedWidget()->isVisible());
    EXPECT_EQ(minimise->toolTip(), QStringLiteral("Maximieren"));
    m_panel->slotClickedItem(4);
    EXPECT_FALSE(m_panel->collapsed);
    EXPECT_TRUE(m_panel->stackedWidget()->isVisible());
    EXPECT_EQ(minimise->toolTip(), QStringLiteral("Minimieren"));

    // The layout buttons bring a panel that left the screens back; other ids do not.
    VLWidget::setScreenGeometries([] { return QList<QRect>{ QRect(0, 0, 1600, 1000) }; });
    struct Click {
        int id;
        bool pulledBack;
    };
    for (const Click &c : { Click{ 14, true }, Click{ 15, true }, Click{ 16, true }, Click{ 3, false },
                            Click{ 5, false }, Click{ 17, false } }) {
        m_panel->move(-5000, -5000);
        m_panel->slotClickedItem(c.id);
        EXPECT_EQ(m_panel->pos() != QPoint(-5000, -5000), c.pulledBack) << c.id;
    }
    VLWidget::setScreenGeometries(nullptr);
}

} // namespace
