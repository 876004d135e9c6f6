// The pictures of the globe's tools dialog as the generator writes them: six tab pictograms
// that differ from each other and nine swatches in the pen colours of the dialog's list.
#include "GlobeToolIcons.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {
int Opaque(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}
} // namespace

TEST(GlobeToolIcons, WritesTheTabPictogramsAndColourSwatches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(GlobeToolIcons::write(QDir(dir.path()), &error)) << error.toStdString();

    const char *const tabs[] = {"01_cursor.png",  "02_stift.png",   "03_messen.png",
                                "04_text.png",    "05_objekte.png", "06_papierkorb.png"};
    QVector<QImage> pictures;
    for (const char *name : tabs) {
        const QImage picture(dir.filePath(QStringLiteral("daten/icons/") + QLatin1String(name)));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(27, 27)) << name;
        // A pictogram on a transparent ground: drawn, but not a filled square.
        const int opaque = Opaque(picture);
        EXPECT_GT(opaque, 60) << name;
        EXPECT_LT(opaque, 27 * 27 / 2 + 150) << name;
        EXPECT_EQ(qAlpha(picture.pixel(0, 26)), 0) << name;
        for (const QImage &other : pictures)
            EXPECT_NE(picture, other) << name;
        pictures << picture;
    }

    const struct {
        const char *name;
        QColor colour;
    } swatches[] = {{"color_blue.png", QColor(0, 0, 255)},     {"color_red.png", QColor(255, 0, 0)},
                    {"color_green.png", QColor(0, 255, 0)},    {"color_yellow.png", QColor(255, 255, 0)},
                    {"color_orange.png", QColor(255, 128, 0)}, {"color_magenta.png", QColor(255, 0, 255)},
                    {"color_cyan.png", QColor(0, 255, 255)},   {"color_black.png", QColor(0, 0, 0)},
                    {"color_white.png", QColor(255, 255, 255)}};
    for (const auto &s : swatches) {
        const QImage picture(dir.filePath(QStringLiteral("daten/icons/") + QLatin1String(s.name)));
        ASSERT_FALSE(picture.isNull()) << s.name;
        EXPECT_EQ(picture.size(), QSize(56, 14)) << s.name;
        EXPECT_EQ(picture.pixelColor(28, 7), s.colour) << s.name;
        EXPECT_EQ(picture.pixelColor(2, 2), s.colour) << s.name;
        // The rim keeps a white swatch apart from a white list.
        EXPECT_NE(picture.pixelColor(0, 0), QColor(Qt::white)) << s.name;
    }
}

TEST(GlobeToolIcons, UnwritableFolderIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("daten")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
    blocker.close();
    QString error;
    EXPECT_FALSE(GlobeToolIcons::write(QDir(dir.path()), &error));
    EXPECT_TRUE(error.contains(QLatin1String("daten/icons"))) << error.toStdString();
}
