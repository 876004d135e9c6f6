/*
 * Checks, pixel by pixel, how PsdManager2 draws text buttons and outlined pictures, and which
 * files it writes when it exports a skin. The drawing functions are static and take their colours
 * and scale from shared state, so the fixture installs a colour table first and the button tests
 * hold a ScaleServices object while they draw. The export tests go through a real skin file: write
 * it, load it with setNewSkin, point an environment variable at a temporary program folder,
 * export, then compare the icons folder with the expected list.
 */
#include "PsdFixtures.h"
#include "StyleTestSupport.h"
#include "VLPsdManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

using namespace PsdFixtures;

namespace {

// The colour table is global, so it is installed before each test and dropped after it.
// Expectations written as SCol::c(n) read the same table as the drawing code.
class SkinDrawingTest : public testing::Test
{
protected:
    void SetUp() override { SCol::init(fixtureColourTable(), true); }
    void TearDown() override { SCol::reset(); }
};

// The expected button sizes are computed from this font's metrics, so it has to measure text
// exactly as the font pixmapFromStr uses. A change of family, size or style strategy on one side
// alone shifts the sizes.
QFont buttonFont()
{
    QFont font(QStringLiteral("Verdana"), 12);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

// Wants an exact match, so blended pixels at the edge of a glyph do not count, and one fully
// covered pixel is enough. A null or empty image gives false.
bool holdsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST_F(SkinDrawingTest, TextButtonSizeFollowsTheFontAndTheScale)
{
    const QFontMetrics metrics(buttonFont());
    const int w = metrics.horizontalAdvance(QStringLiteral("OK"));
    const int h = metrics.height();
    // Only the margin follows the scale; w and h are measured once and reused. The height margin
    // goes 4, 6, 8, but the width margin at 1.5 is 29 and not 20 × 1.5 = 30, so the table cannot
    // be replaced by one multiplication.
    const struct
    {
        double scale;
        QSize size;
    } cases[] = {{1.0, QSize(w + 20, h + 4)}, {1.5, QSize(w + 29, h + 6)}, {2.0, QSize(w + 40, h + 8)}};
    for (const auto &c : cases) {
        ScaleServices services(c.scale);
        // Framed and plain faces must agree in size: the frame is drawn inside the margin and adds
        // nothing to it.
        EXPECT_EQ(PsdManager2::pixmapFromStr("OK", QColor(), true).size(), c.size) << c.scale;
        EXPECT_EQ(PsdManager2::pixmapFromStr("OK", QColor(), false).size(), c.size) << c.scale;
    }
}

TEST_F(SkinDrawingTest, FramedAndPlainFaces)
{
    ScaleServices services(1.0);
    const QImage framed = PsdManager2::pixmapFromStr("OK", QColor(), true).toImage();
    // From the corner inwards: a one-pixel ring in 110, a one-pixel ring in 100, then the face in
    // 150. The opposite corner is probed too, because a rectangle drawn one pixel too large or too
    // small shows up at the right and bottom edges.
    EXPECT_EQ(framed.pixelColor(0, 0), SCol::c(110));
    EXPECT_EQ(framed.pixelColor(1, 1), SCol::c(100));
    EXPECT_EQ(framed.pixelColor(2, 2), SCol::c(150));
    EXPECT_EQ(framed.pixelColor(framed.width() - 1, framed.height() - 1), SCol::c(110));
    EXPECT_EQ(framed.pixelColor(framed.width() - 2, framed.height() - 2), SCol::c(100));
    // An invalid colour writes the text in colour 120.
    EXPECT_TRUE(holdsColour(framed, SCol::c(120)));

    const QImage plain = PsdManager2::pixmapFromStr("OK", QColor(), false).toImage();
    EXPECT_EQ(plain.pixelColor(0, 0), SCol::c(150));
    EXPECT_EQ(plain.pixelColor(1, 1), SCol::c(150));

    // A valid colour replaces 120 rather than being mixed with it, hence the check that 120 is
    // gone.
    const QImage red = PsdManager2::pixmapFromStr("X", QColor(Qt::red), false).toImage();
    EXPECT_TRUE(holdsColour(red, QColor(Qt::red)));
    EXPECT_FALSE(holdsColour(red, SCol::c(120)));
}

TEST_F(SkinDrawingTest, OutlinedPicture)
{
    QPixmap image(10, 6);
    image.fill(Qt::blue);
    const QColor rim(Qt::yellow);
    const QImage outlined = PsdManager2::outlinePixmap(image, rim, 3).toImage();
    ASSERT_EQ(outlined.size(), QSize(16, 12));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The outline is added on each side: 10 + 2 × 3 = 16 wide and 6 + 2 × 3 = 12 high. The
            // picture therefore covers x from 3 to 12 and y from 3 to 8.
            const bool inside = x >= 3 && x < 13 && y >= 3 && y < 9;
            EXPECT_EQ(outlined.pixelColor(x, y), inside ? QColor(Qt::blue) : rim) << x << "," << y;
        }
    }

    // Without an outline the colour shows through the picture's transparent parts.
    QPixmap seeThrough(4, 4);
    seeThrough.fill(Qt::transparent);
    const QImage behind = PsdManager2::outlinePixmap(seeThrough, rim, 0).toImage();
    ASSERT_EQ(behind.size(), QSize(4, 4));
    EXPECT_EQ(behind.pixelColor(2, 2), rim);
}

// The skin holds six layers, of which only "a" and "b" may become files. "../x" would land beside
// skin.dat, "/abs" in the root of the file system, ".." names a folder and "b c" contains a space.
TEST_F(SkinDrawingTest, ExportWritesOnlyPlainNamesInsideTheIconsFolder)
{
    QTemporaryDir program;
    const QString icons = program.filePath("icons");
    ASSERT_TRUE(QDir().mkpath(icons));
    const QString skinPath = program.filePath("skin.dat");
    const QImage pixel = layerImage(Qt::red, QSize(4, 4), true);
    QString error;
    ASSERT_TRUE(SkinFile::write(skinPath, QSize(16, 16),
                                {{"a", pixel, QPoint(0, 0)},
                                 {"b", pixel, QPoint(4, 0)},
                                 {"../x", pixel, QPoint(8, 0)},
                                 {"/abs", pixel, QPoint(0, 4)},
                                 {"b c", pixel, QPoint(4, 4)},
                                 {"..", pixel, QPoint(8, 4)}},
                                &error))
        << error.toStdString();
    ASSERT_TRUE(writeFile(QDir(icons).filePath("psdlayers.txt"), "b\nz\n"));

    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath);
    ASSERT_TRUE(skin.loaded);
    // Set just around the export and removed at once, since the environment is shared by the whole
    // test process.
    qputenv("VELMORA_PROGRAM_DIR", QFile::encodeName(program.path()));
    skin.writeAllImages();
    qunsetenv("VELMORA_PROGRAM_DIR");

    QStringList written = QDir(icons).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, QStringList({"IgnorePsdLayers.txt", "a.png", "b.png", "ignoreLayers.txt", "layernames.txt",
                                    "psdlayers.txt"}));
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"skin.dat"}));
    EXPECT_FALSE(QFile::exists(program.filePath("x.png")));
    EXPECT_FALSE(QFile::exists("/abs.png"));
    EXPECT_EQ(readFile(QDir(icons).filePath("layernames.txt")), QByteArray("a\nb\n"));
    // The two difference files run in opposite directions. The skin has a and b, the designer's
    // list has b and z: ignoreLayers.txt gets a, which the list lacks, and IgnorePsdLayers.txt
    // gets z, which the skin lacks.
    EXPECT_EQ(readFile(QDir(icons).filePath("ignoreLayers.txt")), QByteArray("a\n"));
    EXPECT_EQ(readFile(QDir(icons).filePath("IgnorePsdLayers.txt")), QByteArray("z\n"));
    // QImage comparison also looks at the format, and the PNG reader chooses its own, so the image
    // is converted first.
    EXPECT_EQ(QImage(QDir(icons).filePath("a.png")).convertToFormat(QImage::Format_ARGB32), pixel);
}

// With no psdlayers.txt there is nothing to compare against, so neither difference file appears,
// not even an empty one. The pictures and layernames.txt are still written.
TEST_F(SkinDrawingTest, ExportWithoutTheDesignersListWritesNoDifferences)
{
    QTemporaryDir program;
    const QString icons = program.filePath("icons");
    ASSERT_TRUE(QDir().mkpath(icons));
    const QString skinPath = program.filePath("skin.dat");
    QString error;
    ASSERT_TRUE(SkinFile::write(skinPath, QSize(8, 8), {{"a", layerImage(Qt::red, QSize(4, 4), false), QPoint()}},
                                &error));
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath);
    qputenv("VELMORA_PROGRAM_DIR", QFile::encodeName(program.path()));
    skin.writeAllImages();
    qunsetenv("VELMORA_PROGRAM_DIR");
    EXPECT_EQ(QDir(icons).entryList(QDir::Files, QDir::Name), QStringList({"a.png", "layernames.txt"}));
}

} // namespace
