/*
 * Checks the layout, rounding, image and file permission helpers of HelperFunction. Each test
 * builds its own widgets, images or temporary files, calls the helper and looks at the result, so
 * the tests share no state and can run in any order. The layout tests tell removal from a grid and
 * deletion of the widget apart: the first is read from the grid, the second from QPointers that
 * turn null.
 */
#include "HelperFunction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <cmath>
#include <sys/stat.h>

namespace {

// The parameter is the deleteWidgets flag, so the test body runs once with removal only and once
// with deletion.
class RemoveRowTest : public testing::TestWithParam<bool>
{
};

TEST_P(RemoveRowTest, RemovesItemsCoveringTheRow)
{
    const bool deleteWidgets = GetParam();
    QWidget host;
    auto *grid = new QGridLayout(&host);
    QPointer<QLabel> spanning = new QLabel("rows 1-3");
    QPointer<QLabel> above = new QLabel("row 0");
    QPointer<QLabel> below = new QLabel("row 4");
    QPointer<QLabel> inRow = new QLabel("row 2");
    grid->addWidget(above, 0, 0);
    // Starts in row 1 and covers rows 1 to 3, so it has to be found by its span and not by its
    // first row.
    grid->addWidget(spanning, 1, 0, 3, 1);
    grid->addWidget(inRow, 2, 1);
    grid->addWidget(below, 4, 0);
    // Values other than the default 0 make the reset checked below visible.
    grid->setRowMinimumHeight(2, 30);
    grid->setRowStretch(2, 5);

    HelperFunction::removeRow(grid, 2, deleteWidgets);
    EXPECT_EQ(grid->indexOf(spanning), -1);
    EXPECT_EQ(grid->indexOf(inRow), -1);
    EXPECT_NE(grid->indexOf(above), -1);
    EXPECT_NE(grid->indexOf(below), -1);
    EXPECT_EQ(grid->rowMinimumHeight(2), 0);
    EXPECT_EQ(grid->rowStretch(2), 0);

    // No event loop runs here, so deletions requested with deleteLater() are delivered by hand
    // before the pointers are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(spanning.isNull(), deleteWidgets);
    EXPECT_EQ(inRow.isNull(), deleteWidgets);
    EXPECT_FALSE(above.isNull());
}

INSTANTIATE_TEST_SUITE_P(DeleteWidgets, RemoveRowTest, testing::Bool());

TEST(LayoutFunctions, RemoveColumnAndNestedLayouts)
{
    QWidget host;
    auto *grid = new QGridLayout(&host);
    auto *nested = new QHBoxLayout;
    QPointer<QLabel> inNested = new QLabel("nested");
    nested->addWidget(inNested);
    grid->addLayout(nested, 0, 1);
    QPointer<QLabel> left = new QLabel("left");
    grid->addWidget(left, 0, 0);
    grid->setColumnMinimumWidth(1, 40);

    HelperFunction::removeColumn(grid, 1, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(inNested.isNull()) << "widgets below a removed layout go too";
    EXPECT_FALSE(left.isNull());
    EXPECT_EQ(grid->columnMinimumWidth(1), 0);

    HelperFunction::remove(grid, -1, -1, true);
    // Only the label in column 0 is left after the removal above, hence one item.
    EXPECT_EQ(grid->count(), 1) << "-1 matches nothing";
}

TEST(LayoutFunctions, RoundHalfAwayFromZero)
{
    struct Case { double x, expected; };
    for (const Case &c : {Case{2.5, 3}, Case{-2.5, -3}, Case{0.49, 0}, Case{-0.4, -0.0}, Case{1.5, 2},
                          Case{-1.49, -1}}) {
        EXPECT_EQ(HelperFunction::round(c.x), c.expected) << c.x;
        EXPECT_EQ(HelperFunction::round(float(c.x)), float(c.expected)) << c.x;
    }
    // -0.0 compares equal to 0.0, so the table cannot show the sign; it is checked separately for
    // double and float.
    EXPECT_TRUE(std::signbit(HelperFunction::round(-0.4)));
    EXPECT_TRUE(std::signbit(HelperFunction::round(-0.4f)));
}

TEST(LayoutFunctions, ResizeImage)
{
    QImage same(100, 100, QImage::Format_RGB32);
    same.fill(Qt::red);
    const QImage before = same;
    HelperFunction::resizeImage(&same, QSize(100, 100), QPoint(10, 10), Qt::blue);
    // When the size already fits, neither the offset nor the fill colour may have an effect.
    EXPECT_EQ(same, before);

    QImage opaque = before;
    HelperFunction::resizeImage(&opaque, QSize(120, 120), QPoint(10, 10), Qt::blue);
    ASSERT_EQ(opaque.size(), QSize(120, 120));
    // The old 100 by 100 picture lies at (10, 10) and covers 10 to 109 in both directions, so 9
    // and 110 are the first border pixels next to it.
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 60), QPoint(110, 60), QPoint(60, 119), QPoint(119, 119)})
        EXPECT_EQ(opaque.pixelColor(p), QColor(Qt::blue)) << p.x() << "," << p.y();
    EXPECT_EQ(opaque.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(opaque.pixelColor(109, 109), QColor(Qt::red));

    QImage translucent(100, 100, QImage::Format_ARGB32);
    translucent.fill(QColor(255, 255, 255, 128));
    HelperFunction::resizeImage(&translucent, QSize(120, 120), QPoint(10, 10), Qt::green);
    EXPECT_TRUE(translucent.hasAlphaChannel());
    EXPECT_EQ(translucent.pixelColor(5, 5), QColor(Qt::green));
    const QColor inside = translucent.pixelColor(50, 50);
    // White with alpha 128 over black gives about 128 in each channel. Over the green fill, the
    // green channel would be 255. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(inside.red(), 128, 1) << "half white over black, not over green";
    EXPECT_NEAR(inside.green(), 128, 1);
    EXPECT_EQ(inside.alpha(), 255);
}

TEST(LayoutFunctions, PermissionsNeverWritableByOthers)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder");
    const QString file = dir.filePath("file.txt");
    QDir().mkpath(folder);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder starts as 0702, writable by others and closed to the group, so the expected 0755
    // needs bits both removed and added.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::WriteOther);

    EXPECT_FALSE(HelperFunction::setFullPermissions(dir.filePath("missing")));
    struct Case { QString path; unsigned mode; };
    for (const Case &c : {Case{folder, 0755}, Case{file, 0644}}) {
        EXPECT_TRUE(HelperFunction::setFullPermissions(c.path));
        struct stat info;
        ASSERT_EQ(stat(QFile::encodeName(c.path).constData(), &info), 0);
        // The mask keeps the permission bits and drops the file type that st_mode also holds.
        EXPECT_EQ(info.st_mode & 0777, c.mode) << c.path.toStdString();
    }
}

} // namespace
