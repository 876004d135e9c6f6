// The view control over a least main window: layouts and the view objects on its graphics
// views, the active view and what follows it, the drawing tool's hand-over, split-view
// synchronisation, finishing a scene restore, the views' cursors, and the map a copied
// cut-out names.
#include "ColourTileContainer.h"
#include "LocatorItem.h"
#include "LocatorWidget.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MapWindowFixture.h"
#include "Massstab2.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "SplitViewPage.h"
#include "TestCatalogue.h"
#include "VLSkinManager.h"
#include "VLTabMenu.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ViewControlServices.h"
#include "ZoomWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThread>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tile::CPictureContainer;

namespace {

const QString kControlMapA = QStringLiteral("570310_001_01_01");
const QString kControlMapB = QStringLiteral("570310_002_01_01");

class ViewControlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(addColourMap(m_catalogue, kControlMapA, 1024, 512, 4, flat(QColor(200, 60, 40)), 250000));
        ASSERT_TRUE(addColourMap(m_catalogue, kControlMapB, 1024, 512, 4, flat(QColor(40, 90, 200)), 1000000));
        openMainWindow(m_window, m_services);
        if (HasFatalFailure())
            return;
        m_control = std::make_unique<VLViewControl>();
        m_window->connectViewControl(m_control.get());
        m_control->initialize();
    }
    void TearDown() override
    {
        m_control.reset();
        m_window.reset();
    }
    // Shows the map in the view and waits until its scene has drawn it.
    void show(VLViewObject *view, const QString &mapId) { showMap(*m_control, view, mapId); }
    // Both views on the split page, each with its map, "ViewObject1" active.
    void split()
    {
        show(m_control->activeView(), kControlMapA);
        m_control->setOrientation(1);
        m_window->setNormalView(false);
        show(m_control->viewObject2(), kControlMapB);
        QCoreApplication::processEvents();
    }

    // One view again, as the toolbar leaves it after the first view object was chosen: the
    // second one, chosen now, is on the single page.
    void backToTheSecondView()
    {
        m_control->activateView(1);
        m_control->setOrientation(-1);
        m_window->setNormalView(true);
    }

    ViewControlServices m_services;
    TestCatalogue m_catalogue;
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
};

} // namespace

TEST_F(ViewControlTest, LayoutsPutTheActiveViewInTheFirstPane)
{
    VLViewObject *one = m_control->viewObject1();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->objectName(), QStringLiteral("ViewObject1"));
    EXPECT_EQ(one->scene()->objectName(), QStringLiteral("ViewObject1"));
    EXPECT_EQ(m_control->activeView(), one);
    EXPECT_EQ(m_control->activeIndex(), 0);
    EXPECT_EQ(one->view(), m_window->mapView());
    m_control->setSimilarZoom(true);
    EXPECT_FALSE(m_control->isSimilarView());

    struct Step {
        const char *name;
        std::function<void()> act;
        const char *active;
        int index;
        QGraphicsView *viewOf1, *viewOf2;
        int code;
    };
    MainGraphicsView *single = m_window->mapView();
    MainGraphicsView *first = m_window->view1();
    MainGraphicsView *second = m_window->view2();
    const Step steps[] = {
        { "SplitFromSingle", [&] { m_control->setOrientation(1); m_window->setNormalView(false); }, "ViewObject1", 0,
          first, second, 14 },
        { "OnSplitPageOnlyTheCode", [&] { m_control->setOrientation(1); }, "ViewObject1", 0, first, second, 14 },
        { "Vertical", [&] { m_control->setOrientation(2); }, "ViewObject1", 0, first, second, 15 },
        { "OtherValue", [&] { m_control->setOrientation(3); }, "ViewObject1", 0, first, second, 15 },
        { "SecondActive", [&] { m_control->activateView(1); }, "ViewObject2", 1, first, second, 15 },
        { "SingleShowsTheActive", [&] { m_control->setOrientation(-1); m_window->setNormalView(true); }, "ViewObject2", 1,
          first, single, 16 },
        { "SplitAgainActiveFirst", [&] { m_control->setOrientation(1); m_window->setNormalView(false); }, "ViewObject2", 1,
          second, first, 14 },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_NE(m_control->viewObject2(), nullptr);
        EXPECT_EQ(m_control->activeView()->objectName(), QString(step.active));
        EXPECT_EQ(m_control->activeIndex(), step.index);
        EXPECT_EQ(m_control->viewObject1()->view(), step.viewOf1);
        EXPECT_EQ(m_control->viewObject2()->view(), step.viewOf2);
        EXPECT_EQ(m_control->layoutCode(), step.code);
        EXPECT_EQ(m_control->isSimilarView(), step.code != 16);
    }
    // The split views' scenes cover their views from (0, 0).
    for (VLViewObject *view : { m_control->viewObject1(), m_control->viewObject2() })
        EXPECT_EQ(view->scene()->sceneRect(), QRectF(QPointF(0, 0), QSizeF(view->view()->size())));
}

TEST_F(ViewControlTest, ActivationMovesThePanelsOver)
{
    // On the single page nothing changes.
    m_control->slotActiveMap(1, QString());
    m_control->activateView(1);
    EXPECT_EQ(m_control->activeView(), m_control->viewObject1());
    EXPECT_EQ(m_control->activeIndex(), 0);

    split();
    VLViewObject *one = m_control->viewObject1();
    VLViewObject *two = m_control->viewObject2();
    QWidget *panel = m_window->tabMenu();
    two->scene()->moveZoom(0.5f);
    panel->resize(panel->width(), 300);

    m_control->activateView(1);
    EXPECT_EQ(m_control->activeView(), two);
    EXPECT_EQ(m_control->inactiveView(), one);
    EXPECT_EQ(m_control->activeIndex(), 1);
    EXPECT_TRUE(two->isActiveMarked());
    EXPECT_FALSE(one->isActiveMarked());
    EXPECT_EQ(m_window->zoomWidget()->slider()->value(), ZoomWidget::valueOfZoom(0.5f));
    EXPECT_EQ(m_window->mapInfoView(), two);
    EXPECT_EQ(m_control->panelHeights().value(QStringLiteral("ViewObject1")), 300);
    // No height kept for the second view: the panel stays as it is.
    EXPECT_EQ(panel->height(), 300);
    // The navigator shows the active scene's visible area: reporting it again moves nothing.
    LocatorWidget *navigator = two->locatorWidget();
    ASSERT_NE(navigator, nullptr);
    const QPointF shown = navigator->viewRect()->pos();
    const QRectF visible = two->scene()->setLocatorRect(false);
    navigator->slotLocatorRect(visible.topLeft(), visible.bottomRight());
    EXPECT_EQ(navigator->viewRect()->pos(), shown);

    panel->resize(panel->width(), 220);
    m_control->activateView(-1); // toggles
    EXPECT_EQ(m_control->activeView(), one);
    EXPECT_EQ(panel->height(), 300);
    EXPECT_EQ(m_control->panelHeights().value(QStringLiteral("ViewObject2")), 220);
    EXPECT_EQ(m_window->mapInfoView(), one);

    // A pressed navigator names its own scene; only the second one's name holds a "2".
    const struct {
        const char *name;
        int indexBefore, indexAfter;
    } presses[] = {
        { "ViewObject2_locator", 0, 1 },
        { "ViewObject2_locator", 1, 1 },
        { "ViewObject1_locator", 1, 0 },
        { "ViewObject1_locator", 0, 0 },
    };
    for (const auto &p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(m_control->activeIndex(), p.indexBefore);
        m_control->slotPressView(QString(p.name));
        EXPECT_EQ(m_control->activeIndex(), p.indexAfter);
    }
}

TEST_F(ViewControlTest, RunningDrawingToolMovesToTheNewActiveView)
{
    split();
    VLViewObject *one = m_control->viewObject1();
    VLViewObject *two = m_control->viewObject2();
    const QPixmap stamp = [] {
        QPixmap p(12, 12);
        p.fill(Qt::green);
        return p;
    }();
    const struct {
        int mode;
        int expectedMode;
        QColor expectedColour;
    } cases[] = {
        { 8, 8, Qt::red },
        { 16, 16, Qt::red },
        { 6, 6, Qt::blue },
        { 3, 3, Qt::red },
        { 0, 0, Qt::black },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        m_control->activateView(0);
        PaintItemManager *from = one->paintManager();
        PaintItemManager *to = two->paintManager();
        to->setPaintMode(0);
        to->changeLineWidth(1);
        to->changePaintColor(3, Qt::black);
        to->changePaintColor(6, Qt::black);
        from->setPaintMode(c.mode);
        from->changeLineWidth(5);
        from->changePaintColor(3, Qt::red);
        from->changePaintColor(6, Qt::blue);
        from->setCustomObject(stamp, QPointF(3, 4));
        m_control->activateView(1);
        EXPECT_EQ(to->paintMode(), c.expectedMode);
        if (c.mode == 0) {
            EXPECT_EQ(to->pen().widthF(), 1.0);
            continue;
        }
        EXPECT_EQ(from->paintMode(), 0);
        EXPECT_EQ(to->pen().widthF(), 5.0);
        EXPECT_EQ(c.mode == 6 ? to->textColor() : to->pen().color(), c.expectedColour);
        if (c.mode == 8) {
            // The new view's map: 10 km over 400 pixels, scale 1 : 1,000,000.
            EXPECT_FLOAT_EQ(to->distanceMetresPerPixel(), 25.0f);
            EXPECT_FALSE(to->isDistanceLargeScale());
        }
        if (c.mode == 16) {
            EXPECT_EQ(to->customObject().toImage(), stamp.toImage());
            EXPECT_EQ(to->customObjectOffset(), QPointF(3, 4));
        }
    }
    // Measuring moves back onto the first map, whose scale is below 1 : 500,000.
    two->paintManager()->setPaintMode(8);
    m_control->activateView(0);
    EXPECT_TRUE(one->paintManager()->isDistanceLargeScale());
}

TEST_F(ViewControlTest, SplitViewsMoveInStep)
{
    split();
    VLViewObject *one = m_control->viewObject1();
    VLViewObject *two = m_control->viewObject2();
    MoveZoomScene *a = one->scene();
    MoveZoomScene *b = two->scene();
    a->moveZoom(0.5f);
    b->moveZoom(0.5f);

    // Synchronisation off (and at layout 16): nothing follows.
    QPointF before = b->getTranslateLevel();
    emit a->signalInternMouseMove(QPointF(30, 20));
    EXPECT_EQ(b->getTranslateLevel(), before);

    // Toolbar 6 switches it on and the fit button off; every id is passed on.
    QSignalSpy toolbar(m_control.get(), &VLViewControl::signalToolbarClicked);
    QAbstractButton *fit = m_window->zoomWidget()->button(0);
    m_control->slotClickedItem(6);
    EXPECT_TRUE(m_control->isSimilarZoom());
    EXPECT_FALSE(fit->isEnabled());
    m_control->slotClickedItem(9);
    ASSERT_EQ(toolbar.count(), 2);
    EXPECT_EQ(toolbar.at(0).at(0).toInt(), 6);
    EXPECT_EQ(toolbar.at(1).at(0).toInt(), 9);

    // A pan of A moves B's map by the same offset.
    before = b->getTranslateLevel();
    emit a->signalInternMouseMove(QPointF(30, 20));
    EXPECT_EQ(b->getTranslateLevel() - before, QPointF(30, 20));
    // And a pan of B moves A.
    before = a->getTranslateLevel();
    emit b->signalInternMouseMove(QPointF(-10, 5));
    EXPECT_EQ(a->getTranslateLevel() - before, QPointF(-10, 5));

    // A wheel step of A whose zoom factor shrank: B steps out about the same point. The
    // map change showed B's scale bar already; it is hidden here so that showing it again
    // tells that the step was repeated.
    two->massstab()->show(false);
    const double zoomB = b->getZoomLevel();
    a->setMoved(false);
    a->viewInfo()->zoomFactor = 0.8;
    emit a->signalInternMouseWheel(false, QPointF(100, 100));
    EXPECT_EQ(b->getZoomLevel(), zoomB);
    EXPECT_FALSE(two->massstab()->isShown());
    a->setMoved(true);
    emit a->signalInternMouseWheel(false, QPointF(100, 100));
    EXPECT_LT(b->getZoomLevel(), zoomB);
    EXPECT_TRUE(two->massstab()->isShown());

    // A navigator drag moves the other navigator by the same delta and the other view there.
    LocatorWidget *other = two->locatorWidget();
    ASSERT_NE(other, nullptr);
    const QPointF rectBefore = other->viewRect()->pos();
    const QPointF panBefore = b->getTranslateLevel();
    m_control->slotLocatorPos(QPointF(), QPointF(8, 6));
    const QPointF moved = other->viewRect()->pos() - rectBefore;
    EXPECT_NEAR(moved.x(), 8.0, 1e-4);
    EXPECT_NEAR(moved.y(), 6.0, 1e-4);
    EXPECT_NE(b->getTranslateLevel(), panBefore);

    // Toolbar 6 again: off, fit button back on; nothing follows any more.
    m_control->slotClickedItem(6);
    EXPECT_FALSE(m_control->isSimilarZoom());
    EXPECT_TRUE(fit->isEnabled());
    before = b->getTranslateLevel();
    emit a->signalInternMouseMove(QPointF(30, 20));
    EXPECT_EQ(b->getTranslateLevel(), before);
}

TEST_F(ViewControlTest, RestoreFinishesOnceItsViewsHaveLoaded)
{
    VLViewObject *one = m_control->viewObject1();
    // Single page: the first loading signal with a pending restore finishes it.
    one->setLoading(true);
    m_control->setSceneElement(QDomDocument().createElement(QStringLiteral("scene")));
    EXPECT_TRUE(m_control->isLoading());
    emit one->signalLoading();
    EXPECT_FALSE(one->isLoading());
    EXPECT_FALSE(m_control->isLoading());
    EXPECT_TRUE(m_control->sceneElement().isNull());
    // Without a pending restore only the scene element goes.
    m_control->setSceneElement(QDomDocument().createElement(QStringLiteral("scene")));
    emit one->signalLoading();
    EXPECT_TRUE(m_control->sceneElement().isNull());

    split();
    VLViewObject *two = m_control->viewObject2();
    m_control->clearLoadedViews();
    one->setLoading(true);
    two->setLoading(true);
    m_control->setSceneElement(QDomDocument().createElement(QStringLiteral("scene")));
    // One view twice is not both views.
    emit one->signalLoading();
    emit one->signalLoading();
    EXPECT_TRUE(one->isLoading());
    EXPECT_TRUE(m_control->isLoading());
    emit two->signalLoading();
    EXPECT_FALSE(one->isLoading());
    EXPECT_FALSE(two->isLoading());
    EXPECT_FALSE(m_control->isLoading());
    EXPECT_TRUE(m_control->sceneElement().isNull());
    // A later signal of a view without a pending restore changes nothing.
    emit one->signalLoading();
    EXPECT_FALSE(m_control->isLoading());
}

TEST_F(ViewControlTest, CursorsOnTheViewports)
{
    m_control->setCursorLookup([](int kind, int id) {
        return kind == 0 ? QCursor(QPixmap(16 + id, 16)) : QCursor(Qt::CursorShape(id));
    });
    split();
    QWidget *active = m_control->activeView()->view()->viewport();
    QWidget *other = m_control->inactiveView()->view()->viewport();
    const struct {
        int kind, id;
        bool active;
        QWidget *target;
        Qt::CursorShape shape;
        int pixmapWidth;
    } cases[] = {
        { 1, Qt::CrossCursor, true, active, Qt::CrossCursor, 0 },
        { 1, Qt::PointingHandCursor, false, other, Qt::PointingHandCursor, 0 },
        { 0, 4, true, active, Qt::BitmapCursor, 20 },
        { 0, 5, false, other, Qt::BitmapCursor, 21 },
        { 7, 1, false, active, Qt::ArrowCursor, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        m_control->setViewCursor(c.kind, c.id, c.active);
        EXPECT_EQ(c.target->cursor().shape(), c.shape);
        if (c.pixmapWidth) {
            EXPECT_EQ(c.target->cursor().pixmap().width(), c.pixmapWidth);
        }
    }
    // The view widget's own cursor, not the viewport's.
    m_control->activeView()->view()->setCursor(Qt::WaitCursor);
    m_control->setViewCursor(QCursor(Qt::IBeamCursor), true);
    EXPECT_EQ(m_control->viewCursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(active->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ViewControlTest, ToolCursorComesBackOnTheChosenView)
{
    m_control->setCursorLookup([](int kind, int id) {
        return kind == 0 ? QCursor(QPixmap(16 + id, 16)) : QCursor(Qt::CursorShape(id));
    });
    split();
    VLViewObject *second = m_control->viewObject2();
    for (const bool backOnOneView : { false, true }) {
        SCOPED_TRACE(backOnOneView ? "back on one view" : "split, second view chosen");
        if (backOnOneView)
            backToTheSecondView();
        else
            m_control->activateView(1);
        ASSERT_EQ(m_control->activeView(), second);
        // The text tool runs on the chosen view; the first view object has none.
        second->paintManager()->setPaintMode(6);
        ASSERT_EQ(m_control->viewObject1()->paintManager()->paintMode(), 0);
        QWidget *port = second->view()->viewport();
        // What the pointer leaving a hovered drawing item finds.
        port->setCursor(Qt::SizeAllCursor);
        m_control->restoreToolCursor();
        EXPECT_EQ(port->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(port->cursor().pixmap().width(), 16 + 6) << "the text tool's own cursor";
        second->paintManager()->setPaintMode(0);
    }
}

TEST_F(ViewControlTest, CopiedCutOutNamesTheMapItWasCutFrom)
{
    m_catalogue.mapInfoExt(kControlMapA)->titel = QStringLiteral("Europa – politisch");
    m_catalogue.mapInfoExt(kControlMapB)->titel = QStringLiteral("Afrika – Klima");
    split();
    VLViewObject *one = m_control->viewObject1();
    VLViewObject *two = m_control->viewObject2();
    const QString titleA = QStringLiteral("Europa – politisch");
    const QString titleB = QStringLiteral("Afrika – Klima");
    for (const bool backOnOneView : { false, true }) {
        SCOPED_TRACE(backOnOneView ? "back on one view" : "split, second view chosen");
        if (backOnOneView)
            backToTheSecondView();
        else
            m_control->activateView(1);
        EXPECT_TRUE(two->paintManager()->snapshotNotice().endsWith(titleB))
            << two->paintManager()->snapshotNotice().toStdString();
        EXPECT_TRUE(one->paintManager()->snapshotNotice().endsWith(titleA))
            << one->paintManager()->snapshotNotice().toStdString();
    }
}
