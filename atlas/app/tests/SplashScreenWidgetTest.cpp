/*
 * Checks the splash window from outside: its size and place, its window flags and attributes, its
 * signals, and the pixels it really paints. Each test first creates a TestServices, which has to
 * outlive the SplashScreen built after it. Pictures are black, so that light or reddish pixels can
 * come only from the message text. Text is then found by counting or bounding such pixels, either
 * on the screen or in an image from grab().
 */
#include "MouseEvents.h"
#include "PaintedPixels.h"
#include "SplashScreen.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Seventy percent of this screen is 1344 by 756, the box that the expected sizes below are fitted
// into.
const QRect fullHd(0, 0, 1920, 1080);

// A picture with alpha is half transparent: an opaque one would lose its alpha channel
// on the way to a pixmap.
QPixmap picture(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(0, 0, 0, 128) : QColor(Qt::black));
    return QPixmap::fromImage(image);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // The counter does not own the widget; Qt drops the event filter by itself when either object
    // is destroyed.
    explicit PaintCounter(QObject *watched) { watched->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints as usual while being
        // counted.
        return false;
    }
};

// What the window system holds of the window, without running the event loop.
QImage onScreen(QWidget *widget)
{
    return widget->screen()->grabWindow(widget->winId()).toImage();
}

TEST(SplashScreen, ScalesIntoSeventyPercentOfTheScreenAndCentres)
{
    struct Case {
        const char *what;
        QPixmap pixmap;
        double scale;
        QRect screen;
        QSize shown;
        QRect window;
    };
    // The smaller of the two ratios decides, which keeps the proportions. For 4000 by 1000 these
    // are 1344/4000 = 0.336 and 756/1000 = 0.756, giving 1344 by 336 at x = (1920 - 1344) / 2 =
    // 288 and y = (1080 - 336) / 2 = 372. A null picture gives a window of 800 by 600 times the
    // scale, so 1200 by 900 at 1.5. On the second screen its left edge is added: 1920 + (1280 -
    // 896) / 2 = 2112.
    const Case cases[] = {
        {"wide picture reduced", picture(4000, 1000, false), 1.0, fullHd, {1344, 336}, {288, 372, 1344, 336}},
        {"small picture enlarged", picture(400, 300, true), 1.0, fullHd, {1008, 756}, {456, 162, 1008, 756}},
        {"null picture at scale 1.5", QPixmap(), 1.5, fullHd, {0, 0}, {360, 90, 1200, 900}},
        {"null picture at scale 1", QPixmap(), 1.0, fullHd, {0, 0}, {560, 240, 800, 600}},
        // Odd sizes: the centre is found with integer division on a second screen.
        {"second screen", picture(4000, 1000, false), 1.0, {1920, 0, 1280, 1024}, {896, 224},
         {2112, 400, 896, 224}},
    };
    for (const Case &c : cases) {
        // The scale comes from the services, so they are created anew for each case and before the
        // splash.
        TestServices services(c.scale);
        SplashScreen splash;
        splash.setPixmap(c.pixmap, c.screen);
        EXPECT_EQ(splash.pixmap().size(), c.shown) << c.what;
        EXPECT_EQ(splash.pixmap().isNull(), c.pixmap.isNull()) << c.what;
        EXPECT_EQ(splash.geometry(), c.window) << c.what;
    }
}

TEST(SplashScreen, TakesTheGeometryOfItsOwnScreen)
{
    TestServices services;
    const QPixmap wide = picture(4000, 1000, false);
    SplashScreen splash(wide);
    SplashScreen placed;
    // The same picture placed with an explicit screen rectangle serves as the expected result, so
    // the test does not depend on the size of the screen it runs on.
    placed.setPixmap(wide, splash.screen()->geometry());
    EXPECT_FALSE(splash.pixmap().isNull());
    EXPECT_EQ(splash.geometry(), placed.geometry());
}

TEST(SplashScreen, AlphaChannelMakesTheBackgroundTranslucent)
{
    TestServices services;
    SplashScreen splash(picture(400, 300, true));
    EXPECT_TRUE(splash.testAttribute(Qt::WA_TranslucentBackground));
    // The attribute must follow each new picture, so an opaque one has to clear what the
    // translucent one set.
    splash.setPixmap(picture(400, 300, false));
    EXPECT_FALSE(splash.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(SplashScreen, FramelessToolWindowOnTop)
{
    TestServices services;
    SplashScreen splash;
    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // Window types share bits: Qt::Tool contains those of Qt::Popup and Qt::Dialog. Testing single
    // bits would therefore not tell them apart, so the whole masked type is compared.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
}

TEST(SplashScreen, ShowReportsLaterAndAClickDoesNotHide)
{
    TestServices services;
    SplashScreen splash(picture(400, 300, false));
    QSignalSpy shown(&splash, &SplashScreen::signalShow);
    splash.show();
    // The signal must not be sent from within show(); it arrives once wait() runs the event loop.
    EXPECT_EQ(shown.count(), 0);
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(shown.count(), 1);

    // Qt's own QSplashScreen hides on a mouse press, which this window must not do.
    MouseEvents::press(&splash, QPoint(10, 10));
    MouseEvents::release(&splash, QPoint(10, 10));
    EXPECT_TRUE(splash.isVisible());
}

TEST(SplashScreen, CloseAndFinishReportTheClose)
{
    TestServices services;
    for (const bool viaFinish : {false, true}) {
        SplashScreen splash(picture(400, 300, false));
        // This window is never shown, and finish() must close the splash all the same.
        QWidget mainWindow;
        QSignalSpy closed(&splash, &SplashScreen::signalClose);
        splash.show();
        if (viaFinish)
            splash.finish(&mainWindow);
        else
            splash.close();
        EXPECT_FALSE(splash.isVisible()) << viaFinish;
        EXPECT_EQ(closed.count(), 1) << viaFinish;
    }
}

TEST(SplashScreen, MessagesPaintBeforeTheCallReturns)
{
    TestServices services;
    SplashScreen splash(picture(400, 300, false));
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // Handles the paint events still pending from show(), so that they are not counted below and
    // the screen starts without light pixels.
    QCoreApplication::processEvents();
    ASSERT_EQ(PaintedPixels::count(onScreen(&splash), PaintedPixels::light), 0);

    // No event loop runs between the call and the look at the screen.
    QSignalSpy changed(&splash, &SplashScreen::messageChanged);
    // Installed after the first painting, so the count starts at zero and one paint per message
    // call is expected.
    PaintCounter counter(&splash);
    splash.showMessage("Bitte warten ...", Qt::AlignCenter, Qt::white);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Bitte warten ...");
    EXPECT_EQ(counter.paints, 1);
    const QRect text = PaintedPixels::bounds(onScreen(&splash), PaintedPixels::light);
    EXPECT_FALSE(text.isNull());
    // The text has to keep 5 pixels away from every edge, hence 10 less in width and height.
    EXPECT_TRUE(QRect(5, 5, splash.width() - 10, splash.height() - 10).contains(text)) << text.x();

    splash.clearMessage();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), "");
    EXPECT_EQ(counter.paints, 2);
    EXPECT_EQ(PaintedPixels::count(onScreen(&splash), PaintedPixels::light), 0);
}

TEST(SplashScreen, PlainAndRichMessagesKeepAlignmentAndColour)
{
    struct Case {
        const char *message;
        int alignment;
        bool rightHalf;
    };
    // Two paragraphs each: the alignment must reach both.
    const Case cases[] = {
        {"Erste Zeile\nZweite Zeile", Qt::AlignRight, true},
        {"Erste Zeile\nZweite Zeile", Qt::AlignLeft, false},
        {"<b>Erste Zeile</b><p>Zweite Zeile</p>", Qt::AlignRight, true},
        {"<b>Erste Zeile</b><p>Zweite Zeile</p>", Qt::AlignLeft, false},
    };
    TestServices services;
    for (const Case &c : cases) {
        SplashScreen splash(picture(400, 300, false));
        splash.showMessage(c.message, c.alignment, Qt::white);
        // grab() renders the widget into a pixmap, so the splash need not be shown here.
        const QImage image = splash.grab().toImage();
        const QRect text = PaintedPixels::bounds(image, PaintedPixels::light);
        ASSERT_FALSE(text.isNull()) << c.message;
        // The lines are short enough to fit into one half, so the whole text must lie on the side
        // it is aligned to.
        const int middle = image.width() / 2;
        if (c.rightHalf)
            EXPECT_GT(text.left(), middle) << c.message;
        else
            EXPECT_LT(text.right(), middle) << c.message;

        // Both lines are there: light rows above and below a gap of dark ones.
        int bands = 0;
        bool inText = false;
        for (int y = text.top(); y <= text.bottom(); ++y) {
            const QRect row(0, y, image.width(), 1);
            const bool lit = PaintedPixels::count(image.copy(row), PaintedPixels::light) > 0;
            // A band starts where a lit row follows a dark one. Rows lit, lit, dark, lit make two
            // bands; the first row is lit by definition of the bounds.
            if (lit && !inText)
                ++bands;
            inText = lit;
        }
        EXPECT_EQ(bands, 2) << c.message;
    }
}

TEST(SplashScreen, MessageColourIsUsed)
{
    TestServices services;
    SplashScreen splash(picture(400, 300, false));
    splash.showMessage("Rot", Qt::AlignLeft, Qt::red);
    const QImage image = splash.grab().toImage();
    EXPECT_GT(PaintedPixels::count(image, PaintedPixels::reddish), 0);
}

} // namespace
