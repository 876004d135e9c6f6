/*
 * Checks the catalogue's plain records without a parser: the values of the flag bits, how
 * MapInfoExt sets, asks and clears its fields, and what new records contain. The delicate part is
 * the blend group record, which several entries reach through the same raw pointer. The entry
 * whose digiId names the first variant releases it on destruction, so changing or clearing digiId
 * also changes who is responsible for the record.
 */
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "OptionenInfo.h"
#include "VariantenInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

TEST(MapEnum, ValuesAreTheStoredBits)
{
    // Listed in bit order, from MapHas3D as 1 up to MapKatalog as 128. The flag cases below use
    // such numbers directly, so they depend on this order.
    const std::array<Map_Enum, 8> all{MapHas3D, MapWebLink, MapInHRZ, MapVarianten,
                                      MapStarterEbenen, MapLinkCoach, MapAufgaben, MapKatalog};
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(int(all[i]), 1 << i);
}

struct FlagCase
{
    int set;
    int asked;
    bool result;
};

class MapInfoExtFlag : public testing::TestWithParam<FlagCase>
{
};

// Asking for 1 | 64 of an entry with 64 is true, since one match is enough. Asking for no bit at
// all is false, even with all eight set.
TEST_P(MapInfoExtFlag, TrueWhenAnyAskedBitIsSet)
{
    MapInfoExt entry;
    entry.flags = QFlags<Map_Enum>(GetParam().set);
    EXPECT_EQ(entry.flag(QFlags<Map_Enum>(GetParam().asked)), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapInfoExtFlag, testing::Values(
    FlagCase{0, 0, false},
    FlagCase{255, 0, false},
    FlagCase{64, 1 | 64, true},
    FlagCase{64, 1 | 2, false},
    FlagCase{128, 128, true},
    FlagCase{8 | 128, 8, true},
    FlagCase{0, 255, false}));

TEST(MapInfoExt, SetFlagSetsAndClearsOnlyTheGivenBits)
{
    MapInfoExt entry;
    entry.setFlag(MapKatalog | MapVarianten, true);
    entry.setFlag(MapHas3D, true);
    // Before this call the flags are 128 + 8 + 1; taking away 8 and 1 must leave 128.
    entry.setFlag(MapVarianten | MapHas3D, false);
    EXPECT_EQ(int(entry.flags), int(MapKatalog));
    entry.setFlag(MapKatalog, false);
    EXPECT_EQ(int(entry.flags), 0);
}

// clear() empties the catalogue fields but leaves the MapInfo part, starterKarte, linkCoach,
// kartentypen and the group pointer. Each field is filled first, so one that is kept can be told
// from one that was empty anyway.
TEST(MapInfoExt, ClearKeepsMapPartAndSharedFields)
{
    auto *group = new VariantenInfo;
    MapInfoExt entry;
    entry.id = "123456_012_01_02";
    entry.idxFile = "/maps/K_123456_012_01_02.idx";
    entry.width = 4000;
    entry.scaleKm = 2.5f;
    entry.digiId = "123456_012_01_02";
    entry.titel = "Europa";
    entry.unterTitel = "Politisch";
    entry.unterTitelVariante = "1990";
    entry.hauptThema = "3";
    entry.unterThema = "2";
    entry.seite = "12";
    entry.seitenNummer = 12;
    entry.abbildung = "01";
    entry.basisKarte = "b";
    entry.starterKarte = "/maps/Ebenen/S_123456_012_01_02.vl";
    entry.link = "l";
    entry.linkCoach = "c=1";
    entry.massstab = 15000000;
    entry.kartenJahr = "1990";
    entry.projektion = "p";
    entry.verzeichnisId = 4;
    entry.seitenId = "123456_012_013";
    entry.kartentypen = QStringList{"Politik und Geschichte"};
    entry.varianten = group;
    entry.starterEbenenListe = QStringList{"Flüsse"};
    entry.flags = MapKatalog | MapStarterEbenen;

    entry.clear();

    for (const QString *text : {&entry.digiId, &entry.titel, &entry.unterTitel,
                                &entry.unterTitelVariante, &entry.hauptThema, &entry.unterThema,
                                &entry.seite, &entry.abbildung, &entry.basisKarte, &entry.link,
                                &entry.kartenJahr, &entry.projektion, &entry.seitenId})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    EXPECT_TRUE(entry.starterEbenenListe.isEmpty());
    // Back to -1, the value of a new record, and not to 0.
    EXPECT_EQ(entry.seitenNummer, -1);
    EXPECT_EQ(entry.massstab, -1);
    EXPECT_EQ(entry.verzeichnisId, -1);
    EXPECT_EQ(int(entry.flags), 0);

    EXPECT_EQ(entry.id, "123456_012_01_02");
    EXPECT_EQ(entry.idxFile, "/maps/K_123456_012_01_02.idx");
    EXPECT_EQ(entry.width, 4000);
    EXPECT_EQ(entry.scaleKm, 2.5f);
    EXPECT_EQ(entry.starterKarte, "/maps/Ebenen/S_123456_012_01_02.vl");
    EXPECT_EQ(entry.linkCoach, "c=1");
    EXPECT_EQ(entry.kartentypen, QStringList{"Politik und Geschichte"});
    // clear() neither frees nor drops the record, so it is still valid here and the test has to
    // delete it.
    EXPECT_EQ(entry.varianten, group);
    delete group; // the entry's id no longer names the owner
}

// An owner's id has exactly four parts, the last being 01. A suffix, a fifth part, a longer number
// such as 011 or a missing part rules it out, even where the text still ends in _01.
TEST(MapInfoExt, GroupOwnerIsTheFirstVariant)
{
    const struct { const char *id; bool owner; } cases[] = {
        {"123456_012_01_01", true},
        {"123456_-12_01_01", true},
        {"123456_012_01_02", false},
        {"123456_012_01_10", false},
        {"123456_012_01_01#3.2", false},
        {"123456_012_01_011", false},
        {"123456_012_01_01_01", false},
        {"123456_012_01", false},
        {"", false},
    };
    for (const auto &c : cases) {
        MapInfoExt entry;
        entry.digiId = c.id;
        EXPECT_EQ(entry.ownsVarianten(), c.owner) << c.id;
    }
}

// Under the address sanitizer a second release or a leak of the group record fails here.
TEST(MapInfoExt, GroupRecordIsReleasedOnceInAnyDeletionOrder)
{
    // Must start sorted: next_permutation then runs through all six orders and returns false after
    // the last, which ends the loop.
    std::array<int, 3> order{0, 1, 2};
    do {
        // A new record for each order, because the owner released the previous one.
        auto *group = new VariantenInfo;
        group->anzahl = 3;
        std::array<std::unique_ptr<MapInfoExt>, 3> entries;
        for (int i = 0; i < 3; ++i) {
            entries[i] = std::make_unique<MapInfoExt>();
            entries[i]->digiId = QStringLiteral("123456_012_01_0%1").arg(i + 1);
            entries[i]->varianten = group;
            entries[i]->setFlag(MapVarianten, true);
        }
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const auto &e) { return e->ownsVarianten(); }),
                  1);
        // When the owner goes first, the others are left with a pointer to freed memory, so their
        // destructors must not look at the record.
        for (int i : order)
            entries[i].reset();
    } while (std::next_permutation(order.begin(), order.end()));
}

// Fields without a start value would hold whatever was in memory, so numbers, pointer and switches
// are checked as well as the texts.
TEST(CatalogueRecords, NewRecordsAreEmpty)
{
    const MapInfoExt entry;
    EXPECT_TRUE(entry.id.isEmpty());
    EXPECT_EQ(entry.scaleKm, 0.f);
    EXPECT_EQ(entry.scalePx, 0);
    EXPECT_EQ(entry.width, 0);
    EXPECT_EQ(entry.refWidth, 0.f);
    EXPECT_EQ(entry.seitenNummer, -1);
    EXPECT_EQ(entry.massstab, -1);
    EXPECT_EQ(entry.verzeichnisId, -1);
    EXPECT_EQ(entry.varianten, nullptr);
    EXPECT_EQ(int(entry.flags), 0);

    const OptionenInfo options;
    EXPECT_FALSE(options.lastScene || options.lastMap || options.checkUpdate
                 || options.checkMapUpdate || options.showMapBrowser);
    EXPECT_TRUE(options.bundesland.isEmpty());
    EXPECT_TRUE(options.language.isEmpty());
}

} // namespace
