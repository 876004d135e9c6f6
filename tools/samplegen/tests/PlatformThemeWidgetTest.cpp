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
    // The list colour is laid over every thumbnail of the map browser and under the labels
    // of the pages: it is see-through, a faint tint.
    EXPECT_GT(SCol::c(103).alpha(), 0);
    EXPECT_LT(SCol::c(103).alpha(), 64);
    SCol::reset();
}

// A see-through colour laid `layers` times over an opaque backdrop: nested widgets that
// inherit one style sheet each paint the colour again.
QColor laidOver(const QColor &top, const QColor &backdrop, int layers)
{
    QColor result = backdrop;
    const double a = top.alphaF();
    for (int i = 0; i < layers; ++i) {
        result = QColor(qRound(top.red() * a + result.red() * (1 - a)),
                        qRound(top.green() * a + result.green() * (1 - a)),
                        qRound(top.blue() * a + result.blue() * (1 - a)));
    }
    return result;
}

// Where the program puts a text colour on a background colour of the table. A background
// that is see-through (103) is given with the opaque colour it lies on; a text of id 0 is
// the fixed colour `fixedText`.
struct TextOnBackground
{
    const char *where;
    unsigned background;
    unsigned backdrop; // 0: the background is opaque
    unsigned text;
    QColor fixedText;
    double minimum;
};

const TextOnBackground kTextsOnBackgrounds[] = {
    {"top-bar labels and menu buttons", 103, 290, 100, {}, 4.5},
    {"top-bar labels and menu buttons", 103, 291, 100, {}, 4.5},
    {"disabled top-bar menu button", 103, 290, 130, {}, 4.5},
    {"disabled top-bar menu button", 103, 291, 130, {}, 4.5},
    {"panel title on the title-bar gradient", 103, 140, 100, {}, 4.5},
    {"panel title on the title-bar gradient", 103, 141, 100, {}, 4.5},
    {"home panel, scene tree and browser lists on the page gradient", 103, 160, 100, {}, 4.5},
    {"home panel, scene tree and browser lists on the page gradient", 103, 170, 100, {}, 4.5},
    {"pressed standard button", 170, 0, 100, {}, 4.5},
    {"checked menu button, selected scene and list rows", 102, 0, 120, {}, 4.5},
    {"selected menu item, push button, scene detail fields", 70, 0, 100, {}, 4.5},
    {"disabled push button", 70, 0, 102, {}, 3.0},
    {"menus, dialog button boxes, dark buttons", 80, 0, 100, {}, 4.5},
    {"dark buttons with their default white text", 80, 0, 0, Qt::white, 4.5},
    {"selected map-list rows, checked options-page buttons", 141, 0, 100, {}, 4.5},
    {"table header sections", 270, 0, 120, {}, 4.5},
    {"layer page text", 270, 0, 180, {}, 4.5},
    {"line edits, text fields", 100, 0, 110, {}, 4.5},
    {"selected combo-box item", 90, 0, 0, Qt::white, 4.5},
    {"search line, message box", 150, 0, 120, {}, 4.5},
    {"message box, federal-state label, options-page buttons", 103, 150, 120, {}, 4.5},
    {"options pages, panel chooser, signature panel labels", 103, 150, 110, {}, 4.5},
    {"download list, save-scene dialog", 150, 0, 110, {}, 4.5},
    {"download list, alternate rows", 151, 0, 110, {}, 4.5},
    {"check boxes of the options page", 150, 0, 0, Qt::black, 4.5},
    {"standard buttons", 101, 0, 120, {}, 4.5},
    {"buttons of the save-scene dialog", 103, 101, 120, {}, 4.5},
    {"layer page buttons", 101, 0, 110, {}, 4.5},
    {"checked layer page buttons", 101, 0, 140, {}, 4.5},
    {"text tool's OK button", 80, 0, 101, {}, 4.5},
    {"text tool's buttons", 102, 0, 120, {}, 4.5},
    {"layer rows", 60, 0, 110, {}, 4.5},
    {"product card and network dialog labels", 103, 60, 120, {}, 4.5},
    {"legend's size button", 102, 0, 120, {}, 4.5},
    {"marked legend row's title", 140, 0, 110, {}, 3.0},
    {"cover-flow and map titles", 250, 0, 100, {}, 4.5},
    {"exercise solution button with its default white text", 230, 0, 0, Qt::white, 4.5},
};

// The text colours the program puts on a background, over the platform table alone and
// with the sample product's table loaded on top.
TEST(PlatformTheme, TextStaysReadableUnderPlatformAndProductColours)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString platform = temp.filePath(QStringLiteral("platform.txt"));
    const QString product = temp.filePath(QStringLiteral("product.txt"));
    QString error;
    ASSERT_TRUE(PlatformTheme::writeColourTable(platform, &error)) << error.toStdString();
    ASSERT_TRUE(ProductTheme::writeColourTable(product, &error)) << error.toStdString();

    SCol::reset();
    SCol::init(platform, false);
    const QColor platformOnly = SCol::c(110);
    for (bool withProduct : {false, true}) {
        if (withProduct)
            SCol::init(product, true);
        for (const TextOnBackground &pair : kTextsOnBackgrounds) {
            const QColor text = pair.text ? SCol::c(pair.text) : pair.fixedText;
            const QColor background = SCol::c(pair.background);
            ASSERT_TRUE(text.isValid() && background.isValid()) << pair.where;
            ASSERT_EQ(text.alpha(), 255) << pair.where;
            if (!pair.backdrop) {
                ASSERT_EQ(background.alpha(), 255) << pair.where;
                EXPECT_GE(contrast(text, background), pair.minimum)
                    << pair.where << ": " << pair.text << " on " << pair.background
                    << (withProduct ? " with the product table" : "");
                continue;
            }
            for (int layers = 1; layers <= 3; ++layers) {
                EXPECT_GE(contrast(text, laidOver(background, SCol::c(pair.backdrop), layers)), pair.minimum)
                    << pair.where << ": " << pair.text << " on " << pair.background << " over " << pair.backdrop
                    << " laid " << layers << " times" << (withProduct ? " with the product table" : "");
            }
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

// Fields and buttons that the program draws without a frame on a dialog or panel area: their
// fill alone shows where they are (the save-scene dialog's title and description fields, the
// options pages' edits and buttons).
TEST(PlatformTheme, FramelessFieldsAndButtonsStandOutFromTheirArea)
{
    struct FillOnArea
    {
        const char *what;
        unsigned fill;
        unsigned area;
        double minimum;
    };
    const FillOnArea cases[] = {
        {"edit fields", 100, 150, 1.25},
        {"standard buttons", 101, 150, 1.1},
        {"download list rows", 151, 150, 1.05},
    };
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString platform = temp.filePath(QStringLiteral("platform.txt"));
    QString error;
    ASSERT_TRUE(PlatformTheme::writeColourTable(platform, &error)) << error.toStdString();
    SCol::reset();
    SCol::init(platform, false);
    for (const FillOnArea &c : cases)
        EXPECT_GE(contrast(SCol::c(c.fill), SCol::c(c.area)), c.minimum) << c.what;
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
