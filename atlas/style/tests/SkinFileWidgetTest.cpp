/*
 * Loads layered skin files through PsdManager and PsdManager2 and checks what can then be asked of
 * them by layer name: pixels, edges, ids and scaled pixmaps. The fixture writes a sample skin into
 * a temporary folder, and tests add files of their own, some damaged on purpose. A load leaves its
 * outcome in loaded and status (0 good, 1 unreadable, 2 bad file, 3 reader limit) and its data in
 * context; lookups give nothing unless loaded is set. setNewSkin also refreshes the list of four
 * corners, which outlives a failed load.
 */
#include "PlatformTheme.h"
#include "ProductTheme.h"
#include "PsdFixtures.h"
#include "StyleTestSupport.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace PsdFixtures;

namespace {

// Each test gets a new fixture object and so a folder and a res.dat of its own. A fatal failure in
// SetUp keeps the test body from running without its skin.
class SkinFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(PlatformTheme::writeSkin(skinPath(), &error)) << error.toStdString();
    }

    QString skinPath() const { return dir.filePath("res.dat"); }

    // A skin written by ImageMagick's writer.
    QString writeSkin(const QString &name, const QVector<SkinFile::Layer> &layers,
                      SkinFile::Compression compression = SkinFile::Compression::Rle, bool opaque = false)
    {
        // The canvas is fixed at 40 × 30, so callers place their layers within it. A repeated name
        // reuses the same path, as the compression test does on its second pass.
        const QString path = dir.filePath(name);
        QString error;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
        // After a failure the path is still returned and the caller's load has to notice.
        EXPECT_TRUE(SkinFile::write(path, QSize(40, 30), layers, &error, compression, opaque)) << error.toStdString();
        return path;
    }

    // Deletes the folder and its contents when the fixture goes, so paths from it must not outlive
    // the test.
    QTemporaryDir dir;
};

// Gives a null image for an unknown name, so comparing the result with an expected picture fails
// instead of reading through a null pointer.
QImage layerPixels(const PsdManager &skin, const char *name)
{
    int width = -1;
    int height = -1;
    const uchar *pixels = skin.getImageDataFromName(name, &width, &height);
    if (!pixels)
        return QImage();
    // This QImage constructor merely wraps the manager's buffer, with rows of width × 4 bytes. The
    // copy gives the result its own pixels, so that it does not depend on the manager's lifetime.
    return QImage(pixels, width, height, QImage::Format_ARGB32).copy();
}

TEST_F(SkinFileTest, HandBuiltFileGivesItsLayerExactly)
{
    const QString path = dir.filePath("hand.psd");
    ASSERT_TRUE(writeFile(path, handBuiltPsd()));
    PsdManager skin;
    skin.readPsdFile(QFile::encodeName(path).constData());
    ASSERT_TRUE(skin.loaded);
    EXPECT_EQ(skin.status, 0);
    // The order is top, bottom, left, right, with bottom and right lying one past the last pixel.
    // So 3 - 1 = 2 is the height and 6 - 2 = 4 the width, as checked below.
    EXPECT_EQ(skin.getLayerPosition("A"), (std::array<int, 4>{1, 3, 2, 6}));
    // Layer ids count from 1 in file order, which leaves -1 free to mean that no layer was found.
    EXPECT_EQ(skin.getLayerIdFrom("A"), 1);
    int width = 0;
    int height = 0;
    const uchar *pixels = skin.getImageDataFromName("A", &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    const auto *argb = reinterpret_cast<const quint32 *>(pixels);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(argb[i], handBuiltPixel(i)) << "pixel " << i;
    // The same pointer is expected: both lookups hand out the one stored buffer, not a fresh copy
    // for each call.
    EXPECT_EQ(skin.dataFrom("A", &width, &height), pixels);
    EXPECT_EQ(skin.layerBounds.size(), 1);
}

TEST_F(SkinFileTest, CompressedAndRawLayersGiveTheSamePixels)
{
    for (const bool transparent : {true, false}) {
        const QVector<SkinFile::Layer> layers = {
            {"Left", layerImage(QColor(200, 30, 60), QSize(12, 7), transparent), QPoint(3, 4)},
            {"Right", layerImage(QColor(20, 130, 160), QSize(9, 11), transparent), QPoint(25, 10)},
        };
        const QString rle = writeSkin("rle.psd", layers, SkinFile::Compression::Rle, !transparent);
        const QString raw = writeSkin("raw.psd", layers, SkinFile::Compression::None, !transparent);
        // Guards the test itself. If the writer ignored the compression setting, the two files
        // would be alike and the comparison below would prove nothing.
        EXPECT_NE(QFileInfo(rle).size(), QFileInfo(raw).size()) << "the two compressions were written alike";

        PsdManager fromRle;
        fromRle.readPsdFile(QFile::encodeName(rle).constData());
        PsdManager fromRaw;
        fromRaw.readPsdFile(QFile::encodeName(raw).constData());
        ASSERT_TRUE(fromRle.loaded && fromRaw.loaded);
        for (const SkinFile::Layer &layer : layers) {
            const QByteArray name = layer.name.toLatin1();
            // An opaque file stores no alpha, so its pixels must come back with alpha 255. Going
            // through RGB32 drops the alpha of the source picture and going back to ARGB32 fills
            // in 255.
            const QImage expected = transparent ? layer.image : layer.image.convertToFormat(QImage::Format_RGB32)
                                                                    .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(layerPixels(fromRle, name), expected) << name.constData() << " transparent " << transparent;
            EXPECT_EQ(layerPixels(fromRaw, name), expected) << name.constData() << " transparent " << transparent;
            const QRect r(layer.position, layer.image.size());
            // Uses top plus height because QRect::bottom() is one less than the exclusive edge
            // wanted here. "Left" at (3, 4) with 12 × 7 pixels gives 4, 11, 3, 15.
            EXPECT_EQ(fromRle.getLayerPosition(name), (std::array<int, 4>{r.top(), r.top() + r.height(), r.left(),
                                                                          r.left() + r.width()}));
        }
        EXPECT_EQ(fromRle.getLayerIdFrom("Right"), 2);
    }
}

// The name CornerTopLeft occurs twice, first red and 8 × 8, then blue and 6 × 6. Colour, size,
// edges and id must all come from the first one, and there is no bottom right layer at all.
TEST_F(SkinFileTest, FirstLayerOfANameWinsAndAMissingCornerIsNull)
{
    const QImage red = layerImage(Qt::red, QSize(8, 8), false);
    const QImage blue = layerImage(Qt::blue, QSize(6, 6), false);
    const QString path = writeSkin("corners.psd", {
        {"CornerTopLeft", red, QPoint(0, 0)},
        {"CornerTopRight", red, QPoint(32, 0)},
        {"CornerTopLeft", blue, QPoint(10, 10)},
        {"CornerBottomLeft", red, QPoint(0, 22)},
    });
    PsdManager2 skin;
    skin.setNewSkin(-1, path);
    ASSERT_TRUE(skin.loaded);
    // The list has four places even if a layer is absent; the gap holds a null pixmap, so the
    // other corners keep their index.
    ASSERT_EQ(skin.corners.size(), 4);
    const QImage topLeft = skin.corners.at(0).toImage();
    // Half of the red layer's 8 × 8; the blue one would have given 3 × 3.
    EXPECT_EQ(topLeft.size(), QSize(4, 4));
    EXPECT_EQ(QColor(topLeft.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(skin.getLayerPosition("CornerTopLeft"), (std::array<int, 4>{0, 8, 0, 8}));
    EXPECT_EQ(skin.getLayerIdFrom("CornerTopLeft"), 1);
    EXPECT_FALSE(skin.corners.at(1).isNull());
    EXPECT_FALSE(skin.corners.at(2).isNull());
    EXPECT_TRUE(skin.corners.at(3).isNull());
}

TEST_F(SkinFileTest, AbsentNamesLeaveTheOutputsAlone)
{
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    ASSERT_TRUE(skin.loaded);
    // Arbitrary starting values: a lookup that wrote zeros or any other size on failure would be
    // noticed.
    int width = 77;
    int height = 88;
    EXPECT_EQ(skin.getImageDataFromName("NoSuchLayer", &width, &height), nullptr);
    // Names are matched with their case, so this spelling does not find the CornerTopLeft layer.
    EXPECT_EQ(skin.dataFrom("cornertopleft", &width, &height), nullptr);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 88);
    // Four zeros stand for an absent layer, so a caller who needs certainty should ask for the id,
    // which is -1.
    EXPECT_EQ(skin.getLayerPosition("NoSuchLayer"), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(skin.getLayerIdFrom("NoSuchLayer"), -1);
    EXPECT_TRUE(skin.pixmapFromName("NoSuchLayer").isNull());
}

TEST_F(SkinFileTest, LoadsTheCornersByName)
{
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    ASSERT_TRUE(skin.loaded);
    ASSERT_EQ(skin.corners.size(), 4);

    const QVector<PlatformTheme::Layer> layers = PlatformTheme::skinLayers();
    for (const PlatformTheme::Layer &layer : layers) {
        const QByteArray name = layer.name.toLatin1();
        const std::array<int, 4> edges = skin.getLayerPosition(name.constData());
        EXPECT_EQ(edges[0], layer.position.y()) << name.constData();
        EXPECT_EQ(edges[1], layer.position.y() + layer.image.height()) << name.constData();
        EXPECT_EQ(edges[2], layer.position.x()) << name.constData();
        EXPECT_EQ(edges[3], layer.position.x() + layer.image.width()) << name.constData();
        EXPECT_GT(skin.getLayerIdFrom(name.constData()), 0);

        // Handed out at half size, the display scale being 1.
        const QPixmap pixmap = skin.pixmapFromName(layer.name);
        // QSize division rounds to the nearest whole number while the pixmap size is cut down, so
        // this comparison suits layers with even sides.
        EXPECT_EQ(pixmap.size(), layer.image.size() / 2) << name.constData();
    }
    const QImage topLeft = skin.corners.at(0).toImage();
    // Scaled with the same smooth filter as the expected result of the load, since the middle
    // pixel is compared exactly and another filter could blend it differently.
    const QImage expected = layers.at(0).image.scaled(layers.at(0).image.size() / 2, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation);
    EXPECT_EQ(layers.at(0).name, "CornerTopLeft");
    EXPECT_EQ(topLeft.pixel(topLeft.width() / 2, topLeft.height() / 2),
              expected.pixel(expected.width() / 2, expected.height() / 2));
}

TEST_F(SkinFileTest, HalfScaleTruncates)
{
    // Half of the display scale 1.5 is the factor 0.75 used below. The object must be alive when
    // the pixmap is asked for. The width tells cutting from rounding: 9.75 would round to 10.
    ScaleServices services(1.5);
    const QString path = writeSkin("odd.psd", {{"Odd", layerImage(Qt::green, QSize(13, 7), true), QPoint(1, 1)}});
    PsdManager2 skin;
    skin.setNewSkin(-1, path);
    ASSERT_TRUE(skin.loaded);
    // 0.75 × 13 = 9.75 and 0.75 × 7 = 5.25.
    EXPECT_EQ(skin.pixmapFromName("Odd").size(), QSize(9, 5));
}

// What becomes of each kind of bad file: the status tells a bad file (2) from one that
// cannot be read (1), and nothing of it is held.
TEST_F(SkinFileTest, BadFilesAreNotLoadedAndSayWhy)
{
    const QByteArray good = readFile(skinPath());
    // Makes sure the file is long enough for the cut and the overwriting below to be meaningful.
    ASSERT_GT(good.size(), 200);
    QByteArray garbage = good;
    // Overwriting starts at the layer count, so the header before it stays intact and the reader
    // gets as far as the layer section before it meets nonsense.
    const int layers = layerCountOffset(garbage);
    for (int i = 0; i < 64; ++i)
        garbage[layers + i] = char(0xff);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QDir().mkpath(dir.filePath("png"));
    // The format is named because QImage would otherwise choose it from the suffix, and .dat tells
    // it nothing.
    ASSERT_TRUE(picture.save(dir.filePath("png/res.dat"), "PNG"));
    QByteArray handBuilt = handBuiltPsd();

    // A null and an empty QByteArray differ here: QByteArray() means no file is written and gives
    // status 1, while QByteArray("") creates a file of zero bytes and gives status 2.
    const struct
    {
        const char *what;
        QByteArray bytes; // null: the file is not written
        int status;
    } cases[] = {
        {"missing", QByteArray(), 1},
        {"cut at half", good.left(good.size() / 2), 2},
        {"hand-built cut inside its layers", handBuilt.left(layerCountOffset(handBuilt) + 60), 2},
        {"garbage in the layer section", garbage, 2},
        {"empty", QByteArray(""), 2},
        {"signature only", QByteArray("8BPS but nothing after it"), 2},
        {"a PNG under the skin's name", readFile(dir.filePath("png/res.dat")), 2},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad-%1.dat").arg(QString::fromLatin1(c.what)));
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(writeFile(path, c.bytes)) << c.what;
        }
        PsdManager2 skin;
        // A good skin is loaded first, so the checks below show that a failure drops what was
        // held, not just that nothing was ever there.
        skin.setNewSkin(-1, skinPath());
        ASSERT_TRUE(skin.loaded);
        skin.setNewSkin(-1, path);
        EXPECT_FALSE(skin.loaded) << c.what;
        EXPECT_EQ(skin.status, c.status) << c.what;
        EXPECT_EQ(skin.context, nullptr) << c.what;
        EXPECT_TRUE(skin.pixmapFromName("CornerTopLeft").isNull()) << c.what;
        // The corners of the last skin that loaded stay.
        EXPECT_EQ(skin.corners.size(), 4) << c.what;
        EXPECT_FALSE(skin.corners.at(0).isNull()) << c.what;
    }
}

// Only the layers are used: a file whose merged picture alone is cut still gives them whole.
TEST_F(SkinFileTest, CutMergedPictureKeepsTheLayers)
{
    const QByteArray handBuilt = handBuiltPsd();
    const QString path = dir.filePath("cut-merged.psd");
    // The merged picture is the last section of a PSD file, so cutting ten bytes off the end
    // leaves the layer data before it complete.
    ASSERT_TRUE(writeFile(path, handBuilt.left(handBuilt.size() - 10)));
    PsdManager skin;
    skin.readPsdFile(QFile::encodeName(path).constData());
    ASSERT_TRUE(skin.loaded);
    int width = 0;
    int height = 0;
    const auto *argb = reinterpret_cast<const quint32 *>(skin.getImageDataFromName("A", &width, &height));
    ASSERT_NE(argb, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(argb[i], handBuiltPixel(i)) << "pixel " << i;
}

// Limits of the reader are not faults of the file: the product keeps such a skin.
TEST_F(SkinFileTest, ReaderLimitsAreNotBadFiles)
{
    const QByteArray handBuilt = handBuiltPsd();
    const QString path = dir.filePath("hand.psd");
    ASSERT_TRUE(writeFile(path, handBuilt));
    using Limit = void (*)(const MagickCore::MagickSizeType);
    // The Limit type picks the setter from each overloaded name. The pixel cache needs four limits
    // at once, because ImageMagick moves on from memory to mapped files and then to disk when one
    // of them is exhausted.
    const struct
    {
        const char *what;
        QVector<Limit> limits;
    } cases[] = {
        {"width", {&Magick::ResourceLimits::width}},
        {"height", {&Magick::ResourceLimits::height}},
        {"pixel cache", {&Magick::ResourceLimits::area, &Magick::ResourceLimits::memory, &Magick::ResourceLimits::map,
                         &Magick::ResourceLimits::disk}},
    };
    // ImageMagick's limits hold for the whole process, so the current values are kept for
    // restoring. The order here must match the indexes used in the lambda.
    const MagickCore::MagickSizeType before[] = {
        Magick::ResourceLimits::width(), Magick::ResourceLimits::height(), Magick::ResourceLimits::area(),
        Magick::ResourceLimits::memory(), Magick::ResourceLimits::map(), Magick::ResourceLimits::disk()};
    auto restore = [&before] {
        Magick::ResourceLimits::width(before[0]);
        Magick::ResourceLimits::height(before[1]);
        Magick::ResourceLimits::area(before[2]);
        Magick::ResourceLimits::memory(before[3]);
        Magick::ResourceLimits::map(before[4]);
        Magick::ResourceLimits::disk(before[5]);
    };
    for (const auto &c : cases) {
        PsdManager2 skin;
        for (Limit limit : c.limits)
            limit(1);
        skin.setNewSkin(-1, path);
        // Put back before the first check and before the next case, so that no other read runs
        // with a limit of 1.
        restore();
        EXPECT_FALSE(skin.loaded) << c.what;
        EXPECT_EQ(skin.status, 3) << c.what;
    }
    // The same file loads once the limits are back, which shows that status 3 was not about its
    // contents.
    PsdManager2 skin;
    skin.setNewSkin(-1, path);
    EXPECT_TRUE(skin.loaded);
}

TEST_F(SkinFileTest, SetNewSkinTable)
{
    const QImage blue = layerImage(Qt::blue, QSize(8, 8), false);
    const QString other = writeSkin("other.psd", {{"CornerTopLeft", blue, QPoint(0, 0)}});

    // Nothing read: the early returns keep whatever was held but report no skin.
    for (const auto &call : {std::make_pair(-1, QString()), std::make_pair(5, skinPath()), std::make_pair(1, skinPath())}) {
        PsdManager2 skin;
        skin.setNewSkin(-1, skinPath());
        // Comparing the address shows that the held file is the same object and was not read
        // again. This differs from a load that fails, which leaves context null.
        const PsdFile *held = skin.context.get();
        skin.setNewSkin(call.first, call.second);
        EXPECT_FALSE(skin.loaded) << call.first;
        EXPECT_EQ(skin.context.get(), held) << call.first;
        // The skin file is still in memory, yet lookups answer as if there were none, because
        // loaded is false.
        EXPECT_TRUE(skin.pixmapFromName("CornerTopLeft").isNull()) << call.first;
        EXPECT_EQ(skin.corners.size(), 4);
    }

    // A good call after a failed one replaces the corners.
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    const QImage platformCorner = skin.corners.at(0).toImage();
    skin.setNewSkin(-1, dir.filePath("missing.dat"));
    EXPECT_FALSE(skin.loaded);
    EXPECT_EQ(skin.corners.at(0).toImage(), platformCorner);
    skin.setNewSkin(-1, other);
    ASSERT_TRUE(skin.loaded);
    // The new skin has a single layer, so the blue top left replaces the old corner and the second
    // place becomes null. Corners left over from the previous skin are not mixed in.
    EXPECT_EQ(QColor(skin.corners.at(0).toImage().pixel(2, 2)), QColor(Qt::blue));
    EXPECT_TRUE(skin.corners.at(1).isNull());
}

// Index 0 ignores the path argument and takes res.dat from the program folder. The path passed
// here names no existing file, so a successful load can only come from that folder.
TEST_F(SkinFileTest, IndexZeroReadsTheSkinBesideTheProgram)
{
    QTemporaryDir program;
    ASSERT_TRUE(QFile::copy(skinPath(), program.filePath("res.dat")));
    qputenv("VELMORA_PROGRAM_DIR", QFile::encodeName(program.path()));
    PsdManager2 skin;
    skin.setNewSkin(0, QStringLiteral("ignored.psd"));
    qunsetenv("VELMORA_PROGRAM_DIR");
    EXPECT_TRUE(skin.loaded);
    EXPECT_FALSE(skin.corners.at(3).isNull());
}

// The return value says whether a file is held, not whether its layers are ready: after success
// loaded is still false and layerBounds empty. A failed call holds nothing, so the next call does
// read its path.
TEST_F(SkinFileTest, InitializeContextLoadsOnlyWhenNothingIsHeld)
{
    PsdManager skin;
    EXPECT_FALSE(skin.initializePsdContext(QFile::encodeName(dir.filePath("missing")).constData()));
    EXPECT_EQ(skin.status, 1);
    EXPECT_TRUE(skin.initializePsdContext(QFile::encodeName(skinPath()).constData()));
    EXPECT_FALSE(skin.loaded);
    EXPECT_TRUE(skin.layerBounds.isEmpty());
    // A file is held: the next path is not read.
    EXPECT_TRUE(skin.initializePsdContext(QFile::encodeName(dir.filePath("missing")).constData()));
}

// A plain search for "psd" in the whole path, folders included. "/upsdate/res.dat" matches inside
// a folder name, "a/A.PSD" fails on its capitals, and a null path is simply false.
TEST(PsdManagerTest, PsdFileIsTheLowerCaseLettersAnywhere)
{
    const struct
    {
        const char *path;
        bool psd;
    } cases[] = {
        {"a/res.dat", false},
        {"a/A.PSD", false},
        {"a/mypsdfile", true},
        {"/Theme/skin.psd", true},
        {"/upsdate/res.dat", true},
        {nullptr, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PsdManager::isPsdFile(c.path), c.psd) << (c.path ? c.path : "null");
}

TEST(SampleSkins, PlatformAndProductSkinsLoadWithFourCorners)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(PlatformTheme::writeSkin(dir.filePath("platform.dat"), &error)) << error.toStdString();
    ASSERT_TRUE(ProductTheme::writeSkin(dir.filePath("product.dat"), &error)) << error.toStdString();
    for (const char *name : {"platform.dat", "product.dat"}) {
        PsdManager2 skin;
        skin.setNewSkin(-1, dir.filePath(name));
        ASSERT_TRUE(skin.loaded) << name;
        ASSERT_EQ(skin.corners.size(), 4);
        // qAsConst keeps the range loop from detaching the shared list, which would copy it.
        for (const QPixmap &corner : qAsConst(skin.corners)) {
            EXPECT_FALSE(corner.isNull()) << name;
            EXPECT_TRUE(corner.toImage().hasAlphaChannel()) << name;
        }
    }
    // The product's decorative layers come first: the corners are found by name.
    PsdManager2 product;
    product.setNewSkin(-1, dir.filePath("product.dat"));
    // Id 3 means two layers stand before this corner, so taking corners by their place in the file
    // would pick up decoration.
    EXPECT_EQ(product.getLayerIdFrom("CornerTopLeft"), 3);
    EXPECT_EQ(product.corners.at(0).size(), QSize(32, 32));
}

} // namespace
