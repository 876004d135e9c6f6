// The layer descriptions and legends of a small sample run, read back through the atlas
// program's own readers. Legend pictures need a GUI application, hence a widget test.
#include "GermanyMap.h"
#include "LayerManager.h"
#include "LayerXmlParser.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "VariantenInfo.h"
#include "Legende2.h"
#include "SampleAtlas.h"
#include "SKvLayer.h"
#include "SampleLayout.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"

#include "SmallSampleTest.h"
#include <QDir>
#include <QDomDocument>
#include <QImage>

#include <cstdlib>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Follows the names that tie the generated files together and checks that they agree. Chapter
// titles from a map's layer description are the common key: LayerManager selects pictures by them,
// legend entries refer to them, and a starter scene stores its selection as a list of them. The
// per-map tests therefore parse the description again and look up the names found in the other
// file. The last two tests load the catalogue into a VLMapManager and query it for maps, keywords
// and themes.
constexpr int kLayerDescriptionFile = 26;
constexpr int kLegendFile = 27;
constexpr int kStarterScene = 20;
// The same number as the legend file, but looked up through productThemeFile() instead of
// mapFile(), so the two do not clash.
constexpr int kPlaceholderThumbnail = 27;

class SampleLayers : public SmallSampleTest
{
};

TEST_F(SampleLayers, EveryDescriptionParsesPairsItsLabelsAndNamesItsContainers)
{
    const SampleLayout layout(root());
    for (const auto &map : SampleAtlas::maps()) {
        const QString file = layout.mapFile(map->id(), kLayerDescriptionFile);
        LayerXmlParser parser;
        ASSERT_TRUE(parser.readXmlFile(file, QStringLiteral("layers"))) << file.toStdString();

        // "Alle" serves as the reference list: the record count and the contents of the other
        // chapters are measured against it below.
        const QList<LayerInfo> all = parser.getLayer(QStringLiteral("Alle"));
        EXPECT_GE(all.size(), 3) << map->id().toStdString();
        EXPECT_FALSE(parser.getLayer(QStringLiteral("Stumme Karte")).isEmpty());
        for (const LayerInfo &layer : all) {
            // The pairing key of content and labels stands at position 20.
            const QString marker = layer.title.mid(20, 3);
            // The marker is the characters at index 20 to 22. A shorter title gives a shorter or
            // empty marker and fails here too.
            EXPECT_TRUE(marker == QLatin1String("_K_") || marker == QLatin1String("_T_")) << layer.title.toStdString();
        }

        // Everything switched on: one record per picture, each naming its container.
        LayerManager manager;
        manager.setLayerFilePath(QFileInfo(file).path());
        ASSERT_TRUE(manager.readLayerFile(file));
        int count = 0;
        QVector<QString> codes;
        // The result is a plain array whose length comes back only through count, so the pointer
        // is asserted before the loop reads up to that bound.
        const SKvLayer *records = manager.getSKvLayer({QStringLiteral("Alle")}, &count, &codes);
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(count, all.size());
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(QFile::exists(QFile::decodeName(records[i].file))) << records[i].file;

        // A label chapter either joins the row of its content chapter or stands alone
        // because the map has no such content; the layer page has no rows for the first two.
        for (int index = 0; index < manager.getLayerCount(); ++index) {
            // Removing the suffix tells the two kinds of chapter apart: "X Beschriftung" becomes
            // "X", so content differs from title, while a content chapter's title stays as it is.
            const QString title = manager.getLayerNameAt(index);
            if (title == QLatin1String("Alle") || title == QLatin1String("Stumme Karte"))
                continue;
            bool hasLabel = false, labelOnly = false;
            const bool ownRow = manager.hasTextLayerFromCode(manager.getLayerCode(index), &hasLabel, &labelOnly);
            const QString content = QString(title).remove(QStringLiteral(" Beschriftung"));
            // No row of its own: this must be a label chapter whose content chapter exists, since
            // that one supplies the row.
            if (!ownRow) {
                EXPECT_TRUE(content != title && parser.chapters().contains(content)) << title.toStdString();
            } else if (labelOnly) {
                // The opposite case: a label chapter with a row of its own, allowed only when the
                // description has no chapter for its content.
                EXPECT_TRUE(content != title && !parser.chapters().contains(content)) << title.toStdString();
            } else if (hasLabel) {
                // A content row that claims labels must have a chapter named after it with the
                // suffix. A row with neither flag set is not checked further.
                EXPECT_TRUE(parser.chapters().contains(title + QStringLiteral(" Beschriftung"))) << title.toStdString();
            }
        }
        // Every other chapter switches pictures that "Alle" lists, under the same attributes.
        for (auto chapter = parser.chapters().cbegin(); chapter != parser.chapters().cend(); ++chapter)
            for (const LayerInfo &layer : chapter.value())
                EXPECT_TRUE(all.contains(layer)) << chapter.key().toStdString() << " " << layer.title.toStdString();
    }
}

TEST_F(SampleLayers, EveryLegendGivesEntriesWithTheirPictures)
{
    const SampleLayout layout(root());
    for (const auto &map : SampleAtlas::maps()) {
        const QString id = map->id();
        // Parsed only for its chapter titles, against which the layer names of the legend entries
        // are checked below.
        LayerXmlParser layers;
        ASSERT_TRUE(layers.readXmlFile(layout.mapFile(id, kLayerDescriptionFile), QStringLiteral("layers")));

        Legende2 legende;
        ASSERT_TRUE(legende.getLegende(layout.mapFile(id, kLegendFile), id)) << id.toStdString();
        EXPECT_GE(legende.legendList()->size(), 5) << id.toStdString();
        EXPECT_EQ(legende.measuringList()->size(), 1);
        // The list walks pointers, so the legend's own lists are read. The band list is not among
        // them; the next test looks at it for the physical map.
        for (Legende2::EntryList *list : {legende.combinedList(), legende.graphicsList(), legende.measuringList()})
            for (const PsdLayerInfoQt *entry : *list) {
                EXPECT_FALSE(entry->pictureMissing) << entry->name.toStdString();
                EXPECT_FALSE(entry->text.isEmpty()) << entry->name.toStdString();
                // The legend hides an entry by the chapter titles of the layer page.
                for (const QString &layer : entry->layers)
                    EXPECT_TRUE(layer.isEmpty() || layers.chapters().contains(layer)) << layer.toStdString();
            }
        EXPECT_TRUE(legende.legendList()->first()->firstRow);
    }
}

TEST_F(SampleLayers, ReliefHasBandsAndGermanyItsCityChart)
{
    const SampleLayout layout(root());
    Legende2 physical;
    const QString physicalId = WorldImageryMap(WorldImageryMap::Day).id();
    ASSERT_TRUE(physical.getLegende(layout.mapFile(physicalId, kLegendFile), physicalId));
    // Fatal, because the following lines take the first band and need the list to be filled.
    ASSERT_EQ(physical.bandList()->size(), 4);
    EXPECT_EQ(physical.bandList()->first()->text, QStringLiteral("Relief\n(Schummerung)"));
    EXPECT_EQ(physical.bandList()->first()->layers, QStringList{QStringLiteral("Schummerung")});

    Legende2 germany;
    const QString germanyId = GermanyMap().id();
    ASSERT_TRUE(germany.getLegende(layout.mapFile(germanyId, kLegendFile), germanyId));
    ASSERT_EQ(germany.graphicsList()->size(), 1);
    const PsdLayerInfoQt *chart = germany.graphicsList()->first();
    EXPECT_TRUE(chart->isGraphic);
    // A default QPointF is (0, 0), so a chart whose anchor was left unset fails here.
    EXPECT_NE(chart->anchorPoint, QPointF());
    EXPECT_GT(chart->picture.width(), 600);
}

TEST_F(SampleLayers, GermanyStartsWithItsContentLayersWithoutLabels)
{
    const SampleLayout layout(root());
    for (const auto &map : SampleAtlas::maps()) {
        SCOPED_TRACE(map->id().toStdString());
        // The political world map has a starter scene too, written with the supplied scenes.
        QFile file(layout.mapFile(map->id(), kStarterScene));
        // Checked in both directions: a missing file fails, and so does one for a map that should
        // have none.
        EXPECT_EQ(file.exists(), map->hasStarterScene() || map->id() == WorldPoliticalMap().id());
        if (!map->hasStarterScene())
            continue;
        QDomDocument document;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
        const QDomNodeList found = document.elementsByTagName(QStringLiteral("ebenen"));
        ASSERT_FALSE(found.isEmpty());
        // The scene stores the chapter titles in one text joined by two underscores, so "A__B"
        // selects the chapters A and B.
        const QStringList selection = found.at(0).toElement().text().split(QStringLiteral("__"));
        EXPECT_FALSE(selection.isEmpty());
        LayerXmlParser parser;
        ASSERT_TRUE(parser.readXmlFile(layout.mapFile(map->id(), kLayerDescriptionFile), QStringLiteral("layers")));
        // A selected name must be a chapter with pictures, but neither a label chapter nor "Alle",
        // which would bring the labels in as well.
        for (const QString &name : selection) {
            EXPECT_FALSE(parser.getLayer(name).isEmpty()) << name.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1String(" Beschriftung"))) << name.toStdString();
            EXPECT_NE(name, QLatin1String("Alle"));
        }
    }
}

TEST_F(SampleLayers, ProductHasAGreyWorldAsPlaceholderThumbnail)
{
    const QImage picture(SampleLayout(root()).productThemeFile(SampleAtlas::atlasId(), kPlaceholderThumbnail));
    // An image that fails to load has size 0 × 0, so this stops the test before any pixel is read.
    ASSERT_EQ(picture.size(), QSize(256, 128));
    int land = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            EXPECT_LE(std::abs(pixel.red() - pixel.blue()), 12) << "grey only";
            // The comparison adds 1 or 0. Lightness runs from 0 to 255, so a grey of 180 counts as
            // land and one of 210 as sea.
            land += pixel.lightness() < 200;
        }
    }
    // Integer division rounds down over 32768 pixels: 5243 dark pixels give 16 and pass the lower
    // limit, 5242 give 15 and fail.
    const int share = 100 * land / (256 * 128);
    EXPECT_GT(share, 15) << "the continents";
    EXPECT_LT(share, 60) << "and the sea";
}

} // namespace

// The sample catalogue read by the atlas program's own reader: every map has its entry,
// with the keywords from the geodata, its contents theme and the day map's blend group.
TEST_F(SampleLayers, CatalogueNamesEveryMapWithItsKeywordsAndGroups)
{
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));
    QStringList ids;
    for (const auto &map : SampleAtlas::maps())
        ids << map->id();
    // The manager's list is compared element by element and is expected in ascending order, so the
    // ids gathered in atlas order are sorted first.
    ids.sort();
    EXPECT_EQ(manager.allMapId(), ids);
    EXPECT_TRUE(manager.tables().stichworte.value(QStringLiteral("570310_010_01_01")).contains(QStringLiteral("Frankreich")));
    EXPECT_TRUE(manager.tables().stichworte.value(QStringLiteral("570310_020_01_01")).contains(QStringLiteral("Berlin")));
    const MapInfoExt *day = manager.mapInfoExt(QStringLiteral("570310_012_01_01"));
    ASSERT_NE(day, nullptr);
    ASSERT_NE(day->varianten, nullptr);
    // The group counts the day map itself: 570310_012_01_01 and the variant 570310_012_01_02
    // checked next.
    EXPECT_EQ(day->varianten->anzahl, 2);
    EXPECT_TRUE(manager.mapInfoExt(QStringLiteral("570310_012_01_02"))->flag(MapVarianten));
    EXPECT_EQ(day->titel, QStringLiteral("Welt - Physische Übersicht | Erde bei Tag"));
    EXPECT_EQ(day->projektion, QStringLiteral("Plattkarte\nmittabstandstreu"));
    EXPECT_GT(day->massstab, 0);
    EXPECT_TRUE(manager.mapIdListFromTKSId(1, 1).contains(QStringLiteral("570310_010_01_01")));
    EXPECT_EQ(manager.unterthemaTKS(2, 1), QStringLiteral("Städte und Länder"));
}

// The search window's keyword search over the sample catalogue finds Berlin on the Germany map.
TEST_F(SampleLayers, KeywordSearchFindsBerlinOnTheGermanyMap)
{
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));
    VLMapSuche::ResultTable result;
    // The search returns its hits through this table, so it has to be handed over before suche()
    // runs and must outlive the call.
    manager.setResult(&result);
    // The 7 is the key under which the hits are read back. The word is in capitals while the
    // expected name is "Berlin", so the search has to ignore case.
    manager.suche(7, QStringLiteral("BERLIN"), {});
    bool found = false;
    // Map and name must match in the same hit; Berlin found on another map is not enough.
    for (const VLMapSuche::Hit &hit : result.value(7))
        found = found || (hit.first == GermanyMap().id() && hit.second.displayName == QLatin1String("Berlin"));
    EXPECT_TRUE(found);
}
