// The view object of one map view over a real map scene: construction, attaching to a
// graphics view, the active frame, the overlays made on first use, located places now and
// after the next finished view, the finished-view reaction and the view's part of a
// scene file.
#include "ColourTileContainer.h"
#include "LegendeManager2.h"
#include "LocatorItem.h"
#include "LocatorWidget.h"
#include "LogoItem.h"
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "MapCatalogue.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "Massstab2.h"
#include "PaintItemManager.h"
#include "PathText.h"
#include "RectItem.h"
#include "SCol.h"
#include "Timeslider.h"
#include "TopTextItem.h"
#include "UtilsWidget.h"
#include "VLLocatorWidget2.h"
#include "VLPsdManager.h"
#include "VLScene.h"
#include "VLSkinManager.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"
#include "VariantenInfo.h"
#include "ViewObjectFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QPinchGesture>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using Tile::CPictureContainer;

namespace {

// The only map whose picture container is written to disk, in SetUp. Tests that wait for a
// finished view therefore show this one. The other two ids exist as catalogue entries alone.
const QString kMapId = QStringLiteral("100100_020_01_01");
const QString kVariantMapId = QStringLiteral("100100_022_01_01");
const QString kPlainMapId = QStringLiteral("100100_030_01_01");

// Hand-made catalogue entries: a map of 4000 × 3200 pixels drawn from a reference of
// 1000 × 800 with a scale, a variant group of three, and a map without scale.
class Catalogue : public EntryCatalogue
{
public:
    explicit Catalogue(const QString &folder)
    {
        // 400 pixels stand for 50 km, that is 8 pixels per kilometre. The scale bar test reads
        // both numbers and the projection text back unchanged.
        MapInfoExt *map = add(kMapId, folder);
        map->scaleKm = 50;
        map->scalePx = 400;
        map->projektion = QStringLiteral("Lambertsche Schnittkegelprojektion");
        for (int i = 1; i <= 3; ++i)
            m_group.mapIds << QStringLiteral("100100_022_01_0%1").arg(i);
        m_group.anzahl = 3;
        // The group holds its ids and its count before any entry points to it. The three entries
        // share this one group, a member of the catalogue, so an entry must not delete it. An id's
        // place in the list is its variant index: "100100_022_01_03" has index 2.
        for (const QString &id : m_group.mapIds) {
            MapInfoExt *variant = add(id, folder);
            variant->setFlag(MapVarianten, true);
            variant->varianten = &m_group;
        }
        add(kPlainMapId, folder);
    }
    QString thumbnailFolder() const override { return QString(); }

private:
    // Every entry has the same 4:1 ratio between map and reference drawing, in both directions. A
    // place at (100, 50) in the reference therefore lies at map pixel (400, 200), and the expected
    // positions in the tests below rest on this factor.
    MapInfoExt *add(const QString &id, const QString &folder) { return addEntry(id, folder, 4000, 3200, 1000, 800); }
    VariantenInfo m_group;
};

// The member order matters: the catalogue takes its folder from m_dir, and the services take the
// address of m_window. These members are destroyed before the fixture's own view and view object,
// so TearDown has to release those two first, while the window and the catalogue still exist.
class ViewObjectTest : public ShownViewObjectTest
{
protected:
    void SetUp() override
    {
        // The file name has to match the one addEntry puts together, "K_<id>.idx" in the same
        // folder, and the size has to match the catalogue's 4000 × 3200. A fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(ColourTileContainer::Write(m_dir.filePath(QStringLiteral("K_") + kMapId + QStringLiteral(".idx")).toStdString(),
                                               4000, 3200, CPictureContainer::TypeTga32, 4, false));
        showViewObject();
    }
    // showViewObject calls this before it attaches the view, so the object is already connected to
    // the window's panels when setToView runs.
    void wire(VLViewObject *object) override { m_window.connectViewObject(object); }
    // Shows the map of `id` in the scene, as the map change does, and waits for the view.
    void show(const QString &id)
    {
        // The map has to be set first, because the file name on the next line is read from the
        // record of the current map.
        m_object->setCurrentMap(id);
        m_object->vlScene()->setFileName(m_object->mapRecord()->idxFile(), true);
        m_object->vlScene()->update();
        ASSERT_TRUE(waitFor([this] { return !m_object->vlScene()->isNewView(); }));
        // The scene is as large as the view, not as the map: 800 × 600 for a map of 4000 × 3200.
        // Scene coordinates are thus view pixels, and position and zoom have to be asked of the
        // map scene.
        ASSERT_EQ(m_object->vlScene()->sceneRect(), QRectF(0, 0, kViewWidth, kViewHeight));
    }
    QPointF centre() const
    {
        // Converts the middle of the scene, (400, 300) at the starting size, to map pixels. The
        // result tells which part of the map is shown, whatever the zoom or the size of the view.
        VLScene *scene = m_object->vlScene();
        return scene->pixelPos(scene->sceneRect().center());
    }

    QTemporaryDir m_dir;
    Catalogue m_catalogue{ m_dir.path() };
    VLSkinManager m_window{ nullptr, nullptr };
    ImageServices m_services{ &m_window };
};

} // namespace

TEST_F(ViewObjectTest, NewObjectShowsThePlaceholderWithTheLogoOnly)
{
    EXPECT_EQ(m_object->objectName(), QStringLiteral("ViewObject1"));
    EXPECT_EQ(m_object->mapRecord()->mapId(), QStringLiteral("default"));
    EXPECT_EQ(m_object->requestedMapId(), QStringLiteral("default"));
    EXPECT_EQ(m_object->vlScene()->viewObject(), m_object.get());
    EXPECT_EQ(m_object->vlScene()->drawingLayer(), m_object->drawingLayer());
    LogoItem *logo = m_object->vlScene()->cornerItem();
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->pixmap().isNull());
    // The logo stands on the lower edge, 25 pixels away from the right one. A logo 100 pixels wide
    // would begin at x = 800 - 100 - 25 = 675.
    EXPECT_EQ(logo->pos(), QPointF(kViewWidth - logo->boundingRect().width() - 25,
                                   kViewHeight - logo->boundingRect().height()));
    EXPECT_FALSE(m_object->activeFrame());
    EXPECT_FALSE(m_object->placeHighlight());
    // Anything but the logo and the scratch layer fails here, so an overlay made too early, in the
    // constructor or while attaching, is noticed.
    for (QGraphicsItem *item : m_object->scene()->items()) {
        // The drawing tools' scratch layer lies in every map scene, empty until a stroke.
        if (item->type() == QGraphicsItem::UserType + 5) {
            EXPECT_TRUE(item->boundingRect().width() <= 4 && item->boundingRect().height() <= 4);
            continue;
        }
        EXPECT_EQ(item, logo) << item->type();
    }
}

TEST_F(ViewObjectTest, AViewIsWiredOnceAndANullViewChangesNothing)
{
    // SetUp has attached this view already, so this is a second call with the same view. The null
    // call after it has to leave that view in place.
    m_object->setToView(m_view.get());
    m_object->setToView(nullptr);
    EXPECT_EQ(m_object->view(), m_view.get());
    EXPECT_EQ(m_view->scene(), m_object->scene());
    EXPECT_TRUE(m_view->testAttribute(Qt::WA_MouseTracking));

    // One gesture reaches the scene once: the drawing layer is offered the pinch once.
    struct CountingLayer : PaintItemManager {
        bool pinchTriggered(QPinchGesture *) override
        {
            ++pinches;
            return true;
        }
        int pinches = 0;
    };
    CountingLayer counting;
    ViewDrawingLayer *own = m_object->vlScene()->drawingLayer();
    // The scene now refers to a layer on the stack. The object's own layer has to be put back
    // before this test ends, or the scene would keep a pointer to a destroyed object.
    m_object->vlScene()->setDrawingLayer(&counting);
    QPinchGesture pinch;
    pinch.setScaleFactor(2.0);
    // Emitting the view's signal directly needs no touch device and no gesture recognition. A view
    // wired twice would offer the pinch twice, and the count would be 2.
    emit m_view->signalGesture(Qt::PinchGesture, &pinch);
    m_object->vlScene()->setDrawingLayer(own);
    EXPECT_EQ(counting.pinches, 1);
}

TEST_F(ViewObjectTest, ActiveFrameInsetFromTheSceneAndFollowingIt)
{
    // The scale is set before the first activeRect call, the one that makes the frame. At 1.5 the
    // pen is expected to be 3 wide, while the inset stays 1 pixel on each side: 800 × 600 gives a
    // rectangle of 798 × 598 at (1, 1).
    m_services.setScale(1.5);
    m_object->activeRect(true);
    RectItem *frame = m_object->activeFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type(), 65572);
    EXPECT_EQ(frame->zValue(), 890);
    EXPECT_TRUE(frame->isVisible());
    const QPen pen = frame->pen();
    EXPECT_EQ(pen.color(), SCol::c(200));
    EXPECT_EQ(pen.widthF(), 3.0);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(frame->rect(), QRectF(1, 1, kViewWidth - 2, kViewHeight - 2));

    m_view->resize(1000, 700);
    // The scene takes the new size through the event loop, so the frame can be compared only after
    // this wait.
    ASSERT_TRUE(waitFor([this] { return m_object->scene()->sceneRect().width() == 1000; }));
    EXPECT_EQ(frame->rect(), QRectF(1, 1, 998, 698));

    // A hidden frame stays as it was; showing it again fits it to the scene.
    m_object->activeRect(false);
    EXPECT_FALSE(frame->isVisible());
    m_view->resize(900, 650);
    ASSERT_TRUE(waitFor([this] { return m_object->scene()->sceneRect().width() == 900; }));
    EXPECT_EQ(frame->rect(), QRectF(1, 1, 998, 698));
    m_object->activeRect(true);
    // Hiding keeps the frame: the same item comes back, now fitted to 900 × 650.
    EXPECT_EQ(m_object->activeFrame(), frame);
    EXPECT_EQ(frame->rect(), QRectF(1, 1, 898, 648));
}

TEST_F(ViewObjectTest, NavigatorRectangleStaysActiveOutsideTheSplit)
{
    LocatorWidget *locator = m_object->locatorWidget();
    ASSERT_TRUE(locator);
    ASSERT_TRUE(locator->viewRect());
    const struct {
        // The navigator's rectangle is inactive in one case only, when the view is inactive within
        // a split. The graphics frame follows "active" alone and ignores "split".
        bool active;
        bool split;
        bool rectActive;
    } rows[] = { { false, false, true }, { false, true, false }, { true, true, true }, { true, false, true } };
    for (const auto &row : rows) {
        m_object->activeRect(row.active, row.split);
        EXPECT_EQ(locator->viewRect()->isActiveRect(), row.rectActive) << row.active << row.split;
        // The first row reads the frame after activeRect(false, false), so a call that deactivates
        // the view has to make the frame too, just hidden.
        EXPECT_EQ(m_object->activeFrame()->isVisible(), row.active);
    }
}

TEST_F(ViewObjectTest, OverlaysAreMadeOnceOnFirstUse)
{
    Timeslider *slider = m_object->timeslider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(m_object->timeslider(), slider);
    // The slider's name begins with the name of its view object, which keeps the sliders of
    // several views apart.
    EXPECT_EQ(slider->objectName(), QStringLiteral("ViewObject1_ViewTimeslider"));
    EXPECT_FALSE(slider->isVisible());
    EXPECT_EQ(m_object->massstab(), m_object->massstab());
    EXPECT_EQ(m_object->messwerkzeug(), m_object->messwerkzeug());

    TopTextItem *title = m_object->topTitel();
    EXPECT_EQ(m_object->topTitel(), title);
    EXPECT_EQ(title->scene(), m_object->scene());
    // The title lies above the active frame, whose Z value is 890.
    EXPECT_EQ(title->zValue(), 910);
    EXPECT_EQ(title->pen().style(), Qt::NoPen);
    EXPECT_EQ(title->brush(), QBrush(Qt::white));
    EXPECT_EQ(title->pos(), QPointF(0, 4));
    EXPECT_TRUE(title->isWideScreen());
}

TEST_F(ViewObjectTest, EachViewFindsItsOwnNavigator)
{
    auto *panel = m_window.vlLocatorWidget();
    // The number at the end of the name picks the navigator, counted from one: "ViewObject1" gets
    // basis(0) and "ViewObject2" gets basis(1). A name without a number gets none.
    const struct {
        const char *name;
        LocatorWidget *expected;
    } rows[] = {
        { "ViewObject1", panel->basis(0) },
        { "ViewObject2", panel->basis(1) },
        { "ViewObject", nullptr },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        VLViewObject object(QLatin1String(row.name), nullptr);
        m_window.connectViewObject(&object);
        EXPECT_EQ(object.locatorWidget(), row.expected);
        if (row.expected) {
            // The first row uses the name of the fixture's own object, which is connected to the
            // same window. The navigator has to refer to the scene of the object connected last.
            EXPECT_EQ(row.expected->mapScene(), object.vlScene());
            EXPECT_TRUE(row.expected->isInitialized());
        }
    }
}

TEST_F(ViewObjectTest, ScaleBarAndMeasuringButtonFollowTheMapScale)
{
    QAbstractButton *measure = m_window.utilsWidget()->toolGroup()->button(3159);
    ASSERT_TRUE(measure);

    // The map without a scale comes first, so the second half shows that the button and the bar
    // come back with a map that has one. setMassstab follows setCurrentMap each time, since it
    // works from the current map.
    m_object->setCurrentMap(kPlainMapId);
    m_object->setMassstab();
    EXPECT_FALSE(measure->isEnabled());
    EXPECT_FALSE(m_object->massstab()->isShown());

    m_object->setCurrentMap(kMapId);
    m_object->setMassstab();
    EXPECT_TRUE(measure->isEnabled());
    Massstab2 *bar = m_object->massstab();
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->pixels(), 400.0f);
    EXPECT_EQ(bar->kilometres(), 50.0f);
    EXPECT_EQ(bar->projektionText(), QStringLiteral("Lambertsche Schnittkegelprojektion"));
}

TEST_F(ViewObjectTest, LocatedPlacesMoveTheMap)
{
    show(kMapId);
    m_object->vlScene()->moveZoom(0.5f);
    struct Row {
        const char *name;
        QPointF position;
        QPointF boxTopLeft;
        QPointF boxBottomRight;
        bool moves;
        QPointF centre;
    };
    // A position of (-1, -1) means none, and then even a valid box is ignored. The second row asks
    // for a comparison that tolerates rounding. A box whose top left is (-1, -1) counts as
    // missing, so the third row centres on the position: (100, 50) × 4 = (400, 200). A valid box
    // wins over the position: its middle (200, 100) × 4 = (800, 400).
    const Row rows[] = {
        { "no position", { -1, -1 }, { 100, 50 }, { 300, 150 }, false, {} },
        { "nearly no position", { -1 + 1e-13, -1 }, { -1, -1 }, { -1, -1 }, false, {} },
        { "position", { 100, 50 }, { -1, -1 }, { 500, 500 }, true, { 400, 200 } },
        { "box", { 100, 50 }, { 100, 50 }, { 300, 150 }, true, { 800, 400 } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the same place and zoom, so a move made by the row before cannot
        // pass for one made by this row.
        m_object->vlScene()->moveToPosition(2000, 1600, 0.5f);
        const QPointF before = centre();
        RegisterNodeInfoExt place;
        place.position = row.position;
        place.boxTopLeft = row.boxTopLeft;
        place.boxBottomRight = row.boxBottomRight;
        m_object->showLocation(place, false);
        const QPointF after = centre();
        if (row.moves) {
            EXPECT_NEAR(after.x(), row.centre.x(), 0.5);
            EXPECT_NEAR(after.y(), row.centre.y(), 0.5);
            // A located place is shown at zoom 2, where the view covers 400 × 300 map pixels.
            // Around (400, 200) that begins at (200, 50), inside the map, so the place can be
            // centred exactly.
            EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 2.0f);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 0.5f);
        }
    }
}

TEST_F(ViewObjectTest, OutlinesGoToThePlaceHighlight)
{
    show(kMapId);
    // The text is split at spaces and each part at its comma. A part that lacks a number on either
    // side is dropped, such as ",3", "3", "8," or the empty part between two spaces. A part with
    // both sides is kept, and text that is no number becomes 0: "x,7" gives (0, 7).
    const struct {
        const char *text;
        QList<QPointF> points;
    } rows[] = {
        { "1,2 ,3 4,5", { { 1, 2 }, { 4, 5 } } },
        { "1,2  3 x,7 8,", { { 1, 2 }, { 0, 7 } } },
        { "10.5,20.25", { { 10.5, 20.25 } } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QPointF before = centre();
        RegisterNodeInfoExt place;
        // The place has a position as well, but the outline decides: the zoom ends at 1.1, not at
        // the 2 of a bare position.
        place.position = QPointF(100, 50);
        place.polygonText = QLatin1String(row.text);
        m_object->showLocation(place, false);
        PathText *highlight = m_object->placeHighlight();
        ASSERT_TRUE(highlight);
        EXPECT_EQ(highlight->kind(), 1);
        EXPECT_EQ(highlight->points(), row.points);
        EXPECT_EQ(highlight->mapSize(), QSize(4000, 3200));
        EXPECT_EQ(highlight->referenceSize(), QSize(1000, 800));
        // A small outline is shown at the largest zoom, lying on its first point.
        ASSERT_TRUE(highlight->outlineItem());
        EXPECT_TRUE(highlight->outlineItem()->isVisible());
        // The highlight keeps its points in reference coordinates, while the item on the map is
        // placed in map pixels: (1, 2) becomes (4, 8).
        EXPECT_EQ(highlight->outlineItem()->pixelCoordinate(), row.points.first() * 4);
        EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 1.1f);
        EXPECT_NE(centre(), before);
    }
    // Ending the highlight only hides the outline; the item stays with the highlight and can still
    // be asked afterwards.
    m_object->placeHighlight()->slotHighlightEnd();
    EXPECT_FALSE(m_object->placeHighlight()->outlineItem()->isVisible());
}

TEST_F(ViewObjectTest, OutlinesFitIntoEightyPercentOfTheView)
{
    show(kMapId);
    // At this size, eighty percent of the view is the 800 × 640 that the expected zooms are worked
    // out from.
    m_view->resize(1000, 800);
    // The map views take the new size at the next paint.
    ASSERT_TRUE(waitFor([this] {
        m_object->vlScene()->update();
        return m_object->scene()->sceneRect() == QRectF(0, 0, 1000, 800)
            && m_object->vlScene()->viewInfo()->viewWidth == 1000;
    }));
    // Outline sizes in map pixels (the reference drawing is a quarter of the map) and the
    // zoom they are shown at: the outline with its pen (4 pixels wide), grown by 1.1, has
    // to fit into 800 × 640; the height decides first, the width only when the height fits.
    const struct {
        QSizeF outline;
        // The factor 1.1 stands in the divisor and again behind it, so it cancels: 800 / 2004 is
        // about 0.399 and 640 / 1004 about 0.637. In the second row the height with its margin,
        // 504 × 1.1 = 554, fits into 640, so the width decides. The small outline stays at the
        // upper limit of 1.1. The huge one would need about 0.006 and is held at 0.05.
        float zoom;
        bool centred; // false where the place lies too near the map's edge to be centred
    } rows[] = {
        {{100, 50}, 1.1f, true},
        {{2000, 500}, 800 / (2004 * 1.1f) * 1.1f, false}, // about 0.4
        {{2000, 1000}, 640 / (1004 * 1.1f) * 1.1f, true}, // about 0.637: height decides, 1275 wide
        {{200000, 100000}, 0.05f, false},                 // the lower limit
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.outline.width());
        const QSizeF reference = row.outline / 4;
        RegisterNodeInfoExt place;
        place.position = QPointF(500, 400);
        // A rectangle with its top left at (500, 400), map pixel (2000, 1600). The first row's 100
        // × 50 map pixels are 25 × 12.5 in the reference, which gives the corners (525, 400),
        // (525, 412.5) and (500, 412.5).
        place.polygonText = QStringLiteral("500,400 %1,400 %1,%2 500,%2")
                                .arg(500 + reference.width())
                                .arg(400 + reference.height());
        // Removes the frame left by the row before, so the check at the end of the loop sees the
        // one made by this call.
        m_object->vlScene()->slotHideHighlightRect();
        m_object->showLocation(place, false);
        EXPECT_NEAR(m_object->getZoomLevel(), row.zoom, 1e-4);
        // Scene coordinates are view pixels, so the outline does not grow with the map by itself.
        // It has to carry the zoom in its own transform.
        EXPECT_EQ(m_object->placeHighlight()->outlineItem()->transform().m11(), m_object->getZoomLevel());
        // In the second row the view covers about 2505 map pixels across. Centred on x = 3000 it
        // would reach to about 4252, past the map's edge at 4000. In the third row it covers about
        // 1569 and ends near 3784, so that place can be centred.
        if (row.centred) {
            const QPointF middle = (QPointF(500, 400) + QPointF(reference.width(), reference.height()) / 2) * 4;
            EXPECT_NEAR(centre().x(), middle.x(), 1);
            EXPECT_NEAR(centre().y(), middle.y(), 1);
        }
        // The frame flashes over the middle three quarters of the view.
        EXPECT_EQ(m_object->vlScene()->highlightRect(), QRectF(125, 100, 750, 600));
    }
}

TEST_F(ViewObjectTest, AMapWithoutReferenceSizeTakesOutlinesAsMapPixels)
{
    show(kMapId);
    RegisterNodeInfoExt place;
    place.polygonText = QStringLiteral("1000,800 1040,800 1040,830");
    // This first call only brings the highlight into being, as it is made on first use. What is
    // tested follows below, on the highlight itself. An outline is enough here; the place has no
    // position set.
    m_object->showLocation(place, false);
    PathText *highlight = m_object->placeHighlight();
    ASSERT_TRUE(highlight);
    // A map whose description names no reference drawing keeps reference size 0.
    highlight->setDimensionen(QSize(4000, 3200), QSize(0, 0));
    highlight->showLocation(PathText::Polygon, {QPointF(2000, 1600), QPointF(2040, 1600), QPointF(2040, 1630)},
                            QString(), QRectF());
    // Dividing the map size by a reference size of 0 would give an infinite factor and carry it
    // into the position. The points have to be taken with factor 1 instead, so the middle of the
    // outline is (2020, 1615).
    EXPECT_TRUE(std::isfinite(centre().x()) && std::isfinite(centre().y()));
    EXPECT_NEAR(centre().x(), 2020, 1);
    EXPECT_NEAR(centre().y(), 1615, 1);
    EXPECT_EQ(highlight->outlineItem()->pixelCoordinate(), QPointF(2000, 1600));
}

TEST_F(ViewObjectTest, AWaitingPlaceShowsOnceAtTheNextFinishedView)
{
    show(kMapId);
    m_object->vlScene()->moveToPosition(2000, 1600, 0.5f);
    RegisterNodeInfoExt place;
    place.position = QPointF(100, 50);
    // With true the place is only stored. The map stays where it is until a view is reported as
    // finished.
    m_object->showLocation(place, true);
    EXPECT_TRUE(m_object->isLocationPending());
    EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 0.5f);

    m_object->slotNewViewFinished(true);
    EXPECT_FALSE(m_object->isLocationPending());
    EXPECT_NEAR(centre().x(), 400, 0.5);
    EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 2.0f);

    // The map is moved away again so that a second showing would be seen: the zoom would jump from
    // 0.5 to 2.
    m_object->vlScene()->moveToPosition(2000, 1600, 0.5f);
    m_object->slotNewViewFinished(true);
    EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 0.5f);

    // A later place, even one shown at once, drops the waiting one.
    m_object->showLocation(place, true);
    // This place has neither position nor outline, so it moves nothing itself. The zoom of 0.5 at
    // the end therefore shows that the earlier place is really gone.
    RegisterNodeInfoExt nowhere;
    m_object->showLocation(nowhere, false);
    EXPECT_FALSE(m_object->isLocationPending());
    m_object->slotNewViewFinished(true);
    EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 0.5f);
}

TEST_F(ViewObjectTest, FinishedViewRestoresTheCursorAndReportsALoadLater)
{
    for (bool loading : { false, true }) {
        SCOPED_TRACE(loading ? "loading" : "not loading");
        m_object->setLoading(loading);
        QSignalSpy loaded(m_object.get(), &VLViewObject::signalLoading);
        // Two cursors are set, the viewport's own and the application's override. Both have to be
        // undone, since the override hides the viewport's cursor as long as it lasts.
        m_view->viewport()->setCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_object->slotNewViewFinished(true);
        // The report must not come from within the slot. It arrives later through the event loop,
        // which the spy runs while it waits.
        EXPECT_EQ(loaded.count(), 0);
        EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        if (loading)
            EXPECT_TRUE(loaded.wait(5000));
        else
            EXPECT_FALSE(loaded.wait(100));
    }
}

TEST_F(ViewObjectTest, ALoadIsReportedOnlyOnceTheWindowIsOnScreen)
{
    // A scene opened at start loads its maps while the main window is being shown (and
    // maximized by the window manager): what the report restores is scaled by the view's
    // size, which is final only once the window is on screen.
    m_view->hide();
    // Hiding takes effect on the window only once its events are handled. Without this wait the
    // test could begin with a window that still counts as exposed.
    ASSERT_TRUE(waitFor([this] { return !m_view->windowHandle()->isExposed(); }));
    m_object->setLoading(true);
    bool exposedAtReport = false;
    // The state is read inside the signal, at the moment of the report. Asked after the wait, the
    // window might have been exposed in the meantime. This connection is made before the spy's, so
    // the flag is set by the time the spy has its signal.
    QObject::connect(m_object.get(), &VLViewObject::signalLoading, m_view.get(),
                     [this, &exposedAtReport] { exposedAtReport = m_view->windowHandle()->isExposed(); });
    QSignalSpy loaded(m_object.get(), &VLViewObject::signalLoading);
    m_view->show();
    // The case needs a window that is shown but not yet exposed. Where show() exposes it at once,
    // there is nothing the report could wait for.
    if (m_view->windowHandle()->isExposed())
        GTEST_SKIP() << "this platform puts a window on screen as it is shown";
    m_object->slotNewViewFinished(true);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_TRUE(exposedAtReport);
    // The report comes once; the window's appearance must not bring a second one.
    EXPECT_FALSE(loaded.wait(100));
    m_object->setLoading(false);
}

TEST_F(ViewObjectTest, ViewStateRoundTripsThroughASceneFile)
{
    show(kMapId);
    m_object->vlScene()->moveToPosition(1200, 900, 0.75f);
    m_object->mapRecord()->setEbenenListe({ QStringLiteral("Flüsse"), QStringLiteral("Städte") });
    const QPointF centreBefore = centre();

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("view"));
    document.appendChild(root);
    m_object->toXml(root);
    const QDomElement info = root.firstChildElement(QStringLiteral("mapInfo"));
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(info.attribute(QStringLiteral("mapId")), kMapId);
    const QDomElement view = info.firstChildElement(QStringLiteral("view"));
    EXPECT_NEAR(view.attribute(QStringLiteral("zoom")).toDouble(), 0.75, 1e-6);
    // "rel" marks x1 and y1 as fractions of the map size, not pixels: 1200 / 4000 = 0.3 and 900 /
    // 3200 = 0.28125.
    EXPECT_EQ(view.attribute(QStringLiteral("rel")), QStringLiteral("1"));
    EXPECT_NEAR(view.attribute(QStringLiteral("x1")).toDouble(), 1200.0 / 4000, 1e-3);
    EXPECT_NEAR(view.attribute(QStringLiteral("y1")).toDouble(), 900.0 / 3200, 1e-3);
    EXPECT_EQ(view.attribute(QStringLiteral("colored")), QStringLiteral("0"));
    // The layer names are joined by two underscores into one text and have to come back as a list
    // of two.
    EXPECT_EQ(info.firstChildElement(QStringLiteral("ebenen")).text(), QStringLiteral("Flüsse__Städte"));
    EXPECT_TRUE(info.firstChildElement(QStringLiteral("variante")).isNull());

    m_object->vlScene()->moveToPosition(3000, 3000, 1.5f);
    // fromXml takes the mapInfo element itself, not its parent. It only stores the view in the map
    // record; setViewParameter then moves the map and clears what was stored.
    m_object->fromXml(info);
    EXPECT_TRUE(m_object->mapRecord()->hasViewParameter());
    EXPECT_EQ(m_object->mapRecord()->ebenenListe(), (QStringList{ "Flüsse", "Städte" }));
    m_object->setViewParameter();
    // A thousandth of the map is allowed as difference, 4 pixels across and 3.2 down.
    EXPECT_NEAR(centre().x(), centreBefore.x(), 1e-3 * 4000);
    EXPECT_NEAR(centre().y(), centreBefore.y(), 1e-3 * 3200);
    EXPECT_NEAR(m_object->getZoomLevel(), 0.75, 1e-3);
    EXPECT_FALSE(m_object->mapRecord()->hasViewParameter());

    // Applied once only.
    m_object->vlScene()->moveToPosition(3000, 3000, 1.5f);
    m_object->setViewParameter();
    EXPECT_FLOAT_EQ(m_object->getZoomLevel(), 1.5f);
}

TEST_F(ViewObjectTest, WithoutRelativePositionOnlyTheZoomIsRestored)
{
    show(kMapId);
    m_object->vlScene()->moveToPosition(1200, 900, 0.75f);
    const QPointF before = centre();
    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("mapInfo"));
    info.setAttribute(QStringLiteral("mapId"), kMapId);
    QDomElement view = document.createElement(QStringLiteral("view"));
    view.setAttribute(QStringLiteral("zoom"), 1.25);
    // Without "rel" these values have to be ignored. Taken as fractions they would move the centre
    // to (3600, 2880), far outside the tolerance of one pixel.
    view.setAttribute(QStringLiteral("x1"), 0.9);
    view.setAttribute(QStringLiteral("y1"), 0.9);
    info.appendChild(view);
    m_object->fromXml(info);
    m_object->setViewParameter();
    EXPECT_NEAR(m_object->getZoomLevel(), 1.25, 1e-3);
    EXPECT_NEAR(centre().x(), before.x(), 1.0);
    EXPECT_NEAR(centre().y(), before.y(), 1.0);
}

TEST_F(ViewObjectTest, SceneFileEdgeCases)
{
    struct Row {
        const char *name;
        QString mapId;
        int variantIndex;
        bool colored;
        QStringList layers;
        QString writtenId;
        QString x1;
    };
    show(kMapId);
    // The index counts from zero, so index 2 in the group of three is written as the id ending in
    // "_03". An empty x1 means that the row does not check the position.
    const Row rows[] = {
        { "variant 2", kVariantMapId, 2, false, {}, QStringLiteral("100100_022_01_03"), {} },
        { "grey map", kMapId, 0, true, {}, kMapId, {} },
        { "placeholder", QStringLiteral("default"), 0, false, {}, QStringLiteral("default"), QStringLiteral("0") },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_object->setCurrentMap(row.mapId);
        // Has to follow setCurrentMap, which sets the variant index itself.
        m_object->setVariantIndex(row.variantIndex);
        if (row.mapId == QLatin1String("default"))
            m_object->mapRecord()->reset();
        m_object->vlScene()->setColoredOverlay(row.colored);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("view"));
        document.appendChild(root);
        m_object->toXml(root);
        const QDomElement info = root.firstChildElement(QStringLiteral("mapInfo"));
        EXPECT_EQ(info.attribute(QStringLiteral("mapId")), row.writtenId);
        const QDomElement view = info.firstChildElement(QStringLiteral("view"));
        EXPECT_EQ(view.attribute(QStringLiteral("colored")), row.colored ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_TRUE(info.firstChildElement(QStringLiteral("ebenen")).isNull());
        if (!row.x1.isEmpty()) {
            EXPECT_EQ(view.attribute(QStringLiteral("x1")), row.x1);
            EXPECT_EQ(view.attribute(QStringLiteral("y1")), row.x1);
        }
        // The "variante" element is written only for an index above 0; a first variant and a map
        // without variants leave it out.
        EXPECT_EQ(!info.firstChildElement(QStringLiteral("variante")).isNull(), row.variantIndex > 0);
    }
}

TEST_F(ViewObjectTest, AVariantOpenedIsTheOneASceneNames)
{
    // Opened on a later variant (a scene restored there), the view names that variant in
    // the next scene file, not the group's first, until the time slider moves.
    const struct {
        QString opened;
        int index;
    } cases[] = {
        { QStringLiteral("100100_022_01_01"), 0 },
        { QStringLiteral("100100_022_01_03"), 2 },
        { QStringLiteral("100100_022_01_02#1.2"), 1 },
        { kPlainMapId, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        // Starting from 1, the rows that expect 0 or 2 show that setCurrentMap sets the index
        // itself and does not keep the old one.
        m_object->setVariantIndex(1);
        m_object->setCurrentMap(c.opened);
        EXPECT_EQ(m_object->variantIndex(), c.index);
        // The suffix after "#" is left out of the scene's id, while the variant stays:
        // "100100_022_01_02#1.2" gives index 1 and the id "100100_022_01_02".
        EXPECT_EQ(m_object->sceneViewState().mapId, c.opened.section(QLatin1Char('#'), 0, 0));
    }
}

TEST_F(ViewObjectTest, CurrentMapKeepsARestoredViewOnlyWhileLoading)
{
    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("mapInfo"));
    info.setAttribute(QStringLiteral("mapId"), kMapId);
    QDomElement view = document.createElement(QStringLiteral("view"));
    view.setAttribute(QStringLiteral("zoom"), 1.25);
    info.appendChild(view);
    QDomElement layers = document.createElement(QStringLiteral("ebenen"));
    layers.appendChild(document.createTextNode(QStringLiteral("Flüsse")));
    info.appendChild(layers);

    for (bool loading : { true, false }) {
        SCOPED_TRACE(loading ? "loading" : "not loading");
        // Fills the record anew in each round, since the outcome depends on what the record holds
        // when setCurrentMap runs. While loading, the restored view and layers have to survive
        // that call, to be applied later. Otherwise they are dropped, so that an old position does
        // not land on a newly chosen map. The variant index goes back to 0 either way.
        m_object->fromXml(info);
        m_object->setVariantIndex(2);
        m_object->setLoading(loading);
        m_object->setCurrentMap(kMapId);
        EXPECT_EQ(m_object->mapRecord()->hasViewParameter(), loading);
        EXPECT_EQ(m_object->mapRecord()->hasEbenenListe(), loading);
        EXPECT_EQ(m_object->variantIndex(), 0);
        EXPECT_EQ(m_object->previousMapId(), kMapId);
    }
    m_object->setLoading(false);

    m_object->restoreDefaultMap(QString());
    EXPECT_EQ(m_object->mapRecord()->mapId(), QStringLiteral("default"));
    m_object->setCurrentMap(kPlainMapId);
    m_object->mapRecord()->reset();
    // The requested id is kept apart from the record, so the map can be brought back after the
    // record was emptied.
    m_object->resetCurrentMap();
    EXPECT_EQ(m_object->mapRecord()->mapId(), kPlainMapId);
}

namespace {
// The abstract base alone, over a plain map scene.
class PlainViewObject : public ViewObject
{
public:
    // The base class is constructed before m_scene, so its constructor must not call scene().
    PlainViewObject()
        : ViewObject(QStringLiteral("plain"), nullptr)
        , m_scene(QStringLiteral("plain"), nullptr)
    {
    }
    // The function is const but has to hand out a scene that can be changed, while m_scene is
    // const within it.
    QGraphicsScene *scene() const override { return const_cast<VLScene *>(&m_scene); }

private:
    VLScene m_scene;
};
} // namespace

// Runs without the fixture, so no catalogue, window or view is set up. Before a map is requested
// there is no record at all, and the reset has to cope with that and not make one.
TEST(ViewObjectBase, ResetWithoutRequestedMapDoesNothing)
{
    PlainViewObject object;
    object.resetCurrentMap();
    EXPECT_FALSE(object.mapRecord());
    EXPECT_TRUE(object.requestedMapId().isEmpty());
}
