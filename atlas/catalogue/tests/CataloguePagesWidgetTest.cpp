// What the catalogue reader derives once every entry is read: the contents themes of the
// categories, the subject groups in use, the variant lists of the blend groups, the atlas
// double pages found through their page thumbnails (with a base product's), the page
// records, the index sub-themes and the contents lists in page order. Each test writes a
// small catalogue and the page thumbnails it needs and runs the whole parse.
#include "CatalogueXml.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "SeitenInfo.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VariantenInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using TestParser = CatalogueXml;

// Builds one XML element, so field("basis", "570300") gives <basis>570300</basis>. The text goes
// in without XML escaping, so a value holding < or & would change the markup. Both values are
// filled in by one arg call, so a %1 inside the text is not replaced again.
QString field(const char *tag, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), text);
}

QStringList ids(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *id : list)
        result << QString::fromLatin1(id);
    return result;
}

// Each test gets a fresh fixture with its own temporary folder, manager and list of marked groups,
// so no test sees the tables or thumbnails of another. The manager keeps a pointer to files, which
// is declared before it and therefore destroyed after it.
class CataloguePages : public testing::Test
{
protected:
    void SetUp() override
    {
        // Settings and material both live below the temporary folder, which keeps the tests away
        // from the user's own files and lets QTemporaryDir remove them at the end.
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        // The product's own maps and double pages start with this id. The tests with a base
        // product use 570300 beside it.
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        manager.setProdukt(&files);
        // Index numbers by main theme; no main theme, no index number.
        manager.setVzKeyFrom([](const QString &name) {
            // Names without an entry, the empty one included, give -1. The page tests rely on this
            // to tell a map without an index number from one that has it.
            static const QMap<QString, int> numbers{{QStringLiteral("Europa"), 4}, {QStringLiteral("Asien"), 5},
                                                    {QStringLiteral("Klima"), 7}};
            return numbers.value(name, -1);
        });
        // Numbers are appended in call order, so a test can check the order of the requests as
        // well as which groups were asked for.
        manager.setSgMarkUsed([this](int number) { marked << number; });
        manager.init();
    }

    // Empty page thumbnails "T_<name>" in the product's page thumbnail folder.
    void thumbnails(const QStringList &names)
    {
        // The folder is taken from files, so the atlas id and material path must be set before
        // this helper is called, as SetUp does.
        const QDir folder(files.path(QStringLiteral("ThumbnailsSeiten")));
        QDir().mkpath(folder.path());
        for (const QString &name : names) {
            QFile file(folder.filePath(QStringLiteral("T_") + name));
            // A fatal assertion needs a function returning void, and it leaves only this helper:
            // the calling test goes on. The file stays empty because the tests depend on its name
            // alone, and it is closed when the object goes out of scope.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The parser lives only for this call. What it derives stays in the manager, where the tests
    // read it afterwards. The tests here expect 4 as the result of a complete run.
    int load(const QString &xml)
    {
        TestParser parser(&manager);
        return parser.run(xml);
    }

    // Gives null for an id that was not read, so a test that dereferences the result depends on
    // the entry being in its catalogue.
    MapInfoExt *entry(const QString &id) { return manager.tables().mapInfos.value(id); }
    // A missing page yields a marker text instead of an empty list. Otherwise it would look the
    // same as a page that exists but has no maps, such as 570310_003_004 in the double page test.
    QStringList pageMaps(const QString &pageId)
    {
        const SeitenInfo *page = manager.getSeitenInfo(pageId);
        return page ? page->mapIds : QStringList{QStringLiteral("(no page)")};
    }

    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager manager;
    QList<int> marked;
};

TEST_F(CataloguePages, CategoriesInUseBecomeContentsThemesAndGroupsAreMarked)
{
    // The first map belongs to category 97 and also to the ordinary contents theme 2, the second
    // to 99, and the third to both categories. No map leads to 98, so that number must be absent
    // from the tables.
    ASSERT_EQ(load(karte(QStringLiteral("570310_010_01_01"),
                         field("erhaelt_3d_blockbild", QStringLiteral("1"))
                             + QStringLiteral("<ThemaTKS code=\"2.0.0\">Relief</ThemaTKS>"))
                   + karte(QStringLiteral("570310_012_01_01"), field("V1DIGI_AUFGABEN", QStringLiteral("1")))
                   + karte(QStringLiteral("570310_014_01_01"),
                           field("erhaelt_3d_blockbild", QStringLiteral("1"))
                               + field("V1DIGI_AUFGABEN", QStringLiteral("1")))),
              4);
    const VLMapManager::Tables &t = manager.tables();
    EXPECT_EQ(t.tksThemen.value(97), QStringLiteral("3D Karten"));
    EXPECT_EQ(t.tksThemen.value(99), QStringLiteral("Aufgaben"));
    EXPECT_FALSE(t.tksThemen.contains(98));
    EXPECT_FALSE(t.tksUnterthemen.contains(98));
    // The value of a missing key would be empty too, so contains is needed to show that 97 really
    // has an entry with an empty sub-theme list.
    EXPECT_TRUE(t.tksUnterthemen.contains(97) && t.tksUnterthemen.value(97).isEmpty());
    // The key joins theme and sub-theme number. The maps of a category are filed under sub-theme 1
    // although its list of sub-theme names is empty. The third map appears in both lists.
    EXPECT_EQ(t.tksMapIds.value(QStringLiteral("97.1")), ids({"570310_010_01_01", "570310_014_01_01"}));
    EXPECT_EQ(t.tksMapIds.value(QStringLiteral("99.1")), ids({"570310_012_01_01", "570310_014_01_01"}));
    // Every contents theme with a sub-theme list asks for its subject group, in number order.
    EXPECT_EQ(marked, (QList<int>{2, 97, 99}));
}

TEST_F(CataloguePages, BlendGroupListsHoldTheVariantsFound)
{
    const auto group = [](int count) {
        return QStringLiteral("<ueberblendgruppe><anzahl>%1</anzahl></ueberblendgruppe>").arg(count);
    };
    const auto year = [](const char *text) { return field("kartenjahr", QString::fromLatin1(text)); };
    // The first group announces three variants but the catalogue has two, so the lists must hold
    // two and leave no gap for the third. In the second group only the lead entry carries the
    // group element; variants 9 and 10 are found by their ids, built from the lead's.
    ASSERT_EQ(load(karte(QStringLiteral("570310_020_01_01"), group(3) + year("1990"))
                   + karte(QStringLiteral("570310_020_01_02"), group(3) + year("2000"))
                   + karte(QStringLiteral("570310_030_01_01"), group(10) + year("a"))
                   + karte(QStringLiteral("570310_030_01_09"), year("b")) + karte(QStringLiteral("570310_030_01_10"), year("c"))
                   + karte(QStringLiteral("570310_030_01_90"), year("d"))),
              4);
    const MapInfoExt *lead = entry(QStringLiteral("570310_020_01_01"));
    ASSERT_NE(lead->varianten, nullptr);
    const VariantenInfo &g = *lead->varianten;
    const QStringList members = ids({"570310_020_01_01", "570310_020_01_02"});
    EXPECT_EQ(g.mapIds, members);
    // These are the variant numbers from the last part of the map ids, not years. The text of
    // kartenjahr goes into labels.
    EXPECT_EQ(g.dates, (QList<qint32>{1, 2}));
    EXPECT_EQ(g.labels, (QStringList{QStringLiteral("1990"), QStringLiteral("2000")}));
    for (int i = 0; i < members.size(); ++i) {
        // The lists run parallel to mapIds: index i in each belongs to member i. The expected
        // paths come from the same files object that the manager uses.
        EXPECT_EQ(g.files.value(i), files.mapFilePath(members.at(i), 24));
        EXPECT_EQ(g.layerFiles.value(i), files.mapFilePath(members.at(i), 26));
        EXPECT_EQ(g.legendeFiles.value(i), files.mapFilePath(members.at(i), 27));
    }
    // Pointers are compared, not contents: the members of a group share one record, so a change
    // made through one entry shows in the others.
    EXPECT_EQ(entry(QStringLiteral("570310_020_01_02"))->varianten, lead->varianten);

    // Ten variants: numbers 9 and 10 are looked up with two digits; 90 is no member.
    const MapInfoExt *ten = entry(QStringLiteral("570310_030_01_01"));
    EXPECT_EQ(ten->varianten->mapIds, ids({"570310_030_01_01", "570310_030_01_09", "570310_030_01_10"}));
    EXPECT_EQ(ten->varianten->dates, (QList<qint32>{1, 9, 10}));
    EXPECT_EQ(entry(QStringLiteral("570310_030_01_10"))->varianten, ten->varianten);
    // 90 lies outside 1 to 10. Looking up variant 9 by a shortened or padded-out number could pick
    // it up by mistake, so its entry must stay without a group.
    EXPECT_EQ(entry(QStringLiteral("570310_030_01_90"))->varianten, nullptr);
}

TEST_F(CataloguePages, DoublePagesComeFromThePageRangeAndTheThumbnails)
{
    // One catalogue with its thumbnails and the double pages expected from them, each page with
    // its maps in the expected order.
    struct Case
    {
        const char *name;
        QStringList maps;
        QStringList thumbnails; // null list: no thumbnail folder at all
        // QMap keeps its keys sorted, so keys() can be compared directly with the page list. The
        // minus sign sorts before the digits, which puts 570310_-01_000 first.
        QMap<QString, QStringList> pages;
    };
    // The first case gives figure 02 of page 3 before figure 01 and expects them back by figure;
    // it also mixes .ialpha and .IAlpha, so the suffix must match in either case. In the second,
    // 570310_004 names a single page and makes no double page.
    const Case cases[] = {
        {"pages 0 to 3",
         ids({"570310_000_01_01", "570310_001_01_01", "570310_002_01_01", "570310_003_02_01", "570310_003_01_01"}),
         ids({"570310_000_001.ialpha", "570310_002_003.IAlpha"}),
         {{QStringLiteral("570310_000_001"), ids({"570310_000_01_01", "570310_001_01_01"})},
          {QStringLiteral("570310_002_003"), ids({"570310_002_01_01", "570310_003_01_01", "570310_003_02_01"})}}},
        // Page -1 sorts first; the candidates are -01/000, 001/002 and 003/004 (a page
        // without maps), not 005/006.
        {"pages -1 to 2",
         ids({"570310_-01_01_01", "570310_000_01_01", "570310_001_01_01", "570310_002_01_01"}),
         ids({"570310_-01_000.ialpha", "570310_001_002.ialpha", "570310_003_004.ialpha", "570310_004.ialpha",
              "570310_005_006.ialpha"}),
         {{QStringLiteral("570310_-01_000"), ids({"570310_-01_01_01", "570310_000_01_01"})},
          {QStringLiteral("570310_001_002"), ids({"570310_001_01_01", "570310_002_01_01"})},
          {QStringLiteral("570310_003_004"), QStringList()}}},
        {"no thumbnail folder", ids({"570310_000_01_01", "570310_001_01_01"}), QStringList(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Folder and manager outlive one round of the loop, so both are reset. A left-over
        // 570310_000_001 thumbnail would give the last case a page it must not have.
        QDir(files.path(QStringLiteral("ThumbnailsSeiten"))).removeRecursively();
        manager.init();
        // The helper creates the folder even for an empty list, so it is skipped when the case is
        // about a missing folder.
        if (!c.thumbnails.isEmpty())
            thumbnails(c.thumbnails);
        QString xml;
        for (const QString &id : c.maps)
            xml += karte(id);
        ASSERT_EQ(load(xml), 4);
        EXPECT_EQ(manager.seitenIdList(), c.pages.keys());
        for (auto it = c.pages.cbegin(); it != c.pages.cend(); ++it) {
            EXPECT_EQ(pageMaps(it.key()), it.value()) << it.key().toStdString();
            for (const QString &id : it.value())
                EXPECT_EQ(manager.getSeitenIdFrom(id), it.key());
        }
        // With no expected pages the loop above checks nothing, so the maps are tested here: each
        // must report an empty page id.
        if (c.pages.isEmpty()) {
            for (const QString &id : c.maps)
                EXPECT_TRUE(manager.getSeitenIdFrom(id).isEmpty());
        }
    }
}

TEST_F(CataloguePages, BaseProductPagesJoinUnderTheRunningAtlasId)
{
    // The base product's thumbnails lie in the same folder as the product's own and differ only in
    // the id at the front. Pages 10 and 11 have one of each, pages 12 and 13 only the base
    // product's.
    thumbnails(ids({"570310_010_011.ialpha", "570300_010_011.ialpha", "570300_012_013.ialpha"}));
    ASSERT_EQ(load(field("basis", QStringLiteral("570300")) + karte(QStringLiteral("570300_010_01_01"))
                   + karte(QStringLiteral("570300_012_01_01")) + karte(QStringLiteral("570310_010_01_01"))),
              4);
    EXPECT_EQ(manager.seitenIdList(), ids({"570310_010_011", "570310_012_013"}));
    // Both lists of one page: the product's own maps first (one figure, so the order stays).
    EXPECT_EQ(pageMaps(QStringLiteral("570310_010_011")), ids({"570310_010_01_01", "570300_010_01_01"}));
    // The page id changes to the running atlas, but the map keeps its 570300 id. Looking up the
    // page from that map must therefore cross from one id to the other.
    EXPECT_EQ(pageMaps(QStringLiteral("570310_012_013")), ids({"570300_012_01_01"}));
    EXPECT_EQ(manager.getSeitenIdFrom(QStringLiteral("570300_012_01_01")), QStringLiteral("570310_012_013"));
}

TEST_F(CataloguePages, PageRecordsTakeTitleIndexNumberAndMapTitles)
{
    thumbnails(ids({"570310_012_013.ialpha", "570310_014_015.ialpha"}));
    const auto texts = [](const char *main, const char *sub) {
        return field("hauptthema", QString::fromUtf8(main)) + field("unterthema", QString::fromUtf8(sub))
            + field("titel", QString::fromUtf8(sub));
    };
    // The first map has no main theme and so no index number, the second gives 7 and the third 4.
    // On pages 14 and 15 no map has one.
    ASSERT_EQ(load(karte(QStringLiteral("570310_012_01_01"), texts("", "Klima"))
                   + karte(QStringLiteral("570310_013_01_01"), texts("Klima", "Klima"))
                   + karte(QStringLiteral("570310_013_02_01"), texts("Europa", "Vegetation"))
                   + karte(QStringLiteral("570310_014_01_01"), texts("", "Boden"))),
              4);
    const SeitenInfo *page = manager.getSeitenInfo(QStringLiteral("570310_012_013"));
    ASSERT_NE(page, nullptr);
    // Repeated texts appear once in the page title, while kartenTitel below keeps one title for
    // each map, duplicates included.
    EXPECT_EQ(page->titel, QStringLiteral("Klima | Vegetation"));
    EXPECT_EQ(page->kartenTitel, (QStringList{QStringLiteral("Klima"), QStringLiteral("Klima"), QStringLiteral("Vegetation")}));
    // The first entry in id order with an index number: 570310_013_01_01 ("Klima", 7).
    EXPECT_EQ(page->vzId, 7);
    // This parser has not run a catalogue. It answers from the tables that the earlier run left in
    // the manager.
    TestParser parser(&manager);
    EXPECT_EQ(parser.vzIdFromSeitenId(QStringLiteral("570310_012_013")), 7);
    EXPECT_EQ(parser.vzIdFromSeitenId(QStringLiteral("570310_014_015")), -1);
    EXPECT_EQ(manager.tables().vzDoppelseiten.value(7), ids({"570310_012_013"}));
    // Pages without an index number are not dropped but collected under -1.
    EXPECT_EQ(manager.tables().vzDoppelseiten.value(-1), ids({"570310_014_015"}));
    EXPECT_EQ(manager.getSeitenTitel(QStringLiteral("570310_014_015")), QStringLiteral("Boden"));
}

// The first map in id order decides, whichever half of the page it lies on: a base
// product's map on the right page comes before the product's own on the left.
TEST_F(CataloguePages, PageIndexNumberComesFromTheFirstMapInIdOrder)
{
    thumbnails(ids({"570310_012_013.ialpha", "570300_012_013.ialpha"}));
    const auto theme = [](const char *main) { return field("hauptthema", QString::fromUtf8(main)); };
    ASSERT_EQ(load(field("basis", QStringLiteral("570300")) + karte(QStringLiteral("570300_013_01_01"), theme("Asien"))
                   + karte(QStringLiteral("570310_012_01_01"), theme("Europa"))
                   + karte(QStringLiteral("570310_013_01_01"), theme("Klima"))),
              4);
    const SeitenInfo *page = manager.getSeitenInfo(QStringLiteral("570310_012_013"));
    ASSERT_NE(page, nullptr);
    // 570300_013_01_01 sorts before both 570310 maps, so "Asien" gives 5. Starting from the left
    // page or from the product's own maps would give 4 for "Europa". This order differs from the
    // page's map list, where the product's own maps come first.
    EXPECT_EQ(page->vzId, 5);
    TestParser parser(&manager);
    EXPECT_EQ(parser.vzIdFromSeitenId(QStringLiteral("570310_012_013")), 5);
    // A single page number is not a double page id, so the answer is -1 although a map on page 13
    // was read.
    EXPECT_EQ(parser.vzIdFromSeitenId(QStringLiteral("570310_013")), -1);
}

TEST_F(CataloguePages, IndexSubThemesAreNumberedInPageOrder)
{
    thumbnails(ids({"570310_010_011.ialpha", "570310_012_013.ialpha"}));
    // The sub-theme is converted from UTF-8 because "Flüsse" has a letter outside ASCII.
    const auto europe = [](const char *sub) {
        return field("hauptthema", QStringLiteral("Europa")) + field("unterthema", QString::fromUtf8(sub));
    };
    ASSERT_EQ(load(karte(QStringLiteral("570310_010_01_01"), europe("Gebirge"))
                   + karte(QStringLiteral("570310_010_02_01"), europe("Gebirge"))
                   + karte(QStringLiteral("570310_010_03_01"), europe("Flüsse"))
                   + karte(QStringLiteral("570310_011_04_01"), europe("Gebirge"))
                   + karte(QStringLiteral("570310_012_01_01"),
                           field("hauptthema", QStringLiteral("Asien")) + field("unterthema", QStringLiteral("Gebirge")))),
              4);
    const VLMapManager::Tables &t = manager.tables();
    // A new number starts whenever the sub-theme changes from one map to the next. The first two
    // maps share 0, "Flüsse" gets 1, and the later "Gebirge" gets 2 instead of returning to 0. A
    // name can thus occur twice, and only the number identifies a sub-theme.
    EXPECT_EQ(t.vzUnterthemen.value(4),
              (QStringList{QStringLiteral("Gebirge"), QStringLiteral("Flüsse"), QStringLiteral("Gebirge")}));
    EXPECT_EQ(manager.mapIdListFromVZId(4, 0), ids({"570310_010_01_01", "570310_010_02_01"}));
    EXPECT_EQ(manager.mapIdListFromVZId(4, 1), ids({"570310_010_03_01"}));
    EXPECT_EQ(manager.mapIdListFromVZId(4, 2), ids({"570310_011_04_01"}));
    // The next index theme starts again at 0.
    EXPECT_EQ(t.vzUnterthemen.value(5), QStringList{QStringLiteral("Gebirge")});
    EXPECT_EQ(manager.mapIdListFromVZId(5, 0), ids({"570310_012_01_01"}));
    // The name is found with the same number that selects the map list, counted from 0.
    EXPECT_EQ(manager.unterthemaVZ(4, 1), QStringLiteral("Flüsse"));
}

TEST_F(CataloguePages, ContentsListsFollowThePages)
{
    // Pages 0 to 3 have thumbnails and page 8 has none, so the last map belongs to no double page.
    thumbnails(ids({"570310_000_001.ialpha", "570310_002_003.ialpha"}));
    const QString theme = QStringLiteral("<ThemaTKS code=\"3.0.0\">Wetter</ThemaTKS>");
    ASSERT_EQ(load(karte(QStringLiteral("570310_000_02_01"), theme) + karte(QStringLiteral("570310_001_01_01"), theme)
                   + karte(QStringLiteral("570310_002_01_01"), theme) + karte(QStringLiteral("570310_008_01_01"), theme)),
              4);
    // The map on no page first, then each page's maps by figure.
    EXPECT_EQ(manager.mapIdListFromTKSId(3, 1),
              ids({"570310_008_01_01", "570310_001_01_01", "570310_000_02_01", "570310_002_01_01"}));
}

} // namespace
