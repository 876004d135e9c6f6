/*
 * Paints Button and MenuButton into images and reads single pixels to tell which colour, line or
 * picture was drawn. grab() makes the image, and TextButton supplies a button whose colours
 * differ, so one pixel identifies the state that won. Tests that paint create a PanelTestServices
 * first, since it brings the scale and the pictures. The MenuButton part also loads a small colour
 * table into SCol and resets it afterwards.
 */
#include "Button.h"
#include "MenuButton.h"
#include "PanelTestServices.h"
#include "SCol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

namespace {

const QColor kBackground(10, 20, 30);
const QColor kChecked(40, 50, 60);
const QColor kPressed(70, 80, 90);
const QColor kText(200, 210, 220);
const QColor kLine(250, 0, 0);
const QColor kPictureBackground(0, 0, 250);

// What the widget paints itself, on a transparent canvas (no window background).
QImage grab(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels the widget leaves alone stay fully transparent, which keeps "not painted" apart from
    // painted black.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A 40 × 20 text button with distinct colours for every state.
struct TextButton
{
    TextButton()
    {
        button.setText("Ab");
        button.resize(40, 20);
        button.backgroundColor = kBackground;
        button.textColor = kText;
        button.lineColor = kLine;
    }
    Button button;
};

// Needs an exact match, alpha included; blended edge pixels of text do not count.
bool holds(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

QPixmap filled(QSize size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

TEST(CustomButton, TextButtonBackgrounds)
{
    PanelTestServices services;
    // Pressed beats checked, and checked beats plain. Transparent stands for an unset colour and
    // falls through to the next in line: the last row is down with no pressed colour, so it shows
    // the checked one.
    const struct
    {
        const char *what;
        bool checked;
        bool down;
        QColor checkedBackground;
        QColor pressedBackground;
        QColor expected;
    } cases[] = {
        {"plain", false, false, kChecked, kPressed, kBackground},
        {"checked", true, false, kChecked, kPressed, kChecked},
        {"checked, colour unset", true, false, Qt::transparent, kPressed, kBackground},
        {"down wins over checked", true, true, kChecked, kPressed, kPressed},
        {"down, colour unset", true, true, kChecked, Qt::transparent, kChecked},
    };
    for (const auto &c : cases) {
        TextButton t;
        t.button.setCheckable(true);
        t.button.setChecked(c.checked);
        t.button.setDown(c.down);
        t.button.checkedBackground = c.checkedBackground;
        t.button.pressedBackground = c.pressedBackground;
        // Pixel (1, 1) lies in the corner, away from the centred text.
        EXPECT_EQ(grab(t.button).pixelColor(1, 1), c.expected) << c.what;
    }
}

TEST(CustomButton, DisabledTextAtHalfAlphaWhateverItsState)
{
    PanelTestServices services;
    for (const bool checked : {false, true}) {
        TextButton t;
        t.button.setText("MMMM");
        t.button.setCheckable(true);
        t.button.setChecked(checked);
        t.button.checkedTextColor = QColor(0, 255, 0);
        // On black, any red in the image comes from the text alone.
        t.button.backgroundColor = QColor(0, 0, 0);
        t.button.setEnabled(false);
        const QImage image = grab(t.button);
        // Text colour at alpha 128 over black: about half the text colour.
        int brightest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                brightest = qMax(brightest, image.pixelColor(x, y).red());
        // The text's red is 200, so half alpha gives about 100; the tolerance of 3 absorbs
        // rounding.
        EXPECT_NEAR(brightest, kText.red() / 2, 3) << checked;
        // The checked text colour must not be used while the button is disabled.
        EXPECT_FALSE(holds(image, QColor(0, 255, 0)));
    }
}

TEST(CustomButton, SeparatorLines)
{
    PanelTestServices services;
    TextButton right;
    right.button.showLine = true;
    right.button.lineAlignment = Qt::AlignRight;
    QImage image = grab(right.button);
    // On a text button 20 high, the line leaves three pixels free at each end: rows 0 to 2 and 17
    // to 19.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(image.pixelColor(39, y) == kLine, y >= 3 && y <= 16) << "text, right, y " << y;

    // Without an alignment set, the line runs along the bottom over the full width and is one
    // pixel thick, so row 18 is free of it.
    TextButton bottom;
    bottom.button.showLine = true;
    image = grab(bottom.button);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(image.pixelColor(x, 19), kLine) << x;
    EXPECT_NE(image.pixelColor(5, 18), kLine);

    // With a picture, the right-hand line has no gaps at its ends, unlike the text button's.
    Button picture;
    picture.resize(40, 20);
    picture.pixmap = filled(QSize(10, 10), Qt::green);
    picture.showLine = true;
    picture.lineColor = kLine;
    picture.lineAlignment = Qt::AlignRight;
    image = grab(picture);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(image.pixelColor(39, y), kLine) << "picture, right, y " << y;
}

TEST(CustomButton, PictureButtons)
{
    PanelTestServices services;
    Button button;
    button.resize(40, 20);
    button.setText("text");
    button.textColor = kText;
    button.backgroundColor = kBackground;
    // Centred in 40 × 20, the 10 × 10 picture covers x 15 to 24 and y 5 to 14. Pixel (20, 10) is
    // inside it and (1, 1) outside.
    button.pixmap = filled(QSize(10, 10), Qt::green);
    button.checkedPictureBackground = kPictureBackground;
    button.setCheckable(true);

    // Picture and text: only the picture.
    QImage image = grab(button);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::green));
    EXPECT_FALSE(holds(image, kBackground));
    EXPECT_FALSE(holds(image, kText));
    EXPECT_EQ(button.sizeHint(), QSize(10, 10));

    // No checked picture is set yet, so the normal one stays and the checked state shows as a
    // background behind it.
    button.setChecked(true);
    image = grab(button);
    EXPECT_EQ(image.pixelColor(1, 1), kPictureBackground);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::green));

    // A checked picture replaces both the normal picture and that background.
    button.checkedPixmap = filled(QSize(10, 10), Qt::magenta);
    image = grab(button);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::magenta));
    EXPECT_NE(image.pixelColor(1, 1), kPictureBackground);

    button.setChecked(false);
    button.setEnabled(false);
    // 0.3 × 255 is 76.5, hence 77 with a tolerance of 2.
    image = grab(button);
    // Drawn at the alpha of the disabled colour (0.3).
    EXPECT_NEAR(qAlpha(image.pixel(20, 10)), 77, 2);
}

TEST(CustomButton, FocusFrameOnlyWithFocus)
{
    PanelTestServices services;
    // Declared before the button on purpose. Locals are destroyed in reverse order, so the button
    // leaves its parent first; the other way round the window would delete an object on the stack.
    QWidget window;
    TextButton t;
    t.button.setParent(&window);
    t.button.focusFrame = true;
    t.button.setFocusPolicy(Qt::StrongFocus);
    window.show();
    const QImage without = grab(t.button);
    // A widget gets the keyboard focus only in the active window, so this comes before setFocus().
    QApplication::setActiveWindow(&window);
    t.button.setFocus();
    ASSERT_TRUE(t.button.hasFocus());
    const QImage with = grab(t.button);
    EXPECT_EQ(without.pixelColor(2, 10), kBackground);
    EXPECT_NE(with.pixelColor(2, 10), kBackground);
    // The focus stays; only the flag changes, and the frame has to go.
    t.button.focusFrame = false;
    EXPECT_EQ(grab(t.button).pixelColor(2, 10), kBackground);
}

TEST(CustomButton, TextWidthPlusTwentyUnits)
{
    for (const double scale : {1.0, 1.5, 2.0}) {
        PanelTestServices services(scale);
        Button button;
        button.setText("Einstellungen");
        const int text = QFontMetrics(button.font).boundingRect("Einstellungen").width();
        // The padding scales and is truncated to whole pixels: 20, 30 and 40 for the three scales.
        EXPECT_EQ(button.sizeHint().width(), text + int(20 * scale)) << scale;
    }
    // Without text, the padding is not applied and the hint is the plain QToolButton one.
    Button empty;
    EXPECT_EQ(empty.sizeHint(), QToolButton().sizeHint());
}

TEST(CustomButton, ArrowPictureLoadedAtTheFirstPaintAndKept)
{
    PanelTestServices services;
    TextButton left;
    left.button.setArrowType(Qt::LeftArrow);
    EXPECT_TRUE(left.button.arrowPixmap.isNull());
    grab(left.button);
    EXPECT_EQ(left.button.arrowPixmap.toImage(), services.images.pixmapFromName("arrow_left").toImage());

    TextButton right;
    right.button.setArrowType(Qt::RightArrow);
    grab(right.button);
    EXPECT_EQ(right.button.arrowPixmap.toImage(), services.images.icon(PSD_KLAPPPFEIL_AUF).toImage());
    // The cache key identifies the pixmap's contents. An equal key after reinit() and another
    // paint shows that the button kept its picture instead of fetching a new one.
    const qint64 kept = right.button.arrowPixmap.cacheKey();
    services.images.reinit();
    grab(right.button);
    EXPECT_EQ(right.button.arrowPixmap.cacheKey(), kept);

    TextButton none;
    grab(none.button);
    EXPECT_TRUE(none.button.arrowPixmap.isNull());
}

class MenuButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile file(dir.filePath("colors.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two ids are enough: 190 is the thin stripe's green, 200 the wide stripe's red.
        file.write("190\t0,200,0\n200\t200,0,0\n");
        file.close();
        SCol::init(file.fileName(), true);
    }
    // The colour table is shared static state, so it must not leak into later tests.
    void TearDown() override { SCol::reset(); }
    QTemporaryDir dir;
};

TEST_F(MenuButtonTest, StripeMarksTheCheckedButton)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        MenuButton button;
        button.setCheckable(true);
        button.resize(60, 30);
        EXPECT_EQ(button.styleSheet(), "font: 12pt \"Verdana\";");

        button.setChecked(true);
        QImage image = grab(button);
        // 8 pixels at scale 1.0 and 12 at 1.5. The loop goes two columns further to pin the
        // stripe's edge.
        const int wide = int(8 * scale);
        for (int x = 0; x < wide + 2; ++x)
            EXPECT_EQ(image.pixelColor(x, 15) == QColor(200, 0, 0), x < wide) << "checked, x " << x << " at " << scale;

        button.setChecked(false);
        image = grab(button);
        // int(1.5) is 1, so the unchecked stripe is one pixel wide at both scales.
        const int thin = int(scale);
        for (int y = 0; y < 30; ++y)
            EXPECT_EQ(image.pixelColor(0, y), QColor(0, 200, 0));
        EXPECT_NE(image.pixelColor(thin, 15), QColor(0, 200, 0));

        button.hideLine = true;
        image = grab(button);
        EXPECT_FALSE(holds(image, QColor(0, 200, 0)));
        EXPECT_FALSE(holds(image, QColor(200, 0, 0)));
    }
}

} // namespace
