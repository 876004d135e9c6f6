// Screenshot pictures: rendering a map scene through a framebuffer, joining the split
// views, attaching legends, logo and notice, the scene-file preview, and saving.
#include "BoxAnswerer.h"
#include "ColourTileContainer.h"
#include "MyUI.h"
#include "ProduktFileStructure.h"
#include "VLPsdManager.h"
#include "SnapShot.h"
#include "TestServices.h"
#include "TypedItem.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QOpenGLWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs SnapShot's picture helpers on plain coloured images and compares sizes and single pixels,
// so a wrong offset shows up as a wrong colour. The saving tests share a fixture that gives them a
// screenshot folder, with scripted answers for message boxes and a chooser function in place of
// the file dialog. The rendering tests load a map into a real view first, then compare the
// framebuffer picture with the screen. The last test takes the steps of a cut-out in the order
// they depend on: hide items, render, show them again, cut the frame.
QImage Filled(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The result takes its cross dimension from the first view. Side by side, the width is 800 + 6 +
// 800 = 1606 and the height stays 600; stacked, the height is 600 + 6 + 600 = 1206. A second view
// of 700 rows loses the lowest 100.
TEST(SnapShotPictures, JoinsTheSplitViews)
{
    struct Case {
        const char *name;
        int layout;
        QSize second;
        QSize joined;
        QRect bar; // empty: none
        QPoint secondAt; // (-1, -1): left out
    };
    // Code 14 joins side by side and 15 stacks. Code 16 still gives the side-by-side canvas, but
    // with neither bar nor second view on it.
    const Case cases[] = {
        { "side by side", 14, { 800, 600 }, { 1606, 600 }, { 800, 0, 6, 600 }, { 806, 0 } },
        { "stacked", 15, { 800, 600 }, { 800, 1206 }, { 0, 600, 800, 6 }, { 0, 606 } },
        { "taller second view cut", 14, { 800, 700 }, { 1606, 600 }, { 800, 0, 6, 600 }, { 806, 0 } },
        { "single code", 16, { 800, 600 }, { 1606, 600 }, {}, { -1, -1 } },
    };
    const QImage a = Filled(800, 600, Qt::red);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage joined = SnapShot::joinViews(a, Filled(c.second.width(), c.second.height(), Qt::blue), c.layout);
        ASSERT_EQ(joined.size(), c.joined);
        // The last pixel of the first view: an overlap by the bar or the second view would change
        // its colour.
        EXPECT_EQ(joined.pixelColor(799, 599), QColor(Qt::red));
        if (!c.bar.isEmpty()) {
            EXPECT_EQ(joined.pixelColor(c.bar.topLeft()), QColor(Qt::gray));
            // QRect's bottomRight is inclusive, so for the bar at x 800 with width 6 this is (805,
            // 599), right before the second view starts at 806.
            EXPECT_EQ(joined.pixelColor(c.bar.bottomRight()), QColor(Qt::gray));
        }
        if (c.secondAt.x() >= 0) {
            EXPECT_EQ(joined.pixelColor(c.secondAt), QColor(Qt::blue));
            EXPECT_EQ(joined.pixelColor(joined.width() - 1, joined.height() - 1), QColor(Qt::blue));
        } else {
            // Where the second view would have begun, the canvas is left white.
            EXPECT_EQ(joined.pixelColor(806, 0), QColor(Qt::white));
        }
    }
}

// The picture grows in width by the legend and keeps its height. A legend that is too tall is
// scaled in proportion to fit: 100 x 600 becomes 50 x 300 beside a picture of 300 rows, giving 400
// + 50 = 450. A shorter legend keeps its size.
TEST(SnapShotPictures, AttachesALegendAtEitherEdge)
{
    struct Case {
        const char *name;
        QSize legend;
        bool right;
        QSize result;
        int legendX;
        int legendWidth;
        int imageX;
    };
    const Case cases[] = {
        { "left", { 100, 200 }, false, { 500, 300 }, 0, 100, 100 },
        { "right", { 100, 200 }, true, { 500, 300 }, 400, 100, 0 },
        { "taller than the picture", { 100, 600 }, false, { 450, 300 }, 0, 50, 50 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Filled(400, 300, Qt::red);
        const QImage legend = Filled(c.legend.width(), c.legend.height(), Qt::green);
        // The picture is replaced in place by the wider one, so each case needs a fresh image.
        SnapShot::drawLegende(&image, &legend, c.right);
        ASSERT_EQ(image.size(), c.result);
        EXPECT_EQ(image.pixelColor(c.legendX, 0), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(c.legendX + c.legendWidth - 1, 0), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(c.imageX, 299), QColor(Qt::red));
        // With the check above, this spans the full 400 columns of the picture: it was moved,
        // neither scaled nor covered by the legend.
        EXPECT_EQ(image.pixelColor(c.imageX + 399, 0), QColor(Qt::red));
        // Below a shorter legend the canvas is white.
        if (c.legend.height() < 300) {
            EXPECT_EQ(image.pixelColor(c.legendX, 299), QColor(Qt::white));
        }
    }
    QImage image = Filled(400, 300, Qt::red);
    const QImage none;
    // A null legend image, a missing legend and a missing picture are each accepted and change
    // nothing.
    SnapShot::drawLegende(&image, &none, false);
    SnapShot::drawLegende(&image, nullptr, true);
    SnapShot::drawLegende(nullptr, &image, true);
    EXPECT_EQ(image.size(), QSize(400, 300));
}

TEST(SnapShotPictures, LogoSitsOnTheBottomEdgeTwentyPixelsFromTheRight)
{
    TestServices services;
    initVelmoraResources();
    // An uncommon ground colour, so that a pixel painted by the logo is unlikely to match it and
    // be missed below.
    const QColor ground(3, 7, 11);
    QImage image = Filled(500, 300, ground);
    SnapShot::drawLogo(&image, QPoint(20, 0));
    // Grows into the bounding box of the changed pixels: uniting with the initial null rectangle
    // yields just the first pixel found.
    QRect changed;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != ground)
                changed |= QRect(x, y, 1, 1);
        }
    }
    // The logo's picture may have a transparent margin: what it painted lies inside its
    // rectangle, which ends 20 pixels left of the right edge on the bottom edge.
    const QSize logo = MyUI::productImages()->icon(0).size();
    ASSERT_FALSE(logo.isEmpty());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRect(QPoint(500 - 20 - logo.width(), 300 - logo.height()), logo).contains(changed));
    // Containment alone would also accept paint confined to the top of the rectangle. For a logo
    // 40 pixels high, the lowest changed row must lie below 280.
    EXPECT_GT(changed.bottom(), 300 - logo.height() / 2);
    // A null picture has no edges to place the logo on and must stay null.
    QImage none;
    SnapShot::drawLogo(&none, QPoint(20, 0));
    EXPECT_TRUE(none.isNull());
}

// The white box of the notice on a black picture.
QRect NoticeBox(const QString &titles, int x)
{
    QImage image = Filled(900, 200, Qt::black);
    // The y of 50 does not shift the box: the measurement below starts in row 0.
    SnapShot::drawNotice(&image, titles, QPoint(x, 50));
    int right = x;
    // Measures along the top row and then down the left column, which works as long as the text
    // keeps clear of both. A dark text pixel there would end the scan early and make the box look
    // smaller.
    while (right + 1 < image.width() && image.pixelColor(right + 1, 0) == QColor(Qt::white))
        ++right;
    int bottom = 0;
    while (bottom + 1 < image.height() && image.pixelColor(x, bottom + 1) == QColor(Qt::white))
        ++bottom;
    EXPECT_EQ(image.pixelColor(x, 0), QColor(Qt::white));
    if (x > 0) {
        EXPECT_EQ(image.pixelColor(x - 1, 0), QColor(Qt::black));
    }
    return QRect(QPoint(x, 0), QPoint(right, bottom));
}

TEST(SnapShotPictures, NoticeBoxStartsAtThePositionAndGrowsWithTheLongerLine)
{
    // Set before the lines are built, because the second line takes the program's name from here.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraAtlas"));
    // The titles of two maps arrive already joined, with the inner quotation marks included. The
    // line adds only the outer pair.
    const QStringList lines = SnapShot::noticeLines(QStringLiteral("A\" und \"B"));
    EXPECT_EQ(lines.at(0), QStringLiteral("Kartenausschnitt aus \"A\" und \"B\""));
    EXPECT_EQ(lines.at(1), QStringLiteral("Erstellt mit VelmoraAtlas"));

    const QRect shortBox = NoticeBox(QStringLiteral("A"), 120);
    const QRect longBox = NoticeBox(QStringLiteral("Deutschland: Bevölkerungsdichte und Verkehrswege"), 120);
    const QRect atZero = NoticeBox(QStringLiteral("A"), 0);
    EXPECT_GT(longBox.width(), shortBox.width() + 100);
    EXPECT_EQ(longBox.height(), shortBox.height());
    // The position moves the box without affecting its size, even at the left edge.
    EXPECT_EQ(atZero.size(), shortBox.size());
    // Two lines of 12-point text, whatever the display scale.
    EXPECT_GT(shortBox.height(), 24);
    EXPECT_LT(shortBox.height(), 60);
}

// The shorter side becomes 256 and the longer one follows in proportion, so the preview can exceed
// the square: 1600 * 256 / 1000 = 409.6, cut down to 409.
TEST(SnapShotPictures, PreviewCoversTwoHundredFiftySixSquare)
{
    EXPECT_EQ(SnapShot::previewOf(Filled(1600, 1000, Qt::red)).size(), QSize(409, 256));
    EXPECT_EQ(SnapShot::previewOf(Filled(1000, 1600, Qt::red)).size(), QSize(256, 409));
    EXPECT_EQ(SnapShot::previewOf(Filled(300, 300, Qt::red)).size(), QSize(256, 256));
}

class SnapShotSaving : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the folder is asked for: test mode redirects the standard paths away
        // from the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        // A folder of each test's own: the tests of this suite may run at the same time.
        QCoreApplication::setApplicationName(
            QStringLiteral("VelmoraAtlasSnapShotTest-")
            + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_shot.setProdukt(&m_files);
        m_folder = m_shot.getScreenshotDirectory();
        ASSERT_FALSE(m_folder.isEmpty());
        // Clears what an aborted earlier run may have left, then creates the folder afresh, since
        // one test writes a file into it directly.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    void TearDown() override { QDir(m_folder).removeRecursively(); }

    TestServices m_services;
    ProduktFileStructure m_files;
    // This object and the file layout above are declared before m_shot, which holds their
    // addresses. Members are destroyed in reverse order, so both outlive it.
    QObject m_owner;
    SnapShot m_shot { nullptr, &m_owner };
    QTemporaryDir m_dir;
    QString m_folder;
    QImage m_picture = Filled(40, 30, Qt::red);
};

// A bare name goes into the screenshot folder and an absolute path is kept; both get .png when it
// is missing. The overwrite question is expected only when the target exists, and an empty name
// returns false without a box, as after a cancelled dialog.
TEST_F(SnapShotSaving, WhereEachChosenNameGoes)
{
    const QString existing = m_folder + QStringLiteral("/a.png");
    struct Case {
        const char *name;
        QString file;
        bool nullPicture;
        bool existingFile;
        QList<QMessageBox::StandardButton> answers;
        bool saved;
        QString writtenTo; // empty: nothing new written
        QString boxTitle; // empty: no box
    };
    const Case cases[] = {
        { "absolute path with .png", m_dir.filePath(QStringLiteral("one.png")), false, false, {}, true,
          m_dir.filePath(QStringLiteral("one.png")), {} },
        { "bare name", QStringLiteral("a"), false, false, {}, true, existing, {} },
        { "bare name, file there, No", QStringLiteral("a"), false, true, { QMessageBox::No }, false, {},
          QStringLiteral("Warnung") },
        { "bare name, file there, Yes", QStringLiteral("a"), false, true, { QMessageBox::Yes }, true, existing,
          QStringLiteral("Warnung") },
        { "absolute path without .png", m_dir.filePath(QStringLiteral("two")), false, false, {}, true,
          m_dir.filePath(QStringLiteral("two.png")), {} },
        { "unwritable path", m_dir.filePath(QStringLiteral("missing/three.png")), false, false, { QMessageBox::Ok },
          false, {}, QStringLiteral("Fehler") },
        { "no picture", m_dir.filePath(QStringLiteral("four.png")), true, false, { QMessageBox::Ok }, false, {},
          QStringLiteral("Fehler") },
        { "empty name", QString(), false, false, {}, false, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases write this same file. Without the removal, a later bare name would meet it
        // and raise the overwrite question.
        QFile::remove(existing);
        if (c.existingFile) {
            QFile old(existing);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        BoxAnswerer answerer(c.answers);
        QImage none;
        EXPECT_EQ(m_shot.saveScreenshot(c.file, c.nullPicture ? &none : &m_picture), c.saved);
        EXPECT_EQ(answerer.unexpected, 0);
        EXPECT_EQ(answerer.titles, c.boxTitle.isEmpty() ? QStringList() : QStringList { c.boxTitle });
        if (!c.writtenTo.isEmpty()) {
            // Reading the file back as an image also proves the overwrite: the bytes "old" are no
            // picture and would give an empty size.
            EXPECT_EQ(QImage(c.writtenTo).size(), QSize(40, 30));
        }
        // After No, the earlier content must be untouched, not merely still present.
        if (c.existingFile && !c.saved) {
            QFile old(existing);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("old"));
        }
        if (c.boxTitle == QLatin1String("Warnung")) {
            EXPECT_EQ(answerer.texts.value(0),
                      QStringLiteral("Es existiert bereits eine Datei mit dem Namen \"a.png\" im Verzeichnis \"%1\". "
                                     "Möchten Sie diese überschreiben?")
                          .arg(QDir::toNativeSeparators(m_folder)));
        }
        if (c.boxTitle == QLatin1String("Fehler")) {
            // The error quotes the name as it was passed in, while the overwrite question names
            // the file with its extension and the folder separately.
            EXPECT_EQ(answerer.texts.value(0),
                      QStringLiteral("Fehler beim Speichern des Screenshots: \"%1\"").arg(c.file));
        }
    }
    EXPECT_FALSE(m_shot.saveScreenshot(QStringLiteral("x"), nullptr));
}

TEST_F(SnapShotSaving, WithoutFilesOfItsOwnTheRunningProductsFolder)
{
    // The tools panel makes its snapshot without a folder layout: the dialog then opened in
    // the program's working folder and a bare name was written at the file system's root.
    struct ProductServices : TestServices
    {
        ProduktFileStructure *files = nullptr;
        // The snapshot below gets no setProdukt call, so its folder has to come from here.
        ProduktFileStructure *productFiles() override { return files; }
    } services;
    services.files = &m_files;
    SnapShot shot { nullptr, &m_owner };
    ASSERT_EQ(shot.getScreenshotDirectory(), m_folder);
    QStringList folders;
    // Stands in for the file dialog, recording the folder it would open in and answering with a
    // bare name.
    shot.setFileChooser([&](QWidget *, const QString &, const QString &folder, const QString &) {
        folders << folder;
        return QStringLiteral("Weltkarte");
    });
    EXPECT_TRUE(shot.askAndSaveScreenshot(&m_picture));
    EXPECT_EQ(folders, QStringList { m_folder });
    EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("/Weltkarte.png")));

    services.files = nullptr;
    // The same snapshot now reports an empty folder, so the layout is looked up at each request
    // instead of being kept from the first.
    EXPECT_EQ(shot.getScreenshotDirectory(), QString());
}

TEST_F(SnapShotSaving, TheDialogOpensInTheLastFolderOrTheScreenshotFolder)
{
    QStringList folders;
    QString answer;
    // The answer is captured by reference, so each call below returns whatever was assigned just
    // before it.
    m_shot.setFileChooser([&](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
        EXPECT_EQ(caption, QStringLiteral("Screenshot speichern unter ..."));
        EXPECT_EQ(filter, QStringLiteral("Bilder (*.png)"));
        folders << folder;
        return answer;
    });
    answer = m_dir.filePath(QStringLiteral("first.png"));
    EXPECT_TRUE(m_shot.askAndSaveScreenshot(&m_picture));
    answer.clear();
    // An empty answer is a cancelled dialog: nothing is saved and the result is false.
    EXPECT_FALSE(m_shot.askAndSaveScreenshot(&m_picture));
    answer = m_dir.filePath(QStringLiteral("second.png"));
    EXPECT_TRUE(m_shot.askAndSaveScreenshot(&m_picture));
    // The first save makes its folder the next starting point, but the cancel in between drops it,
    // so the third dialog is back in the screenshot folder. The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(folders, (QStringList { m_folder, m_dir.path(), m_folder }));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("second.png"))));

    // With no picture at all the dialog still opens and the write then fails.
    BoxAnswerer answerer({ QMessageBox::Ok });
    QImage none;
    answer = m_dir.filePath(QStringLiteral("none.png"));
    EXPECT_FALSE(m_shot.askAndSaveScreenshot(&none));
    EXPECT_EQ(folders.size(), 4);
    EXPECT_EQ(answerer.titles, QStringList { QStringLiteral("Fehler") });
}

// A 320 x 200 map view over a colour-coded map, every visible tile loaded.
class SnapShotRendering : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = m_dir.filePath(QStringLiteral("K_map.idx"));
        ASSERT_TRUE(ColourTileContainer::Write(file.toStdString(), 1024, 768, Tile::CPictureContainer::TypeTga32));
        // The view takes ownership in setViewport, so this pointer is only for access and must not
        // be deleted.
        m_viewport = new QOpenGLWidget;
        m_view.setViewport(m_viewport);
        // Without frame and scroll bars the viewport has the full 320 x 200. With the scene
        // rectangle at (0, 0) and top-left alignment, scene coordinates equal view pixels, which
        // the tests rely on.
        m_view.setFrameStyle(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view.resize(320, 200);
        m_scene.setSceneRect(0, 0, 320, 200);
        m_view.setScene(&m_scene);
        m_scene.setFileName(file, false);
        m_scene.setShowInScreen(true);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        QDeadlineTimer deadline(30000);
        // Tiles arrive while events are processed, so the loop keeps the event queue running until
        // the scene has no new view, level update or refresh timer pending. The deadline turns a
        // stuck load into a failure instead of a hang.
        while (m_scene.isNewView() || m_scene.isUpdateForCurrentLevel()
               || m_scene.timer(ViewScene2::RefreshTimer)->isActive()) {
            ASSERT_FALSE(deadline.hasExpired());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(2);
        }
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QImage render()
    {
        // Rendering into a framebuffer needs the viewport's context to be current on this thread;
        // it is released again once the image has been filled.
        m_viewport->makeCurrent();
        QImage image;
        SnapShot::getOpenGLContext(m_viewport, &m_scene, &image);
        m_viewport->doneCurrent();
        return image;
    }

    // Declared before the scene so that the folder is deleted only after the scene using its map
    // file is gone.
    QTemporaryDir m_dir;
    QGraphicsView m_view;
    QOpenGLWidget *m_viewport = nullptr;
    ViewScene2 m_scene { QStringLiteral("ViewObject1"), nullptr };
};

TEST_F(SnapShotRendering, RendersTheSceneAsTheViewShowsIt)
{
    QImage nothing;
    // Without a viewport or a scene, the target image is left as it was.
    SnapShot::getOpenGLContext(nullptr, &m_scene, &nothing);
    SnapShot::getOpenGLContext(m_viewport, nullptr, &nothing);
    EXPECT_TRUE(nothing.isNull());

    const QImage image = render();
    const qreal r = m_view.devicePixelRatioF();
    // The picture is in device pixels: at a ratio of 2 it measures 640 x 400.
    ASSERT_EQ(image.size(), QSize(320, 200) * r);
    const QImage screen = m_view.screen()->grabWindow(m_view.winId()).toImage();
    // Points are given in view coordinates and scaled to device pixels for both images. The
    // tolerance of 2 per channel allows for small rounding differences between the two paths.
    for (QPoint p : { QPoint(10, 10), QPoint(160, 100), QPoint(300, 190), QPoint(40, 150) }) {
        const QColor rendered = image.pixelColor(int(p.x() * r), int(p.y() * r));
        const QColor shown = screen.pixelColor(int(p.x() * r), int(p.y() * r));
        EXPECT_NEAR(rendered.red(), shown.red(), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(rendered.green(), shown.green(), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(rendered.blue(), shown.blue(), 2) << p.x() << "," << p.y();
    }
}

TEST_F(SnapShotRendering, CutOutLeavesTheOverlaysOutAndShowsThemAgain)
{
    // Taken before items are added, as the reference for the bare map.
    const QImage plain = render();
    struct Kind {
        int type;
        bool screenshotHides;
    };
    // The flag marks the types hidden for a plain screenshot, four of the eight. The cut-out hides
    // the whole list.
    const Kind kinds[] = {
        { QGraphicsItem::UserType + 23, false }, { QGraphicsItem::UserType + 27, true },
        { QGraphicsItem::UserType + 32, true }, { QGraphicsItem::UserType + 35, true },
        { QGraphicsItem::UserType + 36, true }, { QGraphicsItem::UserType + 37, false },
        { QGraphicsItem::UserType + 14, false }, { QGraphicsItem::UserType + 24, false },
    };
    QList<QGraphicsItem *> items;
    int x = 0;
    for (const Kind &k : kinds) {
        auto *item = new TypedItem(k.type, QRectF(x, 40, 30, 100));
        m_scene.addItem(item);
        items << item;
        // Items 30 wide at steps of 38 do not overlap, and the last ends at 7 * 38 + 30 = 296,
        // inside the 320 pixels of the view.
        x += 38;
    }
    // A hidden item stays hidden; an item of another type stays in the picture.
    auto *hidden = new TypedItem(QGraphicsItem::UserType + 32, QRectF(0, 150, 30, 30));
    hidden->hide();
    m_scene.addItem(hidden);
    auto *drawn = new TypedItem(QGraphicsItem::UserType + 8, QRectF(250, 150, 30, 30));
    m_scene.addItem(drawn);

    const QList<QGraphicsItem *> screenshotHidden = SnapShot::hideDecoItems(&m_scene);
    // Four, although five items have such a type: the one already hidden is not reported, so
    // showing the list again cannot reveal it.
    EXPECT_EQ(screenshotHidden.size(), 4);
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->isVisible(), !kinds[i].screenshotHides) << kinds[i].type;
    // Has to happen before the next hiding step, whose list holds only items visible at that
    // moment; four still hidden would be missing from it.
    SnapShot::showItems(screenshotHidden);

    const QList<QGraphicsItem *> cutHidden = SnapShot::hideSceneItems(&m_scene);
    EXPECT_EQ(cutHidden.size(), items.size());
    EXPECT_FALSE(cutHidden.contains(hidden));
    // Rendered while the items are hidden and only then shown again; the other order would put
    // them into the picture.
    const QImage rendering = render();
    SnapShot::showItems(cutHidden);
    for (QGraphicsItem *item : items)
        EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(hidden->isVisible());

    // The frame's scene rectangle, cut at the pixel ratio: the map as without items,
    // except for the drawn item, which stays.
    const qreal r = m_view.devicePixelRatioF();
    // Fractional on purpose, to exercise the rounding to whole pixels: at a ratio of 1 the cut
    // starts at (13, 30) and measures 290 x 150.
    const QRectF frame(12.5, 30.25, 290, 150);
    const QImage cut = SnapShot::cutOut(rendering, frame, r);
    const QRect expected = QRectF(frame.x() * r, frame.y() * r, frame.width() * r, frame.height() * r).toRect();
    ASSERT_EQ(cut.size(), expected.size());
    // Checking each seventh pixel in both directions keeps the loop short while still crossing the
    // places of the hidden items.
    for (int y = 0; y < cut.height(); y += 7) {
        for (int x = 0; x < cut.width(); x += 7) {
            // Converts a position in the cut back to the full rendering, so both pictures are
            // compared at the same map point.
            const QPoint inMap = expected.topLeft() + QPoint(x, y);
            const bool underDrawn = QRectF(250 * r, 150 * r, 30 * r, 30 * r).contains(inMap);
            if (underDrawn) {
                EXPECT_EQ(cut.pixelColor(x, y), QColor(Qt::magenta));
            } else {
                // Fatal, unlike the check above, so one wrong offset stops at the first mismatch
                // instead of reporting thousands.
                ASSERT_EQ(cut.pixelColor(x, y), plain.pixelColor(inMap)) << x << "," << y;
            }
        }
    }
}

} // namespace
