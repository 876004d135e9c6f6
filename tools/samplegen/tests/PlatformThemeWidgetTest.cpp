// The platform theme of the sample installation, read back the way the atlas program reads
// it: the colour table through SCol, the skin file as a layered Photoshop file.
#include "PlatformTheme.h"
#include "SCol.h"

#include <QImage>
#include <QTemporaryDir>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(PlatformTheme, ColourTableDefinesEveryColourIdOfTheProgram)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(PlatformTheme::colourTableName());
    QString error;
    ASSERT_TRUE(PlatformTheme::writeColourTable(path, &error)) << error.toStdString();

    SCol::reset();
    SCol::init(path, false);
    // Every id the interface passes to the colour table.
    QVector<int> ids{101, 102, 103, 141, 142, 151, 171, 291};
    for (int id = 10; id <= 290; id += 10)
        ids.append(id);
    for (int id : ids)
        EXPECT_TRUE(SCol::c(unsigned(id)).isValid()) << "colour id " << id;
    EXPECT_EQ(SCol::c(100), QColor(255, 255, 255)); // label text on the dark header areas
    EXPECT_EQ(SCol::c(103), QColor(38, 70, 112));
    SCol::reset();
}

TEST(PlatformTheme, SkinFileHoldsTheFourNamedCornerLayers)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(PlatformTheme::skinName());
    QString error;
    ASSERT_TRUE(PlatformTheme::writeSkin(path, &error)) << error.toStdString();

    std::vector<Magick::Image> pictures;
    Magick::readImages(&pictures, "psd:" + path.toStdString());
    std::map<std::string, Magick::Image> layers;
    for (size_t i = 1; i < pictures.size(); ++i)
        layers.emplace(pictures[i].label(), pictures[i]);
    ASSERT_EQ(layers.size(), 4u);
    const int far = PlatformTheme::skinSize().width() - 64;
    const struct
    {
        const char *name;
        ssize_t x, y;
    } corners[] = {
        {"CornerTopLeft", 0, 0},
        {"CornerTopRight", far, 0},
        {"CornerBottomLeft", 0, far},
        {"CornerBottomRight", far, far},
    };
    for (const auto &corner : corners) {
        ASSERT_EQ(layers.count(corner.name), 1u) << corner.name;
        Magick::Image layer = layers.at(corner.name);
        EXPECT_EQ(layer.columns(), 64u);
        EXPECT_EQ(layer.rows(), 64u);
        EXPECT_EQ(layer.page().xOff(), corner.x) << corner.name;
        EXPECT_EQ(layer.page().yOff(), corner.y) << corner.name;
        // The bracket lies in the corner it is named after; the opposite corner is clear.
        const size_t nearX = corner.x ? 60 : 4, nearY = corner.y ? 60 : 4;
        Magick::Blob png;
        layer.write(&png, "PNG");
        const QImage image = QImage::fromData(static_cast<const uchar *>(png.data()), int(png.length()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(qAlpha(image.pixel(int(nearX), int(nearY))), 255) << corner.name;
        EXPECT_EQ(qAlpha(image.pixel(int(63 - nearX), int(63 - nearY))), 0) << corner.name;
    }
}

} // namespace
