/*
 * Checks coloured marks over a scroll bar on two levels: the functions of HighlightMarks, called
 * with plain numbers and no widget, and a real bar inside a shown list view. Changes made on the
 * bar reach its child overlay, which rebuilds its cache later from the event loop, so the tests
 * process events before they look at paints or cache. Snapping is tested without waiting: the
 * timer's slot is called by hand and the animation is moved by setting its time. The last test
 * keeps using a bar whose overlay is gone.
 */
#include "HighlightMarks.h"
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPropertyAnimation>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <memory>

namespace {

TEST(HighlightMarks, LayoutTable)
{
    // 600 and 400 add up to 1000, which item width 100 divides into ten slots of 200 / 10 = 20 px.
    // Slot 3 begins 3 * 20 = 60 px into the groove, at 16 + 60 = 76, and its mark covers 77 to 96,
    // as a QRect made from two points includes both.
    const QRect groove(16, 5, 200, 10);
    const struct
    {
        const char *what;
        QList<int> positions;
        int itemWidth;
        // Above 0 it sets the number of slots in place of the item width: 20 slots are 10 px each,
        // so slot 3 begins at 16 + 30 = 46 and its mark covers 47 to 56.
        float visibleRange;
        // Per row, because a groove of 9 px leaves ten slots less than a pixel each, and then no
        // mark is laid out at all.
        QRect groove;
        QVector<QRect> expected;
    } cases[] = {
        {"ten slots", {3}, 100, 0, groove, {QRect(QPoint(77, 4), QPoint(96, 6))}},
        {"visible range wins", {3}, 100, 20, groove, {QRect(QPoint(47, 4), QPoint(56, 6))}},
        {"one rectangle each, ascending", {0, 1}, 100, 0, groove,
         {QRect(QPoint(17, 4), QPoint(36, 6)), QRect(QPoint(37, 4), QPoint(56, 6))}},
        {"groove narrower than the slots", {3}, 100, 0, QRect(16, 5, 9, 10), {}},
        {"no marks", {}, 100, 0, groove, {}},
        {"item width 0", {3}, 0, 0, groove, {}},
        {"no slot", {3}, 2000, 0.5f, groove, {}},
    };
    for (const auto &c : cases) {
        const QVector<HighlightMarks::Mark> marks = HighlightMarks::layout(c.positions, 600, 400, c.itemWidth,
                                                                           c.visibleRange, c.groove);
        QVector<QRect> rects;
        for (const HighlightMarks::Mark &mark : marks)
            rects.append(mark.rect);
        EXPECT_EQ(rects, c.expected) << c.what;
    }
}

TEST(HighlightMarks, PriorityDecidesThePaintedCategory)
{
    // Two categories on one position: the strictly higher wins.
    EXPECT_EQ(HighlightMarks::categories({{1, {5}}, {2, {5}}}, {{1, 3}, {2, 7}}).value(5), 2);
    // With the priorities swapped the other category wins, so neither the category number nor the
    // order of insertion decides.
    EXPECT_EQ(HighlightMarks::categories({{1, {5}}, {2, {5}}}, {{1, 7}, {2, 3}}).value(5), 1);
    // Equal priorities: exactly one entry, held by one of them.
    const QMap<int, int> equal = HighlightMarks::categories({{1, {5}}, {2, {5}}}, {{1, 4}, {2, 4}});
    EXPECT_EQ(equal.size(), 1);
    EXPECT_TRUE(equal.value(5) == 1 || equal.value(5) == 2);
    // Not above category 0's priority: the position stays with category 0.
    EXPECT_EQ(HighlightMarks::categories({{1, {5, 6}}}, {}).value(5), 0);
    // Category 1 only ties with category 0 here, 2 against 2, and a tie does not take the
    // position. QMap::value also gives 0 for a missing key, so this holds with or without an entry
    // for position 5.
    EXPECT_EQ(HighlightMarks::categories({{1, {5}}}, {{0, 2}, {1, 2}}).value(5), 0);
    EXPECT_TRUE(HighlightMarks::categories({}, {}).isEmpty());
    // Halves go away from zero on both sides.
    EXPECT_EQ(round2int(2.5), 3);
    EXPECT_EQ(round2int(-2.5), -3);
    EXPECT_EQ(round_(0.49), 0.0);
}

// A list view with the bar as its horizontal scroll bar, shown.
struct ListWithBar
{
    ListWithBar()
    {
        view.setStyle(fusion.get());
        bar = new HighlightScrollBar(Qt::Horizontal, &view);
        view.setHorizontalScrollBar(bar);
        view.setModel(&model);
        view.setFlow(QListView::LeftToRight);
        // Thirty items side by side are wider than the 300 px view, which gives the bar something
        // to scroll. The model owns the items.
        for (int i = 0; i < 30; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("item %1").arg(i)));
        view.resize(300, 120);
        view.show();
        // Delivers the show, layout and first paint events here, so that paints counted later come
        // from the test's own changes.
        QApplication::processEvents();
    }
    // A widget does not own the style it is given: the style outlives the view.
    std::unique_ptr<QStyle> fusion{QStyleFactory::create("Fusion")};
    QListView view;
    QStandardItemModel model;
    // Owned by the view, which setHorizontalScrollBar hands it to.
    HighlightScrollBar *bar;
};

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        // Lets the event go on to the watched widget; true would swallow the paint.
        return false;
    }
};

TEST(HighlightScrollBar, OverlayLiesOnTheBarAndFollowsIt)
{
    ListWithBar list;
    HighlightScrollBarOverlay *overlay = list.bar->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), list.bar);
    EXPECT_EQ(list.bar->widget(), &list.view);
    EXPECT_EQ(overlay->size(), list.bar->size());
    list.bar->resize(list.bar->width() + 30, list.bar->height());
    // Compared with no event processing in between: the overlay has to follow at once.
    EXPECT_EQ(overlay->size(), list.bar->size());
}

TEST(HighlightScrollBar, ChangesInOnePassGiveOnePaint)
{
    ListWithBar list;
    PaintCounter counter;
    list.bar->overlay()->installEventFilter(&counter);
    list.bar->setColor(0, Qt::red);
    list.bar->setWidth(10);
    list.bar->setVisibleRange(5);
    QApplication::processEvents();
    // Without a highlight there is nothing to draw, so these setters must not cause a repaint.
    EXPECT_EQ(counter.paints, 0);

    for (int i = 0; i < 50; ++i) {
        // The remainder runs through 0 to 6, so 50 calls name only 7 different positions, the size
        // expected of the cache below.
        list.bar->addHighlight(0, i % 7);
        list.bar->setPriority(0, 0);
    }
    EXPECT_TRUE(list.bar->overlay()->cacheUpdateScheduled);
    // Two passes, so that a paint requested while the first one updates the cache is delivered as
    // well.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_FALSE(list.bar->overlay()->cacheUpdateScheduled);
    EXPECT_EQ(list.bar->overlay()->cache.size(), 7);

    list.bar->removeAllHighlights();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(list.bar->overlay()->cache.isEmpty());
    // Removing the highlights leaves the category's colour in place for later ones.
    EXPECT_EQ(list.bar->overlay()->colors.value(0), QColor(Qt::red));
}

TEST(HighlightScrollBar, MarksArePaintedInTheirColour)
{
    ListWithBar list;
    list.bar->setColor(0, Qt::red);
    // An item as wide as the whole range plus one page makes a single slot, so the mark at
    // position 0 spans the groove.
    list.bar->setWidth(list.bar->maximum() + list.bar->pageStep());
    list.bar->addHighlight(0, 0);
    QApplication::processEvents();
    QImage image(list.bar->size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents; cleared first, red can only come from the overlay.
    image.fill(Qt::transparent);
    list.bar->overlay()->render(&image);
    const QRect groove = list.bar->overlayRect();
    // As in LayoutTable, a mark begins 1 px to the right of the groove's x and reaches one row
    // above and below its y, so this point lies inside it.
    EXPECT_EQ(image.pixelColor(groove.x() + 2, groove.y()), QColor(Qt::red));
}

TEST(HighlightScrollBar, Snapping)
{
    ListWithBar list;
    HighlightScrollBar *bar = list.bar;
    bar->setRange(0, 1000);
    EXPECT_EQ(bar->snapTimer()->interval(), 1000);
    EXPECT_TRUE(bar->snapTimer()->isSingleShot());
    // The animation does not exist before the first glide.
    EXPECT_EQ(bar->snapAnimation(), nullptr);

    const struct
    {
        int width;
        int position;
        // The next multiple of the width at or above the position: 7 / 3 = 2.33 goes up to 3,
        // which gives 9, while 300 is a multiple of 100 already and stays.
        int end;
    } glides[] = {{100, 250, 300}, {100, 300, 300}, {3, 7, 9}};
    for (const auto &c : glides) {
        bar->setWidth(c.width);
        bar->setSliderPosition(c.position);
        EXPECT_TRUE(bar->snapTimer()->isActive());
        // Called directly in place of the timeout, which would take a second to come.
        bar->slotScrollbarTimer();
        ASSERT_NE(bar->snapAnimation(), nullptr);
        EXPECT_EQ(bar->snapAnimation()->endValue().toInt(), c.end) << c.position;
        EXPECT_EQ(bar->snapAnimation()->duration(), 1000);
        // The glide's own steps do not restart the timer.
        bar->snapTimer()->stop();
        // Halfway through the 1000 ms, which moves the slider. The timer was stopped just before,
        // so only this step could have started it again.
        bar->snapAnimation()->setCurrentTime(500);
        EXPECT_FALSE(bar->snapTimer()->isActive());
        bar->slotStopAnimation();
        EXPECT_NE(bar->snapAnimation()->state(), QAbstractAnimation::Running);
    }

    // At the end of the range no glide starts.
    for (const int position : {1000, 999}) {
        // The width is still 3 from the last glide, and the animation exists since the loop above,
        // so its state can be read.
        bar->setSliderPosition(position);
        bar->slotScrollbarTimer();
        EXPECT_NE(bar->snapAnimation()->state(), QAbstractAnimation::Running) << position;
    }

    // Snapping off: nothing starts the timer.
    bar->slotStopAnimation();
    bar->snapping = false;
    bar->setSliderPosition(123);
    // Asks for the start directly, in addition to the slider move above.
    bar->slotStartAnimation();
    EXPECT_FALSE(bar->snapTimer()->isActive());
}

TEST(HighlightScrollBar, WithoutItsOverlayNothingHappens)
{
    ListWithBar list;
    // The bar lives on without its child, and overlay() must then give null and not the old
    // address.
    delete list.bar->overlay();
    EXPECT_EQ(list.bar->overlay(), nullptr);
    list.bar->setColor(0, Qt::red);
    list.bar->setWidth(5);
    list.bar->setVisibleRange(3);
    list.bar->setPriority(0, 1);
    list.bar->addHighlight(0, 1);
    list.bar->addHighlights(0, {2, 3});
    list.bar->removeHighlights(0);
    list.bar->removeAllHighlights();
    list.bar->resize(50, 20);
    list.bar->move(3, 3);
    list.bar->hide();
    list.bar->show();
    // Runs whatever the calls above left in the event queue. Apart from the null check, the test
    // passes by getting here without a crash.
    QApplication::processEvents();
}

} // namespace
