// The double-page preview over a real page picture: which map the mouse is over (odd-even
// rule, the first map id of overlapping frames), how the outline and the button row look
// for installed, missing and unknown maps, the wheel and drags that do nothing, the mouse
// leaving and the view resizing, and what a click and the buttons open.
#include "BoxAnswerer.h"
#include "BrowserPageFixture.h"
#include "ClickItem.h"
#include "ClickItem2.h"
#include "ClickItemGroup.h"
#include "DoublePageFixture.h"
#include "HighlightPolygonItem.h"
#include "MainGraphicsView.h"
#include "PreviewScene.h"
#include "WaitFor.h"

#include <QLabel>
#include <QWheelEvent>

namespace {

// SetUp() asks the catalogue for this page's frames and gets three, keyed by map ids that begin
// with this id, such as 570359_012_01.
const QString kPage = QStringLiteral("570359_012_a");
// Points on the page picture (its pixels; frames are drawn at half that size).
const QPointF kOnlyRivers(300, 300);
// Lies in the frames of both 012_01 and 012_02, so what is outlined here depends on the tie rule
// or on an outline already shown.
const QPointF kOverlap(800, 600);
const QPointF kOnlyStates(1200, 1000);
const QPointF kUnknown(1700, 200);
// On the picture but in no frame. Moving here drops the outline, so tests use it as a neutral
// starting point.
const QPointF kOutside(1800, 1000);

} // namespace

// Puts the scene in a real, shown view, sends made-up mouse events to its viewport and reads the
// outcome from the scene, the title label and the catalogue's view control.
class PreviewSceneTest : public BrowserProductTest<DoublePageProduct>
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a called function ends only that function. The wrapper makes
        // this SetUp() stop too, before it uses services that may not have been built.
        ASSERT_NO_FATAL_FAILURE(BrowserProductTest::SetUp());
        scene = std::make_unique<PreviewScene>(QString(), nullptr);
        scene->setMapManager(services.maps);
        scene->setViewControl(services.views);
        // The scene gets only the label's address. The label is a member declared before the
        // scene, so it outlives it.
        scene->mTitleLabel = &title;
        view = std::make_unique<MainGraphicsView>();
        // Qt drops moves without a held button for a widget that does not track the mouse, and
        // hovering consists of just such moves.
        view->setMouseTracking(true);
        view->setScene(scene.get());
        view->setResizeScene(scene.get());
        view->resize(1000, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        scene->setFileName(QDir::toNativeSeparators(product->pictureFile("570359_012_a")), true);
        scene->setFrames(product->catalogue.maps.getMapRectInfo(kPage));
        ASSERT_EQ(scene->frames().size(), 3);
        scene->update();
        // The picture is not in place when setFileName() returns. Its width of 2000 pixels in
        // getMapDimension() tells that it has arrived, and positions are taken from screenPos()
        // only after that.
        ASSERT_TRUE(waitFor([&] { return scene->getMapDimension().first == 2000; }, 60000));
    }
    void TearDown() override
    {
        // The view goes first because it refers to the scene twice, as its graphics scene and as
        // its resize scene. The services that the scene was given go last.
        view.reset();
        scene.reset();
        BrowserProductTest::TearDown();
    }

    // Two steps: screenPos() turns picture pixels into scene coordinates, and mapFromScene() turns
    // those into viewport pixels. Both are worked out anew on each call, so the point follows the
    // current scale.
    QPoint at(QPointF pixel) const { return view->mapFromScene(scene->screenPos(pixel)); }
    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The button is the one that changed, the held set is the state after the change: a left
        // release has LeftButton and then NoButton. sendEvent() returns after the handlers have
        // run, so direct effects can be checked at once.
        QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void moveTo(QPoint point) { mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton); }
    void hover(QPointF pixel)
    {
        // The detour is needed because a move inside the shown outline keeps it. Going straight
        // from kOnlyRivers to kOverlap would leave 012_02 outlined instead of finding 012_01.
        moveTo(at(kOutside));
        moveTo(at(pixel));
    }
    void click(QPoint point)
    {
        // Goes straight to the point, without the detour of hover(), so an outline and button row
        // already shown are still there for the press.
        moveTo(point);
        mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
    QPoint buttonAt(int id) const
    {
        // The row is placed beside the outlined frame, so this is useful only after a hover, and
        // the result must not be kept across another one.
        return view->mapFromScene(scene->buttons()->item(id)->sceneBoundingRect().center());
    }
    // A map counts as opened when its id has reached the catalogue's view control; no map view is
    // inspected.
    QString openedMap() const { return product->catalogue.views.mapId(); }
    bool outlined() const { return scene->highlight()->isVisible(); }

    QLabel title;
    std::unique_ptr<PreviewScene> scene;
    std::unique_ptr<MainGraphicsView> view;
};

TEST_F(PreviewSceneTest, TheMapUnderTheMouseIsOutlined)
{
    const struct {
        QPointF point;
        const char *map;
        const char *title;
        bool present;
        bool buttons;
        bool threeD;
    } cases[] = {
        {kOnlyRivers, "570359_012_02", "Europa – Flüsse", false, true, false},
        // Both frames hold the point: the first map id wins.
        {kOverlap, "570359_012_01", "Europa – Staaten", true, true, true},
        {kOnlyStates, "570359_012_01", "Europa – Staaten", true, true, true},
        // Not in the catalogue, so not on disk either: outlined, but no buttons.
        {kUnknown, "570359_012_09", "", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.map);
        hover(c.point);
        ASSERT_TRUE(outlined());
        EXPECT_EQ(scene->mapId(), QString::fromLatin1(c.map));
        const QPen pen = scene->highlight()->pen();
        // One flag decides pen and fill together: an installed map gets a red line of width 2 and
        // a clear inside, any other a black line of width 1 and a fill of alpha 64 out of 255.
        EXPECT_EQ(pen.color(), c.present ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_DOUBLE_EQ(pen.widthF(), c.present ? 2.0 : 1.0);
        EXPECT_EQ(scene->highlight()->brush().color().alpha(), c.present ? 0 : 64);
        EXPECT_EQ(title.text(), QString::fromUtf8(c.title));
        EXPECT_FALSE(title.isHidden());

        ClickItemGroup *row = scene->buttons();
        EXPECT_EQ(row->isVisible(), c.buttons);
        const MapRect frame = scene->frames().value(QString::fromLatin1(c.map));
        // The row sits 10 scene units right of and below the frame's top left corner. This is
        // checked for the unknown map too, although its row is hidden.
        EXPECT_EQ(row->pos(), scene->screenPos(QPointF(frame.rect.x, frame.rect.y)) + QPointF(10, 10));
        if (c.buttons) {
            // Favourite and download exclude each other: the first needs the map on disk, the
            // second is offered when it is not there.
            EXPECT_EQ(row->isItemVisible(PreviewScene::FavouriteButton), c.present);
            EXPECT_EQ(row->isItemVisible(PreviewScene::View3DButton), c.threeD);
            EXPECT_EQ(row->isItemVisible(PreviewScene::DownloadButton), !c.present);
        }
    }
    moveTo(at(kOutside));
    EXPECT_FALSE(outlined());
    EXPECT_FALSE(scene->buttons()->isVisible());
    EXPECT_TRUE(scene->mapId().isEmpty());
    EXPECT_TRUE(title.text().isEmpty());
}

TEST_F(PreviewSceneTest, MovingInsideTheOutlineKeepsIt)
{
    hover(kOnlyRivers);
    // From inside the outline of 012_02 into the overlap: no new hit test.
    title.setText(QStringLiteral("unverändert"));
    // A fresh search at this point would choose 012_01 and write its title over the marker text,
    // so either check would notice it.
    moveTo(at(kOverlap));
    EXPECT_EQ(scene->mapId(), QStringLiteral("570359_012_02"));
    EXPECT_EQ(title.text(), QStringLiteral("unverändert"));
    // This point is outside the frame of 012_02, which ends the hold. The new map is found
    // directly, without passing an empty spot.
    moveTo(at(kOnlyStates));
    EXPECT_EQ(scene->mapId(), QStringLiteral("570359_012_01"));
}

TEST_F(PreviewSceneTest, NeitherTheWheelNorADragMovesThePage)
{
    // Two opposite corners are compared, because a zoom around one of them would leave that one in
    // place.
    const QPointF origin = scene->screenPos(QPointF(0, 0));
    const QPointF corner = scene->screenPos(QPointF(2000, 1400));
    const QPoint middle = at(kOutside);
    // An angle delta of 480 is four notches of an ordinary wheel at 120 each.
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, middle + QPoint(120, 80), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, middle + QPoint(120, 80), Qt::LeftButton, Qt::NoButton);
    // A reaction might be queued instead of immediate. Events are run before the comparison, or
    // the test could pass merely by looking too early.
    QTest::qWait(0);
    scene->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->screenPos(QPointF(0, 0)), origin);
    EXPECT_EQ(scene->screenPos(QPointF(2000, 1400)), corner);
}

TEST_F(PreviewSceneTest, LeavingTheViewHidesEverything)
{
    hover(kOverlap);
    ASSERT_TRUE(outlined());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_FALSE(outlined());
    EXPECT_FALSE(scene->buttons()->isVisible());
    EXPECT_TRUE(title.text().isEmpty());
}

TEST_F(PreviewSceneTest, NoOutlineAndNoArrowsDuringAResize)
{
    hover(kOverlap);
    scene->beginResize();
    EXPECT_FALSE(outlined());
    EXPECT_FALSE(scene->leftArrow()->isVisible());
    EXPECT_FALSE(scene->rightArrow()->isVisible());
    // A move in the middle of the resize must not bring the outline back. The arrows return with
    // endResize() itself, while the outline is checked after another hover.
    hover(kOnlyStates);
    EXPECT_FALSE(outlined());
    scene->endResize();
    EXPECT_TRUE(scene->leftArrow()->isVisible());
    EXPECT_TRUE(scene->rightArrow()->isVisible());
    hover(kOnlyStates);
    EXPECT_TRUE(outlined());
}

TEST_F(PreviewSceneTest, AClickOpensTheOutlinedMapAfterTheEvent)
{
    hover(kOnlyStates);
    const QString before = openedMap();
    click(at(kOnlyStates));
    EXPECT_EQ(openedMap(), before); // posted, not yet run
    ASSERT_TRUE(waitFor([&] { return openedMap() == QStringLiteral("570359_012_01"); }, 10000));

    // Without an outline a click opens nothing.
    product->catalogue.views.setMapId(before);
    moveTo(at(kOutside));
    click(at(kOutside));
    // Lets a posted opening run if there is one; without this the unchanged id would prove
    // nothing.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(openedMap(), before);
}

TEST_F(PreviewSceneTest, AMapTheCatalogueDoesNotKnowIsExplainedInPlainText)
{
    // Must exist before the click: it answers the box with Ok and records its title, text and text
    // format for the checks below.
    BoxAnswerer answerer({QMessageBox::Ok});
    const QString before = openedMap();
    hover(kUnknown);
    click(at(kUnknown));
    ASSERT_TRUE(waitFor([&] { return answerer.texts.size() == 1; }, 30000));
    EXPECT_EQ(answerer.titles.value(0), QStringLiteral("Information"));
    EXPECT_TRUE(answerer.texts.value(0).startsWith(QStringLiteral("Für die Karte \"")));
    EXPECT_EQ(answerer.formats.value(0), Qt::PlainText);
    EXPECT_EQ(openedMap(), before);
}

TEST_F(PreviewSceneTest, TheFavouriteButtonTogglesTheOutlinedMap)
{
    const QString map = QStringLiteral("570359_012_01");
    VLMapManager &maps = product->catalogue.maps;
    // Adding asks nothing, so the first case has no answer and expects no box. Removing asks once,
    // and No keeps the favourite.
    const struct {
        bool favourite;
        QMessageBox::StandardButton answer;
        bool after;
    } cases[] = {
        {false, QMessageBox::NoButton, true},
        {true, QMessageBox::No, true},
        // The box's leave hides the outline while it is open: the map outlined at the
        // click is removed all the same.
        {true, QMessageBox::Yes, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The starting state is set before the hover, and the assertion on the highlight confirms
        // that the button shows it before it is clicked.
        if (c.favourite)
            maps.addToFavoriten(map);
        else
            maps.removeFromFavoriten(map);
        hover(kOnlyStates);
        ClickItem *favourite = scene->buttons()->item(PreviewScene::FavouriteButton);
        ASSERT_EQ(favourite->isHighlighted(), c.favourite);
        LateAnswerer answerer(c.answer, [&] {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(view->viewport(), &leave);
            return true;
        });
        click(buttonAt(PreviewScene::FavouriteButton));
        EXPECT_EQ(answerer.boxes, c.favourite ? 1 : 0);
        EXPECT_EQ(maps.isFavorit(map), c.after);
        EXPECT_EQ(favourite->isHighlighted(), c.after);
    }
}

TEST_F(PreviewSceneTest, The3DAndDownloadButtonsOpenTheMapAfterTheEvent)
{
    BoxAnswerer answerer({QMessageBox::Ok});
    hover(kOnlyStates);
    ASSERT_TRUE(scene->buttons()->isItemVisible(PreviewScene::View3DButton));
    const QString before = openedMap();
    click(buttonAt(PreviewScene::View3DButton));
    EXPECT_EQ(openedMap(), before);
    ASSERT_TRUE(waitFor([&] { return openedMap() == QStringLiteral("570359_012_01"); }, 10000));

    // Puts the old id back so that the download button's effect can be told from that of the 3D
    // button.
    product->catalogue.views.setMapId(before);
    hover(kOnlyRivers);
    ASSERT_TRUE(scene->buttons()->isItemVisible(PreviewScene::DownloadButton));
    click(buttonAt(PreviewScene::DownloadButton));
    EXPECT_EQ(openedMap(), before);
    ASSERT_TRUE(waitFor([&] { return openedMap() == QStringLiteral("570359_012_02"); }, 10000));
}
