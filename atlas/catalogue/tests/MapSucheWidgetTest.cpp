// The search in the loaded catalogue: the dispatch into the result table, the matching
// rule, the theme hits with their labels and the keyword hits, over catalogues read by
// the catalogue reader from small files.
#include "CatalogueXml.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "TestServices.h"
#include "VLMapManager.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using TestParser = CatalogueXml;

// Builds one theme element of the catalogue XML. The title is decoded as UTF-8, which "Städte"
// needs, and goes in unescaped, so it must not hold "<" or "&".
QString theme(const char *code, const char *title)
{
    return QStringLiteral("<ThemaTKS code=\"%1\">%2</ThemaTKS>").arg(QLatin1String(code), QString::fromUtf8(title));
}

QString subTheme(const char *code, const char *title)
{
    return QStringLiteral("<UnterthemaTKS code=\"%1\">%2</UnterthemaTKS>")
        .arg(QLatin1String(code), QString::fromUtf8(title));
}

using Hits = QList<QPair<QString, QString>>;

// Map id and matched text of each hit, in order.
Hits texts(const QList<VLMapSuche::Hit> &hits)
{
    Hits result;
    // A hit carries its map id twice, and both must agree; signature and polygon text stay unset
    // in these searches. EXPECT is used because ASSERT does not compile in a function that returns
    // a value.
    for (const VLMapSuche::Hit &hit : hits) {
        EXPECT_EQ(hit.second.registerId, hit.first);
        EXPECT_EQ(hit.second.signatureCode, 0);
        EXPECT_TRUE(hit.second.polygonText.isEmpty());
        result << qMakePair(hit.first, hit.second.displayName);
    }
    return result;
}

QPair<QString, QString> h(const char *id, const char *text)
{
    return qMakePair(QString::fromLatin1(id), QString::fromUtf8(text));
}

class MapSuche : public testing::Test
{
protected:
    // Settings and material lie under temp, a folder that is new for each test and removed after
    // it. The atlas id and the material path are set before files.init, and the manager gets its
    // product before its own init.
    void SetUp() override
    {
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        manager.setProdukt(&files);
        manager.init();
        manager.setResult(&result);
    }

    // Replaces the catalogue: init empties the manager, then the parser fills it from the XML. The
    // result table from SetUp stays set. A failed ASSERT leaves only this method, so the calling
    // test would still go on.
    void load(const QString &xml)
    {
        manager.init();
        TestParser parser(&manager);
        ASSERT_EQ(parser.run(xml), 4);
    }

    // files is declared before manager and so outlives it, as the manager was given its address.
    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager manager;
    VLMapSuche::ResultTable result;
};

TEST_F(MapSuche, KindsFourToSevenStoreTheirListUnderTheKind)
{
    // The word stands in the title, page text, keyword and theme of this one map, so each kind
    // from 4 to 7 must find exactly one hit.
    load(karte(QStringLiteral("570310_010_01_01"),
               QStringLiteral("<titel>Die Alpen</titel><unterthema>Alpen</unterthema><stichwort>Alpen</stichwort>")
                   + theme("1.0.0", "Alpenraum")));
    const QList<VLMapSuche::Hit> earlier{qMakePair(QStringLiteral("x"), DBEntry())};
    for (int kind : {3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(kind);
        result.clear();
        // The old list shows what suche writes: kinds 3 and 8 must leave it alone, 4 to 7 must
        // replace it. Appending would give a size of 2 below.
        result.insert(kind, earlier);
        manager.suche(kind, QStringLiteral("ALPEN"), {QStringLiteral("ignored")});
        if (kind < 4 || kind > 7) {
            EXPECT_EQ(result.value(kind), earlier);
            continue;
        }
        ASSERT_EQ(result.value(kind).size(), 1);
        EXPECT_EQ(result.value(kind).first().first, QStringLiteral("570310_010_01_01"));
        EXPECT_EQ(result.size(), 1);
    }

    // An empty catalogue stores an empty list; no result table, nothing happens.
    manager.init();
    result.clear();
    manager.suche(5, QStringLiteral("ALPEN"), {});
    // contains is asked first because value returns an empty list for a missing key too.
    ASSERT_TRUE(result.contains(5));
    EXPECT_TRUE(result.value(5).isEmpty());
    manager.setResult(nullptr);
    manager.suche(4, QStringLiteral("ALPEN"), {});
    // The one entry is the list stored for kind 5 above; a write under kind 4 would make it two.
    EXPECT_EQ(result.size(), 1);
}

TEST_F(MapSuche, TitlesAndPageTextsMatchIgnoringLetterCaseOnly)
{
    // The maps are loaded in the order 020, 010, 012, but the hits are expected by ascending id.
    load(karte(QStringLiteral("570310_020_01_01"), QStringLiteral("<titel>Straße der Ärzte und ärzte</titel>"))
         + karte(QStringLiteral("570310_010_01_01"),
                 QStringLiteral("<titel>Die Alpen</titel><untertitel>Relief</untertitel><unterthema>Gebirge der Alpen</unterthema>"))
         + karte(QStringLiteral("570310_012_01_01"), QStringLiteral("<titel>Alpenvorland</titel>")));
    struct Case
    {
        const char *query;
        Hits titles;
    };
    // A title gives one hit even where the word occurs twice, as in "Ärzte und ärzte". Ignoring
    // case does not turn "ß" into "SS", so "STRASSE" finds nothing.
    const Case cases[] = {
        {"ALPEN", {h("570310_010_01_01", "Die Alpen - Relief"), h("570310_012_01_01", "Alpenvorland")}},
        {"ÄRZTE", {h("570310_020_01_01", "Straße der Ärzte und ärzte")}},
        {"STRASSE", {}},
        {"STRAßE", {h("570310_020_01_01", "Straße der Ärzte und ärzte")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(manager.kartentitel(QString::fromUtf8(c.query))), c.titles) << c.query;
    EXPECT_EQ(texts(manager.seitentitel(QStringLiteral("ALPEN"))), Hits{h("570310_010_01_01", "Gebirge der Alpen")});
}

TEST_F(MapSuche, ThemesHitTheMapsOfTheMatchingThemeOrFirstSubTheme)
{
    // Code 2.1.0 means sub-theme 1 of theme 2. The title "x" comes second for themes 2 and 4 and
    // must not replace the first one, as the labels below show.
    load(karte(QStringLiteral("570310_010_01_01"), theme("2.0.0", "Klima der Erde") + subTheme("2.1.0", "Klima Europas"))
         + karte(QStringLiteral("570310_012_01_01"), theme("2.0.0", "x") + subTheme("2.2.0", "Winde"))
         // Theme 3: no sub-theme titles, maps under 3.1: the label is its title alone.
         + karte(QStringLiteral("570310_014_01_01"), theme("3.0.0", "Klimadiagramme"))
         // Theme 4: its title does not match, two sub-themes do.
         + karte(QStringLiteral("570310_016_01_01"), theme("4.0.0", "Wetter") + subTheme("4.1.0", "Klimazonen"))
         + karte(QStringLiteral("570310_018_01_01"), theme("4.0.0", "x") + subTheme("4.2.0", "Klimawandel"))
         // Theme 5: matches nothing.
         + karte(QStringLiteral("570310_020_01_01"), theme("5.0.0", "Städte")));
    EXPECT_EQ(manager.hauptthemenListe(QStringLiteral("KLIMA")), (QList<int>{2, 3}));
    // The second number is the sub-theme, or -1 when the theme's own title matches. Theme 4 is
    // listed once, with sub-theme 1, although 4.2 matches as well.
    EXPECT_EQ(manager.themenListe(QStringLiteral("KLIMA")),
              (QList<QPair<int, int>>{{2, -1}, {3, -1}, {4, 1}}));
    // A matching theme title brings in all its maps, so 012 is hit although "Winde" does not
    // match. Map 018 is absent because only the first matching sub-theme of theme 4 counts.
    EXPECT_EQ(texts(manager.themen(QStringLiteral("KLIMA"))),
              (Hits{h("570310_010_01_01", "Klima der Erde > Klima Europas"), h("570310_012_01_01", "Klima der Erde > Winde"),
                    h("570310_014_01_01", "Klimadiagramme"), h("570310_016_01_01", "Wetter > Klimazonen")}));
}

TEST_F(MapSuche, KeywordsGiveOneHitPerMatchingKeyword)
{
    load(karte(QStringLiteral("570310_020_01_01"),
               QStringLiteral("<titel>Berlin</titel><stichwort>Berlin</stichwort><stichwort>Hamburg</stichwort>"
                              "<stichwort>Berliner Dom</stichwort>"))
         + karte(QStringLiteral("570310_010_01_01"), QStringLiteral("<stichwort>berlin</stichwort>")));
    // A map id may repeat: map 020 appears for "Berlin" and "Berliner Dom", but not for "Hamburg".
    EXPECT_EQ(texts(manager.stichwort(QStringLiteral("BERLIN"))),
              (Hits{h("570310_010_01_01", "berlin"), h("570310_020_01_01", "Berlin"),
                    h("570310_020_01_01", "Berliner Dom")}));
    // The same map in another class too.
    EXPECT_EQ(texts(manager.kartentitel(QStringLiteral("BERLIN"))), Hits{h("570310_020_01_01", "Berlin")});
}

} // namespace
