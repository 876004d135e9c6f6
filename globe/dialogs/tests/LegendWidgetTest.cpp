// The legend window: its sizes for small and large pictures at the three scales, loading
// legend bytes (good, unwritable file, not a picture) and its closed signal.
#include "CQtLegendeDialog.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Builds pictures in memory, hands them to a legend window as if they had just been received, and
// checks the window's sizes, kept picture, messages, closing and titles. The fixture fixes the
// main window at 1200 x 900, catches message boxes in a list and initialises the window before
// each test. Tests feed it through load or SetBitmap and read the result through shown, so the
// picture passes through the window's own decoding, scaling and scene. JPEG loses detail, so the
// tests compare picture sizes and file bytes, not pixels.
QByteArray Jpeg(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

class LegendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalSetWindow(1200, 900);
        // The runner records the text and answers 0 at once, so no real box waits for a click. It
        // holds this fixture's address, which is why TearDown must take it out again: the runner
        // is global and would outlive the fixture.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            boxes.push_back(request.text.toStdString());
            return 0;
        });
        dialog.Init();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { GlobalSetBoxRunner(nullptr); }

    void load(int width, int height, const QString &name = QStringLiteral("legende.jpg"))
    {
        dialog.SetBitmap(Jpeg(width, height), QFile::encodeName(dir.filePath(name)).constData());
    }

    QSize shown() const
    {
        // Without an item the result is QSize(), which is -1 x -1 and so can't equal the size of a
        // real picture.
        return dialog.mItem ? dialog.mItem->pixmap().size() : QSize();
    }

    // Must stay above dialog: members are destroyed in reverse order, so the window goes before
    // the parent whose address it was given.
    QWidget main;
    CQtLegendeDialog dialog{&main};
    QTemporaryDir dir;
    std::vector<std::string> boxes;
};

TEST_F(LegendTest, SizesFollowThePictureAndTheMainWindow)
{
    // The expected sizes follow from the scaled picture, limited to 600 each way. The view adds 22
    // to the width and 32 to the height, and the window adds another 50 and 100. 1000 x 600 at
    // divisor 4 is 250 x 150, so the view is 272 x 182 and the window 322 x 282. 200 x 100 would
    // give a view 222 wide, but the window doesn't go below 320, which makes it 270.
    const struct {
        int width, height, divisor;
        QSize window;
        QSize view;
        QSize picture;
    } cases[] = {
        {200, 100, 1, {320, 232}, {270, 132}, {200, 100}},
        {2000, 3000, 1, {672, 732}, {622, 632}, {2000, 3000}},
        {1000, 600, 4, {322, 282}, {272, 182}, {250, 150}},
    };
    for (const auto &c : cases) {
        dialog.SetScaledView(c.divisor);
        load(c.width, c.height);
        EXPECT_EQ(dialog.size(), c.window) << c.width;
        EXPECT_EQ(dialog.graphicsView->size(), c.view) << c.width;
        EXPECT_EQ(shown(), c.picture) << c.width;
        EXPECT_EQ(dialog.closeButton->x(), c.window.width() - 30);
        EXPECT_EQ(dialog.hideButton->x(), c.window.width() - 60);
    }
    int w = 0, h = 0;
    // The last case left 1000 x 600 loaded at divisor 4; the size asked for below is that of the
    // unscaled picture.
    dialog.SetScaledView(1);
    dialog.GetViewSize(&w, &h);
    EXPECT_EQ(QSize(w, h), QSize(632, 632)); // 1000 x 600: min(1000, 600) + 32, min(600, 600) + 32
    // The size buttons re-lay the window from the kept picture, not from the file.
    QFile::remove(dir.filePath(QStringLiteral("legende.jpg")));
    dialog.scale25p->click();
    EXPECT_EQ(shown(), QSize(250, 150));
    dialog.scale100p->click();
    EXPECT_EQ(shown(), QSize(1000, 600));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LegendTest, ShowDialogEmptiesTheViewUntilTheNextSize)
{
    load(400, 200);
    ASSERT_NE(dialog.mScene, nullptr);
    dialog.ShowDialog(SPos{30, 40});
    EXPECT_EQ(dialog.mScene, nullptr);
    EXPECT_EQ(dialog.graphicsView->scene(), nullptr);
    EXPECT_EQ(dialog.pos(), QPoint(30, 40));
    // Only the scene is gone after ShowDialog, not the picture: 400 x 200 at half size comes back
    // without another load.
    dialog.scale50p->click();
    EXPECT_EQ(shown(), QSize(200, 100));
}

TEST_F(LegendTest, LoadingKeepsThePictureOnBadInput)
{
    const QByteArray bytes = Jpeg(300, 150);
    const QString path = dir.filePath(QStringLiteral("legende.jpg"));
    dialog.SetScaledView(1);
    dialog.SetBitmap(bytes, QFile::encodeName(path).constData());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds the received bytes unchanged; a picture decoded and saved again would differ.
    EXPECT_EQ(written.readAll(), bytes);
    EXPECT_EQ(shown(), QSize(300, 150));

    // Not a picture: no message, the picture and scene stay.
    QGraphicsScene *scene = dialog.mScene;
    dialog.SetBitmap(QByteArray("<html>not found</html>"), QFile::encodeName(path).constData());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog.mScene, scene);
    EXPECT_EQ(shown(), QSize(300, 150));

    // A folder that cannot be written: the message names the path, the new picture shows.
    const QString locked = dir.filePath(QStringLiteral("missing/legende.jpg"));
    dialog.SetBitmap(Jpeg(120, 60), QFile::encodeName(locked).constData());
    // An assertion that ends the test, because boxes[0] doesn't exist when no message came.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Kann Datei nicht schreiben:" + locked.toStdString());
    EXPECT_EQ(shown(), QSize(120, 60));
}

TEST_F(LegendTest, ClosingTellsTheMainWidgetOnce)
{
    QSignalSpy closed(&dialog, &CQtLegendeDialog::SignalLegendeDialogClosed);
    dialog.show();
    // A position set by hand, so that the geometry kept on closing can be told from a default one.
    dialog.move(70, 80);
    dialog.closeButton->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.mGeometry.topLeft(), QPoint(70, 80));
    EXPECT_TRUE(dialog.scale50p->isChecked());
    EXPECT_EQ(dialog.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
}

TEST_F(LegendTest, LanguageSetsTheTitles)
{
    dialog.SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Key"));
    // Compared with the table's own answer instead of a fixed word, so the test holds whether or
    // not texts have been read for these ids.
    EXPECT_EQ(dialog.WindowTitle->text(), QString::fromUtf8(CStr::t(139)));
    EXPECT_EQ(dialog.labelLegendeGroesse->text(), QString::fromUtf8(CStr::t(2401)));
    dialog.SetLanguage(ELanguage(2)); // another language keeps the window title
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Key"));
    dialog.SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Legende"));
}

} // namespace
