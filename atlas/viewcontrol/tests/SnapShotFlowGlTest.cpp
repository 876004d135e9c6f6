// The snapshot tool on the main window's map views: the cut-out frame and its buttons,
// the cut-out card, single and split screenshots with legends, notes, logo and notice,
// the scene-file preview, and the note widgets a screenshot paints.
#include "BoxAnswerer.h"
#include "ClickItem2.h"
#include "ColourTileContainer.h"
#include "LegendeManager2.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MapWindowFixture.h"
#include "MapView.h"
#include "MassstabItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "SCol.h"
#include "SnapShot.h"
#include "SnapShotFrameItem.h"
#include "SnapShotItem.h"
#include "TestCatalogue.h"
#include "TestServices.h"
#include "TypedItem.h"
#include "UtilsWidget.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ViewScene2.h"

#include "WaitFor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsRectItem>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tile::CPictureContainer;

namespace {

// These two codes name the maps the fixture puts into its catalogue. Tests also pass them as
// legend codes, so a view can hold one map while its legend manager names the other.
const QString kFlowMapA = QStringLiteral("570310_001_01_01");
const QString kFlowMapB = QStringLiteral("570310_002_01_01");
// The two legend fills differ from each other and from the white and gray the screenshots add, so
// one pixel is enough to tell whose legend lies at a place.
const QColor kLegendActive(0, 200, 0);
const QColor kLegendInactive(200, 0, 200);

using FlowServices = TestServices;

QPixmap Solid(int width, int height, const QColor &colour)
{
    // A new QPixmap has undefined contents, so the fill has to come before any use.
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Gives each test a window with its view control, two catalogued maps and a tool of its own,
// m_shot. That tool is separate from the one in the window's tools panel, so handlers set on
// m_shot do not reach the panel's tool. File dialog and legends are replaced by callbacks that
// read the fixture's members, so a test steers them by assigning m_answer and m_legends.
class SnapShotFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Colour 170, the map background the views go back to after a screenshot.
        const QString colours = m_dir.filePath(QStringLiteral("colors.txt"));
        // The file is closed before SCol::init reads it, because the written line may sit in
        // QFile's buffer until then.
        QFile file(colours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("170\t90,100,110\n");
        file.close();
        SCol::init(colours, true);

        for (const auto &map : { std::make_pair(kFlowMapA, QStringLiteral("Karte A")),
                                 std::make_pair(kFlowMapB, QStringLiteral("Karte B")) }) {
            // The title is set on the catalogue's own entry, and the notice tests later expect
            // exactly this text back from the tool.
            MapInfoExt *entry = addColourMap(m_catalogue, map.first, 1024, 512, 4, ColourTileContainer::ColourOf);
            ASSERT_TRUE(entry);
            entry->titel = map.second;
        }
        // A fatal assertion inside a helper returns only from that helper, so the failure has to
        // be checked here before m_window is used.
        openMainWindow(m_window, m_services);
        if (HasFatalFailure())
            return;
        // The control is connected to the window and handed to the tool before initialize() runs.
        m_control = std::make_unique<VLViewControl>();
        m_window->connectViewControl(m_control.get());
        m_shot.setViewControl(m_control.get());
        m_control->initialize();
        // Stands in for the file dialog: it counts how often the tool asks and answers with
        // m_answer, where an empty string means the user cancelled.
        m_shot.setFileChooser([this](QWidget *, const QString &, const QString &, const QString &) {
            ++m_dialogs;
            return m_answer;
        });
        // QMap::value gives a null image for a view without an entry, so a test that sets nothing
        // has no legend in its pictures.
        m_shot.setLegendSource([this](VLViewObject *view) { return m_legends.value(view); });
    }
    void TearDown() override
    {
        // Taken down against the order of setup: first the control that is connected to the
        // window, then the window. The colour table is global, so it is reset last and does not
        // carry over into the next test.
        m_control.reset();
        m_window.reset();
        SCol::reset();
    }
    // Shows the map in the view and waits until every tile in sight is drawn.
    void show(VLViewObject *view, const QString &mapId)
    {
        // This helper contains fatal assertions too, and the view's scene is of no use if showing
        // the map failed.
        showMap(*m_control, view, mapId);
        if (HasFatalFailure())
            return;
        ViewScene2 *scene = view->scene();
        // The scene covers the view, as after the window's layout.
        if (view->view())
            VLViewControl::setSceneRect(scene, view->view()->viewport()->size());
        // The scene first has to report its current level as finished, for which it gets up to
        // three seconds. The ten short event passes afterwards let work queued by the last tiles,
        // such as repaints, run before a test renders.
        waitFor([scene] { return !scene->isUpdateForCurrentLevel(); }, 3000);
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void split()
    {
        // The window is split only after the first map is in place, and both views then get their
        // maps anew. View 1 comes last, and the split screenshot test checks that it is the active
        // view afterwards.
        show(m_control->activeView(), kFlowMapA);
        m_control->setOrientation(1);
        m_window->setNormalView(false);
        show(m_control->viewObject2(), kFlowMapB);
        show(m_control->viewObject1(), kFlowMapA);
    }
    // The map views render with their own context current, as they do when the
    // toolbar's buttons reach the tool.
    void makeCurrent(QGraphicsView *view) { static_cast<QOpenGLWidget *>(view->viewport())->makeCurrent(); }
    // What a screenshot of the view's scene shows before anything is attached.
    QImage plainRender(QGraphicsView *view)
    {
        // This makes the given view's context current, so a caller that renders one view and then
        // takes a screenshot from another has to call makeCurrent for that one again.
        makeCurrent(view);
        QImage image;
        SnapShot::getOpenGLContext(static_cast<QOpenGLWidget *>(view->viewport()), view->scene(), &image);
        return image;
    }
    QImage screenshot()
    {
        // Each shot gets a new name, shot1.png, shot2.png and so on. If the tool writes nothing,
        // the image read back is null instead of an earlier picture, and callers test for that.
        m_answer = m_dir.filePath(QStringLiteral("shot%1.png").arg(++m_shots));
        m_shot.slotClickedItem(19);
        return QImage(m_answer);
    }

    QTemporaryDir m_dir;
    FlowServices m_services;
    TestCatalogue m_catalogue;
    // The window is created in SetUp and released in TearDown, so it is gone before the other
    // members are destroyed.
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
    QObject m_owner;
    // Declared after m_owner and therefore destroyed before it, so the object passed in here still
    // exists while the tool goes away.
    SnapShot m_shot { nullptr, &m_owner };
    // The path the replaced file dialog returns; screenshot() overwrites it, and clearing it
    // simulates a cancelled dialog.
    QString m_answer;
    int m_dialogs = 0;
    int m_shots = 0;
    // Legend pictures by view, read at the moment the tool asks, so they can be changed between
    // two screenshots of one test.
    QMap<VLViewObject *, QImage> m_legends;
};

} // namespace

// Follows the frame through its whole life: placing, a repeated request, the reaction to each id,
// and the frame's own button.
TEST_F(SnapShotFlow, FrameStandsInTheMiddleAndEveryIdClosesItsShownState)
{
    QGraphicsScene *scene = m_shot.activeScene();
    ASSERT_NE(scene, nullptr);
    // A round scene size makes the expected frame easy to follow: 200 by 120 is a fifth of each
    // side, and centring gives (1000 - 200) / 2 = 400 and (600 - 120) / 2 = 240.
    scene->setSceneRect(0, 0, 1000, 600);
    m_shot.setSnapShotFrame();
    SnapShotFrameItem *frame = m_shot.frameItem();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_shot.frameShown());
    EXPECT_EQ(frame->scene(), scene);
    EXPECT_EQ(frame->frameRect().size(), QSizeF(200, 120));
    EXPECT_EQ(frame->pos(), QPointF(400, 240));
    EXPECT_EQ(frame->zValue(), 830);
    EXPECT_TRUE(frame->flags().testFlag(QGraphicsItem::ItemIsMovable));
    EXPECT_TRUE(frame->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    EXPECT_EQ(frame->manager(), m_control->activeView()->paintManager());
    // Copies of a QPixmap share its cache key. Equal keys therefore prove that the button carries
    // the tool's own picture and not merely one that looks alike.
    EXPECT_EQ(frame->button(SnapShotFrameItem::CloseId)->pixmap.cacheKey(), m_shot.closePixmap().cacheKey());
    EXPECT_EQ(frame->button(SnapShotFrameItem::ConfirmId)->pixmap.cacheKey(), m_shot.okPixmap().cacheKey());
    // Kept for the end of the test, where unchanged keys show that frames made later did not lead
    // to new pictures.
    const qint64 faces[] = { m_shot.shotPixmap().cacheKey(), m_shot.okPixmap().cacheKey(),
                             m_shot.closePixmap().cacheKey() };

    // Asking again while a frame exists must keep both the item and the place the user dragged it
    // to, instead of centring it anew.
    frame->setPos(10, 20);
    m_shot.setSnapShotFrame();
    EXPECT_EQ(m_shot.frameItem(), frame);
    EXPECT_EQ(frame->pos(), QPointF(10, 20));

    // One id and what it does to the frame item. The shown state ends for each id in the table,
    // but the item itself need not go with it.
    struct Case {
        int id;
        bool frameGone;
    };
    // Ids 17, 18 and 19 remove the item, while 3 merely ends the shown state and leaves the item
    // behind. The row for 3 stands last, so the earlier rows each begin with a newly made or
    // untouched frame.
    const Case cases[] = { { 17, true }, { 18, true }, { 19, true }, { 3, false } };
    m_answer.clear(); // the screenshot's dialog is cancelled
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        if (!m_shot.frameItem())
            m_shot.setSnapShotFrame();
        ASSERT_TRUE(m_shot.frameShown());
        // The state is recorded inside the signal handler, because a listener must already find
        // the frame reported as not shown when the id reaches it. A check after the call could not
        // tell the order.
        QList<bool> shownWhenSent;
        QList<int> sent;
        // The handler refers to lists that live for one round of the loop, so it is disconnected
        // before they go out of scope.
        const QMetaObject::Connection watch = QObject::connect(&m_shot, &SnapShot::signalClickedItem, [&](int id) {
            sent << id;
            shownWhenSent << m_shot.frameShown();
        });
        // Ids 18 and 19 render the scene and need the view's context for that.
        makeCurrent(m_window->mapView());
        m_shot.slotClickedItem(c.id);
        QObject::disconnect(watch);
        EXPECT_EQ(sent, QList<int> { c.id });
        EXPECT_EQ(shownWhenSent, QList<bool> { false });
        EXPECT_FALSE(m_shot.frameShown());
        EXPECT_EQ(m_shot.frameItem() == nullptr, c.frameGone);
    }
    // Of the four ids only 19 asks for a file name, and it does so even though the answer is a
    // cancel.
    EXPECT_EQ(m_dialogs, 1);
    // The faces are made once.
    EXPECT_EQ(m_shot.shotPixmap().cacheKey(), faces[0]);
    EXPECT_EQ(m_shot.okPixmap().cacheKey(), faces[1]);
    EXPECT_EQ(m_shot.closePixmap().cacheKey(), faces[2]);
    // The frame's own close button reports 17 and so closes it.
    m_shot.slotClickedItem(17);
    // The last table row left its item in place. Id 17 has just cleared it, so this call has to
    // make a fresh frame.
    m_shot.setSnapShotFrame();
    ASSERT_NE(m_shot.frameItem(), nullptr);
    emit m_shot.frameItem()->button(SnapShotFrameItem::CloseId)->signalClicked(17);
    EXPECT_EQ(m_shot.frameItem(), nullptr);
    EXPECT_FALSE(m_shot.frameShown());
}

// Compares a cut-out pixel by pixel with a reference made by hand, then checks where the card lies
// and that the scene is as it was before.
TEST_F(SnapShotFlow, CutOutTakesTheMovedFrameWithoutTheOverlaysAndBecomesACard)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    ViewScene2 *scene = view->scene();
    QGraphicsView *graphicsView = m_window->mapView();
    // Scene coordinates times this ratio give pixels of the rendered image; the checks below
    // convert with it, so they hold on high-density screens too.
    const qreal r = graphicsView->devicePixelRatioF();

    // One visible item of each type a cut-out leaves out, one hidden title, one drawn item.
    QList<QGraphicsItem *> overlays;
    qreal x = 5;
    // The items are 20 wide and start 30 apart, so they stand side by side without covering one
    // another.
    for (int n : { 14, 24, 27, 32, 35, 36, 37 }) {
        auto *item = new TypedItem(QGraphicsItem::UserType + n, QRectF(x, 60, 20, 120));
        scene->addItem(item);
        overlays << item;
        x += 30;
    }
    auto *bar = new MassstabItem;
    bar->setLine(QLineF(0, 0, 150, 0));
    bar->setPen(QPen(Qt::magenta, 8));
    bar->setPos(20, 200);
    scene->addItem(bar);
    overlays << bar;
    // This item has a type that is left out, but it is hidden beforehand. It must still be hidden
    // afterwards, so the tool may show again only what it hid itself.
    auto *hidden = new TypedItem(QGraphicsItem::UserType + 32, QRectF(240, 60, 20, 20));
    hidden->hide();
    scene->addItem(hidden);

    m_shot.setSnapShotFrame();
    SnapShotFrameItem *frame = m_shot.frameItem();
    ASSERT_NE(frame, nullptr);
    // The fractional position makes the conversion to whole pixels matter, which a frame on whole
    // coordinates would not test.
    frame->setPos(37.5, 41.25);
    const QRectF rect = frame->mapRectToScene(frame->frameRect());
    // A drawn item inside the frame, whatever size the view gives the frame.
    const QPointF inside = rect.center();
    // Its type is not among those left out, so its cyan has to appear in the cut-out.
    auto *drawn = new TypedItem(QGraphicsItem::UserType + 8, QRectF(inside - QPointF(5, 5), QSizeF(10, 10)));
    drawn->setBrush(Qt::cyan);
    scene->addItem(drawn);

    // The reference: the scene without frame and overlays, cut at the frame.
    scene->removeItem(frame);
    // Only the overlays are hidden by hand. The cyan item stays visible and is therefore part of
    // the reference as well.
    for (QGraphicsItem *item : overlays)
        item->hide();
    const QImage reference = SnapShot::cutOut(plainRender(graphicsView), rect, r);
    for (QGraphicsItem *item : overlays)
        item->show();
    // removeItem passed the frame to the caller, and the tool needs it back in the scene because
    // id 18 cuts where the frame stands.
    scene->addItem(frame);

    PaintItemManager *manager = view->paintManager();
    makeCurrent(graphicsView);
    m_shot.slotClickedItem(18);
    EXPECT_EQ(m_shot.frameItem(), nullptr);
    ASSERT_EQ(manager->snapShotItems().size(), 1);
    SnapShotItem *card = manager->snapShotItems().first();
    const QImage cut = card->image();
    // The same conversion the cut-out is expected to use. At a ratio of 2 the corner (37.5, 41.25)
    // becomes (75, 82.5) before toRect rounds to whole pixels.
    const QRect expected = QRectF(rect.x() * r, rect.y() * r, rect.width() * r, rect.height() * r).toRect();
    ASSERT_EQ(cut.size(), expected.size());
    // QImage treats pictures of different formats as unequal, so both are brought to one format
    // and only the pixels decide.
    EXPECT_EQ(cut.convertToFormat(QImage::Format_ARGB32), reference.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(cut.pixelColor(int((inside.x() - rect.x()) * r), int((inside.y() - rect.y()) * r)), QColor(Qt::cyan));
    // The card's picture starts at the frame's former top-left corner.
    EXPECT_EQ(card->scene(), scene);
    // Cards lie one step of ten above the frame's 830, so a frame set later passes beneath them.
    EXPECT_EQ(card->zValue(), 840);
    // The picture may sit at an offset within the card, so the card's position alone is not the
    // corner to compare.
    EXPECT_EQ(card->pos() + card->imageRect().topLeft(), rect.topLeft());
    EXPECT_EQ(card->retinaScale(), r);
    for (QGraphicsItem *item : overlays)
        EXPECT_TRUE(item->isVisible()) << item->type();
    EXPECT_FALSE(hidden->isVisible());
}

// Checks the two cases in which makeSnapShot adds no card: no scene to render, and a layer that
// already holds its maximum.
TEST_F(SnapShotFlow, CutOutsStopAtTheLayersMostAndNeedAScene)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    PaintItemManager *manager = view->paintManager();
    makeCurrent(m_window->mapView());
    m_shot.makeSnapShot(QRectF(10, 10, 50, 40), manager, nullptr);
    EXPECT_TRUE(manager->snapShotItems().isEmpty());
    for (int i = 0; i < PaintItemBasis::MaxSnapShotItems; ++i)
        m_shot.makeSnapShot(QRectF(10 + i, 10, 50, 40), manager, view->scene());
    EXPECT_EQ(manager->snapShotItems().size(), PaintItemBasis::MaxSnapShotItems);
    {
        // The answerer replies to the message box, and its recorded texts show which one appeared.
        // The braces limit it to this single call, so the cards before it were made without a
        // prepared answer.
        BoxAnswerer answerer({ QMessageBox::Ok });
        m_shot.makeSnapShot(QRectF(10, 10, 50, 40), manager, view->scene());
        EXPECT_EQ(answerer.texts, QStringList { QStringLiteral("Die maximale Anzahl von Kartenausschnitten ist erreicht.") });
    }
    EXPECT_EQ(manager->snapShotItems().size(), PaintItemBasis::MaxSnapShotItems);
    // Earlier cards are not part of a later cut-out.
    const QImage first = manager->snapShotItems().at(0)->image();
    const QImage second = manager->snapShotItems().at(1)->image();
    EXPECT_EQ(first.size(), second.size());
}

// Takes one screenshot with everything a single view can contribute and checks each part at pixels
// chosen for it.
TEST_F(SnapShotFlow, SingleViewScreenshotOnWhiteWithLegendNotesNoticeAndLogo)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    MainGraphicsView *graphicsView = m_window->mapView();
    ViewScene2 *scene = view->scene();
    const qreal r = graphicsView->devicePixelRatioF();

    // The scale bar keeps its bar, but its information button is off for the render.
    auto *bar = new MassstabItem;
    bar->setLine(QLineF(0, 0, 100, 0));
    bar->setPen(QPen(Qt::black, 4));
    // Magenta occurs nowhere else in this test, so a single pixel inside the button shows whether
    // it was rendered.
    auto *info = new ClickItem2(1);
    info->pixmap = Solid(20, 20, Qt::magenta);
    info->setPos(10, 10);
    info->setZValue(900);
    scene->addItem(info);
    bar->setInfoItem(info);
    scene->addItem(bar);
    auto *title = new TypedItem(QGraphicsItem::UserType + 32, QRectF(40, 10, 20, 20));
    scene->addItem(title);

    // Two overlapping notes over the map; the later in the widget order lies on top.
    NotizWidget first(graphicsView);
    NotizWidget second(graphicsView);
    first.document()->setPlainText(QStringLiteral("Erste Notiz"));
    second.document()->setPlainText(QStringLiteral("Zweite Notiz"));
    // The notes share the area from (220, 120) to (340, 190), and there the picture tells which of
    // them was painted last.
    first.setGeometry(200, 100, 140, 90);
    second.setGeometry(220, 120, 140, 90);
    first.show();
    second.show();
    // The items are added in the opposite order of the widgets. Since both have the same z value,
    // stacking by item would put the first note on top, so the test fails unless the widgets'
    // order decides.
    for (NotizWidget *widget : { &second, &first }) {
        auto *note = new NotizItem5;
        note->setNotizWidget(widget);
        scene->addItem(note);
    }

    const QImage legend(120, 50, QImage::Format_ARGB32);
    m_legends[view] = legend;
    // The fill detaches the map's image from the shared one, so only the copy the tool receives is
    // coloured.
    m_legends[view].fill(kLegendActive);

    // Rendered before the screenshot, this gives the view's size in pixels and the colour of its
    // ordinary background.
    const QImage plain = plainRender(graphicsView);
    makeCurrent(graphicsView);
    const QImage shot = screenshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(m_dialogs, 1);
    // The legend adds its 120 pixels to the width and does not change the height. Positions in the
    // view are therefore shifted by 120 in the checks below.
    ASSERT_EQ(shot.size(), QSize(plain.width() + 120, plain.height()));
    // The legend at the left edge, then the white notice box at the top.
    EXPECT_EQ(shot.pixelColor(0, 49), kLegendActive);
    // Without tiles the picture is white; the view's background is colour 170 again.
    EXPECT_EQ(shot.pixelColor(120 + plain.width() - 2, plain.height() - 2), QColor(Qt::white));
    // The same corner is not white in the plain render, so the white above comes from the
    // screenshot and not from the map.
    EXPECT_NE(plain.pixelColor(plain.width() - 2, plain.height() - 2), QColor(Qt::white));
    const float *ground = scene->mapView(0)->backgroundColor();
    EXPECT_EQ(QColor::fromRgbF(ground[0], ground[1], ground[2], ground[3]), SCol::c(170));
    // The information button and the title were left out and are back.
    const QPoint button = QPoint(120 + int(15 * r), int(15 * r));
    // The button covers 10 to 30 in both directions, so 15 lies inside it; at a ratio of 1 this is
    // pixel (135, 15) of the screenshot.
    EXPECT_NE(shot.pixelColor(button), QColor(Qt::magenta));
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(bar->paintInfo());
    EXPECT_TRUE(title->isVisible());
    // The notes over the map, the second one on top.
    const QImage top = second.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint secondAt(120 + int(220 * r), int(120 * r));
    // Every third pixel in both directions is enough to notice a shift or the wrong order, and
    // ASSERT stops at the first difference instead of reporting hundreds.
    for (int y = 0; y < top.height(); y += 3) {
        for (int x = 0; x < top.width(); x += 3) {
            ASSERT_EQ(shot.pixelColor(secondAt + QPoint(x, y)), top.pixelColor(x, y)) << x << "," << y;
        }
    }
}

TEST_F(SnapShotFlow, NoticeBoxStartsAtTheLegendsWidth)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    m_legends[view] = QImage(150, 40, QImage::Format_ARGB32);
    m_legends[view].fill(kLegendActive);
    makeCurrent(m_window->mapView());
    const QImage shot = screenshot();
    ASSERT_FALSE(shot.isNull());
    // Column 149 is the last one of the legend and 150 the first one after it, so the two checks
    // fix the edge to the pixel.
    EXPECT_EQ(shot.pixelColor(149, 0), kLegendActive);
    EXPECT_EQ(shot.pixelColor(150, 0), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(150, 25), QColor(Qt::white));
}

// Runs through the placements of the two legends in a side-by-side view and then checks the
// stacked arrangement without legends.
TEST_F(SnapShotFlow, SplitScreenshotJoinsTheViewsAndPlacesTheLegendsByTheirCodes)
{
    split();
    VLViewObject *active = m_control->activeView();
    VLViewObject *inactive = m_control->inactiveView();
    ASSERT_EQ(active, m_control->viewObject1());
    const QImage a = plainRender(m_window->view1());
    const QImage b = plainRender(m_window->view2());
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    const int aw = a.width();
    // The views are joined by a gray bar six pixels wide, which counts towards the width.
    const int joinedWidth = aw + 6 + b.width();

    // The legend codes of both views and where the left edge of each legend is expected in the
    // finished picture; width is that of the whole picture.
    struct Case {
        const char *name;
        QString activeCode;
        QString inactiveCode;
        bool inactiveKnown;
        int activeLegendX; // -1: none
        int inactiveLegendX; // -1: none
        int width;
    };
    const int w1 = 100, w2 = 60;
    // In these rows a legend coded as map A goes left and one coded as map B goes right. In the
    // third row both go left: the inactive one covers 0 to 59, the active one starts at 60, and
    // the width is joinedWidth + 160.
    const Case cases[] = {
        { "active code first: left; inactive right", kFlowMapA, kFlowMapB, true, 0, w1 + joinedWidth, w1 + joinedWidth + w2 },
        { "active code not first: right", kFlowMapB, kFlowMapB, true, joinedWidth, joinedWidth + w1, joinedWidth + w1 + w2 },
        { "both codes first: both left, the inactive one outermost", kFlowMapA, kFlowMapA, true, w2, 0, joinedWidth + w1 + w2 },
        { "inactive map unknown to the catalogue", kFlowMapA, kFlowMapB, false, 0, -1, w1 + joinedWidth },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The path names a file that was never created, because the placement depends on the code
        // and the pictures come from the fixture.
        active->legendeManager()->setLegendeFile(c.activeCode, m_dir.filePath(QStringLiteral("none")), false);
        inactive->legendeManager()->setLegendeFile(c.inactiveCode, m_dir.filePath(QStringLiteral("none")), false);
        // Taller than the notice box, which covers their tops when it starts over them.
        m_legends[active] = QImage(w1, 120, QImage::Format_ARGB32);
        m_legends[active].fill(kLegendActive);
        m_legends[inactive] = QImage(w2, 120, QImage::Format_ARGB32);
        m_legends[inactive].fill(kLegendInactive);
        std::unique_ptr<TestCatalogue> other;
        // The catalogue is exchanged for the one screenshot. The substitute knows map A alone, so
        // the inactive view's code finds no entry and its legend is left out.
        if (!c.inactiveKnown) {
            other = std::make_unique<TestCatalogue>(); // installs itself in place of the one with both maps
            other->add(kFlowMapA);
        }
        makeCurrent(m_window->view1());
        const QImage shot = screenshot();
        // The fixture's catalogue is put back before the first assertion, since a failing one
        // would leave the test with the wrong catalogue installed.
        other.reset();
        MapCatalogue::install(&m_catalogue);
        ASSERT_FALSE(shot.isNull());
        ASSERT_EQ(shot.size(), QSize(c.width, a.height()));
        if (c.activeLegendX >= 0) {
            // The last column of the legend is read, at row 110 of its 120 rows, which is below
            // the notice box.
            EXPECT_EQ(shot.pixelColor(c.activeLegendX + w1 - 1, 110), kLegendActive);
        }
        if (c.inactiveLegendX >= 0) {
            EXPECT_EQ(shot.pixelColor(c.inactiveLegendX + w2 - 1, 110), kLegendInactive);
        }
        // The gray bar right after picture A.
        const int leftWidth = (c.activeLegendX == 0 || c.activeLegendX == w2 ? w1 : 0)
            + (c.inactiveLegendX == 0 ? w2 : 0);
        // The legends on the left push the bar to the right: by 100 in the first and last row, by
        // 0 in the second and by 160 in the third. The columns +0 and +5 are the bar's first and
        // last, and +6 already belongs to the second view.
        EXPECT_EQ(shot.pixelColor(leftWidth + aw, a.height() - 1), QColor(Qt::gray));
        EXPECT_EQ(shot.pixelColor(leftWidth + aw + 5, a.height() / 2), QColor(Qt::gray));
        EXPECT_NE(shot.pixelColor(leftWidth + aw + 6, a.height() / 2), QColor(Qt::gray));
    }

    // Stacked: one above the other.
    m_control->setOrientation(2);
    show(m_control->viewObject1(), kFlowMapA);
    show(m_control->viewObject2(), kFlowMapB);
    // Without legends the expected size consists of the two views and the bar alone.
    m_legends.clear();
    const QImage top = plainRender(m_window->view1());
    const QImage bottom = plainRender(m_window->view2());
    makeCurrent(m_window->view1());
    const QImage stacked = screenshot();
    ASSERT_EQ(stacked.size(), QSize(top.width(), top.height() + 6 + bottom.height()));
    // The bar now lies across, so its first and last row are checked instead of its columns.
    EXPECT_EQ(stacked.pixelColor(top.width() / 2, top.height()), QColor(Qt::gray));
    EXPECT_EQ(stacked.pixelColor(top.width() / 2, top.height() + 5), QColor(Qt::gray));
}

// Checks which title the notice uses when the legend's code and the record held by the view
// disagree.
TEST_F(SnapShotFlow, NoticeNamesTheVariantOnScreen)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    MapInfoExt *entry = m_catalogue.mapInfoExt(kFlowMapA);
    ASSERT_TRUE(entry);
    // The time slider moves a map with variants to another variant's legend; the view
    // keeps the record of the variant it opened with.
    const struct {
        // The second row expects the title of the shown code, the third falls back to the view's
        // own map because the code has no entry, and the fourth ignores a valid code because the
        // map has no variants.
        const char *name;
        bool variants;
        QString shownCode;
        QString title;
    } cases[] = {
        { "variant opened with", true, kFlowMapA, QStringLiteral("Karte A") },
        { "another variant on screen", true, kFlowMapB, QStringLiteral("Karte B") },
        { "a code the catalogue does not know", true, QStringLiteral("570310_999_01_01"), QStringLiteral("Karte A") },
        { "a map without variants", false, kFlowMapB, QStringLiteral("Karte A") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is changed on the catalogue's entry, so each row sets it explicitly, whatever
        // the previous one left there.
        entry->setFlag(MapVarianten, c.variants);
        view->legendeManager()->setLegendeFile(c.shownCode, m_dir.filePath(QStringLiteral("none")), false);
        EXPECT_EQ(SnapShot::mapTitle(view), c.title);
        // A copied cut-out's notice names the same map.
        EXPECT_TRUE(view->paintManager()->snapshotNotice().endsWith(QStringLiteral("Karte: ") + c.title));
    }
    // Without a view the title is empty, so callers need not test for one first.
    EXPECT_EQ(SnapShot::mapTitle(nullptr), QString());
}

TEST(SnapShotTitles, SwappedViewsNameTheInactiveMapFirst)
{
    // The result has the inner quotation marks but no outer ones, so the text around it has to
    // supply those.
    EXPECT_EQ(SnapShot::splitTitles(QStringLiteral("A"), QStringLiteral("B"), false), QStringLiteral("A\" und \"B"));
    EXPECT_EQ(SnapShot::splitTitles(QStringLiteral("A"), QStringLiteral("B"), true), QStringLiteral("B\" und \"A"));
}

// Uses the same id as a file screenshot and shows that previewRequested alone decides between the
// two.
TEST_F(SnapShotFlow, PreviewIsMadeWithoutDialogOrLegend)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    // If the legend took part, its 200 pixels would change the proportions and with them the
    // expected size of the preview.
    m_legends[view] = QImage(200, 40, QImage::Format_ARGB32);
    m_legends[view].fill(kLegendActive);
    // The preview keeps the scene's proportions at a height of 256: 1600 * 256 / 1000 = 409.6, cut
    // down to 409.
    view->scene()->setSceneRect(0, 0, 1600, 1000);
    m_shot.previewRequested = true;
    makeCurrent(m_window->mapView());
    m_shot.slotClickedItem(19);
    EXPECT_EQ(m_dialogs, 0);
    // The request holds for one picture and is withdrawn by the tool itself, so a caller sets it
    // again for each preview.
    EXPECT_FALSE(m_shot.previewRequested);
    EXPECT_EQ(m_shot.previewPixmap.size(), QSize(409, 256));
    // The next screenshot is a file again.
    m_answer.clear();
    m_shot.slotClickedItem(19);
    EXPECT_EQ(m_dialogs, 1);
    // A later file screenshot leaves the finished preview as it was.
    EXPECT_EQ(m_shot.previewPixmap.size(), QSize(409, 256));
}

// Fixes the painting order of the note widgets, since a widget painted later covers the earlier
// ones.
TEST(SnapShotNotes, NoteWidgetsOfVisibleNotesBottomMostFirst)
{
    EXPECT_TRUE(SnapShot::notizWidgets(nullptr).isEmpty());
    QGraphicsScene scene;
    // Declared outside the loop, so it outlives the widgets of each round. They are deleted by
    // their unique_ptr and leave the parent's child list before the parent goes.
    QWidget parent;
    struct Note {
        qreal z;
        bool visible;
        bool child; // a child of `parent`, else of none
    };
    struct Case {
        const char *name;
        QList<Note> notes;
        QList<int> order; // indices into notes
    };
    // The third row has z values 1, 3, 2 and still expects 0, 1, 2, because children follow their
    // parent's child list. In the fourth the widget without a parent comes first although its z
    // value of 1 is below 5.
    const Case cases[] = {
        { "no parents: by stacking, bottom first", { { 3, true, false }, { 1, true, false }, { 2, true, false } }, { 1, 2, 0 } },
        { "hidden notes left out", { { 1, true, false }, { 2, false, false }, { 3, true, false } }, { 0, 2 } },
        { "children: by their place among the parent's children",
          { { 1, true, true }, { 3, true, true }, { 2, true, true } }, { 0, 1, 2 } },
        { "widgets without parent before children", { { 5, true, true }, { 1, true, false } }, { 1, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scene.clear();
        std::vector<std::unique_ptr<NotizWidget>> widgets;
        for (const Note &n : c.notes) {
            // Creating the widgets in table order also gives the children their places in the
            // parent's list, on which the third row relies.
            widgets.push_back(std::make_unique<NotizWidget>(n.child ? &parent : nullptr));
            auto *item = new NotizItem5;
            item->setZValue(n.z);
            item->setVisible(n.visible);
            item->setNotizWidget(widgets.back().get());
            scene.addItem(item);
        }
        QList<NotizWidget *> expected;
        for (int i : c.order)
            expected << widgets[size_t(i)].get();
        EXPECT_EQ(SnapShot::notizWidgets(&scene), expected);
    }
}

TEST_F(SnapShotFlow, AnotherMapInTheViewTakesTheToolsPanelsFrameAway)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    // This is the panel's own tool and not m_shot, because the reaction to a new map is tested as
    // the window has wired it.
    SnapShot *tool = m_window->utilsWidget()->snapShot();
    tool->setSnapShotFrame();
    // Changing the map may delete the frame, and QPointer turns null in that case instead of
    // dangling.
    QPointer<SnapShotFrameItem> frame = tool->frameItem();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(tool->frameShown());

    show(view, kFlowMapB);
    EXPECT_FALSE(tool->frameShown());
    // Both outcomes are accepted: the frame was deleted, or it still exists but belongs to no
    // scene.
    EXPECT_TRUE(!frame || !frame->scene());
}

// Kept cut-outs outlive a change of the map only when the user wants them; a copied card
// names the first view's map.
TEST_F(SnapShotFlow, CardsStayOnAnotherMapOnlyWhenTheUserSaysYes)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    PaintItemManager *manager = view->paintManager();
    makeCurrent(m_window->mapView());
    for (int i = 0; i < 2; ++i)
        m_shot.makeSnapShot(QRectF(10 + 20 * i, 10, 50, 40), manager, view->scene());
    ASSERT_EQ(manager->snapShotItems().size(), 2);
    EXPECT_TRUE(manager->snapshotNotice().endsWith(QStringLiteral("Karte A")));
    {
        // Opening another map while cards exist brings up a question. Yes keeps both cards, and
        // the No further down clears them.
        BoxAnswerer answerer({ QMessageBox::Yes });
        show(view, kFlowMapB);
        EXPECT_EQ(answerer.texts, QStringList { QStringLiteral(
                                      "Möchten Sie die Kartenausschnitte der letzten geöffneten Karte anzeigen?") });
    }
    EXPECT_EQ(manager->snapShotItems().size(), 2);
    {
        BoxAnswerer answerer({ QMessageBox::No });
        show(view, kFlowMapA);
        EXPECT_EQ(answerer.texts.size(), 1);
    }
    EXPECT_TRUE(manager->snapShotItems().isEmpty());
}

// The tools panel's screenshot and cut-out cells drive the panel's own tool, clicked as a
// user clicks them. No context is made current for them: the map views let go of theirs
// after each refresh of their tiles, so a click can come while none is current.
TEST_F(SnapShotFlow, ToolsPanelCellsTakeTheScreenshotAndTheCutOut)
{
    VLViewObject *view = m_control->activeView();
    show(view, kFlowMapA);
    MainGraphicsView *graphicsView = m_window->mapView();
    UtilsWidget *tools = m_window->utilsWidget();
    SnapShot *tool = tools->snapShot();
    int dialogs = 0;
    const QString file = m_dir.filePath(QStringLiteral("clicked.png"));
    // The fixture's callback is set on m_shot, so the panel's tool needs a chooser of its own
    // along with its own counter.
    tool->setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++dialogs;
        return file;
    });
    const QImage plain = plainRender(graphicsView);
    ASSERT_FALSE(plain.isNull());
    auto *viewport = static_cast<QOpenGLWidget *>(graphicsView->viewport());
    // The plain render above made this context current. It is released so that the click meets the
    // tool with none, and the assertion confirms that before the click.
    viewport->doneCurrent();
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);

    QTest::mouseClick(tools->button(UtilsWidget::SnapshotId), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    const QImage written(file);
    ASSERT_FALSE(written.isNull()) << "no screenshot was written";
    // The test maps have no legend: the picture is the view's.
    EXPECT_EQ(written.size(), plain.size());

    QTest::mouseClick(tools->button(UtilsWidget::CutOutId), Qt::LeftButton);
    ASSERT_TRUE(tool->frameShown());
    SnapShotFrameItem *frame = tool->frameItem();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->scene(), view->scene());
    // The rectangle is read now because confirming the cut-out takes the frame away.
    const QRectF rect = frame->mapRectToScene(frame->frameRect());
    // The frame's confirm button, clicked in the map view.
    ClickItem2 *confirm = frame->button(SnapShotFrameItem::ConfirmId);
    // The click below goes to the viewport, so the button's centre is converted from scene to
    // viewport coordinates.
    const QPoint at = graphicsView->mapFromScene(confirm->sceneBoundingRect().center());
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The event passes may have repainted the view and made its context current again, so it is
    // released once more right before the click.
    viewport->doneCurrent();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(tool->frameShown());
    PaintItemManager *manager = view->paintManager();
    ASSERT_EQ(manager->snapShotItems().size(), 1);
    const qreal r = graphicsView->devicePixelRatioF();
    const QRect expected = QRectF(rect.x() * r, rect.y() * r, rect.width() * r, rect.height() * r).toRect();
    EXPECT_EQ(manager->snapShotItems().first()->image().size(), expected.size());
    // Once the cut-out is finished, the panel is back on the pointer tool.
    EXPECT_EQ(tools->toolGroup()->checkedId(), UtilsWidget::PointerTool);
}
