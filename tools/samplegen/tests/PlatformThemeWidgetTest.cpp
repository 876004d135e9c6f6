// The platform theme of the sample installation, read back the way the atlas program reads
// it: the colour table through SCol, the skin file as a layered Photoshop file.
#include "PlatformTheme.h"
#include "ProductTheme.h"
#include "SCol.h"

#include <QImage>
#include <QTemporaryDir>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Contrast ratio of two colours by their relative luminance, on their RGB values alone.
double luminance(const QColor &colour)
{
    auto linear = [](int component) {
        const double v = component / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    // The list colour is laid over every thumbnail of the map browser: it is see-through.
    EXPECT_EQ(SCol::c(103).rgb(), QColor(38, 70, 112).rgb());
    EXPECT_EQ(SCol::c(103).alpha(), 48);
    SCol::reset();
}

// The text colours the style sheet puts on a background, over the platform table alone
// and with the sample product's table loaded on top.
TEST(PlatformTheme, TextStaysReadableUnderPlatformAndProductColours)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString platform = temp.filePath(QStringLiteral("platform.txt"));
    const QString product = temp.filePath(QStringLiteral("product.txt"));
    QString error;
    ASSERT_TRUE(PlatformTheme::writeColourTable(platform, &error)) << error.toStdString();
    ASSERT_TRUE(ProductTheme::writeColourTable(product, &error)) << error.toStdString();

    const struct
    {
        unsigned text, background;
    } pairs[] = {{100, 103}, {120, 70}, {120, 102}, {110, 100}, {120, 150}, {100, 70}, {100, 80}};
    SCol::reset();
    SCol::init(platform, false);
    const QColor platformOnly = SCol::c(110);
    for (bool withProduct : {false, true}) {
        if (withProduct)
            SCol::init(product, true);
        for (const auto &pair : pairs) {
            EXPECT_GE(contrast(SCol::c(pair.text), SCol::c(pair.background)), 4.5)
                << pair.text << " on " << pair.background << (withProduct ? " with the product table" : "");
        }
    }
    // The product's accent replaced the platform's; the rest is the platform's.
    QVector<int> overridden;
    for (const auto &entry : ProductTheme::colours()) {
        overridden.append(entry.id);
        EXPECT_EQ(SCol::c(unsigned(entry.id)), entry.colour) << entry.id;
    }
    for (int id : {140, 141, 290, 291})
        EXPECT_TRUE(overridden.contains(id)) << "the product has its own " << id;
    EXPECT_EQ(SCol::c(110), platformOnly);
    SCol::reset();
}

TEST(PlatformTheme, ProductTableEndsItsLinesWithCrLf)
{
    const QByteArray table = ProductTheme::colourTable();
    ASSERT_TRUE(table.endsWith("\r\n"));
    EXPECT_EQ(table.count("\r\n"), table.count('\n'));
    EXPECT_EQ(table.count('\n'), ProductTheme::colours().size());
    EXPECT_FALSE(PlatformTheme::colourTable().contains('\r'));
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
