// Reading the catalogue file: result codes, built ids, flags, fields, blend groups, TKS
// filing and duplicate ids. The parse runs here on the test's thread, straight into the
// manager's tables; the load through the worker is the manager's test.
#include "KartenParser.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VariantenInfo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Brings the protected parse() of KartenParser within a test's reach and runs it on the calling
// thread, so the manager's tables can be read as soon as run() returns. The inherited constructor
// takes the manager whose tables are filled.
class ResultCodeParser : public KartenParser
{
public:
    using KartenParser::KartenParser;

    // parse() takes a pointer to changeable bytes, so it gets a local copy and the caller's array
    // can be used again in a failure message.
    int run(const QByteArray &bytes)
    {
        QByteArray data = bytes;
        QByteArray hash;
        parse(&data, &hash, true, false);
        return resultCode();
    }
    // Passes a null data pointer in place of bytes; ResultCodes expects the same code 2 as for
    // text that can't be read as a catalogue.
    int runNull()
    {
        QByteArray hash;
        parse(nullptr, &hash, true, false);
        return resultCode();
    }

    // Must be set before run(), since the hook below reads it in the middle of the parse.
    bool stopAtImprint = false;

protected:
    // Called by the parser from inside parse(), ahead of the first karte. ResultCodes counts on
    // the call coming even when the document holds no impressum element. Clearing the running flag
    // here makes the reader give up before it files an entry.
    void imprintRead() override
    {
        if (stopAtImprint)
            setRunning(false);
    }
};

// Head fields such as basis and impressum go before the entries, so they are read first. The text
// is encoded as UTF-8 to match the XML declaration; the type "schräg" in BlendGroups depends on
// that.
QByteArray catalogue(const QString &entries, const QString &head = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>") + head + entries
            + QStringLiteral("</hrz>"))
        .toUtf8();
}

// Adds no id of its own: a test either puts a V1DIGI_ID among the fields or leaves it out to have
// the parser build one.
QString bareKarte(const QString &fields)
{
    return QStringLiteral("<karte>") + fields + QStringLiteral("</karte>");
}

// Sets up a manager over a product in a temporary folder. The manager keeps working with the
// ProduktFileStructure it is handed, so it is declared after it and is destroyed before it.
class CatalogueParser : public testing::Test
{
protected:
    // The atlas id and material path are set before files.init(), and the product and the category
    // hook are in place before manager.init(). Tests that loop over cases call manager.init()
    // again to start each case afresh.
    void SetUp() override
    {
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        manager.setProdukt(&files);
        // Index categories numbered in order of first appearance.
        manager.setVzKeyFrom([this](const QString &name) {
            // Entries without a main theme arrive with an empty name and share one key, so they
            // get one number together. The replacement text stays inside this hook: Fields expects
            // the manager's own table to hold the empty name.
            const QString key = name.isEmpty() ? QStringLiteral("Kein Hauptthema") : name;
            if (!categories.contains(key))
                categories << key;
            // Looked up after the append, so a new name gets the next free number and a known one
            // its old number: Europa 0, no theme 1, Europa again 0.
            return int(categories.indexOf(key));
        });
        manager.init();
    }

    // Gives nullptr for an id that isn't in the table, which lets a test tell a missing entry from
    // one with wrong fields.
    MapInfoExt *entry(const QString &id) { return manager.tables().mapInfos.value(id); }

    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager manager;
    QStringList categories;
};

// Code 2 stands for input that isn't a catalogue, 4 for a catalogue read to its end, even one
// without entries, and 0 for a run stopped early on a new parser. One parser serves the first
// runs, so the 4 after several 2s also shows that an old code doesn't stick.
TEST_F(CatalogueParser, ResultCodes)
{
    ResultCodeParser parser(&manager);
    // Set beforehand so that a refused document can be seen to leave the reference alone.
    manager.setBasisReference(QStringLiteral("570300"));
    // XML names are case-sensitive, so a root "HRZ" is not "hrz", and the basis inside it must not
    // be taken over.
    for (const QByteArray &bytes : {QByteArray("<HRZ><basis>1</basis></HRZ>"), QByteArray("no xml at all <")}) {
        EXPECT_EQ(parser.run(bytes), 2) << bytes.constData();
        EXPECT_EQ(manager.basisReference(), QStringLiteral("570300"));
    }
    EXPECT_EQ(parser.runNull(), 2);

    // Of two basis elements the first counts: 570301 replaces the earlier 570300, and 570302 is
    // ignored.
    EXPECT_EQ(parser.run(catalogue(QString(), QStringLiteral("<basis>570301</basis><basis>570302</basis>"))), 4);
    EXPECT_EQ(manager.basisReference(), QStringLiteral("570301"));
    EXPECT_EQ(manager.tables().mapInfos.keys(), QStringList{QStringLiteral("default")});

    // Stopped before the first entry: nothing read, the result code stays as it was.
    ResultCodeParser stopped(&manager);
    stopped.stopAtImprint = true;
    EXPECT_EQ(stopped.run(catalogue(bareKarte(QStringLiteral("<V1DIGI_ID>570310_010_01_01</V1DIGI_ID>")))), 0);
    EXPECT_EQ(manager.tables().mapInfos.keys(), QStringList{QStringLiteral("default")});
}

// Without a V1DIGI_ID the id is put together from atlas id, page, figure and a closing 01: page 12
// with figure 03 gives 570310_012_03_01. A minus sign takes one place of the three, so -2 becomes
// -02 and the page is shown as U2. A missing page counts as -1. "12a" is no number, so the page
// number is 0 and the text gets the same two zeros as page 5: 0012a.
TEST_F(CatalogueParser, BuiltIds)
{
    struct Case
    {
        const char *seite; // null: no element
        const char *id;
        int number;
        const char *seiteAfter;
    };
    const Case cases[] = {
        {"5", "570310_005_03_01", 5, "5"},       {"12", "570310_012_03_01", 12, "12"},
        {"120", "570310_120_03_01", 120, "120"}, {"-2", "570310_-02_03_01", -2, "U2"},
        {"-12", "570310_-12_03_01", -12, "U12"}, {nullptr, "570310_-01_03_01", -1, "U1"},
        {"12a", "570310_0012a_03_01", 0, "12a"},
    };
    for (const Case &c : cases) {
        manager.init();
        // A null pointer leaves the element out altogether, which is a different input from an
        // empty seite element.
        const QString seite = c.seite ? QStringLiteral("<seite>%1</seite>").arg(QLatin1String(c.seite)) : QString();
        ResultCodeParser parser(&manager);
        ASSERT_EQ(parser.run(catalogue(bareKarte(seite + QStringLiteral("<abbildung>03</abbildung>")))), 4);
        // Looked up under the expected id, so a wrongly built id shows up as a missing entry, and
        // the assertion stops before the null pointer is used.
        const MapInfoExt *e = entry(QString::fromLatin1(c.id));
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->seitenNummer, c.number) << c.id;
        EXPECT_EQ(e->seite, QString::fromLatin1(c.seiteAfter)) << c.id;
    }
}

// The "set" bits must all be on afterwards and the "clear" bits all off; a bit in neither mask is
// left unchecked.
TEST_F(CatalogueParser, Flags)
{
    struct Case
    {
        const char *fields;
        int set;
        int clear;
    };
    // The first row shows the defaults: web link, HRZ and catalogue bits are on with no field
    // given. The switches want the exact text: "1" sets the 3D bit but "ja" doesn't, " 1" with its
    // leading blank doesn't block, and "nein" doesn't count as "0". An empty link_coach leaves its
    // bit off.
    const Case cases[] = {
        {"", MapWebLink | MapInHRZ | MapKatalog, MapHas3D | MapAufgaben | MapLinkCoach | MapStarterEbenen},
        {"<erhaelt_3d_blockbild>1</erhaelt_3d_blockbild><V1DIGI_AUFGABEN>1</V1DIGI_AUFGABEN>"
         "<link_coach>x=1</link_coach>",
         MapHas3D | MapAufgaben | MapLinkCoach, 0},
        {"<online_gesperrt> 1</online_gesperrt><ist_im_velmora_ravave_online>nein</ist_im_velmora_ravave_online>",
         MapWebLink | MapInHRZ, 0},
        {"<online_gesperrt>1</online_gesperrt><ist_im_velmora_ravave_online>0</ist_im_velmora_ravave_online>", 0,
         MapWebLink | MapInHRZ},
        {"<erhaelt_3d_blockbild>ja</erhaelt_3d_blockbild><link_coach></link_coach>", 0, MapHas3D | MapLinkCoach},
    };
    for (const Case &c : cases) {
        manager.init();
        ResultCodeParser parser(&manager);
        ASSERT_EQ(parser.run(catalogue(bareKarte(QStringLiteral("<V1DIGI_ID>570310_010_01_01</V1DIGI_ID>")
                                             + QString::fromUtf8(c.fields)))),
                  4);
        const MapInfoExt *e = entry(QStringLiteral("570310_010_01_01"));
        ASSERT_NE(e, nullptr);
        // Compared with the whole mask, not merely with zero, because MapInfoExt::flag() is
        // already true when one of several bits is set.
        EXPECT_EQ(int(e->flags & c.set), c.set) << c.fields;
        EXPECT_EQ(int(e->flags & c.clear), 0) << c.fields;
        // An entry read without a massstab element ends with 0, while a newly made MapInfoExt
        // starts with -1.
        EXPECT_EQ(e->massstab, 0) << c.fields;
    }
}

// One full entry takes the parser through its text rules; the two short ones after it show how
// categories are numbered.
TEST_F(CatalogueParser, Fields)
{
    ResultCodeParser parser(&manager);
    // The titel inside inhalt must not replace the entry's own, whereas stichwort and
    // V1DIGI_Kartentyp are picked up from inside inhalt as well.
    ASSERT_EQ(parser.run(catalogue(
                  bareKarte(QStringLiteral(
                      "<V1DIGI_ID>570310_012_01_01</V1DIGI_ID><titel>Die &lt;b&gt;Alpen&lt;/b&gt;</titel>"
                      "<untertitel>Relief</untertitel><untertitel_variante>1900</untertitel_variante>"
                      "<hauptthema>Europa</hauptthema><unterthema>Gebirge</unterthema>"
                      "<massstab>4500000</massstab><kartenjahr>2020</kartenjahr>"
                      "<projektion>Alpen[Zeilenumbruch]Nord</projektion>"
                      "<inhalt><titel>nicht direkt</titel><stichwort>Zugspitze</stichwort>"
                      "<V1DIGI_Kartentyp>physisch</V1DIGI_Kartentyp></inhalt><stichwort>Mont Blanc</stichwort>"))
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_014_01_01</V1DIGI_ID><hauptthema>Europa</hauptthema>"
                                         "<titel>Zweite</titel>"))
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_016_01_01</V1DIGI_ID><titel>Ohne Thema</titel>")),
              QStringLiteral("<impressum>Quellen</impressum>"))),
              4);
    const MapInfoExt *e = entry(QStringLiteral("570310_012_01_01"));
    ASSERT_NE(e, nullptr);
    // Markup is stripped from the title, then the subtitle follows after " - " and the variant's
    // subtitle after " | ".
    EXPECT_EQ(e->titel, QStringLiteral("Die Alpen - Relief | 1900"));
    // MapInfoExt hides a member of the same name in its base MapInfo. Both have to carry the
    // finished title, or code working through the base would show another one.
    EXPECT_EQ(e->MapInfo::titel, e->titel);
    EXPECT_EQ(e->hauptThema, QStringLiteral("Europa"));
    EXPECT_EQ(e->unterThema, QStringLiteral("Gebirge"));
    EXPECT_EQ(e->massstab, 4500000);
    EXPECT_EQ(e->kartenJahr, QStringLiteral("2020"));
    // The marker [Zeilenumbruch] in the source text turns into a real line break.
    EXPECT_EQ(e->projektion, QStringLiteral("Alpen\nNord"));
    EXPECT_EQ(e->kartentypen, QStringList{QStringLiteral("physisch")});
    // Keywords live in a manager table under the entry's id, not in the entry. They keep document
    // order, whether nested or direct.
    EXPECT_EQ(manager.tables().stichworte.value(e->digiId),
              (QStringList{QStringLiteral("Zugspitze"), QStringLiteral("Mont Blanc")}));
    // Expected paths are asked of the same product structure the manager uses, so a change in
    // folder layout doesn't break this test.
    EXPECT_EQ(e->starterKarte, files.mapFilePath(e->digiId, 20));
    EXPECT_EQ(e->idxFile, files.mapFilePath(e->digiId, 24));
    // Categories: Europa first (0), then the entry without main theme.
    EXPECT_EQ(e->verzeichnisId, 0);
    EXPECT_EQ(entry(QStringLiteral("570310_016_01_01"))->verzeichnisId, 1);
    // Two entries share Europa, yet the table holds it once.
    EXPECT_EQ(manager.tables().vzThemen,
              (QMap<int, QString>{{0, QStringLiteral("Europa")}, {1, QString()}}));
}

TEST_F(CatalogueParser, BlendGroups)
{
    // Placeholders are count, type name and position, filled in that order by chained arg() calls.
    const QString group = QStringLiteral("<ueberblendgruppe><anzahl>%1</anzahl><typ>%2</typ>"
                                         "<position>%3</position></ueberblendgruppe>");
    ResultCodeParser parser(&manager);
    // Type names turn into numbers: vertikal 1, horizontal 2, ueberblendbar 0, and the unknown
    // "schräg" falls back to 0 too.
    ASSERT_EQ(parser.run(catalogue(
                  bareKarte(QStringLiteral("<V1DIGI_ID>570310_020_01_01</V1DIGI_ID>") + group.arg(3).arg("vertikal").arg(1))
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_020_01_02</V1DIGI_ID>") + group.arg(3).arg("vertikal").arg(2))
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_030_01_01</V1DIGI_ID>")
                          + group.arg(2).arg("ueberblendbar").arg(0) + group.arg(4).arg("horizontal").arg(5)
                          + group.arg(4).arg("schräg").arg(6)))),
              4);
    const MapInfoExt *lead = entry(QStringLiteral("570310_020_01_01"));
    ASSERT_NE(lead->varianten, nullptr);
    EXPECT_TRUE(lead->flag(MapVarianten));
    EXPECT_EQ(lead->varianten->anzahl, 3);
    // One element only: the group in the second variant's entry, also vertikal, must not be added
    // to the lead's list.
    EXPECT_EQ(lead->varianten->typen, QList<qint32>{1});
    // A later variant's own group makes no record: once the entries are read it shares
    // its lead's.
    const MapInfoExt *second = entry(QStringLiteral("570310_020_01_02"));
    EXPECT_TRUE(second->flag(MapVarianten));
    // Compares addresses, not contents. Sharing one record is what makes the ownership rule in
    // MapInfoExt necessary.
    EXPECT_EQ(second->varianten, lead->varianten);
    const MapInfoExt *several = entry(QStringLiteral("570310_030_01_01"));
    // Several groups in one entry add up to one record: the types are collected in order, while
    // count and position end at the values of the last group, 4 and 6.
    EXPECT_EQ(several->varianten->typen, (QList<qint32>{0, 2, 0}));
    EXPECT_EQ(several->varianten->anzahl, 4);
    EXPECT_EQ(several->varianten->position, 6);
}

// The product hands its category tables to the catalogue: the parse files the maps under
// them and extends them, and whoever gets the catalogue reads the same tables.
TEST_F(CatalogueParser, HandedTablesAreTheOnesTheParseExtends)
{
    // Hides the fixture's list of the same name. These tables are locals and go before the
    // fixture's manager does, so they are taken back from it further down.
    VLVzInfo categories;
    categories.setVzInfo(4, QStringLiteral("Welt"), QColor(1, 2, 3), QPixmap());
    VLSgInfo groups;
    groups.setSgInfo(5, QStringLiteral("Deutschland"), QPixmap());
    // No entry below names group 6, so it shows that marking is limited to groups in use.
    groups.setSgInfo(6, QStringLiteral("Nie benutzt"), QPixmap());
    // From here on the tables answer in place of the hook that SetUp installed.
    manager.setCategoryTables(&categories, &groups);
    EXPECT_EQ(manager.categoryTable(), &categories);
    EXPECT_EQ(manager.subjectGroupTable(), &groups);

    ResultCodeParser parser(&manager);
    ASSERT_EQ(parser.run(catalogue(
                  bareKarte(QStringLiteral("<V1DIGI_ID>570310_010_01_01</V1DIGI_ID><hauptthema>Welt</hauptthema>"
                                       "<ThemaTKS code=\"5.0.0\">Deutschland</ThemaTKS>"))
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_012_01_01</V1DIGI_ID><hauptthema>Asien</hauptthema>")))),
              4);
    EXPECT_EQ(entry(QStringLiteral("570310_010_01_01"))->verzeichnisId, 4) << "a known theme keeps its number";
    const int added = entry(QStringLiteral("570310_012_01_01"))->verzeichnisId;
    // The new number itself is left open; it just has to differ from the one already taken.
    EXPECT_NE(added, 4);
    EXPECT_EQ(categories.name(added), QStringLiteral("Asien")) << "an unknown theme joins the product's table";
    EXPECT_TRUE(categories.vzInfoMap().value(4)->used);
    EXPECT_TRUE(groups.sgInfoMap().value(5)->used);
    EXPECT_FALSE(groups.sgInfoMap().value(6)->used);
    EXPECT_EQ(categories.vzInfoMap().size(), 2) << "only the catalogue's themes";

    // Taken back, the tables go with their hooks: nothing reaches the old ones.
    manager.setCategoryTables(nullptr, nullptr);
    EXPECT_EQ(manager.categoryTable(), nullptr);
    // With the tables gone there is nobody to ask for a number, so the answer is -1, and SetUp's
    // hook doesn't come back either.
    EXPECT_EQ(manager.vzKeyFrom(QStringLiteral("Afrika")), -1);
    manager.sgMarkUsed(6);
    EXPECT_FALSE(groups.sgInfoMap().value(6)->used);
    EXPECT_EQ(categories.vzInfoMap().size(), 2);
}

// A code has three parts, main theme first and sub-theme second. Entries are filed under
// "theme.sub"; one with a main theme alone goes under sub-theme 1, as entry 10 does under 5.1.
TEST_F(CatalogueParser, TksFiling)
{
    const QString theme = QStringLiteral("<ThemaTKS code=\"%1\">%2</ThemaTKS>");
    const QString sub = QStringLiteral("<UnterthemaTKS code=\"%1\">%2</UnterthemaTKS>");
    const auto id = [](int n) { return QStringLiteral("<V1DIGI_ID>570310_0%1_01_01</V1DIGI_ID>").arg(n); };
    QList<int> marked;
    manager.setSgMarkUsed([&marked](int group) { marked << group; });
    ResultCodeParser parser(&manager);
    // Entry 11 names sub-theme 2 before 12 and 13 name sub-theme 1, and the later entries carry
    // other titles for theme 5. That checks both the ordering and that the first title stays.
    ASSERT_EQ(parser.run(catalogue(
                  bareKarte(id(10) + theme.arg("5.0.0", "Deutschland"))
                  + bareKarte(id(11) + theme.arg("5.0.0", "Anders") + sub.arg("5.2.0", "Klima"))
                  + bareKarte(id(12) + theme.arg("5.0.0", "x") + sub.arg("5.1.0", "Relief"))
                  + bareKarte(id(13) + theme.arg("5.0.0", "x") + sub.arg("5.1.0", "Relief"))
                  + bareKarte(id(14) + sub.arg("6.1.0", "Ohne Thema"))
                  + bareKarte(id(15) + theme.arg("7.0.0", "Welt") + sub.arg("7.1", "kurz") + sub.arg("7.0.0", "null")))),
              4);
    const VLMapManager::Tables &t = manager.tables();
    EXPECT_EQ(t.tksThemen.value(5), QStringLiteral("Deutschland"));
    // Ordered by sub-theme number, not by appearance, and Relief is listed once though two entries
    // bring it.
    EXPECT_EQ(t.tksUnterthemen.value(5), (QStringList{QStringLiteral("Relief"), QStringLiteral("Klima")}));
    EXPECT_EQ(t.tksMapIds.value(QStringLiteral("5.1")),
              (QStringList{QStringLiteral("570310_010_01_01"), QStringLiteral("570310_012_01_01"),
                           QStringLiteral("570310_013_01_01")}));
    EXPECT_EQ(t.tksMapIds.value(QStringLiteral("5.2")), QStringList{QStringLiteral("570310_011_01_01")});
    // Sub-themes are counted from 1, so number 2 is the second title of the list.
    EXPECT_EQ(manager.unterthemaTKS(5, 2), QStringLiteral("Klima"));
    // A sub-theme without its main theme adds the title, files nothing.
    EXPECT_EQ(t.tksUnterthemen.value(6), QStringList{QStringLiteral("Ohne Thema")});
    EXPECT_FALSE(t.tksThemen.contains(6));
    EXPECT_TRUE(t.tksMapIds.value(QStringLiteral("6.1")).isEmpty());
    // Codes of two parts and sub-theme 0 are skipped; the entry stays under 7.1.
    EXPECT_TRUE(t.tksUnterthemen.value(7).isEmpty());
    EXPECT_EQ(t.tksMapIds.value(QStringLiteral("7.1")), QStringList{QStringLiteral("570310_015_01_01")});
    // After the entries, every contents theme with a sub-theme list marks its subject group
    // once, in number order: 6 too, whose list only a sub-theme made.
    EXPECT_EQ(marked, (QList<int>{5, 6, 7}));
    // The index of the wanted part counts from 0. A code without three parts gives -1 even for a
    // part it does have, and so does an index past the last part.
    EXPECT_EQ(KartenParser::tksId(QStringLiteral("5.1"), 0), -1);
    EXPECT_EQ(KartenParser::tksId(QStringLiteral("5.2.0"), 1), 2);
    EXPECT_EQ(KartenParser::tksId(QStringLiteral("5.2.0"), 3), -1);
}

// Both entries have an id ending in _01 and a blend group, so each owns its group record.
// Replacing the first has to release that record too, which no expectation here can see but a leak
// check would.
TEST_F(CatalogueParser, DuplicateIdsReplaceAndFreeTheEarlierEntry)
{
    const QString group = QStringLiteral("<ueberblendgruppe><anzahl>2</anzahl></ueberblendgruppe>");
    ResultCodeParser parser(&manager);
    ASSERT_EQ(parser.run(catalogue(
                  bareKarte(QStringLiteral("<V1DIGI_ID>570310_020_01_01</V1DIGI_ID><titel>Erste</titel>"
                                       "<stichwort>alt</stichwort>")
                        + group)
                  + bareKarte(QStringLiteral("<V1DIGI_ID>570310_020_01_01</V1DIGI_ID><titel>Zweite</titel>"
                                         "<stichwort>neu</stichwort>")
                          + group))),
              4);
    // The two are the "default" entry and the one that replaced its namesake.
    EXPECT_EQ(manager.tables().mapInfos.size(), 2);
    EXPECT_EQ(entry(QStringLiteral("570310_020_01_01"))->titel, QStringLiteral("Zweite"));
    // The earlier keywords are replaced along with the entry; "alt" must not be left in front of
    // "neu".
    EXPECT_EQ(manager.tables().stichworte.value(QStringLiteral("570310_020_01_01")), QStringList{QStringLiteral("neu")});
}

} // namespace
