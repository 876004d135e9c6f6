// The cover flow's texture atlas: every picture in its own cell, translucent strip,
// transparent elsewhere, and a PNG the atlas program reads as RGBA.
#include "CoverFlowTableau.h"
#include "PictureImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int MaxAlpha(const QImage &image, const QRect &cell)
{
    int most = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

TEST(CoverFlowTableau, EveryPictureLiesInItsCell)
{
    const QImage atlas = CoverFlowTableau::image();
    ASSERT_EQ(atlas.size(), QSize(1024, 230));
    const QRect arrows[] = {CoverFlowTableau::leftArrowCell(), CoverFlowTableau::leftArrowPressedCell(),
                            CoverFlowTableau::rightArrowCell(), CoverFlowTableau::rightArrowPressedCell()};
    for (const QRect &cell : arrows) {
        EXPECT_GT(MaxAlpha(atlas, cell), 190) << cell.x();
        // The chevron's tip, a quarter in from the side it points to, is near white.
        const bool left = cell.left() < 512;
        const QPoint tip(left ? cell.left() + cell.width() / 4 + 1 : cell.right() - cell.width() / 4 - 1,
                         cell.center().y());
        EXPECT_GT(qRed(atlas.pixel(tip)) + qGreen(atlas.pixel(tip)) + qBlue(atlas.pixel(tip)), 500) << cell.x();
    }
    // Pressed pictures differ from the plain ones.
    const QImage left = atlas.copy(CoverFlowTableau::leftArrowCell());
    const QImage leftPressed = atlas.copy(CoverFlowTableau::leftArrowPressedCell().adjusted(0, 0, -2, 0));
    EXPECT_NE(left.pixel(4, 10), leftPressed.pixel(4, 10));

    // The strip is translucent in its middle.
    const QRgb middle = atlas.pixel(CoverFlowTableau::stripCell().center());
    EXPECT_GT(qAlpha(middle), 60);
    EXPECT_LT(qAlpha(middle), 255);

    // Between the cells nothing is drawn.
    const QRect gaps[] = {QRect(QPoint(60, 0), QPoint(960, 110)), QRect(QPoint(0, 95), QPoint(1023, 113)),
                          QRect(QPoint(26, 0), QPoint(27, 91))};
    for (const QRect &gap : gaps)
        EXPECT_EQ(MaxAlpha(atlas, gap), 0) << gap.x() << "," << gap.y();
}

TEST(CoverFlowTableau, WrittenFileReadsBackAsRgbaRowsFromTheTop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tableau.png"));
    QString error;
    ASSERT_TRUE(CoverFlowTableau::write(path, &error)) << error.toStdString();
    ZEPH_CGraflibPng png;
    ASSERT_TRUE(png.Read(path.toLocal8Bit().constData(), nullptr));
    EXPECT_EQ(png.mWidth, 1024);
    EXPECT_EQ(png.mHeight, 230);
    EXPECT_EQ(png.mBits, 32u);
    const QImage atlas = CoverFlowTableau::image();
    for (const QPoint p : {CoverFlowTableau::stripCell().center(), CoverFlowTableau::rightArrowCell().center()}) {
        const unsigned char *pixel = png.mData + (size_t(p.y()) * 1024 + size_t(p.x())) * 4;
        EXPECT_EQ(pixel[3], qAlpha(atlas.pixel(p)));
    }
    png.DeleteData();

    EXPECT_FALSE(CoverFlowTableau::write(dir.filePath(QStringLiteral("missing/tableau.png")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
