/*
 * Checks the geometry, timer and painting of a busy wheel without waiting for real time. Tests
 * that turn the wheel start it, hand it timer events through tick() and read back its angle.
 * Painting is checked by rendering the widget into a transparent image and sampling single pixels.
 * The expected positions come from the same wheel() measures that the first test pins to fixed
 * numbers.
 */
#include "QProgressIndicator.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace {

QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// Delivers one timer event synchronously, carrying the id of the timer the wheel really
// registered, so a turn needs no event loop and no 40 ms wait. Without a running timer the event
// carries id 0.
void tick(QProgressIndicator &indicator)
{
    const auto timers = timersOf(&indicator);
    QTimerEvent event(timers.isEmpty() ? 0 : timers.first().timerId);
    QCoreApplication::sendEvent(&indicator, &event);
}

QImage render(QProgressIndicator &indicator)
{
    QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels the wheel doesn't paint stay
    // transparent and can be compared with 0.
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(BusyIndicator, WheelMeasures)
{
    struct Case {
        QSize size;
        int outer, inner, barLength, barWidth, corner;
        QPoint centre;
        int barLeft;
    };
    // The bar's length is outer minus inner, and its width is a share of that length, cut to a
    // whole number. For 100 × 100 this is 49 - 18 = 31 and 0.23 * 31 = 7.13, so 7; for 32 × 32 it
    // is 0.35 * 10 = 3.5, so 3. The bar starts half its width left of zero: 7 / 2 gives -3.
    const Case cases[] = {
        {{20, 20}, 9, 3, 6, 2, 1, {9, 9}, -1},
        // Above 32 pixels the bars get slimmer: 0.23 of their length instead of 0.35.
        {{40, 40}, 19, 7, 12, 2, 1, {19, 19}, -1},
        {{32, 32}, 15, 5, 10, 3, 1, {15, 15}, -1},
        {{100, 100}, 49, 18, 31, 7, 3, {49, 49}, -3},
        // The smaller side decides; the centre is the widget's.
        {{60, 20}, 9, 3, 6, 2, 1, {29, 9}, -1},
    };
    for (const Case &c : cases) {
        const QProgressIndicator::Wheel w = QProgressIndicator::wheel(c.size);
        EXPECT_EQ(w.outer, c.outer) << c.size.width();
        EXPECT_EQ(w.inner, c.inner) << c.size.width();
        EXPECT_EQ(w.barLength, c.barLength) << c.size.width();
        EXPECT_EQ(w.barWidth, c.barWidth) << c.size.width();
        EXPECT_EQ(w.corner, c.corner) << c.size.width();
        EXPECT_EQ(w.centre, c.centre) << c.size.width();
        EXPECT_EQ(w.bar, QRect(c.barLeft, -c.outer, c.barWidth, c.barLength)) << c.size.width();
    }
}

TEST(BusyIndicator, SizeFollowsTheScale)
{
    for (const double scale : {1.0, 1.5, 1.25}) {
        TestServices services(scale);
        QProgressIndicator indicator;
        // The side grows with the scale: 20, 30 and 25 pixels for 1.0, 1.5 and 1.25.
        const int side = int(20 * scale);
        EXPECT_EQ(indicator.sizeHint(), QSize(side, side)) << scale;
        EXPECT_EQ(indicator.heightForWidth(33), 33);
        EXPECT_EQ(indicator.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(indicator.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(indicator.focusPolicy(), Qt::NoFocus);
    }
}

TEST(BusyIndicator, EachTickTurnsThirtyDegrees)
{
    QProgressIndicator indicator;
    EXPECT_FALSE(indicator.isAnimated());
    EXPECT_TRUE(timersOf(&indicator).isEmpty());
    indicator.startAnimation();
    ASSERT_EQ(timersOf(&indicator).size(), 1);
    EXPECT_EQ(timersOf(&indicator).at(0).interval, 40);
    // Thirteen ticks go once past the full circle: the twelfth brings the angle back to 0, the
    // thirteenth to 30.
    for (int i = 1; i <= 13; ++i) {
        tick(indicator);
        EXPECT_EQ(indicator.angle(), (30 * i) % 360) << i;
    }
}

TEST(BusyIndicator, RestartResetsTheAngleAndKeepsTheTimer)
{
    QProgressIndicator indicator;
    indicator.startAnimation();
    // The id tells a timer that was kept from one that was stopped and started anew with the same
    // interval.
    const int id = timersOf(&indicator).at(0).timerId;
    tick(indicator);
    tick(indicator);
    ASSERT_EQ(indicator.angle(), 60);
    indicator.startAnimation();
    EXPECT_EQ(indicator.angle(), 0);
    ASSERT_EQ(timersOf(&indicator).size(), 1);
    EXPECT_EQ(timersOf(&indicator).at(0).timerId, id);

    indicator.stopAnimation();
    EXPECT_FALSE(indicator.isAnimated());
    EXPECT_TRUE(timersOf(&indicator).isEmpty());
}

TEST(BusyIndicator, DelayRestartsOnlyARunningTimer)
{
    QProgressIndicator indicator;
    indicator.setAnimationDelay(100);
    EXPECT_EQ(indicator.animationDelay(), 100);
    // Setting a delay on a stopped wheel only stores it; the next start uses it for the timer's
    // interval.
    EXPECT_TRUE(timersOf(&indicator).isEmpty());
    EXPECT_FALSE(indicator.isAnimated());

    indicator.startAnimation();
    EXPECT_EQ(timersOf(&indicator).at(0).interval, 100);
    indicator.setAnimationDelay(25);
    ASSERT_EQ(timersOf(&indicator).size(), 1);
    EXPECT_EQ(timersOf(&indicator).at(0).interval, 25);
    EXPECT_TRUE(indicator.isAnimated());
}

TEST(BusyIndicator, StoppedWheelPaintsOnlyWhenAskedTo)
{
    QProgressIndicator indicator;
    indicator.resize(100, 100);
    indicator.setColor(QColor(0, 0, 255));
    indicator.startAnimation();
    // Three ticks leave the wheel at 90 degrees, so bar 0 points right and not up, which shows
    // that painting uses the last angle.
    for (int i = 0; i < 3; ++i)
        tick(indicator);
    indicator.stopAnimation();
    ASSERT_EQ(indicator.angle(), 90);

    const QImage blank = render(indicator);
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), 0u) << x << "," << y;

    indicator.setDisplayedWhenStopped(true);
    const QImage wheel = render(indicator);
    // The middle of each bar, laid out from the last angle: bar 0 opaque, each further
    // bar 30 degrees back and one twelfth more transparent.
    const QProgressIndicator::Wheel w = QProgressIndicator::wheel(indicator.size());
    // The radius halfway along a bar is (49 + 18) / 2 = 33.5. Bar 0 at 90 degrees is therefore
    // sampled at x = 49 + 33.5, rounded to 83, and y = 49.
    const double radius = (w.outer + w.inner) / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double radians = (indicator.angle() - 30 * i) * M_PI / 180;
        const int x = int(std::lround(w.centre.x() + radius * std::sin(radians)));
        const int y = int(std::lround(w.centre.y() - radius * std::cos(radians)));
        const QRgb pixel = wheel.pixel(x, y);
        // The expected alpha is 255 for bar 0, 191.25 for bar 3 and 21.25 for bar 11; the
        // tolerance of 4 absorbs rounding in the painting.
        EXPECT_NEAR(qAlpha(pixel), 255 * (12 - i) / 12.0, 4) << "bar " << i;
        EXPECT_EQ(qRed(pixel), 0) << "bar " << i;
    }
}

} // namespace
