/*
 * Checks where the splash screen puts its message, how it paints it, and the product card it
 * carries in client mode. Painting is tested by grabbing the splash into an image and looking for
 * light, bluish and reddish pixels; the card is tested through child widgets found by name. A
 * fixed picture and a fixed screen rectangle give the pixel positions something constant to refer
 * to. Services and client mode are set before the splash is created, and the picture before the
 * card is requested.
 */
#include "PaintedPixels.h"
#include "Produktansicht.h"
#include "QProgressIndicator.h"
#include "SCol.h"
#include "TestServices.h"
#include "VLSplashScreen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

namespace {

const QRect fullHd(0, 0, 1920, 1080);

// Shown at 1344 x 336 on a 1920 x 1080 screen.
QPixmap widePicture(QColor from = Qt::black, QColor to = Qt::black)
{
    // The picture is four times as wide as high, and the shown size keeps that ratio: 1344 / 4 =
    // 336. With the default colours both gradient stops are black, so any light or coloured pixel
    // in a grab comes from the text.
    QImage image(4000, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 1000);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    return QPixmap::fromImage(image);
}

// The card has no run-time label; its selection button is hidden like every button.
const QStringList cardElements = {"wMarker", "lblCover", "lblTitel", "lblDescription", "lblStatus",
                                  "indicator", "progressBar", "btnApply"};

// An offset of 0 gives the region of the white text, a small one that of its shadow. On a width of
// 1344, 0.001 is 1.344 pixels, which moves the left edge from 392 to 393. The top stays at 252 in
// normal mode but goes from 227 to 226 in client mode. The bottom right corner is the last pixel
// inside the picture, hence 1343 and 335.
TEST(VLSplashScreen, MessageRegionAndItsShadow)
{
    struct Case {
        const char *what;
        double offset;
        bool clientMode;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"white", 0.0, false, {392, 252}},
        {"shadow", 0.001, false, {393, 252}},
        {"client white", 0.0, true, {392, 227}},
        {"client shadow", 0.001, true, {393, 226}},
    };
    for (const Case &c : cases) {
        const QRect rect = VLSplashScreen::messageRect(QSize(1344, 336), c.offset, c.clientMode);
        EXPECT_EQ(rect.topLeft(), c.topLeft) << c.what;
        EXPECT_EQ(rect.bottomRight(), QPoint(1343, 335)) << c.what;
    }
}

TEST(VLSplashScreen, WhiteTextOverADarkBlueShadowWhateverTheColourGiven)
{
    for (const bool clientMode : {false, true}) {
        TestServices services;
        services.setClientMode(clientMode);
        VLSplashScreen splash;
        splash.setPixmap(widePicture(), fullHd);
        ASSERT_EQ(splash.size(), QSize(1344, 336));
        // Red is passed so that a splash using the caller's colour would leave reddish pixels. On
        // the black picture the bluish pixels can only be the shadow.
        splash.showMessage("Version 2.6.1.10047\nBitte warten ...", Qt::AlignLeft, Qt::red);
        const QImage image = splash.grab().toImage();

        EXPECT_EQ(PaintedPixels::count(image, PaintedPixels::reddish), 0) << clientMode;
        EXPECT_GT(PaintedPixels::count(image, PaintedPixels::bluish), 0) << clientMode;
        const QRect white = PaintedPixels::bounds(image, PaintedPixels::light);
        ASSERT_FALSE(white.isNull()) << clientMode;
        // Offset 0 selects the region of the white text, which is what the light pixels are
        // measured against; the shadow has a region of its own.
        const QRect region = VLSplashScreen::messageRect(splash.size(), 0, clientMode);
        EXPECT_TRUE(region.contains(white)) << clientMode;
        // In client mode the text starts above the normal region, making room for the card.
        EXPECT_EQ(white.top() < 252, clientMode);
    }
}

TEST(VLSplashScreen, RichTextIsWhiteToo)
{
    TestServices services;
    VLSplashScreen splash;
    splash.setPixmap(widePicture(), fullHd);
    // The tags make this rich text, which brings its own way of colouring. Black is passed because
    // black text on the black picture would leave no light pixels.
    splash.showMessage("<b>Version</b><p>Bitte warten</p>", Qt::AlignLeft, Qt::black);
    const QImage image = splash.grab().toImage();
    EXPECT_GT(PaintedPixels::count(image, PaintedPixels::light), 0);
    EXPECT_GT(PaintedPixels::count(image, PaintedPixels::bluish), 0);
}

TEST(VLSplashScreen, NoCardOutsideClientMode)
{
    TestServices services;
    VLSplashScreen splash;
    splash.setPixmap(widePicture(), fullHd);
    // Asked twice because pa() may be called repeatedly: neither call may return a card, and the
    // child search shows that none was created along the way.
    EXPECT_EQ(splash.pa(), nullptr);
    EXPECT_EQ(splash.pa(), nullptr);
    EXPECT_EQ(splash.findChild<Produktansicht *>(), nullptr);
}

TEST(VLSplashScreen, ClientModeCardReportsStatusAndProgressOnly)
{
    loadKnownColours();
    TestServices services(1.5);
    services.setClientMode(true);
    VLSplashScreen splash;
    splash.setPixmap(widePicture(), fullHd);
    Produktansicht *card = splash.pa();
    ASSERT_NE(card, nullptr);
    // A second call must hand back the same card, and the count of one proves that no further card
    // was added to the splash.
    EXPECT_EQ(splash.pa(), card);
    EXPECT_EQ(splash.findChildren<Produktansicht *>().size(), 1);
    // The card shares its left edge, 392, with the client mode message region and starts 21 pixels
    // below that region's top of 227.
    EXPECT_EQ(card->pos(), QPoint(392, 248));

    auto *frame = card->findChild<QWidget *>("widget");
    ASSERT_NE(frame, nullptr);
    // Equal minimum and maximum sizes fix the frame, so no layout can stretch or shrink it.
    EXPECT_EQ(frame->minimumSize(), QSize(240, 91));
    EXPECT_EQ(frame->maximumSize(), QSize(240, 91));

    splash.show();
    for (const QString &name : cardElements) {
        auto *element = card->findChild<QWidget *>(name);
        ASSERT_NE(element, nullptr) << name.toStdString();
        // All the named elements must exist, but only these three may show; the others stay in the
        // card hidden.
        const bool shown = name == "lblStatus" || name == "indicator" || name == "progressBar";
        EXPECT_EQ(element->isVisible(), shown) << name.toStdString();
    }
    auto *status = card->findChild<QLabel *>("lblStatus");
    EXPECT_EQ(status->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The card's texts take colour 100 of the colour table.
    EXPECT_EQ(status->palette().color(QPalette::WindowText), SCol::c(100));
    EXPECT_EQ(card->findChild<QProgressIndicator *>("indicator")->color(), QColor(Qt::white));
}

TEST(VLSplashScreen, PictureOfTheClientModeStart)
{
    loadKnownColours();
    TestServices services(1.5);
    services.setClientMode(true);
    VLSplashScreen splash;
    splash.setPixmap(widePicture(QColor(0, 70, 130), QColor(120, 170, 210)), fullHd);
    splash.showMessage("Version 2.6.1.10047\nClient Modus\n"
                       "Bitte warten ... Das Programm wird für den Start vorbereitet.");
    Produktansicht *card = splash.pa();
    ASSERT_NE(card, nullptr);
    card->setStatusText("Inhalte werden geladen..");
    card->setProgressBar(40);
    card->startAnimation();
    splash.show();
    const QImage image = splash.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1344, 336));
    // The picture is written for viewing; the test itself checks only its size and that saving
    // worked. Saving fails if the target folder does not exist.
    EXPECT_TRUE(image.save(QStringLiteral(VELMORA_BINARY_DIR "/atlas/platform/splash_client.png")));
}

TEST(Produktansicht, ReportsStatusProgressAndBusyState)
{
    TestServices services;
    Produktansicht card;
    card.show();
    auto *status = card.findChild<QLabel *>("lblStatus");
    auto *bar = card.findChild<QProgressBar *>("progressBar");
    auto *indicator = card.findChild<QProgressIndicator *>("indicator");
    ASSERT_TRUE(status && bar && indicator);
    for (const char *name : {"widget_3", "widget_2"})
        EXPECT_NE(card.findChild<QWidget *>(name), nullptr) << name;
    // Layouts are not widgets, so they need a search of their own by layout type.
    for (const char *name : {"gridLayout", "horizontalLayout"})
        EXPECT_NE(card.findChild<QLayout *>(name), nullptr) << name;

    card.setStatusText("Inhalte werden geladen..");
    EXPECT_EQ(status->text(), "Inhalte werden geladen..");

    // The card is already shown here, so the bar is hidden in its own right. The first progress
    // value brings it up, and a later one replaces the value: 30, then 75.
    EXPECT_FALSE(bar->isVisible());
    card.setProgressBar(30);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 30);
    card.setProgressBar(75);
    EXPECT_EQ(bar->value(), 75);

    card.startAnimation();
    EXPECT_TRUE(indicator->isAnimated());
    card.stopAnimation();
    EXPECT_FALSE(indicator->isAnimated());
}

} // namespace
