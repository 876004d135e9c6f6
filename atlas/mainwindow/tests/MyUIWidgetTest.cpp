/*
 * Checks the styling helpers of MyUI against exact numbers and pixels: scaled layout spacing and
 * margins, swatches, button pictures and label pictures. Tests whose result depends on the display
 * scale or on named pictures first put a PanelTestServices in place, then call MyUI and compare
 * with what those services return. The last test starts eight threads together to show that
 * Singleton and MyUI::instance() hand one object to all of them.
 */
#include "Button.h"
#include "ClickLabel.h"
#include "MyUI.h"
#include "PanelTestServices.h"
#include "Singleton.h"

#include <gtest/gtest.h>

#include <QAtomicInt>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(MyUI, AdaptLayoutScalesWhatTheLayoutHolds)
{
    // Scaled values lose their fraction towards zero: 5 * 1.5 = 7.5 gives 7, and 9 * 1.5 = 13.5
    // gives 13. A spacing of -1 means "use the style's default" and has to stay negative: at 2.5
    // it becomes -2, not a positive width.
    const struct
    {
        double scale;
        int spacing;
        int margin;
        int expectedSpacing;
        int expectedMargin;
    } cases[] = {
        {1.0, 5, 9, 5, 9},
        {1.5, 5, 9, 7, 13},
        {1.5, -1, 0, -1, 0},
        {2.5, -1, 3, -2, 7},
    };
    // Without a widget Qt answers the held value itself: still negative.
    {
        PanelTestServices services(2.5);
        QHBoxLayout loose;
        loose.setSpacing(-1);
        MyUI::adaptLayout({&loose});
        EXPECT_LT(loose.spacing(), 0);
    }
    for (const auto &c : cases) {
        PanelTestServices services(c.scale);
        // Declared before the widget so that it is destroyed after it; QWidget::setStyle takes no
        // ownership.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion")); // not owned by the widgets
        QWidget widget;
        widget.setStyle(fusion.get());
        auto *layout = new QHBoxLayout(&widget);
        layout->setSpacing(c.spacing);
        layout->setContentsMargins(c.margin, c.margin, c.margin, c.margin);
        // The null entry must be skipped without disturbing the layout beside it.
        MyUI::adaptLayout({layout, nullptr});
        // Qt answers a layout at the style default with the style's spacing.
        QWidget other;
        // The same style on both widgets makes the two defaults comparable.
        other.setStyle(widget.style());
        const int styleDefault = (new QHBoxLayout(&other))->spacing();
        EXPECT_EQ(layout->spacing(), c.expectedSpacing < 0 ? styleDefault : c.expectedSpacing) << c.scale;
        EXPECT_EQ(layout->contentsMargins(),
                  QMargins(c.expectedMargin, c.expectedMargin, c.expectedMargin, c.expectedMargin))
            << c.scale;
    }
}

TEST(MyUI, ColourSwatches)
{
    // The frame is added outside the requested size: 20 + 2 * 1 = 22 wide and 10 + 2 * 1 = 12
    // high.
    const QImage framed = MyUI::pixmap(Qt::red, QSize(20, 10), 1).toImage();
    ASSERT_EQ(framed.size(), QSize(22, 12));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 22; ++x) {
            const bool edge = x == 0 || y == 0 || x == 21 || y == 11;
            EXPECT_EQ(framed.pixelColor(x, y), edge ? QColor(Qt::black) : QColor(Qt::red)) << x << "," << y;
        }
    }
    const QImage plain = MyUI::pixmap(Qt::red, QSize(20, 10), 0).toImage();
    EXPECT_EQ(plain.size(), QSize(20, 10));
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::red));
}

TEST(MyUI, DrawButtonCentresAndFades)
{
    QPixmap small(20, 10);
    small.fill(Qt::blue);
    // The offsets are (40 - 20) / 2 = 10 and (40 - 10) / 2 = 15, so the picture covers columns 10
    // to 29 and rows 15 to 24. The probes sit on both sides of these borders.
    const QImage centred = MyUI::instance()->drawButton(QSize(40, 40), small).toImage();
    ASSERT_EQ(centred.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(centred.pixel(9, 15)), 0);
    EXPECT_EQ(centred.pixelColor(10, 15), QColor(Qt::blue));
    EXPECT_EQ(centred.pixelColor(29, 24), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(centred.pixel(30, 24)), 0);
    EXPECT_EQ(qAlpha(centred.pixel(10, 25)), 0);

    // A larger picture is cut on both sides: its columns 10..49 show.
    QImage wide(60, 60, QImage::Format_ARGB32);
    // Each column carries its own index as its red value, so a result pixel tells which source
    // column it came from.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y)
            wide.setPixelColor(x, y, QColor(x, 0, 0));
    const QImage cut = MyUI::instance()->drawButton(QSize(40, 40), QPixmap::fromImage(wide)).toImage();
    EXPECT_EQ(cut.pixelColor(0, 0).red(), 10);
    EXPECT_EQ(cut.pixelColor(39, 39).red(), 49);

    // Without a target size the picture keeps its own size and is faded to 60 percent: 255 * 0.6 =
    // 153. The tolerance of 1 allows for rounding in the alpha conversion.
    const QImage faded = MyUI::instance()->drawButton(small).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(faded.size(), QSize(20, 10));
    EXPECT_NEAR(qAlpha(faded.pixel(5, 5)), 153, 1);
}

TEST(MyUI, SetButtonFromAFileOrByName)
{
    PanelTestServices services(1.5);
    QTemporaryDir dir;
    QImage picture(33, 17, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QString file = dir.filePath("own.png");
    ASSERT_TRUE(picture.save(file));

    Button button;
    MyUI::instance()->setButton(&button, "bookmark", file);
    // A picture from a file keeps its own 33 x 17 pixels even at scale 1.5; only with an empty
    // file name does the named picture come in, here at 48 x 48.
    EXPECT_EQ(button.pixmap.size(), QSize(33, 17));
    MyUI::instance()->setButton(&button, "bookmark", QString());
    EXPECT_EQ(button.pixmap.toImage(), services.images.pixmapFromName("bookmark").toImage());
    EXPECT_EQ(button.pixmap.size(), QSize(48, 48));
    MyUI::instance()->setButton(nullptr, "bookmark", file);
}

TEST(MyUI, LabelPicturesByNameAndValue)
{
    PanelTestServices services;
    ClickLabel label;
    MyUI::instance()->setPixmap(&label, QStringLiteral("close"));
    EXPECT_EQ(label.pixmap().toImage(), services.images.pixmapFromName("close").toImage());
    MyUI::instance()->setPixmap(&label, PSD_MAXIMIEREN);
    EXPECT_EQ(label.pixmap().toImage(), services.images.icon(PSD_MAXIMIEREN).toImage());
    // The casts give the null pointer a type, so that the ClickLabel overload is the one tested.
    MyUI::instance()->setPixmap(static_cast<ClickLabel *>(nullptr), PSD_MAXIMIEREN);
    MyUI::instance()->setPixmap(static_cast<ClickLabel *>(nullptr), QStringLiteral("close"));
}

TEST(MyUI, ConstantsOfThePlatform)
{
    EXPECT_EQ(SEP, "/");
    EXPECT_EQ(LOG_FILE, "logfile.txt");
    EXPECT_EQ(TAB, "\t");
}

struct Probe
{
    // Atomic because a broken singleton could run make() in several threads at once.
    static inline QAtomicInt made{0};
    static Probe *make()
    {
        made.fetchAndAddOrdered(1);
        // Long enough for the other threads to find the object being made.
        QThread::msleep(20);
        return new Probe;
    }
};

TEST(MyUI, EightThreadsAtOnceGetOneObject)
{
    std::vector<Probe *> probes(8, nullptr);
    std::vector<MyUI *> styling(8, nullptr);
    QAtomicInt ready(0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value since the loop goes on changing it; the rest is shared by
        // reference and outlives the threads because of the joins below.
        threads.emplace_back([&, i] {
            ready.fetchAndAddOrdered(1);
            // Holds every thread back until all eight have started, so that the calls to
            // instance() really collide.
            while (ready.loadAcquire() < 8)
                QThread::yieldCurrentThread();
            // Each thread writes only its own element of a vector that is never resized, so no
            // lock is needed.
            probes[size_t(i)] = Singleton<Probe>::instance(&Probe::make);
            styling[size_t(i)] = MyUI::instance();
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(Probe::made.loadAcquire(), 1);
    // The flag stands at 2 once the object has been made.
    EXPECT_EQ(Singleton<Probe>::flag.loadAcquire(), 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(probes[size_t(i)], probes[0]);
        EXPECT_EQ(styling[size_t(i)], MyUI::instance());
    }
}

} // namespace
