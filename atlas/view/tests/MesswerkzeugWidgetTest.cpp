// The measuring tool's windows: fading with the zoom level, the size of a window around
// its zoomed symbol, folding by its button, showing by index, centring, the shortened
// title, releasing the windows, and that folding leaves nothing behind on screen.
#include "GraphicsItemTypes.h"
#include "Messwerkzeug.h"
#include "MesswerkzeugItem2.h"
#include "OverlayTestSupport.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A distance ruler: white with black ticks every 10 pixels.
QPixmap ruler(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawLine(0, height - 1, width, height - 1);
    // Ticks at multiples of 50 run the full height, the others half of it.
    for (int x = 0; x < width; x += 10)
        painter.drawLine(x, height - 1, x, x % 50 == 0 ? 0 : height / 2);
    return QPixmap::fromImage(image);
}

// New windows are hidden but already sized and placed, so tests that check only geometry do not
// show them. press() needs a shown window, since a scene delivers mouse events to visible items
// only.
class MeasuringTool : public testing::Test
{
protected:
    void SetUp() override { loadOverlayColours(); }
    void TearDown() override { SCol::reset(); }

    void press(QGraphicsScene &scene, QPointF at)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        // The map scene leaves events alone that someone has taken already.
        event.setAccepted(false);
        QApplication::sendEvent(&scene, &event);
        // The release names the left button and leaves none held, which makes the scene give up
        // its mouse grabber. Without it the next press would still go to the item pressed before.
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(at);
        release.setButton(Qt::LeftButton);
        release.setAccepted(false);
        QApplication::sendEvent(&scene, &release);
    }
    static QList<bool> shown(const Messwerkzeug &tool)
    {
        QList<bool> out;
        for (const MesswerkzeugItem2 *item : tool.items())
            out << item->isVisible();
        return out;
    }

    OverlayServices services;
};

TEST_F(MeasuringTool, WindowsFadeOutAtVeryLargeAndVerySmallZoom)
{
    // The values fit a fade of 4 per unit of zoom above 1.6 and below 0.4: 1 - 4 * (1.7 - 1.6) =
    // 0.6, reaching 0 at 1.85 and 0.15. The zooms are floats, hence the tolerance in the
    // comparison.
    const struct {
        float zoom;
        qreal opacity;
    } cases[] = { { 1.0f, 1 }, { 1.7f, 0.6 }, { 1.85f, 0 }, { 2.0f, 0 }, { 0.3f, 0.6 }, { 0.15f, 0 },
                  { 0.05f, 0 }, { 0.4f, 1 }, { 0.75f, 1 }, { 1.6f, 1 } };
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 40), 1);
    for (const auto &c : cases) {
        scene.zoomTo(c.zoom);
        EXPECT_NEAR(tool.items().first()->opacity(), c.opacity, 1e-5) << c.zoom;
    }
}

// At zoom 0.5 the 200 x 40 ruler is 100 x 20. A border of 2 on each side and a title bar of 25
// make the window 104 x 49 and put the symbol at (2, 27). Folding takes away the symbol's 20 and
// leaves a height of 29.
TEST_F(MeasuringTool, WindowFitsTheZoomedSymbolAndFolds)
{
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 40), 0.5f);
    MesswerkzeugItem2 *window = tool.items().first();
    EXPECT_EQ(window->type(), QGraphicsItem::UserType + 24);
    EXPECT_EQ(window->zValue(), 850);
    EXPECT_FALSE(window->isVisible()) << "new windows wait to be shown";
    EXPECT_EQ(window->pos(), QPointF(800 - 12 - 104, 600 - 12 - 49)) << "in the bottom right corner";
    EXPECT_TRUE(window->flags().testFlag(QGraphicsItem::ItemIsMovable));
    EXPECT_TRUE(window->flags().testFlag(QGraphicsItem::ItemIsFocusable));
    EXPECT_EQ(window->boundingRect(), QRectF(0, 0, 104, 49));
    EXPECT_EQ(window->symbolItem()->pos(), QPointF(2, 27));

    tool.showMessItems(true);
    const QRectF button = window->foldButtonRect();
    ASSERT_FALSE(button.isEmpty());
    press(scene, window->mapToScene(button.center()));
    EXPECT_EQ(window->boundingRect(), QRectF(0, 0, 104, 29)) << "folded: title bar only";
    EXPECT_EQ(window->pos(), QPointF(684, 539)) << "a press without moving does not drag";
    press(scene, window->mapToScene(button.center()));
    EXPECT_EQ(window->boundingRect(), QRectF(0, 0, 104, 49));
    press(scene, window->mapToScene(QPointF(50, 35)));
    EXPECT_EQ(window->boundingRect(), QRectF(0, 0, 104, 49)) << "a press on the symbol does not fold";

    // Folded windows keep their state through zoom steps; the width follows the symbol.
    window->setFolded(true);
    scene.zoomTo(1);
    EXPECT_EQ(window->boundingRect(), QRectF(0, 0, 204, 29));
}

// Border and title bar grow with s, from 2 to 3 and from 25 to 37.5, while the symbol stays 100 x
// 20 because its size follows the zoom alone.
TEST_F(MeasuringTool, ScaleMultipliesTheFrame)
{
    services.setScale(1.5);
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 40), 0.5f);
    EXPECT_EQ(tool.items().first()->boundingRect(), QRectF(0, 0, 100 + 6, 20 + 37.5 + 6));
    EXPECT_EQ(tool.items().first()->symbolItem()->pos(), QPointF(3, 40.5));
}

// Called with a bool alone, showMessItems() acts on all windows; with an index before it, on one.
// The indices 3 and -1 lie just outside the three windows and must change nothing.
TEST_F(MeasuringTool, ShowsWindowsByIndexAndIgnoresOthers)
{
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    for (int i = 0; i < 3; ++i)
        tool.setMessItem(ruler(100 + 20 * i, 30), 1);
    tool.showMessItems(1, true);
    EXPECT_EQ(shown(tool), QList<bool>({ false, true, false }));
    tool.showMessItems(3, true);
    tool.showMessItems(-1, true);
    EXPECT_EQ(shown(tool), QList<bool>({ false, true, false }));
    tool.showMessItems(true);
    EXPECT_EQ(shown(tool), QList<bool>({ true, true, true }));
    tool.showMessItems(0, false);
    EXPECT_EQ(shown(tool), QList<bool>({ false, true, true }));
}

TEST_F(MeasuringTool, RepositionPutsTheWindowsInTheCornerAwayFromTheMiddle)
{
    for (const float zoom : { 0.5f, 1.0f, 1.5f }) {
        SCOPED_TRACE(zoom);
        OverlayScene scene(1000, 700);
        Messwerkzeug tool(&scene, nullptr);
        tool.setMessItem(ruler(200, 40), zoom);
        tool.setMessItem(ruler(80, 60), zoom);
        tool.items().at(0)->setPos(5, 5);
        tool.items().at(1)->setPos(900, 20);
        // reposition(false) leaves the places alone, while reposition(true) also gathers windows
        // that were moved. At zoom 1 the first window, 204 x 69, ends at (988, 688) and begins at
        // y = 619, so the second ends at 607.
        tool.reposition(false);
        EXPECT_EQ(tool.items().at(0)->pos(), QPointF(5, 5));
        tool.reposition(true);
        const QRectF first = tool.items().at(0)->sceneBoundingRect();
        const QRectF second = tool.items().at(1)->sceneBoundingRect();
        EXPECT_EQ(first.bottomRight(), QPointF(1000 - 12, 700 - 12));
        EXPECT_EQ(second.right(), 1000 - 12);
        EXPECT_EQ(second.bottom(), first.top() - 12) << "stacked, not overlapping";
        // A found place is shown in the middle of the view: no window lies over it.
        for (const QRectF &window : { first, second })
            EXPECT_FALSE(window.contains(QPointF(500, 350)));
        EXPECT_TRUE(scene.sceneRect().contains(first) && scene.sceneRect().contains(second));
    }
}

// Stands for a dated map's time slider: a panel of its type and size in the lower right.
class SliderPanel : public QGraphicsRectItem
{
public:
    SliderPanel() : QGraphicsRectItem(0, 0, 330, 104) {}
    // The class is local to this test, so its type and its place in the scene are what the tool
    // can recognise it by.
    int type() const override { return GraphicsItemType::TimesliderItem; }
};

TEST_F(MeasuringTool, WindowsStandAboveTheTimeSliderInTheirCorner)
{
    OverlayScene scene(1000, 700);
    auto *slider = new SliderPanel;
    scene.addItem(slider);
    slider->setPos(1000 - 345, 700 - 153);
    Messwerkzeug tool(&scene, nullptr);
    // The slider must be in the scene before this call, because setMessItem() already picks the
    // window's place. The edges are compared through sceneBoundingRect(), which for a rectangle
    // item includes half the width of its pen.
    tool.setMessItem(ruler(200, 40), 1.0f);
    const MesswerkzeugItem2 *window = tool.items().first();
    EXPECT_EQ(window->sceneBoundingRect().bottom(), slider->sceneBoundingRect().top() - 12);
    EXPECT_EQ(window->sceneBoundingRect().right(), 1000 - 12);
    // A hidden slider, or one the user moved to the top of the view, leaves the corner free.
    slider->hide();
    tool.reposition(true);
    EXPECT_EQ(window->sceneBoundingRect().bottomRight(), QPointF(1000 - 12, 700 - 12));
    slider->show();
    slider->setPos(1000 - 345, 20);
    tool.reposition(true);
    EXPECT_EQ(window->sceneBoundingRect().bottomRight(), QPointF(1000 - 12, 700 - 12));
}

// Stands for the publisher's logo: an item of its type that keeps to the bottom right
// corner of the view when the view changes its size, as the map scene keeps it.
class LogoPanel : public QGraphicsRectItem
{
public:
    explicit LogoPanel(QGraphicsScene *scene) : QGraphicsRectItem(0, 0, 120, 60)
    {
        // The scene takes ownership of the panel and is also the context of the connection, which
        // ends with it. The test creates the logo before the tool: Qt calls slots in the order
        // they were connected, so the logo has moved before anything connected later looks at its
        // place.
        scene->addItem(this);
        follow(scene->sceneRect());
        QObject::connect(scene, &QGraphicsScene::sceneRectChanged, scene, [this](const QRectF &rect) { follow(rect); });
    }
    int type() const override { return GraphicsItemType::LogoItem; }

private:
    // In a scene of 1000 x 600 this gives (855, 540), which is 25 away from the right edge and
    // flush with the bottom.
    void follow(const QRectF &rect) { setPos(rect.width() - 120 - 25, rect.height() - 60); }
};

// After the main window is resized, the view's corner and the logo in it move: the windows
// stand above the logo in the new corner, until the user moves one.
TEST_F(MeasuringTool, WindowsFollowTheCornerWhenTheViewIsResized)
{
    OverlayScene scene(1600, 900);
    auto *logo = new LogoPanel(&scene);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 40), 1.0f);
    tool.setMessItem(ruler(80, 60), 1.0f);
    // A smaller view, a larger one and the first size again make the corner move both ways. No
    // window has been moved by hand yet, which is what lets them follow.
    for (const QSizeF &size : { QSizeF(1000, 600), QSizeF(1900, 1100), QSizeF(1600, 900) }) {
        SCOPED_TRACE(size.width());
        scene.setSceneRect(QRectF(QPointF(0, 0), size));
        const QRectF first = tool.items().at(0)->sceneBoundingRect();
        EXPECT_EQ(first.bottom(), logo->sceneBoundingRect().top() - 12) << "above the logo";
        EXPECT_EQ(first.right(), size.width() - 12);
        for (const MesswerkzeugItem2 *window : tool.items()) {
            EXPECT_FALSE(window->sceneBoundingRect().intersects(logo->sceneBoundingRect()));
            EXPECT_TRUE(scene.sceneRect().contains(window->sceneBoundingRect()));
        }
    }
    tool.items().at(1)->setPos(100, 80);
    scene.setSceneRect(0, 0, 1200, 700);
    EXPECT_EQ(tool.items().at(1)->pos(), QPointF(100, 80)) << "moved by the user";
}

// At zoom 1.5 the window is 304 x 89 instead of 204 x 69, so keeping its lower right corner at
// (988, 688) shifts its position from (784, 619) to (684, 599). After setPos() it is the upper
// left corner that stays.
TEST_F(MeasuringTool, ZoomKeepsAnUntouchedWindowInItsCornerAndAMovedOneWhereItIs)
{
    OverlayScene scene(1000, 700);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 40), 1.0f);
    const MesswerkzeugItem2 *window = tool.items().first();
    scene.zoomTo(1.5f);
    EXPECT_EQ(window->sceneBoundingRect().bottomRight(), QPointF(1000 - 12, 700 - 12)) << "grown, still inside";
    tool.items().first()->setPos(100, 80);
    scene.zoomTo(0.8f);
    EXPECT_EQ(window->pos(), QPointF(100, 80));
}

TEST_F(MeasuringTool, TitleIsShortenedToTheRoomOfTheTitleBar)
{
    const QString title = QStringLiteral("Symbol-Messwerkzeug");
    const QFontMetricsF metrics(MesswerkzeugItem2::titleFont());
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    // The frame adds 4 to the symbol's width and 30 of the title bar are not open to the title.
    // This window thus has int(advance) + 14 of room, enough even though int() cuts off a
    // fraction; the second has 84 - 30 = 54.
    const int wide = int(metrics.horizontalAdvance(title)) + 40;
    tool.setMessItem(ruler(wide, 20), 1);
    tool.setMessItem(ruler(80, 20), 1);
    EXPECT_EQ(tool.items().at(0)->shownTitle(), title);
    const QString shortened = tool.items().at(1)->shownTitle();
    EXPECT_TRUE(shortened.endsWith(QChar(0x2026))) << shortened.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shortened), 84 - 30);
}

TEST_F(MeasuringTool, ResetReleasesTheWindows)
{
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.reset();
    EXPECT_TRUE(tool.items().isEmpty());
    tool.setMessItem(ruler(200, 40), 1);
    tool.setMessItem(ruler(100, 40), 1);
    // QPointer turns null when its object is deleted, so the check below proves that reset()
    // deletes the window itself and does not leave that to the event loop. The zoom step and
    // reposition() afterwards would reach a window the tool still held.
    const QPointer<MesswerkzeugItem2> first = tool.items().first();
    tool.reset();
    EXPECT_TRUE(tool.items().isEmpty());
    EXPECT_TRUE(first.isNull()) << "removed windows are released";
    EXPECT_TRUE(scene.items().isEmpty());
    scene.zoomTo(0.3f);
    tool.reposition(true);
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST_F(MeasuringTool, AToolOutlivingItsSceneLeavesTheWindowsToIt)
{
    // A scene deletes its items when it goes, which leaves the tool with windows that no longer
    // exist. Neither reset() nor the tool's destructor, which here also runs after the scene is
    // gone, may delete them again.
    auto scene = std::make_unique<OverlayScene>(800, 600);
    Messwerkzeug tool(scene.get(), nullptr);
    tool.setMessItem(ruler(200, 40), 1);
    const QPointer<MesswerkzeugItem2> window = tool.items().first();
    scene.reset();
    EXPECT_TRUE(window.isNull());
    tool.reset();
    EXPECT_TRUE(tool.items().isEmpty());
}

// A picture that cannot be loaded counts as a symbol of size 0 x 0. The window is added all the
// same, 2 + 2 wide and 25 + 4 high, so a failed load does not shift the indices of later windows.
TEST_F(MeasuringTool, AMissingFileGivesATitleBarOnly)
{
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(QStringLiteral("/nonexistent/lineal.png"), 1);
    ASSERT_EQ(tool.items().size(), 1);
    EXPECT_EQ(tool.items().first()->boundingRect(), QRectF(0, 0, 4, 29));
}

TEST_F(MeasuringTool, FoldingLeavesNoTraces)
{
    OverlayScene scene(800, 600);
    Messwerkzeug tool(&scene, nullptr);
    tool.setMessItem(ruler(200, 120), 1);
    tool.showMessItems(true);
    QCoreApplication::processEvents();
    IncrementalPicture picture(&scene);
    MesswerkzeugItem2 *window = tool.items().first();
    press(scene, window->mapToScene(window->foldButtonRect().center()));
    // The comparison means something only if the window did fold, from 204 x 149 to 204 x 29,
    // uncovering a strip of 120 that must be repainted. Had the press missed, the two pictures
    // would be equal as well.
    ASSERT_TRUE(window->isFolded());
    QCoreApplication::processEvents();
    EXPECT_TRUE(picture.image() == IncrementalPicture::fresh(&scene));
}

} // namespace
