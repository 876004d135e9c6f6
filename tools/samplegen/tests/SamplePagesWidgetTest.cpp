// The double pages of a small sample run: page picture, frame file and page thumbnail of
// every double page that holds a map, read back through the atlas program's catalogue.
#include "CPictureContainer.h"
#include "ProduktFileStructure.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "SamplePages.h"
#include "SeitenInfo.h"
#include "VLMapManager.h"

#include "SmallSampleTest.h"

#include "ZEPH_CGraflibAlpha.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class SamplePagesRun : public SmallSampleTest
{
};

TEST(SamplePages, MapsPairUpOnDoublePagesFromTheLowestPage)
{
    const QMap<QString, QStringList> pages = SamplePages::doublePages(
        QStringLiteral("570310"),
        {QStringLiteral("570310_012_01_01"), QStringLiteral("570310_010_01_01"), QStringLiteral("570310_013_01_01"),
         QStringLiteral("570310_021_01_01")});
    EXPECT_EQ(pages.keys(), (QStringList{QStringLiteral("570310_010_011"), QStringLiteral("570310_012_013"),
                                         QStringLiteral("570310_020_021")}));
    EXPECT_EQ(pages.value(QStringLiteral("570310_012_013")),
              (QStringList{QStringLiteral("570310_012_01_01"), QStringLiteral("570310_013_01_01")}));
}

TEST_F(SamplePagesRun, EveryDoublePageHasPictureFramesAndThumbnail)
{
    const SampleLayout layout(root());
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));

    QStringList mapIds;
    for (const auto &map : SampleAtlas::maps())
        mapIds << map->id();
    const QMap<QString, QStringList> pages = SamplePages::doublePages(SampleAtlas::atlasId(), mapIds);
    // The world's three double pages, two of Germany, two of Europe, four of the
    // continents and two of the night maps.
    ASSERT_EQ(pages.size(), 13);
    EXPECT_EQ(manager.seitenIdList(), pages.keys());
    EXPECT_TRUE(QFileInfo(files.filePath(10)).isFile()) << "page thumbnail archive";
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        int width = 0;
        int height = 0;
        Tile::CPictureContainer().GetOrigDim(QFile::encodeName(files.seitenFilePath(it.key(), 28)).constData(), &width,
                                             &height);
        EXPECT_GT(width, 0);
        EXPECT_NEAR(double(height) / width, double(SamplePages::kDrawingHeight) / SamplePages::kDrawingWidth, 0.01);
        // The preview's map view shows four-level containers only.
        int levels = 0;
        Tile::CPictureContainer().GetMipmapCount(QFile::encodeName(files.seitenFilePath(it.key(), 28)).constData(),
                                                 &levels);
        EXPECT_EQ(levels, 4);
        EXPECT_TRUE(QFileInfo(layout.pageThumbnailFolder() + QStringLiteral("/T_") + it.key() + QStringLiteral(".ialpha"))
                        .isFile());
        // Every map of the page has its frame inside the page picture, and is on disk.
        const QMap<QString, MapRect> frames = manager.getMapRectInfo(it.key());
        QStringList framed = frames.keys();
        QStringList expected = it.value();
        expected.sort();
        EXPECT_EQ(framed, expected);
        for (const MapRect &frame : frames) {
            EXPECT_TRUE(frame.available) << frame.mapId.toStdString();
            EXPECT_EQ(frame.points.size(), 4);
            EXPECT_GT(frame.rect.width, 10);
            EXPECT_GT(frame.rect.height, 10);
            EXPECT_LE(frame.rect.x + frame.rect.width, width + 0.5f);
            EXPECT_LE(frame.rect.y + frame.rect.height, height + 0.5f);
            EXPECT_FALSE(frame.title.isEmpty());
        }
        EXPECT_FALSE(manager.getSeitenTitel(it.key()).isEmpty());
    }
}

TEST_F(SamplePagesRun, TheBrowsersStandInsAndThePackedPageAreThere)
{
    const SampleLayout layout(root());
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));

    // The page placeholder is an RGBA picture of a double page's shape.
    const QString placeholder = layout.productThemeFile(SampleAtlas::atlasId(), 28);
    ZEPH_CGraflibAlpha card;
    ASSERT_TRUE(card.Read(QFile::encodeName(placeholder).constData())) << placeholder.toStdString();
    EXPECT_EQ(card.mBits, 32);
    EXPECT_NEAR(double(card.mHeight) / card.mWidth, double(SamplePages::kDrawingHeight) / SamplePages::kDrawingWidth,
                0.01);
    int width = 0;
    int height = 0;
    const QString noPreview = layout.productThemeFile(SampleAtlas::atlasId(), 31);
    Tile::CPictureContainer().GetOrigDim(QFile::encodeName(noPreview).constData(), &width, &height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    int levels = 0;
    Tile::CPictureContainer().GetMipmapCount(QFile::encodeName(noPreview).constData(), &levels);
    EXPECT_EQ(levels, 4);

    // The packed page: its archive beside its folder holds the picture, the picture's data
    // and the frame file under "<page>/", so that unpacking it in the material folder puts
    // them where the loose files lie. The small sample keeps the folder too.
    const QString page = SamplePages::packedPage(SampleAtlas::atlasId());
    ASSERT_TRUE(manager.seitenIdList().contains(page));
    EXPECT_GE(manager.getMapRectInfo(page).size(), 2);
    const QString archive = files.seitenFilePath(page, 30);
    ASSERT_TRUE(QFileInfo(archive).isFile());
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    ASSERT_TRUE(list.waitForFinished(30000));
    QStringList entries = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{page + "/K_" + page + ".dat", page + "/K_" + page + ".idx",
                                    page + "/K_" + page + ".ini"}));
}

} // namespace
