/*
 * Checks the click label, the tool button and the main window by drawing them into images and by
 * sending them mouse and key events. The drawing tests pass a widget through render() and then
 * read single pixels or the bounds from PaintedPixels, so opacity and position are judged by the
 * picture itself. Tests and fixture create their TestServices before the widgets, which keeps the
 * services installed until the widgets are gone. The main window tests also point the settings at
 * a temporary folder, and they wait for a window to become active before they send it keys.
 */
#include "ClickLabel.h"
#include "EventSpy.h"
#include "MainWindow.h"
#include "MouseEvents.h"
#include "PaintedPixels.h"
#include "TestServices.h"
#include "ToolButton.h"
#include "VLBasisWidget.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QPixmap solid(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The widget's own painting on a transparent ground.
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the image
    // and make every pixel count as painted.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The conversion divides the colour by its alpha again: red at 70 % is stored as alpha 178 and
    // red 178 but reads back as red 255, so the tests can compare colours exactly.
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool painted(QRgb p)
{
    return qAlpha(p) > 0;
}

// A label in a parent that records the mouse events the label lets through.
struct LabelFixture
{
    LabelFixture()
    {
        label = new ClickLabel(&parent);
        label->setId(5);
        // The click point and picturePixel() depend on this size: a 16 by 16 picture covers x 23
        // to 38 and y 7 to 22, which holds both the click at (30, 15) and the pixel at x 40 - 1 -
        // 8 = 31.
        label->setGeometry(0, 0, 40, 30);
        parent.resize(60, 40);
        parent.show();
    }
    void press(Qt::MouseButton button = Qt::LeftButton) { MouseEvents::press(label, QPoint(30, 15), button); }
    void release(Qt::MouseButton button = Qt::LeftButton) { MouseEvents::release(label, QPoint(30, 15), button); }
    // The opacity and colour of the picture in the middle of where it is drawn.
    QRgb picturePixel() { return render(*label).pixel(label->width() - 1 - 8, 15); }

    // Has to stand before parentSpy, which is built on its address; it also owns the label.
    QWidget parent;
    ClickLabel *label;
    EventSpy parentSpy{&parent};
};

// Clicks through each case step by step, reading the picture once while the button is held and
// once after the release.
TEST(ClickLabel, PressAndReleaseWithAndWithoutSecondPicture)
{
    struct Step {
        int alphaPressed;
        QRgb colourPressed;
        int alphaReleased;
        QRgb colourReleased;
    };
    struct Case {
        const char *what;
        bool secondPicture;
        QList<Step> clicks;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // 70 % of 255 is 178.5, hence 178 here and a tolerance of 2 in the checks.
    const Case cases[] = {
        // A push button: 70 % while held, whole again after the release.
        {"push", false, {{178, red, 255, red}, {178, red, 255, red}}},
        // A toggle: each press switches the picture, which stays after the release.
        {"toggle", true, {{255, blue, 255, blue}, {255, red, 255, red}, {255, blue, 255, blue}}},
    };
    for (const Case &c : cases) {
        TestServices services;
        LabelFixture f;
        f.label->setPixmap(solid(16, 16, Qt::red));
        if (c.secondPicture)
            f.label->setSecondPixmap(solid(16, 16, Qt::blue));
        QSignalSpy clicked(f.label, &ClickLabel::signalClicked);
        int n = 0;
        for (const Step &step : c.clicks) {
            ++n;
            f.press();
            QRgb p = f.picturePixel();
            EXPECT_NEAR(qAlpha(p), step.alphaPressed, 2) << c.what << n;
            EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)) == step.colourPressed, true) << c.what << n;
            // The signal belongs to the release: while the second press is held, n is 2 and the
            // count is still 1.
            EXPECT_EQ(clicked.count(), n - 1) << c.what;
            f.release();
            p = f.picturePixel();
            EXPECT_NEAR(qAlpha(p), step.alphaReleased, 2) << c.what << n;
            EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)) == step.colourReleased, true) << c.what << n;
            // Must stop the test on a missing signal, because last() needs a list that is not
            // empty.
            ASSERT_EQ(clicked.count(), n) << c.what;
            EXPECT_EQ(clicked.last().at(0).toInt(), 5);
        }
        // An event the label did not accept would travel on to the parent and show up here.
        EXPECT_TRUE(f.parentSpy.types.isEmpty()) << c.what;
    }
}

// The right button neither dims the picture nor emits the signal, yet its events still end at the
// label.
TEST(ClickLabel, RightClickIsSwallowedAndDoesNothing)
{
    TestServices services;
    LabelFixture f;
    f.label->setPixmap(solid(16, 16, Qt::red));
    QSignalSpy clicked(f.label, &ClickLabel::signalClicked);
    f.press(Qt::RightButton);
    EXPECT_FALSE(f.label->isPressed());
    EXPECT_NEAR(qAlpha(f.picturePixel()), 255, 2);
    f.release(Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(f.parentSpy.types.isEmpty());
}

TEST(ClickLabel, DisabledWinsOverPressed)
{
    TestServices services;
    LabelFixture f;
    f.label->setPixmap(solid(16, 16, Qt::red));
    f.label->setEnabled(false);
    EXPECT_NEAR(qAlpha(f.picturePixel()), 64, 2);
    // Sets the pressed state directly, without a mouse event. The opacity has to stay at a quarter
    // (255 / 4 is about 64); multiplied by the 70 % for a held button it would fall to about 45.
    f.label->clicked(true);
    EXPECT_TRUE(f.label->isPressed());
    EXPECT_NEAR(qAlpha(f.picturePixel()), 64, 2);
}

TEST(ClickLabel, PictureSitsAtTheRightEdgeAndTextBeforeIt)
{
    struct Case {
        QSize widget;
        QSize picture;
        QRect drawn;
    };
    // The left edge is width - 1 - picture width, so 40 - 1 - 16 = 23. The top is half the spare
    // height rounded down: (30 - 16) / 2 and (31 - 16) / 2 both give 7. In the last case 10 - 1 -
    // 16 = -7 becomes 0, and the label cuts the picture to 10 by 10.
    const Case cases[] = {
        {{40, 30}, {16, 16}, {23, 7, 16, 16}},
        {{40, 31}, {16, 16}, {23, 7, 16, 16}},
        // Wider or taller than the label: held at the left and top edges.
        {{10, 10}, {16, 16}, {0, 0, 10, 10}},
    };
    TestServices services;
    for (const Case &c : cases) {
        ClickLabel label;
        label.resize(c.widget);
        label.setPixmap(solid(c.picture.width(), c.picture.height(), Qt::red));
        EXPECT_EQ(PaintedPixels::bounds(render(label), painted), c.drawn) << c.widget.width();
    }

    // With a text, ink appears left of the picture and ends before it.
    ClickLabel label;
    label.resize(200, 30);
    label.setPixmap(solid(16, 16, Qt::red));
    label.setText("Karten");
    const QImage image = render(label);
    // The picture starts at x 183, so columns 0 to 182 hold nothing but the text's ink.
    const QRect text = PaintedPixels::bounds(image.copy(0, 0, 200 - 1 - 16, 30), painted);
    ASSERT_FALSE(text.isNull());
    EXPECT_LE(text.right(), 200 - 1 - 16 - 1);
    const int advance = QFontMetrics(label.font()).horizontalAdvance("Karten");
    // The text may start at most its own advance plus 3 pixels before x 183, which proves that it
    // sits next to the picture and not at the label's left edge.
    EXPECT_GE(text.left(), 200 - 1 - 16 - advance - 2 - 1);
}

TEST(ClickLabel, SizeHintHoldsPictureAndText)
{
    TestServices services;
    ClickLabel label;
    const QFontMetrics metrics(label.font());
    struct Case {
        QSize picture;
        QSize second;
        QString text;
    };
    const Case cases[] = {
        {{16, 16}, {}, ""},
        {{16, 40}, {}, "Schließen"},
        {{16, 4}, {}, "Schließen"},
        {{16, 16}, {30, 16}, "Ab"},
        {{30, 16}, {16, 16}, "Ab"},
    };
    for (const Case &c : cases) {
        label.setPixmap(solid(c.picture.width(), c.picture.height(), Qt::red));
        // The label is reused, so a null pixmap has to remove the second picture of the case
        // before.
        label.setSecondPixmap(c.second.isEmpty() ? QPixmap() : solid(c.second.width(), c.second.height(), Qt::blue));
        label.setText(c.text);
        // The wider picture counts, whichever is showing: 16 and 30 give 30 + the advance of "Ab"
        // + 2. An unset second size has width -1 and so never wins.
        const int pictureWidth = std::max(c.picture.width(), c.second.width());
        const QSize expected(pictureWidth + metrics.horizontalAdvance(c.text) + 2,
                             std::max(c.picture.height(), metrics.height()) + 2);
        EXPECT_EQ(label.sizeHint(), expected) << c.text.toStdString() << c.picture.height();
        EXPECT_EQ(label.minimumSizeHint(), expected);
    }
}

// Being checked or down selects the picture, being inactive or disabled selects the opacity (30 %
// of 255 is 76.5), and the last case shows that the two combine.
TEST(ToolButton, OpacityAndHighlight)
{
    struct Case {
        const char *what;
        bool active;
        bool enabled;
        bool checked;
        bool down;
        int alpha;
        QRgb colour;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const Case cases[] = {
        {"normal", true, true, false, false, 255, red},
        {"inactive", false, true, false, false, 77, red},
        {"disabled", true, false, false, false, 77, red},
        {"checked", true, true, true, false, 255, green},
        {"down", true, true, false, true, 255, green},
        {"inactive and checked", false, true, true, false, 77, green},
    };
    TestServices services;
    for (const Case &c : cases) {
        ToolButton button;
        // Needed before setChecked(), which does nothing on a button that is not checkable.
        button.setCheckable(true);
        button.setPixmap(solid(20, 20, Qt::red));
        button.setHighlightPixmap(solid(20, 20, Qt::green));
        button.resize(button.sizeHint());
        button.setActive(c.active);
        button.setEnabled(c.enabled);
        button.setChecked(c.checked);
        button.setDown(c.down);
        const QImage image = render(button);
        EXPECT_EQ(PaintedPixels::bounds(image, painted), QRect(0, 0, 20, 20)) << c.what;
        const QRgb p = image.pixel(10, 10);
        EXPECT_NEAR(qAlpha(p), c.alpha, 2) << c.what;
        EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)) == c.colour, true) << c.what;
    }
}

TEST(ToolButton, PictureCentredOverALargerHighlightAndSizeHint)
{
    TestServices services;
    ToolButton button;
    const QSize plain = button.sizeHint();
    button.setPixmap(solid(10, 6, Qt::red));
    EXPECT_EQ(button.sizeHint(), QSize(10, 6));
    button.setHighlightPixmap(solid(21, 16, Qt::green));
    EXPECT_EQ(button.sizeHint(), QSize(21, 16));
    button.resize(button.sizeHint());
    // The button is neither checked nor down, so the highlight only sets the size: (21 - 10) / 2
    // and (16 - 6) / 2 both give 5, with the odd pixel left over on the right.
    EXPECT_EQ(PaintedPixels::bounds(render(button), painted), QRect(5, 5, 10, 6));

    // With both pictures gone the hint has to return to the value taken before any was set.
    button.setHighlightPixmap(QPixmap());
    button.setPixmap(QPixmap());
    EXPECT_EQ(button.sizeHint(), plain);
}

class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here makes the test framework skip the test body.
        ASSERT_TRUE(dir.isValid());
        services.setSettingFile(dir.filePath("VelmoraAtlas.conf"));
    }
    QTemporaryDir dir;
    TestServices services;
};

// Sends each request three times: twice while interceptClose is true, where the signal comes and
// the window stays, and once after it is false, where the window closes without a signal.
TEST_F(MainWindowTest, CloseRequestsBecomeASignalUntilInterceptionEnds)
{
    struct Request {
        const char *what;
        std::function<void(QWidget *)> send;
    };
    const Request requests[] = {
        {"Esc", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Ctrl+W", [](QWidget *w) { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }},
        {"close()", [](QWidget *w) { w->close(); }},
    };
    for (const Request &request : requests) {
        MainWindow window("VLSkinManager");
        QSignalSpy closeRequested(&window, &MainWindow::signalClose);
        window.showWindow();
        // A key combination may be handled as a shortcut, and shortcuts work only in the active
        // window.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << request.what;

        request.send(&window);
        EXPECT_EQ(closeRequested.count(), 1) << request.what;
        EXPECT_TRUE(window.isVisible()) << request.what;
        request.send(&window);
        EXPECT_EQ(closeRequested.count(), 2) << request.what;
        EXPECT_TRUE(window.isVisible()) << request.what;

        window.interceptClose = false;
        request.send(&window);
        EXPECT_EQ(closeRequested.count(), 2) << request.what;
        EXPECT_FALSE(window.isVisible()) << request.what;
    }
}

TEST_F(MainWindowTest, KeysInItsToolWindowsAreNoCloseRequest)
{
    MainWindow window("VLSkinManager");
    window.setGeometry(100, 100, 800, 600);
    QSignalSpy closeRequested(&window, &MainWindow::signalClose);
    window.showWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A tool window without keys of its own, as the search legend, and a panel that closes
    // on Esc and Ctrl+W, as the search window.
    VLWidget plain(QStringLiteral("ResultLegende"), &window);
    VLBasisWidget panel(QStringLiteral("suchergebniswidget"), &window);
    const std::pair<const char *, std::function<void(QWidget *)>> keys[] = {
        {"Esc", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Ctrl+W", [](QWidget *w) { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto &key : keys) {
        // The cast gives both list entries the same pointer type, without which the list would not
        // compile.
        for (VLWidget *tool : {&plain, static_cast<VLWidget *>(&panel)}) {
            tool->setGeometry(200, 200, 200, 100);
            // The panel closes on the first key, so it has to be shown again for the second.
            tool->show();
            QApplication::setActiveWindow(tool);
            ASSERT_TRUE(QTest::qWaitForWindowActive(tool)) << key.first;
            key.second(tool);
            EXPECT_EQ(closeRequested.count(), 0) << key.first << " in " << tool->objectName().toStdString();
        }
        EXPECT_TRUE(plain.isVisible()) << key.first;
        EXPECT_FALSE(panel.isVisible()) << key.first << ": the panel's own key closes it";

        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << key.first;
        // The counter-check: the same key does count in the main window, so the zeros above do not
        // come from a key that had no effect.
        key.second(&window);
        EXPECT_EQ(closeRequested.count(), 1) << key.first << " in the main window";
        closeRequested.clear();
    }
}

// An empty name falls back to the group "ApplicationWindow", while the object name stays empty.
TEST_F(MainWindowTest, NameGivesSettingsGroupAndObjectName)
{
    MainWindow named("VLSkinManager");
    EXPECT_EQ(named.settingsName(), "VLSkinManager");
    EXPECT_EQ(named.objectName(), "VLSkinManager");
    EXPECT_TRUE(named.interceptClose);

    MainWindow unnamed("");
    EXPECT_EQ(unnamed.settingsName(), "ApplicationWindow");
    EXPECT_EQ(unnamed.objectName(), "");
}

} // namespace
