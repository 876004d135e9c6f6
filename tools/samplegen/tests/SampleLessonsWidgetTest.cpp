// The exercises of a small sample run, read back with the exercise reader the program uses.
#include "FileContainer2.h"
#include "GeoDartXmlParser.h"
#include "GermanyMap.h"
#include "Map_Enum.h"
#include "MapInfoExt.h"
#include "SampleLessons.h"
#include "WorldPoliticalMap.h"

#include "SmallSampleTest.h"

#include <QDir>
#include <QPixmap>
#include <QRectF>

namespace {

// Reads the exercise files of the small sample run under root() back through GeoDartXmlParser and
// compares them with what SampleLessons announces. The first test covers file names, entry counts
// and anchor positions, the second follows picture keys from the lesson file into its
// FileContainer2, and the third compares the catalogue's flags with hasLessons. The fixture adds
// nothing to SmallSampleTest; it only gives these tests their own suite name.
class SampleLessonsTest : public SmallSampleTest
{
};

TEST_F(SampleLessonsTest, EveryLessonReadsBackWithItsPlacesOnTheMap)
{
    const SampleLayout layout(root());
    const struct
    {
        QString mapId;
        QSize size;
        QStringList files;
    } maps[] = {
        {WorldPoliticalMap().id(), WorldPoliticalMap().size(true),
         {"A_570310_010_01_01_Staaten.xml", "G_570310_010_01_01_Staaten.xml", "G_570310_010_01_01_Hauptstaedte.xml",
          "A_570310_010_01_01_Bilder.xml"}},
        {GermanyMap().id(), GermanyMap().size(true),
         {"A_570310_020_01_01_Orte.xml", "G_570310_020_01_01_Orte.xml", "A_570310_020_01_01_Hauptstaedte.xml"}},
    };
    for (const auto &map : maps) {
        EXPECT_TRUE(SampleLessons::hasLessons(map.mapId));
        QStringList expected = map.files;
        QStringList written = SampleLessons::fileNames(map.mapId);
        // Both lists are sorted because only the set of names matters, not the order in which
        // fileNames returns them. A missing, extra or doubled name still makes the lists differ.
        std::sort(expected.begin(), expected.end());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, expected);
        const QDir folder(layout.mapFile(map.mapId, 23));
        for (const QString &file : map.files) {
            SCOPED_TRACE(file.toStdString());
            GeoDartXmlParser reader;
            reader.setMapSize(map.size.width(), map.size.height());
            // The prefix decides the root element the reader is asked for:
            // G_570310_010_01_01_Staaten.xml is read as "geodart", A_570310_010_01_01_Bilder.xml
            // as "lesson".
            const QString rootTag = file.startsWith(QLatin1String("G_")) ? QStringLiteral("geodart") : QStringLiteral("lesson");
            ASSERT_TRUE(reader.readXmlFile(folder.filePath(file), rootTag));
            EXPECT_GE(reader.getGeoPointsCount(), 10);
            EXPECT_EQ(reader.getRegisterInfo()->name, map.mapId);
            EXPECT_EQ(reader.getRegisterInfo()->version, "1.1.0.0");
            EXPECT_EQ(reader.layerNames(), QStringList({"Stumme Karte"}));
            for (int i = 0; i < reader.getGeoPointsCount(); ++i) {
                const RegisterNodeInfo entry = reader.getRegisterNodeInfoAt(i);
                EXPECT_TRUE(entry.hasAnchor);
                EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(entry.anchorEnd)) << entry.name.toStdString();
                // Anchors are fractions of the map, not pixels. The start point may exceed 1 by
                // 0.0001, which is a tenth of a pixel on a map 1000 pixels wide; the end point
                // gets no such slack.
                EXPECT_TRUE(QRectF(0, 0, 1.0001, 1.0001).contains(entry.anchorStart)) << entry.name.toStdString();
            }
        }
    }
    // The counterpart to the loop: hasLessons must also say no, here for another variant of the
    // Germany map.
    EXPECT_FALSE(SampleLessons::hasLessons(GermanyMap(GermanyMap::Neighbours).id()));

    GeoDartXmlParser capitals;
    ASSERT_TRUE(capitals.readXmlFile(QDir(layout.mapFile(GermanyMap().id(), 23)).filePath("A_570310_020_01_01_Hauptstaedte.xml"),
                                     QStringLiteral("lesson")));
    // Exact here, where the loop above accepts ten or more entries. The check of entry 0 also pins
    // which capital comes first.
    EXPECT_EQ(capitals.getGeoPointsCount(), 16);
    EXPECT_EQ(capitals.getRegisterNodeInfoAt(0).name, "Berlin");
}

TEST_F(SampleLessonsTest, PictureLessonFindsEveryPictureInItsContainer)
{
    const SampleLayout layout(root());
    const QDir folder(layout.mapFile(WorldPoliticalMap().id(), 23));
    GeoDartXmlParser reader;
    ASSERT_TRUE(reader.readXmlFile(folder.filePath("A_570310_010_01_01_Bilder.xml"), QStringLiteral("lesson")));
    FileContainer2 pictures;
    ASSERT_TRUE(pictures.openFileContainer(folder.filePath("A_570310_010_01_01_Bilder.kxmaps")));
    // Asserted before the loop, since an empty lesson would otherwise pass without a single
    // picture being looked at.
    ASSERT_EQ(reader.getGeoPointsCount(), 12);
    for (int i = 0; i < reader.getGeoPointsCount(); ++i) {
        const RegisterNodeInfo entry = reader.getRegisterNodeInfoAt(i);
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(entry.hasPictures);
        EXPECT_EQ(entry.categoryName, entry.name);
        // The lesson entry holds the keys under which the container is asked for the two pictures.
        // A null pixmap measures 0 by 0, so the size checks below would reject it as well.
        const QPixmap small = pictures.getImageData(entry.thumbnail, "jpg");
        const QPixmap large = pictures.getImageData(entry.largePicture, "jpg");
        EXPECT_EQ(small.size(), QSize(96, 72));
        EXPECT_EQ(large.size(), QSize(640, 480));
    }
}

TEST_F(SampleLessonsTest, MapsWithLessonsCarryTheExerciseFlag)
{
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));
    for (const auto &map : SampleAtlas::maps()) {
        MapInfoExt *entry = manager.mapInfoExt(map->id());
        ASSERT_TRUE(entry) << map->id().toStdString();
        // Compared in both directions: a map without lessons must have the flag off, just as a map
        // with lessons must have it on.
        EXPECT_EQ(entry->flag(MapAufgaben), SampleLessons::hasLessons(map->id())) << map->id().toStdString();
    }
}

} // namespace
