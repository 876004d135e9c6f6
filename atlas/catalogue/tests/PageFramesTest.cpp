// The frames of the maps on an atlas page: the page's frame file scaled to its page
// picture, the cache of the last page, and lines the file format does not allow.
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "TestServices.h"
#include "VLMapManager.h"

#include "CPictureContainer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

const QString kPage = QStringLiteral("570310_012_013");

using Points = QVector<QPair<float, float>>;

// Writes the index of a tiled picture with a single level of one tile and no pixel data. That is
// enough here, as the frames need only the width and height of the page picture.
bool writePictureHeader(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    std::vector<Tile::SJpegIndexInfo> tiles(1);
    std::vector<Tile::SMipmapInfo> levels(1);
    levels[0].mTilesAcross = 1;
    levels[0].mTilesDown = 1;
    Tile::SDims dims;
    dims.mOrigWidth = width;
    dims.mOrigHeight = height;
    dims.mRealWidth = width;
    dims.mRealHeight = height;
    return Tile::CPictureContainer::WriteIndex(QFile::encodeName(path).constData(), tiles, levels,
                                               Tile::CPictureContainer::TypeJpeg, &dims);
}

class PageFrames : public testing::Test
{
protected:
    // Builds a product in the temporary folder and a catalogue of two maps. The entries are put
    // straight into the manager's table, without any XML, and only after init, which empties the
    // catalogue.
    void SetUp() override
    {
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        manager.setProdukt(&files);
        manager.init();
        for (const QString &id : {QStringLiteral("570310_012_01_01"), QStringLiteral("570310_013_01_01")}) {
            auto *entry = new MapInfoExt;
            entry->digiId = id;
            // The last eight characters keep the titles apart: "Titel 12_01_01" and "Titel
            // 13_01_01".
            entry->titel = QStringLiteral("Titel ") + id.right(8);
            manager.tables().mapInfos.insert(id, entry);
        }
        // The first map is on disk, the second is not.
        QDir().mkpath(files.mapFilePath(QStringLiteral("570310_012_01_01"), 18));
    }

    // Stores the text as the page's frame file, replacing an earlier one. The file is closed when
    // the method returns, so the manager reads the complete text afterwards.
    void writeFrames(const QString &page, const QByteArray &text)
    {
        const QString path = files.seitenFilePath(page, 29);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The picture's size sets the scale of the frames, so a page needs this file as well as its
    // frame file.
    void writePicture(const QString &page, int width, int height)
    {
        ASSERT_TRUE(writePictureHeader(files.seitenFilePath(page, 28), width, height));
    }

    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager manager;
};

TEST_F(PageFrames, FramesAreScaledToThePagePicture)
{
    struct Frame
    {
        const char *id;
        Points points;
        RectangleF rect;
        float drawingWidth;
    };
    struct Case
    {
        const char *name;
        QByteArray file;
        QVector<Frame> frames;
    };
    // The corners of the first case after scaling: a drawing 1000 wide on a picture 2000 wide
    // gives factor 2, so 10,20 becomes 20,40 and 400,300 becomes 800,600. The rectangle around
    // them starts at 20,40 and measures 780 by 560.
    const Points square{{20, 40}, {800, 40}, {800, 600}, {20, 600}};
    // With the size 500 by 350 the factor is 4, so 10,20 becomes 40,80. A single point gives a
    // rectangle without extent, no point an all-zero one. In the last case the size 0 by 0 also
    // drops the frame after it, so map 013 is missing from the table.
    const Case cases[] = {
        {"scaled frame", "# Rahmen\nSVG\t1000\t700\nFRAME\t570310_012_01_01\t10,20\t400,20\t400,300\t10,300\t\n",
         {{"570310_012_01_01", square, RectangleF(20, 40, 780, 560), 1000}}},
        {"map id only", "SVG\t1000\t700\nFRAME\t570310_012_01_01\n",
         {{"570310_012_01_01", Points(), RectangleF(0, 0, 0, 0), 1000}}},
        {"second line of a map wins",
         "SVG\t1000\t700\nFRAME\t570310_012_01_01\t0,0\t1,1\nFRAME\t570310_012_01_01\t10,20\t400,20\t400,300\t10,300\n",
         {{"570310_012_01_01", square, RectangleF(20, 40, 780, 560), 1000}}},
        {"each frame takes the size in force",
         "SVG\t1000\t700\nFRAME\t570310_012_01_01\t10,20\nSVG\t500\t350\nFRAME\t570310_013_01_01\t10,20\n",
         {{"570310_012_01_01", {{20, 40}}, RectangleF(20, 40, 0, 0), 1000},
          {"570310_013_01_01", {{40, 80}}, RectangleF(40, 80, 0, 0), 500}}},
        // Lines the format does not allow are passed over: a frame before any size, a
        // short size line (the size before it stays), a point without ",", an empty id.
        {"malformed lines",
         "FRAME\t570310_013_01_01\t10,20\nSVG\t1000\t700\nSVG\t0\nFRAME\t570310_012_01_01\t10;20\t10,20\t\t7\n"
         "FRAME\t\t1,1\nSVG\t0\t0\nFRAME\t570310_013_01_01\t5,5\n",
         {{"570310_012_01_01", {{20, 40}}, RectangleF(20, 40, 0, 0), 1000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write to the same page, so without the request for another page below, the
        // manager would answer with the table of the case before.
        writeFrames(kPage, c.file);
        writePicture(kPage, 2000, 1400);
        manager.getMapRectInfo(QStringLiteral("570310_098_099")); // another page: the cache lets go
        const QMap<QString, MapRect> table = manager.getMapRectInfo(kPage);
        // The count catches frames that should have been dropped; the loop alone would look only
        // at the expected ids.
        ASSERT_EQ(table.size(), c.frames.size());
        for (const Frame &expected : c.frames) {
            const MapRect frame = table.value(QString::fromLatin1(expected.id));
            EXPECT_EQ(frame.mapId, QString::fromLatin1(expected.id));
            EXPECT_EQ(frame.pageId, kPage);
            EXPECT_EQ(frame.title, manager.titelFrom(frame.mapId));
            EXPECT_EQ(frame.points, expected.points);
            EXPECT_FLOAT_EQ(frame.rect.x, expected.rect.x);
            EXPECT_FLOAT_EQ(frame.rect.y, expected.rect.y);
            EXPECT_FLOAT_EQ(frame.rect.width, expected.rect.width);
            EXPECT_FLOAT_EQ(frame.rect.height, expected.rect.height);
            // The drawing size stays as written in the frame file and is not scaled to the
            // picture. Both sizes used, 1000 by 700 and 500 by 350, have a height of 0.7 times the
            // width.
            EXPECT_FLOAT_EQ(frame.drawingWidth, expected.drawingWidth);
            EXPECT_FLOAT_EQ(frame.drawingHeight, expected.drawingWidth * 0.7f);
            // Dividing by a drawing size of zero would show up here as an infinite or undefined
            // coordinate.
            for (const auto &p : frame.points)
                EXPECT_TRUE(std::isfinite(p.first) && std::isfinite(p.second));
        }
    }
}

TEST_F(PageFrames, AvailabilityFollowsTheMapsOnDisk)
{
    // Three maps for three states: 012 has a catalogue entry and a folder, 013 only an entry, 099
    // neither. All three still get a frame.
    writeFrames(kPage, "SVG\t1000\t700\nFRAME\t570310_012_01_01\t1,1\nFRAME\t570310_013_01_01\t1,1\n"
                       "FRAME\t570310_099_01_01\t1,1\n");
    writePicture(kPage, 1000, 700);
    const QMap<QString, MapRect> table = manager.getMapRectInfo(kPage);
    ASSERT_EQ(table.size(), 3);
    // An empty folder at the map's path, made in SetUp, is enough to count as available.
    EXPECT_TRUE(table.value(QStringLiteral("570310_012_01_01")).available);
    EXPECT_FALSE(table.value(QStringLiteral("570310_013_01_01")).available);
    // A map without catalogue entry keeps an empty title.
    EXPECT_TRUE(table.value(QStringLiteral("570310_099_01_01")).title.isEmpty());
}

TEST_F(PageFrames, MissingFilesGiveAnEmptyTable)
{
    EXPECT_TRUE(manager.getMapRectInfo(kPage).isEmpty()); // no frame file
    writeFrames(kPage, "SVG\t1000\t700\nFRAME\t570310_012_01_01\t1,1\n");
    // This page has no files and gives an empty table. Asking for it also pushes kPage out of the
    // cache, so the next call has to look at the disk again.
    EXPECT_TRUE(manager.getMapRectInfo(QStringLiteral("570310_014_015")).isEmpty());
    EXPECT_TRUE(manager.getMapRectInfo(kPage).isEmpty()); // no page picture
    EXPECT_TRUE(manager.getMapRectInfo(QStringLiteral("../x")).isEmpty());
}

TEST_F(PageFrames, TheLastPageIsAnsweredFromTheCache)
{
    const QString other = QStringLiteral("570310_014_015");
    writePicture(kPage, 1000, 700);
    writeFrames(kPage, "SVG\t1000\t700\nFRAME\t570310_012_01_01\t1,1\n");
    // This call fills the cache with a table of one frame. The two sizes, 1 before and 2 after the
    // rewrite, tell a cached answer from a fresh one.
    ASSERT_EQ(manager.getMapRectInfo(kPage).size(), 1);
    // Same page again: the changed file is not read.
    writeFrames(kPage, "SVG\t1000\t700\nFRAME\t570310_012_01_01\t1,1\nFRAME\t570310_013_01_01\t1,1\n");
    EXPECT_EQ(manager.getMapRectInfo(kPage).size(), 1);
    // A, B, A: the second A reads the file again.
    EXPECT_TRUE(manager.getMapRectInfo(other).isEmpty());
    // The request for the other page found no files but still took the place of kPage in the
    // cache, so the second frame now appears.
    EXPECT_EQ(manager.getMapRectInfo(kPage).size(), 2);
}

} // namespace
