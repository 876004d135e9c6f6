/*
 * Checks the pictures built into the resources and the pixmaps VLPsdManager makes of them by name
 * and by table value. The fixture registers the resources before the first test, so ":/" paths can
 * be opened in all of them. Most expected sizes are worked out from the stored picture and the
 * scale, so a picture redrawn at another size seldom needs a new number here. The manager keeps a
 * cache between calls; a test therefore builds a fresh one, or calls reinit, when it wants a
 * lookup from scratch, and sets up ScaleServices first where scale, theme files or atlas id
 * matter.
 */
#include "ProductTheme.h"
#include "StyleTestSupport.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The images list as the build reads it: one resource path a line, "#" starts a remark.
QStringList listedImages()
{
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    // The list comes from the source tree, not from the resources.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/resources/interface-images.txt"));
    QStringList paths;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return paths;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Trimming came first, so an indented remark is skipped too, and the empty piece after the
        // last line break is dropped. A "#" behind a path stays part of that path.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            paths.append(line);
    }
    return paths;
}

class InterfaceImagesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    // Size in stored pixels, before any scaling. A name without a picture gives 0 × 0, the size of
    // a null image.
    static QSize resourceSize(const QString &name) { return QImage(QStringLiteral(":/icons/%1.png").arg(name)).size(); }
};

QImage logoImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    return image;
}

TEST_F(InterfaceImagesTest, EveryListedImageIsBuiltInAndShowsSomething)
{
    const QStringList paths = listedImages();
    // With an empty or shortened list the loop below would pass without having looked at much; an
    // unreadable file gives no paths and fails here.
    ASSERT_GT(paths.size(), 60);
    for (const QString &path : paths) {
        const QImage image(QStringLiteral(":/%1.png").arg(path));
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        // The transparent check-box faces are meant to show nothing; every other picture
        // shows something on a twentieth of it at least.
        if (path.endsWith(QLatin1String("/chkbox_transparent")) || path.endsWith(QLatin1String("/checkbox_transparent")))
            continue;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                opaque += qAlpha(argb.pixel(x, y)) > 40;
        // The division is in whole numbers: a 64 × 64 picture needs 4096 / 20 = 204 pixels with
        // alpha above 40. Below 20 pixels of area it yields 0, so qMax still asks for one.
        EXPECT_GE(opaque, qMax(1, argb.width() * argb.height() / 20)) << path.toStdString();
    }
    EXPECT_EQ(QImage(QStringLiteral(":/tt_pixel.png")).size(), QSize(1, 1));
}

TEST_F(InterfaceImagesTest, DrawingPaletteShapesAreToldApartByTheirOutline)
{
    // The palette's five filled shapes sit side by side with only their pictures: each
    // outline must differ plainly from every other, the freehand shape from the circle too.
    const QStringList shapes = {QStringLiteral("form-linienkurve"), QStringLiteral("form-liniengerade"),
                                QStringLiteral("form-dreieck"), QStringLiteral("form-rechteck"),
                                QStringLiteral("form-kreis")};
    auto silhouette = [](const QString &name) {
        return QImage(QStringLiteral(":/icons/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
    };
    // The inner index starts behind the outer one, so five shapes give ten pairs and no shape
    // meets itself.
    for (int i = 0; i < shapes.size(); ++i) {
        for (int j = i + 1; j < shapes.size(); ++j) {
            const QImage a = silhouette(shapes[i]);
            const QImage b = silhouette(shapes[j]);
            ASSERT_EQ(a.size(), b.size());
            // Pixels in either shape count as covered, those in exactly one of them as differing.
            // With 100 covered pixels, 15 differing ones give 1500 against 1500 and pass, 14 fail.
            // Measuring against the covered area keeps the empty margin out of the ratio.
            int differing = 0;
            int covered = 0;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const bool inA = qAlpha(a.pixel(x, y)) > 127;
                    const bool inB = qAlpha(b.pixel(x, y)) > 127;
                    covered += inA || inB;
                    differing += inA != inB;
                }
            }
            // The square and the circle, plainly different, differ on a fifth of their area.
            EXPECT_GE(differing * 100, covered * 15) << shapes[i].toStdString() << " / " << shapes[j].toStdString();
        }
    }
}

TEST_F(InterfaceImagesTest, ToolTipGroundLetsTheLightTextBeRead)
{
    // The sheet writes tool tips in colour 100, white on the platform, over this pixel.
    const QColor ground = QImage(QStringLiteral(":/tt_pixel.png")).pixelColor(0, 0);
    // The contrast below is worked out from this colour alone, which holds only if nothing behind
    // the tip shines through.
    EXPECT_EQ(ground.alpha(), 255);
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // White has luminance 1, hence the fixed 1.05 on top. A black ground gives 1.05 / 0.05 = 21;
    // the limit of 4.5 is met up to a ground luminance of about 0.183.
    const double contrast = (1.0 + 0.05) / (luminance(ground) + 0.05);
    EXPECT_GE(contrast, 4.5) << ground.name().toStdString();
}

TEST_F(InterfaceImagesTest, ByNameAtHalfScaleTruncatedAndNotCached)
{
    const struct
    {
        double scale;
        const char *name;
    } cases[] = {{1.0, "bookmark"}, {1.3, "bookmark"}, {1.5, "defaultcover"}, {2.0, "arrow_down"}, {1.3, "suchelupe"}};
    for (const auto &c : cases) {
        ScaleServices services(c.scale);
        VLPsdManager images;
        const QSize full = resourceSize(c.name);
        const double half = c.scale / 2;
        const QPixmap pixmap = images.pixmapFromName(c.name);
        // Both sides are truncated first, then the picture is fitted into that box with its
        // proportions kept, so one side may end up smaller than its own truncated value.
        EXPECT_EQ(pixmap.size(), full.scaled(int(half * full.width()), int(half * full.height()), Qt::KeepAspectRatio))
            << c.name << " at " << c.scale;
        // Compared as images because QPixmap has no equality operator; the flag must not change
        // the pixels.
        EXPECT_EQ(images.pixmapFromName(c.name, true).toImage(), images.pixmapFromName(c.name, false).toImage());
        EXPECT_TRUE(images.imageCache.isEmpty());
    }
    ScaleServices services(1.3);
    VLPsdManager images;
    // 64 × 0.65 = 41.6: truncated, not rounded.
    EXPECT_EQ(images.pixmapFromName("bookmark").size(), QSize(41, 41));
    EXPECT_TRUE(images.pixmapFromName("no-such-image").isNull());
}

TEST_F(InterfaceImagesTest, StartScreenIsTheIntroPictureAtHalfScale)
{
    VLPsdManager images;
    const QPixmap intro = images.introScreen();
    ASSERT_FALSE(intro.isNull());
    // Dividing a QSize rounds to the nearest whole number, unlike the truncation in the test
    // above: a side of 25 would give 13, not 12. For even sides the two agree.
    EXPECT_EQ(intro.size(), resourceSize("introscreen") / 2);
    EXPECT_TRUE(images.imageCache.isEmpty());
    EXPECT_FALSE(images.skin.loaded);
}

TEST_F(InterfaceImagesTest, MissingNamesAreCachedAsNull)
{
    VLPsdManager images;
    EXPECT_TRUE(images.getPixmap("no-such-image").isNull());
    // Looked up with contains first, since value returns a null pixmap for an absent key as well.
    ASSERT_TRUE(images.imageCache.contains("no-such-image"));
    EXPECT_TRUE(images.imageCache.value("no-such-image").isNull());
    // A value outside the table names the empty image.
    EXPECT_TRUE(images.icon(24).isNull());
    EXPECT_TRUE(images.icon(-1).isNull());
    EXPECT_TRUE(images.imageCache.contains(QString()));
}

TEST_F(InterfaceImagesTest, CachedByNameUntilReinit)
{
    VLPsdManager images;
    const QPixmap first = images.getPixmap("bookmark");
    ASSERT_FALSE(first.isNull());
    // Equal cache keys mean the very same pixmap data, not just a second load that looks alike.
    EXPECT_EQ(images.getPixmap("bookmark").cacheKey(), first.cacheKey());
    EXPECT_EQ(images.icon(PSD_BOOKMARK).cacheKey(), first.cacheKey());
    images.reinit();
    EXPECT_TRUE(images.imageCache.isEmpty());
    // The first pixmap is still held here, so a different key shows that the picture was loaded
    // again.
    EXPECT_NE(images.getPixmap("bookmark").cacheKey(), first.cacheKey());
}

TEST_F(InterfaceImagesTest, DerivedValues)
{
    ScaleServices one(1.0);
    VLPsdManager images;

    // 4: the bookmark at 30 % opacity, on a canvas of its size.
    const QImage bookmark = images.icon(PSD_BOOKMARK).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage faded = images.icon(PSD_BOOKMARK_DISABLED).toImage().convertToFormat(QImage::Format_ARGB32);
    // The loop reads both images at the same coordinates, so their sizes have to be settled before
    // it.
    ASSERT_EQ(faded.size(), resourceSize("bookmark") / 2);
    int checked = 0;
    for (int y = 0; y < bookmark.height(); ++y) {
        for (int x = 0; x < bookmark.width(); ++x) {
            // Full opacity in the source makes the result predictable: 255 × 0.3 = 76.5, and the
            // tolerance of 1 takes either rounding.
            if (qAlpha(bookmark.pixel(x, y)) == 255) {
                EXPECT_NEAR(qAlpha(faded.pixel(x, y)), 76, 1) << x << "," << y;
                ++checked;
            }
        }
    }
    // Without this count a bookmark lacking opaque pixels would pass with nothing compared.
    EXPECT_GT(checked, 20);

    // 13: nothing on a canvas the size of the unchecked box.
    const QImage transparent = images.icon(PSD_CHECKBOX_TRANSPARENT).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(transparent.size(), resourceSize("checkbox_unchecked") / 2);
    for (int y = 0; y < transparent.height(); ++y)
        for (int x = 0; x < transparent.width(); ++x)
            ASSERT_EQ(qAlpha(transparent.pixel(x, y)), 0);

    // The object for scale 1.0 is still in scope; the manager built after this one is expected to
    // work at 1.5.
    ScaleServices large(1.5);
    VLPsdManager scaled;
    EXPECT_EQ(scaled.icon(PSD_DEFAULTCOVER).width(), 96);
    // The magnifier's picture is not square; it is stretched to the square.
    ASSERT_NE(resourceSize("suchelupe").width(), resourceSize("suchelupe").height());
    EXPECT_EQ(scaled.icon(PSD_SUCHELUPE).size(), QSize(24, 24));
}

TEST_F(InterfaceImagesTest, NamesAndValuesShareOneCache)
{
    for (const auto &pair : {std::make_pair(PSD_BOOKMARK_DISABLED, "bookmark_disabled"),
                             std::make_pair(PSD_SUCHELUPE, "suchelupe"),
                             std::make_pair(PSD_DEFAULTCOVER, "defaultcover")}) {
        VLPsdManager images;
        // The name is asked for first, so the value finds that entry in the cache. For the
        // magnifier this is the plain picture at half size, not the square that DerivedValues gets
        // by asking for the value alone.
        const QPixmap byName = images.getPixmap(pair.second);
        EXPECT_EQ(images.icon(pair.first).cacheKey(), byName.cacheKey()) << pair.second;
        EXPECT_EQ(images.icon(pair.first).size(), resourceSize(pair.second) / 2) << pair.second;
    }
}

TEST_F(InterfaceImagesTest, BarLogoFromTheProductOrBuiltIn)
{
    QTemporaryDir theme;
    const QString logoFile = theme.filePath("logo_leiste.png");
    ScaleServices services(1.0);
    // The path stays registered for the whole test; the cases differ in whether a file exists
    // there.
    services.files.insert(33, logoFile);

    const struct
    {
        const char *what;
        const char *atlasId;
        bool file;
        QSize expected;
    } cases[] = {
        {"the product's file, halved", "570310", true, QSize(100, 20)},
        // The built-in logo is halved once, by its loading.
        {"the built-in logo of the atlas", "570310", false, resourceSize("logo_leiste_570310") / 2},
        {"neither", "000001", false, QSize()},
    };
    for (const auto &c : cases) {
        // Clears away the file of the case before; removing a file that is not there merely
        // returns false.
        QFile::remove(logoFile);
        if (c.file) {
            ASSERT_TRUE(logoImage(QSize(200, 40)).save(logoFile, "PNG"));
        }
        services.atlasId = QString::fromLatin1(c.atlasId);
        VLPsdManager images;
        const QPixmap logo = images.icon(PSD_LOGO_LEISTE);
        EXPECT_EQ(logo.isNull(), c.expected.isEmpty()) << c.what;
        // QSize() is -1 × -1 and marks a case without a logo, while a null pixmap reports 0 × 0,
        // so the two are matched up here.
        EXPECT_EQ(logo.size(), c.expected.isEmpty() ? QSize(0, 0) : c.expected) << c.what;
    }

    // A logo file that appears later is seen only after reinit.
    QFile::remove(logoFile);
    services.atlasId = QStringLiteral("570310");
    VLPsdManager images;
    const QSize builtIn = images.icon(PSD_LOGO_LEISTE).size();
    // Written after the first lookup: the cached logo must survive it, and reinit must then pick
    // up 300 × 50 halved to 150 × 25.
    ASSERT_TRUE(logoImage(QSize(300, 50)).save(logoFile, "PNG"));
    EXPECT_EQ(images.icon(PSD_LOGO_LEISTE).size(), builtIn);
    images.reinit();
    EXPECT_EQ(images.icon(PSD_LOGO_LEISTE).size(), QSize(150, 25));
}

TEST_F(InterfaceImagesTest, SampleProductBarLogoIsTheLogoValue)
{
    QTemporaryDir theme;
    QString error;
    const QString logoFile = theme.filePath("logo_leiste.png");
    ASSERT_TRUE(ProductTheme::writeBarLogo(logoFile, &error)) << error.toStdString();
    ScaleServices services(1.0);
    services.atlasId = QStringLiteral("570310");
    services.files.insert(33, logoFile);
    VLPsdManager images;
    const QImage logo = ProductTheme::barLogo();
    EXPECT_EQ(images.icon(PSD_LOGO_LEISTE).size(), QSize(logo.width() / 2, logo.height() / 2));
    EXPECT_TRUE(logo.hasAlphaChannel());
    // An alpha channel alone would not prove a see-through ground; the corner pixel does.
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
}

} // namespace
