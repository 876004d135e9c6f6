// The split-view page: its two map views, equal halves of the main window, given sizes,
// laying both views out again, a handle dragged to the edge and odd orientations.
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "SplitViewPage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records every width and height a widget is given.
class SizeRecorder : public QObject
{
public:
    QList<QSize> sizes;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends a resize event only when the size really changes, so setting an unchanged size
        // adds no entry here.
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        // False lets the event go on to the widget, which still has to lay itself out.
        return false;
    }
};

class SplitViewPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Odd on purpose of the halves: 1201 / 2 gives 600 and 901 / 2 gives 450, both rounded
        // down.
        m_mainWindow.resize(1201, 901);
        m_mainWindow.show();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_mainWindow));
    }
    // Gives the splitter exactly `extent` pixels for its views along the orientation.
    void fit(Qt::Orientation orientation, int extent, int across = 400)
    {
        // The handle takes its pixels from the splitter's length. Without adding them, sizes
        // summing to `extent` would not fit and the splitter would adjust them.
        const int total = extent + m_page.splitter()->handleWidth();
        m_page.resize(orientation == Qt::Horizontal ? QSize(total, across) : QSize(across, total));
        // Lets pending layout requests run, so the splitter has its new length before a test sets
        // or reads sizes.
        QApplication::processEvents();
    }

    // Members are built in this order and destroyed in reverse: the page takes the window's
    // address, and it goes first while the window and the services still exist.
    QWidget m_mainWindow;
    MainWindowServices m_services;
    SplitViewPage m_page{ &m_mainWindow };
};

} // namespace

TEST_F(SplitViewPageTest, FormHasTwoFramelessViewsInAFlatLayout)
{
    EXPECT_EQ(m_page.objectName(), QStringLiteral("SplitViewPage"));
    auto *layout = m_page.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    QSplitter *splitter = m_page.splitter();
    EXPECT_EQ(splitter->objectName(), QStringLiteral("splitter"));
    EXPECT_EQ(m_page.orientation(), Qt::Horizontal);
    // With collapsible children the splitter could shrink a view to 0 at the end of a drag, which
    // NoViewCanBeDraggedToNothing rules out.
    EXPECT_FALSE(splitter->childrenCollapsible());
    ASSERT_EQ(splitter->count(), 2);
    const QPainter::RenderHints hints
        = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    const char *names[] = { "graphicsView", "graphicsView_2" };
    for (int i = 0; i < 2; ++i) {
        auto *view = qobject_cast<MainGraphicsView *>(splitter->widget(i));
        ASSERT_TRUE(view) << i;
        EXPECT_EQ(view->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(view->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(view->frameShadow(), QFrame::Plain);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
        // Masked with the three wanted hints, so further hints on the view do not fail the test.
        EXPECT_EQ(view->renderHints() & hints, hints);
    }
    EXPECT_EQ(m_page.graphicsView(), splitter->widget(0));
    EXPECT_EQ(m_page.graphicsView2(), splitter->widget(1));
}

TEST(SplitViewPageScale, LayoutSpacingAndMarginsFollowTheScale)
{
    // Spacing and margins start at 0, so a scaled page still has none.
    MainWindowServices services;
    // Set before the page is built, so its form is set up under scale 2.
    services.setScale(2.0);
    SplitViewPage page;
    auto *layout = page.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
}

TEST_F(SplitViewPageTest, EmptySizesGiveEqualHalvesOfTheMainWindow)
{
    const struct {
        Qt::Orientation orientation;
        int half;
    } cases[] = { { Qt::Vertical, 450 }, { Qt::Horizontal, 600 } };
    for (const auto &c : cases) {
        // Twice the half leaves room for exactly the expected sizes, for example 2 * 450 = 900 for
        // the vertical case. The splitter then has nothing to redistribute.
        fit(c.orientation, 2 * c.half);
        // An empty list asks the page to work out the sizes from the main window: its height for
        // vertical, its width for horizontal.
        m_page.setOrientation(c.orientation, {});
        EXPECT_EQ(m_page.orientation(), c.orientation);
        EXPECT_EQ(m_page.sizes(), QList<int>({ c.half, c.half })) << c.orientation;
    }
}

TEST_F(SplitViewPageTest, GivenSizesIgnoreTheWindow)
{
    // 300 + 500 fills the 800 pixels exactly, so the sizes read back unchanged. Halves of the
    // window would have been 600 each.
    fit(Qt::Horizontal, 800);
    m_page.setOrientation(Qt::Horizontal, { 300, 500 });
    EXPECT_EQ(m_page.sizes(), QList<int>({ 300, 500 }));
}

TEST_F(SplitViewPageTest, ResizingEndsAtTheSameSizesAfterTheFirstViewGrewByOne)
{
    fit(Qt::Horizontal, 800);
    m_page.setOrientation(Qt::Horizontal, { 300, 500 });
    SizeRecorder recorder;
    // Installed only after the sizes are set, so the recorder sees nothing but the resizes that
    // slotResizing causes.
    m_page.graphicsView()->installEventFilter(&recorder);
    m_page.slotResizing();
    EXPECT_EQ(m_page.sizes(), QList<int>({ 300, 500 }));
    QList<int> widths;
    for (const QSize &s : recorder.sizes)
        widths << s.width();
    // The final sizes equal the starting ones, so only the recorded events show that anything
    // happened. Going from 300 to 301 and back gives the view two real resize events, where
    // setting 300 again would give none.
    EXPECT_EQ(widths, QList<int>({ 301, 300 }));
}

TEST_F(SplitViewPageTest, NoViewCanBeDraggedToNothing)
{
    fit(Qt::Horizontal, 800);
    m_page.setOrientation(Qt::Horizontal, { 400, 400 });
    // Handle 1 lies between the two views. QSplitter also has a handle 0, but it is always hidden.
    QSplitterHandle *handle = m_page.splitter()->handle(1);
    ASSERT_TRUE(handle);
    const QPoint start = handle->rect().center();
    // Far left, then far right. The second drag starts from wherever the first one left the
    // handle.
    for (int target : { -5000, 5000 }) {
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            // The global position is worked out anew for each event, because the handle itself
            // moves during the drag.
            QMouseEvent e(type, local, handle->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Even this halfway step of 2500 pixels lies well beyond the 800 pixels shared by the
        // views.
        send(QEvent::MouseMove, start + QPoint(target / 2, 0), Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(target, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPoint(target, 0), Qt::NoButton);
        const QList<int> sizes = m_page.sizes();
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_GT(sizes[0], 0) << target;
        EXPECT_GT(sizes[1], 0) << target;
        EXPECT_GT(m_page.graphicsView()->width(), 0) << target;
        EXPECT_GT(m_page.graphicsView2()->width(), 0) << target;
        // Without this check the test would also pass if the handle ignored the events, since 400
        // and 400 are both above 0.
        EXPECT_NE(sizes, QList<int>({ 400, 400 })) << "the drag moved the handle";
    }
}

TEST_F(SplitViewPageTest, AnOrientationThatIsNeitherSetsNoSizes)
{
    fit(Qt::Horizontal, 800);
    m_page.setOrientation(Qt::Horizontal, { 300, 500 });
    // Qt::Horizontal is 1 and Qt::Vertical is 2, so 0 is neither. The sizes 100 + 700 also fill
    // the 800 pixels, so they would read back exactly if they were applied. Which sizes result
    // instead is left open.
    m_page.setOrientation(Qt::Orientation(0), { 100, 700 });
    EXPECT_NE(m_page.sizes(), QList<int>({ 100, 700 }));
}

TEST_F(SplitViewPageTest, InertOperationsChangeNothing)
{
    fit(Qt::Horizontal, 800);
    m_page.setOrientation(Qt::Horizontal, { 300, 500 });
    m_page.initialize();
    m_page.setMap(QStringLiteral("000000_020_01_01"));
    // The arguments have the form of QSplitter::splitterMoved, position and handle index. The slot
    // must not act on them: the first view stays at 300 and is not moved to 10.
    m_page.slotSplitterMoved(10, 1);
    EXPECT_EQ(m_page.sizes(), QList<int>({ 300, 500 }));
    EXPECT_EQ(m_page.orientation(), Qt::Horizontal);
}
